/*
 * Adds data types under IDs chosen by the caller, checks lengths and scales against a type, and
 * finds the type a transform list points to. FindTransformTarget splits the list and passes each
 * code to FindByTransformCode, which normalizes both sides, so case and surrounding blanks do not
 * matter.
 */
#include "model/lists/TList_typ.h"

#include <memory>

#include "model/common/Cp1250.h"
#include "model/lists/ListScan.h"

namespace zentaro {

TTyp* TList_typ::AddType(int32_t id, std::string_view name, bool hasLength, bool hasDecimal, int16_t maxLength,
                         int16_t minLength, int16_t defaultLength, int16_t maxDecimal, int16_t minDecimal,
                         int16_t defaultDecimal) {
    auto type = std::make_unique<TTyp>(nullptr);
    type->ID = id;
    type->NAME = name;
    type->LLENGTH = hasLength;
    type->LDECIMAL = hasDecimal;
    type->MAXLENGTH = maxLength;
    type->MINLENGTH = minLength;
    type->DEFAULTLENGTH = defaultLength;
    type->MAXDECIMAL = maxDecimal;
    type->MINDECIMAL = minDecimal;
    type->DEFAULTDECIMAL = defaultDecimal;
    Add(type.get());
    RaiseLastId(id);
    return type.release();
}

bool TList_typ::ValidateType(int32_t typeId, int32_t length, int32_t decimal, std::string& message) const {
    // Clearing first keeps text from an earlier call from being taken for this call's result.
    message.clear();
    const TTyp* type = FindById(typeId);
    if (type == nullptr) {
        message = Format("Type validation, invalid pid - %d", typeId);
        return false;
    }
    return type->ValidateLengthScale(length, decimal, message);
}

TTyp* TList_typ::FindByTransformCode(std::string_view code) const {
    // The wanted code is normalized once, outside the lambda, as it is the same for each type
    // compared.
    const std::string wanted = cp1250::UpperCase(TrimBlanks(code));
    return FirstWhere(
        this, [&wanted](const TTyp& type) { return cp1250::UpperCase(TrimBlanks(type.TRANSFORMCODE)) == wanted; });
}

TTyp* TList_typ::FindTransformTarget(std::string_view transformTo) const {
    StringList entries;
    SplitSemicolonList(transformTo, entries);
    for (const std::string& entry : entries) {
        // An entry without a comma is used whole, since find then gives npos. For "A,1;B" the code
        // A is tried against the whole list before B, so the order of entries outranks the order
        // of types.
        if (TTyp* type = FindByTransformCode(std::string_view(entry).substr(0, entry.find(',')))) {
            return type;
        }
    }
    return nullptr;
}

}  // namespace zentaro
