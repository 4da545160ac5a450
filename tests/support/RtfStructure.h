#pragma once

#include <string>
#include <string_view>

namespace zentaro::testing {

// What is wrong with the RTF text's structure, empty when nothing: a byte outside ASCII, a closing
// brace below depth zero, or groups still open at the end. Escaped braces and backslashes count
// as text.
std::string RtfStructureError(std::string_view rtf);

}  // namespace zentaro::testing
