/*
 * Runs a small script on an open document's model and tries to close that document while the
 * script is still running. The attempts are made from the context's repaint callback, which the
 * run calls as the script logs, and their answers are compared once the run is over.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/runner/ScriptTemplateRunner.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

class SteppingClock : public ScriptClock {
public:
    // Time stands still, so no run time ever adds up for the script.
    double Seconds() const override { return 0; }
};

TEST(ScriptRunLock, TheDocumentRefusesToCloseAModelAScriptRunsOn) {
    DocumentFixture f;
    ModelDocument& document = f.Open();
    TTemplate& addIn = *f.p.global.Definitions().TypeSets.SystemTemplates.AddNew();
    addIn.NAME = "AddIn";
    addIn.LANGUAGE = TTemplate::kJScript;
    // The loop logs for i = 0, 1 and 2, which gives the three close attempts expected below.
    addIn.VALUE = {"function Main() { for (var i = 0; i < 3; i++) Log.Writeln(i); }"};

    TListScriptLang languages{std::filesystem::path("/nonexistent/ScriptList.ini")};
    SteppingClock clock;
    FakeDateFormatter dates;
    GlobalSettings settings;
    ScriptingContext context{f.p.global.prompt, languages, clock, settings, [] {}};
    context.definitions = &f.p.global.Definitions();
    context.dates = &dates;
    // Between the Log calls the user tries to close the window.
    std::vector<bool> closed;
    // The callback runs inside RunScriptTemplate, so QueryClose is asked while the model is in
    // use.
    context.repaintWindows = [&] { closed.push_back(document.QueryClose()); };
    RunScriptTemplate(context, "AddIn", "Main", &document.Project());
    EXPECT_EQ(closed, std::vector<bool>(3, false));
    // Each refusal shows its message once, hence three equal questions.
    EXPECT_EQ(f.Questions(), std::vector<std::string>(3, kScriptOnModelMessage));
    EXPECT_TRUE(document.QueryClose()) << "after the run";
}

}  // namespace
}  // namespace zentaro::testing
