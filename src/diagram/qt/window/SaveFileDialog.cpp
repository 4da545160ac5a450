#include "diagram/qt/window/SaveFileDialog.h"

#include <QFileDialog>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

std::filesystem::path ShowSaveFileDialog(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, ToQString(request.title), QString::fromStdString(request.start.string()),
                       ToQString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToQString(request.defaultSuffix));
    // The entry of the default extension is chosen first; a name typed without an extension takes
    // the one of the entry chosen.
    for (const QString& entry : dialog.nameFilters()) {
        if (FilterSuffix(entry.toStdString()) == request.defaultSuffix) {
            dialog.selectNameFilter(entry);
            break;
        }
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& entry) {
        const std::string suffix = FilterSuffix(entry.toStdString());
        dialog.setDefaultSuffix(ToQString(suffix.empty() ? request.defaultSuffix : suffix));
    });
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
