/*
 * Checks how a data-flow line chooses its sides, is routed, attached to shapes, hit, edited and
 * drawn. The tests build objects in the model, put shapes and lines on a diagram and call Draw,
 * which works out sides, route and label as well as painting, before they read any of these from
 * the line. A line takes over the break points of its flow when it is made, so a test sets POINTS
 * first and makes a new line after a change. Edits made through the line go the other way and are
 * written back to the flow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DfdFixture.h"

namespace zentaro::testing {
namespace {

using Route = tgraph_dataflow::Route;

// Flattens the points to x, y, x, y, the form in which a recorded Polyline keeps its arguments:
// (283, 322), (298, 325) becomes 283, 322, 298, 325.
std::vector<int32_t> Coordinates(const std::vector<Point>& points) {
    std::vector<int32_t> args;
    for (const Point& p : points) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    return args;
}

// Break points run from start to end: the first decides the start side, the last the end side.
// Without them each end looks at the other one. With fromProcess set, from is not read.
struct SideCase {
    const char* name;
    Point from;  // loose, unless fromProcess
    bool fromProcess;
    std::vector<Point> breakPoints;
    Point to;  // loose
    uint8_t start;
    uint8_t end;
};

class FlowSides : public ::testing::TestWithParam<SideCase> {};

// The process is 80 by 50 at (100, 100): side middles left (100, 125), top (140, 100), right
// (180, 125), bottom (140, 150).
TEST_P(FlowSides, FaceTheOtherEndOrTheNearestBreakPoint) {
    DfdFixture f;
    const SideCase& c = GetParam();
    TProces& process = f.p.build.Process("Orders");
    process.NumberText = "1";
    f.Shape(process, {100, 100});
    TDataFlow& flow = c.fromProcess ? f.FlowTo(process, c.to) : f.LooseFlow(c.from, c.to);
    // Has to come before f.Line, since a line does not pick up break points given to its flow
    // later.
    flow.POINTS = c.breakPoints;
    tgraph_dataflow& line = f.Line(flow);
    f.Draw();
    EXPECT_EQ(line.StartSide(), c.start);
    EXPECT_EQ(line.EndSide(), c.end);
}

// A loose end compares the distances across and down: 200 against 20 in "Right" gives a left or
// right side, while 100 against 100 in the tie gives top or bottom. An attached end with a break
// point takes the nearest side middle: (300, 125) is 120 from the right one. An end lying on its
// last break point, (0, 0) in "LooseStartTowardTheFirst", gets the bottom.
INSTANTIATE_TEST_SUITE_P(
    Ends, FlowSides,
    ::testing::Values(
        SideCase{"Right", {100, 100}, false, {}, {300, 120}, side::kRight, side::kLeft},
        SideCase{"Left", {300, 300}, false, {}, {100, 310}, side::kLeft, side::kRight},
        SideCase{"Down", {300, 300}, false, {}, {310, 500}, side::kBottom, side::kTop},
        SideCase{"Up", {300, 300}, false, {}, {290, 100}, side::kTop, side::kBottom},
        SideCase{"TieGoesVertical", {300, 300}, false, {}, {400, 400}, side::kBottom, side::kTop},
        SideCase{"FromTheProcessCentre", {}, true, {}, {140, 400}, side::kBottom, side::kTop},
        SideCase{"NearestMiddleRight", {}, true, {{300, 125}}, {900, 125}, side::kRight, side::kLeft},
        SideCase{"NearestMiddleTop", {}, true, {{140, 20}}, {140, 900}, side::kTop, side::kTop},
        // 23.85 and 23.32 from the left and top middles: equal in whole units, the first wins.
        SideCase{"FirstOfEqualDistances", {}, true, {{120, 112}}, {120, 900}, side::kLeft, side::kTop},
        SideCase{"LooseStartTowardTheFirst", {50, 50}, false, {{200, 60}, {0, 0}}, {0, 0}, side::kRight, side::kBottom},
        SideCase{
            "LooseStartTieGoesVertical", {50, 50}, false, {{100, 100}, {900, 0}}, {0, 0}, side::kBottom, side::kRight},
        SideCase{"LooseEndTowardTheLast", {0, 0}, false, {{0, 90}, {300, 490}}, {500, 500}, side::kBottom, side::kLeft},
        SideCase{"LooseEndBelowTheLast", {0, 0}, false, {{0, 90}, {500, 300}}, {500, 500}, side::kBottom, side::kTop}),
    [](const auto& info) { return std::string(info.param.name); });

// P holds the start, the tip of its stub, the middle, the tip of the other stub and the end. The
// 60 by 30 store has its left middle at (400, 125), so the stubs end at 200 and 380 and the middle
// is (200 + 380) / 2 = 290.
TEST(FlowRoute, StubsOf20FromTheSidesAndNeverLeftOf1) {
    DfdFixture f;
    TProces& process = f.p.build.Process("Orders");
    process.NumberText = "1";
    f.Shape(process, {100, 100});
    TDataStore& store = f.p.build.DataStore("Orders");
    f.Shape(store, {400, 110});
    tgraph_dataflow& across = f.Line(f.p.build.Flow(process, store));

    TDataStore& edge = f.p.build.DataStore("Edge");
    f.Shape(edge, {10, 300});
    // The stub to the left would reach 10 - 20 = -10 and is held at 1. The loose end at 1 faces
    // right, so its stub ends at 21 and the middle is 11.
    tgraph_dataflow& leftward = f.Line(f.FlowTo(edge, {1, 315}));
    f.Draw();
    EXPECT_EQ(across.P, (Route{{{180, 125}, {200, 125}, {290, 125}, {380, 125}, {400, 125}}}));
    EXPECT_EQ(leftward.P, (Route{{{10, 315}, {1, 315}, {11, 315}, {21, 315}, {1, 315}}}));
}

// A terminator of 60 by 60 at (100, 100): flows on its right side lie 10 apart about its middle,
// the one going up-right on top.
TEST(FlowAttach, TwoFlowsOnASideLie10ApartAboutItsMiddle) {
    DfdFixture f;
    TTerminator& bank = f.p.build.Terminator("Bank");
    tgraph_terminator& box = f.Shape(bank, {100, 100});
    // The falling flow is made first on purpose: the expected order up, down can then come only
    // from the slopes. With the side's middle at y 130, two flows lie at 130 - 5 and 130 + 5.
    tgraph_dataflow& down = f.Line(f.FlowTo(bank, {400, 200}));
    tgraph_dataflow& up = f.Line(f.FlowTo(bank, {400, 50}));
    f.Draw();
    ASSERT_EQ(box.GetBounds(), (Rect{100, 100, 160, 160}));
    EXPECT_EQ(box.Side(side::kRight), (SideBox::SideList{&up, &down}));
    EXPECT_EQ(up.P[0], (Point{160, 125}));
    EXPECT_EQ(down.P[0], (Point{160, 135}));
}

TEST(FlowAttach, EqualSlopesKeepTheConnectorOrderAndCoincidentPointsGiveOne) {
    DfdFixture f;
    TProces& process = f.p.build.Process("Orders");
    tgraph_Proces& box = f.Shape(process, {100, 100});
    std::vector<tgraph_dataflow*> lines;
    for (int i = 0; i < 3; ++i) {
        // Three identical flows have equal slopes, so only the order in which they were made can
        // rank them. If ties were free to change, lines could swap places between two drawings.
        lines.push_back(&f.Line(f.FlowTo(process, {400, 130})));
    }
    f.Draw();
    EXPECT_EQ(box.Side(side::kRight), (SideBox::SideList{lines[0], lines[1], lines[2]}));

    // This flow ends at the centre of its own process, so both differences are 0. A plain 0 / 0
    // would be NaN, which compares false with every number and cannot be sorted; the fixed slope
    // of 1 avoids that.
    tgraph_dataflow& inward = f.Line(f.FlowTo(process, box.GetCentre()));
    f.Draw();
    EXPECT_EQ(inward.Slope(), 1.0);
    for (const tgraph_dataflow* line : lines) {
        EXPECT_FALSE(std::isnan(line->Slope()));
    }
}

// The arrow is listed as wing, tip, wing, with the wing of the smaller coordinate first.
struct ArrowCase {
    const char* name;
    Point start;
    uint8_t endSide;
    std::vector<Point> arrow;
};

class FlowArrow : public ::testing::TestWithParam<ArrowCase> {};

// The target process is 80 by 50 at (300, 300), its centre (340, 325).
TEST_P(FlowArrow, PointsAlongTheEndSideIntoTheTarget) {
    DfdFixture f;
    TProces& target = f.p.build.Process("Orders");
    f.Shape(target, {300, 300});
    TDataFlow& flow = f.LooseFlow(GetParam().start, {});
    // Turns the loose end into one attached to the process; type and ID belong together and are
    // set before the line is made.
    flow.TOOBJTYPE = TDataFlow::kEndProcess;
    flow.TOID = target.ID;
    tgraph_dataflow& line = f.Line(flow);
    f.Draw();
    EXPECT_EQ(line.EndSide(), GetParam().endSide);
    // A flow records two polylines, first the route and then the arrow head.
    const auto polylines = f.context.Recorded().Of("Polyline");
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[1].args, Coordinates(GetParam().arrow));
    EXPECT_EQ(polylines[1].pen.style, PenStyle::Solid);
}

// The tip stops 2 short of the side and the wings lie 15 behind it, 3 to either hand. For the left
// side at x 300 that is a tip at 298 and wings at 283, y 322 and 328; for the right side at 380 it
// is 382 and 397.
INSTANTIATE_TEST_SUITE_P(
    Sides, FlowArrow,
    ::testing::Values(ArrowCase{"Left", {50, 325}, side::kLeft, {{283, 322}, {298, 325}, {283, 328}}},
                      ArrowCase{"Top", {340, 50}, side::kTop, {{337, 283}, {340, 298}, {343, 283}}},
                      ArrowCase{"Right", {600, 325}, side::kRight, {{397, 322}, {382, 325}, {397, 328}}},
                      ArrowCase{"Bottom", {340, 600}, side::kBottom, {{337, 367}, {340, 352}, {343, 367}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A flow "Data" (28 by 13) between loose ends at (100, 100) and (400, 100): P1 (120, 100), P2 (250,
// 100), P3 (380, 100); its label runs from (236, 100) to (264, 113).
struct LevelFlow : DfdFixture {
    LevelFlow() : flow(LooseFlow({100, 100}, {400, 100})), line(Line(flow)) {
        // The name is set before Draw, which measures the label: 4 bytes of 7 make 28, so it
        // starts at 250 - 14 = 236.
        flow.NAME = "Data";
        Draw();
    }
    // Must stay declared before line: members are initialised in this order, and line is made from
    // flow.
    TDataFlow& flow;
    tgraph_dataflow& line;
};

TEST(FlowHit, SegmentsLabelAndLooseEnds) {
    LevelFlow f;
    ASSERT_EQ(f.line.P, (Route{{{100, 100}, {120, 100}, {250, 100}, {380, 100}, {400, 100}}}));
    // A segment is hit up to 4 units away. The point 5 below misses although it lies inside the
    // label, so the label does not count for ContainsPoint.
    EXPECT_TRUE(f.line.ContainsPoint(250, 104));
    EXPECT_FALSE(f.line.ContainsPoint(250, 105));
    EXPECT_EQ(f.line.GetLabelRect(), (Rect{236, 100, 264, 113}));
    EXPECT_TRUE(f.line.HitLabel(250, 106));
    EXPECT_FALSE(f.line.HitLabel(236, 106)) << "the edge is outside";
    EXPECT_FALSE(f.line.HitLabel(250, 100));
    // A loose end is hit up to 3 units away on each axis: (103, 97) is in, 104 across is out.
    EXPECT_TRUE(f.line.HitLooseStart(103, 97));
    EXPECT_FALSE(f.line.HitLooseStart(104, 100));
    EXPECT_TRUE(f.line.HitLooseEnd(397, 103));
    EXPECT_FALSE(f.line.HitLooseEnd(400, 104));
    EXPECT_FALSE(f.line.HitLooseEnd(103, 97));
    EXPECT_TRUE(f.line.HitHotSpot(397, 103));

    TProces& process = f.p.build.Process("P");
    f.Shape(process, {100, 300});
    tgraph_dataflow& attached = f.Line(f.FlowTo(process, {500, 500}));
    f.Draw();
    // The start is attached to a process, so even its exact point is no loose start.
    EXPECT_FALSE(attached.HitLooseStart(attached.P[0].x, attached.P[0].y));
    EXPECT_TRUE(attached.HitLooseEnd(500, 500));
}

TEST(FlowHit, BreakPointInsertIndexFindsTheSegment) {
    LevelFlow f;
    // The result is the place in POINTS where a new break point would go, or -1 when the point is
    // not on the line.
    EXPECT_EQ(f.line.BreakPointInsertIndex(250, 102), 0);
    EXPECT_EQ(f.line.BreakPointInsertIndex(250, 110), -1);

    f.flow.POINTS = {{250, 200}};
    tgraph_dataflow& one = f.Line(f.flow);
    f.Draw();
    ASSERT_EQ(one.P[1], (Point{120, 100}));
    // (185, 150) is halfway from P1 (120, 100) to the break point, hence before it; (315, 150) is
    // halfway from there to P3, hence after it.
    EXPECT_EQ(one.BreakPointInsertIndex(185, 150), 0);
    EXPECT_EQ(one.BreakPointInsertIndex(315, 150), 1);
    EXPECT_EQ(one.BreakPointInsertIndex(250, 150), -1);
    EXPECT_TRUE(one.ContainsPoint(252, 197)) << "at the break point";

    f.flow.POINTS = {{200, 100}, {250, 100}, {300, 100}};
    tgraph_dataflow& several = f.Line(f.flow);
    f.Draw();
    EXPECT_EQ(several.BreakPointInsertIndex(150, 100), 0);
    EXPECT_EQ(several.BreakPointInsertIndex(225, 100), 1);
    EXPECT_EQ(several.BreakPointInsertIndex(275, 100), 2);
    EXPECT_EQ(several.BreakPointInsertIndex(350, 100), 3);
}

TEST(FlowStore, EveryBreakPointChangeAndLabelMoveReachesTheFlow) {
    LevelFlow f;
    EXPECT_EQ(f.line.InsertBreakPoint(250, 101), 0);
    EXPECT_EQ(f.flow.POINTS, (std::vector<Point>{{250, 101}}));
    f.line.MoveBreakPoint(0, {250, 150});
    EXPECT_EQ(f.flow.POINTS, (std::vector<Point>{{250, 150}}));
    // The move would take x to 250 - 250 = 0, but a break point is held at 5; y simply becomes
    // 160.
    f.line.MoveBy(-250, 10);
    EXPECT_EQ(f.flow.POINTS, (std::vector<Point>{{5, 160}}));
    f.line.DeleteBreakPoint(0);
    EXPECT_TRUE(f.flow.POINTS.empty());

    // The flow stores the label's offset from its usual place, not its position: 300 - 236 = 64
    // and 50 - 100 = -50.
    f.line.MoveLabel(300, 50);
    EXPECT_EQ(f.flow.CORRECTION, (Point{64, -50}));
    EXPECT_EQ(f.line.GetLabelRect(), (Rect{300, 50, 328, 63}));
    EXPECT_TRUE(f.context.Modified());
}

TEST(FlowDraw, ALabelPushedAboveTheTopIsDrawnWhereItIsHit) {
    LevelFlow f;
    // The offset would put the label at 100 - 200 = -100. It is shown at 0 instead, and the hit
    // area has to follow, or the user could not grab the text he sees.
    f.line.SetLabelOffset({0, -200});
    f.Draw();
    EXPECT_EQ(f.TextCall("Data")->args, (std::vector<int32_t>{236, 0}));
    EXPECT_TRUE(f.line.HitLabel(250, 5));
}

TEST(FlowDraw, HandlesShowOnScreenAndTheSelectionFillsThem) {
    LevelFlow f;
    f.flow.POINTS = {{250, 200}};
    f.flow.COLOR = colors::kRed;
    tgraph_dataflow& line = f.Line(f.flow);
    f.context.SetBackgroundColor(0x123456);
    f.Draw();
    auto fills = f.context.Recorded().Of("FillRect");
    // The first flow: P1, P3 and both loose ends; the second the same and its break point.
    ASSERT_EQ(fills.size(), 9u);
    // A handle reaches 3 units from its point, here P1 (120, 100) of the second flow. Unselected
    // handles take the background colour.
    EXPECT_EQ(fills[4].args, (std::vector<int32_t>{117, 97, 123, 103}));
    EXPECT_EQ(fills[8].args, (std::vector<int32_t>{247, 197, 253, 203}));
    EXPECT_EQ(fills[8].brush.color, 0x123456u);
    // Each flow adds a route and an arrow, so index 2 is the route of the second flow.
    EXPECT_EQ(f.context.Recorded().Of("Polyline")[2].pen.color, colors::kRed);

    f.context.Selection().SetFocus(&line);
    // Draw starts a new recording, so the same indices point at the same handles again.
    f.Draw();
    fills = f.context.Recorded().Of("FillRect");
    EXPECT_EQ(fills[4].brush.color, colors::kBlack);
    EXPECT_EQ(fills[8].brush.color, colors::kBlack);
}

TEST(FlowDraw, PrintedWithoutColourIsBlackWithWhiteBreakPointsAndNoHandles) {
    LevelFlow f;
    f.flow.POINTS = {{250, 200}};
    f.flow.COLOR = colors::kRed;
    // The line has the focus, so a handle or selection colour on paper would show up here.
    f.context.Selection().SetFocus(&f.Line(f.flow));
    f.context.SetPrinting(true);
    f.Draw();
    const RecordingCanvas& canvas = f.context.Recorded();
    const auto fills = canvas.Of("FillRect");
    ASSERT_EQ(fills.size(), 1u) << "only the break point";
    EXPECT_EQ(fills[0].brush.color, colors::kWhite);
    for (const auto& line : canvas.Of("Polyline")) {
        EXPECT_EQ(line.pen.color, colors::kBlack);
    }
    EXPECT_EQ(f.TextCall("Data")->font.color, colors::kBlack);
}

// The type is the original's: an image of a control flow is dashed too.
TEST(FlowDraw, AControlFlowIsDashed) {
    DfdFixture f;
    TDataFlow& original = f.LooseFlow({0, 0}, {0, 0});
    original.TYPE = TDataFlow::kControlFlow;
    original.PROCESSID = 5;
    TDataFlow& image = f.LooseFlow({100, 100}, {400, 100});
    image.PARENTID = original.ID;
    // Only the image gets a line, so both recorded polylines are its own. Its TYPE is left alone;
    // the dashes can come only through PARENTID.
    f.Line(image);
    f.Draw();
    const auto polylines = f.context.Recorded().Of("Polyline");
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0].pen.style, PenStyle::Dash);
    // Four points are drawn, not five: without a break point the middle point of P is left out of
    // the polyline.
    EXPECT_EQ(polylines[0].args, Coordinates({{100, 100}, {120, 100}, {380, 100}, {400, 100}}));
    EXPECT_EQ(polylines[1].pen.style, PenStyle::Solid) << "the arrow";
}

TEST(FlowRoute, AMovedShapeRepaintsTheOldAndTheNewRoute) {
    DfdFixture f;
    TTerminator& bank = f.p.build.Terminator("Bank");
    tgraph_terminator& box = f.Shape(bank, {100, 100});
    tgraph_dataflow& line = f.Line(f.FlowTo(bank, {400, 130}));
    f.Draw();
    // Drops what the first Draw queued, so that the count covers the second one alone.
    f.context.UpdateList().Clear();
    f.Draw();
    EXPECT_EQ(f.context.UpdateList().Count(), 0) << "an unchanged route repaints nothing";

    // The side's middle moves from y 130 to 150, so the route really changes and both positions
    // need repainting.
    box.MoveTo(100, 120);
    line.RouteFlow();
    // Old and new: three segments, five points and the label each.
    EXPECT_EQ(f.context.UpdateList().Count(), 2 * 9);
}

}  // namespace
}  // namespace zentaro::testing
