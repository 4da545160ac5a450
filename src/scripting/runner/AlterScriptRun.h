#pragma once

#include "scripting/host/TScriptEngine.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro {

struct ScriptingContext;
class TConsole;
class TProjekt;
class TProjZmeny;
class TTemplate;

inline constexpr const char* kAlterScriptTemplateName = "AlterScript";
inline constexpr const char* kNoAlterScriptMessage = "No \"AlterScript\" template was found for the database %s.";

// One run of the alter-script template over a finished comparison.
struct AlterScriptRun {
    TProjZmeny& changes;
    TProjekt& oldModel;
    TProjekt& newModel;
    TConsole& log;  // the caller's, bound to its window
    ScriptRunOptions options{};
    // Where the engine's errors go; none: the engine's error box.
    TScriptEngine::ErrorHandler onScriptError{};
};

enum class AlterScriptOutcome { Ran, NoTemplate, Refused, NoEngine };

// The "AlterScript" template of the new model's database for the "defaultlanguage" setting (or
// "---"), searched as the model searches; nullptr when there is none.
TTemplate* FindAlterScriptTemplate(const ScriptingContext& context, TProjekt& newModel);

// The run's objects, in their order: "TextStream", "Log", "SysUtils" (members global), "Model" and
// "NewModel" (both the new model), "OldModel", "Changes", "Scripting".
ScriptObjects AlterScriptObjects(ScriptingContext& context, const AlterScriptRun& run);

// Runs "Main" of the template with the run's objects; the engine and the text stream are freed
// afterwards, also when an error leaves. Without a template the user is told so; a template of the
// model runs only with the user's leave for that model's scripts. A missing "Main" raises
// EScriptingError.
AlterScriptOutcome RunAlterScript(ScriptingContext& context, const AlterScriptRun& run);

}  // namespace zentaro
