#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "model/automation/DispatchHandle.h"

namespace zentaro {

// The COM variant type codes that member overload choice depends on (values as in COM).
enum class VariantType : uint16_t {
    Empty = 0,
    Null = 1,
    I2 = 2,
    I4 = 3,
    R4 = 4,
    R8 = 5,
    Date = 7,  // OLE day number
    BStr = 8,  // Windows-1250 text
    Dispatch = 9,
    Bool = 11,
    Decimal = 14,  // kept as a double
};

// A value passed to or returned from a dispatch call. The accessors require the matching kind
// (AsInt: I2/I4; AsDouble: R4/R8/Date/Decimal); callers test Type() first.
class Variant {
public:
    Variant() = default;

    static Variant MakeNull() { return Variant(VariantType::Null, std::monostate{}); }
    static Variant FromI2(int16_t v) { return Variant(VariantType::I2, int32_t{v}); }
    static Variant FromI4(int32_t v) { return Variant(VariantType::I4, v); }
    static Variant FromR4(float v) { return Variant(VariantType::R4, double{v}); }
    static Variant FromR8(double v) { return Variant(VariantType::R8, v); }
    static Variant FromDate(double oleDate) { return Variant(VariantType::Date, oleDate); }
    static Variant FromDecimal(double v) { return Variant(VariantType::Decimal, v); }
    static Variant FromString(std::string v) { return Variant(VariantType::BStr, std::move(v)); }
    // A text converted from a form that held characters Windows-1250 has not ('?' in their place).
    static Variant FromLossyString(std::string v) {
        Variant result(VariantType::BStr, std::move(v));
        result.lostCharacters_ = true;
        return result;
    }
    // A file name in the file system's own bytes (UTF-8), not in the code page.
    static Variant FromFileName(std::string utf8) {
        Variant result(VariantType::BStr, std::move(utf8));
        result.fileSystemBytes_ = true;
        return result;
    }
    static Variant FromBool(bool v) { return Variant(VariantType::Bool, v); }
    static Variant FromDispatch(DispatchHandle v) { return Variant(VariantType::Dispatch, std::move(v)); }

    VariantType Type() const { return type_; }
    bool IsEmpty() const { return type_ == VariantType::Empty; }
    bool IsNull() const { return type_ == VariantType::Null; }

    int32_t AsInt() const { return std::get<int32_t>(value_); }
    double AsDouble() const { return std::get<double>(value_); }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    bool AsBool() const { return std::get<bool>(value_); }
    const DispatchHandle& AsDispatch() const { return std::get<DispatchHandle>(value_); }
    // A text that lost characters on its way in; a member taking a file name refuses it.
    bool LostCharacters() const { return lostCharacters_; }
    // A text made by FromFileName.
    bool InFileSystemBytes() const { return fileSystemBytes_; }

    // The value only: whether a text lost characters does not count.
    bool operator==(const Variant& other) const { return type_ == other.type_ && value_ == other.value_; }

private:
    using Storage = std::variant<std::monostate, int32_t, double, std::string, bool, DispatchHandle>;
    Variant(VariantType type, Storage value) : type_(type), value_(std::move(value)) {}

    VariantType type_ = VariantType::Empty;
    Storage value_;
    bool lostCharacters_ = false;
    bool fileSystemBytes_ = false;
};

}  // namespace zentaro
