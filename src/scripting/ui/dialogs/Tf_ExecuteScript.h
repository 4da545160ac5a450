#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scripting/ui/dialogs/Tf_ExecScript.h"

namespace zentaro {

class ExecuteScript;

// The dialog that a script opens through "SysUtils".ExecuteScript: the versions of one template.
class Tf_ExecuteScript : public Tf_ExecScript {
    Q_OBJECT

public:
    Tf_ExecuteScript(TGlobal& program, ScriptingContext& context, TProjekt* model, const std::string& templateName);
};

// Opens the dialog modally and frees it once it is closed. Empty texts and zero sizes keep the
// dialog's own; texts are model text.
void ShowExecuteScript(TGlobal& program, ScriptingContext& context, TProjekt* model, const std::string& caption,
                       const std::string& templateName, const std::string& functionName, int32_t width, int32_t height);

// Makes the dialog what "SysUtils".ExecuteScript opens, on the model that activeModel answers.
void InstallExecuteScript(TGlobal& program, ScriptingContext& context, std::function<TProjekt*()> activeModel);

}  // namespace zentaro
