/*
 * Lists TTerminator items and names those made by AddNew, but not by NewItem alone, after their
 * ID: ID 7 gives "Terminator7".
 */
#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TTerminator.h"

namespace zentaro {

class TList_Terminator : public TTypedList<TTerminator> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_Terminator"; }

protected:
    void InitAddedItem(TTerminator& item) override { item.NAME = Format("Terminator%d", item.ID); }
};

}  // namespace zentaro
