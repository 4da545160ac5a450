#pragma once

#include <functional>
#include <string>

#include "scripting/host/TScriptEngine2.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro {

// One run of a script template, as every runner of the program makes it.
struct TemplateRun {
    TTemplate& scriptTemplate;
    std::string language;  // the engine's language name
    TProjekt* model = nullptr;
    ScriptRunOptions options{};
    // Where the engine's errors go; none: the engine's error box.
    TScriptEngine::ErrorHandler onScriptError{};
    // False: the run counts on the model, but the engine searches nested templates without it.
    bool engineSeesModel = true;
    // What the errors name in place of the template; empty: the template.
    std::string errorUnit{};
};

// Makes the engine for the template's language with the model, names the objects in their order
// and, when the engine started, runs `work` on it. The engine goes first and the objects after
// it, also when an error leaves; the model counts the run as running for the whole of it. False
// when no engine started for the language (the engine has told the user).
bool RunTemplate(ScriptingContext& context, const TemplateRun& run, ScriptObjects objects,
                 const std::function<void(TScriptEngine2& engine)>& work);

// Counts a script run on a model for as long as it lives.
class ScriptRunLock {
public:
    explicit ScriptRunLock(TProjekt* model);
    ~ScriptRunLock();
    ScriptRunLock(const ScriptRunLock&) = delete;
    ScriptRunLock& operator=(const ScriptRunLock&) = delete;

private:
    DispatchHandle model_;  // the model may be freed by its owner regardless
};

}  // namespace zentaro
