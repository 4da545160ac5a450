#pragma once

#include <cstdint>
#include <string>

#include "model/base/TBase.h"

namespace zentaro {

class FieldTable;

// One data type of a database definition: its SQL name, whether it takes a length and a scale,
// their bounds and defaults, how it converts into the types of other definitions and which type
// stands in for it where a base type is needed. Types live in the definitions' files (XML only);
// a model names them by ID. Definitions create them without an owner.
class TTyp : public TBase {
public:
    using TBase::TBase;

    const char* ClassName() const override { return "TTyp"; }
    std::string GetInterfaceName() const override { return "IDataType"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    bool IsValid() const override { return !IsBlank(NAME); }
    // Every field but the editors' working values.
    void Assign(const TBase& source) override;
    const std::string& GetPhysicalName() const override { return PHNAME; }
    // No binary form: a data type is never read from a model stream.
    void ReadTag(ByteReader& reader, uint16_t tag) override;

    // Each value into its bounds whatever LLENGTH and LDECIMAL say; a minimum above its maximum wins.
    void ClampLengthScale(int32_t& length, int32_t& scale) const;
    // The bounds check of a column's length and scale; message: one line per bound broken.
    bool ValidateLengthScale(int32_t length, int32_t scale, std::string& message) const;
    // The type text on NAME (logical) or PHNAME (SQL): VARCHAR(20), DECIMAL(10,2), a scale alone
    // in parentheses, or the name alone.
    std::string FormatName(int32_t length, int32_t scale) const;
    std::string FormatType(int32_t length, int32_t scale) const;
    // Length and scale that TRANSFORMTO gives for a target code; -1 where it gives none.
    void GetTransformSize(std::string_view code, int32_t& length, int32_t& scale) const;
    // Sizes a value converted from this type into target: the length and scale TRANSFORMTO gives,
    // clamped to the target's bounds; a part it gives none for stays as it is.
    void ApplyTransformSize(const TTyp& target, int32_t& length, int32_t& scale) const;
    bool HasExportType() const { return EXPORTTO != 0; }

    std::string PHNAME;
    bool LLENGTH = false;
    bool LDECIMAL = false;
    int32_t MAXLENGTH = 0;
    int32_t MINLENGTH = 0;
    int32_t DEFAULTLENGTH = 0;
    int32_t MAXDECIMAL = 0;
    int32_t MINDECIMAL = 0;
    int32_t DEFAULTDECIMAL = 0;
    std::string TRANSFORMCODE;
    // Entries separated by ";": a target code, optionally ",length" and ",scale".
    std::string TRANSFORMTO;
    // Working values of the object editors while the user switches types; not stored, not copied.
    int32_t EditLength = 0;
    int32_t EditDecimal = 0;
    int32_t EXPORTTO = 0;  // ID of the substitute type in the same list; 0 none
    int32_t EXPORTTOLENGTH = 0;
    int32_t EXPORTTODECIMAL = 0;
};

// The size of a column or domain moved from oldType to newType of another definition: a length
// the old type had is kept within the new type's bounds, otherwise the new type's default; the
// same for the scale.
void ConvertTypeSize(const TTyp& oldType, const TTyp& newType, int32_t& length, int32_t& scale);

}  // namespace zentaro
