#pragma once

#include <string_view>

#include "model/common/Text.h"

namespace zentaro {

struct ScriptingContext;
class RunObjectProviders;
class TProjekt;
class TTemplate;

inline constexpr const char* kVerificationTemplateName = "Verification";
inline constexpr int kVerificationCategory = 7;

// The enabled verification script (CATEGORY 7) of that name: in the language, then "ENU", then
// "---". With a model its templates (only when modelTemplates), its customised and its built-in
// database definition's and the user's and the built-in system templates are searched, in that
// order per language; without one the built-in and then the user's system templates.
TTemplate* FindVerificationTemplate(const ScriptingContext& context, std::string_view name, std::string_view language,
                                    TProjekt* model, bool modelTemplates);

// What a check by script looks at: the model by its stored check options, or what a database
// script is made of (the same without the data-flow diagram's checks).
enum class VerifyScope { Model, DatabaseScript };

// The unattended model check by script: the "Verification" template in the user's language runs
// "DefineVariables" (when it has one) and "Main" with "Verify" on the model, its options the
// model's (the scope may turn some off). Script errors show no box: each becomes an error line.
// The lines are appended to lines; true when no error was counted, also when no template or
// engine could run.
bool VerifyByScript(ScriptingContext& context, TProjekt& model, StringList& lines,
                    VerifyScope scope = VerifyScope::Model);

// Makes "Verify" a run object: a collector on the run's model with the model's check options.
void RegisterVerifyObject(RunObjectProviders& providers);

}  // namespace zentaro
