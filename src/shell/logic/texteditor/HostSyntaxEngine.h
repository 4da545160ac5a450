#pragma once

#include "shell/logic/texteditor/ScriptSyntaxCheck.h"

namespace zentaro {

struct ScriptingContext;

// The text editor's syntax check on the script host: it only compiles, so nothing of the script
// runs. A language the host does not run gives no engine (the host has said so).
ScriptEngineFactory HostSyntaxEngineFactory(const ScriptingContext& context);

}  // namespace zentaro
