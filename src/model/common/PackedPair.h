#pragma once

#include <cstdint>

namespace zentaro {

// Two 32-bit numbers as one 64-bit key, the first in the high half: distinct pairs give distinct
// keys.
constexpr uint64_t PackedPair(int32_t high, int32_t low) {
    return (uint64_t{static_cast<uint32_t>(high)} << 32) | static_cast<uint32_t>(low);
}

}  // namespace zentaro
