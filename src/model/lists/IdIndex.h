#pragma once

#include <cstdint>
#include <span>

#include "model/base/TBase.h"
#include "model/common/TNewList.h"
#include "model/lists/IdTable.h"

namespace zentaro {

// The positions of a list's items by ID, as they were when Build ran; for each ID the first item
// that has it.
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

    IdTable<int32_t, -1> positions_;
};

}  // namespace zentaro
