#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Model texts are std::string holding Windows-1250 bytes. These convert at the boundaries
// (UI, script engine, file paths). The table is bijective: the five bytes that code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 controls of the same value.
namespace zentaro::cp1250 {

char16_t ToUnicode(unsigned char byte);
// Byte for a code point; '?' when it has no Windows-1250 form (and *lossy is set when given).
unsigned char FromUnicode(char32_t codePoint, bool* lossy = nullptr);

std::string ToUtf8(std::string_view text);
// ToUtf8 appended to out.
void AppendUtf8Of(std::string& out, std::string_view text);
// The length of the leading run of ASCII bytes, which the code page and UTF-8 spell alike.
size_t AsciiPrefix(std::string_view text);
// The number of bytes ToUtf8 makes of the text.
size_t Utf8Size(std::string_view text);
// The longest start of the text whose UTF-8 form takes at most that many bytes: whole characters
// only, as a database that counts bytes cuts a name.
std::string_view Utf8Prefix(std::string_view text, size_t bytes);
std::u16string ToUtf16(std::string_view text);
// Invalid UTF-8 sequences and characters outside the code page become '?'; *lossy tells.
std::string FromUtf8(std::string_view utf8, bool* lossy = nullptr);
std::string FromUtf16(std::u16string_view utf16, bool* lossy = nullptr);
// The same as FromUtf8, adding the number of characters that became '?' to `replaced`.
std::string FromUtf8Counted(std::string_view utf8, size_t& replaced);

// Case mapping by the code page's own letters (š↔Š, ř↔Ř ...; ß and µ unchanged).
unsigned char ToUpper(unsigned char byte);
unsigned char ToLower(unsigned char byte);
// Whether the byte is one of the code page's letters: A-Z, a-z and the accented and other letters of
// the upper half (those with a case pair, and sharp s); not signs such as µ, ×, ÷ or ˇ.
bool IsLetter(unsigned char byte);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);  // equal ignoring code-page case
// Order ignoring code-page case: by the byte values of the upper-case forms (<0, 0, >0).
int CompareText(std::string_view a, std::string_view b);

// ASCII-only case rules (script member names): bytes above 127 stay as they are.
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace zentaro::cp1250
