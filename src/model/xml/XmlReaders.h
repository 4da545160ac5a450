#pragma once

#include "model/common/Font.h"
#include "model/common/Point.h"
#include "model/xml/XmlElement.h"

// Readers of the fixed encodings; each takes the field's element.
namespace zentaro {

// Clears the style, then applies NAME, SIZE, CHARSET, BOLD, ITALIC, UNDERLINE, STRIKEOUT in
// document order; absent children leave the value. EConvertError for a non-integer number.
void ReadXmlFont(const TXmlElement& element, Font& font);
// X and Y; absent ones leave the value.
void ReadXmlPoint(const TXmlElement& element, Point& p);
// DATE and TIME joined; 0 when either is absent or does not parse. Never raises.
double ReadXmlDateTime(const TXmlElement& element);

}  // namespace zentaro
