/*
 * Converts a script value to text by its type. Objects take a detour: their own toString is called
 * and its result goes through the same conversion again, with a generic label as the fallback.
 */
#include "scripting/objects/ScriptValueText.h"

#include <charconv>

#include "model/automation/DispatchHandle.h"
#include "model/automation/TZNAO.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Services.h"

namespace zentaro {

namespace {

std::string RealText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string ObjectText(const DispatchHandle& handle, const DateFormatter& dates) {
    TZNAO* object = handle.Get();
    if (object == nullptr) {
        // Tells a reference that was empty from the start, which is valid and gives no text, from
        // one whose object has gone.
        if (handle.IsNull()) {
            return {};
        }
        throw ZNAO_Exception(kObjectGoneMessage);
    }
    DispId id = kDispIdUnknown;
    if (object->GetIDsOfNames({"toString"}, id).Succeeded()) {
        const DispResult text = object->Invoke(id, kDispatchMethod, {}, true);
        // A toString that returns another object is refused, which stops the conversion from
        // recursing through a chain of objects.
        if (text.Succeeded() && text.value.Type() != VariantType::Dispatch) {
            return ScriptValueText(text.value, dates);
        }
    }
    return "[object " + object->GetInterfaceName() + "]";
}

}  // namespace

std::string ScriptValueText(const Variant& value, const DateFormatter& dates) {
    switch (value.Type()) {
        case VariantType::I2:
        case VariantType::I4:
            return std::to_string(value.AsInt());
        case VariantType::R4:
        case VariantType::R8:
        case VariantType::Decimal:
            return RealText(value.AsDouble());
        case VariantType::Date:
            return dates.ShortDate(value.AsDouble());
        case VariantType::BStr:
            return value.AsString();
        case VariantType::Bool:
            return value.AsBool() ? "true" : "false";
        case VariantType::Dispatch:
            return ObjectText(value.AsDispatch(), dates);
        default:
            return {};
    }
}

}  // namespace zentaro
