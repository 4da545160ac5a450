#pragma once

#include "editors/dfd/DfdObjectDialog.h"

namespace zentaro {

class TProjekt;
class TTerminator;

// "Terminator": a terminator's name and texts (on its master; the images show them).
class Tf_terminator_edit : public DfdObjectDialog {
    Q_OBJECT

public:
    Tf_terminator_edit(TGlobal& program, TProjekt& project, TTerminator& terminator, QWidget* owner = nullptr);

protected:
    void ShowObject() override;
    void StoreObject() override;
};

}  // namespace zentaro
