#include "scripting/ui/QtScriptUi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QProcess>
#include <QUrl>

#include "model/common/PromptStandIn.h"

namespace zentaro {

namespace {

QString ToQt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString ToQt(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

bool NobodyCanAnswer() {
    return PromptStandIn::Current() != nullptr;
}

std::filesystem::path Choose(const FileChooserRequest& request, QFileDialog::AcceptMode mode,
                             const std::function<std::filesystem::path()>& startFolder) {
    if (NobodyCanAnswer()) {
        return {};
    }
    // The script's own folder wins; StartFolder is asked only when the request has none and the
    // callback is set, as calling an empty std::function would throw.
    const std::filesystem::path folder = request.initialDir.empty() && startFolder ? startFolder() : request.initialDir;
    QFileDialog dialog(QApplication::activeWindow(), {}, ToQt(folder), ToQt(request.filter));
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists; saving also takes a name that is still new.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQt(request.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace

std::filesystem::path QtScriptUi::ChooseOpenFile(const FileChooserRequest& request) {
    return Choose(request, QFileDialog::AcceptOpen, StartFolder);
}

std::filesystem::path QtScriptUi::ChooseSaveFile(const FileChooserRequest& request) {
    return Choose(request, QFileDialog::AcceptSave, StartFolder);
}

bool QtScriptUi::OpenUrl(const std::string& url, std::string* error) {
    if (QDesktopServices::openUrl(QUrl(ToQt(url), QUrl::TolerantMode))) {
        return true;
    }
    if (error != nullptr) {
        *error = "the desktop has no program for it";
    }
    return false;
}

bool QtScriptUi::StartProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                              std::string* error) {
    if (argv.empty()) {
        return false;
    }
    // argv[0] is the program and the rest go as separate arguments, so a space inside one does not
    // split it.
    QStringList arguments;
    for (size_t i = 1; i < argv.size(); ++i) {
        arguments << ToQt(argv[i]);
    }
    QProcess process;
    process.setProgram(ToQt(argv.front()));
    process.setArguments(arguments);
    process.setWorkingDirectory(ToQt(folder));
    // A detached program lives on after the local QProcess is destroyed here.
    if (process.startDetached()) {
        return true;
    }
    if (error != nullptr) {
        *error =
            process.errorString().isEmpty() ? "the program could not be started" : process.errorString().toStdString();
    }
    return false;
}

bool QtScriptUi::InputText(const std::string& caption, const std::string& prompt, std::string& text) {
    if (NobodyCanAnswer()) {
        return false;
    }
    // ok tells a confirmed empty text from a cancelled box; on cancel the caller's text stays as
    // it was.
    bool ok = false;
    const QString entered = QInputDialog::getText(QApplication::activeWindow(), ToQt(caption), ToQt(prompt),
                                                  QLineEdit::Normal, ToQt(text), &ok);
    if (ok) {
        text = entered.toStdString();
    }
    return ok;
}

}  // namespace zentaro
