/*
 * Checks script templates for syntax errors and runs their functions through the script host, one
 * run at a time. DefineVariables and RunMain both go through Run and share variables_: the first
 * empties it before its run, the second passes it on as it stands. Errors during a run arrive
 * through a callback to ShowScriptError, while the caller gets just a bool.
 */
#include "generator/manager/TemplateScriptRunner.h"

#include "generator/engine/GeneratorHost.h"
#include "generator/engine/IScriptHost.h"
#include "generator/manager/ConsoleLines.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/ModelScripts.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TListScriptLang.h"

namespace zentaro {

TemplateScriptRunner::TemplateScriptRunner(const GeneratorScripting& scripting, UiPrompt& prompt, ConsoleLines& log)
    : scripting_(scripting), prompt_(prompt), log_(log) {}

std::optional<CaretPlace> TemplateScriptRunner::Check(int32_t language, const std::string& code) {
    // Without a script language or a host there is nothing to compile, and the answer is the same
    // as for correct text: no caret place.
    if (language == TTemplate::kNoLanguage || scripting_.host == nullptr || scripting_.languages == nullptr) {
        return std::nullopt;
    }
    ScriptSyntaxError error;
    // Any result other than Failed counts as no error, so error is read only when the check has
    // filled it.
    if (scripting_.host->CheckSyntax(scripting_.languages->GetLanguageName(language), code, error) !=
        SyntaxCheck::Failed) {
        return std::nullopt;
    }
    return CaretPlace{error.line + 1, error.column + 1};
}

bool TemplateScriptRunner::DefinesOnSelect(const TTemplate& templ, const TProjekt& model) {
    if (templ.LANGUAGE == TTemplate::kNoLanguage || !templ.MAINSCRIPT) {
        return false;
    }
    return !IsModelTemplate(templ) || model.ScriptsOfModel == ScriptConsent::Allowed;
}

bool TemplateScriptRunner::DefineVariables(TTemplate& templ, TProjekt& model) {
    // Tested before the variables are cleared, because the run in progress was handed the same
    // list.
    if (running_) {
        prompt_.Ask(kScriptRunningMessage, PromptIcon::Error, PromptButtons::Cancel);
        return false;
    }
    variables_.Clear();
    return Run(templ, model, "DefineVariables");
}

bool TemplateScriptRunner::RunMain(TTemplate& templ, TProjekt& model) {
    if (running_) {
        prompt_.Ask(kScriptRunningMessage, PromptIcon::Error, PromptButtons::Cancel);
        return false;
    }
    return Run(templ, model, "Main");
}

// Returns what the host reports. It is false without a host or language list, and also when the
// host throws, since ran is then never assigned.
bool TemplateScriptRunner::Run(TTemplate& templ, TProjekt& model, const char* function) {
    if (scripting_.host == nullptr || scripting_.languages == nullptr) {
        return false;
    }
    running_ = true;
    bool ran = false;
    try {
        TemplateRunRequest request{templ,
                                   scripting_.languages->GetLanguageName(templ.LANGUAGE),
                                   function,
                                   model,
                                   variables_,
                                   log_,
                                   [this](const std::string& source, const std::string& description, int32_t line,
                                          int32_t column) { ShowScriptError(source, description, line, column); }};
        ran = scripting_.host->RunTemplate(request);
    } catch (const std::exception&) {
        // Script errors reached the user through ShowScriptError; the run just ends.
    }
    // Reached after a normal return and after a caught exception alike; were it left set, every
    // later run would be refused.
    running_ = false;
    return ran;
}

void TemplateScriptRunner::ShowScriptError(const std::string& source, const std::string& description, int32_t line,
                                           int32_t column) {
    const std::string text = Format(kScriptErrorText, source.c_str(), description.c_str(), line + 1, column + 1);
    prompt_.Ask(text, PromptIcon::Warning, PromptButtons::Cancel);
    log_.AddLines(text);
}

}  // namespace zentaro
