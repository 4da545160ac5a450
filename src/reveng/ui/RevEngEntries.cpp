/*
 * Installs one callable that runs the modal Tf_RevEng wizard in two places, the main window's
 * subsystems and the template editor's dialogs, and empties both again. Both copies share one
 * SessionPasswords object, so a password remembered in one is there for the other.
 */
#include "reveng/ui/RevEngEntries.h"

#include <QApplication>
#include <memory>

#include "generator/ui/TemplateEditorEntries.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "reveng/ui/Tf_RevEng.h"
#include "reveng/wizard/SessionPasswords.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {

namespace {

// The main window of the program: the owner itself, else the one among the top-level windows.
Tf_mdimain* MainWindowOf(QWidget* owner) {
    if (auto* main = qobject_cast<Tf_mdimain*>(owner)) {
        return main;
    }
    // Reached when the owner is another window, as the template editor's may be.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<Tf_mdimain*>(window)) {
            return main;
        }
    }
    return nullptr;
}

}  // namespace

void InstallRevEngWizard(TGlobal& program, ScriptingContext& context, access::LibraryLoader& loader,
                         reveng::SecretStore& secrets) {
    // The passwords that logged in, for as long as the program runs.
    auto passwords = std::make_shared<reveng::SessionPasswords>();
    // The shared pointer is captured by value, so the passwords live as long as a copy of this
    // callable; the wizard borrows a plain pointer.
    auto open = [&program, &context, &loader, &secrets, passwords](QWidget* owner) {
        Tf_mdimain* main = MainWindowOf(owner);
        if (main == nullptr) {
            return;
        }
        MainWindowSchemaHost host(*main);
        reveng::Tf_RevEng wizard(program, context, host, loader, secrets, owner, passwords.get());
        wizard.exec();
    };
    Subsystems().universalReverseEngineering = open;
    // The editor's project is not used: the wizard asks the scripting context for the active
    // model.
    TemplateEditorDialogs().reverseEngineering = [open](QWidget* owner, TProjekt&) { open(owner); };
}

void RemoveRevEngWizard() {
    Subsystems().universalReverseEngineering = {};
    TemplateEditorDialogs().reverseEngineering = {};
}

}  // namespace zentaro
