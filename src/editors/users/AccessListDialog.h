#pragma once

#include <memory>

#include "editors/logic/users/AccessLists.h"
#include "model/objects/TUserPermiss.h"
#include "shell/forms/TForm_predek_EditList.h"

class QPushButton;

namespace zentaro {

// "Users" or "Users Roles" (by owner type): the model's users or roles on copies, with the
// copies of their rights and of every membership, all applied to the model on OK.
class AccessListDialog : public TForm_predek_EditList {
    Q_OBJECT

public:
    AccessListDialog(TGlobal& program, TProjekt& project, uint8_t ownerType, QWidget* owner = nullptr);
    ~AccessListDialog() override;

    TImpGrid& Grid() { return *grid_; }
    AccessLists& Lists() { return *lists_; }
    void ShowToDoList();

protected:
    TImpGrid& GetGrid() override { return *grid_; }
    std::unique_ptr<TForm_predek_edit> CreateItemEditor() override;
    void BeforeDelete(TBase& object) override { lists_->RemoveOwner(object.ID); }
    void FillGridRow(TImpGrid& grid, int row, TBase& object) override;
    void CopyToWorking() override;
    void Commit() override;

private:
    bool IsUsers() const { return ownerType_ == TUserPermiss::kOwnerUser; }

    TGlobal& program_;
    uint8_t ownerType_;
    std::string section_;
    TImpGrid* grid_;
    QPushButton* toDo_;
    std::unique_ptr<AccessLists> lists_;
};

// The users or roles list over the owner, modal.
void ShowAccessList(TGlobal& program, QWidget* owner, TProjekt& project, uint8_t ownerType);

}  // namespace zentaro
