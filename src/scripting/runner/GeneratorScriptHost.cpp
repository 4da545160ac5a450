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
#include "scripting/objects/TSystemInterface.h"
#include "scripting/objects/TTextStream.h"
#include "scripting/objects/TVariables.h"
#include "scripting/objects/TZNAO_Translator.h"
#include "scripting/runner/RunObjects.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro {

namespace {

// The generator's objects in the order its scripts get them.
ScriptObjects GeneratorObjects(ScriptingContext& context, const ScriptRequest& request) {
    ScriptObjects objects;
    objects.Name("Model", &request.model);
    NameProvided(objects, context, "Rtf", &request.model);
    objects.Name("Template", &request.scriptTemplate);
    if (TConsole* log = NameLog(objects, context)) {
        GeneratorLog& to = request.log;
        log->OnWrite = [&to](TConsole&, const std::string& text) { to.Write(text); };
        log->OnWriteln = [&to](TConsole&, const std::string& text) { to.WriteLine(text); };
        log->OnClear = [&to](TConsole&) { to.Clear(); };
        log->OnSaveToFile = [&to](TConsole&, const std::string& name) { to.SaveToFile(name); };
    }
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
    NameProvided(objects, context, "ExportImage", &request.model);
    return objects;
}

}  // namespace

bool GeneratorScriptHost::Run(const ScriptRequest& request, Variant& result) {
    // The engine reads the template, never changes it.
    TTemplate& scriptTemplate = const_cast<TTemplate&>(request.scriptTemplate);
    const TemplateRun run{scriptTemplate, request.language, &request.model};
    const std::string code = JoinLines(request.scriptTemplate.VALUE);
    try {
        return zentaro::RunTemplate(context_, run, GeneratorObjects(context_, request), [&](TScriptEngine2& engine) {
            if (request.withArguments) {
                if (engine.LoadScript(code)) {
                    engine.CallMethod(request.function, request.args, result);
                }
            } else {
                engine.RunMethod(code, request.function, result);
            }
        });
    } catch (const EScriptingError& e) {
        throw ECalcError(e.what());
    }
}

SyntaxCheck GeneratorScriptHost::CheckSyntax(const std::string& language, const std::string& code,
                                             ScriptSyntaxError& error) {
    TScriptEngine engine(context_, language);
    if (!engine.Initialized()) {
        return SyntaxCheck::NoEngine;
    }
    if (engine.CheckSyntax(cp1250::ToUtf8(code))) {
        return SyntaxCheck::Passed;
    }
    error = {engine.ErrorLine(), engine.ErrorColumn()};
    return SyntaxCheck::Failed;
}

namespace {

// The editor's variables are the "Variables" object's for the time of a run.
class LentVariables {
public:
    LentVariables(TVariables& object, TTemplateVariableList& variables) : object_(object), variables_(variables) {
        std::swap(object_.Variables(), variables_);
    }
    ~LentVariables() { std::swap(object_.Variables(), variables_); }
    LentVariables(const LentVariables&) = delete;
    LentVariables& operator=(const LentVariables&) = delete;

private:
    TVariables& object_;
    TTemplateVariableList& variables_;
};

}  // namespace

bool GeneratorScriptHost::RunTemplate(const TemplateRunRequest& request) {
    TVariables variables;
    const LentVariables lent(variables, request.variables);
    std::unique_ptr<TConsole> console;
    if (context_.dates != nullptr) {
        console = std::make_unique<TConsole>(*context_.dates, context_.processPendingEvents);
        GeneratorLog& log = request.log;
        console->OnWrite = [&log](TConsole&, const std::string& text) { log.Write(text); };
        console->OnWriteln = [&log](TConsole&, const std::string& text) { log.WriteLine(text); };
        console->OnClear = [&log](TConsole&) { log.Clear(); };
        console->OnSaveToFile = [&log](TConsole&, const std::string& fileName) { log.SaveToFile(fileName); };
    }
    TSysUtils sysUtils(context_);
    TZNAO_Translator translator;
    translator.CurrentLng = context_.settings.defaultlanguage;
    TCustomListFactory lists(context_.prompt);
    std::unique_ptr<TTextStream> textStream;
    std::unique_ptr<TSystemInterface> system;
    if (context_.ui != nullptr) {
        textStream = std::make_unique<TTextStream>(*context_.ui, context_.settings);
        system = std::make_unique<TSystemInterface>(*context_.ui, context_.programObjects, context_.settings);
    }

    TScriptEngine2 engine(context_, request.language, &request.scriptTemplate);
    if (!engine.Initialized()) {
        return false;
    }
    engine.OnScriptError = [&request](TScriptEngine&, const std::string& source, const std::string& description,
                                      int32_t line, int32_t column) {
        if (request.onError) {
            request.onError(source, description, line, column);
        }
    };
    engine.SetModel(&request.model);
    engine.AddNamedItem("Template", request.scriptTemplate.GetDispatch(), false);
    engine.AddNamedItem("Variables", variables.GetDispatch(), false);
    engine.AddNamedItem("Model", request.model.GetDispatch(), false);
    if (console) {
        engine.AddNamedItem("Log", console->GetDispatch(), false);
    }
    engine.AddNamedItem("Scripting", engine.GetDispatch(), false);
    engine.AddNamedItem("SysUtils", sysUtils.GetDispatch(), true);
    if (textStream) {
        engine.AddNamedItem("TextStream", textStream->GetDispatch(), false);
    }
    engine.AddNamedItem("InterfaceList", context_.storage.GetDispatch(), false);
    engine.AddNamedItem("Translator", translator.GetDispatch(), false);
    engine.AddNamedItem("MenuManager", context_.menuManager.GetDispatch(), false);
    if (system) {
        engine.AddNamedItem("System", system->GetDispatch(), false);
    }
    engine.AddNamedItem("ObjectLists", lists.GetDispatch(), false);
    request.model.UpdateUserVariables();
    Variant result;
    try {
        engine.RunMethod(JoinLines(request.scriptTemplate.VALUE), request.function, result);
    } catch (const std::exception&) {
        // A missing function ends the run quietly; script errors went to onError.
    }
    return true;
}

}  // namespace zentaro
