#pragma once

#include <cstdint>
#include <string>

namespace zentaro::interbase {

struct Field;

// The data-type ids of the InterBase definitions.
inline constexpr int32_t kChar = 10;
inline constexpr int32_t kVarchar = 20;
inline constexpr int32_t kSmallInt = 30;
inline constexpr int32_t kInteger = 40;
inline constexpr int32_t kFloat = 50;
inline constexpr int32_t kDouble = 60;
inline constexpr int32_t kDate = 70;
inline constexpr int32_t kTime = 73;
inline constexpr int32_t kTimeStamp = 76;
inline constexpr int32_t kBlob = 80;  // any sub type but text
inline constexpr int32_t kTextBlob = 81;
inline constexpr int32_t kDecimal = 90;
inline constexpr int32_t kNumeric = 100;
inline constexpr int32_t kComputed = 200;

struct MappedType {
    int32_t dataTypeId = 0;
    int32_t length = 0;
    int32_t decimal = 0;
    std::string typeText;  // as a parameter list writes it
    // Set for a catalogue type the table does not know: its SQL name. The type is then Char(20).
    std::string unknownName;
};

// The target type of a catalogue field. interbaseType is the engine's InterbaseType.
MappedType MapFieldType(const Field& field, uint8_t interbaseType);

}  // namespace zentaro::interbase
