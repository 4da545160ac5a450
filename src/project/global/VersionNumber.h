#pragma once

#include <cstdint>
#include <string_view>

namespace zentaro {

// The program version text a file records, as one comparable number: "a.b.c" gives
// a * 1000000 + b * 1000 + c. A run of dots counts as one separator and leading dots are skipped;
// a missing part counts as 0 and parts after the third are ignored. A blank text, a part that is
// no decimal integer, or a number beyond the 32-bit range gives 0.
int32_t VersionToNumber(std::string_view text);

}  // namespace zentaro
