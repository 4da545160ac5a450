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

class FieldTable;

// One element child of an object's element: ID, NAME, GUID or a field of the class's table;
// other names are ignored. TBase::ReadXmlFields runs it on every child in order.
void ReadXmlField(TBase& object, const TXmlElement& child);

// The children of one object's element read one after the other, as the model-file reader meets
// them: a file has the fields in the order the class writes them (the frame's NAME, ID and GUID,
// then its table's), so each is found at once where it is expected.
class XmlFieldReader {
public:
    explicit XmlFieldReader(TBase& object);

    // The name of the field written next after those read so far, when its value is read from
    // its text alone; empty when there is none.
    std::string_view Expected();
    // The content of the element named Expected() applied to that field.
    void ReadExpected(fieldio::XmlFieldText content);
    // ReadXmlField for a child element.
    void ReadElement(const TXmlElement& child);
    // The same for a child named name that holds only content (a text or nothing), from that
    // content: false when its field reads the element itself (nothing read).
    bool ReadText(std::string_view name, fieldio::XmlFieldText content);

private:
    static constexpr size_t kTableFields = 3;  // frame_ past the frame

    TBase& object_;
    const FieldTable* table_;
    size_t frame_ = 0;  // the frame field expected next (NAME, ID, GUID)
    size_t next_ = 0;   // where the table's next field is searched from
    size_t expected_ = 0;
};

}  // namespace zentaro
