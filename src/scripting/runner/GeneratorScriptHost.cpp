/*
 * Runs template code for the generator and for the templates editor, and checks syntax for the
 * latter. Run and RunTemplate each build their own object set, then pass it with a callback to the
 * shared zentaro::RunTemplate, which owns the engine. They differ in how errors leave: Run turns
 * script errors into calculation errors, while RunTemplate reports them through the request and
 * ends quietly. CheckSyntax needs neither model nor objects and uses a bare engine.
 */
#include "scripting/runner/GeneratorScriptHost.h"

#include "generator/engine/GeneratorHost.h"
#include "model/common/CalcError.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TConsole.h"
#include "scripting/objects/TCustomListFactory.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/objects/TVariables.h"
#include "scripting/objects/TZNAO_Translator.h"
#include "scripting/runner/RunObjects.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro {

namespace {

// "Log" writing to the generator's log (or the editor's Log tab).
void NameGeneratorLog(ScriptObjects& objects, ScriptingContext& context, GeneratorLog& to) {
    // NameLog gives nullptr when the context has no date texts; the script then has no "Log" and
    // there is nothing to connect. The handlers keep a reference to the generator's log, which
    // must therefore outlive the object set.
    if (TConsole* log = NameLog(objects, context)) {
        log->OnWrite = [&to](TConsole&, const std::string& text) { to.Write(text); };
        log->OnWriteln = [&to](TConsole&, const std::string& text) { to.WriteLine(text); };
        log->OnClear = [&to](TConsole&) { to.Clear(); };
        log->OnSaveToFile = [&to](TConsole&, const std::string& name) { to.SaveToFile(name); };
    }
}

// The generator's objects in the order its scripts get them.
ScriptObjects GeneratorObjects(ScriptingContext& context, const ScriptRequest& request) {
    ScriptObjects objects;
    objects.Name("Model", &request.model);
    NameProvided(objects, context, "Rtf", &request.model);
    objects.Name("Template", &request.scriptTemplate);
    NameGeneratorLog(objects, context, request.log);
    NameTextStream(objects, context);
    NameSystem(objects, context);
    objects.NameEngine("Scripting");
    objects.Own("SysUtils", std::make_unique<TSysUtils>(context), true);
    objects.Own("Variables", std::make_unique<TVariables>());
    objects.Name("InterfaceList", &context.storage);
    objects.Own("Translator", std::make_unique<TZNAO_Translator>());
    objects.Name("MenuManager", &context.menuManager);
    // A second "System" object: scripts of the generator have always been given two.
    NameSystem(objects, context);
    NameProvided(objects, context, "ExportImage", &request.model,
                 [&to = request.log](const std::string& line) { to.WriteLine(line); });
    return objects;
}

}  // namespace

bool GeneratorScriptHost::Run(const ScriptRequest& request, Variant& result) {
    // The engine reads the template, never changes it.
    TTemplate& scriptTemplate = const_cast<TTemplate&>(request.scriptTemplate);
    // No error handler is set here, so script errors also reach the engine's error box. The model
    // is visible to the engine, so nested templates are searched with it.
    const TemplateRun run{scriptTemplate, request.language, &request.model};
    const std::string code = JoinLines(request.scriptTemplate.VALUE);
    try {
        return zentaro::RunTemplate(context_, run, GeneratorObjects(context_, request), [&](TScriptEngine2& engine) {
            // With arguments the code is loaded first and the function called separately, because
            // RunMethod takes no arguments. When loading fails the call is skipped, result stays
            // as the caller passed it, and Run still returns true, since true only says that an
            // engine started.
            if (request.withArguments) {
                if (engine.LoadScript(code)) {
                    engine.CallMethod(request.function, request.args, result);
                }
            } else {
                engine.RunMethod(code, request.function, result);
            }
        });
    } catch (const EScriptingError& e) {
        // The generator sees a failed script as a failed calculation. By this point the engine and
        // the run's objects are already freed; errors of other types pass through unchanged.
        throw ECalcError(e.what());
    }
}

SyntaxCheck GeneratorScriptHost::CheckSyntax(const std::string& language, const std::string& code,
                                             ScriptSyntaxError& error) {
    TScriptEngine engine(context_, language);
    if (!engine.Initialized()) {
        return SyntaxCheck::NoEngine;
    }
    // Template code is held in Windows-1250, while the engine takes UTF-8 here.
    if (engine.CheckSyntax(cp1250::ToUtf8(code))) {
        return SyntaxCheck::Passed;
    }
    // The position must be read while the engine still lives. For the other two results error is
    // left untouched.
    error = {engine.ErrorLine(), engine.ErrorColumn()};
    return SyntaxCheck::Failed;
}

namespace {

// The editor's variables are the "Variables" object's for the time of a run.
class LentVariables {
public:
    LentVariables(TVariables& object, TTemplateVariableList& variables) : object_(object), variables_(variables) {
        // Swapping avoids a copy and lets the script work on the editor's own entries. With three
        // variables in the editor, the object holds those three during the run and the editor's
        // list holds what the object had before. Code that reads the editor's list meanwhile does
        // not see them.
        std::swap(object_.Variables(), variables_);
    }
    // Swaps back also when an error leaves, so values the script changed return to the editor. A
    // copy of this class would swap a second time, hence no copying.
    ~LentVariables() { std::swap(object_.Variables(), variables_); }
    LentVariables(const LentVariables&) = delete;
    LentVariables& operator=(const LentVariables&) = delete;

private:
    TVariables& object_;
    TTemplateVariableList& variables_;
};

// The objects of the templates editor's test runs, in the order they get them; "Variables" is
// the caller's.
ScriptObjects TestRunObjects(ScriptingContext& context, const TemplateRunRequest& request, TVariables& variables) {
    ScriptObjects objects;
    objects.Name("Template", &request.scriptTemplate);
    // Named, not owned: the object has to outlive the set because the lent list is taken back from
    // it after the run.
    objects.Name("Variables", &variables);
    objects.Name("Model", &request.model);
    NameGeneratorLog(objects, context, request.log);
    NameProvided(objects, context, "RTF", &request.model);
    objects.NameEngine("Scripting");
    objects.Own("SysUtils", std::make_unique<TSysUtils>(context), true);
    NameTextStream(objects, context);
    objects.Name("InterfaceList", &context.storage);
    NameProvided(objects, context, "Schema", &request.model);
    NameProvided(objects, context, "HTML", &request.model);
    auto translator = std::make_unique<TZNAO_Translator>();
    // The test run starts the translator in the user's default language; the generator's own runs
    // leave it as constructed.
    translator->CurrentLng = context.settings.defaultlanguage;
    objects.Own("Translator", std::move(translator));
    objects.Name("MenuManager", &context.menuManager);
    NameSystem(objects, context);
    NameProvided(objects, context, "ExportImage", &request.model,
                 [&to = request.log](const std::string& line) { to.WriteLine(line); });
    NameProvided(objects, context, "Verify", &request.model);
    objects.Own("ObjectLists", std::make_unique<TCustomListFactory>(context.prompt));
    return objects;
}

}  // namespace

bool GeneratorScriptHost::RunTemplate(const TemplateRunRequest& request) {
    // Declared before the run's objects, so the editor gets its list back after them.
    TVariables variables;
    // Destroyed before variables, so the swap back still finds the object alive.
    const LentVariables lent(variables, request.variables);
    TemplateRun run{request.scriptTemplate, request.language, &request.model};
    // Set even when the request has no onError, which keeps the engine's error box out of test
    // runs.
    run.onScriptError = [&request](TScriptEngine&, const std::string& source, const std::string& description,
                                   int32_t line, int32_t column) {
        if (request.onError) {
            request.onError(source, description, line, column);
        }
    };
    return zentaro::RunTemplate(
        context_, run, TestRunObjects(context_, request, variables), [&request](TScriptEngine2& engine) {
            // Done inside the callback, so only once an engine has started, and before the
            // function can read the values. It stands outside the try: an error here leaves
            // RunTemplate.
            request.model.UpdateUserVariables();
            Variant result;
            try {
                engine.RunMethod(JoinLines(request.scriptTemplate.VALUE), request.function, result);
            } catch (const std::exception&) {
                // A missing function ends the run quietly; script errors went to onError.
            }
        });
}

}  // namespace zentaro
