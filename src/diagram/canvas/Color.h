#pragma once

#include <cstdint>

namespace zentaro {

// A colour as the model stores it: 0x00BBGGRR, or a system colour (0x80000000 | index) that the
// platform resolves when it draws.
using Color = uint32_t;

namespace colors {
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x008000;
constexpr Color kBlue = 0xFF0000;
constexpr Color kGray = 0x808080;
constexpr Color kSystemFlag = 0x80000000;
constexpr Color kBackground = kSystemFlag | 1;  // the desktop colour, default of a new diagram
}  // namespace colors

inline bool IsSystemColor(Color color) {
    return (color & colors::kSystemFlag) != 0;
}

}  // namespace zentaro
