/*
 * A list of data flows whose InitAddedItem names an item from its ID: ID 4 becomes "Flow4".
 */
#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TDataFlow.h"

namespace zentaro {

class TList_DataFlow : public TTypedList<TDataFlow> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_DataFlow"; }

protected:
    void InitAddedItem(TDataFlow& item) override { item.NAME = Format("Flow%d", item.ID); }
};

}  // namespace zentaro
