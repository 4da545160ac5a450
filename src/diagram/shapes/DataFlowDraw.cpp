/*
 * Paints a data flow and reports the areas that painting covers. Both Draw and PaintedAreas bring
 * the route P up to date through RouteFlow before reading it, and both build the same line from
 * it, so a change to what is drawn needs a matching change in the reported areas. Colour comes
 * from the flow itself, while line style and name come from its text source.
 */
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/RelationshipGeometry.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "model/objects/TDataFlow.h"

// Painting a data flow: handles, the line by type through its break points, the arrow head and
// the name.
namespace zentaro {

namespace {

// Two strokes from beside P3 to a tip 18 units along the end side, into the target.
std::vector<Point> ArrowHead(Point p, uint8_t endSide) {
    // The tip stops 2 units short of the edge when the stub has its full 20 units. For the left
    // side and P3 at (80,50), the strokes meet at (98,50) and the box edge is at x = 100.
    switch (endSide) {
        case side::kLeft:
            return {{p.x + 3, p.y - 3}, {p.x + 18, p.y}, {p.x + 3, p.y + 3}};
        case side::kTop:
            return {{p.x - 3, p.y + 3}, {p.x, p.y + 18}, {p.x + 3, p.y + 3}};
        case side::kRight:
            return {{p.x - 3, p.y - 3}, {p.x - 18, p.y}, {p.x - 3, p.y + 3}};
        default:
            return {{p.x - 3, p.y - 3}, {p.x, p.y - 18}, {p.x + 3, p.y - 3}};
    }
}

}  // namespace

void tgraph_dataflow::Draw() {
    RouteFlow();
    tgraph_relace_abs::Draw();
    const TDataFlow* flow = Flow();
    const TDataFlow* source = TextSource();
    if (flow == nullptr || source == nullptr) {
        return;
    }
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const bool printing = context.Printing();
    const bool selected = context.IsSelected(this) && !printing;
    const Color colour = context.PrintsWithoutColour() ? colors::kBlack : flow->COLOR;
    canvas.Pen().color = colour;
    canvas.TextFont().color = colour;

    // Unselected handles are filled in the background colour. The outer points get a handle only
    // at a loose end, where no shape holds the flow.
    if (!printing) {
        canvas.Brush() = {selected ? colors::kBlack : context.BackgroundColor(), BrushStyle::Solid};
        context.FillRect(HandleRect(P[1]));
        context.FillRect(HandleRect(P[3]));
        if (SourceShape() == nullptr) {
            context.FillRect(HandleRect(P[0]));
        }
        if (TargetShape() == nullptr) {
            context.FillRect(HandleRect(P[4]));
        }
    }
    canvas.Pen().style = source->TYPE == TDataFlow::kControlFlow ? PenStyle::Dash : PenStyle::Solid;
    canvas.Pen().mode = PenMode::Copy;

    // Break point squares are filled in print too, in white, and before the line so that it runs
    // across them.
    const std::vector<Point>& points = BreakPoints();
    Color handle = context.BackgroundColor();
    if (selected) {
        handle = colors::kBlack;
    } else if (printing) {
        handle = colors::kWhite;
    }
    canvas.Brush() = {handle, BrushStyle::Solid};
    for (const Point& b : points) {
        context.FillRect(HandleRect(b));
    }
    // P[2] is left out because it only anchors the name. With break points a and b the line runs
    // P0, P1, a, b, P3, P4.
    std::vector<Point> line{P[0], P[1]};
    line.insert(line.end(), points.begin(), points.end());
    line.push_back(P[3]);
    line.push_back(P[4]);
    context.Polyline(line);

    // Back to solid, or a control flow would get a dashed arrow head.
    canvas.Pen().style = PenStyle::Solid;
    context.Polyline(ArrowHead(P[3], EndSide()));

    canvas.Brush().style = BrushStyle::Clear;
    const Rect label = CalcLabelRect(P);
    context.TextOut(label.left, label.top, source->NAME);
}

bool tgraph_dataflow::PaintedAreas(std::vector<Rect>& areas) {
    RouteFlow();
    // Mirrors the early return in Draw: without a flow or text source no area is added, and the
    // result is still true.
    if (Flow() == nullptr || TextSource() == nullptr) {
        return true;
    }
    std::vector<Point> line{P[0], P[1]};
    line.insert(line.end(), BreakPoints().begin(), BreakPoints().end());
    line.push_back(P[3]);
    line.push_back(P[4]);
    // Handles reach 3 units from their points, the arrow head 18 units from P3.
    AddLineAreas(line, 3, areas);
    // A square of 18 units to each side holds the head whichever way it points, so the end side
    // need not be considered.
    areas.push_back(InflateRect({P[3].x, P[3].y, P[3].x, P[3].y}, 18));
    areas.push_back(CalcLabelArea(P));
    return true;
}

}  // namespace zentaro
