#pragma once

#include <functional>
#include <memory>
#include <string>

#include "reveng/connections/TZNAO_Connection.h"
#include "reveng/schema/TSchema.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/objects/TConsole.h"
#include "scripting/objects/TCustomListFactory.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/objects/TVariables.h"
#include "scripting/objects/TZNAO_Translator.h"

namespace zentaro {
class GlobalContext;
class SchemaRunHost;
class TProjekt;
class TTemplate;
class TTextStream;
struct ScriptingContext;
}  // namespace zentaro

namespace zentaro::reveng {

// The script objects that live as long as the wizard, and the run of one function of a
// reverse-engineering template with them. Every error of a run (the script's own, a missing
// function, a stop) passes on as an exception once the engine is gone.
class WizardScriptHost {
public:
    // The context must have its date texts (the log's).
    WizardScriptHost(ScriptingContext& context, GlobalContext& global, SchemaRunHost* runHost,
                     ConnectionServices services);
    ~WizardScriptHost();

    TZNAO_Connection& Database() { return database_; }
    TSchema& Schema() { return schema_; }
    TVariables& Variables() { return variables_; }
    TConsole& Log() { return log_; }

    // "DefineVariables" starts on empty settings and vocabulary; the other functions first get
    // the settings editor's values (readSettings). The model is the one active in the main window.
    void Run(TTemplate& scriptTemplate, const std::string& function, TProjekt* model);
    // Ends the running function at the engine's next interrupt check.
    void RequestStop();
    bool Running() const { return running_; }

    std::function<void()> readSettings;

private:
    ScriptingContext& context_;
    std::shared_ptr<ScriptStopSignal> stop_;
    TZNAO_Translator translator_;
    TSysUtils sysUtils_;
    TZNAO_Connection database_;
    std::unique_ptr<TTextStream> textStream_;  // none without the context's file choosers
    TConsole log_;
    TCustomListFactory lists_;
    TSchema schema_;
    TVariables variables_;
    bool running_ = false;
};

}  // namespace zentaro::reveng
