/*
 * Stores the same two-page report with and without CSS, damages a copy of the plain one, and lets
 * one browser run walk the three start pages. The run comes back as text lines, which are picked
 * by prefix and compared with full expected lists. The damaged copy proves that a missing picture
 * is reported, so the absence of other failures carries weight. The screenshots come last and
 * still need the stored pages in the temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/common/Maker.h"
#include "scripting/reports/HtmlFixture.h"
#include "support/BrowserCheck.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Sorts what it finds, so a comparison does not depend on the order in which the browser visited
// the pages. The expected lists must be in sorted order too.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    std::sort(found.begin(), found.end());
    return found;
}

// The two-page report with CSS on and off, stored as a script stores it, and a copy of the plain
// one with a picture removed, walked by the browser in one run.
TEST(HtmlInBrowser, EveryFramePictureLinkAndAnchorOfTheReportLoads) {
    if (!BrowserAvailable()) {
        GTEST_SKIP() << "chromium is not installed: the HTML report is not loaded in a browser";
    }
    TempFolder work;
    MakeStyleRoot(work / "styles");
    for (const bool css : {true, false}) {
        TZNAO_HTML html(work / "styles", {});
        WriteTwoPageReport(html, work / (css ? "css" : "plain"), css);
        ASSERT_EQ(StoreReport(html).front(), work / (css ? "css" : "plain") / "rep.htm");
    }
    // Copied only after both reports are stored, and damaged only in the copy, so plain/ stays
    // whole for its own check.
    fs::copy(work / "plain", work / "broken", fs::copy_options::recursive);
    fs::remove(work / "broken/Img/bullet.gif");

    const BrowserCheck check =
        CheckPagesInBrowser(work.Path(), {"css/rep.htm", "plain/rep.htm", "broken/rep.htm"}, work / "browser");
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(check.lines.empty()) << "the harness did not finish:\n" << check.run.output;
    EXPECT_EQ(check.lines.back(), "DONE");

    std::vector<std::string> pages;
    // Folders and files are listed in byte order ('.' sorts before 'B', so rel.htm precedes
    // relB.htm), which makes the 3 * 7 = 21 lines match the sorted result without another sort.
    for (const char* folder : {"broken", "css", "plain"}) {
        for (const char* file : {"entB.htm", "entM.htm", "entR.htm", "rel.htm", "relB.htm", "relM.htm", "rep.htm"}) {
            pages.push_back(std::string("OK page ") + folder + "/" + file);
        }
    }
    EXPECT_EQ(Matching(check.lines, "OK page "), pages);
    // The list is exact: a failure in css/ or plain/, or of another kind in broken/, would break
    // it as well.
    EXPECT_EQ(Matching(check.lines, "FAIL"), (std::vector<std::string>{
                                                 "FAIL image Img/bullet.gif in broken/entB.htm",
                                                 "FAIL image Img/bullet.gif in broken/entM.htm",
                                                 "FAIL image Img/bullet.gif in broken/relM.htm",
                                             }));
    for (const std::string& external : Matching(check.lines, "EXTERNAL ")) {
        EXPECT_EQ(external, std::string("EXTERNAL ") + kMakerWebAddress) << "only the maker's page is linked";
    }

    const char* shots = std::getenv("ZENTARO_SCREENSHOT_DIR");
    // With the variable set, the pictures outlive the test; otherwise they land in its temporary
    // folder.
    const fs::path folder = shots != nullptr ? fs::path(shots) : work / "screenshots";
    for (const char* report : {"css", "plain"}) {
        const fs::path png = folder / (std::string("html-report-") + report + ".png");
        const BrowserShot shot = ScreenshotInBrowser(work / report / "rep.htm", png, work / "browser");
        EXPECT_TRUE(shot.written) << shot.run.output;
    }
}

}  // namespace
}  // namespace zentaro::testing
