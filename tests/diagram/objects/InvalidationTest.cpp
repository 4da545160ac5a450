/*
 * Checks how a line segment or a pair of points becomes an area to repaint, and how such areas
 * travel from the update list to the sink. The first two suites are tables of points with the
 * exact polygon or rectangle expected. The update list tests go through a TestContext: areas are
 * added in diagram units, wait in the list, and reach the sink in pixels at a flush. They
 * therefore look at the list's count before a flush and at the sink's records after it.
 */
#include <gtest/gtest.h>

#include "diagram/canvas/Geometry.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

struct SegmentCase {
    const char* name;
    Point a;
    Point b;
    // Closed outline, so the fifth point repeats the first. The flat line from (0, 0) to (10, 5)
    // starts at (-1, -5), one unit left and five up, and goes round through (11, 0), (11, 10) and
    // (-1, 5).
    Polygon5 expected;
};

class SegmentPolygonTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentPolygonTest, BandAroundTheSlantedLine) {
    EXPECT_EQ(SegmentPolygon(GetParam().a, GetParam().b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Slopes, SegmentPolygonTest,
    ::testing::Values(
        // Flat: -1 <= slope < 1, 1 unit beyond the ends, 5 above and below.
        SegmentCase{"Flat", {0, 0}, {10, 5}, {{{-1, -5}, {11, 0}, {11, 10}, {-1, 5}, {-1, -5}}}},
        // Given right to left, the point with the smaller x comes first all the same.
        SegmentCase{"FlatReversed", {10, 5}, {0, 0}, {{{-1, -5}, {11, 0}, {11, 10}, {-1, 5}, {-1, -5}}}},
        SegmentCase{"FlatFallingAtMinusOne", {0, 10}, {10, 0}, {{{-1, 5}, {11, -5}, {11, 5}, {-1, 15}, {-1, 5}}}},
        // Steep: 5 either side, 1 unit beyond the ends.
        SegmentCase{"Steep", {0, 0}, {5, 10}, {{{-5, -1}, {5, -1}, {10, 11}, {0, 11}, {-5, -1}}}},
        SegmentCase{"SteepAtOne", {0, 0}, {10, 10}, {{{-5, -1}, {5, -1}, {15, 11}, {5, 11}, {-5, -1}}}},
        SegmentCase{"SteepRising", {0, 20}, {5, 0}, {{{-5, 19}, {5, 19}, {10, 1}, {0, 1}, {-5, 19}}}},
        SegmentCase{"Upright", {3, 0}, {3, 8}, {{{-2, -1}, {8, -1}, {8, 9}, {-2, 9}, {-2, -1}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RectCase {
    const char* name;
    Point a;
    Point b;
    Rect expected;
};

class RectOfPointsTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectOfPointsTest, NormalisedAndWidenedOnAnAxis) {
    // The order of the two points does not matter: (30, 40) and (10, 20) give left 10, top 20,
    // right 30, bottom 40. An axis on which both points agree is widened by 5 each way, so x = 10
    // becomes 5 to 15, and the single point (4, 4) becomes a square from -1 to 9.
    EXPECT_EQ(RectOfPoints(GetParam().a, GetParam().b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, RectOfPointsTest,
                         ::testing::Values(RectCase{"Box", {30, 40}, {10, 20}, {10, 20, 30, 40}},
                                           RectCase{"Upright", {10, 40}, {10, 20}, {5, 20, 15, 40}},
                                           RectCase{"Level", {30, 7}, {10, 7}, {10, 2, 30, 12}},
                                           RectCase{"Point", {4, 4}, {4, 4}, {-1, -1, 9, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateList, RectanglesGrowByOneAndFlushInOrderAsPixels) {
    TestContext context;
    context.SetViewportExtent(150);
    context.UpdateList().AddRect({10, 10, 20, 20});
    context.InvalidateSegment({0, 0}, {10, 5});
    EXPECT_TRUE(context.Sink().rects.empty());  // pending until flushed

    context.UpdateList().Flush();
    // (9, 9)-(21, 21) at 150 %: 13.5 -> 14, 31.5 -> 32.
    ASSERT_EQ(context.Sink().rects.size(), 1u);
    // Halves go to the even neighbour: 13.5 goes up to 14, while 16.5 in the polygon below goes
    // down to 16. Rounding halves away from zero would give 17 there.
    EXPECT_EQ(context.Sink().rects[0], (Rect{14, 14, 32, 32}));
    ASSERT_EQ(context.Sink().polygons.size(), 1u);
    // (-1, -5) (11, 0) (11, 10) (-1, 5): -1.5 -> -2, 16.5 -> 16, 7.5 -> 8.
    EXPECT_EQ(context.Sink().polygons[0], (Polygon5{{{-2, -8}, {16, 0}, {16, 15}, {-2, 8}, {-2, -8}}}));

    // The list and the sink are both emptied, so a rectangle seen after the second flush could
    // only be one that the list had kept.
    context.UpdateList().Clear();
    context.Sink().Clear();
    context.UpdateList().Flush();
    EXPECT_TRUE(context.Sink().rects.empty());
}

TEST(UpdateList, WithoutAWindowNothingIsSentAndNothingFails) {
    TestContext context;
    // The context's recording sink still exists but is no longer the target, so it can be read
    // below to show that neither the flush nor the view's invalidation reached it.
    context.SetRepaintSink(nullptr);
    context.UpdateList().AddRect({1, 2, 3, 4});
    context.UpdateList().Flush();
    context.InvalidateView();
    EXPECT_TRUE(context.Sink().rects.empty());
    EXPECT_EQ(context.Sink().all, 0);
}

TEST(UpdateList, ObjectAreasCoverTheDropShadow) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{100, 50, 180, 110});
    box.InvalidateBounds();
    ASSERT_EQ(context.UpdateList().Count(), 1);
    context.UpdateList().Flush();
    // The shadow adds 4 to the right and bottom, then the rectangle grows by one on each side: 180
    // + 4 + 1 = 185 and 110 + 4 + 1 = 115, but 100 - 1 = 99 and 50 - 1 = 49.
    EXPECT_EQ(context.Sink().rects.at(0), (Rect{99, 49, 185, 115}));
}

TEST(UpdateList, ShowOutsideADrawPassRepaintsTheAreaAtOnce) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{100, 50, 180, 110});
    box.Show();
    // The rectangle arrives without a call to Flush and leaves nothing pending. No drawing call is
    // recorded either: Show only asks for the repaint.
    EXPECT_EQ(context.Sink().rects.size(), 1u);
    EXPECT_EQ(context.UpdateList().Count(), 0);
    EXPECT_TRUE(context.Recorded().calls.empty());
}

TEST(UpdateList, InvalidateOnceOnlyTheFirstTime) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{0, 0, 10, 10});
    box.InvalidateOnce();
    box.InvalidateOnce();
    EXPECT_EQ(context.UpdateList().Count(), 1);
}

}  // namespace
}  // namespace zentaro::testing
