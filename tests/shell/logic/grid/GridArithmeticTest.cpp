#include <gtest/gtest.h>

#include "shell/logic/grid/GridArithmetic.h"

namespace zentaro {
namespace {

TEST(GridArithmeticTest, RowHeightIsTheTextHeightTimesOnePointTwoTruncated) {
    const struct {
        int textHeight;
        int rowHeight;
    } cases[] = {{13, 15}, {16, 19}, {15, 18}, {10, 12}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RowHeightForTextHeight(c.textHeight), c.rowHeight) << c.textHeight;
    }
}

TEST(GridArithmeticTest, ColumnsShareTheClientWidthByTheirDesignWidths) {
    EXPECT_EQ(ProportionalColumnWidths(30, 330, {30, 200, 100}), (std::vector<int>{199, 99}));
    // The quotient is truncated after the multiplication: 300 / 3 parts of 1, 1 and 1.
    EXPECT_EQ(ProportionalColumnWidths(0, 300, {0, 1, 1, 1}), (std::vector<int>{99, 99, 99}));
    EXPECT_EQ(ProportionalColumnWidths(20, 120, {20, 3}), (std::vector<int>{99}));
}

TEST(GridArithmeticTest, NothingChangesWithOneColumnOrNoDesignWidth) {
    EXPECT_TRUE(ProportionalColumnWidths(30, 330, {30}).empty());
    EXPECT_TRUE(ProportionalColumnWidths(30, 330, {}).empty());
    EXPECT_TRUE(ProportionalColumnWidths(30, 330, {30, 0, 0}).empty());
    EXPECT_TRUE(ProportionalColumnWidths(30, 330, {30, 50, -80}).empty());
}

TEST(GridArithmeticTest, DesignWidthFallsBackToTheDefault) {
    const std::vector<std::string> widths = {"30", " 200 ", "wide"};
    EXPECT_EQ(DesignWidth(widths, 0, 64), 30);
    EXPECT_EQ(DesignWidth(widths, 1, 64), 200);
    EXPECT_EQ(DesignWidth(widths, 2, 64), 64);
    EXPECT_EQ(DesignWidth(widths, 3, 64), 64);
    EXPECT_EQ(DesignWidth(widths, -1, 64), 64);
}

}  // namespace
}  // namespace zentaro
