/*
 * Appends dictionary types with a given data type and size, and reads that definition back by ID.
 */
#include "model/lists/TList_dict.h"

#include <memory>

namespace zentaro {

TDict_item* TList_dict::AddDictType(std::string_view name, int32_t dataTypeId, int32_t length, int32_t decimal) {
    // CreateItem does not run the InitNewItem hook that NewItem runs, so the ID and the other
    // fields are filled in here.
    std::unique_ptr<TBase> created = CreateItem(Owner());
    auto* item = static_cast<TDict_item*>(created.get());
    item->ID = NextId();
    item->NAME = name;
    item->DATATYPEID = dataTypeId;
    item->LENGTH = length;
    item->DECIMAL = decimal;
    Add(item);
    // Ownership is given up only after Add returns, so the item is freed if Add throws.
    created.release();
    return item;
}

bool TList_dict::GetDictTypeDef(int32_t id, int32_t& dataTypeId, int32_t& length, int32_t& decimal) const {
    const TDict_item* item = FindById(id);
    if (item == nullptr) {
        return false;
    }
    dataTypeId = item->DATATYPEID;
    length = item->LENGTH;
    decimal = item->DECIMAL;
    return true;
}

}  // namespace zentaro
