#pragma once

#include "model/common/Services.h"

class QWidget;

namespace zentaro {

// The program's message boxes: the questions and errors of the plain libraries shown modally over
// the active window, titled with the program's name. While a PromptStandIn scope lives, its
// stand-in answers instead and no box is shown.
class MessageBoxPrompt : public UiPrompt {
public:
    PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override;
    PromptAnswer AskWithHelp(const std::string& text, PromptIcon icon, PromptButtons buttons,
                             int32_t helpContext) override;
    bool CanAnswer() const override;
};

}  // namespace zentaro
