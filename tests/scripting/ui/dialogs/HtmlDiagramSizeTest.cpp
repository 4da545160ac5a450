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
// (33554432 pixels, 32767 along a side) at the largest whole percentage; a report that ran well
// logs only what it wrote.
namespace zentaro::testing {
namespace {

TEST(HtmlDiagramSize, APictureBeyondThePagesBoundsIsMadeSmaller) {
    struct Case {
        const char* name;
        Rect box;
        AreaSize made;
    };
    const std::vector<Case> cases = {
        {"within", {100, 100, 1000, 600}, {1000, 600}},
        {"too many pixels: 28 %", {0, 0, 20000, 20000}, {5600, 5600}},
        {"too wide: 32 %", {0, 0, 100000, 50}, {32000, 16}},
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
        EXPECT_TRUE(TemplateLog(f.view.log).empty()) << JoinLines(f.view.log);
    }
}

}  // namespace
}  // namespace zentaro::testing
