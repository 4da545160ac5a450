#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scripting/host/ProgramObjects.h"
#include "scripting/host/RunObjectProviders.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/objects/TMenuManager.h"
#include "scripting/objects/TObjectList.h"
#include "scripting/objects/TStorageInterface.h"

namespace zentaro {

class Clock;
class DateFormatter;
class DateNames;
class DefinitionStore;
class ScriptUi;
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
    // The file choosers, the desktop's "open" and program starts of the script objects; none:
    // the runners make no objects that need them.
    ScriptUi* ui = nullptr;
    // The platform's date texts (Log, SysUtils), the locale's names for date patterns and the
    // date and time of "SysUtils".
    const DateFormatter* dates = nullptr;
    const DateNames* dateNames = nullptr;
    const Clock* wallClock = nullptr;
    // Opens the script dialog of a template (caption, template, function, width, height; 0: the
    // dialog's own); none: "SysUtils".ExecuteScript answers that the dialog is not available.
    std::function<void(const std::string& caption, const std::string& templateName, const std::string& functionName,
                       int32_t width, int32_t height)>
        executeScript{};
    // What "System".CreateOleObject makes, by name; the shell registers the application object.
    ProgramObjects programObjects{};
    // The run objects that parts above the script host make ("Schema", "ExportImage" ...).
    RunObjectProviders runObjects{};
    // The global object store and the add-in menu: one each for the program run.
    TStorageInterface storage{};
    TMenuManager menuManager{};
    // The lists of "SysUtils".DefineInterfaceList: scripts may keep them in the store, so they
    // live until the program ends.
    std::vector<std::unique_ptr<TObjectList>> interfaceLists{};
    // Lets the windows repaint but takes no user input: the pump of the runs without a window of
    // their own (add-in clicks, start-up, generator macros), so nobody closes their model or
    // starts them again meanwhile. None: processPendingEvents.
    std::function<void()> repaintWindows{};
};

}  // namespace zentaro
