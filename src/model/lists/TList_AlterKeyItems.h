#pragma once

#include <cstdint>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TAlterKeyItem.h"

namespace zentaro {

class TList_AlterKeyItems : public TTypedList<TAlterKeyItem> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_AlterKeyItems"; }

    int32_t CountKeyItems(int32_t alterKeyId) const {
        return CountWhere(this, [alterKeyId](const TAlterKeyItem& item) { return item.ALTERKEYID == alterKeyId; });
    }
};

}  // namespace zentaro
