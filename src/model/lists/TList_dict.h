#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/base/FieldTable.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TDict_item.h"

namespace zentaro {

// The dictionary types of a model.
class TList_dict : public TTypedList<TDict_item> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_dict"; }
    std::string GetXmlElementName() const override { return "DICTTYPES"; }

    // A new dictionary type (next ID) of that data type and size, appended.
    TDict_item* AddDictType(std::string_view name, int32_t dataTypeId, int32_t length, int32_t decimal);
    // DATATYPEID, LENGTH and DECIMAL of the dictionary type with that ID; false, and the outputs
    // untouched, when the list has none.
    bool GetDictTypeDef(int32_t id, int32_t& dataTypeId, int32_t& length, int32_t& decimal) const;
};

}  // namespace zentaro
