#pragma once

#include <QIcon>

namespace zentaro {

// A standard icon of the desktop's theme, or our own picture "icons/<fallback>.svg" when the theme
// has none.
QIcon ThemeIcon(const char* themeName, const char* fallback);
// One of the program's own pictures, "icons/<name>.svg".
QIcon ProgramIcon(const char* name);

}  // namespace zentaro
