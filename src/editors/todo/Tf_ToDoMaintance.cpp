/*
 * Lets the user choose which old notes to delete and runs the clean-up on the project. The
 * controls hold the only copy of the choices: Settings reads them for both the run and the saving
 * in the destructor. The constructor first builds the two groups, which sets the control pointers,
 * and then loads the stored values into them.
 */
#include "editors/todo/Tf_ToDoMaintance.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editors/common/NamedControls.h"
#include "project/settings/TGlobal.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr const char* kMaintenanceSection = "ToDoMaintance";

// One group: "Delete" enabling the day count and its label.
QGroupBox* MaintenanceGroup(QWidget* parent, const char* title, const char* name, QCheckBox*& check, QSpinBox*& days) {
    // check and days are output parameters that set the dialog's member pointers; the widgets
    // themselves belong to the group.
    auto* group = new QGroupBox(title, parent);
    check = new QCheckBox("Delete", group);
    check->setObjectName(QString("cb_%1").arg(name));
    days = new QSpinBox(group);
    days->setObjectName(QString("se_%1").arg(name));
    // Values set later are clamped to this range, so a stored age of 250 becomes 100.
    days->setRange(0, 100);
    auto* label = new QLabel("Age in days\n(0 = all)", group);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(check);
    layout->addWidget(label);
    layout->addWidget(days);
    auto enable = [label, days](bool on) {
        label->setEnabled(on);
        days->setEnabled(on);
    };
    QObject::connect(check, &QCheckBox::toggled, group, enable);
    // A new check box is off and toggled fires only on a change, so the first state is set by
    // hand. Restoring a stored tick later fires the signal and enables the fields.
    enable(false);
    return group;
}

}  // namespace

Tf_ToDoMaintance::Tf_ToDoMaintance(TGlobal& program, TProjekt& project, QWidget* owner)
    : TForm_predek(program.Settings, owner), program_(program), project_(project) {
    setWindowTitle("To-Do list maintenance");
    setObjectName("f_ToDoMaintance");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MaintenanceGroup(this, "Unassigned items", "unassigned", unassigned_, unassignedDays_));
    layout->addWidget(MaintenanceGroup(this, "Done items", "done", done_, doneDays_));
    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "Clear", "b_clear"), &QPushButton::clicked, this, &Tf_ToDoMaintance::Run);
    connect(NamedButton(*buttons, "Exit", "b_exit"), &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    const FormPlacement placement(program_.UserSettings(), kMaintenanceSection);
    placement.Restore(*this);
    // Supplies the ages when nothing is stored; both ticks then start off, so a first "Clear"
    // deletes nothing until the user picks a group.
    const ToDoMaintenanceSettings defaults;
    unassigned_->setChecked(placement.ReadInteger("DeleteUnassigned").value_or(0) != 0);
    unassignedDays_->setValue(placement.ReadInteger("UnassignedDays").value_or(defaults.unassignedDays));
    done_->setChecked(placement.ReadInteger("DeleteDone").value_or(0) != 0);
    doneDays_->setValue(placement.ReadInteger("DoneDays").value_or(defaults.doneDays));
}

// Saves however the dialog is closed, so changed ticks and ages are kept even without a run.
Tf_ToDoMaintance::~Tf_ToDoMaintance() {
    const FormPlacement placement(program_.UserSettings(), kMaintenanceSection);
    placement.Save(*this);
    const ToDoMaintenanceSettings settings = Settings();
    placement.WriteInteger("DeleteUnassigned", settings.deleteUnassigned ? 1 : 0);
    placement.WriteInteger("UnassignedDays", settings.unassignedDays);
    placement.WriteInteger("DeleteDone", settings.deleteDone ? 1 : 0);
    placement.WriteInteger("DoneDays", settings.doneDays);
}

ToDoMaintenanceSettings Tf_ToDoMaintance::Settings() const {
    return {unassigned_->isChecked(), unassignedDays_->value(), done_->isChecked(), doneDays_->value()};
}

// Does not close the dialog, so the user can change the settings and run again before leaving with
// "Exit".
void Tf_ToDoMaintance::Run() {
    RunToDoMaintenance(project_, Settings());
}

}  // namespace zentaro
