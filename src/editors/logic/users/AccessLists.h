#pragma once

#include <cstdint>

#include "model/common/TNewList.h"

namespace zentaro {

class TBase;
class TProjekt;

// The owner of rights and memberships: a user or a role (TUserPermiss::kOwnerUser / kOwnerRole).
struct AccessOwner {
    int32_t id = 0;
    uint8_t type = 0;
};

// The users or roles list's working copies of the project's rights of that owner type and of all
// memberships; the item editors change them, OK applies them. The copies are freed with it.
class AccessLists {
public:
    AccessLists(const TProjekt& project, uint8_t ownerType);
    ~AccessLists();
    AccessLists(const AccessLists&) = delete;
    AccessLists& operator=(const AccessLists&) = delete;

    uint8_t OwnerType() const { return ownerType_; }
    // A deleted owner's rights and memberships are marked removed.
    void RemoveOwner(int32_t ownerId);
    // The marks applied to the project's rights and memberships.
    void Apply(TProjekt& project) const;

    TTempList<TBase> permissions;
    TTempList<TBase> memberships;

private:
    uint8_t ownerType_;
};

}  // namespace zentaro
