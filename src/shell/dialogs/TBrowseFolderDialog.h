#pragma once

#include <QString>

class QWidget;

namespace zentaro {

// The folder browser of the settings and export dialogs: a folder of the file system, chosen in
// the desktop's folder dialog over the active window.
class TBrowseFolderDialog {
public:
    // False when the user cancelled; path then keeps the folder of the last successful choice.
    bool Execute(QWidget* owner = nullptr);
    const QString& GetPath() const { return path; }

    QString title;  // shown above the folders; the program's forms leave it empty
    QString path;
};

}  // namespace zentaro
