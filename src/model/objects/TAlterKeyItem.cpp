#include "model/objects/TAlterKeyItem.h"

#include "model/automation/CallContext.h"
#include "model/objects/ScriptValues.h"

namespace zentaro {

const FieldTable& TAlterKeyItem::Fields() {
    static const FieldTable table = FieldTable::Build<TAlterKeyItem>(nullptr, [](FieldTableBuilder<TAlterKeyItem>& t) {
        t.ClassToken(130);
        t.XmlElement("ALTERKEYITEM");
        t.Binary(1000, &TAlterKeyItem::ALTERKEYID);
        t.Binary(1001, &TAlterKeyItem::ATTRIBUTEID);
        t.Binary(1002, &TAlterKeyItem::ORDINAL);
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
    const auto& s = dynamic_cast<const TAlterKeyItem&>(source);
    ALTERKEYID = s.ALTERKEYID;
    ATTRIBUTEID = s.ATTRIBUTEID;
    ORDINAL = s.ORDINAL;
    DESCENDING = s.DESCENDING;
}

const MemberTable& TAlterKeyItem::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TAlterKeyItem>(&TBase::ClassMembers(), [](MemberTableBuilder<TAlterKeyItem>& b) {
            b.AddProperty(
                "AlterKeyId", ZNST_INT,
                [](TAlterKeyItem& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.ALTERKEYID = ctx.ArgAsInt(1);
                },
                [](TAlterKeyItem& o, CallContext& ctx) { ctx.ReturnInt(o.ALTERKEYID); });
            b.AddProperty(
                "AttributeId", ZNST_INT,
                [](TAlterKeyItem& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.ATTRIBUTEID = ctx.ArgAsInt(1);
                },
                [](TAlterKeyItem& o, CallContext& ctx) { ctx.ReturnInt(o.ATTRIBUTEID); });
            b.AddProperty(
                "Descending", ZNST_BOOL, [](TAlterKeyItem& o, CallContext& ctx) { o.DESCENDING = ctx.ArgAsBool(1); },
                [](TAlterKeyItem& o, CallContext& ctx) { ctx.ReturnBool(o.DESCENDING); });
        });
    return table;
}

const MemberTable& TAlterKeyItem::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TAlterKeyItem>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TAlterKeyItem>& b) {
            b.AddProperty(
                4, "OidAlterKey", ZNST_INT,
                [](TAlterKeyItem& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.ALTERKEYID = ctx.ArgAsInt(1);
                },
                [](TAlterKeyItem& o, CallContext& ctx) { ctx.ReturnInt(o.ALTERKEYID); });
            b.AddProperty(
                5, "OidAttr", ZNST_INT,
                [](TAlterKeyItem& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.ATTRIBUTEID = ctx.ArgAsInt(1);
                },
                [](TAlterKeyItem& o, CallContext& ctx) { ctx.ReturnInt(o.ATTRIBUTEID); });
        });
    return table;
}

int32_t TList_AlterKeyItems::CountKeyItems(int32_t alterKeyId) const {
    return CountWhere(this, [alterKeyId](const TAlterKeyItem& item) { return item.ALTERKEYID == alterKeyId; });
}

}  // namespace zentaro
