#pragma once

#include <cstddef>
#include <functional>

#include "scripting/host/ScriptLimits.h"

namespace zentaro {

class DefinitionStore;
class UiPrompt;
class TListScriptLang;
struct GlobalSettings;

// What the script host needs of the program: made once beside the settings object and handed to
// whatever runs scripts.
struct ScriptingContext {
    UiPrompt& prompt;
    const TListScriptLang& languages;
    const ScriptClock& clock;
    // The settings scripts read ("scripting" ScriptTimeLimit ...), as they stand at each run.
    const GlobalSettings& settings;
    // Lets pending window events run (the Log object calls it after each line).
    std::function<void()> processPendingEvents;
    size_t heapLimitBytes = size_t{1} << 30;
    // The system templates that scripts reach without a model; none: not found.
    const DefinitionStore* definitions = nullptr;
};

}  // namespace zentaro
