#pragma once

#include <cstdint>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TIndex.h"

namespace zentaro {

class TList_index : public TTypedList<TIndex> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_index"; }

    int32_t CountEntityIndexes(int32_t entityId) const {
        return CountWhere(this, [entityId](const TIndex& index) { return index.ENTITYID == entityId; });
    }
    // Appends to dest a copy of each of the entity's indexes, in list order.
    void CopyEntityIndexes(int32_t entityId, TNewList<TBase>& dest) const {
        CopyWhere(*this, dest, [entityId](const TIndex& index) { return index.ENTITYID == entityId; });
    }

protected:
    // An index made through the list starts as a column index.
    void InitNewItem(TIndex& item) override { item.STAND = true; }
};

}  // namespace zentaro
