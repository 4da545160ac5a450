#pragma once

#include <functional>
#include <memory>

#include "model/base/ModelContext.h"

class QDialog;
class QDialogButtonBox;
class QPlainTextEdit;
class QTabWidget;

namespace zentaro {

class TGlobal;
class TListVars;
class TProjekt;
class TUVEdit;

// The pages every object editor has. The user fields' page holds the fields of the kind in a
// scroll box ("UVBox"); Ctrl + double click on it edits the variables that vars answers as text.
std::unique_ptr<TUVEdit> AddUserFieldsPage(TGlobal& program, QTabWidget& pages, const char* title, UserEditLevel kind,
                                           const TProjekt& project, std::function<TListVars&()> vars);
QPlainTextEdit* AddMemoPage(QTabWidget& pages, const char* title, const char* name);
// The editor's layout: its pages above a button box; the caller adds the buttons.
QDialogButtonBox* LayOutEditor(QDialog& editor, QTabWidget& pages);

}  // namespace zentaro
