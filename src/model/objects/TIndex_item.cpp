#include "model/objects/TIndex_item.h"

#include "model/automation/CallContext.h"
#include "model/objects/ScriptValues.h"

namespace zentaro {

const FieldTable& TIndex_item::Fields() {
    static const FieldTable table = FieldTable::Build<TIndex_item>(nullptr, [](FieldTableBuilder<TIndex_item>& t) {
        t.ClassToken(106);
        t.XmlElement("INDEXITEM");
        t.Binary(1000, &TIndex_item::INDEXID);
        t.Binary(1001, &TIndex_item::ATTRIBUTEID);
        t.Binary(1002, &TIndex_item::ORDINAL);
        t.Binary(1003, &TIndex_item::DESCENDING);

        t.Xml("INDEXID", &TIndex_item::INDEXID, XmlForm::Int, {"IDINDEX"});
        t.Xml("ATTRIBUTEID", &TIndex_item::ATTRIBUTEID, XmlForm::Int, {"IDATR"});
        // Old files may hold a larger number: its low 8 bits are kept.
        t.Xml("ORDINAL", &TIndex_item::ORDINAL, XmlForm::Int, {"ORD"});
        t.Xml("DESCENDING", &TIndex_item::DESCENDING, XmlForm::Bool, {"DESCEND"});
    });
    return table;
}

void TIndex_item::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TIndex_item&>(source);
    INDEXID = s.INDEXID;
    ATTRIBUTEID = s.ATTRIBUTEID;
    ORDINAL = s.ORDINAL;
    DESCENDING = s.DESCENDING;
}

const MemberTable& TIndex_item::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TIndex_item>(&TBase::ClassMembers(), [](MemberTableBuilder<TIndex_item>& b) {
            b.AddProperty(
                "IndexId", ZNST_INT,
                [](TIndex_item& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.INDEXID = ctx.ArgAsInt(1);
                },
                [](TIndex_item& o, CallContext& ctx) { ctx.ReturnInt(o.INDEXID); });
            b.AddProperty(
                "AttributeId", ZNST_INT,
                [](TIndex_item& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.ATTRIBUTEID = ctx.ArgAsInt(1);
                },
                [](TIndex_item& o, CallContext& ctx) { ctx.ReturnInt(o.ATTRIBUTEID); });
            b.AddProperty(
                "Descending", ZNST_BOOL, [](TIndex_item& o, CallContext& ctx) { o.DESCENDING = ctx.ArgAsBool(1); },
                [](TIndex_item& o, CallContext& ctx) { ctx.ReturnBool(o.DESCENDING); });
        });
    return table;
}

const MemberTable& TIndex_item::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TIndex_item>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TIndex_item>& b) {
            b.AddProperty(
                4, "OidInd", ZNST_INT,
                [](TIndex_item& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.INDEXID = ctx.ArgAsInt(1);
                },
                [](TIndex_item& o, CallContext& ctx) { ctx.ReturnInt(o.INDEXID); });
            b.AddProperty(
                5, "OidAttr", ZNST_INT,
                [](TIndex_item& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.ATTRIBUTEID = ctx.ArgAsInt(1);
                },
                [](TIndex_item& o, CallContext& ctx) { ctx.ReturnInt(o.ATTRIBUTEID); });
            b.AddProperty(
                6, "IndItDescend", ZNST_BOOL, [](TIndex_item& o, CallContext& ctx) { o.DESCENDING = ctx.ArgAsBool(1); },
                [](TIndex_item& o, CallContext& ctx) { ctx.ReturnBool(o.DESCENDING); });
        });
    return table;
}

int32_t TList_indexitems::CountIndexItems(int32_t indexId) const {
    return CountWhere(this, [indexId](const TIndex_item& item) { return item.INDEXID == indexId; });
}

}  // namespace zentaro
