#pragma once

#include <memory>

#include "shell/forms/TForm_predek.h"

namespace zentaro {

class EntityOrder;
class RowDragGrid;
class TGlobal;
class TProjekt;

// "Entity order": the model's entities in a chosen order, moved by dragging rows, by the arrow
// buttons or by "Auto"; OK makes the order the model's.
class Tf_EntOrd : public TForm_predek {
    Q_OBJECT

public:
    Tf_EntOrd(TGlobal& program, TProjekt& project, QWidget* owner = nullptr);
    ~Tf_EntOrd() override;

private:
    void Fill();
    void Auto();
    void Step(int direction);
    void Ok();

    TGlobal& program_;
    std::unique_ptr<EntityOrder> order_;
    RowDragGrid* grid_;
};

void ShowEntityOrder(TGlobal& program, QWidget* owner, TProjekt& project);

}  // namespace zentaro
