#pragma once

#include <string>

class QTabWidget;
class QWidget;

namespace zentaro {

class TGlobal;

// An editor's window layout and active page, kept per user under its form section. A new object's
// editor opens on its first page with name focused, whatever page was used last.
void RestorePlacement(TGlobal& program, const std::string& section, QWidget& form, QTabWidget& pages);
void ShowFirstPage(QTabWidget& pages, QWidget& name);
void SavePlacement(TGlobal& program, const std::string& section, const QWidget& form, const QTabWidget& pages);

}  // namespace zentaro
