#include "reveng/ui/RevEngEntries.h"

#include <QApplication>

#include "generator/ui/TemplateEditorEntries.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "reveng/ui/Tf_RevEng.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {

namespace {

// The main window of the program: the owner itself, else the one among the top-level windows.
Tf_mdimain* MainWindowOf(QWidget* owner) {
    if (auto* main = qobject_cast<Tf_mdimain*>(owner)) {
        return main;
    }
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
    auto open = [&program, &context, &loader, &secrets](QWidget* owner) {
        Tf_mdimain* main = MainWindowOf(owner);
        if (main == nullptr) {
            return;
        }
        MainWindowSchemaHost host(*main);
        reveng::Tf_RevEng wizard(program, context, host, loader, secrets, owner);
        wizard.exec();
    };
    Subsystems().universalReverseEngineering = open;
    TemplateEditorDialogs().reverseEngineering = [open](QWidget* owner, TProjekt&) { open(owner); };
}

void RemoveRevEngWizard() {
    Subsystems().universalReverseEngineering = {};
    TemplateEditorDialogs().reverseEngineering = {};
}

}  // namespace zentaro
