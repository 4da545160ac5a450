#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/base/FieldTable.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TTyp.h"

namespace zentaro {

// The data types of one database definition; its items have no owner model and no binary form.
class TList_typ : public TTypedList<TTyp> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_typ"; }
    std::string GetXmlElementName() const override { return "TYPELIST"; }

    // A type without owner under the given ID (not NextId), appended. LastId rises to the ID, so a
    // type added later by NextId cannot take it.
    TTyp* AddType(int32_t id, std::string_view name, bool hasLength, bool hasDecimal, int16_t maxLength,
                  int16_t minLength, int16_t defaultLength, int16_t maxDecimal, int16_t minDecimal,
                  int16_t defaultDecimal);
    // nullptr for -1.
    TTyp* GetType(int index) const { return GetItem(index); }
    // The type's own length and scale check; for an unknown type ID false and the message
    // "Type validation, invalid pid - %d".
    bool ValidateType(int32_t typeId, int32_t length, int32_t decimal, std::string& message) const;
    // The first type whose TRANSFORMCODE equals code, both trimmed and upper-cased; nullptr if none.
    TTyp* FindByTransformCode(std::string_view code) const;
    // The type named by the first entry of a TRANSFORMTO list (";"-separated, each entry's code
    // before its first ",") that this list has; nullptr if none.
    TTyp* FindTransformTarget(std::string_view transformTo) const;
};

}  // namespace zentaro
