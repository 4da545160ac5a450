/*
 * Decides which box sides a relationship line uses, works out its five route points and marks the
 * areas a route covers for repainting. ChooseRelationshipSides has to run before
 * RouteRelationship, which picks the shape of the line from the sides. RouteRelationship takes P0
 * and P4 from the boxes' attachment points, fills in P1 to P3 and stores the result after passing
 * old and new routes to InvalidateRoute. The label and cardinality functions work on the route
 * they are given, so they serve a candidate route as well as the stored one.
 */
#include "diagram/shapes/RelationshipRoute.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/LineInvalidation.h"
#include "diagram/shapes/RelationshipGeometry.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/objects/TRelace.h"

namespace zentaro {

namespace {

// The side the line enters its end point from, as the points lie.
uint8_t GeometricEndSide(Point p3, Point p4) {
    // A horizontal difference decides first, however small; top or bottom results when both points
    // share the same x. From (100, 40) to (150, 90) the line enters on the left.
    if (p4.x < p3.x) {
        return side::kRight;
    }
    if (p3.x < p4.x) {
        return side::kLeft;
    }
    return p4.y < p3.y ? side::kBottom : side::kTop;
}

}  // namespace

void ChooseRelationshipSides(tgraph_relace& line) {
    const tgraph_entita* parent = line.ParentShape();
    const tgraph_entita* child = line.ChildShape();
    if (parent == nullptr || child == nullptr) {
        return;
    }
    if (line.IsSelfLoop()) {
        line.SetSides(side::kRight, side::kBottom);
        return;
    }
    const std::vector<Point>& points = line.BreakPoints();
    // Break points steer the sides in straight-line mode alone; a right-angled line takes them
    // from the two centres.
    if (line.StraightLines() && !points.empty()) {
        line.SetSides(parent->NearestSide(points.front()), child->NearestSide(points.back()));
        return;
    }
    const uint8_t start = SideFacing(parent->GetCentre(), child->GetCentre());
    line.SetSides(start, OppositeSide(start));
}

void RouteRelationship(tgraph_relace& line) {
    const tgraph_entita* parent = line.ParentShape();
    const tgraph_entita* child = line.ChildShape();
    if (parent == nullptr || child == nullptr) {
        return;
    }
    tgraph_relace::Route r;
    r[0] = parent->AttachPoint(&line, false);
    r[4] = child->AttachPoint(&line, false);
    if (line.IsSelfLoop()) {
        // Parent and child are the same box here, so the end is looked up again with left and
        // right skipped; otherwise the start on the right side could be found for both ends.
        r[4] = parent->AttachPoint(&line, true);
        // From (200, 130) on the right to (180, 150) at the bottom, the loop runs through (250,
        // 130), (250, 200) and (180, 200).
        r[1] = {r[0].x + 50, r[0].y};
        r[2] = {r[0].x + 50, r[4].y + 50};
        r[3] = {r[4].x, r[4].y + 50};
    } else if (line.StraightLines()) {
        r[1] = MovedOut(r[0], line.StartSide(), line.StartSide() == side::kBottom ? 10 : 20);
        // P2 and P3 coincide, because this shape needs four points while a route has five.
        r[2] = r[3] = MovedOut(r[4], line.EndSide(), 20);
    } else if (line.StartSide() == side::kLeft || line.StartSide() == side::kRight) {
        // The line bends halfway across: (100, 40) to (200, 90) goes through (150, 40) and (150,
        // 90).
        const int32_t mx = r[0].x + (r[4].x - r[0].x) / 2;
        r[1] = {mx, r[0].y};
        r[2] = r[3] = {mx, r[4].y};
    } else {
        const int32_t my = r[0].y + (r[4].y - r[0].y) / 2;
        r[1] = {r[0].x, my};
        r[2] = r[3] = {r[4].x, my};
    }
    if (line.IsRouted() && RoutesEqual(r, line.P)) {
        return;
    }
    // The old route has to be passed on before line.P is overwritten, or its area would not be
    // repainted.
    if (line.IsRouted()) {
        InvalidateRoute(line, line.P);
    }
    InvalidateRoute(line, r);
    line.P = r;
    line.SetRouted(true);
}

void InvalidateRoute(tgraph_relace& line, const tgraph_relace::Route& p) {
    tgraphcontext& context = line.Context();
    if (context.PaintsWholeView()) {
        context.ForgetPaintIndex();
        return;
    }
    const std::vector<Point>& points = line.BreakPoints();
    InvalidateLine(context, p[0], p[1]);
    // Without usable break points P1 to P3 are joined directly; otherwise the break points take
    // the place of P2 between P1 and P3.
    if (!line.UsesBreakPoints() || points.empty()) {
        InvalidateLine(context, p[1], p[2]);
        InvalidateLine(context, p[2], p[3]);
    } else if (points.size() == 1) {
        InvalidateLine(context, points[0], p[1]);
        InvalidateLine(context, points[0], p[3]);
        InvalidateSquare(context, points[0], 7);
    } else {
        InvalidateLine(context, p[1], points.front());
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            InvalidateLine(context, points[i], points[i + 1]);
        }
        for (const Point& b : points) {
            InvalidateSquare(context, b, 8);
        }
        InvalidateLine(context, points.back(), p[3]);
    }
    InvalidateLine(context, p[3], p[4]);
    if (line.NamesShown()) {
        context.UpdateList().AddRect(CalcLabelRect(line, p));
    }
    // The side comes from the last segment of the route passed in, not from line.EndSide(),
    // because that route may be the old one after the sides have changed.
    context.UpdateList().AddRect(CardinalityTextRect(line, p, GeometricEndSide(p[3], p[4])));
}

Rect CalcLabelRect(const tgraph_relace& line, const tgraph_relace::Route& points) {
    const tgraphcontext& context = line.Context();
    const std::string name = line.Name();
    const TextExtent size{context.TextWidth(name), context.TextHeight(name)};
    return LabelRect(MidPoint(points[1], points[2]), line.GetLabelOffset(), size);
}

Rect CalcLabelArea(const tgraph_relace& line, const tgraph_relace::Route& points) {
    const tgraphcontext& context = line.Context();
    const TRelace* relation = line.Relation();
    const std::string_view name = relation != nullptr ? std::string_view(relation->NAME) : std::string_view();
    return LabelArea(MidPoint(points[1], points[2]), line.GetLabelOffset(), context.KnownTextWidth(name),
                     context.TextHeight(name));
}

Point CardinalityTextPos(const tgraph_relace& line, const tgraph_relace::Route& points, uint8_t sideCode) {
    const bool straight = line.StraightLines();
    const Point base = straight ? points[3] : points[4];
    const Point offset = CardinalityOffset(sideCode, straight);
    return {base.x + offset.x, base.y + offset.y};
}

Rect CardinalityTextRect(const tgraph_relace& line, const tgraph_relace::Route& points, uint8_t sideCode) {
    const tgraphcontext& context = line.Context();
    const std::string text = line.CardinalityText();
    const Point at = CardinalityTextPos(line, points, sideCode);
    return {at.x, at.y, at.x + context.TextWidth(text), at.y + context.TextHeight(text)};
}

}  // namespace zentaro
