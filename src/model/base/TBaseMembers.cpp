#include "model/automation/CallContext.h"
#include "model/base/TBase.h"

// The script members and the IBase type-library members of every model object.
namespace zentaro {

namespace {

// The index-th variable object; "Index %d out of range %d..%d" outside the list.
const TVariable& VariableAt(const TBase& object, int32_t index) {
    const int count = object.UserVariables.Count();
    if (index < 0 || index >= count) {
        throw ZNAO_Exception(Format("Index %d out of range %d..%d", index, 0, count - 1));
    }
    return *object.UserVariables.GetItem(index);
}

}  // namespace

const MemberTable& TBase::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TBase>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TBase>& b) {
            b.AddProperty(
                "Name", ZNST_STRING,
                [](TBase& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.NAME = ctx.ArgAsString(1);
                },
                [](TBase& o, CallContext& ctx) { ctx.ReturnString(o.NAME); });
            b.AddReadOnlyProperty("ID", ZNST_INT, [](TBase& o, CallContext& ctx) { ctx.ReturnInt(o.ID); });
            b.AddProcedure("SetUserVariable", {ZNST_STRING, ZNST_STRING}, [](TBase& o, CallContext& ctx) {
                o.UserVariables.SetString(ctx.ArgAsString(1), ctx.ArgAsString(2));
            });
            b.AddProcedure("SetUserVariable", {ZNST_STRING, ZNST_BOOL}, [](TBase& o, CallContext& ctx) {
                o.UserVariables.SetBoolean(ctx.ArgAsString(1), ctx.ArgAsBool(2));
            });
            b.AddProcedure("SetUserVariable", {ZNST_STRING, ZNST_INT}, [](TBase& o, CallContext& ctx) {
                o.UserVariables.SetInteger(ctx.ArgAsString(1), ctx.ArgAsInt(2));
            });
            // Counts the variable objects as they are: 0 until the lines were parsed.
            b.AddReadOnlyProperty("CountUserVariables", ZNST_INT,
                                  [](TBase& o, CallContext& ctx) { ctx.ReturnInt(o.UserVariables.Count()); });
            b.AddFunction("UserVariableName", {ZNST_INT},
                          [](TBase& o, CallContext& ctx) { ctx.ReturnString(VariableAt(o, ctx.ArgAsInt(1)).Name()); });
            b.AddFunction("UserVariableType", {ZNST_INT}, [](TBase& o, CallContext& ctx) {
                ctx.ReturnInt(static_cast<int32_t>(VariableAt(o, ctx.ArgAsInt(1)).VarType()));
            });
            // Three registrations with the same arguments: the dispatcher always picks the first, but
            // "Members" lists all of them.
            b.AddFunction("GetUserVariable", {ZNST_STRING}, [](TBase& o, CallContext& ctx) {
                ctx.ReturnString(o.UserVariables.GetString(ctx.ArgAsString(1)));
            });
            b.AddFunction("GetUserVariable", {ZNST_STRING}, [](TBase& o, CallContext& ctx) {
                ctx.ReturnBool(o.UserVariables.GetBoolean(ctx.ArgAsString(1)));
            });
            b.AddFunction("GetUserVariable", {ZNST_STRING}, [](TBase& o, CallContext& ctx) {
                ctx.ReturnInt(o.UserVariables.GetInteger(ctx.ArgAsString(1)));
            });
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
                o.ID = ctx.ArgAsInt(1);
            },
            [](TBase& o, CallContext& ctx) { ctx.ReturnInt(o.ID); });
        // Unlike the script member of the same name, no read-only check.
        b.AddProperty(
            3, "Name", ZNST_STRING, [](TBase& o, CallContext& ctx) { o.NAME = ctx.ArgAsString(1); },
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
