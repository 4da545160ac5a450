/*
 * Gives a text editor the font of the settings, choosing by the control's real class at run time.
 * A null control is ignored.
 */
#include "shell/texteditor/ApplyEditorFont.h"

#include <Qsci/qsciscintilla.h>

#include <QPlainTextEdit>
#include <QTextEdit>

#include "project/settings/GlobalSettings.h"
#include "shell/common/UiConversions.h"
#include "shell/texteditor/HighlightLexer.h"

namespace zentaro {

QFont SettingsEditorFont(const GlobalSettings& s) {
    return EditorFont(s.EditorFontName, s.EditorFontSize, false, false);
}

void ApplyEditorFont(QWidget* control, const GlobalSettings& settings) {
    if (control == nullptr) {
        return;
    }
    const QFont font = SettingsEditorFont(settings);
    if (auto* scintilla = qobject_cast<QsciScintilla*>(control)) {
        scintilla->setFont(font);
        // With a lexer set, QScintilla draws text in the lexer's fonts, so the editor's own font
        // is not enough. Without a HighlightLexer the cast gives nullptr and this step is skipped.
        if (auto* lexer = qobject_cast<HighlightLexer*>(scintilla->lexer())) {
            lexer->SetBaseFont(font);
        }
    } else if (qobject_cast<QPlainTextEdit*>(control) != nullptr || qobject_cast<QTextEdit*>(control) != nullptr) {
        control->setFont(font);
    }
}

}  // namespace zentaro
