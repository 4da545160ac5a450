#include "diagram/qt/window/SaveFileDialog.h"

#include <QFileDialog>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

std::filesystem::path ShowSaveFileDialog(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, ToQString(request.title), QString::fromStdString(request.start.string()),
                       ToQString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToQString(request.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first().toStdString();
}

std::filesystem::path ShowOpenFileDialog(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, ToQString(request.title), QString::fromStdString(request.start.string()),
                       ToQString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace zentaro
