/*
 * Runs one named function of a template against script objects that outlive the run, so what one
 * function leaves in the variables and translator is there for the next. Run prepares the
 * settings, names the objects for the engine and keeps the first script error in a local, which it
 * throws after RunTemplate has returned. The shared stop signal links RequestStop to the run in
 * progress.
 */
#include "reveng/wizard/WizardScriptHost.h"

#include <optional>
#include <stdexcept>

#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TListScriptLang.h"
#include "reveng/wizard/StepError.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TTextStream.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro::reveng {

WizardScriptHost::WizardScriptHost(ScriptingContext& context, GlobalContext& global, SchemaRunHost* runHost,
                                   ConnectionServices services)
    : context_(context),
      stop_(std::make_shared<ScriptStopSignal>()),
      sysUtils_(context),
      database_(services),
      textStream_(context.ui != nullptr ? std::make_unique<TTextStream>(*context.ui, context.settings) : nullptr),
      log_(*context.dates, context.processPendingEvents),
      lists_(context.prompt),
      schema_(global, runHost) {
    // A run tells the names that the connection read in another form than the database's.
    schema_.LossyTexts = [this] { return database_.LossyTexts(); };
}

// Defined here because the header only forward-declares TTextStream, and unique_ptr needs the
// complete type to delete it.
WizardScriptHost::~WizardScriptHost() = default;

void WizardScriptHost::Run(TTemplate& scriptTemplate, const std::string& function, TProjekt* model) {
    // A nested call would clear the variables or replace the stop signal under the script that is
    // still running.
    if (running_) {
        throw std::logic_error("A script of the wizard is running already.");
    }
    stop_ = std::make_shared<ScriptStopSignal>();  // a stop ends one run only
    if (function == "DefineVariables") {
        variables_.Variables().Clear();
        translator_.Clear();
    } else if (readSettings) {
        readSettings();
    }
    ScriptObjects objects;
    objects.Name("Template", &scriptTemplate);
    objects.Name("Model", model);
    objects.Name("Log", &log_);
    objects.Name("Database", &database_);
    objects.NameEngine("Scripting");
    objects.Name("TextStream", textStream_.get());
    objects.Name("Variables", &variables_);
    objects.Name("Schema", &schema_);
    objects.Name("Translator", &translator_);
    objects.Name("Storage", &context_.storage);
    objects.Name("SysUtils", &sysUtils_, true);
    objects.Name("ObjectLists", &lists_);

    std::optional<EStepError> error;
    TemplateRun run{scriptTemplate, context_.languages.GetLanguageName(scriptTemplate.LANGUAGE), model,
                    ScriptRunOptions{false, stop_},
                    [&error, &scriptTemplate](TScriptEngine&, const std::string&, const std::string& description,
                                              int32_t line, int32_t) {
                        if (!error) {
                            const std::string where =
                                line >= 0 ? Format("template \"%s\", line %d", scriptTemplate.NAME.c_str(), line + 1)
                                          : "";
                            error.emplace(description, where);
                        }
                    }};
    running_ = true;
    bool started = false;
    try {
        started = RunTemplate(context_, run, std::move(objects), [&](TScriptEngine2& engine) {
            Variant result;
            engine.RunMethod(JoinLines(scriptTemplate.VALUE), function, result);
        });
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    if (!started) {
        throw std::runtime_error(Format(kEngineNotInitializedMessage, run.language.c_str()));
    }
    // Thrown here and not in the callback, so the exception does not have to pass through the
    // engine.
    if (error) {
        throw *error;
    }
}

// The constructor's signal makes this valid before the first run. A request made between runs has
// no effect, since Run starts with a new signal.
void WizardScriptHost::RequestStop() {
    stop_->Request();
}

}  // namespace zentaro::reveng
