#include "shell/forms/ApplyEditorFont.h"

#include <Qsci/qsciscintilla.h>

#include <QPlainTextEdit>
#include <QTextEdit>

#include "project/settings/TGlobal.h"
#include "shell/common/UiConversions.h"
#include "shell/texteditor/HighlightLexer.h"

namespace zentaro {

QFont SettingsEditorFont() {
    const GlobalSettings defaults;
    const GlobalSettings& s = Global != nullptr ? Global->Settings : defaults;
    return EditorFont(s.EditorFontName, s.EditorFontSize, false, false);
}

void ApplyEditorFont(QWidget* control) {
    if (Global == nullptr || control == nullptr) {
        return;
    }
    const QFont font = SettingsEditorFont();
    if (auto* scintilla = qobject_cast<QsciScintilla*>(control)) {
        scintilla->setFont(font);
        if (auto* lexer = qobject_cast<HighlightLexer*>(scintilla->lexer())) {
            lexer->SetBaseFont(font);
        }
    } else if (qobject_cast<QPlainTextEdit*>(control) != nullptr || qobject_cast<QTextEdit*>(control) != nullptr) {
        control->setFont(font);
    }
}

}  // namespace zentaro
