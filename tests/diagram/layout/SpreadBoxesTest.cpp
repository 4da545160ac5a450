/*
 * Checks the overlap test for diagram boxes and the grid that pulls boxes apart, each from a table
 * of cases. The two are tied together at the end: the corners the grid returns are put back into
 * the boxes, which then must not overlap.
 */
#include "diagram/layout/SpreadBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentaro::testing {
namespace {

TEST(SpreadBoxes, OverlapMeansSharedAreaNotATouchingEdge) {
    struct Case {
        const char* what;
        std::vector<PlacedBox> boxes;
        bool overlap;
    };
    // In the grid step case the boxes span 70 to 190 and 140 to 260 across, 70 to 130 and 75 to
    // 135 down, so they share area. Boxes of size 0 have no area to share, even at the same point.
    const Case cases[] = {
        {"none", {}, false},
        {"one", {{{10, 10}, 100, 50}}, false},
        {"side by side", {{{0, 0}, 100, 50}, {{100, 0}, 100, 50}}, false},
        {"one above the other", {{{0, 0}, 100, 50}, {{0, 50}, 100, 50}}, false},
        {"a grid step smaller than the box", {{{70, 70}, 120, 60}, {{140, 75}, 120, 60}}, true},
        {"one inside the other", {{{0, 0}, 300, 300}, {{50, 50}, 10, 10}}, true},
        {"the third meets the first", {{{0, 0}, 100, 50}, {{200, 0}, 100, 50}, {{90, 40}, 20, 20}}, true},
        {"boxes not measured", {{{0, 0}, 0, 0}, {{0, 0}, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnyBoxesOverlap(c.boxes), c.overlap) << c.what;
    }
}

TEST(SpreadBoxes, TheGridKeepsTheOrderAndFitsEachColumnAndRowToItsLargestBox) {
    struct Case {
        const char* what;
        std::vector<PlacedBox> boxes;
        std::vector<Point> corners;
    };
    // With five boxes the first column is 130 wide (the fourth box), so the second starts at 130 +
    // 20 = 150 and the third at 150 + 150 + 20 = 320. The first row is 90 high, so the second
    // starts at 110.
    const Case cases[] = {
        {"none", {}, {}},
        {"one stays", {{{70, 70}, 100, 40}}, {{70, 70}}},
        {"two in a row from the least corner",
         {{{140, 75}, 100, 40}, {{70, 80}, 120, 60}},
         {{70, 75}, {70 + 100 + 20, 75}}},
        {"five: three columns, the widest and highest set the steps",
         {{{70, 70}, 100, 40}, {{140, 75}, 150, 30}, {{210, 80}, 80, 90}, {{0, 0}, 130, 50}, {{0, 0}, 90, 70}},
         {{0, 0}, {150, 0}, {320, 0}, {0, 110}, {150, 110}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridOfBoxes(c.boxes, 20), c.corners) << c.what;
        if (!c.boxes.empty()) {
            std::vector<PlacedBox> moved = c.boxes;
            const std::vector<Point> corners = GridOfBoxes(c.boxes, 20);
            for (size_t i = 0; i < moved.size(); ++i) {
                moved[i].position = corners[i];
            }
            EXPECT_FALSE(AnyBoxesOverlap(moved)) << c.what;
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
