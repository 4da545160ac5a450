#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text functions of "SysUtils" (Windows-1250 texts, 1-based indexes).
namespace zentaro::sysutils {

// count characters from index; an index below 1 counts from 1, past the end gives "".
std::string Copy(std::string_view s, int32_t index, int32_t count);
// s without count characters from index; an index outside s deletes nothing.
std::string Delete(std::string_view s, int32_t index, int32_t count);
// s with part before index; an index below 1 inserts at the start, past the end appends.
std::string Insert(std::string_view part, std::string_view s, int32_t index);
std::string TrimLeft(std::string_view s);   // drops leading blanks and control characters
std::string TrimRight(std::string_view s);  // drops trailing ones
// Leading blanks and a sign, then decimal digits or hexadecimal ones after "$" or "0x"; the value
// within 32 bits (hexadecimal up to FFFFFFFF, as its 32-bit pattern). Anything else gives 0.
int32_t StrToInt(std::string_view s);
// False only for a text that is empty or "0" once trimmed.
bool UserVarToBool(std::string_view s);
// "&", "<", ">" and '"' as entities, in that order.
std::string TxtToHtml(std::string_view s);
// Every CR and every LF a blank.
std::string RemoveCRLF(std::string_view s);

}  // namespace zentaro::sysutils
