/*
 * Maps a catalogue field's type code, sub type, scale and sizes to the model's data type id,
 * length, decimals and a readable text. MapFieldType chooses by code, and Scaled handles small and
 * ordinary integers that carry decimals or a declared NUMERIC or DECIMAL. The InterBase type
 * matters only for dates and times. Codes without a counterpart still give a usable type, with the
 * real name kept beside it.
 */
#include "reveng/engines/interbase/InterbaseTypes.h"

#include "model/common/Text.h"
#include "reveng/engines/interbase/InterbaseRecords.h"

namespace zentaro::interbase {

namespace {

// A pattern with one placeholder shows the length alone.
MappedType Sized(int32_t id, int32_t length, int32_t decimal, const char* pattern) {
    return {id, length, decimal, Format(pattern, length, decimal), {}};
}

MappedType Plain(int32_t id, const char* text) {
    return {id, 0, 0, text, {}};
}

// Catalogue types of newer servers that the InterBase definitions have no type for.
std::string UnknownTypeName(int32_t fieldType) {
    switch (fieldType) {
        case 23:
            return "Boolean";
        case 24:
            return "Decfloat(16)";
        case 25:
            return "Decfloat(34)";
        case 26:
            return "Int128";
        case 28:
            return "Time with time zone";
        case 29:
            return "Timestamp with time zone";
        default:
            return Format("Type %d", fieldType);
    }
}

// A scaled integer: as declared where the catalogue keeps the declaration (sub type 1 NUMERIC, 2
// DECIMAL, with its precision), else a NUMERIC of the integer's digits.
MappedType Scaled(const Field& field, int32_t digits) {
    // The catalogue stores the scale as a negative number. An integer field with sub type 1,
    // precision 7 and scale -2 gives Numeric(7,2); with sub type 0 it gives Numeric(9,2), from the
    // digits passed in.
    const int32_t scale = -field.fieldScale;
    const int32_t precision = field.fieldPrecision > 0 ? field.fieldPrecision : digits;
    if (field.fieldSubType == 2) {
        return Sized(kDecimal, precision, scale, "Decimal(%d,%d)");
    }
    return Sized(kNumeric, field.fieldSubType == 1 ? precision : digits, scale, "Numeric(%d,%d)");
}

}  // namespace

MappedType MapFieldType(const Field& field, uint8_t interbaseType) {
    const int32_t scale = -field.fieldScale;
    // Without this test a column declared NUMERIC(4,0) would turn into a plain SmallInt, because
    // its scale is 0.
    const bool declared = field.fieldSubType == 1 || field.fieldSubType == 2;
    switch (field.fieldType) {
        case 7:
            return scale == 0 && !declared ? Plain(kSmallInt, "SmallInt") : Scaled(field, 4);
        case 8:
            return scale == 0 && !declared ? Plain(kInteger, "Integer") : Scaled(field, 9);
        case 9:
            return Plain(kInteger, "Integer");
        case 10:
        case 11:
            return Plain(kFloat, "Float");
        case 12:
            return Plain(kDate, "Date");
        case 13:
            return interbaseType == 3 ? Plain(kTime, "Time") : Sized(kChar, 10, 0, "Char(%d)");
        case 14:
            return Sized(kChar, field.characterLength, 0, "Char(%d)");
        case 16:
            if (field.fieldSubType == 1) {
                return Sized(kNumeric, field.fieldPrecision, scale, "Numeric(%d,%d)");
            }
            if (field.fieldSubType == 2) {
                return Sized(kDecimal, field.fieldPrecision, scale, "Decimal(%d,%d)");
            }
            // BIGINT: the same 64-bit values
            return Sized(kNumeric, 18, scale, "Numeric(%d,%d)");
        case 27:
            // A scaled double is a NUMERIC held in floating point, so scale -2 gives
            // Numeric(15,2).
            return scale == 0 ? Plain(kDouble, "Double precision") : Sized(kNumeric, 15, scale, "Numeric(%d,%d)");
        case 35:
            return interbaseType >= 2 ? Plain(kTimeStamp, "TimeStamp") : Plain(kDate, "Date");
        case 37:
            return Sized(kVarchar, field.characterLength, 0, "Varchar(%d)");
        case 261:
            if (field.fieldSubType == 1) {
                return Plain(kTextBlob, "Blob sub_type 1");
            }
            // For a blob the two numbers are segment length and sub type, not length and decimals.
            return Sized(kBlob, field.segmentLength, field.fieldSubType, "Blob(%d,%d)");
        default: {
            // Char(20) stands in as the type id and length, while unknownName and typeText carry
            // the server's type, such as Int128 for code 26.
            MappedType type = Sized(kChar, 20, 0, "Char(%d)");
            type.unknownName = UnknownTypeName(field.fieldType);
            type.typeText = type.unknownName;
            return type;
        }
    }
}

}  // namespace zentaro::interbase
