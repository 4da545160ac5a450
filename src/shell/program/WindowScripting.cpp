/*
 * Connects the main window to the scripting context and takes it out again. The constructor
 * registers object factories and hooks that hold references to the window; the destructor clears
 * them by the same names, so the two must be changed together. The context lives longer than this
 * object.
 */
#include "shell/program/WindowScripting.h"

#include <memory>

#include "diagram/export/TExportGraph.h"
#include "project/settings/TGlobal.h"
#include "reveng/schema/TSchema.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/ui/dialogs/Tf_ExecuteScript.h"
#include "shell/design/IDesignWindow.h"
#include "shell/design/ImageExportObject.h"
#include "shell/logic/automation/TCommand2.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {

WindowScripting::WindowScripting(ScriptingContext& context, TGlobal& program, Tf_mdimain& window)
    : context_(context), schemaHost_(window), addIns_(window.AddInsMenu()) {
    context.programObjects.Register("Zentaro.Command2", [&window] { return std::make_unique<TCommand2>(window); });
    // A schema's messages go to the log of a run that gives one (the script console).
    context.runObjects.Register("Schema", [&program, this](TProjekt*, const RunObjectProviders::RunLog& log) {
        // The schema keeps a pointer to schemaHost_, a member of this object.
        auto schema = std::make_unique<TSchema>(program, &schemaHost_);
        if (log) {
            // The log is captured by copy, as the schema is used after this call has returned.
            schema->OnLog = [log](TSchema&, const std::string& text) { log(text); };
        }
        return schema;
    });
    // Its messages (a picture made smaller than asked) go to the run's log too.
    context.runObjects.Register(
        "ExportImage", [&window, &settings = program.Settings](TProjekt* model, const RunObjectProviders::RunLog& log) {
            // The windows and the active one are asked for when a script creates the object, not
            // at registration.
            return std::unique_ptr<TZNAO>(
                MakeImageExport(window.DesignWindows(), window.ActiveDesign(), model, settings, log));
        });
    context.menuManager.SetMenu(&addIns_);
    context.menuManager.ActiveModel = [&window]() -> TProjekt* {
        IDesignWindow* design = window.ActiveDesign();
        return design != nullptr ? &design->Project() : nullptr;
    };
    // Must follow the assignment of ActiveModel above, which is passed on here.
    InstallExecuteScript(program, context, context.menuManager.ActiveModel);
}

// This body runs before addIns_ and schemaHost_ are destroyed, so the context lets go of them
// while they still exist.
WindowScripting::~WindowScripting() {
    // The add-in items go with the window.
    context_.menuManager.SetMenu(nullptr);
    context_.menuManager.ActiveModel = {};
    context_.programObjects.Unregister("Zentaro.Command2");
    context_.runObjects.Unregister("Schema");
    context_.runObjects.Unregister("ExportImage");
    context_.executeScript = {};
}

}  // namespace zentaro
