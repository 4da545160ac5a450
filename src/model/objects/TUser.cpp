#include "model/objects/TUser.h"

#include "model/automation/CallContext.h"

namespace zentaro {

const FieldTable& TUser::Fields() {
    static const FieldTable table = FieldTable::Build<TUser>(nullptr, [](FieldTableBuilder<TUser>& t) {
        t.ClassToken(134);
        t.XmlElement("USER");
        t.Binary(1000, &TUser::USERNAME);
        t.Binary(1001, &TUser::DESCRIPTION);
        t.Binary(1003, &TUser::NOTES);
        t.Binary(1002, &TUser::GENERATE);

        t.Xml("USERNAME", &TUser::USERNAME, XmlForm::Text);
        t.Xml("GENERATE", &TUser::GENERATE, XmlForm::Bool);
        t.Xml("DESCRIPTION", &TUser::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TUser::NOTES, XmlForm::CData);
    });
    return table;
}

// None of the setters makes the read-only check.
const MemberTable& TUser::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TUser>(&TBase::ClassMembers(), [](MemberTableBuilder<TUser>& b) {
            b.AddProperty(
                "UserName", ZNST_STRING, [](TUser& o, CallContext& ctx) { o.USERNAME = ctx.ArgAsModelName(1); },
                [](TUser& o, CallContext& ctx) { ctx.ReturnString(o.USERNAME); });
            b.AddProperty(
                "Description", ZNST_STRING, [](TUser& o, CallContext& ctx) { o.DESCRIPTION = ctx.ArgAsModelText(1); },
                [](TUser& o, CallContext& ctx) { ctx.ReturnString(o.DESCRIPTION); });
            b.AddProperty(
                "Notes", ZNST_STRING, [](TUser& o, CallContext& ctx) { o.NOTES = ctx.ArgAsModelText(1); },
                [](TUser& o, CallContext& ctx) { ctx.ReturnString(o.NOTES); });
            b.AddProperty(
                "Generate", ZNST_BOOL, [](TUser& o, CallContext& ctx) { o.GENERATE = ctx.ArgAsBool(1); },
                [](TUser& o, CallContext& ctx) { ctx.ReturnBool(o.GENERATE); });
        });
    return table;
}

void TUser::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TUser&>(source);
    USERNAME = s.USERNAME;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
    GENERATE = s.GENERATE;
}

}  // namespace zentaro
