#pragma once

#include <string>
#include <string_view>

#include "duktape.h"

// Texts across the engine boundary: the program's are Windows-1250, the engine's CESU-8 (UTF-8
// with characters beyond U+FFFF as two surrogate sequences).
namespace zentaro::js {

// Characters without a Windows-1250 form become '?' (a surrogate pair one '?'); *lossy tells.
std::string ToProgramText(std::string_view engineText, bool* lossy = nullptr);
// The value at idx coerced to a string, in the program's text.
std::string ProgramTextAt(duk_context* ctx, duk_idx_t idx, bool* lossy = nullptr);
void PushProgramText(duk_context* ctx, std::string_view text);

}  // namespace zentaro::js
