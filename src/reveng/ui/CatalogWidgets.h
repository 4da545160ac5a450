#pragma once

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;

namespace zentaro {

// Shows a catalogue session's log in the memo, scrolled to its end, when it has changed.
void ShowCatalogLog(QPlainTextEdit& memo, const std::vector<std::string>& lines);

// Shows `count` tables as tick boxes; the list is made again only when the count has changed.
void ShowCatalogTables(QListWidget& list, int count, const std::function<std::string(int)>& text,
                       const std::function<bool(int)>& ticked);

}  // namespace zentaro
