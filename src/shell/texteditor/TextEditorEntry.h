#pragma once

#include <QString>

#include "model/common/Text.h"

class QWidget;

// The entry routines of the text editor. Texts of model objects are Windows-1250 lines.
namespace zentaro {

class TGlobal;

// The file in the editor's view mode; a file that cannot be read is reported and nothing shown.
void ViewTextFile(TGlobal& program, const QString& file);
// The lines' text in view mode, as text without highlighting (every caller shows a log or a
// report); the lines are never changed. A caption replaces the program's name in the title;
// wrapLines breaks long lines at the window's edge.
void ShowTextModal(TGlobal& program, QWidget* owner, const StringList& lines, const QString& caption = QString(),
                   bool wrapLines = false);
// The lines' text in edit mode; on OK the lines are replaced by the edited text (characters with
// no Windows-1250 form become '?', and the user is told). Answers whether OK was pressed.
bool EditTextModal(TGlobal& program, QWidget* owner, StringList& lines);
// A generated file in the editor the settings name ("edit"): the internal viewer, the external
// editor "extedit" (the file its last argument) or the desktop's program for the file.
void OpenFileInEditor(TGlobal& program, const QString& file);

}  // namespace zentaro
