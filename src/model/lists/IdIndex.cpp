#include "model/lists/IdIndex.h"

#include <algorithm>

namespace zentaro {

void IdIndex::Build(const TNewList<TBase>& list) {
    table_.clear();
    spread_.clear();
    if (list.Count() == 0) {
        return;
    }
    int64_t lowest = INT64_MAX;
    int64_t highest = INT64_MIN;
    for (const TBase* item : list) {
        lowest = std::min<int64_t>(lowest, item->ID);
        highest = std::max<int64_t>(highest, item->ID);
    }
    firstId_ = lowest;
    // A table while at most a few unused IDs stand for every item.
    if (highest - lowest < 4 * int64_t{list.Count()} + 64) {
        table_.assign(static_cast<size_t>(highest - lowest + 1), -1);
        int32_t position = 0;
        for (const TBase* item : list) {
            int32_t& slot = table_[static_cast<size_t>(item->ID - lowest)];
            if (slot < 0) {
                slot = position;
            }
            ++position;
        }
        return;
    }
    spread_.reserve(static_cast<size_t>(list.Count()));
    int32_t position = 0;
    for (const TBase* item : list) {
        spread_.emplace(item->ID, position++);
    }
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
