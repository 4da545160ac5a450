/*
 * Asks for a folder in the desktop's folder dialog and stores the choice in path.
 */
#include "shell/dialogs/TBrowseFolderDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace zentaro {

bool TBrowseFolderDialog::Execute(QWidget* owner) {
    const QString chosen = QFileDialog::getExistingDirectory(owner != nullptr ? owner : QApplication::activeWindow(),
                                                             title, QString(), QFileDialog::ShowDirsOnly);
    // An empty string is how getExistingDirectory reports a cancel, so path is left alone.
    if (chosen.isEmpty()) {
        return false;
    }
    path = chosen;
    return true;
}

}  // namespace zentaro
