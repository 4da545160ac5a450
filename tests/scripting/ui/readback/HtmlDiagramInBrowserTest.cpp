#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diagram/export/TExportGraph.h"
#include "diagram/qt/QImageRenderer.h"
#include "diagram/qt/window/tf_design.h"
#include "scripting/reports/HtmlTemplateFixture.h"
#include "support/BrowserCheck.h"
#include "support/shell/FakeDocumentEnvironment.h"

// The model report of a model open in a diagram window shows the diagram's picture, which the
// browser decodes.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

TEST(HtmlDiagramInBrowser, TheDiagramPageShowsThePictureOfTheModelsWindow) {
    if (!BrowserAvailable()) {
        GTEST_SKIP() << "chromium is not installed: the HTML report is not loaded in a browser";
    }
    HtmlTemplateFixture f;
    FakeDocumentEnvironment environment(f.project.global);
    auto built = std::make_unique<TProjekt>(f.project.global);
    built->SetDatabase(kTestDatabaseId);
    built->ApplyDatabaseDefaults();
    BuildReportModel(*built);
    std::unique_ptr<tf_design> window(tf_design::OpenProjectWindow(nullptr, environment, std::move(built)));
    ASSERT_NE(window, nullptr);
    window->resize(800, 600);
    window->show();
    QImageRenderer renderer;
    auto target = std::make_shared<ExportTarget>(ExportTarget{window->Controller(), f.settings, renderer});
    f.context.runObjects.Register("ExportImage", [&](TProjekt*) {
        return std::unique_ptr<TZNAO>(std::make_unique<TExportGraph>(target, f.folder.Path()));
    });

    TempFolder work;
    for (const char* type : {kStyledType, kPlainType}) {
        const std::string folder = type == std::string(kStyledType) ? "styled" : "plain";
        auto dialog = f.HtmlDialog(kHtmlReportCategory, {}, &window->Project());
        ASSERT_FALSE(f.GenerateHtml(*dialog, "Model report", type, work / folder).empty()) << folder;
        EXPECT_TRUE(fs::exists(work / folder / "Img/report_diagram.png")) << folder;
    }

    const BrowserCheck check =
        CheckPagesInBrowser(work.Path(), {"styled/report.htm", "plain/report.htm"}, work / "browser");
    ASSERT_FALSE(check.lines.empty()) << "the harness did not finish:\n" << check.run.output;
    EXPECT_EQ(check.lines.back(), "DONE");
    for (const char* folder : {"styled", "plain"}) {
        for (const char* page : {"report_diagram.htm", "report_diagramB.htm", "report_diagramM.htm"}) {
            const std::string line = std::string("OK page ") + folder + "/" + page;
            EXPECT_NE(std::find(check.lines.begin(), check.lines.end(), line), check.lines.end()) << line;
        }
    }
    for (const std::string& line : check.lines) {
        EXPECT_FALSE(line.starts_with("FAIL")) << line;
    }

    const char* shots = std::getenv("ZENTARO_SCREENSHOT_DIR");
    const fs::path png = (shots != nullptr ? fs::path(shots) : work / "screenshots") / "html-template-diagram.png";
    const BrowserShot shot = ScreenshotInBrowser(work / "styled/report_diagram.htm", png, work / "browser");
    EXPECT_TRUE(shot.written) << shot.run.output;
}

}  // namespace
}  // namespace zentaro::testing
