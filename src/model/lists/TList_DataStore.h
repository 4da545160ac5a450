/*
 * A list of data stores whose InitAddedItem names an item from its ID: ID 4 becomes "Data Store4".
 */
#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TDataStore.h"

namespace zentaro {

class TList_DataStore : public TTypedList<TDataStore> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_DataStore"; }

protected:
    void InitAddedItem(TDataStore& item) override { item.NAME = Format("Data Store%d", item.ID); }
};

}  // namespace zentaro
