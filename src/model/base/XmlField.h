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
// other names are ignored. TBase::ReadXmlFields runs it on every child in order, the model-file
// reader on each child as it comes.
void ReadXmlField(TBase& object, const TXmlElement& child);
// The same for the children of one object's element in their order: next (0 before the first)
// lets the class's table find each field at once when they come in the order it writes them.
void ReadXmlField(TBase& object, const TXmlElement& child, size_t& next);
// The same for a child named name that holds only content (a text or nothing), from that
// content: false when its field reads the element itself (nothing read, next unchanged).
bool ReadXmlFieldText(TBase& object, std::string_view name, fieldio::XmlFieldText content, size_t& next);

}  // namespace zentaro
