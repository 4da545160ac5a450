#pragma once

#include "shell/forms/TForm_predek.h"

class QWidget;

namespace zentaro {

class TGlobal;
class TImpGrid;
class TProjekt;

// The data-flow table: which process reads or writes which data store, over the whole model.
class Tf_DFDMatrice : public TForm_predek {
    Q_OBJECT

public:
    Tf_DFDMatrice(TGlobal& program, TProjekt& project, QWidget* owner = nullptr);

    TImpGrid& Grid() const { return *grid_; }

private:
    TImpGrid* grid_;
};

void ShowDataFlowTable(TGlobal& program, QWidget* owner, TProjekt& project);

}  // namespace zentaro
