#pragma once

#include "editors/logic/submodels/SubmodelListLogic.h"
#include "shell/forms/TForm_predek.h"

namespace zentaro {

class TGlobal;
class TImpGrid;

// "Submodels": every submodel of the model, edited on copies (SubmodelListLogic decides). The
// caller commits an accepted list (Logic().Commit()) under the diagram that shows the model.
class Tf_submodely : public TForm_predek {
    Q_OBJECT

public:
    Tf_submodely(TGlobal& program, TProjekt& project, QWidget* owner = nullptr);

    SubmodelListLogic& Logic() { return logic_; }
    bool Accepted() const override { return logic_.Accepted(); }
    TImpGrid& Grid() const { return *grid_; }

    void FillGrid();
    void Add();
    void Edit();
    void Delete();
    void Ok();

protected:
    void done(int result) override;

private:
    // The submodel of the current row; -1 on the empty row.
    int CurrentIndex() const;

    TGlobal& program_;
    TProjekt& project_;
    SubmodelListLogic logic_;
    TImpGrid* grid_;
};

}  // namespace zentaro
