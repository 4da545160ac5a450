#pragma once

#include <memory>
#include <string_view>

#include "scripting/host/ScriptLanguage.h"

namespace zentaro {

// The languages the host runs, by name compared trimmed and without regard to case: "JScript" and
// "JavaScript". nullptr for any other name.
std::unique_ptr<ScriptLanguage> CreateScriptLanguage(std::string_view name, ScriptEngineSetup setup);

}  // namespace zentaro
