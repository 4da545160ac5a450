/*
 * Builds the two member tables through which scripts and type-library clients reach a model
 * object. Each table is a function-local static, made on the first call and shared by all objects
 * afterwards, so the lambdas keep no state and take the object and the call's arguments as
 * parameters. Both tables work on the same fields, but their write rules differ by member.
 */
#include "model/automation/CallContext.h"
#include "model/base/TBase.h"
#include "model/vars/UserVariableMembers.h"

// The script members and the IBase type-library members of every model object.
namespace zentaro {

const MemberTable& TBase::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TBase>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TBase>& b) {
            b.AddProperty(
                "Name", ZNST_STRING,
                [](TBase& o, CallContext& ctx) {
                    // Raises before the argument is read, so NAME stays as it was in a read-only
                    // model.
                    o.CheckWritable();
                    o.NAME = ctx.ArgAsModelName(1);
                },
                [](TBase& o, CallContext& ctx) { ctx.ReturnString(o.NAME); });
            b.AddReadOnlyProperty("ID", ZNST_INT, [](TBase& o, CallContext& ctx) { ctx.ReturnInt(o.ID); });
            AddUserVariableMembers(b);
            // Both editor members go through virtual getters, so a class with user fields
            // overrides those and needs no entry of its own here; the base answers 0 and an empty
            // variant.
            b.AddReadOnlyProperty("CountUserEditors", ZNST_INT,
                                  [](TBase& o, CallContext& ctx) { ctx.ReturnInt(o.GetCountUserEditors()); });
            b.AddFunction("UserEditors", {ZNST_INT},
                          [](TBase& o, CallContext& ctx) { ctx.SetResult(o.GetUserEditors(ctx.ArgAsInt(1))); });
        });
    return table;
}

const MemberTable& TBase::TypeLibMembers() {
    static const MemberTable table = MemberTable::BuildTypeLib<TBase>(nullptr, [](TypeLibBuilder<TBase>& b) {
        // The GUID travels as its braced text: the variants here carry no records.
        b.AddProperty(
            1, "GUID", ZNST_STRING,
            [](TBase& o, CallContext& ctx) {
                o.CheckWritable();
                const std::string text = ctx.ArgAsString(1);
                // The text is parsed in full before GUID is touched, so a malformed one raises and
                // leaves the old identity in place.
                const std::optional<Guid> guid = GuidFromString(text);
                if (!guid) {
                    throw ZNAO_Exception("'" + text + "' is not a valid GUID");
                }
                o.GUID = *guid;
            },
            [](TBase& o, CallContext& ctx) { ctx.ReturnString(o.GetGuidString()); });
        b.AddProperty(
            2, "OID", ZNST_INT,
            [](TBase& o, CallContext& ctx) {
                o.CheckWritable();
                // Writes the field that the script member "ID" only reads.
                o.ID = ctx.ArgAsInt(1);
            },
            [](TBase& o, CallContext& ctx) { ctx.ReturnInt(o.ID); });
        // Unlike the script member of the same name, no read-only check.
        b.AddProperty(
            3, "Name", ZNST_STRING, [](TBase& o, CallContext& ctx) { o.NAME = ctx.ArgAsModelName(1); },
            [](TBase& o, CallContext& ctx) { ctx.ReturnString(o.NAME); });
        b.AddFunction(26, "XML", {}, [](TBase& o, CallContext& ctx) {
            StringList lines;
            o.ToXmlLines(lines);
            ctx.ReturnString(JoinLines(lines));
        });
    });
    return table;
}

}  // namespace zentaro
