#pragma once

#include <cstdint>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TToDoItem.h"

namespace zentaro {

class TList_ToDo : public TTypedList<TToDoItem> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_ToDo"; }

    // The to-do items of the object of that kind (TToDoItem's parent kinds); objectId 0 counts
    // those of every object of the kind.
    int32_t CountForObject(int32_t objectType, int32_t objectId) const {
        return CountWhere(this, [=](const TToDoItem& item) {
            return item.PARENTOBJECTTYPE == objectType && (objectId == 0 || item.PARENTOBJECTID == objectId);
        });
    }
};

}  // namespace zentaro
