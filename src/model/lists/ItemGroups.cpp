/*
 * Answers a lookup by key from a cached grouping of the whole list and regroups only when the
 * stamp differs.
 */
#include "model/lists/ItemGroups.h"

namespace zentaro {

const std::vector<TBase*>& ItemGroups::Of(const TNewList<TBase>& list, uint64_t changeCount, Keys keys, int32_t key) {
    static const std::vector<TBase*> kNone;
    const Stamp now{list.Revision(), changeCount, keys};
    // An empty stamp_ equals no stamp, so the first call always builds the groups.
    if (stamp_ != now) {
        groups_.clear();
        std::vector<int32_t> itemKeys;
        for (TBase* item : list) {
            itemKeys.clear();
            keys(*item, itemKeys);
            for (const int32_t k : itemKeys) {
                groups_[k].push_back(item);
            }
        }
        stamp_ = now;
    }
    const auto found = groups_.find(key);
    return found != groups_.end() ? found->second : kNone;
}

}  // namespace zentaro
