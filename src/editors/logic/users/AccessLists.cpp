/*
 * Holds working copies of rights and memberships, so that edits reach the project only when Apply
 * is called. Removal just marks a copy, which keeps it in the list for Apply to carry over.
 */
#include "editors/logic/users/AccessLists.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

AccessLists::AccessLists(const TProjekt& project, uint8_t ownerType) : ownerType_(ownerType) {
    if (ownerType == TUserPermiss::kOwnerUser) {
        project.UserPermiss.CopyUserPermissions(permissions);
    } else {
        project.UserPermiss.CopyRolePermissions(permissions);
    }
    project.UserRoleUsers.CopyItemsTo(memberships);
}

// The items are freed while the lists still hold their pointers; clearing first would lose them.
AccessLists::~AccessLists() {
    permissions.FreeItems();
    permissions.Clear();
    memberships.FreeItems();
    memberships.Clear();
}

void AccessLists::RemoveOwner(int32_t ownerId) {
    for (TBase* item : permissions) {
        const auto* permission = static_cast<TUserPermiss*>(item);
        if (permission->OWNERID == ownerId && permission->OWNERTYPE == ownerType_) {
            item->MarkRemoved();
        }
    }
    const bool user = ownerType_ == TUserPermiss::kOwnerUser;
    for (TBase* item : memberships) {
        const auto* link = static_cast<TUserRoleUser*>(item);
        // Only the side of this owner type is compared; otherwise removing user 3 would also hit
        // the links of role 3.
        if ((user ? link->USERID : link->ROLEID) == ownerId) {
            item->MarkRemoved();
        }
    }
}

void AccessLists::Apply(TProjekt& project) const {
    ApplyChanges(project.UserPermiss, permissions);
    ApplyChanges(project.UserRoleUsers, memberships);
}

}  // namespace zentaro
