#pragma once

#include <QUrl>
#include <cstdint>

namespace zentaro {

// The help page of a context number (the index page for a context without one), as a local file.
QUrl HelpUrl(int32_t context);
// Opens the page in the desktop's browser; nothing is reported when that fails.
void ShowHelpContext(int32_t context);
// The context that shows the list of topics.
inline constexpr int32_t kHelpIndexContext = 0;

}  // namespace zentaro
