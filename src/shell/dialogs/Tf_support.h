#pragma once

#include <cstdint>

#include "shell/forms/TForm_predek.h"
#include "shell/logic/dialogs/SupportRequest.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zentaro {

class DefinitionStore;
class TGlobal;

// "Support": the user picks the database, a category and a subject, and sends them through the
// support web form or a mail; OK opens the address in the desktop's browser or mail program.
class Tf_support : public TForm_predek {
    Q_OBJECT

public:
    // The database of the active model is chosen when it is offered (0: none).
    Tf_support(TGlobal& program, int32_t currentDatabaseId, QWidget* owner = nullptr);

    // The values the dialog's controls give.
    SupportRequest Request() const;
    // The address OK opens.
    QUrl Address() const;

private:
    const DefinitionStore& definitions_;
    QComboBox* cbDatabase;
    QComboBox* cbCategory;
    QLineEdit* EdSubject;
    QRadioButton* onlineForm_;
    QRadioButton* email_;
};

}  // namespace zentaro
