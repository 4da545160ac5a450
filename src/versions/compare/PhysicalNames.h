#pragma once

#include <string_view>

#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "versions/compare/TProjZmenaPredek.h"

// GetPhysicalName of the compared classes, copying nothing: the comparison reads it for every
// pair and every pairing key.
namespace zentaro {

inline std::string_view PhysicalNameOf(const TBase& object) {
    return object.NAME;
}
inline std::string_view PhysicalNameOf(const TEntita& entity) {
    return entity.TABLENAME;
}
inline std::string_view PhysicalNameOf(const TAtribut& attribute) {
    return attribute.COLNAME;
}
inline std::string_view PhysicalNameOf(const TAlterKey& key) {
    return key.ALTERKEYNAME;
}
inline std::string_view PhysicalNameOf(const TDict_item& dictType) {
    return dictType.DICTNAME;
}

// TBase::SamePhysicalName of the pair's objects, negated, for pairs of objects of class T.
template <class T>
bool PhysicalNamesDifferAs(const TProjZmenaPredek& pair) {
    return !SameTextTrim(PhysicalNameOf(*pair.New<T>()), PhysicalNameOf(*pair.Old<T>()));
}

}  // namespace zentaro
