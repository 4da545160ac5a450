/*
 * Fills the two InterBase slots of Subsystems() with callables that run a modal InterbaseDialog,
 * one per CatalogReader value, and empties them again. The callables hold references to the
 * program and the loader, so both must live until the slots are emptied.
 */
#include "reveng/ui/InterbaseEntries.h"

#include "reveng/ui/InterbaseDialog.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {

namespace {

SubsystemEntries::Dialog InterbaseEntry(interbase::CatalogReader reader, TGlobal& program,
                                        access::LibraryLoader& loader) {
    return [reader, &program, &loader](QWidget* owner) {
        auto* main = qobject_cast<Tf_mdimain*>(owner);
        if (main == nullptr) {
            return;
        }
        // Declared before the dialog that is given it, so it is destroyed after it.
        MainWindowSchemaHost host(*main);
        InterbaseDialog dialog(reader, program, loader, host, owner);
        dialog.exec();
    };
}

}  // namespace

void InstallInterbaseDialogs(TGlobal& program, access::LibraryLoader& loader) {
    Subsystems().interbaseNative = InterbaseEntry(interbase::CatalogReader::Native, program, loader);
    Subsystems().interbaseBde = InterbaseEntry(interbase::CatalogReader::Alias, program, loader);
}

void RemoveInterbaseDialogs() {
    Subsystems().interbaseNative = {};
    Subsystems().interbaseBde = {};
}

}  // namespace zentaro
