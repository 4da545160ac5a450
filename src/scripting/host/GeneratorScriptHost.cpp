/*
 * Runs one macro's script in an engine that lives only for this call, so script globals do not
 * pass from run to run. Model and template are named before the code loads, as its global code may
 * use them.
 */
#include "scripting/host/GeneratorScriptHost.h"

#include "model/common/CalcError.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"
#include "scripting/host/TScriptEngine.h"

namespace zentaro {

bool GeneratorScriptHost::Run(const ScriptRequest& request, Variant& result) {
    TScriptEngine engine(context_, request.language);
    if (!engine.Initialized()) {
        return false;
    }
    engine.AddNamedItem("Model", request.model.GetDispatch(), false);
    engine.AddNamedItem("Template", request.scriptTemplate.GetDispatch(), false);
    const std::string code = JoinLines(request.scriptTemplate.VALUE);
    try {
        if (request.withArguments) {
            if (engine.LoadScript(code)) {
                engine.CallMethod(request.function, request.args, result);
            }
        } else {
            engine.RunMethod(code, request.function, result);
        }
    } catch (const EScriptingError& e) {
        // A missing function arrives here; a fault inside the script was reported by the engine,
        // and Run still answers true.
        throw ECalcError(e.what());
    }
    return true;
}

}  // namespace zentaro
