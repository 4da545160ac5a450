#include "model/objects/TTextObject.h"

#include "model/automation/CallContext.h"
#include "model/common/SqlLineBreaks.h"

namespace zentaro {

const FieldTable& TTextObject::Fields() {
    static const FieldTable table = FieldTable::Build<TTextObject>(nullptr, [](FieldTableBuilder<TTextObject>& t) {
        t.ClassToken(137);
        t.XmlElement("TEXTOBJECT");
        t.Binary(1000, &TTextObject::SOURCE);
        t.Binary(1001, &TTextObject::ENABLED);
        t.Binary(1002, &TTextObject::TYPE);

        t.Xml("TYPE", &TTextObject::TYPE, XmlForm::Int);
        t.Xml("ENABLED", &TTextObject::ENABLED, XmlForm::Bool);
        t.Xml("SOURCE", &TTextObject::SOURCE, XmlForm::CData);
    });
    return table;
}

// None of the setters makes the read-only check.
const MemberTable& TTextObject::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TTextObject>(&TBase::ClassMembers(), [](MemberTableBuilder<TTextObject>& b) {
            b.AddProperty(
                "Type", ZNST_INT, [](TTextObject& o, CallContext& ctx) { o.TYPE = ctx.ArgAsInt(1); },
                [](TTextObject& o, CallContext& ctx) { ctx.ReturnInt(o.TYPE); });
            b.AddProperty(
                "Enabled", ZNST_BOOL, [](TTextObject& o, CallContext& ctx) { o.ENABLED = ctx.ArgAsBool(1); },
                [](TTextObject& o, CallContext& ctx) { ctx.ReturnBool(o.ENABLED); });
            b.AddProperty(
                "Source", ZNST_STRING,
                [](TTextObject& o, CallContext& ctx) { o.SOURCE = SplitSqlCodeLines(ctx.ArgAsModelText(1), {}); },
                [](TTextObject& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.SOURCE)); });
        });
    return table;
}

void TTextObject::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TTextObject&>(source);
    SOURCE = s.SOURCE;
    ENABLED = s.ENABLED;
    TYPE = s.TYPE;
}

}  // namespace zentaro
