#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "generator/engine/IScriptHost.h"
#include "generator/manager/ConsoleLines.h"
#include "generator/manager/TemplateScriptRunner.h"
#include "project/settings/TListScriptLang.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// Plays a script: each function name runs what the test set for it.
class FakeTemplateHost : public IScriptHost {
public:
    bool Run(const ScriptRequest&, Variant&) override { return false; }
    SyntaxCheck CheckSyntax(const std::string& language, const std::string& code, ScriptSyntaxError& error) override {
        checked.push_back(language + ":" + code);
        if (syntaxError) {
            error = *syntaxError;
            return SyntaxCheck::Failed;
        }
        return SyntaxCheck::Passed;
    }
    bool RunTemplate(const TemplateRunRequest& request) override {
        calls.push_back(request.language + ":" + request.function);
        auto at = functions.find(request.function);
        if (at == functions.end()) {
            throw std::runtime_error("The method \"" + request.function + "\" was not found in the script...");
        }
        at->second(request);
        return true;
    }

    std::optional<ScriptSyntaxError> syntaxError;
    std::map<std::string, std::function<void(const TemplateRunRequest&)>> functions;
    std::vector<std::string> checked;
    std::vector<std::string> calls;
};

class TemplateScriptRunnerTest : public ::testing::Test {
protected:
    TemplateScriptRunnerTest() {
        script.LANGUAGE = TTemplate::kJScript;
        script.MAINSCRIPT = true;
        script.NAME = "report";
    }

    TestProject p;
    TListScriptLang languages{"/nonexistent/ScriptList.ini"};
    FakeTemplateHost host;
    ConsoleLines log;
    TemplateScriptRunner runner{GeneratorScripting{&host, &languages, ""}, p.global.prompt, log};
    TTemplate& script = p.build.Template("report", "function Main() {}");
};

TEST_F(TemplateScriptRunnerTest, ASyntaxErrorPutsTheCaretOnItsPlaceCountedFromOne) {
    host.syntaxError = ScriptSyntaxError{2, 4};
    EXPECT_EQ(runner.Check(TTemplate::kJScript, "a\r\nb\r\n  x y"), (CaretPlace{3, 5}));
    EXPECT_EQ(host.checked, std::vector<std::string>{"JScript:a\r\nb\r\n  x y"});
    host.syntaxError.reset();
    EXPECT_EQ(runner.Check(TTemplate::kJScript, "ok"), std::nullopt);
    EXPECT_EQ(runner.Check(TTemplate::kNoLanguage, "ok"), std::nullopt);
    EXPECT_EQ(host.checked.size(), 2u);
}

TEST_F(TemplateScriptRunnerTest, AScriptErrorInMainIsShownAndLoggedCountedFromOne) {
    host.functions["Main"] = [](const TemplateRunRequest& request) {
        request.log.Write("written before");
        request.onError("Microsoft JScript runtime error\r\nTemplate report", "x is not defined", 2, 4);
        throw std::runtime_error("script error");
    };
    runner.RunMain(script, p.model);
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    const std::string& text = p.global.prompt.shown[0].text;
    EXPECT_NE(text.find("Line: 3\r\n"), std::string::npos);
    EXPECT_NE(text.find("Column: 5\r\n"), std::string::npos);
    EXPECT_EQ(text.rfind("Source: Microsoft JScript runtime error", 0), 0u);
    EXPECT_EQ(p.global.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(p.global.prompt.shown[0].buttons, PromptButtons::Cancel);
    EXPECT_EQ(JoinLines(log.Lines()), "written before\r\n" + text);
    EXPECT_FALSE(runner.Running());
}

TEST_F(TemplateScriptRunnerTest, MainWritesToTheLogAndTwoWritesMakeOneLine) {
    host.functions["Main"] = [](const TemplateRunRequest& request) {
        request.log.Write("a");
        request.log.Write("b");
        request.log.WriteLine("c");
        request.log.WriteLine("next");
    };
    runner.RunMain(script, p.model);
    EXPECT_EQ(log.Lines(), (StringList{"abc", "next"}));
    EXPECT_EQ(host.calls, std::vector<std::string>{"JScript:Main"});
}

TEST_F(TemplateScriptRunnerTest, ARunStartedDuringARunIsRefused) {
    host.functions["Main"] = [this](const TemplateRunRequest&) {
        EXPECT_TRUE(runner.Running());
        EXPECT_FALSE(runner.DefineVariables(script, p.model));
    };
    runner.RunMain(script, p.model);
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(p.global.prompt.shown[0].text, "Script is running");
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_FALSE(runner.Running());
}

TEST_F(TemplateScriptRunnerTest, DefineVariablesFillsTheVariablesAndAMissingFunctionShowsNothing) {
    runner.Variables().AddVariable("old", "Old", TTemplateVariable::kText);
    EXPECT_FALSE(runner.DefineVariables(script, p.model));
    EXPECT_EQ(runner.Variables().Count(), 0);
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_TRUE(log.Lines().empty());

    host.functions["DefineVariables"] = [](const TemplateRunRequest& request) {
        request.variables.AddVariable("title", "Title", TTemplateVariable::kText);
    };
    EXPECT_TRUE(runner.DefineVariables(script, p.model));
    ASSERT_EQ(runner.Variables().Count(), 1);
    EXPECT_EQ(runner.Variables().GetItem(0)->Name, "title");
}

TEST_F(TemplateScriptRunnerTest, SelectingDefinesOnlyExecutableScriptsAndModelScriptsOnlyWhenAllowed) {
    TTemplate userScript(nullptr);
    userScript.LEVEL = TTemplate::kUserSystem;
    userScript.LANGUAGE = TTemplate::kJScript;
    userScript.MAINSCRIPT = true;
    EXPECT_TRUE(TemplateScriptRunner::DefinesOnSelect(userScript, p.model));
    userScript.MAINSCRIPT = false;
    EXPECT_FALSE(TemplateScriptRunner::DefinesOnSelect(userScript, p.model));
    userScript.MAINSCRIPT = true;
    userScript.LANGUAGE = TTemplate::kNoLanguage;
    EXPECT_FALSE(TemplateScriptRunner::DefinesOnSelect(userScript, p.model));

    EXPECT_FALSE(TemplateScriptRunner::DefinesOnSelect(script, p.model));
    p.model.ScriptsOfModel = ScriptConsent::Allowed;
    EXPECT_TRUE(TemplateScriptRunner::DefinesOnSelect(script, p.model));
}

}  // namespace
}  // namespace zentaro::testing
