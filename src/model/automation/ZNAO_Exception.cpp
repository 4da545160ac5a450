#include "model/automation/ZNAO_Exception.h"

#include "model/automation/MemberTable.h"
#include "model/automation/Variant.h"
#include "model/common/Text.h"

namespace zentaro {

void CheckIndex(int32_t index, int32_t count) {
    if (index < 0 || index >= count) {
        throw IndexOutOfRangeError(index, count);
    }
}

const char* KindOfValue(const Variant& value) {
    switch (value.Type()) {
        case VariantType::Empty:
            return "nothing";
        case VariantType::Null:
            return "null";
        case VariantType::I2:
        case VariantType::I4:
            return "an integer";
        case VariantType::R4:
        case VariantType::R8:
        case VariantType::Decimal:
            return "a number";
        case VariantType::Date:
            return "a date";
        case VariantType::BStr:
            return "a text";
        case VariantType::Bool:
            return "a Boolean";
        case VariantType::Dispatch:
            return "an object";
    }
    return "a value";
}

const char* KindOfCode(uint16_t code) {
    switch (code) {
        case ZNST_INT:
            return "an integer";
        case ZNST_REAL:
            return "a number";
        case ZNST_DATE:
            return "a date";
        case ZNST_STRING:
        case ZNST_FILENAME:
            return "a text";
        case ZNST_BOOL:
            return "a Boolean";
        case ZNST_DISP:
            return "an object";
        case ZNST_NULL:
            return "null";
        default:
            return "no value";
    }
}

ZNAO_Exception LostModelTextError(const std::string& what, const std::string& text) {
    constexpr size_t kShown = 60;
    // A zero byte as \0: the message would end at it.
    const std::string shown =
        ReplaceTextAll(text.size() > kShown ? text.substr(0, kShown) + "..." : text, std::string_view("\0", 1), "\\0");
    return ZNAO_Exception(
        Format("%s holds characters that a model text cannot keep (the model keeps Windows-1250 "
               "text): \"%s\". Nothing was changed.",
               what.c_str(), shown.c_str()));
}

}  // namespace zentaro
