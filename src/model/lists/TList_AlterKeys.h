#pragma once

#include <cstdint>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TAlterKey.h"

namespace zentaro {

class TList_AlterKeys : public TTypedList<TAlterKey> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_AlterKeys"; }

    int32_t CountEntityKeys(int32_t entityId) const {
        return CountWhere(this, [entityId](const TAlterKey& key) { return key.ENTITYID == entityId; });
    }
    // Appends to dest a copy of each of the entity's alternate keys, in list order.
    void CopyEntityKeys(int32_t entityId, TNewList<TBase>& dest) const {
        CopyWhere(*this, dest, [entityId](const TAlterKey& key) { return key.ENTITYID == entityId; });
    }

protected:
    void InitNewItem(TAlterKey& item) override { item.NAME = Format("Alter Key%d", item.ID); }
};

}  // namespace zentaro
