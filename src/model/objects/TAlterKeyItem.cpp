/*
 * Ties one column of an alternate key to its stored forms, to copying and to the script and
 * type-library properties. The item refers to its key and its attribute by ID only, so copying or
 * storing it carries the two numbers and not the objects behind them.
 */
#include "model/objects/TAlterKeyItem.h"

#include "model/objects/FieldMembers.h"

namespace zentaro {

const FieldTable& TAlterKeyItem::Fields() {
    static const FieldTable table = FieldTable::Build<TAlterKeyItem>(nullptr, [](FieldTableBuilder<TAlterKeyItem>& t) {
        t.ClassToken(130);
        t.XmlElement("ALTERKEYITEM");
        t.Binary(1000, &TAlterKeyItem::ALTERKEYID);
        t.Binary(1001, &TAlterKeyItem::ATTRIBUTEID);
        t.Binary(1002, &TAlterKeyItem::ORDINAL);
        // Unlike the key's own ORDINAL, the item's place is kept by the binary form as well as by
        // XML, under tag 1002.
        t.Binary(1003, &TAlterKeyItem::DESCENDING);

        t.Xml("ALTERKEYID", &TAlterKeyItem::ALTERKEYID, XmlForm::Int, {"IDALTERKEY"});
        t.Xml("ATTRIBUTEID", &TAlterKeyItem::ATTRIBUTEID, XmlForm::Int, {"IDATR"});
        t.Xml("ORDINAL", &TAlterKeyItem::ORDINAL, XmlForm::Int, {"ORD"});
        t.Xml("DESCENDING", &TAlterKeyItem::DESCENDING, XmlForm::Bool);
    });
    return table;
}

void TAlterKeyItem::Assign(const TBase& source) {
    TBase::Assign(source);
    // The reference cast throws std::bad_cast for a source of another class, after the base
    // members have been copied.
    const auto& s = dynamic_cast<const TAlterKeyItem&>(source);
    ALTERKEYID = s.ALTERKEYID;
    ATTRIBUTEID = s.ATTRIBUTEID;
    ORDINAL = s.ORDINAL;
    DESCENDING = s.DESCENDING;
}

const MemberTable& TAlterKeyItem::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TAlterKeyItem>(&TBase::ClassMembers(), [](MemberTableBuilder<TAlterKeyItem>& b) {
            // Both references go through CheckWritable before they change, while Descending is
            // written without that check. ORDINAL has no property here, so scripts cannot reach it
            // through this table.
            AddField(b, "AlterKeyId", &TAlterKeyItem::ALTERKEYID, FieldAccess::Checked);
            AddField(b, "AttributeId", &TAlterKeyItem::ATTRIBUTEID, FieldAccess::Checked);
            AddField(b, "Descending", &TAlterKeyItem::DESCENDING);
        });
    return table;
}

const MemberTable& TAlterKeyItem::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TAlterKeyItem>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TAlterKeyItem>& b) {
            // These are the same two members under other names, and they keep the Checked access
            // so that this route cannot bypass the read-only check.
            AddField(b, 4, "OidAlterKey", &TAlterKeyItem::ALTERKEYID, FieldAccess::Checked);
            AddField(b, 5, "OidAttr", &TAlterKeyItem::ATTRIBUTEID, FieldAccess::Checked);
        });
    return table;
}

}  // namespace zentaro
