/*
 * Loads reports made with the shipped styles, and the generator's entity list, in a browser. Each
 * test writes its pages into separate folders of one temporary folder and then hands the start
 * pages and the expected number of pages to a shared helper. The helper walks them in one browser
 * run, checks the lines that come back and takes the screenshots. Folder names matter, as each
 * screenshot is named after the folder of its start page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/common/Maker.h"
#include "scripting/reports/EntityListFixture.h"
#include "scripting/reports/HtmlFixture.h"
#include "support/BrowserCheck.h"
#include "support/TempFolder.h"

// The shipped styles and the generator's entity list as a browser shows them.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Keeps the order of the run; its callers look only at the number of lines, at emptiness or at
// each line alone, so no sorting is needed.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    return found;
}

// Walks the pages and expects every one of them loaded, nothing failing and no other site than
// the maker's; then takes a picture of each start page.
void ExpectAllLoad(const TempFolder& work, const std::vector<std::string>& startPages, size_t pages) {
    const BrowserCheck check = CheckPagesInBrowser(work.Path(), startPages, work / "browser");
    // A fatal failure leaves only this function and not the test that called it, so the tests call
    // it as their last step.
    ASSERT_FALSE(check.lines.empty()) << "the harness did not finish:\n" << check.run.output;
    EXPECT_EQ(check.lines.back(), "DONE");
    EXPECT_EQ(Starting(check.lines, "OK page ").size(), pages) << ::testing::PrintToString(check.lines);
    EXPECT_EQ(Starting(check.lines, "FAIL"), std::vector<std::string>());
    for (const std::string& external : Starting(check.lines, "EXTERNAL ")) {
        EXPECT_EQ(external, std::string("EXTERNAL ") + kMakerWebAddress);
    }
    const char* shots = std::getenv("ZENTARO_SCREENSHOT_DIR");
    const fs::path folder = shots != nullptr ? fs::path(shots) : work / "screenshots";
    for (const std::string& start : startPages) {
        // "Sand/rep.htm" becomes shipped-Sand.png. Two start pages in one folder would write to
        // the same picture.
        const fs::path png = folder / ("shipped-" + fs::path(start).parent_path().string() + ".png");
        const BrowserShot shot = ScreenshotInBrowser(work / start, png, work / "browser");
        EXPECT_TRUE(shot.written) << shot.run.output;
    }
}

// Both sheets and both pictures of each style load with the pages, and the plain pages find the
// pictures of None/.
TEST(ShippedHtmlInBrowser, EveryStyleLoadsWithItsSheetsAndPictures) {
    if (!BrowserAvailable()) {
        GTEST_SKIP() << "chromium is not installed: the shipped styles are not loaded in a browser";
    }
    TempFolder work;
    for (const char* style : {"Sand", "Slate", ""}) {
        // The empty name stands for the report without CSS, which is stored in plain/.
        const bool css = *style != '\0';
        TZNAO_HTML html(ShippedStyleRoot(), {});
        const fs::path folder = work / (css ? style : "plain");
        WriteTwoPageReport(html, folder, css, style);
        StoreReport(html);
        if (css) {
            // Looked up on disk as well, so each sheet is known to be stored under its style's
            // name, for example Sand.css and Sand_print.css.
            for (const std::string& sheet : {std::string(style) + ".css", std::string(style) + "_print.css"}) {
                EXPECT_TRUE(fs::exists(folder / sheet)) << sheet;
            }
        }
    }
    // Each of the three reports has seven pages, frames included, so 21 must load.
    ExpectAllLoad(work, {"Sand/rep.htm", "Slate/rep.htm", "plain/rep.htm"}, 3 * 7);
}

// One list comes from an empty model and one from the report model; both must be complete pages,
// even with no entities to show.
TEST(ShippedHtmlInBrowser, TheEntityListLoadsForTheReportModelAndTheEmptyOne) {
    if (!BrowserAvailable()) {
        GTEST_SKIP() << "chromium is not installed: the entity list is not loaded in a browser";
    }
    TempFolder work;
    fs::create_directories(work / "empty");
    fs::create_directories(work / "report");
    EntityListFixture empty;
    // An empty return value counts as a failure, and stopping here avoids sending the browser to a
    // page that may not exist.
    ASSERT_NE(empty.EntityList(work / "empty" / "entities.htm"), "");
    EntityListFixture full;
    BuildReportModel(full.project);
    ASSERT_NE(full.EntityList(work / "report" / "entities.htm"), "");
    // Each entity list is a single page, hence two for the two start pages.
    ExpectAllLoad(work, {"report/entities.htm", "empty/entities.htm"}, 2);
}

}  // namespace
}  // namespace zentaro::testing
