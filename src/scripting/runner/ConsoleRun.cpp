/*
 * Runs the user's own text as a script through the same RunTemplate that stored templates use.
 * RunConsoleScript puts the language and model into a scratch template, builds the object set and
 * hands both over. The text goes to the engine only inside the callback, so nothing of it runs
 * when the language has no engine.
 */
#include "scripting/runner/ConsoleRun.h"

#include <memory>

#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TConsole.h"
#include "scripting/objects/TCustomListFactory.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/objects/TVariables.h"
#include "scripting/runner/RunObjects.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro {

ScriptObjects ConsoleScriptObjects(ScriptingContext& context, TConsole& log, TProjekt* model) {
    ScriptObjects objects;
    objects.Name("Log", &log);
    objects.Own("SysUtils", std::make_unique<TSysUtils>(context), true);
    NameTextStream(objects, context);
    NameSystem(objects, context);
    objects.Name("Model", model);
    objects.Name("InterfaceList", &context.storage);
    objects.NameEngine("Scripting");
    objects.Own("Variables", std::make_unique<TVariables>());
    objects.Own("ObjectLists", std::make_unique<TCustomListFactory>(context.prompt));
    // Holds the console by reference, so the caller's log must outlive every object that still
    // writes through it.
    const RunObjectProviders::RunLog toLog = [&log](const std::string& line) { log.Writeln(line); };
    NameProvided(objects, context, "Schema", model, toLog);
    // Without a model a script finds neither "Model" nor "ExportImage", not another window's diagram.
    if (model != nullptr) {
        NameProvided(objects, context, "ExportImage", model, toLog);
    }
    return objects;
}

bool RunConsoleScript(ScriptingContext& context, const ConsoleScript& script, TConsole& log) {
    // The engine's template: the user's own text, without a name; its errors name the script instead.
    TTemplate scratch(script.model);
    scratch.LANGUAGE = script.languageId;
    // The values follow the field order of TemplateRun. The empty handler leaves errors to the
    // engine's error box, and false keeps the model from the engine while the run still counts on
    // it. An empty name gives "Script of the console, not saved".
    const TemplateRun run{scratch,
                          context.languages.GetLanguageName(script.languageId),
                          script.model,
                          script.options,
                          {},
                          false,
                          "Script " + (script.name.empty() ? std::string("of the console, not saved") : script.name)};
    return RunTemplate(context, run, ConsoleScriptObjects(context, log, script.model), [&](TScriptEngine2& engine) {
        Variant result;
        engine.RunUtf8Main(script.text, result);
    });
}

}  // namespace zentaro
