#pragma once

#include <string_view>

#include "model/common/Text.h"

namespace zentaro {

class UiPrompt;

// Shows an editor's validation findings followed by `question` and asks Yes/No/Cancel.
// No findings: true without asking; otherwise true only for Yes.
bool ConfirmSaveDespite(UiPrompt& prompt, StringList findings, std::string_view question);

}  // namespace zentaro
