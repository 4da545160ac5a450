#pragma once

#include <string>

class QTabWidget;
class QWidget;

namespace zentaro {

class TGlobal;

// An editor's window layout and active page, kept per user under its form section.
void RestorePlacement(TGlobal& program, const std::string& section, QWidget& form, QTabWidget& pages);
void SavePlacement(TGlobal& program, const std::string& section, const QWidget& form, const QTabWidget& pages);

}  // namespace zentaro
