#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentaro {

// The sixteen custom colours of the colour dialog, kept in the setting "CustomColors" as
// "ColorA=BBGGRR,ColorB=...,ColorP=BBGGRR" (hexadecimal colour values). Missing or damaged
// entries are white.
using CustomColorSet = std::array<uint32_t, 16>;

CustomColorSet ParseCustomColors(std::string_view text);
std::string FormatCustomColors(const CustomColorSet& colors);

}  // namespace zentaro
