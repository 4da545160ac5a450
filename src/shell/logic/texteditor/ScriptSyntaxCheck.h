#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zentaro {

class TListScriptLang;
class UiPrompt;

// A script engine as the text editor's syntax check uses it.
class ScriptSyntaxEngine {
public:
    virtual ~ScriptSyntaxEngine() = default;
    // Compiles the whole text (UTF-8) without running any of it; an empty text succeeds. On a
    // syntax error the engine has shown it and keeps its line and column (both from 0).
    virtual bool CheckSyntax(const std::string& code) = 0;
    virtual int32_t ErrorLine() const = 0;
    virtual int32_t ErrorColumn() const = 0;
};

// Makes an engine for a language name; nullptr when there is none, after telling the user.
using ScriptEngineFactory = std::function<std::unique_ptr<ScriptSyntaxEngine>(const std::string& language, UiPrompt&)>;

// The scripting host installs its factory at start-up. Until one is installed, every language
// answers "Scriping language %s is not supported.".
void InstallScriptEngineFactory(ScriptEngineFactory factory);
std::unique_ptr<ScriptSyntaxEngine> CreateScriptEngine(const std::string& language, UiPrompt& prompt);

struct SyntaxCheckResult {
    bool failed = false;  // a syntax error; the caret goes to its place
    int32_t line = 0;
    int32_t column = 0;
};

// The editor's choice of a text without highlighting, a log or a report: nothing to check.
inline constexpr int32_t kPlainTextSyntax = -1;

// The check of the editor's text in the chosen language (0 is SQL, which is not checked, and
// kPlainTextSyntax no language): the language's engine parses the text; without an engine nothing
// is parsed.
SyntaxCheckResult CheckScriptSyntax(int32_t languageNumber, const TListScriptLang& languages, const std::string& text,
                                    UiPrompt& prompt);

}  // namespace zentaro
