/*
 * Covers how VerifyByScript picks a verification template, runs its script and turns the outcome
 * into lines and a pass or fail. The tests put small templates into the system or model list of a
 * project, call Verify and compare the collected lines. The lines belong to the fixture and pile
 * up over calls, and the recorded prompts show when the user would have been asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/verify/TVerify.h"
#include "scripting/dialogs/ExecScriptFixture.h"
#include "scripting/model/VerifyByScript.h"

// The unattended model check by script, with the real engine and small verification templates.
namespace zentaro::testing {
namespace {

struct VerifyFixture : ExecScriptFixture {
    TTemplate& Verification(TTemplateList& list, uint8_t level, const std::string& language, const std::string& main) {
        TTemplate& t = Add(list, level, kVerificationTemplateName, "function Main() {\n" + main + "\n}", language);
        t.CATEGORY = kVerificationCategory;
        return t;
    }
    TTemplate& SystemVerification(const std::string& language, const std::string& main) {
        return Verification(p.global.Definitions().TypeSets.SystemTemplates, TTemplate::kSystem, language, main);
    }
    // Each template writes its own level, so the lines show which one ran.
    void SystemAndModelVerification() {
        SystemVerification("---", "Verify.Writeln('system');");
        Verification(p.model.ModelTemplates, TTemplate::kModel, "---", "Verify.Writeln('model');");
    }
    bool Verify() { return VerifyByScript(context, p.model, lines); }

    // The first entry is there before the run and shows that Verify appends to the list instead of
    // replacing it.
    StringList lines{"before"};
};

TEST(VerifyByScript, LanguageVersionsAndMissingTemplates) {
    struct Case {
        const char* name;
        std::vector<std::string> versions;  // languages of the system template, each writing its code
        const char* defaultLanguage;
        StringList expected;
    };
    // The order is the default language, then ENU, then "---". With "---", ENU and CSY present and
    // DEU wanted, ENU runs and CSY is passed over. Without a template the check passes and adds
    // nothing.
    const std::vector<Case> cases = {
        {"none", {}, "DEU", {"before"}},
        {"only the neutral version", {"---"}, "DEU", {"before", "---"}},
        {"the user's language wins", {"---", "ENU", "DEU"}, "DEU", {"before", "DEU"}},
        {"English before neutral", {"---", "ENU", "CSY"}, "DEU", {"before", "ENU"}},
        {"no default language", {"---", "ENU"}, "", {"before", "ENU"}},
    };
    for (const Case& c : cases) {
        VerifyFixture f;
        f.settings.defaultlanguage = c.defaultLanguage;
        for (const std::string& language : c.versions) {
            f.SystemVerification(language, "Verify.Writeln('" + language + "');");
        }
        // Other categories and disabled versions never count.
        f.Add(f.p.global.Definitions().TypeSets.SystemTemplates, TTemplate::kSystem, kVerificationTemplateName,
              "function Main() { Verify.AddError('wrong category'); }", c.defaultLanguage);
        // This version has the preferred language, so it would win if disabled templates counted.
        // Its error, like that of the wrong category, would make Verify return false.
        f.SystemVerification(c.defaultLanguage, "Verify.AddError('disabled');").ENABLED = false;
        EXPECT_TRUE(f.Verify()) << c.name;
        EXPECT_EQ(f.lines, c.expected) << c.name;
    }
}

TEST(VerifyByScript, ScriptErrorsBecomeErrorLinesWithoutABox) {
    struct Case {
        const char* name;
        std::string text;
        StringList expected;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"fails after two errors",
         "function Main() {\n  Verify.AddError('one');\n  Verify.AddError('two');\n  Verify.NoSuchMember();\n}",
         {"before", "Errors - one", "Errors - two", "Errors - Script error in Main, line 4: "},
         false},
        {"no DefineVariables", "function Main() { Verify.Writeln('ok'); }", {"before", "ok"}, true},
        {"no Main",
         "function DefineVariables() {}",
         {"before", "Errors - The method \"Main\" was not found in the script..."},
         false},
        {"syntax error",
         "function Main() {\n  Verify.Writeln('x';\n}",
         {"before", "Errors - Script error in Verification, line 2: "},
         false},
        {"clears the count after failing in DefineVariables",
         "function DefineVariables() { null.x = 1; }\nfunction Main() { Verify.CountErrors = 0; }",
         {"before", "Errors - Script error in DefineVariables, line 1: "},
         false},
        {"log lines stay out",
         "function Main() { Log.Writeln('log'); Log.Write('more'); Verify.AddHint('h'); }",
         {"before", "Hints - h"},
         true},
    };
    for (const Case& c : cases) {
        VerifyFixture f;
        TTemplate& t = f.SystemVerification("---", "");
        // Replaces the whole script, since some cases need one without Main or with a syntax
        // error.
        t.VALUE = SplitLines(c.text);
        EXPECT_EQ(f.Verify(), c.passes) << c.name;
        // The loop below indexes both lists by the expected size, so a difference in length has to
        // end the test here.
        ASSERT_EQ(f.lines.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // The engine's own description follows the fixed beginning.
            EXPECT_EQ(f.lines[i].substr(0, c.expected[i].size()), c.expected[i]) << c.name;
        }
        // Script errors must not ask or tell the user anything; the lines are their only way out.
        EXPECT_TRUE(f.prompt.shown.empty()) << c.name;
    }
}

TEST(VerifyByScript, VerifyGetsTheModelsOptionsAndLeavesTheModelAlone) {
    VerifyFixture f;
    f.p.build.Entity("Lonely");  // empty: an error; without a key: a warning
    f.p.model.Checks = {.lValidBasic = true,
                        .lValidDFD = false,
                        .lValidERD = true,
                        .lValidErdDfd = false,
                        .ValidWarning = false,
                        .ValidHint = true,
                        .ValidDuplRel = true,
                        .ValidDuplEnt = true};
    // Clears the mark that the setup may have left, so that the check at the end speaks of the
    // verification alone.
    f.p.model.SetModified(false);
    // A copy, to compare with after the script has changed the option on its Verify object.
    const CheckOptions stored = f.p.model.Checks;
    // The script prints the option it was given, then switches it off on Verify. The expected
    // "basic true" proves the value came from the model, and the unchanged Checks prove the switch
    // did not go back there. VerifyBasic still reports its error after the switch.
    f.SystemVerification("---",
                         "Verify.Writeln('basic ' + Verify.BasicVerification);\n"
                         "Verify.BasicVerification = false;\n"
                         "Verify.VerifyBasic();");

    EXPECT_FALSE(f.Verify());
    // Warnings are off in the model: only the error.
    EXPECT_EQ(f.lines, (StringList{"before", "basic true", "Errors - Entity \"Lonely\" is empty"}));
    EXPECT_EQ(f.p.model.Checks, stored);
    EXPECT_FALSE(f.p.model.IsModified());
}

TEST(VerifyByScript, DeclinedModelTemplateLeavesTheSystemOne) {
    VerifyFixture f;
    f.SystemAndModelVerification();
    // The model's own template runs only with the user's consent; after No the system template
    // takes its place.
    f.prompt.answers = {PromptAnswer::No};
    EXPECT_TRUE(f.Verify());
    EXPECT_EQ(f.lines, (StringList{"before", "system"}));
    ASSERT_EQ(f.prompt.shown.size(), 1u);

    // The answer stays with the model; asked once.
    f.lines.clear();
    // No second answer is prepared, and the prompt count must stay at 1.
    EXPECT_TRUE(f.Verify());
    EXPECT_EQ(f.lines, (StringList{"system"}));
    EXPECT_EQ(f.prompt.shown.size(), 1u);

    // Needs a new fixture, because the first model keeps its No. After Yes the model's template
    // runs instead of the system one, not in addition to it.
    VerifyFixture allowed;
    allowed.SystemAndModelVerification();
    allowed.prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(allowed.Verify());
    EXPECT_EQ(allowed.lines, (StringList{"before", "model"}));
}

TEST(VerifyByScript, ProvidedVerifyObjectTakesTheModelsOptions) {
    VerifyFixture f;
    RegisterVerifyObject(f.context.runObjects);
    // One option is set on and one off, so a mix-up of the two or a constant value would fail
    // below.
    f.p.model.Checks.ValidHint = true;
    f.p.model.Checks.lValidERD = false;
    // Owns the object; the plain pointer taken from it is valid only while this one lives.
    const std::unique_ptr<TZNAO> made = f.context.runObjects.Make("Verify", &f.p.model);
    auto* verify = dynamic_cast<TVerify*>(made.get());
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify->Model, &f.p.model);
    EXPECT_TRUE(verify->ShowHints);
    EXPECT_FALSE(verify->ErdChecks);
}

}  // namespace
}  // namespace zentaro::testing
