#pragma once

#include <QString>
#include <functional>

class QWidget;
class QPlainTextEdit;

namespace zentaro {

class TGlobal;

// Runs the action when the widget is double-clicked with Ctrl held.
void OnCtrlDoubleClick(QWidget& widget, std::function<void()> action);
// Ctrl + double click on the memo opens the program's text editor on its lines; OK writes them
// back into the memo.
void EditMemoOnCtrlDoubleClick(TGlobal& program, QPlainTextEdit& memo);
// The same for any text control: text reads what it shows, show puts the edited text in.
void EditTextOnCtrlDoubleClick(TGlobal& program, QWidget& control, std::function<QString()> text,
                               std::function<void(const QString&)> show);

}  // namespace zentaro
