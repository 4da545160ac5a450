#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/common/Font.h"
#include "model/common/Point.h"
#include "model/xml/XmlEscape.h"

// Writers of one field as an element of the program's tag text. None adds line breaks.
namespace zentaro {

// "<name>value</name>" with value inserted unchanged.
std::string XmlTag(std::string_view name, std::string_view value);
std::string XmlText(std::string_view name, std::string_view text);  // escaped text
std::string XmlInt(std::string_view name, int64_t value);
std::string XmlBool(std::string_view name, bool value);  // "1" / "0"
// "<![CDATA[text]]>" with no element around it. A "]]>" inside the text splits it into
// consecutive sections, which the reader joins again.
std::string XmlCData(std::string_view text);
// FONT holding NAME (escaped), SIZE, CHARSET, BOLD, ITALIC, UNDERLINE, STRIKEOUT.
std::string XmlFont(const Font& font);
std::string XmlPoint(std::string_view name, Point p);  // X then Y
// DATE "M/d/yyyy" then TIME "h:nn:ss"; milliseconds are not kept.
std::string XmlDateTime(std::string_view name, double dateTime);

}  // namespace zentaro
