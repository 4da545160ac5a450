#pragma once

#include "shell/forms/TForm_predek.h"

namespace zentaro {

class TDict_item;
class TGlobal;
class TImpGrid;
class TProjekt;

// "<type> - Used in": the model's attributes that take their type from the dictionary type.
class Tf_dict_pouzito : public TForm_predek {
    Q_OBJECT

public:
    Tf_dict_pouzito(TGlobal& program, const TProjekt& project, const TDict_item& type, QWidget* owner = nullptr);

    TImpGrid* Grid() const { return grid_; }

private:
    TImpGrid* grid_;
};

}  // namespace zentaro
