#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "model/base/TBase.h"
#include "model/common/TNewList.h"

namespace zentaro {

// The positions of a list's items by ID, as they were when Build ran; for each ID the first item
// that has it. IDs close together are kept in a table, others in a hash map.
class IdIndex {
public:
    void Build(const TNewList<TBase>& list);
    // The same over a sequence of IDs: the position of each ID's first mention.
    void Build(std::span<const int32_t> ids);
    // The position recorded for the ID; -1 when none.
    int Find(int32_t id) const;

private:
    template <class Items, class IdOf>
    void BuildOver(const Items& items, int64_t count, IdOf idOf);

    int64_t firstId_ = 0;
    std::vector<int32_t> table_;  // position of firstId_ + k, -1 for none
    std::unordered_map<int32_t, int32_t> spread_;
};

}  // namespace zentaro
