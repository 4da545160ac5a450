/*
 * Checks the geometry and flags of single diagram objects: moving, resizing, bounds, hit areas,
 * break points, nearest sides and copying. Rectangles are written left, top, right, bottom,
 * whereas a box keeps X, Y, W and H, so changing an expected value may mean converting between the
 * two. Tests that read the context's dirty flag clear it after creating the object, so that only
 * the call under test can have set it.
 */
#include <gtest/gtest.h>

#include "model/base/AbstractError.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

// name becomes part of the test's name, so it must be unique in its list and hold only letters,
// digits or underscores.
struct MoveCase {
    const char* name;
    Point to;
    Point expected;
};

class MoveTo : public ::testing::TestWithParam<MoveCase> {};

// The area is 15000 by 20000; the box is 80 by 60.
TEST_P(MoveTo, ClampedToTheDrawingArea) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{100, 100, 180, 160});
    context.SetDirty(false);
    box.MoveTo(GetParam().to.x, GetParam().to.y);
    EXPECT_EQ((Point{box.X, box.Y}), GetParam().expected);
    EXPECT_TRUE(context.Dirty());
    EXPECT_TRUE(context.Modified());
}

// The lowest position is 1, not 0. The highest is the area less the object's size: 15000 - 80 =
// 14920 across and 20000 - 60 = 19940 down, so the object ends at the area's edge.
INSTANTIATE_TEST_SUITE_P(Positions, MoveTo,
                         ::testing::Values(MoveCase{"Inside", {300, 400}, {300, 400}},
                                           MoveCase{"LeftOfTheArea", {-50, 400}, {1, 400}},
                                           MoveCase{"AboveTheArea", {300, 0}, {300, 1}},
                                           MoveCase{"PastTheRight", {14990, 30}, {14920, 30}},
                                           MoveCase{"PastTheBottom", {30, 19999}, {30, 19940}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveBy, ShapesMoveByTheDistanceClampedConnectorsMoveBreakPointsNotBelowFive) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    // 10 - 30 = -20 is raised to 1, while 10 + 15 = 25 stands.
    box.MoveBy(-30, 15);
    EXPECT_EQ((Point{box.X, box.Y}), (Point{1, 25}));

    TestConnector& line = NewGraphObject<TestConnector>(context, "rel", 0, 100, 10);
    line.SetBreakPoints({{20, 30}, {8, 100}});
    line.MoveBy(-10, -28);
    // 30 - 28 = 2 and 8 - 10 = -2 are both raised to 5, each coordinate on its own, and the line's
    // first end stays put.
    EXPECT_EQ(line.BreakPoints(), (std::vector<Point>{{10, 5}, {5, 72}}));
    EXPECT_EQ(line.P[0], (Point{0, 10}));
}

struct SizeCase {
    int32_t w;
    int32_t h;
    int32_t expectedW;
    int32_t expectedH;
};

class Resize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Resize, AtLeastTenByTenAndKeptAsTheUsersSize) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    box.Resize(GetParam().w, GetParam().h);
    EXPECT_EQ(box.W, GetParam().expectedW);
    EXPECT_EQ(box.H, GetParam().expectedH);
    EXPECT_TRUE(box.IsResized());
    EXPECT_TRUE(context.Modified());
}

// The minimum of 10 applies to each axis separately, so -40 by 50 becomes 10 by 50.
INSTANTIATE_TEST_SUITE_P(Sizes, Resize,
                         ::testing::Values(SizeCase{120, 90, 120, 90}, SizeCase{9, 9, 10, 10}, SizeCase{10, 3, 10, 10},
                                           SizeCase{-40, 50, 10, 50}));

TEST(RecalcSize, ForgetsTheUsersSize) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    box.Resize(100, 100);
    context.SetDirty(false);
    box.RecalcSize();
    EXPECT_FALSE(box.IsResized());
    EXPECT_TRUE(context.Dirty());
}

TEST(Bounds, NegativeSizesAreNormalisedWithoutChangingTheObject) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{100, 100, 100, 100});
    box.W = -30;
    box.H = -20;
    // A width of -30 from X = 100 spans 70 to 100, and a height of -20 from Y = 100 spans 80 to
    // 100.
    EXPECT_EQ(box.GetBounds(), (Rect{70, 80, 100, 100}));
    EXPECT_EQ(box.X, 100);
    EXPECT_EQ(box.W, -30);
}

TEST(Bounds, ConnectorBoundsSpanItsEndsAndBreakPoints) {
    TestContext context;
    // The ends run right to left, from (100, 60) to (40, 60). The first end supplies right 100,
    // the break points left 30, top 10 and bottom 90.
    TestConnector& line = NewGraphObject<TestConnector>(context, "rel", 100, 40, 60);
    line.SetBreakPoints({{70, 10}, {30, 90}});
    EXPECT_EQ(line.GetBounds(), (Rect{30, 10, 100, 90}));
}

struct InsideCase {
    const char* name;
    Rect band;
    bool inside;
};

class IsInsideRect : public ::testing::TestWithParam<InsideCase> {};

// The box is (10, 10)-(50, 50).
TEST_P(IsInsideRect, AllFourEdgesStrictly) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    EXPECT_EQ(box.IsInsideRect(GetParam().band), GetParam().inside);
}

// A touching case puts one side of the band on the matching side of the box and keeps the other
// three one unit clear.
INSTANTIATE_TEST_SUITE_P(Bands, IsInsideRect,
                         ::testing::Values(InsideCase{"AroundIt", {9, 9, 51, 51}, true},
                                           InsideCase{"TouchingLeft", {10, 9, 51, 51}, false},
                                           InsideCase{"TouchingTop", {9, 10, 51, 51}, false},
                                           InsideCase{"TouchingRight", {9, 9, 50, 51}, false},
                                           InsideCase{"TouchingBottom", {9, 9, 51, 50}, false},
                                           InsideCase{"Elsewhere", {100, 100, 200, 200}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CornerCase {
    Point p;
    bool hit;
};

class ResizeCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(ResizeCorner, TheFiveUnitSquareAtTheBottomRight) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    EXPECT_EQ(box.HitResizeCorner(GetParam().p.x, GetParam().p.y), GetParam().hit);
}

// The square spans 45 to 50 on both axes, edges included; 44 across or 51 down is just outside.
INSTANTIATE_TEST_SUITE_P(Points, ResizeCorner,
                         ::testing::Values(CornerCase{{45, 45}, true}, CornerCase{{50, 50}, true},
                                           CornerCase{{44, 47}, false}, CornerCase{{47, 51}, false},
                                           CornerCase{{12, 12}, false}));

TEST(TitleBlock, NoResizeCorner) {
    TestContext context;
    TestTitleBlock& title = NewGraphObject<TestTitleBlock>(context, Rect{10, 10, 50, 50});
    // The same point would hit the corner of a box with this rectangle.
    EXPECT_FALSE(title.HitResizeCorner(48, 48));
    // Title blocks are kept in the connector list, which is why they are drawn beneath the shapes.
    EXPECT_EQ(context.Connectors().IndexOf(&title), 0);
}

TEST(BreakPoints, FoundWithinFiveUnitsFirstOneWins) {
    TestContext context;
    TestConnector& line = NewGraphObject<TestConnector>(context, "rel", 0, 100, 10);
    line.SetBreakPoints({{50, 50}, {54, 54}});
    // Distance is checked per axis: (55, 45) is 5 from (50, 50) on both and counts, though the
    // straight distance is about 7. (56, 50) is 6 from the first point across, so the second is
    // found.
    EXPECT_EQ(line.BreakPointAt(55, 45), 0);
    EXPECT_EQ(line.BreakPointAt(59, 59), 1);
    EXPECT_EQ(line.BreakPointAt(56, 50), 1);
    EXPECT_EQ(line.BreakPointAt(60, 60), -1);
}

TEST(BreakPoints, InsertedWhereTheLineSaysUnlessLocked) {
    TestContext context;
    TestConnector& line = NewGraphObject<TestConnector>(context, "rel", 0, 100, 10);
    line.SetBreakPoints({{40, 60}});
    // The returned index is the new point's position, so the old break point moves up to 1.
    EXPECT_EQ(line.InsertBreakPoint(30, 10), 0);
    EXPECT_EQ(line.BreakPoints(), (std::vector<Point>{{30, 10}, {40, 60}}));
    EXPECT_EQ(line.InsertBreakPoint(30, 300), -1);  // not on the line
    line.locked = true;
    EXPECT_EQ(line.InsertBreakPoint(70, 10), -1);
    // The lock stops insertion but not deletion: the point added above goes and the older one
    // stays.
    line.DeleteBreakPoint(0);
    line.DeleteBreakPoint(5);  // no such break point: nothing
    EXPECT_EQ(line.BreakPoints(), (std::vector<Point>{{40, 60}}));
}

// Distance is measured to the midpoints of the four sides, not to the nearest spot on an edge. It
// is cut to whole units before comparing, so nearly equal distances can tie, and the order of the
// sides then decides.
TEST(EntityBox, NearestSideByMidpointsFirstOfEqualDistances) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{100, 100, 200, 160});
    EXPECT_EQ(box.SideMidpoint(side::kLeft), (Point{100, 130}));
    EXPECT_EQ(box.SideMidpoint(side::kTop), (Point{150, 100}));
    EXPECT_EQ(box.SideMidpoint(side::kRight), (Point{200, 130}));
    EXPECT_EQ(box.SideMidpoint(side::kBottom), (Point{150, 160}));
    EXPECT_EQ(box.NearestSide({20, 130}), side::kLeft);
    EXPECT_EQ(box.NearestSide({150, 10}), side::kTop);
    EXPECT_EQ(box.NearestSide({300, 140}), side::kRight);
    EXPECT_EQ(box.NearestSide({150, 500}), side::kBottom);
    // 29 units (truncated) from both the left and the top middle: left comes first.
    EXPECT_EQ(box.NearestSide({125, 115}), side::kLeft);
    EXPECT_EQ(PointDistance({0, 0}, {3, 5}), 5);  // 5.83 truncated
}

TEST(Assign, CopiesPositionSizeAndFlags) {
    TestContext context;
    TestBox& a = NewGraphObject<TestBox>(context, "A", Rect{10, 20, 50, 70});
    a.SetResized(true);
    a.SetVisible(false);
    TestBox& b = NewGraphObject<TestBox>(context, "B", Rect{});
    // B starts with an empty rectangle, so bounds of 40 by 50 at (10, 20) can come only from A.
    b.Assign(a);
    EXPECT_EQ(b.GetBounds(), (Rect{10, 20, 50, 70}));
    EXPECT_TRUE(b.IsResized());
    EXPECT_FALSE(b.IsVisible());
}

TEST(MoveLabel, ObjectsWithoutALabelRaiseTheAbstractError) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 20, 50, 70});
    EXPECT_THROW(box.MoveLabel(1, 2), EAbstractError);
}

}  // namespace
}  // namespace zentaro::testing
