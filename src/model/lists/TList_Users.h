/*
 * Lists TUser items; NewItem, and AddNew through it, set GENERATE, while CreateItem alone leaves
 * it as constructed.
 */
#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TUser.h"

namespace zentaro {

class TList_Users : public TTypedList<TUser> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_Users"; }

protected:
    void InitNewItem(TUser& item) override { item.GENERATE = true; }
};

}  // namespace zentaro
