/*
 * Records each text, then answers from the buttons alone, so the caller's flow goes on without a
 * user.
 */
#include "model/common/QuietPrompt.h"

namespace zentaro {

PromptAnswer QuietPrompt::Ask(const std::string& text, PromptIcon, PromptButtons buttons) {
    messages_.push_back(text);
    return SafeAnswer(buttons);
}

PromptAnswer QuietPrompt::SafeAnswer(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::YesNo:
            return PromptAnswer::No;
        case PromptButtons::Cancel:
        case PromptButtons::YesNoCancel:
        case PromptButtons::YesNoCancelAll:
        case PromptButtons::OkCancel:
            break;
    }
    // Shared by the sets of buttons that have a Cancel, and by a value outside the enumeration.
    return PromptAnswer::Cancel;
}

}  // namespace zentaro
