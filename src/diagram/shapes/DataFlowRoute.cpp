/*
 * Chooses the sides a data flow attaches to and computes its route of five points: source edge,
 * source stub end, midpoint, target stub end, target edge. ChooseSides has to run before
 * RouteFlow, which reads the chosen sides. When the route differs from the stored one, RouteFlow
 * marks both old and new places for repainting and then stores it in P. Break points are kept
 * apart from the route and are threaded in between P[1] and P[3].
 */
#include <algorithm>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/LineInvalidation.h"
#include "diagram/shapes/RelationshipGeometry.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_shape_dfd.h"

// Where a data flow attaches and how it runs between its two ends.
namespace zentaro {

namespace {

// The point on the box's edge at the side, and the end of the 20-unit stub out from it (never
// left of or above 1).
void Stub(const Rect& box, Point attach, uint8_t sideCode, Point& edge, Point& out) {
    // Only the left and top stubs need the limit: a box at left = 10 gets its stub end at x = 1
    // instead of -10.
    switch (sideCode) {
        case side::kLeft:
            edge = {box.left, attach.y};
            out = {std::max(box.left - 20, 1), attach.y};
            break;
        case side::kTop:
            edge = {attach.x, box.top};
            out = {attach.x, std::max(box.top - 20, 1)};
            break;
        case side::kRight:
            edge = {box.right, attach.y};
            out = {box.right + 20, attach.y};
            break;
        default:
            edge = {attach.x, box.bottom};
            out = {attach.x, box.bottom + 20};
            break;
    }
}

// The box an end attaches to and its attachment point; a loose end is a box of its own point.
Rect EndBox(const tgraph_dataflow& flow, const tgraph_shape_dfd* shape, Point loosePoint, Point& attach) {
    // The empty box makes Stub work unchanged for a loose end: at (100,50) on the right side the
    // edge stays (100,50) and the stub ends at (120,50).
    if (shape == nullptr) {
        attach = loosePoint;
        return {loosePoint.x, loosePoint.y, loosePoint.x, loosePoint.y};
    }
    attach = shape->GetFlowAttachPoint(&flow, shape->GetCentre());
    return {shape->X, shape->Y, shape->X + shape->W, shape->Y + shape->H};
}

}  // namespace

void tgraph_dataflow::ChooseSides() {
    RefreshEnds();
    const Point from = FromPoint();
    const Point to = ToPoint();
    const std::vector<Point>& points = BreakPoints();
    // With no break points the ends face each other: from (0,0) to (100,20) the start takes the
    // right side and the end the left.
    if (points.empty()) {
        const uint8_t start = SideFacing(from, to);
        SetSides(start, OppositeSide(start));
        return;
    }
    const tgraph_shape_dfd* source = SourceShape();
    const tgraph_shape_dfd* target = TargetShape();
    // Each end looks at the break point next to it, not at the other end, so the two sides are
    // chosen independently and may be the same.
    SetSides(source != nullptr ? source->NearestSide(points.front()) : SideFacing(from, points.front()),
             target != nullptr ? target->NearestSide(points.back()) : SideFacing(to, points.back()));
}

void tgraph_dataflow::RouteFlow() {
    RefreshEnds();
    Route r;
    Point attach;
    const Rect source = EndBox(*this, SourceShape(), fromPosition_, attach);
    Stub(source, attach, StartSide(), r[0], r[1]);
    const Rect target = EndBox(*this, TargetShape(), toPosition_, attach);
    // The target is filled in reverse, edge into r[4] and stub end into r[3], so that the points
    // run from source to target.
    Stub(target, attach, EndSide(), r[4], r[3]);
    r[2] = MidPoint(r[1], r[3]);
    // An unchanged route marks nothing, which lets Draw and PaintedAreas call this each time
    // without causing new repaints.
    if (routed_ && r == P) {
        return;
    }
    // The old place must be marked before P is overwritten. On the first call P holds no route
    // yet, so only the new one is marked.
    if (routed_) {
        InvalidatePoints(P);
    }
    InvalidatePoints(r);
    P = r;
    routed_ = true;
}

void tgraph_dataflow::InvalidatePoints(const Route& p) {
    tgraphcontext& context = Context();
    // When the whole view is painted anyway, single areas are of no use; only the paint index is
    // dropped.
    if (context.PaintsWholeView()) {
        context.ForgetPaintIndex();
        return;
    }
    const std::vector<Point>& points = BreakPoints();
    InvalidateLine(context, p[0], p[1]);
    // Walks from point to point, so without break points the loop is skipped and a single segment
    // joins p[1] and p[3].
    Point previous = p[1];
    for (const Point& b : points) {
        InvalidateLine(context, previous, b);
        InvalidateSquare(context, b, 6);
        previous = b;
    }
    InvalidateLine(context, previous, p[3]);
    InvalidateLine(context, p[3], p[4]);
    for (const Point& q : p) {
        InvalidateSquare(context, q, 6);
    }
    context.UpdateList().AddRect(CalcLabelRect(p));
}

// Takes the route as a parameter so that the name's place can be computed for the old route as
// well as the new one. The name hangs on the midpoint, shifted by the label offset.
Rect tgraph_dataflow::CalcLabelRect(const Route& points) const {
    const tgraphcontext& context = Context();
    const std::string name = Name();
    return LabelRect(points[2], labelOffset_, {context.TextWidth(name), context.TextHeight(name)});
}

// Same anchor and offset as CalcLabelRect, but the width comes from KnownTextWidth instead of
// TextWidth.
Rect tgraph_dataflow::CalcLabelArea(const Route& points) const {
    const tgraphcontext& context = Context();
    const std::string name = Name();
    return LabelArea(points[2], labelOffset_, context.KnownTextWidth(name), context.TextHeight(name));
}

}  // namespace zentaro
