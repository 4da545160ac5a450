#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TUserPermiss.h"

namespace zentaro {

class TList_UserPermiss : public TTypedList<TUserPermiss> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_UserPermiss"; }
};

}  // namespace zentaro
