#include "model/objects/TDict_item.h"

#include "model/base/FieldTable.h"
#include "model/base/ModelContext.h"
#include "model/lists/TList_typ.h"

namespace zentaro {

const FieldTable& TDict_item::Fields() {
    static const FieldTable table = FieldTable::Build<TDict_item>(nullptr, [](FieldTableBuilder<TDict_item>& t) {
        t.ClassToken(110);
        t.XmlElement("DICTTYPE");
        t.Binary(1000, &TDict_item::DATATYPEID);
        t.Binary(1001, &TDict_item::LENGTH);
        t.Binary(1002, &TDict_item::DECIMAL);
        t.Binary(1003, &TDict_item::DEFAULT);
        t.Binary(1004, &TDict_item::CHECK);
        t.Binary(1005, &TDict_item::DEF);
        t.Binary(1010, &TDict_item::DEF2);
        t.Binary(1011, &TDict_item::DEF3);
        t.Binary(1014, &TDict_item::USERDATATYPE);
        t.Binary(1006, &TDict_item::DESCRIPTION);
        t.Binary(1013, &TDict_item::NOTES);
        t.Binary(1007, &TDict_item::DICTNAME);
        t.Binary(1008, &TDict_item::IDCHECK);
        t.Binary(1009, &TDict_item::IDDEFAULT);
        t.BinaryUserVariables(1012);

        t.Xml("DICTNAME", &TDict_item::DICTNAME, XmlForm::Text, {"PHNAME"});
        t.Xml("DATATYPEID", &TDict_item::DATATYPEID, XmlForm::Int, {"IDTYPE"});
        t.Xml("LENGTH", &TDict_item::LENGTH, XmlForm::Int);
        t.Xml("DECIMAL", &TDict_item::DECIMAL, XmlForm::Int);
        t.Xml("DEFAULT", &TDict_item::DEFAULT, XmlForm::CData);
        t.Xml("CHECK", &TDict_item::CHECK, XmlForm::CData);
        t.Xml("DEF", &TDict_item::DEF, XmlForm::CData);
        t.Xml("DEF2", &TDict_item::DEF2, XmlForm::CData);
        t.Xml("USERDATATYPE", &TDict_item::USERDATATYPE, XmlForm::Text);
        t.Xml("DESCRIPTION", &TDict_item::DESCRIPTION, XmlForm::CData, {"DESCR"});
        t.Xml("NOTES", &TDict_item::NOTES, XmlForm::CData);
        t.XmlUserVariables();
        // Kept by the binary record, so written here too: a reload must not lose them.
        t.Xml("DEF3", &TDict_item::DEF3, XmlForm::CData);
        t.Xml("IDCHECK", &TDict_item::IDCHECK, XmlForm::Int);
        t.Xml("IDDEFAULT", &TDict_item::IDDEFAULT, XmlForm::Int);
    });
    return table;
}

void TDict_item::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TDict_item&>(source);
    DICTNAME = s.DICTNAME;
    DATATYPEID = s.DATATYPEID;
    LENGTH = s.LENGTH;
    DECIMAL = s.DECIMAL;
    DEFAULT = s.DEFAULT;
    CHECK = s.CHECK;
    IDCHECK = s.IDCHECK;
    IDDEFAULT = s.IDDEFAULT;
    DEF = s.DEF;
    DEF2 = s.DEF2;
    DEF3 = s.DEF3;
    USERDATATYPE = s.USERDATATYPE;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
}

bool TDict_item::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TDict_item*>(&other);
    auto same = [](const std::string& a, const std::string& b) { return TrimBlanks(a) == TrimBlanks(b); };
    return o != nullptr && TBase::IsEqual(other) && DATATYPEID == o->DATATYPEID && LENGTH == o->LENGTH &&
           DECIMAL == o->DECIMAL && same(DEFAULT, o->DEFAULT) && same(CHECK, o->CHECK) && same(DEF, o->DEF) &&
           same(DESCRIPTION, o->DESCRIPTION) && same(NOTES, o->NOTES) && same(USERDATATYPE, o->USERDATATYPE);
}

int32_t TDict_item::GetCountUserEditors() const {
    return CountUserEditors(UserEditMask(UserEditLevel::Dictionary));
}

Variant TDict_item::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::Dictionary));
}

void TDict_item::SetDataType(const TTyp& type) {
    DATATYPEID = type.ID;
    LENGTH = type.DEFAULTLENGTH;
    DECIMAL = type.DEFAULTDECIMAL;
}

void TDict_item::ConvertDataType(const TTyp& oldType, const TTyp& newType) {
    DATATYPEID = newType.ID;
    ConvertTypeSize(oldType, newType, LENGTH, DECIMAL);
}

std::string TDict_item::GetSQLDataType() const {
    const TList_typ* types = Owner() != nullptr ? Owner()->ListAs<TList_typ>(ListKind::DataTypes) : nullptr;
    const TTyp* type = types != nullptr ? types->FindById(DATATYPEID) : nullptr;
    return type != nullptr ? type->FormatType(LENGTH, DECIMAL) : std::string();
}

}  // namespace zentaro
