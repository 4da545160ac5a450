/*
 * Holds user-to-role links as TUserRoleUser items and finds one by USERID and ROLEID together; if
 * a pair occurs twice, the first in list order is returned.
 */
#pragma once

#include <cstdint>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TUserRoleUser.h"

namespace zentaro {

class TList_UserRoleUsers : public TTypedList<TUserRoleUser> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_UserRoleUsers"; }

    // The user's membership in the role; nullptr if none.
    TUserRoleUser* FindMembership(int32_t userId, int32_t roleId) const {
        return FirstWhere(this, [=](const TUserRoleUser& m) { return m.USERID == userId && m.ROLEID == roleId; });
    }
};

}  // namespace zentaro
