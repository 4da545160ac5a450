/*
 * Runs the generator's script macros on the real script host instead of a fake one. A macro line
 * is expanded by the generator, the host runs the named template, and the return value becomes the
 * text of the line, while Log output goes to the generator's log. The fixture joins the macro and
 * host fixtures, so there are two prompts, one on each side, and the tests use both to see who
 * asks the user.
 */
#include <gtest/gtest.h>

#include "generator/macros/MacroFixture.h"
#include "scripting/host/HostFixture.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/objects/TVariables.h"
#include "scripting/runner/GeneratorScriptHost.h"
#include "scripting/runner/ScriptTemplateRunner.h"

namespace zentaro::testing {
namespace {

// The generator's script macros on the real script host.
struct RealScriptMacros : MacroFixture, HostFixture {
    RealScriptMacros() {
        context.ui = &ui;
        context.dates = &dates;
        context.definitions = &p.global.Definitions();
        generator.SetScripting({&scripts, &languages, "enu"});
    }
    // The caller picks both list and level, so the same helper makes database templates and model
    // templates.
    TTemplate& Script(TTemplateList& list, uint8_t level, const std::string& name, const std::string& text) {
        TTemplate& t = *list.AddNew();
        t.NAME = name;
        t.LEVEL = level;
        t.LANGUAGE = TTemplate::kJScript;
        t.VALUE = SplitLines(text);
        return t;
    }

    FakeScriptUi ui;
    FakeDateFormatter dates;
    GeneratorScriptHost scripts{context};
};

TEST(GeneratorScripts, MacrosReachARealScriptAndAppendItsResult) {
    RealScriptMacros f;
    f.Script(f.p.definition.Templates, TTemplate::kDatabase, "tpl",
             "Log.Writeln('top level');\n"
             "function f(n, s) { return n + s + Model.EntityCount(); }\n"
             "function Main() { Log.Write('in main'); return typeof Rtf + ',' + typeof ExportImage; }");
    // The argument 2.9 reaches the script as the integer 2; 2 + 'x' gives "2x", and the entity
    // count 5 is appended. An untruncated number would give "2.9x5".
    EXPECT_EQ(f.Line("@SCRIPTPROC(tpl, f, 2.9, 'x')"), "2x5");
    EXPECT_EQ(f.Line("@SCRIPT(tpl)"), "undefined,undefined") << "no providers: left out";
    // Top-level code runs anew for each macro, hence two lines, while Main runs only for @SCRIPT.
    // Its text has no line break because it uses Write.
    EXPECT_EQ(f.host.log.written, "top level\ntop level\nin main");
}

TEST(GeneratorScripts, TheImageExportsMessagesGoToTheGeneratorsLog) {
    RealScriptMacros f;
    // The script asks only for the type of the object, so a TVariables is enough to make
    // ExportImage known.
    f.context.runObjects.Register("ExportImage", [](TProjekt*, const RunObjectProviders::RunLog& log) {
        // The log function may be empty, and calling an empty std::function throws, so it is
        // tested first.
        if (log) {
            log("The image was made smaller");
        }
        return std::unique_ptr<TZNAO>(std::make_unique<TVariables>());
    });
    f.Script(f.p.definition.Templates, TTemplate::kDatabase, "tpl", "function Main() { return typeof ExportImage; }");
    EXPECT_EQ(f.Line("@SCRIPT(tpl)"), "object");
    EXPECT_EQ(f.host.log.written, "The image was made smaller\n");
}

TEST(GeneratorScripts, AModelTemplateAsksOnceAcrossTheGeneratorAndTheRunner) {
    RealScriptMacros f;
    f.Script(f.p.model.ModelTemplates, TTemplate::kModel, "Mine", "function Main() { return 'ran'; }");
    f.host.prompt.answers = {PromptAnswer::Yes};
    EXPECT_EQ(f.Line("@SCRIPT(Mine)"), "ran");
    // Queued on the runner's side so that a second question would be answered with No.
    f.prompt.answers = {PromptAnswer::No};
    RunScriptTemplate(f.context, "Mine", "Main", &f.p.model);
    // The two prompts are added up because either side could ask: one question in total means the
    // generator's Yes also holds for the runner.
    EXPECT_EQ(f.host.prompt.shown.size() + f.prompt.shown.size(), 1u);
}

}  // namespace
}  // namespace zentaro::testing
