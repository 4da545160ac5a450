/*
 * Checks a print run from the first sheet to the last, and the drawing of a single preview page.
 * PrintPages starts the job, draws each page on the canvas that the job returns, asks for a new
 * sheet between pages and ends or aborts the job. While it runs, the context is switched to the
 * print mapping. Both ways of drawing borrow the context that the screen uses, so the tests
 * compare its mapping, page and selection afterwards with what was set before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/print/PrintRun.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

// A job that writes down its steps and the context's state at each sheet; it fails at the sheet
// numbered failAt.
class FakeJob : public PrintJob {
public:
    explicit FakeJob(tgraphcontext& context) : context_(context) {}

    ICanvas& Begin(const std::string& title) override {
        steps.push_back("Begin " + title);
        return canvas;
    }
    void NewSheet() override {
        Check();
        // Noted before the failure below, so a sheet that fails still appears in the steps.
        steps.push_back("NewSheet");
        if (++sheets == failAt) {
            throw std::runtime_error("out of paper");
        }
    }
    void End() override {
        Check();
        steps.push_back("End");
    }
    void Abort() noexcept override { steps.push_back("Abort"); }

    // The page labels drawn on the sheets, in order.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& call : canvas.Of("TextOut")) {
            // Page labels such as "[2,3]" are told from the names of the boxes by their bracket.
            if (call.text.front() == '[') {
                labels.push_back(call.text);
            }
        }
        return labels;
    }

    RecordingCanvas canvas;
    std::vector<std::string> steps;
    // The first sheet comes with Begin, so the count starts at 1 and the first NewSheet makes it
    // 2.
    int sheets = 1;
    // The count only rises from 1 and does not meet 0, so by default no sheet fails.
    int failAt = 0;
    bool printMappingHeld = true;

private:
    void Check() {
        // Once false it stays false, so a single step outside the print mapping is still visible
        // after the run.
        printMappingHeld = printMappingHeld && context_.Printing() && context_.GetMapMode() == MapMode::LoEnglish;
    }
    tgraphcontext& context_;
};

// A box that notes whether it drew as selected.
class SelectionProbe : public TestBox {
public:
    using TestBox::TestBox;
    void Draw() override {
        TestBox::Draw();
        // Asked during the draw, because the selection is hidden only for that time and would look
        // untouched afterwards.
        drewSelected.push_back(Context().IsSelected(this));
    }
    std::vector<bool> drewSelected;
};

class PrintRunTest : public ::testing::Test {
protected:
    PrintRunTest() {
        context.AddShape(new TestBox(context, "a", {800, 2100, 1000, 2300}));
        context.AddShape(new TestBox(context, "b", {1600, 3200, 1800, 3400}));
        // A screen state at 150 %, unlike the print mapping, so that ExpectScreenState can tell
        // whether it was put back.
        context.SetWindowExtent(100, 100);
        context.SetViewportExtent(150, 150);
        context.SetPage(1, 1);
        // Taken after the shapes are added, as the range is built from them: pages (2, 3) to (3,
        // 4), four in all.
        range = PageRange::Of(context);
    }

    void ExpectScreenState() {
        EXPECT_EQ(context.GetMapMode(), MapMode::Anisotropic);
        EXPECT_EQ(context.WindowExtentX(), 100);
        EXPECT_EQ(context.ViewportExtentY(), 150);
        EXPECT_EQ(context.PageColumn(), 1);
        EXPECT_EQ(context.PageRow(), 1);
        EXPECT_FALSE(context.Printing());
        // Laid out again on the screen canvas, in the screen mapping.
        const auto mappings = context.Recorded().Of("MapMode");
        // Guards the back() below. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        ASSERT_FALSE(mappings.empty());
        EXPECT_EQ(mappings.back().args, (std::vector<int32_t>{100, 100, 150, 150}));
        // The mapping is the last thing recorded, so nothing was drawn on the screen canvas after
        // it was set.
        EXPECT_EQ(context.Recorded().calls.back().op, "MapMode");
    }

    TestContext context;
    PageRange range;
};

TEST_F(PrintRunTest, AllPagesOneSheetEachWithTheirLabels) {
    FakeJob job(context);
    PrintPages(context, job, range, kAllPages, "model.dm2");
    // Four pages need three new sheets, because Begin already provides the first.
    EXPECT_EQ(job.steps, (std::vector<std::string>{"Begin model.dm2", "NewSheet", "NewSheet", "NewSheet", "End"}));
    EXPECT_TRUE(job.printMappingHeld);
    // Each sheet shows its own page's label at its top-left corner (y points up in the print
    // mapping).
    const auto labels = job.canvas.Of("TextOut");
    std::vector<std::string> atOrigin;
    for (const auto& call : labels) {
        // Only a label 5 units in from the corner counts, so one drawn elsewhere on the sheet is
        // passed over.
        if (call.text.front() == '[' && call.args == std::vector<int32_t>{5, -5}) {
            atOrigin.push_back(call.text);
        }
    }
    EXPECT_EQ(atOrigin, (std::vector<std::string>{"[2,3]", "[3,3]", "[2,4]", "[3,4]"}));
    ExpectScreenState();
}

TEST_F(PrintRunTest, NoLabelsWithoutPageVisible) {
    context.FixedSettings().pageVisible = false;
    FakeJob job(context);
    // The 3 is a page number in the range, not a count of pages. One page needs no NewSheet.
    PrintPages(context, job, range, 3, "m");
    EXPECT_EQ(job.steps, (std::vector<std::string>{"Begin m", "End"}));
    EXPECT_TRUE(job.Labels().empty());
}

TEST_F(PrintRunTest, AFailingJobIsAbortedAndTheScreenStateComesBack) {
    FakeJob job(context);
    // The third sheet is the second call to NewSheet. The job must then get Abort instead of End,
    // and the exception must still reach the caller.
    job.failAt = 3;
    EXPECT_THROW(PrintPages(context, job, range, kAllPages, "m"), std::runtime_error);
    EXPECT_EQ(job.steps, (std::vector<std::string>{"Begin m", "NewSheet", "NewSheet", "Abort"}));
    ExpectScreenState();
}

TEST_F(PrintRunTest, PreviewFillsThePanelWithOnePageAndPutsTheContextBack) {
    RecordingCanvas panel;
    RenderPreviewPage(context, panel, {3, 4}, 300, 400, true);
    const auto mappings = panel.Of("MapMode");
    ASSERT_FALSE(mappings.empty());
    // A whole page of 750 by 1000 units is mapped onto the panel's 300 by 400 pixels.
    EXPECT_EQ(mappings.front().args, (std::vector<int32_t>{750, 1000, 300, 400}));
    // Box b at (1600, 3200) lies at (100, 200) on page (3, 4).
    const auto text = panel.Of("TextOut");
    // Two page widths and three page heights come off: 1600 - 1500 = 100 and 3200 - 3000 = 200.
    // Here y points down, unlike on the printed sheets.
    EXPECT_NE(std::find_if(text.begin(), text.end(),
                           [](const auto& c) {
                               return c.text == "b" && c.args == std::vector<int32_t>{100, 200};
                           }),
              text.end());
    ExpectScreenState();
}

TEST_F(PrintRunTest, PagesDrawAsPrintedWithoutTheSelectionWhichTheScreenKeeps) {
    // Lies on page (2, 3), the first of the range, so the range from the constructor still fits
    // and both runs below draw the box.
    auto* probe = new SelectionProbe(context, "p", {900, 2200, 950, 2250});
    context.AddShape(probe);
    context.Selection().SetFocus(probe);
    FakeJob job(context);
    PrintPages(context, job, range, 1, "m");
    RecordingCanvas panel;
    RenderPreviewPage(context, panel, {2, 3}, 300, 400, false);
    // One draw for the print and one for the preview at least. Without this check, a box that was
    // not drawn at all would pass the comparison below.
    ASSERT_GE(probe->drewSelected.size(), 2U);
    EXPECT_EQ(probe->drewSelected, std::vector<bool>(probe->drewSelected.size(), false));
    EXPECT_FALSE(context.SelectionHidden());
    EXPECT_TRUE(context.IsSelected(probe));
}

}  // namespace
}  // namespace zentaro::testing
