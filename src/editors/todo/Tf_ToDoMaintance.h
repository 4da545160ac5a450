#pragma once

#include "editors/logic/todo/ToDoNotes.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QSpinBox;

namespace zentaro {

class TGlobal;
class TProjekt;

// "To-Do list maintenance": deletes old unassigned and old done notes ("Clear"); the settings and
// the position are kept in the form section "ToDoMaintance".
class Tf_ToDoMaintance : public TForm_predek {
    Q_OBJECT

public:
    Tf_ToDoMaintance(TGlobal& program, TProjekt& project, QWidget* owner = nullptr);
    ~Tf_ToDoMaintance() override;

    ToDoMaintenanceSettings Settings() const;
    // "Clear": the run with the settings shown.
    void Run();

private:
    TGlobal& program_;
    TProjekt& project_;
    QCheckBox* unassigned_;
    QSpinBox* unassignedDays_;
    QCheckBox* done_;
    QSpinBox* doneDays_;
};

}  // namespace zentaro
