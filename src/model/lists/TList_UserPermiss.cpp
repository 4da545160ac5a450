/*
 * Selects permissions by predicate for deletion, copying and lookup. An object is identified by
 * OBJECTTYPE and OBJECTID together and an owner by OWNERTYPE and OWNERID, so an equal ID under
 * another type does not match.
 */
#include "model/lists/TList_UserPermiss.h"

#include "model/lists/ListScan.h"

namespace zentaro {

void TList_UserPermiss::DeleteObjectPermissions(int32_t objectType, int32_t objectId) {
    DeleteWhere(*this, [=](const TUserPermiss& p) { return p.OBJECTTYPE == objectType && p.OBJECTID == objectId; });
}

void TList_UserPermiss::CopyRolePermissions(TNewList<TBase>& dest) const {
    CopyWhere(*this, dest, [](const TUserPermiss& p) { return p.OWNERTYPE == TUserPermiss::kOwnerRole; });
}

void TList_UserPermiss::CopyUserPermissions(TNewList<TBase>& dest) const {
    CopyWhere(*this, dest, [](const TUserPermiss& p) { return p.OWNERTYPE == TUserPermiss::kOwnerUser; });
}

// Both IDs come before both types here, while DeleteObjectPermissions takes the type first; all
// are int32_t, so the compiler accepts a swapped call.
TUserPermiss* TList_UserPermiss::FindPermission(int32_t objectId, int32_t ownerId, int32_t objectType,
                                                int32_t ownerType) const {
    return FirstWhere(this, [=](const TUserPermiss& p) {
        return p.OBJECTID == objectId && p.OWNERID == ownerId && p.OBJECTTYPE == objectType && p.OWNERTYPE == ownerType;
    });
}

}  // namespace zentaro
