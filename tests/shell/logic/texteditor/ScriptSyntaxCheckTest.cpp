#include <gtest/gtest.h>

#include "project/settings/TListScriptLang.h"
#include "shell/logic/texteditor/ScriptSyntaxCheck.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {
namespace {

// An engine that fails, at line 0 and column 7, on a text holding "if" without "then".
class FakeEngine : public ScriptSyntaxEngine {
public:
    bool LoadScript(const std::string& code) override {
        return code.find("if") == std::string::npos || code.find("then") != std::string::npos;
    }
    int32_t ErrorLine() const override { return 0; }
    int32_t ErrorColumn() const override { return 7; }
};

class ScriptSyntaxCheckTest : public ::testing::Test {
protected:
    ~ScriptSyntaxCheckTest() override { InstallScriptEngineFactory({}); }

    TListScriptLang languages{"/nonexistent/ScriptList.ini"};
    FakeUiPrompt prompt;
};

TEST_F(ScriptSyntaxCheckTest, WithoutAnEngineTheLanguageIsNotSupported) {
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

    EXPECT_FALSE(CheckScriptSyntax(0, languages, "if x", prompt).failed);
    EXPECT_TRUE(asked.empty());

    const SyntaxCheckResult failed = CheckScriptSyntax(2, languages, "if x = 1", prompt);
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.line, 0);
    EXPECT_EQ(failed.column, 7);
    EXPECT_FALSE(CheckScriptSyntax(1, languages, "if (x) then;", prompt).failed);
    EXPECT_EQ(asked, (std::vector<std::string>{"VBScript", "JScript"}));
    EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace zentaro::testing
