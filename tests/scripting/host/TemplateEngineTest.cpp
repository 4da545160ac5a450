/*
 * Runs small templates that call one another through the Scripting object and checks which
 * template answers, how long its globals live and how its errors are shown. The fixture places
 * templates on several levels, from system up to user database, or in the model itself; a call by
 * name looks the template up and runs it in a nested engine. Most scripts return a value built so
 * that a wrong level, a shared global or a swapped argument would give a different result. The
 * last three tests cover the user's consent, which model templates need before they run.
 */
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "model/common/QuietPrompt.h"
#include "scripting/objects/TZNAO_Translator.h"

namespace zentaro::testing {
namespace {

TEST(TemplateEngine, OwnFunctionsThroughScriptingTakeTheArgumentsInOrder) {
    TemplateFixture f;
    // The template defines its own InterfaceName, but Scripting.InterfaceName still answers with
    // the engine's name: a built-in member wins over a script function of the same name.
    TTemplate& a = f.System("A",
                            "function F(a, b) { return typeof a + a + b; }\n"
                            "function InterfaceName() { return 'mine'; }\n"
                            "function Main() { return Scripting.F(1, 'a') + ' ' + Scripting.InterfaceName; }");
    EXPECT_EQ(f.Text(a), "number1a TScriptEngine2");
    EXPECT_TRUE(f.prompt.shown.empty());
}

// Gives each level a function that returns the level's name, so the result of a call tells which
// template was reached.
std::string Which(const std::string& answer) {
    return "function Which() { return '" + answer + "'; }\n";
}

TEST(TemplateEngine, InheritedReachesTheLevelBelowOnly) {
    TemplateFixture f;
    f.System("T", Which("system"));
    TTemplate& user =
        f.UserSystem("T", Which("user system") + "function Main() { return Scripting.inherited.Which(); }");
    TTemplate& database = f.Database("T", Which("database") +
                                              "function Main() { return Scripting.inherited.Which() + ','"
                                              " + Scripting.T.Which(); }");
    TTemplate& custom = f.UserDatabase(
        "T", Which("user database") +
                 "function Main() { try { return Scripting.inherited.Which(); } catch (e) { return 'none'; } }");
    EXPECT_EQ(f.Text(user), "system");
    EXPECT_EQ(f.Text(user, false), "system") << "without a model the global lists";
    // Without the inherited call first, Scripting.T would not mean the lower template; from then
    // on it does for the rest of the run, so both halves read "user system".
    EXPECT_EQ(f.Text(database), "user system,user system") << "after inherited the name is the lower one";
    EXPECT_EQ(f.Text(custom), "database");
    // The database level directly below belongs to a model, and without one it is missing. The
    // search does not go further down to the user system template, so inherited fails and the
    // script returns 'none'.
    EXPECT_EQ(f.Text(custom, false), "none") << "without a model only levels 0 and 1";
}

TEST(TemplateEngine, InheritedOfTheLowestLevelIsNotFound) {
    TemplateFixture f;
    // Reading inherited is enough to fail, without calling anything on it, and the script can
    // catch this as a TypeError.
    TTemplate& t = f.System("T", "function Main() { try { Scripting.inherited; } catch (e) { return e.name; } }");
    EXPECT_EQ(f.Text(t), "TypeError");
}

TEST(TemplateEngine, TheOwnNameIsAFreshEngineWithFreshGlobals) {
    TemplateFixture f;
    TTemplate& t = f.System("T",
                            "var n = 0;\nfunction Count() { return ++n; }\n"
                            "function Main() { Count(); Count(); return Scripting.T.Count() + Scripting.T.Count(); }");
    // Main raises its own n to 2, but Scripting.T starts again from 0 and lives on for the second
    // call, giving 1 + 2 = 3. Sharing the globals would give 3 + 4 = 7, and a new engine per call
    // 1 + 1 = 2.
    EXPECT_EQ(f.Run(t), Variant::FromI4(3));
}

TEST(TemplateEngine, NestedGlobalsLastForTheRunAndSiblingsHaveTheirOwn) {
    TemplateFixture f;
    f.System("B", "var n = 0;\nfunction Inc() { return ++n; }");
    TTemplate& a = f.System("A", "function Main() { Scripting.B.Inc(); return Scripting.B.Inc(); }");
    EXPECT_EQ(f.Run(a), Variant::FromI4(2));
    // Both engines exist at the same time and run the same template. Each must get its own B, or
    // the second run would continue counting and answer 4.
    auto first = f.Engine(a);
    auto second = f.Engine(a);
    Variant one;
    Variant two;
    first->RunMain(JoinLines(a.VALUE), one);
    second->RunMain(JoinLines(a.VALUE), two);
    EXPECT_EQ(one, Variant::FromI4(2));
    EXPECT_EQ(two, Variant::FromI4(2));
}

TEST(TemplateEngine, ObjectsAndResultsPassBetweenTemplates) {
    TemplateFixture f;
    f.System("B",
             "function Sum(o) { return o.x + o.y(); }\n"
             "function Make() { return { v: 7, twice: function () { return this.v * 2; } }; }\n"
             "function Log2() { Log.Note('from B'); }");
    TTemplate& a = f.System("A",
                            "function Main() { var o = Scripting.B.Make(); Scripting.B.Log2();\n"
                            "  return Scripting.B.Sum({ x: 2, y: function () { return 3; } }) + o.twice() + o.v; }");
    // Sum gives 2 + 3 = 5, twice gives 14 and v is 7, together 26. The functions are called across
    // engines in both directions, and twice must still find its object through this.
    EXPECT_EQ(f.Run(a), Variant::FromI4(26));
    EXPECT_EQ(f.log.notes, std::vector<std::string>{"from B"}) << "a nested engine has the same objects";
}

struct SearchCase {
    bool translator;
    const char* currentLng;
    const char* expected;
};

class TemplateLanguage : public ::testing::TestWithParam<SearchCase> {};

// The nested template exists for two languages and once under "---", which serves as the fallback.
// A wanted language with no template of its own, such as deu, ends there, and so does a run
// without a Translator.
TEST_P(TemplateLanguage, ComesFromTheTranslator) {
    TemplateFixture f;
    // The enu template is added first, so an answer of 'any' cannot come from simply taking the
    // first B in the list.
    f.System("B", "function Say() { return 'enu'; }", "enu");
    f.System("B", "function Say() { return 'any'; }", "---");
    f.System("B", "function Say() { return 'csy'; }", "csy");
    TTemplate& a = f.System("A", "function Main() { return Scripting.B.Say(); }");
    TZNAO_Translator translator;
    translator.CurrentLng = GetParam().currentLng;
    auto engine = f.Engine(a);
    if (GetParam().translator) {
        // The engine finds the language through the item of this name, so it has to be added
        // before the run.
        engine->AddNamedItem("Translator", translator.GetDispatch(), false);
    }
    Variant result;
    engine->RunMain(JoinLines(a.VALUE), result);
    EXPECT_EQ(result, Variant::FromString(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Search, TemplateLanguage,
                         ::testing::Values(SearchCase{false, "", "any"}, SearchCase{true, "", "enu"},
                                           SearchCase{true, "csy", "csy"}, SearchCase{true, "deu", "any"}));

TEST(TemplateEngine, AnErrorInANestedTemplateNamesItAndIsShownOnce) {
    TemplateFixture f;
    f.System("T", "function Fail() {\n  throw new Error('bad');\n}");
    TTemplate& a = f.System("A", "function Main() { Scripting.T.Fail(); }");
    f.Run(a);
    // The error passes through two engines on its way out. The inner one shows it, with the
    // template's name and its own line, and the outer one must not show it again.
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text,
              "Source: JScript runtime error\r\nTemplate T\r\nDescription: bad\r\nLine 2");

    TTemplate& catching =
        f.System("C", "function Main() { try { Scripting.T.Fail(); } catch (e) { return e.message; } }");
    EXPECT_EQ(f.Text(catching), "bad") << "the caller can catch it";
    // T's engine shows its box before the caller has a chance to catch the error, so catching does
    // not suppress it; the count includes the box from the first run.
    EXPECT_EQ(f.prompt.shown.size(), 2u) << "shown by T's engine only";
}

TEST(TemplateEngine, ABrokenNestedTemplateIsReportedOnce) {
    TemplateFixture f;
    f.System("Broken", "function F( {");
    TTemplate& a = f.System("A",
                            "function Main() { var n = 0;\n"
                            "  for (var i = 0; i < 5; i++) { try { Scripting.Broken.F(); } catch (e) { n++; } }\n"
                            "  Scripting.Broken.G(); }");
    f.Run(a);
    // Five caught calls and a last uncaught one all meet the same syntax error. The first attempt
    // shows it, and the later ones fail without another box, even the one that ends the run.
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_NE(f.prompt.shown[0].text.find("JScript compilation error\r\nTemplate Broken"), std::string::npos)
        << f.prompt.shown[0].text;
}

struct BadCase {
    const char* name;
    const char* main;
    const char* shown;  // the one box
};

class BadNestedCalls : public ::testing::TestWithParam<BadCase> {};

// All the faulty templates are set up for every case, and the case's main script picks the one to
// call. The expected text is searched for inside the box, since the box also holds the source and
// the place of the error.
TEST_P(BadNestedCalls, GiveOneClearError) {
    TemplateFixture f;
    TTemplate& vb = f.System("Vb", "Function F\nEnd Function");
    vb.LANGUAGE = TTemplate::kVBScript;
    // R calls itself through Scripting, so every call opens another nested level and nothing but
    // the depth limit ends it.
    f.System("R", "function Main() { return Scripting.R.Main(); }");
    // Main and f0 .. f999 are the 1001 members one engine can hand out.
    std::string many = "function Main() { for (var i = 0; i <= 1000; i++) { Scripting['f' + i](); } }\n";
    // Defines f0 to f1000, one function more than can be handed out next to Main. The loop in Main
    // therefore succeeds up to f999 and fails at its last step, on a function that does exist in
    // the text.
    for (int i = 0; i <= 1000; ++i) {
        many += Format("function f%d() {}\n", i);
    }
    f.System("Many", many);
    TTemplate& a = f.System("A", GetParam().main);
    f.Run(a);
    ASSERT_EQ(f.prompt.shown.size(), 1u) << GetParam().name;
    EXPECT_NE(f.prompt.shown[0].text.find(GetParam().shown), std::string::npos) << f.prompt.shown[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, BadNestedCalls,
    ::testing::Values(BadCase{"missing", "function Main() { Scripting.Nowhere.F(); }", "has no member Nowhere"},
                      BadCase{"language", "function Main() { Scripting.Vb.F(); }",
                              "Scriping language VBScript is not supported."},
                      BadCase{"recursion", "function Main() { Scripting.R.Main(); }",
                              "Templates call each other too deeply (more than 32 levels)."},
                      BadCase{"members", "function Main() { Scripting.Many.Main(); }", "has no member f1000"}));

TEST(ModelTemplates, RunOnlyWithTheUsersLeaveAskedOncePerModel) {
    TemplateFixture f;
    TTemplate& m = f.Model("M", "function Main() { Log.Note('ran'); }");
    // One answer is prepared for two runs. The boxes are then the question, the refusal of the
    // first run and the refusal of the second.
    f.prompt.answers = {PromptAnswer::No};
    f.Run(m);
    f.Run(m);
    EXPECT_TRUE(f.log.notes.empty());
    ASSERT_EQ(f.prompt.shown.size(), 3u);
    EXPECT_EQ(f.prompt.shown[0].text,
              "The model \"\" contains script templates. Scripts can read and write files and start programs. Run "
              "them?");
    EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_NE(f.prompt.shown[1].text.find("The script template M of the model was not run."), std::string::npos);
    EXPECT_EQ(f.prompt.shown[2].text, f.prompt.shown[1].text) << "the answer is kept: no second question";

    // A new fixture is needed because the refusal is kept with the first one's model and would
    // decide these runs as well.
    TemplateFixture g;
    TTemplate& allowed = g.Model("M", "function Main() { Log.Note('ran'); }");
    TTemplate& caller = g.System("S", "function Main() { Scripting.M.Main(); }");
    g.prompt.answers = {PromptAnswer::Yes};
    g.Run(allowed);
    // The second run reaches the model template from a system template. The consent given for the
    // direct run covers this way too, so the prompt still holds one box.
    g.Run(caller);
    EXPECT_EQ(g.log.notes, (std::vector<std::string>{"ran", "ran"}));
    EXPECT_EQ(g.prompt.shown.size(), 1u);
    EXPECT_EQ(g.p.model.ScriptsOfModel, ScriptConsent::Allowed);
}

TEST(ModelTemplates, WhereNobodyCanAnswerTheyDoNotRun) {
    TemplateFixture f;
    QuietPrompt quiet;
    // Takes everything from the fixture except the prompt. The engine below is built by hand on
    // this context, so Log has to be added to it here.
    ScriptingContext context{quiet, f.languages, f.clock, f.settings, [] {}};
    TTemplate& m = f.Model("M", "function Main() { Log.Note('ran'); }");
    TScriptEngine2 engine(context, "JScript", &m);
    engine.AddNamedItem("Log", f.log.GetDispatch(), false);
    Variant result;
    engine.RunMain(JoinLines(m.VALUE), result);
    EXPECT_TRUE(f.log.notes.empty());
    ASSERT_EQ(quiet.Messages().size(), 1u) << "no question";
    EXPECT_NE(quiet.Messages()[0].find("was not run"), std::string::npos);
    // The mark stays as it was, so a later run in front of a user can still ask.
    EXPECT_EQ(f.p.model.ScriptsOfModel, ScriptConsent::NotAsked) << "nobody's answer is not kept";
}

// The script is the same as in the model tests; what differs is where the template is kept, and
// that alone decides whether consent is needed.
TEST(ModelTemplates, TheUsersOwnSystemTemplatesRunWithoutAQuestion) {
    TemplateFixture f;
    TTemplate& t = f.UserSystem("U", "function Main() { Log.Note('ran'); }");
    f.Run(t);
    EXPECT_EQ(f.log.notes, std::vector<std::string>{"ran"});
    EXPECT_TRUE(f.prompt.shown.empty());
}

}  // namespace
}  // namespace zentaro::testing
