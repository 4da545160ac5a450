#pragma once

#include <cstdint>

namespace zentaro {

// Longest text the binary stream keeps; the stored count (text length + 1) never exceeds it.
inline constexpr int32_t kMaxStreamText = 10000;

}  // namespace zentaro
