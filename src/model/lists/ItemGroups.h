#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/base/TBase.h"
#include "model/common/TNewList.h"

namespace zentaro {

// A list's items grouped by keys (the entity of an index, the index of an index item, ...), each
// group in list order: an index of the whole list, built again when the list's revision, its
// model's change count or the function giving the keys changed since.
class ItemGroups {
public:
    // Appends each key the item is listed under.
    using Keys = void (*)(const TBase& item, std::vector<int32_t>& keys);

    const std::vector<TBase*>& Of(const TNewList<TBase>& list, uint64_t changeCount, Keys keys, int32_t key);

private:
    struct Stamp {
        uint64_t revision = 0;
        uint64_t changeCount = 0;
        Keys keys = nullptr;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> stamp_;
    std::unordered_map<int32_t, std::vector<TBase*>> groups_;
};

}  // namespace zentaro
