/*
 * Fills the Paradox and unsupported-databases slots of Subsystems() with callables that run their
 * modal dialogs, and empties them again. An owner that is not the main window is ignored. The
 * captured program and loader must live until the slots are emptied.
 */
#include "reveng/ui/OlderDatabaseEntries.h"

#include "reveng/ui/MainWindowSchemaHost.h"
#include "reveng/ui/OdbcCatalogDialog.h"
#include "reveng/ui/ParadoxDialog.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {

void InstallOlderDatabaseDialogs(TGlobal& program, access::LibraryLoader& loader) {
    Subsystems().paradox = [&program](QWidget* owner) {
        if (auto* main = qobject_cast<Tf_mdimain*>(owner)) {
            // Declared before the dialog that is given it, so that it is destroyed last.
            MainWindowSchemaHost host(*main);
            ParadoxDialog dialog(program, host, owner);
            dialog.exec();
        }
    };
    Subsystems().unsupportedDatabases = [&program, &loader](QWidget* owner) {
        if (auto* main = qobject_cast<Tf_mdimain*>(owner)) {
            MainWindowSchemaHost host(*main);
            OdbcCatalogDialog dialog(program, loader, host, owner);
            dialog.exec();
        }
    };
}

void RemoveOlderDatabaseDialogs() {
    Subsystems().paradox = {};
    Subsystems().unsupportedDatabases = {};
}

}  // namespace zentaro
