/*
 * Checks what DrawAll, LayoutAll, RenderTo and the drawing primitives send to a canvas, by reading
 * back the calls a recording canvas has kept. DrawAll's flag turns on grid dots and page borders,
 * the pageVisible setting governs borders and labels, and the connector list is drawn before the
 * shape list. Page labels and object captions both arrive as TextOut, so tests that look at
 * objects switch pageVisible off first. Recorded calls accumulate, so they are cleared between
 * passes that are counted separately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

// A small drawing area (2 by 2 pages of 300 by 200) so the raster is easy to count.
class DrawPass : public ::testing::Test {
protected:
    // The setup calls are cleared at the end so that a test sees only what it triggers. The
    // visible rectangle is in pixels, which equal diagram units only at 100 % zoom.
    DrawPass() {
        context.FixedSettings().paperWidth = 300;
        context.FixedSettings().paperHeight = 200;
        context.ReadPageAndGrid();
        context.SetExtent(600, 400);
        context.SetGridSize(10, 10);  // 39 units
        context.SetVisibleRect({0, 0, 100, 80});
        context.Recorded().calls.clear();
    }

    std::vector<std::vector<int32_t>> Pixels() const {
        std::vector<std::vector<int32_t>> result;
        for (const auto& c : context.Recorded().calls) {
            if (c.op == "Pixel") {
                result.push_back({c.args[0], c.args[1]});
            }
        }
        return result;
    }

    TestContext context;
};

TEST_F(DrawPass, GridDotsInsideTheVisibleRectangle) {
    // Dots run down a column before moving right. The next multiple of 39 is 117, beyond both the
    // right and the bottom edge of the view.
    context.DrawAll(true);
    // Columns 1..2 (39, 78) by rows 1..2 (39, 78) of the 100 by 80 pixels in view.
    EXPECT_EQ(Pixels(), (std::vector<std::vector<int32_t>>{{39, 39}, {39, 78}, {78, 39}, {78, 78}}));
    EXPECT_EQ(context.Recorded().Of("Pixel").at(0).args.at(2), static_cast<int32_t>(colors::kBlack));
}

TEST_F(DrawPass, GridDotsOnlyAboveHalfZoom) {
    context.SetVisibleRect({0, 0, 40, 40});
    context.SetViewportExtent(50);
    context.DrawAll(true);
    EXPECT_EQ(context.Recorded().Count("Pixel"), 0);

    // At 51 % the 40 pixels in view are 78 units: one dot at (39, 39) and its neighbours.
    context.Recorded().calls.clear();
    // 40 * 100 / 51 is 78.4, which becomes 78, and a dot exactly on that limit is still drawn. Dot
    // positions are recorded in diagram units, so they match those at 100 %.
    context.SetViewportExtent(51);
    context.DrawAll(true);
    EXPECT_EQ(Pixels(), (std::vector<std::vector<int32_t>>{{39, 39}, {39, 78}, {78, 39}, {78, 78}}));
}

TEST_F(DrawPass, NoDotsWhenTheGridIsHiddenOrWithoutGrid) {
    context.SetShowGrid(false);
    context.DrawAll(true);
    EXPECT_EQ(context.Recorded().Count("Pixel"), 0);
    context.Recorded().calls.clear();
    context.SetShowGrid(true);
    // Without the flag the page borders go too, even though the grid is shown again.
    context.DrawAll(false);
    EXPECT_EQ(context.Recorded().Count("Pixel"), 0);
    EXPECT_EQ(context.Recorded().Count("LineTo"), 0);
}

TEST_F(DrawPass, PageBordersAreDottedOverTheWholeArea) {
    context.DrawAll(true);
    std::vector<std::vector<int32_t>> lines;
    const auto& calls = context.Recorded().calls;
    // A border is a MoveTo directly followed by its LineTo. Comparing i + 1 with the size, rather
    // than i with size - 1, keeps the unsigned count from wrapping when nothing was recorded.
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].op == "MoveTo" && calls[i + 1].op == "LineTo") {
            EXPECT_EQ(calls[i + 1].pen.style, PenStyle::Dot);
            EXPECT_EQ(calls[i + 1].pen.mode, PenMode::MaskPenNot);
            lines.push_back({calls[i].args[0], calls[i].args[1], calls[i + 1].args[0], calls[i + 1].args[1]});
        }
    }
    // k from 1 to extent div page + 1 on each axis.
    EXPECT_EQ(lines, (std::vector<std::vector<int32_t>>{{300, 0, 300, 400},
                                                        {600, 0, 600, 400},
                                                        {900, 0, 900, 400},
                                                        {0, 200, 600, 200},
                                                        {0, 400, 600, 400},
                                                        {0, 600, 600, 600}}));
}

TEST_F(DrawPass, PageLabelsForEveryPageAndOneBeyond) {
    context.DrawAll(false);
    const auto labels = context.Recorded().Of("TextOut");
    // 600 / 300 + 2 = 4 columns and 400 / 200 + 2 = 4 rows. Labels read [column,row], run down a
    // column first and sit 5 units inside the page's corner, so column 2 begins at index 4 with x
    // = 305.
    ASSERT_EQ(labels.size(), 16u);  // columns 1..4 by rows 1..4
    EXPECT_EQ(labels[0].text, "[1,1]");
    EXPECT_EQ(labels[0].args, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(labels[1].text, "[1,2]");
    EXPECT_EQ(labels[1].args, (std::vector<int32_t>{5, 205}));
    EXPECT_EQ(labels[4].text, "[2,1]");
    EXPECT_EQ(labels[4].args, (std::vector<int32_t>{305, 5}));
    EXPECT_EQ(labels[0].font.color, colors::kBlack);
    EXPECT_EQ(labels[0].brush.style, BrushStyle::Clear);
}

TEST_F(DrawPass, PageVisibleOffDrawsNeitherBordersNorLabels) {
    context.FixedSettings().pageVisible = false;
    context.DrawAll(true);
    EXPECT_EQ(context.Recorded().Count("LineTo"), 0);
    EXPECT_EQ(context.Recorded().Count("TextOut"), 0);
    EXPECT_EQ(context.Recorded().Count("Pixel"), 4);
}

TEST_F(DrawPass, ConnectorsAndTitleBlocksBeneathShapesInListOrder) {
    context.FixedSettings().pageVisible = false;
    NewGraphObject<TestBox>(context, "box1", Rect{10, 10, 50, 50});
    NewGraphObject<TestConnector>(context, "rel", 50, 100, 30);
    NewGraphObject<TestNote>(context, "note", Rect{60, 10, 90, 50});
    NewGraphObject<TestTitleBlock>(context, Rect{200, 200, 300, 300});
    TestBox& hidden = NewGraphObject<TestBox>(context, "hidden", Rect{0, 0, 5, 5});
    hidden.SetVisible(false);

    context.DrawAll(false);
    std::vector<std::string> order;
    for (const auto& c : context.Recorded().Of("TextOut")) {
        order.push_back(c.text);
        EXPECT_EQ(c.pen.mode, PenMode::Copy);
    }
    // The connector and the title block come first although box1 was created before them; the
    // hidden box leaves no text.
    EXPECT_EQ(order, (std::vector<std::string>{"rel", "title", "box1", "note"}));
}

// A fresh context counts as dirty, so the first pass assigns the sides and clears the flag, and
// the second pass skips that step. After the move the third pass runs the hook again, which makes
// two calls in total.
TEST_F(DrawPass, ConnectorSidesOnceAfterAChange) {
    context.DrawAll(false);
    context.DrawAll(false);
    EXPECT_EQ(context.HookNames(), (std::vector<std::string>{"AssignConnectorSides"}));
    EXPECT_FALSE(context.Dirty());

    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    box.MoveTo(20, 20);
    EXPECT_TRUE(context.Dirty());
    context.DrawAll(false);
    EXPECT_EQ(context.hooks.size(), 2u);
}

TEST_F(DrawPass, FeedbackIsPaintedLastWithNotXorAndNeverOnPaper) {
    context.FixedSettings().pageVisible = false;
    NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    context.Shadow().SetBoundsRect({5, 6, 25, 36});
    context.Shadow().Show();

    context.DrawAll(false);
    const auto& calls = context.Recorded().calls;
    const int box = context.Recorded().IndexOf("TextOut", "A");
    // The search for the outline starts right after the box's text, so the test stops here if that
    // text was not recorded.
    ASSERT_GE(box, 0);
    std::vector<std::vector<int32_t>> outline;
    for (size_t i = box + 1; i < calls.size(); ++i) {
        if (calls[i].op == "MoveTo" || calls[i].op == "LineTo") {
            // With NotXor, drawing the same outline a second time restores the pixels beneath it.
            EXPECT_EQ(calls[i].pen.mode, PenMode::NotXor);
            outline.push_back(calls[i].args);
        }
    }
    EXPECT_EQ(outline, (std::vector<std::vector<int32_t>>{{5, 6}, {25, 6}, {25, 36}, {5, 36}, {5, 6}}));
    EXPECT_EQ(context.Recorded().Pen().mode, PenMode::Copy);

    context.Recorded().calls.clear();
    context.SetPrinting(true);
    context.DrawAll(false);
    EXPECT_EQ(context.Recorded().Count("LineTo"), 0);
}

TEST_F(DrawPass, PrimitivesTranslateToThePageBeingDrawn) {
    // Column 2 starts at x = 300 and row 3 at y = 400; that origin is subtracted, so (310, 450)
    // becomes (10, 50).
    context.SetPage(2, 3);  // pages are 300 by 200
    context.TextOut(310, 450, "t");
    context.Rectangle(300, 400, 320, 430);
    context.PutPixel(310, 450);
    // -40000 - 300 is below the 16-bit minimum and stops at -32768 instead of wrapping round.
    context.LineTo(-40000, 0);
    const auto& calls = context.Recorded().calls;
    EXPECT_EQ(calls[0].args, (std::vector<int32_t>{10, 50}));
    EXPECT_EQ(calls[1].args, (std::vector<int32_t>{0, 0, 20, 30}));
    EXPECT_EQ(calls[2].args, (std::vector<int32_t>{310, 450, 0}));  // pixels are not translated
    EXPECT_EQ(calls[3].args, (std::vector<int32_t>{-32768, -400}));
}

TEST_F(DrawPass, PrintMappingTurnsTheYAxisUp) {
    context.SetMapMode(MapMode::LoEnglish);
    // Row 2 starts at y = 200, so 250 becomes 50 down the page and is then negated to -50. The
    // corner height of the rounded rectangle changes sign too.
    context.SetPage(1, 2);
    context.MoveTo(20, 250);
    context.RoundRect(0, 200, 100, 300, 15, 15);
    context.FillRect({0, 200, 10, 210});
    const auto& calls = context.Recorded().calls;
    EXPECT_EQ(calls[0].args, (std::vector<int32_t>{20, -50}));
    EXPECT_EQ(calls[1].args, (std::vector<int32_t>{0, 0, 100, -100, 15, -15}));
    EXPECT_EQ(calls[2].args, (std::vector<int32_t>{0, 0, 10, -10}));

    context.ApplyMapMode();
    EXPECT_EQ(context.Recorded().calls.back().op, "MapModeLoEnglish");
}

TEST_F(DrawPass, TextExtentsComeFromTheMetricsInDiagramUnits) {
    // The zoom must not scale the extents: four characters still measure 28 units, and an empty
    // string still has the line height of 13.
    context.SetViewportExtent(140);
    EXPECT_EQ(context.TextWidth("abcd"), 28);
    EXPECT_EQ(context.TextHeight(""), 13);
}

TEST_F(DrawPass, LayoutPassConnectorsFirstThenFlushesPendingAreas) {
    NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    // One area is left pending to show that the layout pass hands it to the sink and empties the
    // list.
    context.UpdateList().AddRect({0, 0, 10, 10});
    context.LayoutAll();
    EXPECT_EQ(context.UpdateList().Count(), 0);
    EXPECT_EQ(context.Sink().rects.size(), 1u);
    EXPECT_EQ(context.Recorded().Count("MapMode"), 2);  // the pass's and the box's
}

TEST_F(DrawPass, RenderToDrawsOnTheOtherCanvasAndGivesTheFirstBack) {
    context.FixedSettings().pageVisible = false;
    NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    Font font;
    font.name = "Arial";
    font.size = 10;
    context.SetFont(font);
    RecordingCanvas paper;
    context.RenderTo(paper, false);
    EXPECT_EQ(paper.Count("TextOut"), 1);
    EXPECT_EQ(paper.Of("TextOut")[0].font.face, font);
    EXPECT_EQ(context.Recorded().Count("TextOut"), 0);
    // paper ends with this test body while the fixture's context lives on, so the context must not
    // keep drawing to it.
    EXPECT_EQ(&context.Canvas(), &context.Recorded());
}

}  // namespace
}  // namespace zentaro::testing
