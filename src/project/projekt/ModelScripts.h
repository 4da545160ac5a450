#pragma once

namespace zentaro {

class TProjekt;
class TTemplate;
class UiPrompt;

inline constexpr const char* kModelScriptsQuestion =
    "The model \"%s\" contains script templates. Scripts can read and write files and start programs. Run them?";

// Whether the template came inside a model file (a model or entity template), so that its scripts
// run only with the user's leave.
bool IsModelTemplate(const TTemplate& scriptTemplate);

// Whether the scripts stored in the model (its script templates, its generator script macros) may
// run. The user is asked once per open model; the answer stays with the model while it is open and
// never goes into its file. Where nobody can answer, nothing is asked, the answer is no, and it is
// not kept.
bool AllowModelScripts(TProjekt& model, UiPrompt& prompt);

}  // namespace zentaro
