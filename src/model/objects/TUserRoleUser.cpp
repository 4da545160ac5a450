/*
 * Stores a user-to-role link as two ids and shows both to automation callers as properties they
 * cannot set. The ids reach the object through the field table or through Assign.
 */
#include "model/objects/TUserRoleUser.h"

#include "model/automation/CallContext.h"

namespace zentaro {

const FieldTable& TUserRoleUser::Fields() {
    static const FieldTable table = FieldTable::Build<TUserRoleUser>(nullptr, [](FieldTableBuilder<TUserRoleUser>& t) {
        t.ClassToken(135);
        t.XmlElement("USERROLEUSER");
        t.Binary(1000, &TUserRoleUser::USERID);
        t.Binary(1001, &TUserRoleUser::ROLEID);

        // The XML form puts the role first and the binary form the user; each finds its field by
        // its own key, a name or a number.
        t.Xml("ROLEID", &TUserRoleUser::ROLEID, XmlForm::Int);
        t.Xml("USERID", &TUserRoleUser::USERID, XmlForm::Int);
    });
    return table;
}

const MemberTable& TUserRoleUser::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TUserRoleUser>(&TBase::ClassMembers(), [](MemberTableBuilder<TUserRoleUser>& b) {
            b.AddReadOnlyProperty("UserId", ZNST_INT,
                                  [](TUserRoleUser& o, CallContext& ctx) { ctx.ReturnInt(o.USERID); });
            b.AddReadOnlyProperty("RoleId", ZNST_INT,
                                  [](TUserRoleUser& o, CallContext& ctx) { ctx.ReturnInt(o.ROLEID); });
        });
    return table;
}

void TUserRoleUser::Assign(const TBase& source) {
    TBase::Assign(source);
    // A source of another class ends in std::bad_cast here, before either id is changed.
    const auto& s = dynamic_cast<const TUserRoleUser&>(source);
    USERID = s.USERID;
    ROLEID = s.ROLEID;
}

}  // namespace zentaro
