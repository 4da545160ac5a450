#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// FormatStr of scripts: the pattern filled from left to right with text arguments. A placeholder
// is "%" [index ":"] ["-"] [width] ["." precision] "s"; "%%" is a percent sign. Any other
// conversion, or a missing argument, raises ZNAO_Exception naming the pattern.
std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace zentaro
