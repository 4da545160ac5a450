/*
 * Paints a relationship connector and reports the areas it may paint. Draw brings the route up to
 * date, then paints handles, the line from P[0] to P[4] and the end marks; DrawOverShapes later
 * adds the name from that same route without routing again. PaintedAreas repeats the conditions
 * and the point order of both, so a change to what they paint or how far it reaches must be
 * matched there. The helpers share the canvas pen and brush, which makes the order of state
 * changes matter.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/RelationshipGeometry.h"
#include "diagram/shapes/RelationshipRoute.h"
#include "diagram/shapes/tgraph_relace.h"
#include "model/objects/TRelace.h"

// Painting a relationship line: handles, the line by type, the notation's end marks and, over the
// shapes, the name.
namespace zentaro {

namespace {

bool AlongX(uint8_t sideCode) {
    return sideCode == side::kLeft || sideCode == side::kRight;
}

PenStyle StyleOf(uint8_t type) {
    switch (type) {
        case TRelace::kIdentifying:
            return PenStyle::Solid;
        case TRelace::kNonIdentifying:
            return PenStyle::Dash;
        default:
            return PenStyle::DashDot;
    }
}

// Leaves the current position at b, from where later LineTo calls continue.
void Line(tgraphcontext& context, Point a, Point b) {
    context.MoveTo(a.x, a.y);
    context.LineTo(b.x, b.y);
}

// An optional end: a white circle 10 to 20 units out; a mandatory one: a bar 10 units out.
void DrawPartiality(tgraphcontext& context, Point p, uint8_t sideCode, bool optional) {
    ICanvas& canvas = context.Canvas();
    if (optional) {
        // For a right side and p at (100, 50), near.x is 110 and far.x is 120, so the ellipse
        // fills 110 to 120 across and 46 to 54 down. On a left or top side far is the smaller one,
        // hence the min and max.
        const Point near = MovedOut(p, sideCode, 10);
        const Point far = MovedOut(p, sideCode, 20);
        canvas.Pen().mode = PenMode::Copy;
        canvas.Brush() = {colors::kWhite, BrushStyle::Solid};
        if (AlongX(sideCode)) {
            context.Ellipse(std::min(near.x, far.x), p.y - 4, std::max(near.x, far.x), p.y + 4);
        } else {
            context.Ellipse(p.x - 4, std::min(near.y, far.y), p.x + 4, std::max(near.y, far.y));
        }
        return;
    }
    const Point at = MovedOut(p, sideCode, 10);
    if (AlongX(sideCode)) {
        Line(context, {at.x, p.y + 4}, {at.x, p.y - 4});
    } else {
        Line(context, {p.x - 4, at.y}, {p.x + 4, at.y});
    }
}

// The toes stand 4 units either side of the end point and meet 10 units out, where a mandatory end
// has its bar and an optional one its circle begins.
void DrawCrowsFoot(tgraphcontext& context, Point p, uint8_t sideCode) {
    const Point tip = MovedOut(p, sideCode, 10);
    if (AlongX(sideCode)) {
        Line(context, tip, {p.x, p.y + 4});
        Line(context, tip, {p.x, p.y - 4});
    } else {
        Line(context, tip, {p.x + 4, p.y});
        Line(context, tip, {p.x - 4, p.y});
    }
}

}  // namespace

void tgraph_relace::Draw() {
    // The route must be current before routed_ or P is read below.
    RouteRelationship(*this);
    tgraph_relace_abs::Draw();
    const TRelace* relation = Relation();
    if (!routed_ || relation == nullptr) {
        return;
    }
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const bool printing = context.Printing();
    const bool selected = context.IsSelected(this);
    const Color colour = Colour(*relation);
    canvas.TextFont().color = colour;
    canvas.Pen().color = colour;
    canvas.Pen().style = StyleOf(relation->TYPE);
    canvas.Brush().style = BrushStyle::Clear;

    // Handles of the middle points, or the background over former ones.
    if (!printing) {
        const BrushState brush = canvas.Brush();
        canvas.Brush() = {selected ? colors::kBlack : context.BackgroundColor(), BrushStyle::Solid};
        // The end points P[0] and P[4] get no handle. The squares come before the line, so the
        // line runs over them.
        for (int i = 1; i <= 3; ++i) {
            context.FillRect(HandleRect(P[i]));
        }
        canvas.Brush() = brush;
    }
    canvas.Pen().mode = PenMode::Copy;
    const BrushState lineBrush{printing ? colors::kWhite : context.BackgroundColor(), BrushStyle::Solid};
    canvas.Brush() = lineBrush;
    // Leaves the position at P[1]; the rest of the line is one chain of LineTo calls from there,
    // so nothing in between may move it.
    Line(context, P[0], P[1]);
    const std::vector<Point>& points = BreakPoints();
    if (UsesBreakPoints() && !points.empty()) {
        // Unselected or printed break points are filled with the background before their segments,
        // so the line passes over them. Selected ones are painted black after the segments, so the
        // handles stay on top.
        if (printing || !selected) {
            for (const Point& b : points) {
                context.FillRect(HandleRect(b));
            }
        }
        for (const Point& b : points) {
            context.LineTo(b.x, b.y);
        }
        if (selected && !printing) {
            canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
            for (const Point& b : points) {
                context.FillRect(HandleRect(b));
            }
            canvas.Brush() = lineBrush;
        }
    }
    // Only a self loop turns at P[2]; another line goes straight to P[3] from P[1] or its last
    // break point.
    if (IsSelfLoop()) {
        context.LineTo(P[2].x, P[2].y);
    }
    context.LineTo(P[3].x, P[3].y);
    context.LineTo(P[4].x, P[4].y);

    // The end marks are solid whatever dash pattern the line has.
    canvas.Pen().style = PenStyle::Solid;
    if (relation->MigratesKey()) {
        DrawEndMarks(*relation);
    }
    // The canvas is shared, so the pen is left black and in Mask mode rather than in this line's
    // colour.
    canvas.Pen().mode = PenMode::Mask;
    canvas.Pen().color = colors::kBlack;
}

// Relies on the route from an earlier Draw or PaintedAreas call; a line that was never routed
// paints no name.
void tgraph_relace::DrawOverShapes() {
    const TRelace* relation = Relation();
    if (!routed_ || relation == nullptr || !NamesShown()) {
        return;
    }
    tgraphcontext& context = Context();
    context.ApplyMapMode();
    ICanvas& canvas = context.Canvas();
    canvas.TextFont().color = Colour(*relation);
    canvas.Brush().style = BrushStyle::Clear;
    const Rect label = CalcLabelRect(*this, P);
    context.TextOut(label.left, label.top, relation->NAME);
}

// Black when printing without colour, then the colour of the placement if there is one, then the
// relationship's own.
Color tgraph_relace::Colour(const TRelace& relation) const {
    const tgraphcontext& context = Context();
    if (context.PrintsWithoutColour()) {
        return colors::kBlack;
    }
    const Tsubmod_item* placement = Placement();
    return placement != nullptr ? placement->COLOR : relation.COLOR;
}

// Adds to the list without clearing it. A line that cannot be drawn adds nothing and still returns
// true.
bool tgraph_relace::PaintedAreas(std::vector<Rect>& areas) {
    RouteRelationship(*this);
    const TRelace* relation = Relation();
    if (!routed_ || relation == nullptr) {
        return true;
    }
    // The line's points on the stack unless it bends many times.
    const size_t bends = UsesBreakPoints() ? BreakPoints().size() : 0;
    // P[0], P[1], P[3] and P[4], plus the break points, plus P[2] for a self loop. Three bends
    // make 7 points and fit the array; five make 9 and go to the vector.
    const size_t count = 4 + bends + (IsSelfLoop() ? 1 : 0);
    std::array<Point, 8> few;
    std::vector<Point> many(count > few.size() ? count : 0);
    Point* line = many.empty() ? few.data() : many.data();
    size_t n = 0;
    line[n++] = P[0];
    line[n++] = P[1];
    // The points must follow in the order Draw connects them, or the areas would cover segments
    // that are not painted.
    for (size_t b = 0; b < bends; ++b) {
        line[n++] = BreakPoints()[b];
    }
    if (IsSelfLoop()) {
        line[n++] = P[2];
    }
    line[n++] = P[3];
    line[n++] = P[4];
    // Handles reach 3 units from their points, end marks 20 units out and 4 across.
    AddLineAreas({line, n}, 3, areas);
    for (const Point& end : {P[0], P[4]}) {
        areas.push_back(InflateRect({end.x, end.y, end.x, end.y}, 20));
    }
    // The same two conditions under which DrawEndMarks writes the number; -1 means there is none.
    if (relation->MigratesKey() && relation->CARDINALITYNVALUE != -1) {
        areas.push_back(CardinalityTextRect(*this, P, EndSide()));
    }
    if (NamesShown()) {
        areas.push_back(CalcLabelArea(*this, P));
    }
    return true;
}

// The parent's mark sits at P[0] and the child's at P[4]; only the child end can carry a crow's
// foot and the cardinality number.
void tgraph_relace::DrawEndMarks(const TRelace& relation) {
    tgraphcontext& context = Context();
    DrawPartiality(context, P[0], StartSide(), relation.PARCIALITYPARENT != 0);
    DrawPartiality(context, P[4], EndSide(), relation.PARCIALITYCHILD != 0);
    if (!relation.IsOneToOne()) {
        DrawCrowsFoot(context, P[4], EndSide());
    }
    if (relation.CARDINALITYNVALUE != -1) {
        // An optional end leaves a solid white brush behind, which must not fill the background of
        // the number.
        context.Canvas().Brush().style = BrushStyle::Clear;
        const Point at = CardinalityTextPos(*this, P, EndSide());
        context.TextOut(at.x, at.y, std::to_string(relation.CARDINALITYNVALUE));
    }
}

}  // namespace zentaro
