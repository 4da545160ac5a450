#pragma once

#include <array>
#include <cstdint>

namespace zentaro {

class TProjekt;

// What the explorer's views read the model by: its change count and the revisions of the lists
// they show. While it stays the same, the objects a view found are still there.
struct ExplorerStamp {
    uint64_t changeCount = 0;
    std::array<uint64_t, 8> revisions{};

    static ExplorerStamp Of(const TProjekt& model);
    bool operator==(const ExplorerStamp&) const = default;
};

}  // namespace zentaro
