/*
 * Checks which pages a diagram covers and how the print preview steps through them. PageRange
 * finds the block of pages around the shapes and numbers it from 1; PrintPreviewLogic keeps a
 * current number in that range and offers the label and the allowed directions. ComputePages comes
 * before any stepping, and a changed paper size is passed on with PageSizeChanged. The choice of
 * colour and the proportions of the preview are checked apart from the pages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "diagram/print/PageRange.h"
#include "diagram/print/PrintPreviewLogic.h"
#include "project/settings/GlobalSettings.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

// Pages of 750 by 1000 units.
class PageRangeTest : public ::testing::Test {
protected:
    void AddBox(Rect bounds) { context.AddShape(new TestBox(context, "box", bounds)); }

    TestContext context;
    GlobalSettings settings;
};

TEST_F(PageRangeTest, OnlyTheBlockOfPagesThatHoldsObjectsIsNumberedRowByRow) {
    // Columns and rows count from 1: 800 / 750 is 1 and 2100 / 1000 is 2, which gives column 2 and
    // row 3.
    AddBox({800, 2100, 1000, 2300});   // page (2, 3)
    AddBox({1600, 3200, 1800, 3400});  // page (3, 4)
    const PageRange range = PageRange::Of(context);
    // Columns 2 to 3 by rows 3 to 4. Pages (3, 3) and (2, 4) hold no object but lie in the block,
    // so they are numbered too.
    ASSERT_EQ(range.Count(), 4);
    const std::vector<PageCode> expected{{2, 3}, {3, 3}, {2, 4}, {3, 4}};
    for (int32_t n = 1; n <= 4; ++n) {
        // Page numbers start at 1 and the vector at 0. The two lookups must undo each other.
        EXPECT_EQ(range.PageOfIndex(n), expected[n - 1]) << n;
        EXPECT_EQ(range.PageIndexOf(expected[n - 1]), n);
    }
}

TEST_F(PageRangeTest, AnEmptyDiagramHasThePageOneOne) {
    const PageRange range = PageRange::Of(context);
    EXPECT_EQ(range.Count(), 1);
    EXPECT_EQ(range.PageOfIndex(1), (PageCode{1, 1}));
}

TEST_F(PageRangeTest, ShownPageLabelAndStepping) {
    struct Case {
        int steps;  // Next pressed this often (more than the count stays on the last page)
        const char* label;
        bool previous;
        bool next;
    };
    AddBox({800, 2100, 1000, 2300});
    AddBox({1600, 3200, 1800, 3400});
    for (const Case& c : std::vector<Case>{{0, "[2,3]", false, true},
                                           {1, "[3,3]", true, true},
                                           {3, "[3,4]", true, false},
                                           {9, "[3,4]", true, false}}) {
        // Made anew for each case, so the steps count from the first page. The last argument says
        // whether there are printers.
        PrintPreviewLogic logic(context, settings, true);
        logic.ComputePages();
        for (int i = 0; i < c.steps; ++i) {
            logic.NextPage();
        }
        EXPECT_EQ(logic.PageLabel(), c.label) << c.steps;
        EXPECT_EQ(logic.CanGoPrevious(), c.previous) << c.steps;
        EXPECT_EQ(logic.CanGoNext(), c.next) << c.steps;
    }

    PrintPreviewLogic logic(context, settings, true);
    logic.ComputePages();
    logic.NextPage();
    logic.PreviousPage();
    // One step more than there are pages to go back; the number stays at 1.
    logic.PreviousPage();
    EXPECT_EQ(logic.PageNumber(), 1);
}

TEST_F(PageRangeTest, ASinglePageAllowsNeitherDirection) {
    AddBox({10, 10, 100, 100});
    PrintPreviewLogic logic(context, settings, true);
    logic.ComputePages();
    EXPECT_EQ(logic.PageLabel(), "[1,1]");
    EXPECT_FALSE(logic.CanGoPrevious());
    EXPECT_FALSE(logic.CanGoNext());
}

TEST_F(PageRangeTest, ANewPageSizeRenumbersFromPageOne) {
    AddBox({10, 10, 1400, 100});  // two pages across on 750 units
    PrintPreviewLogic logic(context, settings, true);
    logic.ComputePages();
    logic.NextPage();
    ASSERT_EQ(logic.PageCount(), 2);

    // The box reaches to 1400 and now fits on one page, so the page 2 being shown no longer exists
    // and the number has to go back to 1.
    context.FixedSettings().paperWidth = 1500;  // landscape
    logic.PageSizeChanged();
    EXPECT_EQ(context.PageWidth(), 1500);
    EXPECT_EQ(logic.PageCount(), 1);
    EXPECT_EQ(logic.PageNumber(), 1);
}

TEST_F(PageRangeTest, WithoutPrintersPagesGoToAFileAndTheColourChoiceWaitsForAPrint) {
    settings.printcolor = false;
    PrintPreviewLogic none(context, settings, false);
    EXPECT_TRUE(none.CanPrint());
    EXPECT_TRUE(none.PrintsToFile());
    EXPECT_FALSE(none.CanSetUp());

    PrintPreviewLogic logic(context, settings, true);
    EXPECT_TRUE(logic.CanPrint());
    EXPECT_FALSE(logic.PrintsToFile());
    EXPECT_TRUE(logic.CanSetUp());
    EXPECT_FALSE(logic.ColorPrinting());
    // The choice stays in the preview until CommitColorChoice writes it to the settings, so a
    // preview closed without printing leaves them unchanged.
    logic.SetColorPrinting(true);
    EXPECT_FALSE(settings.printcolor);
    logic.CommitColorChoice();
    EXPECT_TRUE(settings.printcolor);
}

TEST(PreviewHeight, FollowsThePaperProportions) {
    EXPECT_EQ(PrintPreviewLogic::PreviewHeight(300, 750, 1000), 400);
    // 400 * 850 / 1100 = 309.09, which gives 309.
    EXPECT_EQ(PrintPreviewLogic::PreviewHeight(400, 1100, 850), 309);
    // Without a paper size there is no proportion to divide by, and the height equals the width.
    EXPECT_EQ(PrintPreviewLogic::PreviewHeight(300, 0, 0), 300);
}

}  // namespace
}  // namespace zentaro::testing
