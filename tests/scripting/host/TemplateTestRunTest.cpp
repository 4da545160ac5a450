/*
 * Checks and runs templates through GeneratorScriptHost and records what comes out. RunTemplate
 * hands the host a template, the model, the variables, the log and a callback: script output lands
 * in RecordingLog, runtime errors in errors, and messages to the user in prompt.shown. The
 * variables stay in the fixture between runs, so DefineVariables has to run before a Main that
 * reads them.
 */
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "generator/engine/GeneratorHost.h"
#include "model/objects/TTemplateVariable.h"
#include "scripting/objects/TZNAO_Translator.h"
#include "scripting/runner/GeneratorScriptHost.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

// The Log's calls, one entry each.
struct RecordingLog : GeneratorLog {
    // The hook runs after the entry is stored and while the script is still inside Log.Write, so a
    // test can look at state that exists during a run.
    void Write(const std::string& text) override {
        calls.push_back("write " + text);
        if (onWrite) {
            onWrite();
        }
    }
    void WriteLine(const std::string& text) override { calls.push_back("line " + text); }
    StringList calls;
    std::function<void()> onWrite;
};

// The templates editor's check and test runs on the real engine.
struct TemplateTestRunTest : TemplateFixture, ::testing::Test {
    TemplateTestRunTest() { context.dates = &dates; }

    struct Error {
        std::string description;
        int32_t line;
        int32_t column;
    };
    // True does not mean that the script succeeded: a function that throws still gives true, so
    // tests look at errors as well.
    bool RunTemplate(TTemplate& templ, const std::string& function) {
        return host.RunTemplate(
            {templ, "JScript", function, p.model, variables, log,
             [this](const std::string&, const std::string& description, int32_t line, int32_t column) {
                 errors.push_back({description, line, column});
             }});
    }

    FakeDateFormatter dates;
    // Built before the constructor's body sets context.dates and before a test registers its run
    // objects, so the host has to see later changes to context.
    GeneratorScriptHost host{context};
    TTemplateVariableList variables;
    // Hides the TRecorder of the same name in TemplateFixture: RunTemplate passes this one, while
    // the inherited Engine still uses the other.
    RecordingLog log;
    std::vector<Error> errors;
};

TEST_F(TemplateTestRunTest, TheCheckCompilesWithoutRunningAndPlacesAnError) {
    ScriptSyntaxError error;
    EXPECT_EQ(host.CheckSyntax("JScript", "throw new Error('ran');", error), SyntaxCheck::Passed);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(host.CheckSyntax("JScript", "var a = 1;\r\nvar b = ;", error), SyntaxCheck::Failed);
    EXPECT_EQ(error.line, 1);
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(host.CheckSyntax("Klingon", "x", error), SyntaxCheck::NoEngine);
}

TEST_F(TemplateTestRunTest, DefineVariablesAndMainShareTheVariablesAndWriteTheLog) {
    TTemplate& script = UserSystem("report",
                                   "function DefineVariables() { Variables.DefineVariable('title', 'Title', 0); }\n"
                                   "function Main() { Log.Write('a'); Log.Write(Variables.title);"
                                   " Log.Writeln(Model ? 'model' : 'none'); }");
    ASSERT_TRUE(RunTemplate(script, "DefineVariables"));
    ASSERT_EQ(variables.Count(), 1);
    // Set between the two runs: Main writes this T through Variables.title, which shows that both
    // runs use the same list.
    variables.GetItem(0)->Value = Variant::FromString("T");
    ASSERT_TRUE(RunTemplate(script, "Main"));
    EXPECT_EQ(log.calls, (StringList{"write a", "write T", "line model"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(variables.Count(), 1);
}

TEST_F(TemplateTestRunTest, AMissingFunctionIsQuietAndAScriptErrorGoesToTheHandler) {
    TTemplate& script = UserSystem("report", "function Main() {\n  var x = 1;\n  undefinedThing();\n}");
    EXPECT_TRUE(RunTemplate(script, "DefineVariables"));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(RunTemplate(script, "Main"));
    ASSERT_EQ(errors.size(), 1u);
    // The call is on the template's third line, which is 2 counted from 0.
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(TemplateTestRunTest, TheProvidedObjectsAreMadeForTheModelInTheirOrderAndTheModelCountsTheRun) {
    StringList made;
    // Registered in the reverse of the order expected in made, so the order of making does not
    // come from the order of registration. Verify is not registered and stays undefined in the
    // script.
    for (const char* name : {"ExportImage", "HTML", "Schema", "RTF"}) {
        // The name is captured by value because the loop variable changes before the host calls
        // the factory.
        context.runObjects.Register(name, [&made, name, this](TProjekt* model) {
            made.push_back(std::string(name) + (model == &p.model ? " for the model" : " for another"));
            return std::make_unique<TZNAO_Translator>();
        });
    }
    int running = 0;
    // Main calls Log.Write once, so this reads the count in the middle of the run: 1 there, and
    // back to 0 once RunTemplate has returned.
    log.onWrite = [&] { running = p.model.RunningScripts; };
    TTemplate& script = UserSystem("objects",
                                   "function Main() { Log.Write([typeof RTF, typeof Schema, typeof HTML,"
                                   " typeof ExportImage, typeof Verify, typeof ObjectLists].join(' ')); }");
    ASSERT_TRUE(RunTemplate(script, "Main"));
    EXPECT_EQ(log.calls, StringList{"write object object object object undefined object"});
    EXPECT_EQ(made, (StringList{"RTF for the model", "Schema for the model", "HTML for the model",
                                "ExportImage for the model"}));
    EXPECT_EQ(running, 1);
    EXPECT_EQ(p.model.RunningScripts, 0);
}

}  // namespace
}  // namespace zentaro::testing
