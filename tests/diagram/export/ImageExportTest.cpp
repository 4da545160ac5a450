/*
 * Runs ExportImages against a fake renderer and checks what is drawn, which files appear and that
 * the screen state comes back, after success and after failure. The fixture holds the context, the
 * settings and a job that the tests complete with files; the export changes the context and
 * settings while it draws, so ExpectScreenState compares them with the values from the
 * constructor. The remaining tests check the size arithmetic of the export area, from the drawn
 * bounds to an image that keeps within a pixel limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/export/ExportArea.h"
#include "diagram/export/ImageExport.h"
#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "support/FolderEntries.h"
#include "support/TempFolder.h"
#include "support/diagram/FakeImageRenderer.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Two boxes on pages (2, 3) and (3, 4) of 750 x 1000 units.
class ImageExportTest : public ::testing::Test {
protected:
    // The extents of 100 and 150 differ from the job's 750 x 1000 and 30 x 40, so a missing
    // restore shows up. The renderer takes the context and settings, which are declared above it
    // and therefore built first.
    ImageExportTest() : renderer(context, settings) {
        context.AddShape(new TestBox(context, "a", {800, 2100, 1000, 2300}));
        context.AddShape(new TestBox(context, "b", {1600, 3200, 1800, 3400}));
        context.SetWindowExtent(100, 100);
        context.SetViewportExtent(150, 150);
        context.SetBackgroundColor(0x00FFCC);
        settings.printcolor = false;
        job.format = {ImageType::Bmp, 24, 100, false};
        job.source = {750, 1000};
        job.output = {30, 40};
    }

    // Usable as long as a test leaves the constructor's screen values in place. The last recorded
    // call must be MapMode, so nothing may be recorded on the context after the restore.
    void ExpectScreenState() {
        EXPECT_EQ(context.WindowExtentX(), 100);
        EXPECT_EQ(context.ViewportExtentY(), 150);
        EXPECT_EQ(context.PageColumn(), 1);
        EXPECT_EQ(context.PageRow(), 1);
        EXPECT_FALSE(context.Printing());
        EXPECT_FALSE(settings.printcolor);
        EXPECT_EQ(context.Recorded().calls.back().op, "MapMode");
    }

    TestContext context;
    GlobalSettings settings;
    FakeImageRenderer renderer;
    TempFolder folder;
    ExportJob job;
};

TEST_F(ImageExportTest, EveryPageIsDrawnInPrintStateAndWrittenUnderItsName) {
    const PageRange range = PageRange::Of(context);
    // Pages are counted from 1. Columns 2 to 3 and rows 3 to 4 make four pages.
    for (int32_t n = 1; n <= range.Count(); ++n) {
        const PageCode page = range.PageOfIndex(n);
        job.files.push_back({page, PageFileName(folder.Path().string(), page, ImageType::Bmp)});
    }
    std::vector<std::string> progress;
    ExportImages(context, settings, renderer, job,
                 [&progress](int32_t n, int32_t count) { progress.push_back(Format("Page %d of %d", n, count)); });

    EXPECT_EQ(progress, (std::vector<std::string>{"Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"}));
    EXPECT_EQ(FolderEntries(folder.Path()),
              (std::vector<std::string>{"pict_2_3.bmp", "pict_2_4.bmp", "pict_3_3.bmp", "pict_3_4.bmp"}));
    ASSERT_EQ(renderer.renders.size(), 4u);
    // The last page is (3, 4): the window takes the job's source size and the viewport its output
    // size in pixels.
    const auto& last = renderer.renders.back();
    EXPECT_TRUE(last.printColor);
    EXPECT_TRUE(last.printing);
    EXPECT_EQ(last.background, 0x00FFCCu);
    EXPECT_EQ((std::vector<int32_t>{last.width, last.height, last.windowX, last.windowY, last.viewportX, last.viewportY,
                                    last.column, last.row}),
              (std::vector<int32_t>{30, 40, 750, 1000, 30, 40, 3, 4}));
    // 30 x 40 pixels at 24 bits: rows of 92 bytes after 54 bytes of headers.
    EXPECT_EQ(fs::file_size(folder / "pict_3_4.bmp"), 54u + 92u * 40u);
    ExpectScreenState();
    // The boxes are drawn; the page labels of printed pages are not, although "pagevisible" is on.
    ASSERT_TRUE(context.FixedSettings().pageVisible);
    EXPECT_GE(renderer.canvas.IndexOf("TextOut", "a"), 0);
    for (const auto& call : renderer.canvas.calls) {
        EXPECT_FALSE(call.text.starts_with("[")) << call.op << " " << call.text;
    }
}

TEST_F(ImageExportTest, WithoutColourOnWhiteAndAtLeastOnePixel) {
    // Colour off turns off print colour and also replaces the context's 0x00FFCC background with
    // white.
    job.color = false;
    // Zero and negative sizes are both raised to one pixel.
    job.output = {0, -5};
    job.files.push_back({{2, 3}, folder / "one.png"});
    job.format.type = ImageType::Png;
    ExportImages(context, settings, renderer, job);
    ASSERT_EQ(renderer.renders.size(), 1u);
    EXPECT_FALSE(renderer.renders[0].printColor);
    EXPECT_EQ(renderer.renders[0].background, colors::kWhite);
    EXPECT_EQ(renderer.renders[0].width, 1);
    EXPECT_EQ(renderer.renders[0].height, 1);
    EXPECT_TRUE(fs::exists(folder / "one.png"));
}

TEST_F(ImageExportTest, AFailureEndsTheRunKeepsEarlierFilesAndRestoresTheState) {
    struct Case {
        const char* name;
        std::vector<ExportFile> files;
        int failAt;
        std::vector<std::string> left;
    };
    // In the first case the second file has no folder, so the run stops and c.bmp, though its own
    // path is good, is not written. In the second case failAt 1 makes the second render fail, as
    // it counts from zero; -1 causes no failure.
    const std::vector<Case> cases = {
        {"missing folder",
         {{{2, 3}, folder / "a.bmp"}, {{3, 3}, folder / "missing" / "b.bmp"}, {{2, 4}, folder / "c.bmp"}},
         -1,
         {"a.bmp"}},
        {"image too large", {{{2, 3}, folder / "a.bmp"}, {{3, 3}, folder / "b.bmp"}}, 1, {"a.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files and flags from the previous case would otherwise count in this one, so the folder,
        // the recorded renders and the print state start afresh.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        renderer.renders.clear();
        renderer.failAt = c.failAt;
        settings.printcolor = false;
        context.SetPrinting(false);
        job.files = c.files;
        EXPECT_ANY_THROW(ExportImages(context, settings, renderer, job));
        EXPECT_EQ(FolderEntries(folder.Path()), c.left);
        ExpectScreenState();
    }
}

TEST_F(ImageExportTest, AFileThatFailsHalfWayLeavesTheOldFileAndNoPart) {
    WriteFile(folder / "wide.jpg", "old picture");
    // Wider than JPEG allows: libjpeg gives up after the file was begun.
    job.format = {ImageType::Jpeg, 24, 90, false};
    job.output = {70000, 1};
    job.files.push_back({{1, 1}, folder / "wide.jpg"});
    try {
        ExportImages(context, settings, renderer, job);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("JPEG"), std::string::npos) << error.what();
    }
    // A single entry means that no partly written file stays beside the old one.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"wide.jpg"});
    EXPECT_EQ(ReadTextFile(folder / "wide.jpg"), "old picture");
}

TEST(ExportArea, SourceSizeRatioAndScaledBounds) {
    TestContext context;
    // Nothing drawn: a source without height has the ratio 1.
    EXPECT_EQ(SourceArea(context, false), (AreaSize{0, 0}));
    EXPECT_EQ(SourceRatio(SourceArea(context, false)), 1.0);
    EXPECT_EQ(UniformWidth(SourceArea(context, false), 300), 300);

    context.AddShape(new TestBox(context, "a", {100, 50, 1000, 500}));
    // The bounds from the origin with 10 % more on the right and below; a page by the page size.
    EXPECT_EQ(SourceArea(context, false), (AreaSize{1100, 550}));
    EXPECT_EQ(SourceArea(context, true), (AreaSize{750, 1000}));
    EXPECT_EQ(UniformWidth(SourceArea(context, false), 300), 600);
    // A page has the ratio 0.75: 333 * 0.75 = 249.75, cut to 249.
    EXPECT_EQ(UniformWidth(SourceArea(context, true), 333), 249);
    EXPECT_EQ(ScaledBounds(context, 100), (AreaSize{1000, 500}));
    EXPECT_EQ(ScaledBounds(context, 200), (AreaSize{2000, 1000}));
    EXPECT_EQ(ScaledBounds(context, 33), (AreaSize{330, 165}));
}

TEST(ExportArea, FitWithinShrinksInProportionToTheBound) {
    struct Case {
        AreaSize size;
        int64_t maxPixels;
        AreaSize fitted;
    };
    // Sizes over the bound shrink by the square root of bound over area: for 1000 x 500 a bound of
    // 125000 is a quarter of the area, so each side is halved. An area equal to the bound, or
    // empty, stays as it is. In the last row the product 4 * 10^18 needs 64 bits, and 16384
    // squared is exactly 2^28.
    const std::vector<Case> cases = {
        {{1000, 500}, 500000, {1000, 500}},
        {{1000, 500}, 125000, {500, 250}},
        // Rounding never goes past the bound: 129 x 77.46 is cut to 77 rows.
        {{1000, 600}, 10000, {129, 77}},
        // Too narrow to keep its proportions: one column and as many rows as the bound allows.
        {{1, 1000}, 10, {1, 10}},
        {{1000, 1}, 10, {10, 1}},
        {{0, 5000}, 10, {0, 5000}},
        {{2000000000, 2000000000}, int64_t{1} << 28, {16384, 16384}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWithin(c.size, c.maxPixels), c.fitted) << c.size.width << " x " << c.size.height;
    }
}

}  // namespace
}  // namespace zentaro::testing
