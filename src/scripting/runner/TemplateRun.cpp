/*
 * Carries out a script run: counts it on the model, starts an engine, names the objects and calls
 * the caller's work. The lifetimes matter most here, since the engine refers to objects and model
 * until it is freed. ScriptRunLock reaches the model through a dispatch handle, looked up anew at
 * each end.
 */
#include "scripting/runner/TemplateRun.h"

#include "project/editing/KeptMigration.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

TProjekt* LockedModel(const DispatchHandle& handle) {
    // A null pointer stays null through the cast, so a run without a model needs no case of its
    // own.
    return dynamic_cast<TProjekt*>(handle.Get());
}

}  // namespace

ScriptRunLock::ScriptRunLock(TProjekt* model) : model_(model != nullptr ? model->GetDispatch() : DispatchHandle()) {
    if (TProjekt* locked = LockedModel(model_)) {
        ++locked->RunningScripts;
    }
}

ScriptRunLock::~ScriptRunLock() {
    // Looked up again, not kept from the constructor, since the model may be gone by now.
    if (TProjekt* locked = LockedModel(model_)) {
        --locked->RunningScripts;
        // A script sets values without marking the model changed; migration must not go on from
        // what it knew before.
        KeptMigration::Drop(*locked);
    }
}

bool RunTemplate(ScriptingContext& context, const TemplateRun& run, ScriptObjects objects,
                 const std::function<void(TScriptEngine2& engine)>& work) {
    // Declared before the engine, so the count falls only after the engine is freed.
    const ScriptRunLock lock(run.model);
    // Declared after the objects, so freed before them.
    TScriptEngine2 engine(context, run.language, &run.scriptTemplate, run.options);
    if (run.onScriptError) {
        engine.OnScriptError = run.onScriptError;
    }
    if (!run.errorUnit.empty()) {
        engine.SetErrorUnit(run.errorUnit);
    }
    engine.SetModel(run.engineSeesModel ? run.model : nullptr);
    if (!engine.Initialized()) {
        return false;
    }
    // Names must be known before work loads any script text that uses them.
    for (const ScriptObjects::Item& item : objects.Items()) {
        engine.AddNamedItem(item.name,
                            item.engine              ? engine.GetDispatch()
                            : item.object != nullptr ? item.object->GetDispatch()
                                                     : DispatchHandle(),
                            item.global);
    }
    work(engine);
    return true;
}

}  // namespace zentaro
