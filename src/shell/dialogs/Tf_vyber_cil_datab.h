#pragma once

#include <cstdint>

#include "shell/forms/TForm_predek.h"
#include "shell/logic/dialogs/TargetDatabaseChoice.h"

class QComboBox;

namespace zentaro {

class DefinitionStore;
class TGlobal;

// "Target database selection": the offered database definitions, sorted by name; nothing is
// chosen at first, and OK waits for a choice.
class Tf_vyber_cil_datab : public TForm_predek {
    Q_OBJECT

public:
    explicit Tf_vyber_cil_datab(TGlobal& program, QWidget* owner = nullptr);

    // The database chosen last; 0 before any choice.
    int32_t ChosenId() const { return choice_.ChosenId(); }
    // The dialog's answer: the chosen database after OK, else 0.
    int32_t Result() const { return choice_.Result(result() == QDialog::Accepted); }

private:
    QComboBox* ComboBox1;
    TargetDatabaseChoice choice_;
};

// Asks for the target database of a new model: its ID, or 0 when the user chose none.
int32_t SelectTargetDatabase(TGlobal& program);

}  // namespace zentaro
