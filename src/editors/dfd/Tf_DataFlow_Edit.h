#pragma once

#include "editors/dfd/DfdObjectDialog.h"

class QButtonGroup;
class QLabel;

namespace zentaro {

class TDataFlow;
class TProjekt;

// "Data Flow": a flow's name, type and texts (on its master), with the objects at its far ends
// across the levels.
class Tf_DataFlow_Edit : public DfdObjectDialog {
    Q_OBJECT

public:
    Tf_DataFlow_Edit(TGlobal& program, TProjekt& project, TDataFlow& flow, QWidget* owner = nullptr);

protected:
    void ShowObject() override;
    void StoreObject() override;

private:
    QButtonGroup* type_;
    QLabel* from_;
    QLabel* to_;
};

}  // namespace zentaro
