#pragma once

#include "editors/dfd/DfdObjectDialog.h"

class QCheckBox;
class QPlainTextEdit;

namespace zentaro {

class TProces;
class TProjekt;

// "Process": a process's name, lowest-level flag, specification and texts (on its master). The
// controller removes or makes the process's level after OK when the flag changed.
class Tf_Proces_edit : public DfdObjectDialog {
    Q_OBJECT

public:
    Tf_Proces_edit(TGlobal& program, TProjekt& project, TProces& process, QWidget* owner = nullptr);

protected:
    void ShowObject() override;
    void StoreObject() override;
    bool Validate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The "Specification" page shows with the flag.
    void ShowLowestLevel(bool on);
    void LowestLevelClicked(bool on);

    QCheckBox* lowestLevel_;
    QPlainTextEdit* specification_;
    QWidget* specificationPage_;
};

}  // namespace zentaro
