/*
 * Builds the services that scripts run with and ties them into one context, which takes the clock,
 * the choosers and the date names. The runners and the generator host are made from that context,
 * then the report and check objects are registered in it.
 */
#include "shell/program/ProgramScripting.h"

#include <QCoreApplication>
#include <QDir>

#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "scripting/model/VerifyByScript.h"
#include "scripting/reports/ReportObjects.h"
#include "scripting/ui/ScriptRunners.h"
#include "shell/common/ShippedData.h"
#include "shell/logic/mainwindow/FileNames.h"

namespace zentaro {

// Members are initialised in the order the class declares them, so clock_, ui_ and dateNames_ must
// stay declared before context_, which points to them.
ProgramScripting::ProgramScripting(TGlobal& program, UiPrompt& prompt, const DateFormatter& dates,
                                   const Clock& wallClock)
    : context_{.prompt = prompt,
               .languages = program.ScriptLanguages,
               .clock = clock_,
               .settings = program.Settings,
               // A run's log lines let the events through at most every 40 ms.
               .processPendingEvents = ThrottledPump(
                   clock_, [] { QCoreApplication::processEvents(); }, 0.04),
               .definitions = &program.Definitions(),
               .ui = &ui_,
               .dates = &dates,
               .dateNames = &dateNames_,
               .wallClock = &wallClock},
      startScripts_(InstallScriptRunners(context_)),
      generatorScripts_(context_),
      generatorScripting_{&generatorScripts_, &program.ScriptLanguages, program.Settings.defaultlanguage} {
    RegisterReportObjects(context_.runObjects, program.Settings, ProgramDataFolders());
    RegisterVerifyObject(context_.runObjects);
    // A script's chooser that names no folder starts beside the active model's file.
    ui_.StartFolder = [this, &settings = program.Settings] {
        // ActiveModel is empty while no WindowScripting exists, so it is tested before the call.
        const TProjekt* model = context_.menuManager.ActiveModel ? context_.menuManager.ActiveModel() : nullptr;
        const std::filesystem::path file = model != nullptr ? model->FileName : std::filesystem::path();
        // In order of preference: for a model at /a/m.x first /a, then the settings' folder, then
        // home; a model without a file name leaves the first entry empty.
        return FirstExistingFolder(
            {file.empty() ? file : file.parent_path(), settings.files, QDir::homePath().toStdString()});
    };
}

}  // namespace zentaro
