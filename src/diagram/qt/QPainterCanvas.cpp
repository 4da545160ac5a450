/*
 * Draws the diagram's shapes and text through a QPainter, turning logical coordinates into device
 * pixels itself. Begin lends it a painter, an origin and a cull rectangle, and End gives the
 * painter back; between them each drawing call maps its points, skips what lies outside the cull
 * rectangle, sets the pen, brush and composition mode it needs, and draws. SetMapMode decides the
 * scale. Without a painter the drawing calls draw nothing, though the line position still moves.
 */
#include "diagram/qt/QPainterCanvas.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "diagram/canvas/Geometry.h"
#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {

// Hundredths of an inch per inch in the print mapping.
constexpr double kLoEnglishUnitsPerInch = 100.0;

QPainter::CompositionMode CompositionFor(PenMode mode) {
    switch (mode) {
        case PenMode::NotXor:
            return QPainter::RasterOp_NotSourceXorDestination;
        case PenMode::MergeNotPen:
            return QPainter::RasterOp_NotSourceOrDestination;
        case PenMode::MaskPenNot:
            return QPainter::RasterOp_SourceAndNotDestination;
        case PenMode::Mask:
            return QPainter::RasterOp_SourceAndDestination;
        case PenMode::Copy:
            break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Dash patterns in pixels of a one-pixel pen.
QList<qreal> DashPattern(PenStyle style) {
    // Qt multiplies these lengths by the pen width: under a pen 3 pixels wide, a dash of 6 and gap
    // of 2 become 18 and 6 pixels. Styles without a pattern get an empty list.
    switch (style) {
        case PenStyle::Dash:
            return {6, 2};
        case PenStyle::Dot:
            return {1, 1};
        case PenStyle::DashDot:
            return {6, 2, 1, 2};
        default:
            return {};
    }
}

// Glyphs on a line lower than this many device pixels are a faint smear that no one can read;
// they are left out, the text's background is not.
constexpr double kMinTextLinePixels = 2.0;

}  // namespace

// The painter is borrowed and must stay alive until End. A null cull rectangle means that nothing
// is skipped.
void QPainterCanvas::Begin(QPainter& painter, QPoint origin, QRect cull) {
    painter_ = &painter;
    origin_ = origin;
    cull_ = cull;
    // ToDevice already yields device pixels, so a transform left on the painter would be applied
    // on top of it.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The raster engine draws one-pixel lines straight into the image only under a rectangular
    // clip of the painter's own; without one it blends them pixel by pixel, several times slower.
    // The clip is the whole device, so it leaves out nothing.
    const QPaintEngine* engine = painter.paintEngine();
    ownClip_ = !painter.hasClipping() && engine != nullptr && engine->type() == QPaintEngine::Raster;
    if (ownClip_) {
        painter.setClipRect(QRect(0, 0, painter.device()->width(), painter.device()->height()));
    }
}

void QPainterCanvas::End() {
    if (painter_ != nullptr) {
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Only a clip set by Begin is removed; one the caller had set stays.
        if (ownClip_) {
            painter_->setClipping(false);
        }
    }
    painter_ = nullptr;
    ownClip_ = false;
}

void QPainterCanvas::SetMapMode(MapMode mode, int32_t windowExtX, int32_t windowExtY, int32_t viewportExtX,
                                int32_t viewportExtY) {
    mode_ = mode;
    // The window extents are divisors in ScaleX and ScaleY, so they are kept at 1 or more. The
    // viewport extents are taken as given.
    windowExtX_ = std::max(windowExtX, 1);
    windowExtY_ = std::max(windowExtY, 1);
    viewportExtX_ = viewportExtX;
    viewportExtY_ = viewportExtY;
}

// Device pixels per logical unit. In the print mapping a 600 dpi device gives 6.0 and the extents
// are ignored; otherwise a viewport extent of 150 over a window extent of 100 gives 1.5.
double QPainterCanvas::ScaleX() const {
    if (mode_ == MapMode::LoEnglish) {
        const int dpi = painter_ != nullptr ? painter_->device()->logicalDpiX() : kLogicalFontDpi;
        return dpi / kLoEnglishUnitsPerInch;
    }
    return static_cast<double>(viewportExtX_) / windowExtX_;
}

double QPainterCanvas::ScaleY() const {
    if (mode_ == MapMode::LoEnglish) {
        const int dpi = painter_ != nullptr ? painter_->device()->logicalDpiY() : kLogicalFontDpi;
        // Upwards is positive in the print mapping, hence the minus: at 600 dpi, y = -100 lies 600
        // pixels below the origin.
        return -dpi / kLoEnglishUnitsPerInch;
    }
    return static_cast<double>(viewportExtY_) / windowExtY_;
}

QPoint QPainterCanvas::ToDevice(int32_t x, int32_t y) const {
    // The scaled value is rounded before the origin is added, so scrolling moves a shape by whole
    // pixels without changing its size.
    return {origin_.x() + RoundHalfEven(x * ScaleX()), origin_.y() + RoundHalfEven(y * ScaleY())};
}

// Takes the corners in any order and leaves out the right and bottom edges: x from 30 to 10 at
// scale 1 gives left 10 and width 20, pixels 10 to 29.
QRect QPainterCanvas::DeviceRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    const QPoint a = ToDevice(x1, y1);
    const QPoint b = ToDevice(x2, y2);
    const int left = std::min(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    return {left, top, std::max(a.x(), b.x()) - left, std::max(a.y(), b.y()) - top};
}

bool QPainterCanvas::Culled(const QRect& device) const {
    return !cull_.isNull() && !cull_.intersects(device);
}

bool QPainterCanvas::OutlineCulled(const QRect& device) const {
    if (cull_.isNull()) {
        return false;
    }
    // An outline reaches beyond its rectangle, so the test is widened by the full pen width plus
    // one. A pen of width 4 at scale 2 gives a margin of 9, a thin pen 2.
    const int margin = 1 + (Pen().width > 1 ? RoundHalfEven(Pen().width * std::abs(ScaleX())) : 1);
    return !cull_.intersects(device.adjusted(-margin, -margin, margin, margin));
}

// Needs an active painter, as UsePen and UseBrush do; the drawing methods check for one before
// calling them.
void QPainterCanvas::UseMode(PenMode mode) {
    QPainter::CompositionMode composition = CompositionFor(mode);
    // Printers and vector devices know no raster operations.
    const QPaintEngine* engine = painter_->paintEngine();
    if (engine == nullptr || !engine->hasFeature(QPaintEngine::RasterOpModes)) {
        composition = QPainter::CompositionMode_SourceOver;
    }
    painter_->setCompositionMode(composition);
}

void QPainterCanvas::UsePen() {
    const PenState& state = Pen();
    if (state.style == PenStyle::Clear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(state.color));
    if (state.width > 1) {
        // Wider pens grow with the zoom, by the horizontal scale for both directions, and stay at
        // least one pixel wide.
        pen.setWidth(std::max(1, RoundHalfEven(state.width * std::abs(ScaleX()))));
    } else {
        pen.setWidth(1);
        // A cosmetic pen ignores any painter transform, so thin lines stay one pixel wide at every
        // zoom.
        pen.setCosmetic(true);
    }
    // Flat caps keep a wide line from reaching past its end points.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (state.style != PenStyle::Solid) {
        pen.setDashPattern(DashPattern(state.style));
    }
    painter_->setPen(pen);
}

void QPainterCanvas::UseBrush() {
    const BrushState& state = Brush();
    if (state.style == BrushStyle::Clear) {
        painter_->setBrush(Qt::NoBrush);
    } else {
        painter_->setBrush(ToQColor(state.color));
    }
}

void QPainterCanvas::MoveTo(int32_t x, int32_t y) {
    // Kept in device pixels, so a later change of mapping does not move the point already set.
    current_ = ToDevice(x, y);
}

// A line without its end point, as the drawing rules take lines; only upright and level lines
// are shortened, which keeps outlines drawn with raster operations free of doubled corners.
void QPainterCanvas::DrawSegment(QPoint from, QPoint to) {
    if (from == to || Pen().style == PenStyle::Clear || OutlineCulled(QRect(from, to).normalized())) {
        return;
    }
    QPoint end = to;
    // Qt draws the end point too, so the line stops one pixel short: (10, 5) to (20, 5) is drawn
    // to (19, 5), and a following segment starts at (20, 5). With an inverting pen a pixel drawn
    // twice would vanish again.
    if (from.x() == to.x()) {
        end.ry() += to.y() > from.y() ? -1 : 1;
    } else if (from.y() == to.y()) {
        end.rx() += to.x() > from.x() ? -1 : 1;
    }
    UsePen();
    UseMode(Pen().mode);
    // A line one pixel long, such as (10, 5) to (11, 5), shrinks to its start and is set as a
    // point.
    if (end == from) {
        painter_->drawPoint(from);
    } else {
        painter_->drawLine(from, end);
    }
}

void QPainterCanvas::LineTo(int32_t x, int32_t y) {
    const QPoint to = ToDevice(x, y);
    if (painter_ != nullptr) {
        DrawSegment(current_, to);
    }
    // The position moves on even when the segment was culled or no painter is active, so the next
    // LineTo starts in the right place.
    current_ = to;
}

void QPainterCanvas::Polyline(const std::vector<Point>& points) {
    if (painter_ == nullptr || points.size() < 2) {
        return;
    }
    // Runs on its own start point and leaves the position of MoveTo and LineTo as it was.
    QPoint from = ToDevice(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) {
        const QPoint to = ToDevice(points[i].x, points[i].y);
        DrawSegment(from, to);
        from = to;
    }
}

void QPainterCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (painter_ == nullptr) {
        return;
    }
    const QRect r = DeviceRect(x1, y1, x2, y2);
    if (r.isEmpty() || OutlineCulled(r)) {
        return;
    }
    // The pen's mode governs the fill as well as the outline.
    UseMode(Pen().mode);
    if (Brush().style == BrushStyle::Solid) {
        painter_->fillRect(r, ToQColor(Brush().color));
    }
    if (Pen().style != PenStyle::Clear) {
        UsePen();
        painter_->setBrush(Qt::NoBrush);
        // Qt's outline covers one pixel more than the rectangle's width and height, so a 20 x 10
        // area is outlined with 19 x 9 to stay inside it.
        painter_->drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void QPainterCanvas::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                               int32_t cornerHeight) {
    if (const std::optional<QRect> r = BeginFilledShape(x1, y1, x2, y2)) {
        // The corner is an ellipse of the given width and height.
        const double rx = std::abs(cornerWidth * ScaleX()) / 2;
        // Qt takes radii, so the scaled size is halved: a corner 10 high at scale 2 is 20 pixels
        // high and gets a radius of 10.
        const double ry = std::abs(cornerHeight * ScaleY()) / 2;
        painter_->drawRoundedRect(*r, rx, ry, Qt::AbsoluteSize);
    }
}

void QPainterCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (const std::optional<QRect> r = BeginFilledShape(x1, y1, x2, y2)) {
        painter_->drawEllipse(*r);
    }
}

// Prepares the painter for RoundRect and Ellipse and returns the rectangle to draw, one pixel
// smaller each way to leave room for the outline. An empty result means there is nothing to draw
// and the painter is unchanged.
std::optional<QRect> QPainterCanvas::BeginFilledShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (painter_ == nullptr) {
        return std::nullopt;
    }
    const QRect r = DeviceRect(x1, y1, x2, y2);
    if (r.isEmpty() || OutlineCulled(r)) {
        return std::nullopt;
    }
    UsePen();
    UseBrush();
    UseMode(Pen().mode);
    return r.adjusted(0, 0, -1, -1);
}

// Fills without an outline, so the cull test needs no pen margin, and the pen's raster mode is not
// applied.
void QPainterCanvas::FillRect(const Rect& rect) {
    if (painter_ == nullptr || Brush().style == BrushStyle::Clear) {
        return;
    }
    const QRect r = DeviceRect(rect.left, rect.top, rect.right, rect.bottom);
    if (r.isEmpty() || Culled(r)) {
        return;
    }
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->fillRect(r, ToQColor(Brush().color));
}

void QPainterCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (painter_ == nullptr || text.empty()) {
        return;
    }
    const Font& face = TextFont().face;
    // Measured unscaled and multiplied afterwards, so the text keeps its proportions to the shapes
    // at every zoom. An extent of 50 x 12 at scale 1.5 fills a box of 75 x 18 pixels.
    const TextExtent extent = metrics_.Measure(face, text);
    const QFont font = metrics_.QtFont(face);
    const double ascent = metrics_.QtMetrics(face).ascent();
    const double sx = std::abs(ScaleX());
    const double sy = std::abs(ScaleY());
    const QPoint at = ToDevice(x, y);
    const QRect box(at.x(), at.y(), RoundHalfEven(extent.width * sx), RoundHalfEven(extent.height * sy));
    if (Culled(box)) {
        return;
    }
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (Brush().style == BrushStyle::Solid) {
        painter_->fillRect(box, ToQColor(Brush().color));
    }
    if (!GlyphsVisible(extent.height)) {
        return;
    }
    // Saving and restoring keeps the text's transform, font and pen from affecting later drawing.
    painter_->save();
    // The scales are taken without their sign; the negative vertical scale of the print mapping
    // would turn the glyphs upside down.
    painter_->setTransform(QTransform::fromTranslate(at.x(), at.y()).scale(sx, sy));
    painter_->setFont(font);
    painter_->setPen(ToQColor(TextFont().color));
    // Qt places text by its baseline, so moving down by the ascent puts the top of the line at y.
    painter_->drawText(QPointF(0, ascent), ToQString(text));
    painter_->restore();
}

void QPainterCanvas::TextRect(const Rect& clip, int32_t x, int32_t y, std::string_view text) {
    if (painter_ == nullptr) {
        return;
    }
    const QRect r = DeviceRect(clip.left, clip.top, clip.right, clip.bottom);
    if (r.isEmpty() || Culled(r)) {
        return;
    }
    // Empty text is measured because only the line height matters here.
    if (!GlyphsVisible(metrics_.Measure(TextFont().face, {}).height)) {
        // Only the background is drawn: the clip is a plain intersection.
        if (Brush().style == BrushStyle::Solid && !text.empty()) {
            const TextExtent extent = metrics_.Measure(TextFont().face, text);
            const QPoint at = ToDevice(x, y);
            const QRect box(at.x(), at.y(), RoundHalfEven(extent.width * std::abs(ScaleX())),
                            RoundHalfEven(extent.height * std::abs(ScaleY())));
            painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter_->fillRect(box.intersected(r), ToQColor(Brush().color));
        }
        return;
    }
    painter_->save();
    // A clip already on the painter is narrowed, not replaced, so text cannot spill outside it;
    // restore brings the earlier state back.
    painter_->setClipRect(r, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    TextOut(x, y, text);
    painter_->restore();
}

bool QPainterCanvas::GlyphsVisible(int32_t lineHeight) const {
    return lineHeight * std::abs(ScaleY()) >= kMinTextLinePixels;
}

void QPainterCanvas::SetPixel(int32_t x, int32_t y, Color color) {
    if (painter_ == nullptr) {
        return;
    }
    // One device pixel at every zoom, as only the position is scaled.
    const QRect pixel(ToDevice(x, y), QSize(1, 1));
    if (Culled(pixel)) {
        return;
    }
    // An earlier call may have left a raster mode on the painter, so the mode is set again here.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->fillRect(pixel, ToQColor(color));
}

}  // namespace zentaro
