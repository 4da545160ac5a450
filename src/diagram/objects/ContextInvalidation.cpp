/*
 * Passes changed areas of the drawing on to the sink, converted from logical to device points;
 * without a sink the requests are dropped. Segments and update list entries wait in the list until
 * Flush sends them back through the context.
 */
#include "diagram/objects/tgraphcontext.h"

// The areas of tgraphcontext that must be painted again.
namespace zentaro {

void tgraphcontext::InvalidateLogicalRect(const Rect& rect) {
    if (sink_ == nullptr) {
        return;
    }
    const Point a = LogicalToDevice(rect.TopLeft());
    const Point b = LogicalToDevice({rect.right, rect.bottom});
    sink_->InvalidateRect({a.x, a.y, b.x, b.y});
}

void tgraphcontext::InvalidatePolygon(const Polygon5& points) {
    if (sink_ == nullptr) {
        return;
    }
    Polygon5 pixels;
    for (size_t i = 0; i < points.size(); ++i) {
        pixels[i] = LogicalToDevice(points[i]);
    }
    sink_->InvalidatePolygon(pixels);
}

void tgraphcontext::InvalidateSegment(Point a, Point b) {
    updateList_.AddPolygon(SegmentPolygon(a, b));
}

void TUpdaterect::Invalidate(tgraphcontext& context) const {
    context.InvalidateLogicalRect(rect);
}

void TUpdatergn::Invalidate(tgraphcontext& context) const {
    context.InvalidatePolygon(points);
}

// A pending repaint means something drawn changed.
void TUpdateList::AddRect(const Rect& rect) {
    context_.ForgetPaintIndex();
    // Grown by 1, so the repaint reaches slightly beyond the given rectangle.
    items_.push_back(std::make_unique<TUpdaterect>(InflateRect(rect, 1)));
}

void TUpdateList::AddPolygon(const Polygon5& points) {
    context_.ForgetPaintIndex();
    items_.push_back(std::make_unique<TUpdatergn>(points));
}

// The items stay in the list, so the caller has to clear it afterwards or the next Flush sends
// them again.
void TUpdateList::Flush() {
    for (const auto& item : items_) {
        item->Invalidate(context_);
    }
}

}  // namespace zentaro
