#include <algorithm>
#include <optional>
#include <string>

#include "diagram/objects/tgraphcontext.h"
#include "model/common/Point.h"
#include "model/common/Text.h"

// Page raster, grid, snapping and the layout and draw passes of tgraphcontext.
namespace zentaro {

namespace {

// The nearest multiple of the step, the lower one at exactly half a step. A step below 2 leaves
// the value alone (a divisor or grid size of 0 from a file would otherwise divide by zero).
int32_t SnapValue(int32_t value, int32_t step) {
    if (step < 2) {
        return value;
    }
    const int32_t r = value % step;
    return r > step / 2 ? value + step - r : value - r;
}

// Sets a flag for the life of a scope, restoring the old value also when an exception passes.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

void tgraphcontext::ReadPageAndGrid() {
    // Without a printer the page is 7.5 by 10 inches, so a page size is never 0.
    const int32_t width = settings_.PaperWidth();
    const int32_t height = settings_.PaperHeight();
    pageWidth_ = width > 0 ? width : DrawingSettings::kDefaultPaperWidth;
    pageHeight_ = height > 0 ? height : DrawingSettings::kDefaultPaperHeight;
    // Millimetres to hundredths of an inch: 10 mm give 39 units.
    gridStepX_ = RoundHalfEven(CmToInch(gridSizeX_ * 10.0));
    gridStepY_ = RoundHalfEven(CmToInch(gridSizeY_ * 10.0));
}

void tgraphcontext::SnapToGrid(int32_t& x, int32_t& y) const {
    if (!snapOn_) {
        return;
    }
    x = SnapValue(x, snapDivisorX_ > 0 ? gridStepX_ / snapDivisorX_ : gridStepX_);
    y = SnapValue(y, snapDivisorY_ > 0 ? gridStepY_ / snapDivisorY_ : gridStepY_);
}

void tgraphcontext::LayoutAll() {
    ApplyMapMode();
    for (TGraph_Base* o : connectors_) {
        o->Layout();
    }
    for (TGraph_Base* o : shapes_) {
        o->Layout();
    }
    updateList_.Flush();
    updateList_.Clear();
    ForgetPaintIndex();
}

void tgraphcontext::DrawAll(bool withGrid, bool withPageLabels) {
    const FlagScope painting(painting_, true);
    if (withGrid) {
        ReadPageAndGrid();
        DrawPageGrid();
    }
    const std::optional<Rect> area = LogicalDrawArea();
    // Two pixels each way for rounding.
    const int32_t pixel = std::max(DeviceToLogicalX(1), DeviceToLogicalY(1)) + 1;
    const std::optional<Rect> near = area ? std::optional<Rect>(InflateRect(*area, 2 * pixel)) : std::nullopt;
    if (withPageLabels && settings_.PageVisible()) {
        DrawPageLabels(near);
    }
    if (dirty_) {
        AssignConnectorSides();
        dirty_ = false;
    }
    // Connectors and title blocks lie beneath the shapes. The first paint after a change finds
    // what to draw object by object, which costs less than building the index; the next one
    // builds it.
    // What the drawn connectors draw over the shapes (their names) comes last.
    const bool indexed = area && (IsPaintIndexCurrent() || unchangedSincePaint_ == CurrentPaintStamp());
    std::vector<TGraph_Base*> drawnConnectors;
    if (indexed) {
        const auto connectorCount = static_cast<uint32_t>(connectors_.Count());
        for (const uint32_t item : CurrentPaintIndex().Find(*near)) {
            const bool connector = item < connectorCount;
            TGraph_Base* o = connector ? connectors_.GetItem(static_cast<int>(item))
                                       : shapes_.GetItem(static_cast<int>(item - connectorCount));
            if (o->IsVisible()) {
                o->Show();
                if (connector) {
                    drawnConnectors.push_back(o);
                }
            }
        }
    } else {
        std::vector<Rect> own;
        for (TGraph_Base* o : connectors_) {
            if (o->IsVisible() && !(near && Misses(*near, *o, own))) {
                o->Show();
                drawnConnectors.push_back(o);
            }
        }
        // An entity draws its shadow 4 units beside and below it.
        const Rect around = area ? InflateRect(*area, 4 + 2 * pixel) : Rect{};
        for (TGraph_Base* o : shapes_) {
            if (o->IsVisible() && !(area && o->GetKind() == graph_kind::kEntity && Misses(around, o->GetBounds()))) {
                o->Show();
            }
        }
        // Taken after the paint: routes it brought up to date asked for their repaints, or (a paint of
        // the whole view) only forgot the paint index.
        unchangedSincePaint_ = CurrentPaintStamp();
    }
    for (TGraph_Base* o : drawnConnectors) {
        canvas_->Pen().mode = PenMode::Copy;
        o->DrawOverShapes();
    }
    if (!printing_) {
        DrawOverlays();
    }
}

std::optional<Rect> tgraphcontext::LogicalDrawArea() const {
    if (drawArea_.IsEmpty() || printing_) {
        return std::nullopt;
    }
    const Point topLeft = DeviceToLogical(drawArea_.TopLeft());
    const Point bottomRight = DeviceToLogical({drawArea_.right, drawArea_.bottom});
    return RectOfPoints(topLeft, bottomRight);
}

tgraphcontext::PaintStamp tgraphcontext::CurrentPaintStamp() const {
    return {shapes_.Revision(),
            connectors_.Revision(),
            paintEpoch_,
            ContentRevision(),
            {windowExtX_, windowExtY_, viewportExtX_, viewportExtY_, pageColumn_, pageRow_},
            mapMode_,
            canvas_->TextFont().face};
}

bool tgraphcontext::IsPaintIndexCurrent() const {
    return paintIndexStamp_ && *paintIndexStamp_ == CurrentPaintStamp();
}

bool tgraphcontext::Misses(const Rect& area, const Rect& bounds) {
    return bounds.right < area.left || area.right < bounds.left || bounds.bottom < area.top || area.bottom < bounds.top;
}

bool tgraphcontext::Misses(const Rect& area, TGraph_Base& object, std::vector<Rect>& scratch) {
    scratch.clear();
    return object.PaintedAreas(scratch) &&
           std::all_of(scratch.begin(), scratch.end(), [&](const Rect& r) { return Misses(area, r); });
}

bool tgraphcontext::PaintsWholeView() const {
    return painting_ && !printing_ && drawAreaFilled_ && !visibleRect_.IsEmpty() &&
           drawArea_.left <= visibleRect_.left && drawArea_.top <= visibleRect_.top &&
           visibleRect_.right <= drawArea_.right && visibleRect_.bottom <= drawArea_.bottom;
}

const PaintIndex& tgraphcontext::CurrentPaintIndex() {
    if (IsPaintIndexCurrent()) {
        return paintIndex_;
    }
    std::vector<PaintIndex::Area> areas;
    std::vector<uint32_t> everywhere;
    std::vector<Rect> own;
    uint32_t item = 0;
    for (const tlistbase* list : {&connectors_, &shapes_}) {
        for (TGraph_Base* o : *list) {
            if (o->IsVisible()) {
                own.clear();
                if (o->PaintedAreas(own)) {
                    for (const Rect& r : own) {
                        areas.push_back({r, item});
                    }
                } else {
                    everywhere.push_back(item);
                }
            }
            ++item;
        }
    }
    paintIndex_.Build(std::move(areas), std::move(everywhere));
    // Routes brought up to date above asked for their repaints already.
    paintIndexStamp_ = CurrentPaintStamp();
    return paintIndex_;
}

void tgraphcontext::DrawPageGrid() {
    ApplyMapMode();
    ICanvas& canvas = *canvas_;
    canvas.Brush().style = BrushStyle::Clear;
    canvas.Pen().color = colors::kBlack;
    canvas.Pen().mode = PenMode::MaskPenNot;
    if (settings_.PageVisible()) {
        // Page borders are drawn as they lie on the whole area, not translated to a page.
        canvas.Pen().style = PenStyle::Dot;
        for (int32_t k = 1; k <= extentX_ / pageWidth_ + 1; ++k) {
            canvas.MoveTo(k * pageWidth_, 0);
            canvas.LineTo(k * pageWidth_, extentY_);
        }
        for (int32_t k = 1; k <= extentY_ / pageHeight_ + 1; ++k) {
            canvas.MoveTo(0, k * pageHeight_);
            canvas.LineTo(extentX_, k * pageHeight_);
        }
        canvas.Pen().style = PenStyle::Solid;
    }
    // Dots only above 50 % and only where they can be seen.
    const bool aboveHalf = static_cast<double>(windowExtX_) / viewportExtX_ < 2.0;
    if (showGrid_ && aboveHalf && gridStepX_ > 0 && gridStepY_ > 0) {
        const Point topLeft = DeviceToLogical(visibleRect_.TopLeft());
        const Point bottomRight = DeviceToLogical({visibleRect_.right, visibleRect_.bottom});
        for (int32_t i = topLeft.x / gridStepX_ + 1; i <= bottomRight.x / gridStepX_; ++i) {
            for (int32_t j = topLeft.y / gridStepY_ + 1; j <= bottomRight.y / gridStepY_; ++j) {
                PutPixel(i * gridStepX_, j * gridStepY_);
            }
        }
    }
}

void tgraphcontext::DrawPageLabels(const std::optional<Rect>& area) {
    ApplyMapMode();
    ICanvas& canvas = *canvas_;
    canvas.Pen().color = colors::kBlack;
    canvas.Brush().style = BrushStyle::Clear;
    canvas.TextFont().color = colors::kBlack;
    for (int32_t c = 1; c <= extentX_ / pageWidth_ + 2; ++c) {
        for (int32_t r = 1; r <= extentY_ / pageHeight_ + 2; ++r) {
            const int32_t x = (c - 1) * pageWidth_ + 5;
            const int32_t y = (r - 1) * pageHeight_ + 5;
            if (area && (x > area->right || y > area->bottom)) {
                continue;
            }
            const std::string label = Format("[%d,%d]", c, r);
            // Measured only in the rows of the area.
            if (area && (y + TextHeight(label) < area->top || x + TextWidth(label) < area->left)) {
                continue;
            }
            TextOut(x, y, label);
        }
    }
}

void tgraphcontext::DrawOverlays() {
    for (FeedbackObject* o : {static_cast<FeedbackObject*>(&shadow_), static_cast<FeedbackObject*>(&rubberLine_),
                              static_cast<FeedbackObject*>(&doubleLine_)}) {
        if (o->IsShown()) {
            canvas_->Pen() = PenState{colors::kBlack, PenStyle::Solid, PenMode::NotXor, 1};
            canvas_->Brush().style = BrushStyle::Clear;
            o->Draw();
        }
    }
    canvas_->Pen().mode = PenMode::Copy;
}

void tgraphcontext::RenderTo(ICanvas& canvas, bool withGrid, bool withPageLabels) {
    ICanvas* saved = canvas_;
    canvas_ = &canvas;
    canvas_->TextFont().face = font_;
    try {
        LayoutAll();
        DrawAll(withGrid, withPageLabels);
    } catch (...) {
        canvas_ = saved;
        throw;
    }
    canvas_ = saved;
}

}  // namespace zentaro
