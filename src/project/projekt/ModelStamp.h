#pragma once

#include <array>
#include <cstdint>

namespace zentaro {

class TProjekt;

// What a view or a kept lookup reads the model by: its change count and the revisions of the lists
// of entities and their parts. While it stays the same, the objects found in those lists are still
// there.
struct ModelStamp {
    uint64_t changeCount = 0;
    std::array<uint64_t, 8> revisions{};

    static ModelStamp Of(const TProjekt& model);
    bool operator==(const ModelStamp&) const = default;
};

}  // namespace zentaro
