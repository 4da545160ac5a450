/*
 * Generates five reports (styled, plain, one of an empty model, and two comparisons), each in its
 * own folder, and has one browser run walk them together. The expected page list is built from the
 * files found in those folders, so a page that no link reaches fails the test just as a broken
 * link does. The browser is also given a list of texts and answers with lines that name a page and
 * a text's index, which ties the checks to the order of that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/common/Maker.h"
#include "scripting/reports/HtmlTemplateFixture.h"
#include "support/BrowserCheck.h"

// Headless Chromium walks the shipped HTML reports as a reader's browser shows them.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

struct Report {
    std::string folder;
    fs::path first;
};

// Sorted, so the result can be compared with the sorted page list whatever the order of the walk.
std::vector<std::string> Lines(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    std::sort(found.begin(), found.end());
    return found;
}

// The texts the body frames must show as text: the first four show the characters that HTML
// escapes; the last two may never show, as they would after a second escaping.
const std::vector<std::string> kTexts = {"Customer <&> \"VIP\"",
                                         "Žluťoučký kůň",
                                         "Jméno \\ {kůň",
                                         "The model has no entities.",
                                         "The models have no differences.",
                                         "&amp;",
                                         "&lt;"};

TEST(HtmlTemplatesInBrowser, EveryFramePictureLinkAndAnchorLoadsAndTheTextsShowIntact) {
    if (!BrowserAvailable()) {
        GTEST_SKIP() << "chromium is not installed: the HTML reports are not loaded in a browser";
    }
    TempFolder work;
    std::vector<Report> reports;
    for (const char* type : {kStyledType, kPlainType}) {
        // A new fixture for each type, so one report leaves nothing behind in the model of the
        // next.
        HtmlTemplateFixture f;
        BuildReportModel(f.project);
        // The std::string makes this compare characters; two const char pointers would compare
        // addresses.
        const std::string folder = type == std::string(kStyledType) ? "styled" : "plain";
        reports.push_back({folder, f.GenerateHtml(type, work / folder)});
    }
    {
        // The model is left unfilled here, which is what brings out text 3, "The model has no
        // entities."
        HtmlTemplateFixture f;
        reports.push_back({"empty", f.GenerateHtml(kStyledType, work / "empty")});
    }
    for (const bool changed : {true, false}) {
        HtmlTemplateFixture f;
        const std::string folder = changed ? "compare" : "equal";
        // The two comparisons also split the styles: the changed pair is written styled and the
        // equal pair plain.
        reports.push_back({folder, f.CompareHtml(changed, changed ? kStyledType : kPlainType, work / folder)});
    }
    std::vector<std::string> starts;
    std::vector<std::string> pages;
    for (const Report& report : reports) {
        // Checked before the walk because the path is used again for the screenshot; the folder
        // name tells which report failed.
        ASSERT_FALSE(report.first.empty()) << report.folder;
        starts.push_back(report.folder + "/report.htm");
        for (const auto& [name, text] : ReportPages(work / report.folder)) {
            pages.push_back("OK page " + report.folder + "/" + name);
        }
    }
    // The reports were added in the order styled, plain, empty, compare, equal, so the collected
    // lines need sorting before they can match.
    std::sort(pages.begin(), pages.end());

    const BrowserCheck check = CheckPagesInBrowser(work.Path(), starts, work / "browser", kTexts);
    ASSERT_FALSE(check.lines.empty()) << "the harness did not finish:\n" << check.run.output;
    EXPECT_EQ(check.lines.back(), "DONE");
    EXPECT_EQ(Lines(check.lines, "OK page "), pages) << "every file is reached, and only those";
    EXPECT_EQ(Lines(check.lines, "FAIL"), std::vector<std::string>{});
    for (const std::string& external : Lines(check.lines, "EXTERNAL ")) {
        EXPECT_EQ(external, std::string("EXTERNAL ") + kMakerWebAddress) << "only the maker's page is linked";
    }
    const std::vector<std::string> shown = Lines(check.lines, "TEXT ");
    // Looks for one exact line: file styled/report_entitiesB.htm and text 0 give "TEXT
    // styled/report_entitiesB.htm 0". The numbers are positions in kTexts, so inserting a text
    // there shifts the numbers used below.
    const auto shows = [&](const std::string& file, int text) {
        return std::find(shown.begin(), shown.end(), "TEXT " + file + " " + std::to_string(text)) != shown.end();
    };
    for (const char* folder : {"styled", "plain"}) {
        for (int text : {0, 1, 2}) {
            EXPECT_TRUE(shows(std::string(folder) + "/report_entitiesB.htm", text)) << folder << " " << kTexts[text];
        }
        EXPECT_TRUE(shows(std::string(folder) + "/report_relationshipsB.htm", 0)) << folder;
    }
    EXPECT_TRUE(shows("empty/report_entitiesB.htm", 3));
    EXPECT_TRUE(shows("compare/report_entitiesB.htm", 0));
    EXPECT_TRUE(shows("equal/report_summaryB.htm", 4));
    for (const std::string& line : shown) {
        // Positions 5 and 6 are the escaped forms &amp; and &lt;, which a reader would see only if
        // a text had been escaped twice. The leading space keeps a number such as 15 from
        // matching.
        EXPECT_FALSE(line.ends_with(" 5") || line.ends_with(" 6")) << "escaped twice: " << line;
    }

    const char* shots = std::getenv("ZENTARO_SCREENSHOT_DIR");
    const fs::path folder = shots != nullptr ? fs::path(shots) : work / "screenshots";
    for (const Report& report : reports) {
        const fs::path png = folder / ("html-template-" + report.folder + ".png");
        const BrowserShot shot = ScreenshotInBrowser(report.first, png, work / "browser");
        EXPECT_TRUE(shot.written) << shot.run.output;
    }
}

}  // namespace
}  // namespace zentaro::testing
