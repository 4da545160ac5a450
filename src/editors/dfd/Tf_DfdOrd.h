#pragma once

#include <memory>

#include "shell/forms/TForm_predek.h"

namespace zentaro {

class ProcessOrder;
class RowDragGrid;
class TGlobal;
class TProjekt;

// "Process order": the processes of one DFD level (0 the top level) in their number order; rows
// dragged onto others swap places, "Recalculate" numbers them 1 ... n as shown.
class Tf_DfdOrd : public TForm_predek {
    Q_OBJECT

public:
    Tf_DfdOrd(TGlobal& program, TProjekt& project, int32_t level, QWidget* owner = nullptr);
    ~Tf_DfdOrd() override;

    void Recalculate();

private:
    void Fill();

    std::unique_ptr<ProcessOrder> order_;
    RowDragGrid* grid_;
};

void ShowProcessOrder(TGlobal& program, QWidget* owner, TProjekt& project, int32_t level);

}  // namespace zentaro
