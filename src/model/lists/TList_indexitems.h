/*
 * Keeps the columns of all indexes in one list, tied to their index by INDEXID and to their
 * attribute by ATTRIBUTEID. The deletions here remove only these items, not the index or attribute
 * they refer to.
 */
#pragma once

#include <cstdint>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TIndex_item.h"

namespace zentaro {

class TList_indexitems : public TTypedList<TIndex_item> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_indexitems"; }

    int32_t CountIndexItems(int32_t indexId) const {
        return CountWhere(this, [indexId](const TIndex_item& item) { return item.INDEXID == indexId; });
    }
    // With items (INDEXID, ATTRIBUTEID) of (1,10), (1,11) and (2,10), DeleteIndexItems(1) leaves
    // (2,10), whereas DeleteAttributeItems(10) leaves (1,11).
    void DeleteIndexItems(int32_t indexId) {
        DeleteWhere(*this, [indexId](const TIndex_item& item) { return item.INDEXID == indexId; });
    }
    // The attribute's columns in every index.
    void DeleteAttributeItems(int32_t attributeId) {
        DeleteWhere(*this, [attributeId](const TIndex_item& item) { return item.ATTRIBUTEID == attributeId; });
    }
};

}  // namespace zentaro
