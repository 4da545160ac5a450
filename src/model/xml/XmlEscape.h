#pragma once

#include <string>
#include <string_view>

namespace zentaro {

// "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;"; nothing else.
std::string XmlEscape(std::string_view s);
// The same escapes appended to out, with '"' -> "&quot;" too when quotes is set; runs without a
// special character go in whole.
void AppendXmlEscaped(std::string& out, std::string_view s, bool quotes = false);
// One pass: "&amp;", "&lt;", "&gt;", "&apos;", "&quot;" (names in any case) become their
// characters; any other "&" stays. XmlUnescape(XmlEscape(s)) == s for every s.
std::string XmlUnescape(std::string_view s);
// The same appended to out.
void AppendXmlUnescaped(std::string& out, std::string_view s);

}  // namespace zentaro
