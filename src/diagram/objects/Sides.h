#pragma once

#include <cstdint>

namespace zentaro {

// The sides of a box, as connectors attach to them.
namespace side {
constexpr uint8_t kLeft = 0;
constexpr uint8_t kTop = 1;
constexpr uint8_t kRight = 2;
constexpr uint8_t kBottom = 3;
}  // namespace side

}  // namespace zentaro
