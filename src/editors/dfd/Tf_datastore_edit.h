#pragma once

#include "editors/dfd/DfdObjectDialog.h"

class QCheckBox;
class QComboBox;

namespace zentaro {

class TDataStore;
class TProjekt;

// "Data Store": a data store's name, its entity and texts (on its master); "&Edit Entity" opens the
// entity dialog on the chosen entity and migrates its keys after OK.
class Tf_datastore_edit : public DfdObjectDialog {
    Q_OBJECT

public:
    Tf_datastore_edit(TGlobal& program, TProjekt& project, TDataStore& store, QWidget* owner = nullptr);

    void EditEntity();

protected:
    void ShowObject() override;
    void StoreObject() override;

private:
    void EntityChosen(int index);

    QComboBox* entity_;
    QCheckBox* checkEntity_;
};

}  // namespace zentaro
