/*
 * Lists either the users or the roles of a project in a grid, with the owner type deciding titles,
 * columns and the list that is edited. Changes gather in two places: the base form's temporary
 * list holds the users or roles, and lists_ holds what belongs to them. Item editors and deletions
 * work on lists_, so CopyToWorking must have created it first. Commit brings both parts into the
 * project.
 */
#include "editors/users/AccessListDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "diagram/qt/QtConversions.h"
#include "editors/common/NamedControls.h"
#include "editors/users/AccessOwnerDialog.h"
#include "model/common/DisplayTables.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/design/DesignEntries.h"
#include "shell/forms/FormPlacement.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

// section_ is set through IsUsers(), which reads ownerType_, so ownerType_ has to stay declared
// before section_ in the class.
AccessListDialog::AccessListDialog(TGlobal& program, TProjekt& project, uint8_t ownerType, QWidget* owner)
    : TForm_predek_EditList(program, owner),
      program_(program),
      ownerType_(ownerType),
      section_(IsUsers() ? "EditorUsers" : "EditorUserRole"),
      grid_(new TImpGrid(this)) {
    setWindowTitle(IsUsers() ? "Users" : "Users Roles");
    setObjectName(IsUsers() ? "f_users" : "f_UserRole");
    grid_->setObjectName(IsUsers() ? "ImpGrid1" : "g_UserRole");
    if (IsUsers()) {
        grid_->SetColCount(3);
        grid_->SetHeaderCol({"", "Name", "Physical Name"});
        grid_->SetColWidth({"30", "150", "150"});
    } else {
        grid_->SetColCount(4);
        grid_->SetHeaderCol({"N", "Name", "Phys. Name", "Generate"});
        grid_->SetColWidth({"30", "150", "150", "70"});
    }
    grid_->ApplyHeaderCol();
    grid_->SetAutoResize(true);
    // Cells are not edited in place; a double click opens the item editor instead.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &AccessListDialog::EditItem);

    auto* side = new QDialogButtonBox(Qt::Vertical, this);
    connect(NamedButton(*side, "&Add", "b_add"), &QPushButton::clicked, this, &AccessListDialog::AddItem);
    connect(NamedButton(*side, "&Edit", "b_edit"), &QPushButton::clicked, this, &AccessListDialog::EditItem);
    connect(NamedButton(*side, "&Delete", "b_delete"), &QPushButton::clicked, this, &AccessListDialog::DeleteItem);
    connect(NamedButton(*side, IsUsers() ? "&OK" : "OK", "b_ok"), &QPushButton::clicked, this,
            &AccessListDialog::Accept);
    connect(NamedButton(*side, IsUsers() ? "&Cancel" : "Cancel", "b_cancel"), &QPushButton::clicked, this,
            &AccessListDialog::Cancel);
    toDo_ = NamedButton(*side, "To-Do", "b_todo");
    // Decided once, when the dialog is built: it needs a registered handler and no to-do list
    // already open.
    toDo_->setEnabled(DesignDialogs().showToDoList && !program.ToDoOpen);
    connect(toDo_, &QPushButton::clicked, this, &AccessListDialog::ShowToDoList);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(side);
    resize(560, 340);
    FormPlacement(program_.UserSettings(), section_).Restore(*this);
    // Comes last because the overrides used for filling need the grid and its columns. One branch
    // of each choice is cast to the common base, as the two list types would not convert to each
    // other.
    CreateForList(&project, IsUsers() ? static_cast<TListCleared*>(&project.Users) : &project.UserRoles,
                  IsUsers() ? static_cast<TListCleared*>(&project.Users) : &project.UserRoles);
}

AccessListDialog::~AccessListDialog() {
    FormPlacement(program_.UserSettings(), section_).Save(*this);
}

// The editor works on the same lists_ object, so rights and memberships of several edited items
// collect there until this dialog commits.
std::unique_ptr<TForm_predek_edit> AccessListDialog::CreateItemEditor() {
    return std::make_unique<AccessOwnerDialog>(program_, *Project(), *lists_, this);
}

void AccessListDialog::FillGridRow(TImpGrid& grid, int row, TBase& object) {
    grid.SetCell(1, row, ToQString(object.NAME));
    // Users have three columns and roles four, so column 3 is written for roles only.
    if (const auto* user = dynamic_cast<const TUser*>(&object)) {
        grid.SetCell(2, row, ToQString(user->USERNAME));
    } else if (const auto* role = dynamic_cast<const TUserRole*>(&object)) {
        grid.SetCell(2, row, ToQString(role->USERROLENAME));
        grid.SetCell(3, row, ToQString(BoolToYesNo(role->GENERATE)));
    }
}

void AccessListDialog::CopyToWorking() {
    TForm_predek_EditList::CopyToWorking();
    // Starts again from the project's current state and drops any earlier, uncommitted
    // AccessLists.
    lists_ = std::make_unique<AccessLists>(*Project(), ownerType_);
    FillTempList(IsUsers() ? static_cast<const TListCleared&>(Project()->Users) : Project()->UserRoles);
}

// The base commits the users or roles first, then lists_ applies their rights and memberships to
// the same project.
void AccessListDialog::Commit() {
    TForm_predek_EditList::Commit();
    lists_->Apply(*Project());
}

void AccessListDialog::ShowToDoList() {
    if (DesignDialogs().showToDoList) {
        // Opens the list for users or roles as a kind; the selected grid row plays no part.
        DesignDialogs().showToDoList(this, *Project(), IsUsers() ? TToDoItem::kUsers : TToDoItem::kUserRoles, 0);
    }
}

void ShowAccessList(TGlobal& program, QWidget* owner, TProjekt& project, uint8_t ownerType) {
    AccessListDialog list(program, project, ownerType, owner);
    list.exec();
}

}  // namespace zentaro
