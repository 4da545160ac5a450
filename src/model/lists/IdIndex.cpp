#include "model/lists/IdIndex.h"

#include <algorithm>

namespace zentaro {

template <class Items, class IdOf>
void IdIndex::BuildOver(const Items& items, int64_t count, IdOf idOf) {
    table_.clear();
    spread_.clear();
    if (count == 0) {
        return;
    }
    int64_t lowest = INT64_MAX;
    int64_t highest = INT64_MIN;
    for (const auto& item : items) {
        lowest = std::min<int64_t>(lowest, idOf(item));
        highest = std::max<int64_t>(highest, idOf(item));
    }
    firstId_ = lowest;
    // A table while at most a few unused IDs stand for every item.
    if (highest - lowest < 4 * count + 64) {
        table_.assign(static_cast<size_t>(highest - lowest + 1), -1);
        int32_t position = 0;
        for (const auto& item : items) {
            int32_t& slot = table_[static_cast<size_t>(idOf(item) - lowest)];
            if (slot < 0) {
                slot = position;
            }
            ++position;
        }
        return;
    }
    spread_.reserve(static_cast<size_t>(count));
    int32_t position = 0;
    for (const auto& item : items) {
        spread_.emplace(idOf(item), position++);
    }
}

void IdIndex::Build(const TNewList<TBase>& list) {
    BuildOver(list, list.Count(), [](const TBase* item) { return item->ID; });
}

void IdIndex::Build(std::span<const int32_t> ids) {
    BuildOver(ids, static_cast<int64_t>(ids.size()), [](int32_t id) { return id; });
}

int IdIndex::Find(int32_t id) const {
    if (!table_.empty()) {
        const int64_t slot = int64_t{id} - firstId_;
        return slot >= 0 && slot < static_cast<int64_t>(table_.size()) ? table_[static_cast<size_t>(slot)] : -1;
    }
    const auto found = spread_.find(id);
    return found != spread_.end() ? found->second : -1;
}

}  // namespace zentaro
