#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "scripting/host/HostFixture.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/objects/ScriptTextFile.h"
#include "scripting/objects/TConsoleStringList.h"
#include "scripting/runner/ConsoleRun.h"
#include "scripting/runner/ScriptTemplateRunner.h"
#include "support/SourceFolder.h"
#include "support/project/FakeGlobal.h"

// The shipped add-ins of the system definition file and the console samples, run on the sample
// model as the program runs them.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

fs::path SourcePath(const std::string& relative) {
    return SourceFolder() / relative;
}

std::string Golden(const std::string& name) {
    return ReadFile(SourcePath("tests/scripting/runner/golden/" + name));
}

struct SampleFixture : HostFixture {
    SampleFixture() {
        global.LoadShippedDefinitions();
        settings.files = dir.Path().string();
        context.definitions = &global.Definitions();
        context.ui = &ui;
        context.dates = &dates;
        if (!LoadFromFile(model, SourcePath("data/samples/sample.dm2"))) {
            throw std::runtime_error("the sample model did not load");
        }
    }

    // The console's run of a sample file: its "Log" lines joined by CR LF.
    std::string Console(const std::string& sample, TProjekt* on) {
        TConsoleStringList log(
            dates, [] {}, settings);
        ConsoleScript script;
        script.text = cp1250::ToUtf8(JoinLines(LoadScriptTextFile(SourcePath("data/samples/scripts/" + sample))));
        script.languageId = TTemplate::kJScript;
        script.model = on;
        EXPECT_TRUE(RunConsoleScript(context, script, log));
        return JoinLines(log.Lines);
    }

    TempFolder dir;
    FakeGlobal global;
    TProjekt model{global};
    FakeScriptUi ui;
    FakeDateFormatter dates;
};

TEST(SampleAddIns, StartUpPutsBothAddInsIntoTheMenu) {
    SampleFixture f;
    RunEventScripts(f.context, kEventAppStart, nullptr);
    std::vector<std::string> items;
    for (const TMMItem& item : f.context.menuManager.Items()) {
        items.push_back(item.Caption + " -> " + item.TemplateName + "." + item.FunctionName);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Model statistics -> AddInModelStats.Main",
                                               "Export entities to CSV... -> AddInExportCsv.Main"}));
    EXPECT_TRUE(f.Boxes().empty());
}

TEST(SampleAddIns, StatisticsCountTheActiveModel) {
    SampleFixture f;
    RunScriptTemplate(f.context, "AddInModelStats", "Main", &f.model);
    RunScriptTemplate(f.context, "AddInModelStats", "Main", nullptr);
    EXPECT_EQ(f.Boxes(), (std::vector<std::string>{
                             "Entities: 4\nAttributes: 14\nIndexes: 1\nDictionary types: 0",
                             "Model statistics need an open model: open or activate a model window first."}));
    EXPECT_EQ(f.model.RunningScripts, 0);
}

TEST(SampleAddIns, TheCsvExportWritesTheChosenFile) {
    SampleFixture f;
    f.ui.chosen = f.dir / "chosen.csv";
    RunScriptTemplate(f.context, "AddInExportCsv", "Main", &f.model);
    ASSERT_EQ(f.ui.requests.size(), 1u);
    EXPECT_EQ(f.ui.requests[0].filter, "CSV files (*.csv)");
    EXPECT_EQ(f.ui.requests[0].defaultExt, "csv");
    EXPECT_EQ(ReadFile(f.ui.chosen), Golden("AddInExportCsv.csv"));
    EXPECT_TRUE(f.Boxes().empty());

    // A cancelled chooser writes nothing and is no error.
    fs::remove(f.ui.chosen);
    f.ui.chosen.clear();
    RunScriptTemplate(f.context, "AddInExportCsv", "Main", &f.model);
    EXPECT_TRUE(f.Boxes().empty());
    EXPECT_TRUE(fs::is_empty(f.dir.Path()));
}

struct ConsoleSampleCase {
    const char* sample;
    const char* golden;
};

class ConsoleSamples : public ::testing::TestWithParam<ConsoleSampleCase> {};

TEST_P(ConsoleSamples, WriteTheirLogOnTheSampleModel) {
    SampleFixture f;
    EXPECT_EQ(f.Console(GetParam().sample, &f.model), Golden(GetParam().golden));
    EXPECT_TRUE(f.Boxes().empty());
    EXPECT_EQ(f.Console(GetParam().sample, nullptr), "No model: run this script from a model window.\r\n");
}

INSTANTIATE_TEST_SUITE_P(Samples, ConsoleSamples,
                         ::testing::Values(ConsoleSampleCase{"ListEntities.js", "ListEntities.log"},
                                           ConsoleSampleCase{"SortByColumns.js", "SortByColumns.log"},
                                           ConsoleSampleCase{"ExportCsv.js", "ExportCsv.log"}));

TEST(ConsoleSamples, TheCsvSampleSavesIntoTheFilesFolder) {
    SampleFixture f;
    f.Console("ExportCsv.js", &f.model);
    EXPECT_EQ(ReadFile(f.dir / "entities.csv"), Golden("entities.csv"));
}

}  // namespace
}  // namespace zentaro::testing
