/*
 * Fills the three SQL Server slots of Subsystems() with functions that open a modal MssqlDialog,
 * one reader kind to each. A slot's function does nothing unless its owner is the main window. The
 * functions hold references to the program and the loader, so both must live until
 * RemoveMssqlDialogs empties the slots.
 */
#include "reveng/ui/mssql/MssqlEntries.h"

#include "project/settings/TGlobal.h"
#include "reveng/engines/mssql/MssqlConnections.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "reveng/ui/mssql/MssqlDialog.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {

namespace {

SubsystemEntries::Dialog MssqlEntry(mssql::ReaderKind kind, TGlobal& program, access::LibraryLoader& loader) {
    return [kind, &program, &loader](QWidget* owner) {
        auto* main = qobject_cast<Tf_mdimain*>(owner);
        if (main == nullptr) {
            return;
        }
        // Declared before the dialog, the host is destroyed after it, so the dialog's reference to
        // it stays valid.
        MainWindowSchemaHost host(*main);
        MssqlDialog dialog(kind, program, host, mssql::SystemMssqlConnector(loader, program.GetPrompt()), owner);
        dialog.exec();
    };
}

}  // namespace

void InstallMssqlDialogs(TGlobal& program, access::LibraryLoader& loader) {
    Subsystems().mssqlNative = MssqlEntry(mssql::ReaderKind::Native, program, loader);
    Subsystems().mssqlOdbc = MssqlEntry(mssql::ReaderKind::Odbc, program, loader);
    Subsystems().mssqlAdo = MssqlEntry(mssql::ReaderKind::Ado, program, loader);
}

void RemoveMssqlDialogs() {
    Subsystems().mssqlNative = {};
    Subsystems().mssqlOdbc = {};
    Subsystems().mssqlAdo = {};
}

}  // namespace zentaro
