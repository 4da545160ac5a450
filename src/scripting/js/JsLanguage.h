#pragma once

#include <memory>

#include "scripting/host/ScriptLanguage.h"

namespace zentaro::js {

// A JavaScript (ES5.1) engine with its own heap.
std::unique_ptr<ScriptLanguage> CreateJsLanguage(ScriptEngineSetup setup);

}  // namespace zentaro::js
