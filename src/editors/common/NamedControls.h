#pragma once

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zentaro {

// Controls under the object names the editors' tests and settings know them by.
QLineEdit* NamedEdit(QWidget* parent, const char* name);
// A button of the box that Enter does not press unless it is the default.
QPushButton* NamedButton(QDialogButtonBox& box, const char* text, const char* name);

}  // namespace zentaro
