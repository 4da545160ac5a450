/*
 * Maps one index column to storage and to two member tables, and copies it. INDEXID is the key by
 * which TIndex finds its items, so changing it moves the item to another index. ORDINAL is stored
 * and copied, but neither member table adds it.
 */
#include "model/objects/TIndex_item.h"

#include "model/objects/FieldMembers.h"

namespace zentaro {

// ORDINAL is one byte, so an XML value of 300 reads as 44 (300 - 256).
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

// The IDs are copied as they are, so the copy still names the same index and attribute until the
// caller sets others.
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
            AddField(b, "IndexId", &TIndex_item::INDEXID, FieldAccess::Checked);
            AddField(b, "AttributeId", &TIndex_item::ATTRIBUTEID, FieldAccess::Checked);
            AddField(b, "Descending", &TIndex_item::DESCENDING);
        });
    return table;
}

// Shows the same fields as ClassMembers under other names, such as OidInd for IndexId; a new field
// has to be added to each table that should show it.
const MemberTable& TIndex_item::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TIndex_item>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TIndex_item>& b) {
            AddField(b, 4, "OidInd", &TIndex_item::INDEXID, FieldAccess::Checked);
            AddField(b, 5, "OidAttr", &TIndex_item::ATTRIBUTEID, FieldAccess::Checked);
            AddField(b, 6, "IndItDescend", &TIndex_item::DESCENDING);
        });
    return table;
}

}  // namespace zentaro
