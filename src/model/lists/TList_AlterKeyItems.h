/*
 * Counts, finds and deletes alternate key columns by walking the whole list, with a test on
 * ALTERKEYID or ATTRIBUTEID handed to the scan helpers.
 */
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

    // Gives 0 both for a key without columns and for an ID that no key has.
    int32_t CountKeyItems(int32_t alterKeyId) const {
        return CountWhere(this, [alterKeyId](const TAlterKeyItem& item) { return item.ALTERKEYID == alterKeyId; });
    }
    // The first column over the attribute in any key; nullptr if none.
    TAlterKeyItem* FindByAttribute(int32_t attributeId) const {
        return FirstWhere(this, [attributeId](const TAlterKeyItem& item) { return item.ATTRIBUTEID == attributeId; });
    }
    // The matching items are freed, so pointers to them obtained earlier, for example from
    // FindByAttribute, must not be used afterwards.
    void DeleteKeyItems(int32_t alterKeyId) {
        DeleteWhere(*this, [alterKeyId](const TAlterKeyItem& item) { return item.ALTERKEYID == alterKeyId; });
    }
    // The attribute's columns in every key.
    void DeleteAttributeItems(int32_t attributeId) {
        DeleteWhere(*this, [attributeId](const TAlterKeyItem& item) { return item.ATTRIBUTEID == attributeId; });
    }
};

}  // namespace zentaro
