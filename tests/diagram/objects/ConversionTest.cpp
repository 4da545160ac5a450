/*
 * Checks the context's arithmetic between diagram units, device pixels, pages and the grid. Zoom
 * is a percentage: going to the device multiplies by zoom / 100, coming back multiplies by 100 /
 * zoom, and both round halves to even. Page size and grid steps are derived from settings, so the
 * tests here change a setting first, call ReadPageAndGrid next and only then look at the derived
 * values or snap to them.
 */
#include <gtest/gtest.h>

#include "support/diagram/TestContext.h"

namespace zentaro::testing {
namespace {

// value is in diagram units for LogicalToDevice and in pixels for DeviceToLogical; zoom is a
// percentage in both.
struct ZoomCase {
    int32_t zoom;
    int32_t value;
    int32_t expected;
};

class LogicalToDevice : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(LogicalToDevice, RoundsHalvesToEven) {
    TestContext context;
    context.SetViewportExtent(GetParam().zoom);
    EXPECT_EQ(context.LogicalToDeviceX(GetParam().value), GetParam().expected);
    EXPECT_EQ(context.LogicalToDeviceY(GetParam().value), GetParam().expected);
}

// At 50 %, 5 gives 2.5 and rounds to 2 while 7 gives 3.5 and rounds to 4; -5 gives -2.5 and rounds
// to -2. At 10 %, 15 and 25 give 1.5 and 2.5, and both end at 2.
INSTANTIATE_TEST_SUITE_P(Zooms, LogicalToDevice,
                         ::testing::Values(ZoomCase{100, 37, 37}, ZoomCase{50, 5, 2}, ZoomCase{50, 7, 4},
                                           ZoomCase{50, -5, -2}, ZoomCase{150, 1, 2}, ZoomCase{150, 3, 4},
                                           ZoomCase{150, 5, 8}, ZoomCase{140, 750, 1050}, ZoomCase{10, 15, 2},
                                           ZoomCase{10, 25, 2}));

class DeviceToLogical : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(DeviceToLogical, RoundsHalvesToEven) {
    TestContext context;
    context.SetViewportExtent(GetParam().zoom);
    EXPECT_EQ(context.DeviceToLogicalX(GetParam().value), GetParam().expected);
    EXPECT_EQ(context.DeviceToLogical({GetParam().value, 0}), (Point{GetParam().expected, 0}));
}

// 100 / 200 * 5 = 2.5 and 100 / 200 * 7 = 3.5; 100 / 40 * 3 = 7.5 and 100 / 40 * 1 = 2.5.
INSTANTIATE_TEST_SUITE_P(Zooms, DeviceToLogical,
                         ::testing::Values(ZoomCase{100, 123, 123}, ZoomCase{200, 5, 2}, ZoomCase{200, 7, 4},
                                           ZoomCase{40, 3, 8}, ZoomCase{40, 1, 2}, ZoomCase{140, 70, 50},
                                           ZoomCase{50, 21, 42}));

TEST(Zoom, ZeroExtentFromADamagedFileCountsAsOnePercent) {
    TestContext context;
    // An extent of 0 would make 100 / zoom divide by zero, so it is raised to 1: 100 / 1 * 3 =
    // 300.
    context.SetViewportExtent(0);
    EXPECT_EQ(context.ViewportExtentX(), 1);
    EXPECT_EQ(context.DeviceToLogicalX(3), 300);
}

TEST(Zoom, MapModeGoesToTheCanvasWithBothExtents) {
    TestContext context;
    context.SetViewportExtent(140);
    context.ApplyMapMode();
    const auto calls = context.Recorded().Of("MapMode");
    ASSERT_EQ(calls.size(), 1u);
    // The unscaled base of 100 comes first for both axes, then the zoom for both axes.
    EXPECT_EQ(calls[0].args, (std::vector<int32_t>{100, 100, 140, 140}));
}

// code packs the row in the high byte and the column in the low byte, both counted from 1: (0,
// 1000) is row 2, column 1, or 0x0201. A column of 256 leaves 0 in the low byte and does not carry
// into the row, hence 0x0100.
struct PageCase {
    Point point;
    int32_t code;
};

class PageOfPoint : public ::testing::TestWithParam<PageCase> {};

// The page is 750 by 1000; a point on a border belongs to the next page.
TEST_P(PageOfPoint, RowHighColumnLow) {
    TestContext context;
    EXPECT_EQ(context.PageOfPoint(GetParam().point), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Points, PageOfPoint,
                         ::testing::Values(PageCase{{0, 0}, 0x0101}, PageCase{{749, 999}, 0x0101},
                                           PageCase{{750, 0}, 0x0102}, PageCase{{0, 1000}, 0x0201},
                                           PageCase{{1500, 2999}, 0x0303},
                                           // 256 pages across wraps to column 1 of the byte.
                                           PageCase{{750 * 255, 0}, 0x0100}));

TEST(Page, CreationTakesThePrinterPageAndTwentyPagesOfArea) {
    TestContext context;
    EXPECT_EQ(context.PageWidth(), 750);
    EXPECT_EQ(context.PageHeight(), 1000);
    EXPECT_EQ(context.ExtentX(), 15000);
    EXPECT_EQ(context.ExtentY(), 20000);
    EXPECT_EQ(context.PageColumn(), 1);
    EXPECT_EQ(context.PageRow(), 1);
}

TEST(Page, NoPrinterPageSizeFallsBackToSevenAndAHalfByTenInches) {
    TestContext context;
    // Zero and negative sizes both count as no size.
    context.FixedSettings().paperWidth = 0;
    context.FixedSettings().paperHeight = -3;
    context.ReadPageAndGrid();
    EXPECT_EQ(context.PageWidth(), 750);
    EXPECT_EQ(context.PageHeight(), 1000);
    EXPECT_EQ(context.PageOfPoint({10, 10}), 0x0101);
}

struct GridCase {
    int32_t millimetres;
    int32_t units;
};

class GridStep : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridStep, MillimetresToHundredthsOfAnInch) {
    TestContext context;
    context.SetGridSize(GetParam().millimetres, GetParam().millimetres);
    context.ReadPageAndGrid();
    EXPECT_EQ(context.GridStepX(), GetParam().units);
    EXPECT_EQ(context.GridStepY(), GetParam().units);
}

// One inch is 25.4 mm, so 10 mm is 39.37 units and rounds to 39, and 5 mm is 19.69 and rounds to
// 20.
INSTANTIATE_TEST_SUITE_P(Sizes, GridStep,
                         ::testing::Values(GridCase{10, 39}, GridCase{1, 4}, GridCase{5, 20}, GridCase{50, 197},
                                           GridCase{100, 394}, GridCase{0, 0}));

TEST(Grid, StepsStayZeroUntilTheFirstReadThoughTheSizesAreSet) {
    TestContext context;
    EXPECT_EQ(context.GridSizeX(), 100);
    EXPECT_EQ(context.GridStepX(), 0);
    EXPECT_TRUE(context.ShowGrid());
    EXPECT_FALSE(context.SnapOn());
}

struct SnapCase {
    int32_t value;
    int32_t snapped;
};

class SnapToGrid : public ::testing::TestWithParam<SnapCase> {};

// A grid of 5 mm is a step of 20 units.
TEST_P(SnapToGrid, NearestMultipleLowerAtHalf) {
    TestContext context;
    context.SetGridSize(5, 5);
    context.ReadPageAndGrid();
    context.SetSnapOn(true);
    int32_t x = GetParam().value;
    int32_t y = GetParam().value;
    context.SnapToGrid(x, y);
    EXPECT_EQ(x, GetParam().snapped);
    EXPECT_EQ(y, GetParam().snapped);
}

// 30 lies halfway between 20 and 40 and goes down to 20, while 31 goes up to 40; likewise 10 goes
// to 0 and 11 to 20.
INSTANTIATE_TEST_SUITE_P(StepOfTwenty, SnapToGrid,
                         ::testing::Values(SnapCase{29, 20}, SnapCase{30, 20}, SnapCase{31, 40}, SnapCase{10, 0},
                                           SnapCase{11, 20}, SnapCase{40, 40}));

TEST(Snap, DivisorSplitsTheGridStepAndOffLeavesValues) {
    TestContext context;
    context.SetGridSize(10, 10);  // 39 units
    context.ReadPageAndGrid();
    int32_t x = 25;
    int32_t y = 25;
    context.SnapToGrid(x, y);
    EXPECT_EQ(x, 25);

    context.SetSnapOn(true);
    context.SetSnapDivisor(3, 1);  // 13 units across, 39 down
    context.SnapToGrid(x, y);
    // Across, 25 is nearer to 2 * 13 = 26 than to 13; down, it is 14 away from 39 and 25 away from
    // 0.
    EXPECT_EQ(x, 26);
    EXPECT_EQ(y, 39);
}

TEST(Snap, ZeroDivisorOrZeroStepLeavesValuesAlone) {
    TestContext context;
    context.SetSnapOn(true);
    int32_t x = 25;
    int32_t y = 17;
    context.SnapToGrid(x, y);  // grid steps still 0
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 17);

    context.SetGridSize(5, 5);
    context.ReadPageAndGrid();
    // A divisor of 0 leaves the step undivided: the full 20 units apply, so 25 goes down to 20 and
    // 17 goes up to 20.
    context.SetSnapDivisor(0, 0);
    context.SnapToGrid(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
}

}  // namespace
}  // namespace zentaro::testing
