#pragma once

#include <QFont>

class QWidget;

namespace zentaro {

struct GlobalSettings;

// A plain or a highlighting text editor takes the editor font of the settings ("EditorFontName",
// "EditorFontSize"; bold and italic are not applied); any other control is left alone.
void ApplyEditorFont(QWidget* control, const GlobalSettings& settings);
// That font.
QFont SettingsEditorFont(const GlobalSettings& settings);

}  // namespace zentaro
