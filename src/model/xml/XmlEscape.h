#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;"; nothing else.
std::string XmlEscape(std::string_view s);
// The same escapes appended to out, with '"' -> "&quot;" too when quotes is set; runs without a
// special character go in whole.
void AppendXmlEscaped(std::string& out, std::string_view s, bool quotes = false);
// A field's text: the escapes of XmlEscape appended to out, with the blanks it starts with and
// each CR and LF that is not part of a CR LF as a character reference ("&#32;", "&#13;", "&#10;"),
// which the readers would drop or take for the file's own line end. A CR LF past the start goes in
// as it is, as the line ends of a text list always did.
void AppendXmlTextEscaped(std::string& out, std::string_view s);
// One pass: "&amp;", "&lt;", "&gt;", "&apos;", "&quot;" (names in any case) and a character
// reference of an ASCII character ("&#13;", "&#x0A;") become their characters; any other "&"
// stays. XmlUnescape(XmlEscape(s)) == s for every s.
std::string XmlUnescape(std::string_view s);
// The same appended to out; whether a reference gave a CR or an LF.
bool AppendXmlUnescaped(std::string& out, std::string_view s);
// An escaped text as a text list: split at its own line breaks (CR LF, CR or LF; a final one adds
// no empty line), each line unescaped, a CR or LF from a reference staying in its line (a CR LF
// so written, which no line holds, still ends one).
std::vector<std::string> XmlEscapedLines(std::string_view escaped);

}  // namespace zentaro
