/*
 * Reads and replaces one submodel's items in the project's shared list, picking them by
 * SUBMODELID.
 */
#include "editors/logic/submodels/SubmodelPlacements.h"

#include "model/lists/ListScan.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::vector<const Tsubmod_item*> ModelPlacements::Of(int32_t submodelId) const {
    std::vector<const Tsubmod_item*> items;
    for (const Tsubmod_item* item : project_.SubmodelItems.Items()) {
        if (item->SUBMODELID == submodelId) {
            items.push_back(item);
        }
    }
    return items;
}

void ModelPlacements::Replace(int32_t submodelId, std::vector<std::unique_ptr<Tsubmod_item>> items) {
    // The old items go first: added earlier, new ones carrying this SUBMODELID would be deleted
    // with them.
    DeleteWhere(project_.SubmodelItems,
                [submodelId](const Tsubmod_item& item) { return item.SUBMODELID == submodelId; });
    for (std::unique_ptr<Tsubmod_item>& item : items) {
        project_.SubmodelItems.Add(item.release());
    }
}

}  // namespace zentaro
