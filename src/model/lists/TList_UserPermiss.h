#pragma once

#include <cstdint>

#include "model/lists/TTypedList.h"
#include "model/objects/TUserPermiss.h"

namespace zentaro {

// The rights of the roles and users of a model on its objects.
class TList_UserPermiss : public TTypedList<TUserPermiss> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_UserPermiss"; }

    // Every right on the object, whoever holds it.
    void DeleteObjectPermissions(int32_t objectType, int32_t objectId);
    void DeleteEntityPermissions(int32_t entityId) { DeleteObjectPermissions(TUserPermiss::kObjectEntity, entityId); }
    // Append to dest a copy of every role's (resp. user's) permission, in list order.
    void CopyRolePermissions(TNewList<TBase>& dest) const;
    void CopyUserPermissions(TNewList<TBase>& dest) const;
    // The owner's permission on the object; nullptr if none.
    TUserPermiss* FindPermission(int32_t objectId, int32_t ownerId, int32_t objectType, int32_t ownerType) const;
};

}  // namespace zentaro
