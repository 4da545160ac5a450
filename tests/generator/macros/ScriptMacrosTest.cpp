/*
 * Expands the script macros and checks which template, language, function and arguments reach the
 * script host. No engine runs: RecordingScriptHost copies each request into its list of calls and
 * answers with a preset result, or reports that the engine did not start. ScriptMacros connects
 * that host to the generator of MacroFixture and adds one template to the database definition. The
 * tests then look at the expanded text, the recorded calls, the log and the questions put to the
 * user.
 */
#include <gtest/gtest.h>

#include "generator/engine/IScriptHost.h"
#include "generator/macros/MacroFixture.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/ModelScripts.h"
#include "project/settings/TListScriptLang.h"

namespace zentaro::testing {
namespace {

// Records each run; answers the result set, with the template current during the run.
class RecordingScriptHost : public IScriptHost {
public:
    // A copy of one request, so that a test can read it after the run is over.
    struct Call {
        std::string templateName;
        std::string language;
        std::string function;
        bool withArguments;
        std::vector<Variant> args;
        // Name and level are read from the generator during the run, because the calling template
        // is current again afterwards.
        std::string currentTemplate;
        int currentLevel;
    };
    explicit RecordingScriptHost(Tgenerator& g) : g_(g) {}

    // The call is recorded before engineStarts is looked at, so an engine that fails to start
    // still counts as a call. On false the result is left untouched.
    bool Run(const ScriptRequest& r, Variant& result) override {
        calls.push_back({r.scriptTemplate.NAME, r.language, r.function, r.withArguments, r.args,
                         g_.CurrentTemplateName(), g_.CurrentTemplateLevel()});
        if (!engineStarts) {
            return false;
        }
        // The parameter hides the member of the same name, hence this->.
        result = this->result;
        return true;
    }

    std::vector<Call> calls;
    Variant result = Variant::FromString("from script");
    bool engineStarts = true;

private:
    // Must outlive the host; in ScriptMacros the generator belongs to the base class and is
    // therefore built first and destroyed last.
    Tgenerator& g_;
};

struct ScriptMacros : MacroFixture {
    ScriptMacros() {
        // Placed in the database definition and not in the model, which is why running it asks the
        // user nothing.
        TTemplate& shipped = *p.definition.Templates.AddNew();
        shipped.NAME = "Shipped";
        shipped.LEVEL = TTemplate::kDatabase;
        shipped.LANGUAGE = TTemplate::kJScript;
        generator.SetScripting({&scripts, &languages, "enu"});
    }
    RecordingScriptHost scripts{generator};
    TListScriptLang languages{"/nonexistent/ScriptList.ini"};
};

TEST(ScriptMacrosTest, EachMacroRunsItsFunctionInItsLanguage) {
    // SCRIPT and SCRIPTPROC use the template's own language, JSCRIPT and VBSCRIPT force theirs,
    // and SCRIPTLANG takes it as second argument. Without a function argument Main is run. Blanks
    // around a name are dropped, so " Shipped " finds the template and "Make " becomes Make.
    const struct {
        std::string line;
        std::string language;
        std::string function;
    } cases[] = {
        {"@SCRIPT( Shipped )", "JScript", "Main"},          {"@JSCRIPT(Shipped)", "JScript", "Main"},
        {"@VBSCRIPT(Shipped)", "VbScript", "Main"},         {"@SCRIPTLANG(Shipped, JavaScript)", "JavaScript", "Main"},
        {"@SCRIPTPROC(Shipped, Make )", "JScript", "Make"},
    };
    for (const auto& c : cases) {
        ScriptMacros f;
        EXPECT_EQ(f.Line(c.line), "from script") << c.line;
        ASSERT_EQ(f.scripts.calls.size(), 1u) << c.line;
        EXPECT_EQ(f.scripts.calls[0].templateName, "Shipped");
        EXPECT_EQ(f.scripts.calls[0].language, c.language) << c.line;
        EXPECT_EQ(f.scripts.calls[0].function, c.function) << c.line;
        EXPECT_EQ(f.scripts.calls[0].currentTemplate, "Shipped");
        // The template itself has level kDatabase; while its script runs the generator reports
        // kError instead.
        EXPECT_EQ(f.scripts.calls[0].currentLevel, TTemplate::kError);
    }
}

TEST(ScriptMacrosTest, ProcedureArgumentsAreWholeNumbersTextsAndTruths) {
    ScriptMacros f;
    f.scripts.result = Variant::FromI4(42);
    // Fractions are cut off towards zero: 2.9 gives 2 where rounding would give 3, and -2.9 gives
    // -2 where rounding down would give -3. The comparison 1 = 1 arrives as a Boolean.
    EXPECT_EQ(f.Line("@SCRIPTPROC(Shipped, f, 2.9, 'x', -2.9, 1 = 1)"), "42");
    const std::vector<Variant>& args = f.scripts.calls.at(0).args;
    ASSERT_EQ(args.size(), 4u);
    EXPECT_TRUE(f.scripts.calls[0].withArguments);
    EXPECT_EQ(args[0].Type(), VariantType::I4);
    EXPECT_EQ(args[0].AsInt(), 2);
    EXPECT_EQ(args[1].AsString(), "x");
    EXPECT_EQ(args[2].AsInt(), -2);
    EXPECT_TRUE(args[3].AsBool());

    // 3000000000 is above 2147483647, the largest I4 value. The error comes before the host is
    // called, so the count below stays at 1.
    EXPECT_EQ(f.Line("@SCRIPTPROC(Shipped, f, 3000000000)").substr(0, 17), "error The number ");
    EXPECT_EQ(f.scripts.calls.size(), 1u);
    f.scripts.result = Variant::MakeNull();
    EXPECT_EQ(f.Line("@SCRIPT(Shipped)"), "");
}

TEST(ScriptMacrosTest, WithoutAnEngineTheTextIsEmptyAndTheLogSaysWhy) {
    ScriptMacros f;
    f.scripts.engineStarts = false;
    EXPECT_EQ(f.Line("@VBSCRIPT(Shipped)"), "");
    EXPECT_EQ(f.host.log.written, "Warning: the script template Shipped was not run: no script engine for VbScript.\n");

    ScriptMacros none;
    // Replaces the connection made by the constructor. Having no host at all must end like a host
    // whose engine does not start: empty text and a warning.
    none.generator.SetScripting({nullptr, &none.languages, "enu"});
    EXPECT_EQ(none.Line("@SCRIPT(Shipped)"), "");
    EXPECT_EQ(none.host.log.written,
              "Warning: the script template Shipped was not run: no script engine for JScript.\n");
    // The template is looked up before the engine matters, so an unknown name stays an error here.
    EXPECT_EQ(none.Line("@SCRIPT(Missing)"), "error Unable to find template Missing");
}

TEST(ScriptMacrosTest, ScriptsThatCameWithTheModelRunOnlyWithTheUsersLeaveAskedOnce) {
    ScriptMacros f;
    f.p.build.Template("Own", "function Main() {}").LANGUAGE = TTemplate::kJScript;
    // One answer serves both expansions, since the consent is remembered.
    f.host.prompt.answers = {PromptAnswer::Yes};
    EXPECT_EQ(f.Line("@SCRIPT(Own)"), "from script");
    EXPECT_EQ(f.Line("@SCRIPT(Own)"), "from script");
    ASSERT_EQ(f.host.prompt.shown.size(), 1u);
    EXPECT_NE(f.host.prompt.shown[0].text.find("contains script templates"), std::string::npos);
    EXPECT_EQ(f.scripts.calls.size(), 2u);
    EXPECT_EQ(f.Line("@SCRIPT(Shipped)"), "from script");  // shipped: never asked about
    EXPECT_EQ(f.host.prompt.shown.size(), 1u);

    ScriptMacros refused;
    refused.p.build.Template("Own", "").LANGUAGE = TTemplate::kJScript;
    refused.host.prompt.answers = {PromptAnswer::No};
    EXPECT_EQ(refused.Line("@SCRIPT(Own)"), "error The script template Own of the model was not run.");
    // A refusal is remembered too: the second try fails with the same message but without a second
    // question, and the host is not called.
    EXPECT_EQ(refused.Line("@SCRIPT(Own)"), "error The script template Own of the model was not run.");
    EXPECT_EQ(refused.host.prompt.shown.size(), 1u);
    EXPECT_TRUE(refused.scripts.calls.empty());
}

TEST(ScriptMacrosTest, InheritedAfterAScriptSearchesBelowTheTemplateThatCalledIt) {
    ScriptMacros f;
    // Two templates share the name Caller, one of the model and one of Customer. With Customer
    // current the second is taken, and its INHERITED must lead to the first. This works only if
    // Caller is the current template again after the script; with Shipped still current the search
    // would start from the wrong name.
    f.p.build.Template("Caller", "model");
    f.p.build.Template("Caller", "@SCRIPT(Shipped)\n@TEMPLATE(INHERITED)", f.customer->ID);
    f.v.SetTableContext(*f.customer);
    EXPECT_EQ(f.Line("@TEMPLATE(Caller)"), "from script\rmodel\r\r");
}

}  // namespace
}  // namespace zentaro::testing
