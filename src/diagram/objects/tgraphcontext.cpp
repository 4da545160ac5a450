/*
 * Holds a diagram's objects in two lists and stands between them and the canvas. Drawing calls
 * arrive in diagram units, are shifted to the page chosen with SetPage and, for the print mapping,
 * flipped in y before the canvas gets them. The zoom lives in the window and viewport extents:
 * setters store them, ApplyMapMode hands them to the canvas, and the pixel conversions use the
 * same numbers. The selection and several fields hold plain pointers to objects, so an object in
 * the lists has to be freed through FreeObject or ClearAll, which drop those pointers as well.
 */
#include "diagram/objects/tgraphcontext.h"

#include <algorithm>
#include <limits>

#include "diagram/canvas/TextWrap.h"
#include "model/common/PackedPair.h"

namespace zentaro {

namespace {

// Coordinates handed to the canvas stay within what the print mapping takes.
constexpr int64_t kMinCoordinate = -32768;

int32_t ClampCoordinate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, kMinCoordinate, std::numeric_limits<int32_t>::max()));
}

}  // namespace

tgraphcontext::tgraphcontext(ICanvas& canvas, ITextMetrics& metrics, const DrawingSettings& settings)
    : canvas_(&canvas),
      metrics_(metrics),
      settings_(settings),
      shadow_(*this),
      rubberLine_(*this),
      doubleLine_(*this),
      updateList_(*this) {
    // The grid sizes are still 0 here, so the grid steps stay 0 until the first draw pass with grid.
    ReadPageAndGrid();
    gridSizeX_ = 100;
    gridSizeY_ = 100;
    extentX_ = kPagesAcross * pageWidth_;
    extentY_ = kPagesAcross * pageHeight_;
    SetFont(DefaultDiagramFont());
}

tgraphcontext::~tgraphcontext() {
    // Objects go while the context is still whole.
    selection_.DeselectQuiet();
    shapes_.FreeAll();
    connectors_.FreeAll();
}

void tgraphcontext::AddShape(TGraph_Base* object) {
    shapes_.Add(object);
}

void tgraphcontext::AddConnector(TGraph_Base* object) {
    connectors_.Add(object);
}

// The object is taken out and added again at the end, where HitTest starts looking. A connector is
// not found in the shape list, so nothing happens to it.
void tgraphcontext::BringToFront(TGraph_Base* object) {
    const int index = shapes_.IndexOf(object);
    if (index >= 0) {
        shapes_.Delete(index);
        shapes_.Add(object);
    }
}

TGraph_Base* tgraphcontext::FindShapeById(int kind, int32_t id) const {
    // The stored revision is empty at first, so the first look-up builds the table. Later only the
    // list's revision is compared: an ID that changes without raising it goes unnoticed here.
    if (shapesByIdRevision_ != shapes_.Revision()) {
        // The shape count is an upper bound, since shapes without a LookupId are left out.
        shapesById_.Reset(static_cast<size_t>(shapes_.Count()));
        for (TGraph_Base* shape : shapes_) {
            if (const std::optional<int32_t> own = shape->LookupId()) {
                shapesById_.Insert(PackedPair(shape->GetKind(), *own), shape);  // the first one stays
            }
        }
        shapesByIdRevision_ = shapes_.Revision();
    }
    TGraph_Base* const* found = shapesById_.Find(PackedPair(kind, id));
    return found != nullptr ? *found : nullptr;
}

void tgraphcontext::ClearAll() {
    // The selection lets go before the objects are freed, so it is not left pointing at them.
    selection_.DeselectQuiet();
    shapes_.FreeAll();
    connectors_.FreeAll();
    current_ = nullptr;
    underPointer_ = nullptr;
    connectSource_ = nullptr;
    attributeDragSource_ = nullptr;
    shadow_.target = nullptr;
    doubleLine_.connector = nullptr;
}

void tgraphcontext::FreeObject(TGraph_Base* object) {
    if (object == nullptr) {
        return;
    }
    selection_.Forget(object);
    // Walks the addresses of the fields, not their values, so that each one naming the object can
    // be reset. A new field that remembers an object belongs in this list and in ClearAll.
    for (TGraph_Base** p :
         {&current_, &underPointer_, &connectSource_, &attributeDragSource_, &shadow_.target, &doubleLine_.connector}) {
        if (*p == object) {
            *p = nullptr;
        }
    }
    // The shape list reports whether it held the object; the connectors are tried only when it did
    // not.
    if (!shapes_.Free(object)) {
        connectors_.Free(object);
    }
}

void tgraphcontext::SetFont(const Font& font) {
    // The paint stamp holds the canvas's face: a new font makes the paint index stale by itself.
    font_ = font;
    canvas_->TextFont().face = font;
}

void tgraphcontext::SetViewportExtent(int32_t value) {
    SetViewportExtent(value, value);
}

// A zero extent from a damaged file would divide by zero in every conversion.
void tgraphcontext::SetViewportExtent(int32_t x, int32_t y) {
    viewportExtX_ = std::max(x, 1);
    viewportExtY_ = std::max(y, 1);
}

// The window extent is the divisor when units become pixels, so it has the same floor of 1 as the
// viewport extent.
void tgraphcontext::SetWindowExtent(int32_t x, int32_t y) {
    windowExtX_ = std::max(x, 1);
    windowExtY_ = std::max(y, 1);
}

// The mode and extents reach the canvas only here; after changing them, call this before drawing.
void tgraphcontext::ApplyMapMode() {
    canvas_->SetMapMode(mapMode_, windowExtX_, windowExtY_, viewportExtX_, viewportExtY_);
}

// Rounding to whole units loses detail when zoomed in: with window 100 and viewport 300, 10 pixels
// become 3 units, and LogicalToDeviceX turns those into 9 pixels.
int32_t tgraphcontext::DeviceToLogicalX(int32_t pixels) const {
    return RoundHalfEven(static_cast<double>(windowExtX_) / viewportExtX_ * pixels);
}

int32_t tgraphcontext::DeviceToLogicalY(int32_t pixels) const {
    return RoundHalfEven(static_cast<double>(windowExtY_) / viewportExtY_ * pixels);
}

Point tgraphcontext::DeviceToLogical(Point pixels) const {
    return {DeviceToLogicalX(pixels.x), DeviceToLogicalY(pixels.y)};
}

int32_t tgraphcontext::LogicalToDeviceX(int32_t units) const {
    return RoundHalfEven(static_cast<double>(units) * viewportExtX_ / windowExtX_);
}

int32_t tgraphcontext::LogicalToDeviceY(int32_t units) const {
    return RoundHalfEven(static_cast<double>(units) * viewportExtY_ / windowExtY_);
}

Point tgraphcontext::LogicalToDevice(Point units) const {
    return {LogicalToDeviceX(units.x), LogicalToDeviceY(units.y)};
}

Point tgraphcontext::TranslatePoint(int32_t x, int32_t y) const {
    // Pages count from 1, so page 1 is not shifted. With a page width of 800, x = 850 drawn on
    // column 2 lands at 50. The 64-bit arithmetic keeps the shift and the negation below from
    // overflowing before the clamp.
    const int64_t tx = int64_t{x} - int64_t{pageColumn_ - 1} * pageWidth_;
    int64_t ty = int64_t{y} - int64_t{pageRow_ - 1} * pageHeight_;
    // In LoEnglish the y axis points up, while diagram units grow downwards.
    if (mapMode_ == MapMode::LoEnglish) {
        ty = -ty;
    }
    return {ClampCoordinate(tx), ClampCoordinate(ty)};
}

void tgraphcontext::MoveTo(int32_t x, int32_t y) {
    const Point p = TranslatePoint(x, y);
    canvas_->MoveTo(p.x, p.y);
}

void tgraphcontext::LineTo(int32_t x, int32_t y) {
    const Point p = TranslatePoint(x, y);
    canvas_->LineTo(p.x, p.y);
}

void tgraphcontext::Polyline(const std::vector<Point>& points) {
    std::vector<Point> translated;
    translated.reserve(points.size());
    for (const Point& p : points) {
        translated.push_back(TranslatePoint(p.x, p.y));
    }
    canvas_->Polyline(translated);
}

void tgraphcontext::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const Point a = TranslatePoint(x1, y1);
    const Point b = TranslatePoint(x2, y2);
    canvas_->Ellipse(a.x, a.y, b.x, b.y);
}

void tgraphcontext::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const Point a = TranslatePoint(x1, y1);
    const Point b = TranslatePoint(x2, y2);
    canvas_->Rectangle(a.x, a.y, b.x, b.y);
}

void tgraphcontext::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                              int32_t cornerHeight) {
    const Point a = TranslatePoint(x1, y1);
    const Point b = TranslatePoint(x2, y2);
    // The print mapping's y axis points up, so the corner's height does too.
    const int32_t h = mapMode_ == MapMode::LoEnglish ? ClampCoordinate(-int64_t{cornerHeight}) : cornerHeight;
    canvas_->RoundRect(a.x, a.y, b.x, b.y, cornerWidth, h);
}

// In the print mapping the bottom comes out numerically below the top: y from 10 to 30 becomes -10
// to -30. The corners are passed on in that order, not normalized.
void tgraphcontext::FillRect(const Rect& rect) {
    const Point a = TranslatePoint(rect.left, rect.top);
    const Point b = TranslatePoint(rect.right, rect.bottom);
    canvas_->FillRect({a.x, a.y, b.x, b.y});
}

void tgraphcontext::TextOut(int32_t x, int32_t y, std::string_view text) {
    const Point p = TranslatePoint(x, y);
    canvas_->TextOut(p.x, p.y, text);
}

void tgraphcontext::TextRect(const Rect& clip, int32_t x, int32_t y, std::string_view text) {
    const Point a = TranslatePoint(clip.left, clip.top);
    const Point b = TranslatePoint(clip.right, clip.bottom);
    const Point p = TranslatePoint(x, y);
    canvas_->TextRect({a.x, a.y, b.x, b.y}, p.x, p.y, text);
}

void tgraphcontext::TextWrapped(const Rect& rect, std::string_view text) {
    const Font& font = canvas_->TextFont().face;
    const auto widthOf = [&](std::string_view line) { return metrics_.Measure(font, line).width; };
    // An empty text is measured for its height alone, which serves as the step between lines.
    const int32_t lineHeight = metrics_.Measure(font, {}).height;
    int32_t y = rect.top;
    for (std::string_view line : WrapText(text, rect.Width(), widthOf)) {
        // A 60-unit line in a 100-unit rectangle starts 20 from the left. A line wider than the
        // rectangle gets a negative offset and is clipped at both ends. Lines past the bottom are
        // still sent and left to the clipping.
        TextRect(rect, rect.left + (rect.Width() - widthOf(line)) / 2, y, line);
        y += lineHeight;
    }
}

void tgraphcontext::PutPixel(int32_t x, int32_t y) {
    canvas_->SetPixel(x, y, colors::kBlack);
}

// Uses the face now set on the canvas, which can differ from GetFont when the canvas font was
// changed directly.
int32_t tgraphcontext::TextWidth(std::string_view text) const {
    return metrics_.Measure(canvas_->TextFont().face, text).width;
}

int32_t tgraphcontext::TextHeight(std::string_view text) const {
    return metrics_.Height(canvas_->TextFont().face, text);
}

std::optional<int32_t> tgraphcontext::KnownTextWidth(std::string_view text) const {
    return metrics_.KnownWidth(canvas_->TextFont().face, text);
}

TextExtent tgraphcontext::MeasureWrapped(std::string_view text, int32_t width) const {
    return metrics_.MeasureWrapped(canvas_->TextFont().face, text, width);
}

TGraph_Base* tgraphcontext::HitTest(int32_t x, int32_t y) const {
    const auto hit = [x, y](const TGraph_Base* o) {
        return o->ContainsPoint(x, y) || o->HitLabel(x, y) || o->HitResizeCorner(x, y) || o->HitHotSpot(x, y);
    };
    // Goes against the drawing order: shapes before connectors, and each list from its end, so the
    // first hit is the object drawn on top. Feedback objects are passed over.
    for (const tlistbase* list : {&shapes_, &connectors_}) {
        for (int i = list->Count() - 1; i >= 0; --i) {
            TGraph_Base* o = list->GetItem(i);
            if (o->GetKind() != graph_kind::kFeedback && hit(o)) {
                return o;
            }
        }
    }
    return nullptr;
}

bool tgraphcontext::IsSelected(const TGraph_Base* object) const {
    return object != nullptr && !printing_ && !selectionHidden_ && selection_.PaintEnabled() && selection_.Contains(object);
}

// Takes in the objects of both lists without regard to kind; with no objects the result is a
// default Rect.
Rect tgraphcontext::GetDiagramBounds() const {
    Rect bounds;
    for (const tlistbase* list : {&shapes_, &connectors_}) {
        for (const TGraph_Base* o : *list) {
            bounds = UnionRect(bounds, o->GetBounds());
        }
    }
    return bounds;
}

int32_t tgraphcontext::PageOfPoint(Point point) const {
    // On pages of 800 by 1100, the point (1700, 1200) is in column 3 and row 2, giving 2 * 256 + 3
    // = 515. Division truncates towards zero, so a point less than one page left of or above the
    // origin still counts as page 1.
    const int32_t column = (point.x / pageWidth_ + 1) & 0xFF;
    const int32_t row = (point.y / pageHeight_ + 1) & 0xFF;
    return (row << 8) | column;
}

// Later drawing calls are shifted by this page; column 1, row 1 draws the diagram unshifted.
void tgraphcontext::SetPage(int32_t column, int32_t row) {
    pageColumn_ = column;
    pageRow_ = row;
}

void tgraphcontext::SetExtent(int32_t x, int32_t y) {
    extentX_ = x;
    extentY_ = y;
}

// Stores the sizes only; the grid steps keep their values until they are worked out again.
void tgraphcontext::SetGridSize(int32_t x, int32_t y) {
    gridSizeX_ = x;
    gridSizeY_ = y;
}

void tgraphcontext::SetSnapDivisor(int32_t x, int32_t y) {
    snapDivisorX_ = x;
    snapDivisorY_ = y;
}

void tgraphcontext::NotifyHover(TGraph_Base* object, Point pixels, Point units) {
    // Calling an empty std::function throws, so having no callback is checked for first.
    if (hover_) {
        hover_(object, pixels, units);
    }
}

void tgraphcontext::InvalidateView() {
    // Done even without a sink, so the next draw pass does not rely on an outdated paint index.
    ForgetPaintIndex();
    if (sink_ != nullptr) {
        sink_->InvalidateAll();
    }
}

}  // namespace zentaro
