/*
 * Builds the rights grid of one owner, answers and changes its cells, and writes the result back
 * to the working rights. MakePermissionRows creates rows detached from the working records, so
 * clicks through TogglePermission alter nothing else until CommitPermissionRows runs. Both find an
 * owner's record through FindWorkingPermission, which keeps the copy and the write-back on the
 * same key. Cell access goes through one table of rights indexed by column.
 */
#include "editors/logic/users/PermissionGrid.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// One right as member pointers: whether the row's object type has it, its present value, and the
// setter that changes it.
struct PermissionRight {
    bool (TUserPermiss::*can)() const;
    bool TUserPermiss::*flag;
    bool (TUserPermiss::*set)(bool);
};

// The rights of the columns Select .. DRI, in column order.
constexpr PermissionRight kPermissionRights[] = {
    {&TUserPermiss::CanSelect, &TUserPermiss::SELECT, &TUserPermiss::SetSelect},
    {&TUserPermiss::CanInsert, &TUserPermiss::INSERT, &TUserPermiss::SetInsert},
    {&TUserPermiss::CanUpdate, &TUserPermiss::UPDATE, &TUserPermiss::SetUpdate},
    {&TUserPermiss::CanDelete, &TUserPermiss::DELETE, &TUserPermiss::SetDelete},
    {&TUserPermiss::CanExecute, &TUserPermiss::EXECUTE, &TUserPermiss::SetExecute},
    {&TUserPermiss::CanDRI, &TUserPermiss::DRI, &TUserPermiss::SetDRI},
};

// The table must follow the column order without gaps. Select is column 3, so Update, column 5,
// gives index 2; Name gives -1 and All gives 6, both outside the table and so nullptr.
const PermissionRight* RightOfColumn(int column) {
    const int index = column - static_cast<int>(PermissionColumn::Select);
    return index >= 0 && index < static_cast<int>(std::size(kPermissionRights)) ? &kPermissionRights[index] : nullptr;
}

// Object and owner are each matched by ID together with type, so an entity and a view with the
// same ID stay apart. Removed records do not count.
TUserPermiss* FindWorkingPermission(const TNewList<TBase>& permissions, const TUserPermiss& row) {
    for (TBase* item : permissions) {
        auto* p = static_cast<TUserPermiss*>(item);
        if (!p->IsRemoved() && p->OBJECTID == row.OBJECTID && p->OBJECTTYPE == row.OBJECTTYPE &&
            p->OWNERID == row.OWNERID && p->OWNERTYPE == row.OWNERTYPE) {
            return p;
        }
    }
    return nullptr;
}

void AddPermissionRow(TProjekt& project, const TNewList<TBase>& permissions, AccessOwner owner, const TBase& object,
                      uint8_t objectType, std::vector<std::unique_ptr<TUserPermiss>>& rows) {
    auto row = std::make_unique<TUserPermiss>(&project);
    row->OBJECTID = object.ID;
    row->OBJECTTYPE = objectType;
    row->OWNERID = owner.id;
    row->OWNERTYPE = owner.type;
    // The key fields are set first because the search reads them from the row.
    if (const TUserPermiss* existing = FindWorkingPermission(permissions, *row)) {
        row->Assign(*existing);
    }
    // Set after Assign, so the row carries the object's present name whatever the record brought
    // along.
    row->NAME = object.NAME;
    rows.push_back(std::move(row));
}

}  // namespace

PermissionMark PermissionCellMark(const TUserPermiss& row, int column) {
    if (column == static_cast<int>(PermissionColumn::All)) {
        return row.HasAllPermissions() ? PermissionMark::Granted : PermissionMark::NotGranted;
    }
    const PermissionRight* right = RightOfColumn(column);
    if (right == nullptr || !(row.*right->can)()) {
        return PermissionMark::None;
    }
    return row.*right->flag ? PermissionMark::Granted : PermissionMark::NotGranted;
}

void TogglePermission(TUserPermiss& row, int column) {
    if (column == static_cast<int>(PermissionColumn::All)) {
        // A partly granted row counts as not full, so the first click completes it and the next
        // one empties it.
        row.HasAllPermissions() ? row.RevokeAll() : row.GrantAll();
    } else if (const PermissionRight* right = RightOfColumn(column)) {
        (row.*right->set)(!(row.*right->flag));
    }
}

std::vector<std::unique_ptr<TUserPermiss>> MakePermissionRows(TProjekt& project, const TNewList<TBase>& permissions,
                                                              AccessOwner owner) {
    std::vector<std::unique_ptr<TUserPermiss>> rows;
    for (const TEntita* entity : project.Entities.Items()) {
        AddPermissionRow(project, permissions, owner, *entity, TUserPermiss::kObjectEntity, rows);
    }
    // Procedures and views share one list with the triggers. Going through it once per kind puts
    // all procedures before the views and leaves plain triggers out.
    for (uint8_t kind : {TTrigger::kProcedure, TTrigger::kView}) {
        const uint8_t objectType =
            kind == TTrigger::kProcedure ? TUserPermiss::kObjectProcedure : TUserPermiss::kObjectView;
        for (const TTrigger* code : project.Triggers.Items()) {
            if (code->TYPE == kind) {
                AddPermissionRow(project, permissions, owner, *code, objectType, rows);
            }
        }
    }
    return rows;
}

void CommitPermissionRows(TProjekt& project, TNewList<TBase>& permissions,
                          const std::vector<std::unique_ptr<TUserPermiss>>& rows) {
    for (const auto& row : rows) {
        TUserPermiss* existing = FindWorkingPermission(permissions, *row);
        // An empty row without a record falls through both branches, so objects never granted
        // anything leave no record behind.
        if (row->HasAnyPermission()) {
            if (existing != nullptr) {
                existing->Assign(*row);
                existing->MarkModified();
            } else {
                auto added = std::make_unique<TUserPermiss>(&project);
                added->Assign(*row);
                // The new ID is given after Assign, so nothing copied from the row can replace it.
                added->ID = project.UserPermiss.NextId();
                added->MarkAdded();
                permissions.Add(added.release());
            }
        } else if (existing != nullptr) {
            // The record stays in the list with its mark, since applying the working list needs it
            // to remove the project's own record.
            existing->MarkRemoved();
            existing->RevokeAll();
        }
    }
}

}  // namespace zentaro
