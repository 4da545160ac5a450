/*
 * Maps a field's type code and size byte to the model's data type in two steps: KindOfTypeCode
 * gives the field kind, and ModelTypeOf turns the kind and the size from FieldSize into a type
 * number, LENGTH and DECIMAL. A code not in the table becomes Unknown and ends as a result without
 * a type id, which the caller has to test. The functions keep no state.
 */
#include "reveng/engines/paradox/ParadoxTypes.h"

namespace zentaro::paradox {

namespace {

// The bytes a BLOb field keeps in the record beyond its in-record part.
constexpr int32_t kBlobReference = 10;

}  // namespace

FieldKind KindOfTypeCode(uint8_t typeCode) {
    switch (typeCode) {
        case 0x01:
            return FieldKind::String;
        case 0x02:
            return FieldKind::Date;
        case 0x03:
            return FieldKind::SmallInt;
        case 0x04:
            return FieldKind::Integer;
        case 0x05:
            return FieldKind::Currency;
        case 0x06:
            return FieldKind::Float;
        case 0x09:
            return FieldKind::Boolean;
        case 0x0C:
            return FieldKind::Memo;
        case 0x0D:
            return FieldKind::Blob;
        case 0x0E:
            return FieldKind::FmtMemo;
        case 0x0F:
            return FieldKind::ParadoxOle;
        case 0x10:
            return FieldKind::Graphic;
        case 0x14:
            return FieldKind::Time;
        case 0x15:
            return FieldKind::DateTime;
        case 0x16:
            return FieldKind::AutoInc;
        case 0x17:
            return FieldKind::Bcd;
        case 0x18:
            return FieldKind::Bytes;
        default:
            return FieldKind::Unknown;
    }
}

int32_t FieldSize(const ParadoxField& field) {
    switch (KindOfTypeCode(field.typeCode)) {
        case FieldKind::Memo:
        case FieldKind::Blob:
        case FieldKind::FmtMemo:
        case FieldKind::ParadoxOle:
        case FieldKind::Graphic:
            // A Memo with size byte 30 gives 20. Sizes of 10 or less give 0, so the result is
            // never negative.
            return field.size > kBlobReference ? field.size - kBlobReference : 0;
        default:
            return field.size;
    }
}

ParadoxModelType ModelTypeOf(const ParadoxField& field) {
    const int32_t size = FieldSize(field);
    // Binary kinds share type 10; DECIMAL tells them apart.
    const auto binary = [size](int32_t subtype) { return ParadoxModelType{10, size, subtype}; };
    switch (KindOfTypeCode(field.typeCode)) {
        case FieldKind::String:
            // Outside the binary kinds, this is the one type that carries a length.
            return {1, size, 0};
        case FieldKind::SmallInt:
        case FieldKind::Integer:
        case FieldKind::Word:
            // The integer kinds share one type, so their difference in width does not reach the
            // model.
            return {2, 0, 0};
        case FieldKind::Boolean:
            return {11, 0, 0};
        case FieldKind::Float:
            return {4, 0, 0};
        case FieldKind::Currency:
            return {8, 0, 0};
        case FieldKind::Date:
            return {5, 0, 0};
        case FieldKind::Time:
            return {6, 0, 0};
        case FieldKind::DateTime:
            return {7, 0, 0};
        case FieldKind::AutoInc:
            return {9, 0, 0};
        case FieldKind::Bcd:
        case FieldKind::Bytes:
        case FieldKind::VarBytes:
        case FieldKind::TypedBinary:
            // DECIMAL holds the subtype here, even for BCD, whose size byte goes to LENGTH: a BCD
            // field with size byte 4 gives type 10, LENGTH 4, DECIMAL 2.
            return binary(2);
        case FieldKind::Memo:
            return binary(1);
        case FieldKind::Blob:
        case FieldKind::FmtMemo:
            return binary(3);
        case FieldKind::ParadoxOle:
        case FieldKind::DBaseOle:
            return binary(4);
        case FieldKind::Graphic:
            return binary(5);
        // Listed by name in place of a default, so a compiler that checks enum switches can point
        // out a kind added later.
        case FieldKind::Unknown:
            break;
    }
    return {};
}

}  // namespace zentaro::paradox
