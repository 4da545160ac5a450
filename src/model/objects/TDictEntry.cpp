#include "model/objects/TDictEntry.h"

#include <typeinfo>

namespace zentaro {

template <class T>
FieldTable TDictEntry::BuildFields(uint16_t classToken) {
    return FieldTable::Build<T>(nullptr, [classToken](FieldTableBuilder<T>& t) {
        t.ClassToken(classToken);
        t.Binary(1000, &TDictEntry::Text1);
        t.Binary(1001, &TDictEntry::Text2);
        t.Binary(1002, &TDictEntry::Text3);
    });
}

const FieldTable& TDefaultDict::Fields() {
    static const FieldTable table = BuildFields<TDefaultDict>(122);
    return table;
}

const FieldTable& TCheckDict::Fields() {
    static const FieldTable table = BuildFields<TCheckDict>(123);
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
