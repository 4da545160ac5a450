#pragma once

class QDialog;
class QDialogButtonBox;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;

namespace zentaro {

// The pages every object editor has: the user fields' scroll box ("UVBox") and the memo pages.
QScrollArea* AddUserFieldsPage(QTabWidget& pages, const char* title);
QPlainTextEdit* AddMemoPage(QTabWidget& pages, const char* title, const char* name);
// The editor's layout: its pages above a button box; the caller adds the buttons.
QDialogButtonBox* LayOutEditor(QDialog& editor, QTabWidget& pages);

}  // namespace zentaro
