#include "model/objects/FieldMembers.h"
#include "model/objects/TTyp.h"

// The script members and the IDataType members of data types. No setter makes the read-only
// check: data types belong to definitions, not to a model.
namespace zentaro {

const MemberTable& TTyp::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TTyp>(&TBase::ClassMembers(), [](MemberTableBuilder<TTyp>& b) {
        AddField(b, "DataTypeName", &TTyp::PHNAME, FieldAccess::Name);
        AddField(b, "IsLength", &TTyp::LLENGTH);
        AddField(b, "IsDecimal", &TTyp::LDECIMAL);
        AddField(b, "MaxLength", &TTyp::MAXLENGTH);
        AddField(b, "MinLength", &TTyp::MINLENGTH);
        AddField(b, "DefaultLength", &TTyp::DEFAULTLENGTH);
        AddField(b, "MaxDecimal", &TTyp::MAXDECIMAL);
        AddField(b, "MinDecimal", &TTyp::MINDECIMAL);
        AddField(b, "DefaultDecimal", &TTyp::DEFAULTDECIMAL);
        AddField(b, "TransformCode", &TTyp::TRANSFORMCODE);
        AddField(b, "TransformTo", &TTyp::TRANSFORMTO);
        AddField(b, "ExportToID", &TTyp::EXPORTTO);
        AddField(b, "ExportToLength", &TTyp::EXPORTTOLENGTH);
        AddField(b, "ExportToDecimal", &TTyp::EXPORTTODECIMAL);
    });
    return table;
}

const MemberTable& TTyp::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TTyp>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TTyp>& b) {
            constexpr FieldAccess kRead = FieldAccess::ReadOnly;
            AddField(b, 4, "NamePh", &TTyp::PHNAME, kRead);
            AddField(b, 5, "LengthExists", &TTyp::LLENGTH, kRead);
            AddField(b, 6, "DecimalExists", &TTyp::LDECIMAL, kRead);
            AddField(b, 7, "LengthMax", &TTyp::MAXLENGTH, kRead);
            AddField(b, 8, "LengthMin", &TTyp::MINLENGTH, kRead);
            AddField(b, 9, "LengthDefault", &TTyp::DEFAULTLENGTH, kRead);
            AddField(b, 10, "DecimalMax", &TTyp::MAXDECIMAL, kRead);
            AddField(b, 11, "DecimalMin", &TTyp::MINDECIMAL, kRead);
            AddField(b, 12, "DecimalDefault", &TTyp::DEFAULTDECIMAL, kRead);
        });
    return table;
}

}  // namespace zentaro
