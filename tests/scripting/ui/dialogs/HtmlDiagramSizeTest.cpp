#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "diagram/export/TExportGraph.h"
#include "scripting/reports/HtmlTemplateFixture.h"
#include "support/diagram/FakeImageRenderer.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

// The diagram page of the shipped model report: its picture at 100 %, or within the page's bounds
// (33554432 pixels, 32767 along a side) at the largest whole percentage, which the log names.
namespace zentaro::testing {
namespace {

TEST(HtmlDiagramSize, APictureBeyondThePagesBoundsIsMadeSmallerAndTheLogSaysSo) {
    struct Case {
        const char* name;
        Rect box;
        AreaSize made;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"within", {100, 100, 1000, 600}, {1000, 600}, ""},
        {"too many pixels",
         {0, 0, 20000, 20000},
         {5600, 5600},
         "The diagram of 20000 x 20000 pixels is shown at 28 % (5600 x 5600 pixels)."},
        {"too wide",
         {0, 0, 100000, 50},
         {32000, 16},
         "The diagram of 100000 x 50 pixels is shown at 32 % (32000 x 16 pixels)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlTemplateFixture f;
        TestContext diagram;
        diagram.AddShape(new TestBox(diagram, "a", c.box));
        FakeImageRenderer renderer(diagram, f.settings);
        auto target = std::make_shared<ExportTarget>(ExportTarget{diagram, f.settings, renderer});
        f.context.runObjects.Register("ExportImage", [&](TProjekt*) {
            return std::unique_ptr<TZNAO>(std::make_unique<TExportGraph>(target, f.folder.Path()));
        });
        auto dialog = f.HtmlDialog(kHtmlReportCategory);
        const std::vector<std::string>& captions = dialog->TemplateCaptions();
        const auto report = std::find(captions.begin(), captions.end(), "Model report");
        ASSERT_NE(report, captions.end());
        dialog->ChooseTemplate(static_cast<int>(report - captions.begin()));
        dialog->SetOutputFile((f.folder / "out" / "report.htm").string());
        std::filesystem::create_directories(f.folder / "out");

        ASSERT_TRUE(dialog->Generate()) << JoinLines(f.view.log);
        EXPECT_TRUE(f.Boxes().empty()) << f.Boxes().front();
        ASSERT_EQ(renderer.renders.size(), 1u);
        EXPECT_EQ(renderer.renders[0].width, c.made.width);
        EXPECT_EQ(renderer.renders[0].height, c.made.height);
        EXPECT_TRUE(std::filesystem::exists(f.folder / "out/Img/report_diagram.png"));
        const std::vector<std::string> log = TemplateLog(f.view.log);
        EXPECT_EQ(log, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
    }
}

}  // namespace
}  // namespace zentaro::testing
