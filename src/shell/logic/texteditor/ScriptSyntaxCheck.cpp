/*
 * Turns a language number and a text into a pass or the place of the first reported error. The
 * number becomes a name, the name an engine from one process-wide factory, and that engine lives
 * for a single check. Installing a factory replaces the one before it.
 */
#include "shell/logic/texteditor/ScriptSyntaxCheck.h"

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/settings/TListScriptLang.h"

namespace zentaro {

namespace {

ScriptEngineFactory& InstalledFactory() {
    // Built on the first call, so a factory can be installed even while other static objects are
    // still being constructed.
    static ScriptEngineFactory factory;
    return factory;
}

}  // namespace

void InstallScriptEngineFactory(ScriptEngineFactory factory) {
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<ScriptSyntaxEngine> CreateScriptEngine(const std::string& language, UiPrompt& prompt) {
    if (InstalledFactory()) {
        return InstalledFactory()(language, prompt);
    }
    prompt.Ask(Format("Scriping language %s is not supported.", language.c_str()), PromptIcon::Error,
               PromptButtons::Cancel);
    return nullptr;
}

SyntaxCheckResult CheckScriptSyntax(int32_t languageNumber, const TListScriptLang& languages, const std::string& text,
                                    UiPrompt& prompt) {
    SyntaxCheckResult result;
    if (languageNumber == 0 || languageNumber == kPlainTextSyntax) {
        return result;
    }
    const std::unique_ptr<ScriptSyntaxEngine> engine =
        CreateScriptEngine(languages.GetLanguageName(languageNumber), prompt);
    // No engine gives the same result as a text that parses: failed stays false.
    if (engine == nullptr || engine->CheckSyntax(text)) {
        return result;
    }
    result.failed = true;
    result.line = engine->ErrorLine();
    result.column = engine->ErrorColumn();
    return result;
}

}  // namespace zentaro
