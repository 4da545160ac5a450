#pragma once

#include <QIcon>

namespace zentaro {

// A standard icon of the desktop's theme, or our own picture "icons/<fallback>.svg" when the theme
// has none. Both show a clear disabled state (DisabledLook).
QIcon ThemeIcon(const char* themeName, const char* fallback);
// One of the program's own pictures, "icons/<name>.svg", with the same disabled state.
QIcon ProgramIcon(const char* name);
// The icon whose disabled pictures are its normal ones in grey at a third of their opacity, so that
// a disabled button cannot be taken for an enabled one in any style.
QIcon DisabledLook(const QIcon& icon);

}  // namespace zentaro
