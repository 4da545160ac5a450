/*
 * Builds the table through which scripts use the global object store; its four entries work
 * directly on Items. AddInterface appends or finds by name through the list, and the table is
 * built once and shared, because the entries receive the object as a parameter.
 */
#include "scripting/objects/TStorageInterface.h"

#include "model/automation/CallContext.h"

namespace zentaro {

const MemberTable& TStorageInterface::ClassMembers() {
    using Self = TStorageInterface;
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        b.AddProcedure("AddInterface", {ZNST_STRING, ZNST_DISP}, [](Self& s, CallContext& ctx) {
            s.Items.AddItem(ctx.ArgAsString(1), ctx.ArgAsDispatch(2), false);
        });
        b.AddProcedureAnyArgs("Clear", [](Self& s, CallContext&) { s.Items.Clear(); });
        b.AddFunction("GetInterfaceByName", {ZNST_STRING}, [](Self& s, CallContext& ctx) {
            ctx.SetResult(Variant::FromDispatch(s.Items.FindInterface(ctx.ArgAsString(1))));
        });
        b.AddProcedure("DeleteInterfaceByName", {ZNST_STRING}, [](Self& s, CallContext& ctx) {
            // A negative index means the name is absent, so deleting an unknown name does nothing
            // and raises no error.
            const int index = s.Items.IndexOfName(ctx.ArgAsString(1));
            if (index >= 0) {
                s.Items.DeleteItem(index);
            }
        });
    });
    return table;
}

}  // namespace zentaro
