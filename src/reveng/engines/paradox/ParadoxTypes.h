#pragma once

#include <cstdint>
#include <optional>

#include "reveng/engines/paradox/ParadoxTable.h"

namespace zentaro::paradox {

// The field kinds of the data-access layer, by their numbers.
enum class FieldKind : uint8_t {
    Unknown = 0,
    String = 1,
    SmallInt = 2,
    Integer = 3,
    Word = 4,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    Bcd = 8,
    Date = 9,
    Time = 10,
    DateTime = 11,
    Bytes = 12,
    VarBytes = 13,
    AutoInc = 14,
    Blob = 15,
    Memo = 16,
    Graphic = 17,
    FmtMemo = 18,
    ParadoxOle = 19,
    DBaseOle = 20,
    TypedBinary = 21,
};

FieldKind KindOfTypeCode(uint8_t typeCode);
// The field's size as the data-access layer gives it: the in-record part of a BLOb kind.
int32_t FieldSize(const ParadoxField& field);

// The Paradox definition's data type of a field, with LENGTH and DECIMAL; no type for a kind
// the definition has none for (the attribute keeps its default type).
struct ParadoxModelType {
    std::optional<int32_t> dataTypeId;
    int32_t length = 0;
    int32_t decimal = 0;
};
ParadoxModelType ModelTypeOf(const ParadoxField& field);

}  // namespace zentaro::paradox
