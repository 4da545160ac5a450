/*
 * Creates line edits and dialog buttons that carry a given object name.
 */
#include "editors/common/NamedControls.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace zentaro {

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton* NamedButton(QDialogButtonBox& box, const char* text, const char* name) {
    // With ActionRole a click neither accepts nor rejects by itself; the caller connects the
    // button.
    QPushButton* button = box.addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace zentaro
