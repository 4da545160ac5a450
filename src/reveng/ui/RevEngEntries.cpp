#include "reveng/ui/RevEngEntries.h"

#include "generator/ui/TemplateEditorEntries.h"
#include "reveng/ui/Tf_RevEng.h"
#include "shell/mainwindow/SubsystemEntries.h"

namespace zentaro {

void InstallRevEngWizard(TGlobal& program, ScriptingContext& context, SchemaRunHost& runHost,
                         access::LibraryLoader& loader, reveng::SecretStore& secrets) {
    auto open = [&program, &context, &runHost, &loader, &secrets](QWidget* owner) {
        reveng::Tf_RevEng wizard(program, context, runHost, loader, secrets, owner);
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
