#include "model/objects/TDictEntry.h"

#include <typeinfo>

namespace zentaro {

template <class T>
FieldTable TDictEntry::BuildFields(uint16_t classToken, const char* xmlElement) {
    return FieldTable::Build<T>(nullptr, [classToken, xmlElement](FieldTableBuilder<T>& t) {
        t.ClassToken(classToken);
        t.Binary(1000, &TDictEntry::Text1);
        t.Binary(1001, &TDictEntry::Text2);
        t.Binary(1002, &TDictEntry::Text3);
        // The XML model file keeps the dictionaries too; CDATA keeps every character.
        t.XmlElement(xmlElement);
        t.Xml("TEXT1", &TDictEntry::Text1, XmlForm::CData);
        t.Xml("TEXT2", &TDictEntry::Text2, XmlForm::CData);
        t.Xml("TEXT3", &TDictEntry::Text3, XmlForm::CData);
    });
}

const FieldTable& TDefaultDict::Fields() {
    static const FieldTable table = BuildFields<TDefaultDict>(122, "DEFAULTDICT");
    return table;
}

const FieldTable& TCheckDict::Fields() {
    static const FieldTable table = BuildFields<TCheckDict>(123, "CHECKDICT");
    return table;
}

void TDictEntry::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TDictEntry&>(source);
    Text1 = s.Text1;
    Text2 = s.Text2;
    Text3 = s.Text3;
}

bool TDictEntry::IsEqual(const TBase& other) const {
    if (typeid(other) != typeid(*this)) {
        return false;
    }
    const auto& o = static_cast<const TDictEntry&>(other);
    return TBase2::IsEqual(other) && Text1 == o.Text1 && Text2 == o.Text2 && Text3 == o.Text3;
}

}  // namespace zentaro
