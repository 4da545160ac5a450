#pragma once

#include <cstddef>
#include <string_view>

namespace zentaro {

class TBase;
class TXmlElement;

namespace fieldio {

// A field element's content as its value is read from it: the element's text (TXmlElement::AsText)
// and whether it has one (an integer without one is 0).
struct XmlFieldText {
    std::string_view text;
    bool present = false;
    std::string_view escaped{};  // as the file holds it, when references in it gave a CR or an LF
};

}  // namespace fieldio

// One element child of an object's element: ID, NAME, GUID or a field of the class's table;
// other names are ignored. TBase::ReadXmlFields runs it on every child in order.
void ReadXmlField(TBase& object, const TXmlElement& child);

}  // namespace zentaro
