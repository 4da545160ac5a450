/*
 * The findings come by value, so the question is added as the last line of a private copy; No and
 * Cancel both give false.
 */
#include "editors/logic/common/ConfirmSave.h"

#include "model/common/Services.h"

namespace zentaro {

bool ConfirmSaveDespite(UiPrompt& prompt, StringList findings, std::string_view question) {
    if (findings.empty()) {
        return true;
    }
    findings.emplace_back(question);
    return prompt.Ask(TrimRightBlanks(JoinLines(findings)), PromptIcon::Warning, PromptButtons::YesNoCancel) ==
           PromptAnswer::Yes;
}

}  // namespace zentaro
