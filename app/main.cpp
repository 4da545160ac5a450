#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <exception>
#include <memory>

#include "editors/InstallEditors.h"
#include "generator/ui/TF_view_sablony.h"
#include "generator/ui/Tf_template.h"
#include "model/common/Guid.h"
#include "project/settings/TGlobal.h"
#include "reveng/access/LibraryLoader.h"
#include "reveng/ui/DesktopSecretStore.h"
#include "reveng/ui/InterbaseEntries.h"
#include "reveng/ui/OlderDatabaseEntries.h"
#include "reveng/ui/RevEngEntries.h"
#include "reveng/ui/mssql/MssqlEntries.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/model/VerifyByScript.h"
#include "scripting/reports/ReportObjects.h"
#include "scripting/ui/TTemplateVariableEditor.h"
#include "scripting/ui/console/Tf_RunScript.h"
#include "scripting/ui/dialogs/Tf_ExVerify.h"
#include "scripting/ui/dialogs/Tf_RepHtml.h"
#include "scripting/ui/dialogs/Tf_RepRtf.h"
#include "shell/CommandLine.h"
#include "shell/SingleInstance.h"
#include "shell/automation/DBusAutomation.h"
#include "shell/common/Icons.h"
#include "shell/common/ShippedData.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/PrintEnvironment.h"
#include "shell/dialogs/Tf_splash.h"
#include "shell/logic/texteditor/HostSyntaxEngine.h"
#include "shell/mainwindow/ProgramServices.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/program/ProgramScripting.h"
#include "shell/program/WindowScripting.h"
#include "versions/ui/Tf_proj_compare_script.h"
#include "versions/ui/VersionManagerEntries.h"

using namespace zentaro;

namespace {

// Messages of the start-up (a missing definition file ...) must not hide behind the splash, which
// stays on top: the splash goes first.
class StartupPrompt : public UiPrompt {
public:
    StartupPrompt(UiPrompt& prompt, QWidget* splash) : prompt_(prompt), splash_(splash) {}
    PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override {
        if (splash_) {
            splash_->hide();
        }
        return prompt_.Ask(text, icon, buttons);
    }

private:
    UiPrompt& prompt_;
    QPointer<QWidget> splash_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zentaro 2");
    // Every window without an owner (template editor, report dialogs, their message boxes) shows it.
    QApplication::setWindowIcon(ProgramIcon("zentaro"));
    const QStringList arguments = app.arguments().mid(1);
    const CommandLine commandLine = ParseCommandLine(arguments);
    const ConfigLocations locations = ConfigLocations::FromEnvironment(ShippedDataFolder());

    // A later start hands its command line to the running instance and ends.
    SingleInstance instance;
    switch (HandOverToRunningInstance(locations, arguments, instance)) {
        case SingleInstance::HandOverResult::Confirmed:
            return 0;
        case SingleInstance::HandOverResult::Unconfirmed:
            std::fputs("zentaro: the running instance did not confirm that it took the command line.\n", stderr);
            return 1;
        case SingleInstance::HandOverResult::NoInstance:
            break;
    }
    instance.Listen();

    // An automation start shows no window at all until a client asks for it.
    Tf_splash* splash = nullptr;
    if (!commandLine.embedding) {
        splash = new Tf_splash();
        splash->LoadPicture(DataFilePath("splash1.svg"));
        splash->show();
        splash->PaintNow();
    }

    ProgramServices services;
    StartupPrompt prompt(services.prompt, splash);
    PrintEnvironment printing;
    std::unique_ptr<TGlobal> global;
    try {
        global = CreateGlobal(locations, GlobalServices{prompt, DefaultGuidGenerator(), services.clock, services.dates,
                                                        services.rng, &printing.Device()});
    } catch (const std::exception& error) {
        delete splash;
        services.prompt.ShowError(error.what());
        return 1;
    }

    QPointer<Tf_splash> shownSplash = splash;
    if (splash != nullptr) {
        // The start-up's exception handler lasts as long as the splash.
        QObject::connect(splash, &QObject::destroyed, [program = global.get()] { program->RestoreExceptionHandler(); });
    }
    global->HideSplash = [shownSplash] {
        if (shownSplash) {
            shownSplash->hide();
        }
    };
    global->ProcessPendingEvents = [] { QCoreApplication::processEvents(); };
    InstallPrinting(*global, printing);
    Subsystems().printSetup = [&global, &printing](QWidget* owner) { RunPrinterSetup(owner, *global, printing); };

    // What scripts need of the program, for every part that runs them.
    ProgramScripting programScripting(*global, services.prompt, services.dates, services.clock);
    ScriptingContext& scripting = programScripting.Context();
    InstallScriptEngineFactory(HostSyntaxEngineFactory(scripting));
    DesignDialogs().variableEditor = [&services](QScrollArea& area, TTemplateVariableList& variables) {
        return std::unique_ptr<IVariableEditor>(new TTemplateVariableEditor(area, variables, services.dates));
    };
    Subsystems().runStartScripts = programScripting.StartScripts();
    const GeneratorScripting& generatorScripting = programScripting.Generator();
    // The generation dialog's "Check Script": the check of what the script is made of answers
    // whether it found errors.
    InstallScriptGenerationDialog(*global, {generatorScripting, [&scripting](TProjekt& model, StringList& lines) {
                                                return !VerifyByScript(scripting, model, lines,
                                                                       VerifyScope::DatabaseScript);
                                            }});
    InstallTemplatesEditor(*global, generatorScripting, [&scripting](const std::string& name) {
        if (scripting.menuManager.Run) {
            scripting.menuManager.Run(name, "Main", nullptr);
        }
    });
    InstallScriptConsole(*global, scripting);
    InstallRtfReports(*global, scripting);
    InstallHtmlReports(*global, scripting,
                       [&settings = global->Settings] { return HtmlStyleRoot(settings, ProgramDataFolders()); });
    InstallVerificationDialog(*global, scripting);
    InstallEditors(*global);
    InstallVersionManager(*global);
    InstallAlterScriptDialog(*global, scripting);
    access::DlLoader libraryLoader;
    InstallInterbaseDialogs(*global, libraryLoader);
    InstallMssqlDialogs(*global, libraryLoader);
    InstallOlderDatabaseDialogs(*global, libraryLoader);
    reveng::DesktopSecretStore secrets;
    InstallRevEngWizard(*global, scripting, libraryLoader, secrets);

    int result = 0;
    {
        Tf_mdimain window(*global, {arguments, commandLine.embedding});
        instance.SetMainWindow(&window);
        QObject::connect(&instance, &SingleInstance::ArgumentsReceived, &window, &Tf_mdimain::HandOver);
        DBusAutomation automation(window);
        automation.Register();
        // Scripts reach the application object, the add-in menu and the diagrams of this window.
        WindowScripting windowScripting(scripting, *global, window);
        window.PlaceOnScreen();
        if (!commandLine.embedding) {
            window.show();
        }
        if (splash != nullptr) {
            splash->StartTimer();
        }
        result = app.exec();
        if (result == 0) {
            result = window.ExitCode();
        }
    }
    InstallScriptEngineFactory({});
    RemoveEditors();
    RemoveVersionManager();
    RemoveAlterScriptDialog();
    RemoveInterbaseDialogs();
    RemoveMssqlDialogs();
    RemoveOlderDatabaseDialogs();
    RemoveRevEngWizard();
    delete shownSplash;
    if (!FreeGlobal(global)) {
        (void)global.release();  // a model that is still open refers to it to the end
    }
    return result;
}
