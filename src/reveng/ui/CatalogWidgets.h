#pragma once

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace zentaro {

// Shows a catalogue session's log in the memo, scrolled to its end, when it has changed.
void ShowCatalogLog(QPlainTextEdit& memo, const std::vector<std::string>& lines);

// Shows `count` tables as tick boxes; the list is made again only when the count has changed.
void ShowCatalogTables(QListWidget& list, int count, const std::function<std::string(int)>& text,
                       const std::function<bool(int)>& ticked);

// An option check box and a tick button of the table list, named as the form stores them.
QCheckBox* CatalogOptionBox(const char* name, const char* caption, bool on, QWidget* parent);
QToolButton* CatalogTickButton(const char* name, const char* caption, const char* hint, QWidget* parent);

}  // namespace zentaro
