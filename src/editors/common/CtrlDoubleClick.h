#pragma once

#include <functional>

class QWidget;
class QPlainTextEdit;

namespace zentaro {

class TGlobal;

// Runs the action when the widget is double-clicked with Ctrl held.
void OnCtrlDoubleClick(QWidget& widget, std::function<void()> action);
// Ctrl + double click on the memo opens the program's text editor on its lines; OK writes them
// back into the memo.
void EditMemoOnCtrlDoubleClick(TGlobal& program, QPlainTextEdit& memo, QWidget* form);

}  // namespace zentaro
