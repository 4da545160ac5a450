#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TUserRoleUser.h"

namespace zentaro {

class TList_UserRoleUsers : public TTypedList<TUserRoleUser> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_UserRoleUsers"; }
};

}  // namespace zentaro
