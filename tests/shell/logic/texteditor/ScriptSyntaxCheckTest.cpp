/*
 * Checks how a script's text is sent to the syntax engine of its language and how the outcome is
 * reported. The first tests use a fake engine, or none, to see which languages ask for one; the
 * later ones install the factory of the real script host. That factory is shared state, so the
 * fixture empties it after each test. Messages are observed through fake prompts.
 */
#include <gtest/gtest.h>

#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/ScriptingContext.h"
#include "shell/logic/texteditor/HostSyntaxEngine.h"
#include "shell/logic/texteditor/ScriptSyntaxCheck.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {
namespace {

// An engine that fails, at line 0 and column 7, on a text holding "if" without "then".
class FakeEngine : public ScriptSyntaxEngine {
public:
    bool CheckSyntax(const std::string& code) override {
        return code.find("if") == std::string::npos || code.find("then") != std::string::npos;
    }
    int32_t ErrorLine() const override { return 0; }
    int32_t ErrorColumn() const override { return 7; }
};

// A test starts without an engine factory and installs one if it needs it.
class ScriptSyntaxCheckTest : public ::testing::Test {
protected:
    // The installed factory may refer to a test's locals or to its context, so it must not stay
    // behind for the next test.
    ~ScriptSyntaxCheckTest() override { InstallScriptEngineFactory({}); }

    TListScriptLang languages{"/nonexistent/ScriptList.ini"};
    FakeUiPrompt prompt;
};

TEST_F(ScriptSyntaxCheckTest, WithoutAnEngineTheLanguageIsNotSupported) {
    // An unsupported language is not a syntax error: the result says "not failed", and the box is
    // the only sign.
    EXPECT_FALSE(CheckScriptSyntax(2, languages, "if x", prompt).failed);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Scriping language VBScript is not supported.");
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Cancel);
}

TEST_F(ScriptSyntaxCheckTest, SqlIsNotCheckedAndScriptsGoToTheirEngine) {
    std::vector<std::string> asked;
    InstallScriptEngineFactory([&](const std::string& language, UiPrompt&) {
        asked.push_back(language);
        return std::make_unique<FakeEngine>();
    });

    // The fake engine would fail this text, so a passing result and an empty list both show that
    // language 0 never asks for an engine.
    EXPECT_FALSE(CheckScriptSyntax(0, languages, "if x", prompt).failed);
    EXPECT_TRUE(asked.empty());

    const SyntaxCheckResult failed = CheckScriptSyntax(2, languages, "if x = 1", prompt);
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.line, 0);
    EXPECT_EQ(failed.column, 7);
    // The fake accepts this text because it holds "then". The position of the failure before it
    // came from the engine unchanged.
    EXPECT_FALSE(CheckScriptSyntax(1, languages, "if (x) then;", prompt).failed);
    EXPECT_EQ(asked, (std::vector<std::string>{"VBScript", "JScript"}));
    EXPECT_TRUE(prompt.shown.empty());
}

// The check on the script host: it compiles and never runs the script's top-level code.
class HostSyntaxCheckTest : public ScriptSyntaxCheckTest {
protected:
    // The members are complete when this body runs, so the factory gets a finished context.
    HostSyntaxCheckTest() { InstallScriptEngineFactory(HostSyntaxEngineFactory(context)); }

    SteadyScriptClock clock;
    GlobalSettings settings;
    FakeUiPrompt hostPrompt;  // the editor's prompt is the one that must show the boxes
    // Declared last because it takes the prompt, the clock and the settings declared above.
    ScriptingContext context{hostPrompt, languages, clock, settings, [] {}};
};

TEST_F(HostSyntaxCheckTest, NothingOfTheScriptRuns) {
    // Were it run, the script would show a box and end in an error. Passing with both prompts
    // empty means that it was only compiled.
    const std::string script =
        "var out = TextStream; out.Add('x'); out.SaveToFile('/tmp/never.txt');\n"
        "SysUtils.Alert('never');\nthrow new Error('never run');\n";
    EXPECT_FALSE(CheckScriptSyntax(1, languages, script, prompt).failed);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(hostPrompt.shown.empty());
}

TEST_F(HostSyntaxCheckTest, ASyntaxErrorIsShownAndPlacesTheCaretOnItsLine) {
    const SyntaxCheckResult result = CheckScriptSyntax(1, languages, "var a = 1;\nvar b = 2;\nvar = 3;\n", prompt);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(result.column, 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.ends_with("\r\nLine 3")) << prompt.shown[0].text;
}

TEST_F(HostSyntaxCheckTest, OtherLanguagesAreNotSupported) {
    // A factory is installed this time, but it offers no engine for language 2, and the user gets
    // the same message as without any.
    EXPECT_FALSE(CheckScriptSyntax(2, languages, "if x", prompt).failed);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Scriping language VBScript is not supported.");
}

}  // namespace
}  // namespace zentaro::testing
