/*
 * Lists TUserRole items and turns GENERATE on for those made by NewItem or AddNew; CreateItem
 * alone does not run that hook.
 */
#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TUserRole.h"

namespace zentaro {

class TList_UserRole : public TTypedList<TUserRole> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_UserRole"; }

protected:
    void InitNewItem(TUserRole& item) override { item.GENERATE = true; }
};

}  // namespace zentaro
