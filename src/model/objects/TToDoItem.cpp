#include "model/objects/TToDoItem.h"

#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/objects/ByteAsInt32.h"

namespace zentaro {

TToDoItem::TToDoItem(ModelContext* owner) : TBase2(owner) {
    if (owner != nullptr) {
        DATE = owner->GetClock().Now();
    }
}

const FieldTable& TToDoItem::Fields() {
    static const FieldTable table = FieldTable::Build<TToDoItem>(nullptr, [](FieldTableBuilder<TToDoItem>& t) {
        t.ClassToken(136);
        t.XmlElement("TODOITEM");
        t.Binary(1000, &TToDoItem::DATE);
        t.Binary(1001, &TToDoItem::TEXT);
        t.Binary(1002, &TToDoItem::PRIORITY);
        t.Binary(1003, &TToDoItem::PARENTOBJECTID);
        BinaryByteAsInt32(t, 1004, &TToDoItem::PARENTOBJECTTYPE);
        t.Binary(1005, &TToDoItem::OWNER);
        t.Binary(1006, &TToDoItem::CATEGORY);
        t.Binary(1007, &TToDoItem::DONE);
        t.BinaryUserVariables(1008);

        t.Xml("TEXT", &TToDoItem::TEXT, XmlForm::CData);
        t.Xml("DATE", &TToDoItem::DATE, XmlForm::DateTime);
        t.Xml("PRIORITY", &TToDoItem::PRIORITY, XmlForm::Int);
        t.Xml("PARENTOBJECTID", &TToDoItem::PARENTOBJECTID, XmlForm::Int);
        t.Xml("PARENTOBJECTTYPE", &TToDoItem::PARENTOBJECTTYPE, XmlForm::Int);
        t.Xml("OWNER", &TToDoItem::OWNER, XmlForm::Text);
        t.Xml("CATEGORY", &TToDoItem::CATEGORY, XmlForm::Text);
        t.Xml("DONE", &TToDoItem::DONE, XmlForm::Bool);
        // The values of the user-defined fields, which the binary record keeps too.
        t.XmlUserVariables();
    });
    return table;
}

// None of the setters makes the read-only check.
const MemberTable& TToDoItem::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TToDoItem>(&TBase::ClassMembers(), [](MemberTableBuilder<TToDoItem>& b) {
            b.AddProperty(
                "Text", ZNST_STRING, [](TToDoItem& o, CallContext& ctx) { o.TEXT = SplitLines(ctx.ArgAsModelText(1)); },
                [](TToDoItem& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.TEXT)); });
            b.AddProperty(
                "Date", ZNST_DATE, [](TToDoItem& o, CallContext& ctx) { o.DATE = ctx.ArgAsDouble(1); },
                [](TToDoItem& o, CallContext& ctx) { ctx.ReturnDate(o.DATE); });
            b.AddProperty(
                "Priority", ZNST_INT, [](TToDoItem& o, CallContext& ctx) { o.PRIORITY = ctx.ArgAsInt(1); },
                [](TToDoItem& o, CallContext& ctx) { ctx.ReturnInt(o.PRIORITY); });
            b.AddReadOnlyProperty("ParentObjectID", ZNST_INT,
                                  [](TToDoItem& o, CallContext& ctx) { ctx.ReturnInt(o.PARENTOBJECTID); });
            b.AddReadOnlyProperty("ParentObjectType", ZNST_INT,
                                  [](TToDoItem& o, CallContext& ctx) { ctx.ReturnInt(o.PARENTOBJECTTYPE); });
            b.AddProperty(
                "Owner", ZNST_STRING, [](TToDoItem& o, CallContext& ctx) { o.OWNER = ctx.ArgAsModelText(1); },
                [](TToDoItem& o, CallContext& ctx) { ctx.ReturnString(o.OWNER); });
            b.AddProperty(
                "Category", ZNST_STRING, [](TToDoItem& o, CallContext& ctx) { o.CATEGORY = ctx.ArgAsModelText(1); },
                [](TToDoItem& o, CallContext& ctx) { ctx.ReturnString(o.CATEGORY); });
            b.AddProperty(
                "Done", ZNST_BOOL, [](TToDoItem& o, CallContext& ctx) { o.DONE = ctx.ArgAsBool(1); },
                [](TToDoItem& o, CallContext& ctx) { ctx.ReturnBool(o.DONE); });
        });
    return table;
}

void TToDoItem::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TToDoItem&>(source);
    DATE = s.DATE;
    TEXT = s.TEXT;
    PRIORITY = s.PRIORITY;
    PARENTOBJECTID = s.PARENTOBJECTID;
    PARENTOBJECTTYPE = s.PARENTOBJECTTYPE;
    OWNER = s.OWNER;
    CATEGORY = s.CATEGORY;
    DONE = s.DONE;
}

int32_t TToDoItem::GetCountUserEditors() const {
    return CountUserEditors(UserEditMask(UserEditLevel::ToDoItem));
}

Variant TToDoItem::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::ToDoItem));
}

}  // namespace zentaro
