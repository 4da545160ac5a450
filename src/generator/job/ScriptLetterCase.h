#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentaro {

// The letter case of a generated script: 0 as generated, 1 upper case, 2 lower case (Windows-1250
// letters). The script is read as SQL: keywords, names and comments ("--" to the end of the line,
// "/* */") are converted; what the database reads as written keeps its case: string literals
// ('...' with doubled apostrophes, E'...' with backslash escapes as well), delimited identifiers
// ("...", `...`, [...], each with its closing character doubled) and dollar-quoted bodies
// ($$...$$, $tag$...$tag$). A quote left open keeps the rest of the text as it is.
std::string ApplyNameCase(std::string_view text, int32_t nameCase);

}  // namespace zentaro
