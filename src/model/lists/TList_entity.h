#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TEntita.h"

namespace zentaro {

class TList_entity : public TTypedList<TEntita> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_entity"; }

protected:
    // Added entities are named after their ID, logically and physically.
    void InitAddedItem(TEntita& item) override {
        item.NAME = Format("Entity%d", item.ID);
        item.TABLENAME = item.NAME;
    }
};

}  // namespace zentaro
