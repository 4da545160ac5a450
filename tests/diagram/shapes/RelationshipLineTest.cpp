/*
 * Checks how a relationship line is routed between two entity boxes, how it is drawn, labelled and
 * hit, and where its break points and label offset are stored. Most tests start with Connect,
 * which builds the boxes, the relationship and the line and runs a draw pass; that pass assigns
 * the sides and computes the route P. After changing settings, break points or the relationship, a
 * test draws again before it compares the route or the recorded calls. With a placement the line's
 * data goes there, otherwise into the relationship, and some tests run for both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ErdFixture.h"
#include "diagram/shapes/RelationshipGeometry.h"
#include "diagram/shapes/RelationshipLabels.h"
#include "diagram/shapes/RelationshipRoute.h"

namespace zentaro::testing {
namespace {

// Two boxes of 55 by 50 ("P" and "C" at display level 1, no attributes): the parent at
// (100, 100), centre (127, 125), and the child wherever a test puts it.
struct LineFixture : ErdFixture {
    // The entities exist from the start, but the boxes and the line do not. The pointers below
    // stay null until Connect has run, and placement stays null unless a submodel is asked for.
    LineFixture() : parent(p.build.Entity("P")), child(p.build.Entity("C")) {}

    // With inSubmodel the relationship is placed in a submodel "Sales" and keeps its data there.
    tgraph_relace& Connect(Point childAt, Point parentAt = {100, 100}, bool inSubmodel = false) {
        // The boxes come before the line, and Draw comes last because it is the pass that gives
        // the line its sides and its route. Meant for one call per fixture, since a second would
        // add another pair of boxes.
        parentBox = &Box(parent, parentAt);
        childBox = &Box(child, childAt);
        relation = &p.build.Relation(parent, child);
        relation->NAME = "owns";
        if (inSubmodel) {
            placement = &p.build.Place(p.build.Submodel("Sales"), *relation);
        }
        line = &Line(*relation, placement);
        Draw();
        return *line;
    }
    TEntita& parent;
    TEntita& child;
    tgraph_entita* parentBox = nullptr;
    tgraph_entita* childBox = nullptr;
    TRelace* relation = nullptr;
    Tsubmod_item* placement = nullptr;
    tgraph_relace* line = nullptr;
};

using Route = tgraph_relace::Route;

// Rectangles that only touch do not overlap: with a right edge at 10 and a left edge at 10 the
// result is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(RelationshipRoute, StraightStubsAre10BelowTheParentAnd20AboveTheChild) {
    LineFixture f;
    tgraph_relace& line = f.Connect({100, 300});
    EXPECT_EQ(line.StartSide(), side::kBottom);
    EXPECT_EQ(line.EndSide(), side::kTop);
    // The parent's bottom is at 100 + 50 = 150 and the child's top at 300, so the stubs end at 160
    // and 280. P2 and P3 coincide on a straight line.
    EXPECT_EQ(line.P, (Route{{{127, 150}, {127, 160}, {127, 280}, {127, 280}, {127, 300}}}));
    EXPECT_TRUE(f.HasLine({127, 150}, {127, 160}));
}

struct RelationshipLineSideCase {
    const char* name;
    Point childOffset;
    uint8_t start;
    uint8_t end;
};

class SideChoice : public ::testing::TestWithParam<RelationshipLineSideCase> {};

TEST_P(SideChoice, TheSidesFacingEachOther) {
    LineFixture f;
    const RelationshipLineSideCase& c = GetParam();
    // The parent stands at (300, 300) so that the cases to the left and above stay in positive
    // coordinates. Both boxes have the same size, so the offset of the child is also the distance
    // between the centres.
    tgraph_relace& line = f.Connect({300 + c.childOffset.x, 300 + c.childOffset.y}, {300, 300});
    EXPECT_EQ(line.StartSide(), c.start);
    EXPECT_EQ(line.EndSide(), c.end);
}

// The larger distance decides between the horizontal and the vertical sides. With 150 both ways
// neither is larger, and the vertical pair is taken.
INSTANTIATE_TEST_SUITE_P(
    Centres, SideChoice,
    ::testing::Values(RelationshipLineSideCase{"Right", {200, 10}, side::kRight, side::kLeft},
                      RelationshipLineSideCase{"Left", {-200, 10}, side::kLeft, side::kRight},
                      RelationshipLineSideCase{"Below", {10, 200}, side::kBottom, side::kTop},
                      RelationshipLineSideCase{"Above", {10, -200}, side::kTop, side::kBottom},
                      RelationshipLineSideCase{"DiagonalBelowGoesVertical", {150, 150}, side::kBottom, side::kTop},
                      RelationshipLineSideCase{"DiagonalAboveGoesVertical", {-150, -150}, side::kTop, side::kBottom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RelationshipRoute, StraightLinesLeaveByTheSidesNearestTheirBreakPoints) {
    LineFixture f;
    tgraph_relace& line = f.Connect({100, 400});
    // Without break points the child below would be reached from the bottom side. Both points lie
    // far to the right at x 400, so both ends move to the right side at 155, with stubs of 20 to
    // 175.
    line.SetBreakPoints({{400, 125}, {400, 425}});
    f.Draw();
    EXPECT_EQ(line.StartSide(), side::kRight);
    EXPECT_EQ(line.EndSide(), side::kRight);
    EXPECT_EQ(line.P, (Route{{{155, 125}, {175, 125}, {175, 425}, {175, 425}, {155, 425}}}));
    EXPECT_TRUE(f.HasLine({155, 125}, {175, 125}));

    f.view.settings.flags.Set(ViewFlag::StraightLines, false);
    f.Draw();
    EXPECT_EQ(line.StartSide(), side::kBottom) << "orthogonal lines ignore break points";
}

// Both boxes are placed so that the distance between the facing sides is odd, which makes the
// rounding visible.
struct ElbowCase {
    const char* name;
    Point parentAt;
    Point childAt;
    Route route;
};

class OrthogonalRoute : public ::testing::TestWithParam<ElbowCase> {};

TEST_P(OrthogonalRoute, TurnsOnTheMiddleLineHalvedTowardZero) {
    LineFixture f;
    f.view.settings.flags.Set(ViewFlag::StraightLines, false);
    tgraph_relace& line = f.Connect(GetParam().childAt, GetParam().parentAt);
    EXPECT_EQ(line.P, GetParam().route);
    EXPECT_TRUE(f.HasLine(line.P[0], line.P[1]));
}

// Rightwards the gap is 400 - 155 = 245, half of it 122, and the turn lies at 155 + 122 = 277.
// Leftwards the gap is -245, its half -122, and the turn lies at 400 - 122 = 278. Rounding down
// instead would give 277 there. Downwards it is 150 + 251 / 2 = 275.
INSTANTIATE_TEST_SUITE_P(
    Elbows, OrthogonalRoute,
    ::testing::Values(
        ElbowCase{"Rightwards", {100, 100}, {400, 171}, {{{155, 125}, {277, 125}, {277, 196}, {277, 196}, {400, 196}}}},
        ElbowCase{"Leftwards", {400, 100}, {100, 171}, {{{400, 125}, {278, 125}, {278, 196}, {278, 196}, {155, 196}}}},
        ElbowCase{"Downwards", {100, 100}, {171, 401}, {{{127, 150}, {127, 275}, {198, 275}, {198, 275}, {198, 401}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RelationshipRoute, ASelfLoopLeavesRightAndComesBackUpIntoTheBottom) {
    ErdFixture f;
    TEntita& entity = f.p.build.Entity("S");
    tgraph_entita& box = f.Box(entity, {100, 100});
    TRelace& relation = f.p.build.Relation(entity, entity);
    tgraph_relace& line = f.Line(relation);
    f.Draw();
    // The loop goes 50 out from the right side, down to 50 below the bottom edge, back to the
    // middle of the box at x 127 and up into it.
    EXPECT_EQ(line.P, (Route{{{155, 125}, {205, 125}, {205, 200}, {127, 200}, {127, 150}}}));
    EXPECT_TRUE(f.HasLine({155, 125}, {205, 125}));
    // The one line takes a place on two sides of the same box, so it is listed on both.
    EXPECT_EQ(box.Side(side::kRight), SideBox::SideList{&line});
    EXPECT_EQ(box.Side(side::kBottom), SideBox::SideList{&line});
    EXPECT_TRUE(line.BreakPointsLocked());
    // The point lies on the segment from P1 to P2, as the last check confirms, so the -1 comes
    // from the locked break points and not from a miss.
    EXPECT_EQ(line.InsertBreakPoint(205, 160), -1);
    EXPECT_TRUE(line.BreakPoints().empty());
    EXPECT_TRUE(line.ContainsPoint(205, 160));
}

// A parent that is not optional gets a bar, an optional one a circle instead. A cardinality of 1
// writes its number without a crow's foot, 5 has both, and -1 has the crow's foot without a
// number.
struct MarkCase {
    const char* name;
    uint8_t type;
    uint8_t parentOptional;
    int32_t cardinality;
    bool parentBar;
    bool parentCircle;
    bool crowsFoot;
    const char* number;  // nullptr: none written
};

class EndMarks : public ::testing::TestWithParam<MarkCase> {};

// Parent above child: P0 (127, 150) on the bottom side, P4 (127, 300) on the top side.
TEST_P(EndMarks, FollowTheNotation) {
    LineFixture f;
    const MarkCase& c = GetParam();
    f.Connect({100, 300});
    f.relation->TYPE = c.type;
    f.relation->PARCIALITYPARENT = c.parentOptional;
    f.relation->CARDINALITYNVALUE = c.cardinality;
    // The name is written with TextOut as well. With names off, the number is the only such text
    // left to count.
    f.view.settings.flags.Set(ViewFlag::RelationshipNames, false);
    f.Draw();
    // The marks reach 4 units to either side of the line at x 127. The bar lies at the end of the
    // parent's stub, and the crow's foot opens over the last 10 units above the child's edge at
    // 300.
    EXPECT_EQ(f.HasLine({123, 160}, {131, 160}), c.parentBar);
    const auto circles = f.context.Recorded().Of("Ellipse");
    EXPECT_EQ(!circles.empty(), c.parentCircle);
    if (c.parentCircle) {
        EXPECT_EQ(circles[0].args, (std::vector<int32_t>{123, 160, 131, 170}));
        EXPECT_EQ(circles[0].brush, (BrushState{colors::kWhite, BrushStyle::Solid}));
    }
    EXPECT_EQ(f.HasLine({127, 290}, {131, 300}) && f.HasLine({127, 290}, {123, 300}), c.crowsFoot);
    // The boxes write their titles with TextRect; the line writes with TextOut.
    const auto texts = f.context.Recorded().Of("TextOut");
    if (c.number != nullptr) {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.number);
        EXPECT_EQ(texts[0].args, (std::vector<int32_t>{137, 285}));
    } else {
        EXPECT_TRUE(texts.empty());
    }
    // The first LineTo of the pass belongs to the relationship, so its pen shows the line style.
    const auto segment = f.context.Recorded().IndexOf("LineTo");
    const PenStyle expected = c.type == TRelace::kIdentifying      ? PenStyle::Solid
                              : c.type == TRelace::kNonIdentifying ? PenStyle::Dash
                                                                   : PenStyle::DashDot;
    EXPECT_EQ(f.context.Recorded().calls[segment].pen.style, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Relationships, EndMarks,
    ::testing::Values(MarkCase{"OneToOne", TRelace::kIdentifying, 0, 1, true, false, false, "1"},
                      MarkCase{"Many", TRelace::kIdentifying, 0, -1, true, false, true, nullptr},
                      MarkCase{"FiveOptionalParent", TRelace::kNonIdentifying, 1, 5, false, true, true, "5"},
                      MarkCase{"InformativeHasNoMarks", TRelace::kInformative, 1, 5, false, false, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RelationshipDraw, PrintedWithoutColourIsBlackWithoutHandles) {
    LineFixture f;
    f.Connect({100, 300});
    f.relation->COLOR = 0x0000FF;
    // The break point and the focus each add something to the drawing: small squares that must be
    // visible on screen but not on paper.
    f.line->SetBreakPoints({{127, 220}});
    f.context.Selection().SetFocus(f.line);
    f.Draw();
    EXPECT_EQ(f.context.Recorded().Count("FillRect"), 3 + 1) << "P1 to P3 and the break point";
    EXPECT_EQ(f.context.Recorded().Of("LineTo")[0].pen.color, 0x0000FFu);

    // The focus is still on the line, so it is the printing state alone that has to suppress the
    // handles.
    f.context.SetPrinting(true);
    f.Draw();
    EXPECT_EQ(f.context.Recorded().Count("FillRect"), 1) << "only the white under the break point";
    for (const auto& call : f.context.Recorded().Of("LineTo")) {
        EXPECT_EQ(call.pen.color, colors::kBlack);
    }
    EXPECT_EQ(f.TextCall("owns")->font.color, colors::kBlack);
}

// Boxes 5 units apart: the label "owns" (28 wide) is longer than the gap and lies over both.
TEST(RelationshipDraw, TheNameIsWrittenOverTheBoxes) {
    LineFixture f;
    f.Connect({160, 100});
    const Rect label = f.line->GetLabelRect();
    ASSERT_LT(label.left, f.parentBox->GetBounds().right);
    ASSERT_GT(label.right, f.childBox->GetBounds().left);
    EXPECT_EQ(f.Texts().back(), "owns");
    // A repaint of the label's area, found object by object and then through the paint index.
    f.context.SetDrawArea(label);
    // Only the first pass after this runs on a dirty context. The loop calls DrawAll itself
    // because Draw would set the context dirty again, and the second pass would then not go
    // through the index.
    f.context.SetDirty(true);
    for (const char* pass : {"first", "indexed"}) {
        f.context.Recorded().calls.clear();
        f.context.DrawAll(false);
        const std::vector<std::string> texts = f.Texts();
        // The label lies over both boxes, so a repaint of its area writes both titles again, and
        // the name has to come after them.
        ASSERT_EQ(texts.size(), 3u) << pass;
        EXPECT_EQ(texts.back(), "owns") << pass;
    }
}

struct LabelCase {
    const char* name;
    bool inSubmodel;
};

class Label : public ::testing::TestWithParam<LabelCase> {};

// The label "owns" (28 by 13) sits centred over the middle of P1 (127, 160) and P2 (127, 280).
TEST_P(Label, KeptOffTheNegativeAreaAndStoredWhereItWasDropped) {
    LineFixture f;
    tgraph_relace& line = f.Connect({100, 300}, {100, 100}, GetParam().inSubmodel);
    Tsubmod_item* placement = f.placement;
    // The middle of P1 and P2 is (127, 220). The label is centred on it sideways, 127 - 14 = 113,
    // and has its top edge there.
    EXPECT_EQ(line.GetLabelRect(), (Rect{113, 220, 141, 233}));
    EXPECT_TRUE(line.HitLabel(114, 221));
    EXPECT_FALSE(line.HitLabel(113, 221)) << "strictly inside";

    // The offset would put the top at 220 - 500 = -280; the label stops at 0.
    line.SetLabelOffset({0, -500});
    EXPECT_EQ(line.GetLabelRect(), (Rect{113, 0, 141, 13}));
    f.Draw();
    EXPECT_EQ(f.TextCall("owns")->args, (std::vector<int32_t>{113, 0}));

    line.MoveLabel(50, 40);
    EXPECT_EQ(line.GetLabelRect(), (Rect{50, 40, 78, 53})) << "lands on the point, also from the edge";
    const Point stored = placement != nullptr ? placement->LABELPOSITION : f.relation->CORRECTION;
    // The offset is measured from the label's own place at (113, 220) and not from the edge where
    // it was held: 50 - 113 = -63 and 40 - 220 = -180.
    EXPECT_EQ(stored, (Point{-63, -180}));
    if (placement != nullptr) {
        EXPECT_EQ(f.relation->CORRECTION, (Point{0, 0}));
    }
    EXPECT_TRUE(f.context.Modified());

    f.view.settings.flags.Set(ViewFlag::RelationshipNames, false);
    EXPECT_EQ(line.GetLabelRect(), Rect{});
    // The point lies inside the label's last rectangle, so this shows that a hidden name cannot be
    // hit.
    EXPECT_FALSE(line.HitLabel(60, 45));
}

INSTANTIATE_TEST_SUITE_P(Targets, Label, ::testing::Values(LabelCase{"MainModel", false}, LabelCase{"Submodel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RelationshipLineSegmentCase {
    const char* name;
    Point a;
    Point b;
    Point at;
    bool hit;
};

class Segment : public ::testing::TestWithParam<RelationshipLineSegmentCase> {};

TEST_P(Segment, HitWithinFourUnits) {
    const RelationshipLineSegmentCase& c = GetParam();
    EXPECT_EQ(SegmentHit(c.a, c.b, c.at.x, c.at.y), c.hit);
}

// An upright or level segment is hit up to 4 units off, its ends included, with the ends given in
// either order. The slanted one passes (40, 20); there 3 units below is a hit and 4 is not. (102,
// 51) continues the same slope but lies beyond the end.
INSTANTIATE_TEST_SUITE_P(
    Points, Segment,
    ::testing::Values(RelationshipLineSegmentCase{"VerticalEdgeOfTheBand", {10, 10}, {10, 50}, {14, 50}, true},
                      RelationshipLineSegmentCase{"VerticalPastTheBand", {10, 50}, {10, 10}, {15, 30}, false},
                      RelationshipLineSegmentCase{"VerticalPastTheEnd", {10, 10}, {10, 50}, {10, 51}, false},
                      RelationshipLineSegmentCase{"HorizontalEitherOrder", {50, 20}, {10, 20}, {30, 16}, true},
                      RelationshipLineSegmentCase{"SlantedOnTheLine", {0, 0}, {100, 50}, {40, 20}, true},
                      RelationshipLineSegmentCase{"SlantedThreeOff", {0, 0}, {100, 50}, {40, 23}, true},
                      RelationshipLineSegmentCase{"SlantedFourOff", {0, 0}, {100, 50}, {40, 24}, false},
                      RelationshipLineSegmentCase{"SlantedOutsideItsBox", {0, 0}, {100, 50}, {102, 51}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RelationshipHit, OnlyTheDrawnSegmentsAndBreakPointsAreHit) {
    LineFixture f;
    f.view.settings.flags.Set(ViewFlag::StraightLines, false);
    tgraph_relace& line = f.Connect({400, 171});
    // The break point is stored although orthogonal lines do not use it. (238, 262) lies about
    // halfway between P1 (277, 125) and (200, 400), where a hit test that forgot the mode would
    // find a line.
    line.SetBreakPoints({{200, 400}});
    f.Draw();
    ASSERT_EQ(line.P, (Route{{{155, 125}, {277, 125}, {277, 196}, {277, 196}, {400, 196}}}));
    EXPECT_TRUE(line.ContainsPoint(277, 160));
    EXPECT_FALSE(line.ContainsPoint(238, 262)) << "between P1 and a break point an elbow does not show";
    EXPECT_FALSE(line.ContainsPoint(200, 400));
    EXPECT_EQ(line.BreakPointAt(200, 400), -1);

    f.view.settings.flags.Set(ViewFlag::StraightLines, true);
    f.Draw();
    ASSERT_EQ(line.P[1], (Point{127, 160}));
    // Halfway between P1 (127, 160) and the break point (200, 400), which the straight line does
    // pass.
    EXPECT_TRUE(line.ContainsPoint(163, 280)) << "P1 to the break point";
    EXPECT_TRUE(line.ContainsPoint(203, 397)) << "near the break point";
    EXPECT_EQ(line.BreakPointAt(203, 397), 0);
    // The same place was on the elbow before, so the hit test has to follow the new route.
    EXPECT_FALSE(line.ContainsPoint(277, 160));
}

TEST(RelationshipHit, NothingIsHitBeforeTheFirstRoute) {
    LineFixture f;
    f.Box(f.parent, {100, 100});
    f.Box(f.child, {100, 300});
    tgraph_relace& line = f.Line(f.p.build.Relation(f.parent, f.child));
    // No draw pass has run, so the line has no route yet. The point is within four units of (0,
    // 0), where a route of zeros would wrongly be hit.
    EXPECT_FALSE(line.ContainsPoint(1, 1));
    EXPECT_EQ(line.BreakPointInsertIndex(1, 1), -1);
}

class BreakPointStore : public ::testing::TestWithParam<LabelCase> {};

// P1 (127, 160) to P3 (127, 280) on a straight line from the parent down to the child.
TEST_P(BreakPointStore, EveryChangeReachesThePlacementOrTheRelationship) {
    LineFixture f;
    tgraph_relace& line = f.Connect({100, 300}, {100, 100}, GetParam().inSubmodel);
    const Tsubmod_item* placement = f.placement;
    const TRelace& relation = *f.relation;
    // A reference to the stored list, so each check sees what the last call wrote. The steps build
    // on one another and cannot be reordered.
    const std::vector<Point>& stored = placement != nullptr ? placement->POINTS : relation.POINTS;

    EXPECT_EQ(line.InsertBreakPoint(127, 200), 0);
    EXPECT_EQ(stored, (std::vector<Point>{{127, 200}}));
    EXPECT_EQ(line.InsertBreakPoint(127, 250), 1) << "on the segment after the first break point";
    EXPECT_EQ(line.InsertBreakPoint(300, 250), -1);
    EXPECT_EQ(stored, (std::vector<Point>{{127, 200}, {127, 250}}));
    line.DeleteBreakPoint(0);
    EXPECT_EQ(stored, (std::vector<Point>{{127, 250}}));
    // The point (127, 250) would go to (137, -50); y is held at 5.
    line.MoveBy(10, -300);
    EXPECT_EQ(stored, (std::vector<Point>{{137, 5}}));
    line.MoveBreakPoint(0, {60, 70});
    EXPECT_EQ(stored, (std::vector<Point>{{60, 70}}));
    if (placement != nullptr) {
        EXPECT_TRUE(relation.POINTS.empty());
    }

    f.view.settings.flags.Set(ViewFlag::StraightLines, false);
    EXPECT_EQ(line.InsertBreakPoint(127, 200), -1) << "no break points on orthogonal lines";
    EXPECT_EQ(stored, (std::vector<Point>{{60, 70}}));
}

INSTANTIATE_TEST_SUITE_P(Targets, BreakPointStore,
                         ::testing::Values(LabelCase{"MainModel", false}, LabelCase{"Submodel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BreakPointInsertIndex, FindsTheSegmentAmongSeveralBreakPoints) {
    // The three break points divide the stretch from P1 at y 160 to P3 at y 280 into four
    // segments, and the index tells where in the list a new point belongs: 0 before the first, 3
    // after the last. The last probe is 23 units to the side and finds none.
    LineFixture f;
    tgraph_relace& line = f.Connect({100, 300});
    line.SetBreakPoints({{127, 180}, {127, 200}, {127, 240}});
    EXPECT_EQ(line.BreakPointInsertIndex(127, 170), 0);
    EXPECT_EQ(line.BreakPointInsertIndex(127, 190), 1);
    EXPECT_EQ(line.BreakPointInsertIndex(127, 220), 2);
    EXPECT_EQ(line.BreakPointInsertIndex(127, 260), 3);
    EXPECT_EQ(line.BreakPointInsertIndex(150, 260), -1);
}

TEST(RelationshipRoute, AMovedBoxRepaintsTheOldAndTheNewRoute) {
    LineFixture f;
    f.view.settings.flags.Set(ViewFlag::RelationshipNames, false);
    tgraph_relace& line = f.Connect({100, 300});
    // Connect has already drawn and left areas in the list; they are cleared so that the counts
    // below start at zero.
    f.context.UpdateList().Clear();
    f.context.Sink().Clear();
    f.Draw();
    EXPECT_EQ(f.context.UpdateList().Count(), 0) << "an unchanged route repaints nothing";

    f.childBox->MoveTo(100, 320);
    // Routes the line directly instead of through a draw pass, so the list can be read with both
    // routes still in it. With names off, no label area adds to the count.
    RouteRelationship(line);
    // Old and new: each P0-P1, P1-P2, P2-P3, P3-P4 and the cardinality text.
    EXPECT_EQ(f.context.UpdateList().Count(), 2 * 5);
}

TEST(RelationshipLabels, LabelsOverEachOtherMoveAlongTheirLinesAndFreeOnesStay) {
    LineFixture f;
    tgraph_relace& first = f.Connect({100, 400});
    TRelace& second = f.p.build.Relation(f.parent, f.child, TRelace::kNonIdentifying);
    second.NAME = "bills";
    // The second line joins the same two boxes, so the draw below has to assign the sides again
    // and place the lines next to each other.
    tgraph_relace& other = f.Line(second);
    f.Draw();
    const Rect before = first.GetLabelRect();
    ASSERT_TRUE(Overlap(before, other.GetLabelRect())) << "the two lines run side by side";

    SpreadRelationshipLabels(f.context);
    EXPECT_EQ(first.GetLabelRect(), before) << "the first label was free";
    const Rect moved = other.GetLabelRect();
    EXPECT_FALSE(Overlap(moved, before));
    // On its own line, one label's height (13) and a unit along from the middle.
    EXPECT_EQ(std::abs(moved.top - before.top), 14);
    // "bills" is 35 wide, an odd number, so its centre can lie one unit beside the line.
    EXPECT_LE(std::abs((moved.left + moved.right) / 2 - other.P[1].x), 1);
    EXPECT_NE(second.CORRECTION, (Point{0, 0})) << "kept in the relationship";

    // Running the spread again must not push the label further, because the first run has stored
    // an offset that already keeps it clear.
    SpreadRelationshipLabels(f.context);
    EXPECT_EQ(other.GetLabelRect(), moved) << "a second pass changes nothing";
}

}  // namespace
}  // namespace zentaro::testing
