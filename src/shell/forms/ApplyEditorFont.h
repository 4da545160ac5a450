#pragma once

#include <QFont>

class QWidget;

namespace zentaro {

// A plain or a highlighting text editor takes the editor font of the settings ("EditorFontName",
// "EditorFontSize"; bold and italic are not applied); any other control is left alone.
void ApplyEditorFont(QWidget* control);
// That font: the settings' editor font, the system's fixed-pitch font before the settings exist.
QFont SettingsEditorFont();

}  // namespace zentaro
