/*
 * Records list positions by ID in one pass for the bounds and a second for the entries; later list
 * changes need another Build.
 */
#include "model/lists/IdIndex.h"

#include <algorithm>

namespace zentaro {

template <class Items, class IdOf>
void IdIndex::BuildOver(const Items& items, int64_t count, IdOf idOf) {
    // Cleared before the empty check, so an empty list leaves no old positions.
    positions_.Clear();
    if (count == 0) {
        return;
    }
    int64_t lowest = INT64_MAX;
    int64_t highest = INT64_MIN;
    for (const auto& item : items) {
        lowest = std::min<int64_t>(lowest, idOf(item));
        highest = std::max<int64_t>(highest, idOf(item));
    }
    positions_.Reserve(lowest, highest, static_cast<size_t>(count));
    int32_t position = 0;
    for (const auto& item : items) {
        // position advances even when Add refuses a repeated ID: IDs 7, 7, 9 give 7 at 0 and 9 at
        // 2.
        positions_.Add(idOf(item), position++);
    }
}

void IdIndex::Build(const TNewList<TBase>& list) {
    BuildOver(list, list.Count(), [](const TBase* item) { return item->ID; });
}

void IdIndex::Build(std::span<const int32_t> ids) {
    BuildOver(ids, static_cast<int64_t>(ids.size()), [](int32_t id) { return id; });
}

int IdIndex::Find(int32_t id) const {
    return positions_.Find(id);
}

}  // namespace zentaro
