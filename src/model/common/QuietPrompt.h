#pragma once

#include <string>
#include <vector>

#include "model/common/Services.h"

namespace zentaro {

// A prompt for where nobody can answer (a call of an automation client): it shows nothing, keeps
// every text it is given and answers each question with the answer that changes nothing, No or
// Cancel; a plain message is acknowledged with OK.
class QuietPrompt : public UiPrompt {
public:
    PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override;
    bool CanAnswer() const override { return false; }

    // The texts in the order they came, questions included.
    const std::vector<std::string>& Messages() const { return messages_; }

    static PromptAnswer SafeAnswer(PromptButtons buttons);

private:
    std::vector<std::string> messages_;
};

}  // namespace zentaro
