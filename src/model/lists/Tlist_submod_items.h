#pragma once

#include <cstdint>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/Tsubmod_item.h"

namespace zentaro {

// The placements of a model's objects in its submodels. An object is named by OBJECTID and
// OBJECTTYPE (Tsubmod_item's kinds) together, as IDs repeat across the kinds.
class Tlist_submod_items : public TTypedList<Tsubmod_item> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "Tlist_submod_items"; }

    // The object's first placement in any submodel; nullptr if none.
    Tsubmod_item* FindObjectItem(int32_t objectId, int32_t objectType) const {
        return FirstWhere(this, [=](const Tsubmod_item& item) { return IsOf(item, objectId, objectType); });
    }
    // The object's placement in that submodel; nullptr if none.
    Tsubmod_item* FindSubmodelItem(int32_t objectId, int32_t objectType, int32_t submodelId) const {
        return FirstWhere(this, [=](const Tsubmod_item& item) {
            return item.SUBMODELID == submodelId && IsOf(item, objectId, objectType);
        });
    }
    // The object's placements in every submodel.
    void DeleteObjectItems(int32_t objectId, int32_t objectType) {
        DeleteWhere(*this, [=](const Tsubmod_item& item) { return IsOf(item, objectId, objectType); });
    }

private:
    static bool IsOf(const Tsubmod_item& item, int32_t objectId, int32_t objectType) {
        return item.OBJECTID == objectId && item.OBJECTTYPE == objectType;
    }
};

}  // namespace zentaro
