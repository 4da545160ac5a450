#include "model/objects/TSubmodel.h"
#include "project/projekt/TProjekt.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TConsoleStringList.h"
#include "scripting/runner/ConsoleRun.h"
#include "scripting/ui/QtScriptUi.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/DispatchCalls.h"

// Scripts on the model of a real diagram window (offscreen).
namespace zentaro {
namespace {

class ModelScriptTest : public testing::MainWindowFixture {
protected:
    ModelScriptTest() : window(*global, Tf_mdimain::Options{{}, false}) {
        context.definitions = &global->Definitions();
        context.ui = &ui;
        context.dates = &dates;
        window.show();
        design = window.OpenFile(SampleCopy("scripted.dm2"));
    }

    Tf_mdimain window;
    SteadyScriptClock clock;
    QtScriptUi ui;
    ScriptingContext context{prompt, global->ScriptLanguages, clock, global->Settings, [] {}};
    IDesignWindow* design = nullptr;
};

// The window would free the model under the running script: the close is refused, the script
// goes on and the window stays.
TEST_F(ModelScriptTest, AScriptCannotCloseTheModelItRunsOn) {
    ASSERT_NE(design, nullptr);
    TProjekt& model = design->Project();
    TConsoleStringList log(
        dates, [] {}, global->Settings);
    ConsoleScript script;
    script.text =
        "function Main() {\n"
        "  try { Model.ModelClose(); } catch (e) { Log.Writeln(e.message); }\n"
        "  Log.Writeln(Model.CountEntities); Log.Writeln(Model.Entities(0).Name); Log.Writeln('end');\n"
        "}";
    script.languageId = TTemplate::kJScript;
    script.model = &model;
    ASSERT_TRUE(RunConsoleScript(context, script, log));
    ASSERT_EQ(log.Lines.size(), 4u);
    EXPECT_EQ(log.Lines[0], kScriptOnModelMessage);
    EXPECT_EQ(log.Lines[1], std::to_string(model.Entities.Count()));
    EXPECT_EQ(log.Lines[2], model.Entities.GetItem(0)->NAME);
    EXPECT_EQ(log.Lines[3], "end");
    EXPECT_EQ(window.ActiveDesign(), design);
    EXPECT_EQ(global->OpenModels().Count(), 1);
    EXPECT_EQ(model.RunningScripts, 0);
}

TEST_F(ModelScriptTest, CurrentSubmodelIdSwitchesTheShownSubmodel) {
    ASSERT_NE(design, nullptr);
    TProjekt& model = design->Project();
    std::unique_ptr<TSubmodel> made = model.NewSubmodel();
    TSubmodel& other = *made;
    model.Submodels.Add(made.release());
    ASSERT_NE(design->CurrentSubmodelId(), other.ID);

    ASSERT_TRUE(testing::PutProp(model, "CurrentSubmodelId", Variant::FromI4(other.ID)).Succeeded());
    EXPECT_EQ(design->CurrentSubmodelId(), other.ID);
    EXPECT_EQ(testing::GetProp(model, "CurrentSubmodelId").value, Variant::FromI4(other.ID));
    ASSERT_TRUE(testing::PutProp(model, "CurrentSubmodelId", Variant::FromI4(4711)).Succeeded());
    EXPECT_EQ(design->CurrentSubmodelId(), other.ID);
    EXPECT_EQ(design->Kind(), DiagramKind::Erd);
}

}  // namespace
}  // namespace zentaro
