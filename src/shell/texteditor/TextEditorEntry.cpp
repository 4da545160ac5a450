/*
 * Opens the text editor window for its callers: the modal routines make a window on the stack,
 * fill it before exec and wait there until the user closes it. Model texts come in as Windows-1250
 * lines and are shown as one Unicode text, and only an edit confirmed with OK is converted back. A
 * generated file goes to the viewer here or to a program outside, as DecideOpenFile says.
 */
#include "shell/texteditor/TextEditorEntry.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "model/common/Cp1250.h"
#include "project/files/TextFile.h"
#include "project/settings/TGlobal.h"
#include "shell/logic/texteditor/OpenFileAction.h"
#include "shell/logic/texteditor/ScriptSyntaxCheck.h"
#include "shell/texteditor/Tf_texteditor.h"

namespace zentaro {

namespace {

QString ModelText(const StringList& lines) {
    return QString::fromStdString(cp1250::ToUtf8(JoinLines(lines)));
}

}  // namespace

void ViewTextFile(TGlobal& program, const QString& file) {
    Tf_texteditor editor(program);
    try {
        editor.LoadFile(file.toStdString());
    } catch (const EFileError& error) {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                              QString::fromStdString(error.what()));
        return;
    }
    editor.setWindowTitle(file);
    editor.exec();
}

void ShowTextModal(TGlobal& program, QWidget* owner, const StringList& lines, const QString& caption, bool wrapLines) {
    Tf_texteditor editor(program, owner);
    // Chosen before the text goes in, because a new window starts with the SQL highlighter.
    editor.SelectLanguage(kPlainTextSyntax);
    editor.SetText(ModelText(lines));
    if (!caption.isEmpty()) {
        editor.setWindowTitle(caption);
    }
    if (wrapLines) {
        editor.Memo().setWrapMode(QsciScintilla::WrapWord);
        // Wrapped lines need no sideways scrolling, so the bar that the window's constructor
        // switches on is turned off both in Scintilla and in the Qt scroll area.
        editor.Memo().SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, 0UL);
        editor.Memo().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    editor.exec();
}

bool EditTextModal(TGlobal& program, QWidget* owner, StringList& lines) {
    Tf_texteditor editor(program, owner);
    editor.SetModalEdit(true);
    editor.SetText(ModelText(lines));
    editor.exec();
    if (!editor.Accepted()) {
        return false;
    }
    bool lossy = false;
    lines = SplitLines(cp1250::FromUtf8(editor.Text().toStdString(), &lossy));
    if (lossy) {
        QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                             "Characters that the model's Windows-1250 texts cannot hold became '?'.");
    }
    return true;
}

void OpenFileInEditor(TGlobal& program, const QString& file) {
    const GlobalSettings& settings = program.Settings;
    const OpenFileAction action = DecideOpenFile(settings.edit, settings.extedit, file.toStdString());
    switch (action.kind) {
        case OpenFileAction::Kind::ViewInternally:
            ViewTextFile(program, file);
            break;
        case OpenFileAction::Kind::RunProgram: {
            // An argument list, never a shell command: the file's name is one argument whatever it holds.
            QStringList arguments;
            // The first entry of argv is the program itself, so the arguments start at 1; for this
            // kind the list must not be empty.
            for (size_t i = 1; i < action.argv.size(); ++i) {
                arguments << QString::fromStdString(action.argv[i]);
            }
            // Started detached: this call does not wait for the program, which may go on running
            // after this one has ended.
            QProcess::startDetached(QString::fromStdString(action.argv.front()), arguments);
            break;
        }
        case OpenFileAction::Kind::OpenAssociated:
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
            break;
        case OpenFileAction::Kind::Nothing:
            break;
    }
}

}  // namespace zentaro
