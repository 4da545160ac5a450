#pragma once

#include <cstdint>

#include "model/automation/CallContext.h"
#include "model/automation/MemberTable.h"
#include "model/vars/TListVars.h"

namespace zentaro {

// The index-th variable; ZNAO_Exception "Index %d out of range %d..%d" outside the list.
const TVariable& UserVariableAt(const TListVars& variables, int32_t index);

// Registers the script members that reach an object's user variables, for any class T with a
// TListVars member `UserVariables()`: "SetUserVariable" (string, Boolean and integer overloads),
// "CountUserVariables", "UserVariableName", "UserVariableType" and "GetUserVariable".
template <class T>
void AddUserVariableMembers(MemberTableBuilder<T>& b) {
    b.AddProcedure("SetUserVariable", {ZNST_STRING, ZNST_STRING}, [](T& o, CallContext& ctx) {
        o.UserVariables().SetString(ctx.ArgAsModelName(1), ctx.ArgAsModelText(2));
    });
    b.AddProcedure("SetUserVariable", {ZNST_STRING, ZNST_BOOL}, [](T& o, CallContext& ctx) {
        o.UserVariables().SetBoolean(ctx.ArgAsModelName(1), ctx.ArgAsBool(2));
    });
    b.AddProcedure("SetUserVariable", {ZNST_STRING, ZNST_INT}, [](T& o, CallContext& ctx) {
        o.UserVariables().SetInteger(ctx.ArgAsModelName(1), ctx.ArgAsInt(2));
    });
    // Counts the variable objects as they are: 0 until the lines were parsed.
    b.AddReadOnlyProperty("CountUserVariables", ZNST_INT,
                          [](T& o, CallContext& ctx) { ctx.ReturnInt(o.UserVariables().Count()); });
    b.AddFunction("UserVariableName", {ZNST_INT}, [](T& o, CallContext& ctx) {
        ctx.ReturnString(UserVariableAt(o.UserVariables(), ctx.ArgAsInt(1)).Name());
    });
    b.AddFunction("UserVariableType", {ZNST_INT}, [](T& o, CallContext& ctx) {
        ctx.ReturnInt(static_cast<int32_t>(UserVariableAt(o.UserVariables(), ctx.ArgAsInt(1)).VarType()));
    });
    // Three registrations with the same arguments: the dispatcher always picks the first, but
    // "Members" lists all of them.
    b.AddFunction("GetUserVariable", {ZNST_STRING},
                  [](T& o, CallContext& ctx) { ctx.ReturnString(o.UserVariables().GetString(ctx.ArgAsString(1))); });
    b.AddFunction("GetUserVariable", {ZNST_STRING},
                  [](T& o, CallContext& ctx) { ctx.ReturnBool(o.UserVariables().GetBoolean(ctx.ArgAsString(1))); });
    b.AddFunction("GetUserVariable", {ZNST_STRING},
                  [](T& o, CallContext& ctx) { ctx.ReturnInt(o.UserVariables().GetInteger(ctx.ArgAsString(1))); });
}

}  // namespace zentaro
