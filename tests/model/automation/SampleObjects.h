/*
 * Supplies the script objects and small helpers that the automation tests share. A call goes by
 * name through Call, which asks the object for an id and then invokes it; the member table picks
 * the registration, and its callback reads arguments and sets the result through the CallContext.
 * Callbacks leave traces in public fields or in the returned value, so a test can tell which
 * registration ran. Derived classes build their table on the one of their base, which is therefore
 * created first.
 */
#pragma once

#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"

namespace zentaro::test {

// These helpers fix the variant's type by name, so a test decides between, say, a 16-bit and a
// 32-bit integer itself and does not depend on the C++ type of a literal.
inline Variant Str(std::string s) {
    return Variant::FromString(std::move(s));
}
inline Variant I2(int16_t v) {
    return Variant::FromI2(v);
}
inline Variant I4(int32_t v) {
    return Variant::FromI4(v);
}
inline Variant R4(float v) {
    return Variant::FromR4(v);
}
inline Variant R8(double v) {
    return Variant::FromR8(v);
}
inline Variant Bool(bool v) {
    return Variant::FromBool(v);
}

// Looks the name up and invokes it, as a script host does.
inline DispResult Call(TZNAO& object, const std::string& name, uint16_t flags, const std::vector<Variant>& args = {},
                       bool resultWanted = true) {
    // A failed lookup is returned as it is and nothing is invoked, so a caller sees one DispResult
    // whichever of the two steps failed.
    DispId id = kDispIdUnknown;
    DispResult found = object.GetIDsOfNames({name}, id);
    if (!found.Succeeded()) {
        return found;
    }
    return object.Invoke(id, flags, args, resultWanted);
}

// A script object whose members record which registration ran.
class TSample : public TZNAO2 {
public:
    const char* ClassName() const override { return "TSample"; }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    static const MemberTable& ClassMembers() {
        static const MemberTable table = MemberTable::Build<TSample>(&TZNAO::ClassMembers(), [](auto& b) {
            b.AddProcedure("SetValue", {ZNST_STRING, ZNST_STRING}, Ran("SetValue(string,string)"));
            b.AddProcedure("SetValue", {ZNST_STRING, ZNST_BOOL}, Ran("SetValue(string,bool)"));
            b.AddProcedure("SetValue", {ZNST_STRING, ZNST_INT}, Ran("SetValue(string,int)"));
            b.AddFunction("Calc", {ZNST_REAL}, Ran("Calc(real)"));
            // Stands after the typed Calc under the same name; the text left in ran shows whether
            // a call was matched by type or taken by the any-args entry.
            b.AddFunctionAnyArgs("Calc", Ran("Calc(any)"));
            // Both entries have the same name and signature, so only the recorded text can show
            // which of the two was chosen.
            b.AddFunction("Twice", {ZNST_INT}, Ran("Twice first"));
            b.AddFunction("Twice", {ZNST_INT}, Ran("Twice second"));
            b.AddFunction("GetEntity", {ZNST_INT}, [](TSample&, CallContext& ctx) {
                // Arguments count from 1. GetEntity(5) fails with "Id 5 out of range.", which
                // shows that the argument reached the callback.
                throw ZNAO_Exception(Format("Id %d out of range.", ctx.ArgAsInt(1)));
            });
            b.AddFunction("Neg", {ZNST_INT}, [](TSample&, CallContext& ctx) { ctx.ReturnInt(-ctx.ArgAsInt(1)); });
            b.AddFunction("Half", {ZNST_REAL},
                          [](TSample&, CallContext& ctx) { ctx.ReturnDouble(ctx.ArgAsDouble(1) / 2); });
            b.AddProperty("Title", ZNST_STRING, &TSample::SetTitle, &TSample::GetTitle);
            b.AddProperty("Secret", ZNST_INT, &TSample::SetSecret, nullptr);
            // Note and Title share the field title and the same getter. They differ in how the new
            // value is read: ArgAsStringOrNull here, ArgAsString in SetTitle.
            b.AddProperty(
                "Note", ZNST_STRING, [](TSample& s, CallContext& ctx) { s.title = ctx.ArgAsStringOrNull(1); },
                &TSample::GetTitle);
            // The handle is stored, not the object, and it does not keep the object alive. Once
            // the owner frees it, Peer still returns a dispatch value, but calls through that
            // value fail.
            b.AddProperty(
                "Peer", ZNST_DISP, [](TSample& s, CallContext& ctx) { s.peer = ctx.ArgAsDispatch(1); },
                [](TSample& s, CallContext& ctx) { ctx.SetResult(Variant::FromDispatch(s.peer)); });
            b.AddFunction("IntOfObject", {ZNST_DISP},
                          [](TSample&, CallContext& ctx) { ctx.ReturnInt(ctx.ArgAsInt(1)); });
            b.AddFunction("NameOfObject", {ZNST_DISP}, [](TSample&, CallContext& ctx) {
                TZNAO* object = ctx.ArgAsObject(1);
                // An empty handle arrives as a null pointer and gives "none". A handle to a freed
                // object does not get this far: ArgAsObject ends the call with an error.
                ctx.ReturnString(object != nullptr ? object->ClassName() : "none");
            });
            // The signature declares one argument but the callback reads the second, so a call
            // that fits the signature asks for an index beyond its arguments.
            b.AddFunction("SecondArg", {ZNST_INT}, [](TSample&, CallContext& ctx) { ctx.ReturnInt(ctx.ArgAsInt(2)); });
            b.AddFunctionAnyArgs("RawCount", [](TSample&, CallContext& ctx) { ctx.ReturnInt(ctx.ArgCount()); });
            b.AddFunctionAnyArgs("FetchUntyped", [](TSample&, CallContext& ctx) { ctx.ReturnInt(ctx.ArgAsInt(1)); });
            b.AddProcedure("Fail", {}, [](TSample&, CallContext&) { throw std::runtime_error("disk on fire"); });
            b.AddProcedure("FailShown", {}, [](TSample&, CallContext&) {
                ZNAO_Exception shown("shown already");
                // The flag has to be set before the throw, because the throw expression copies the
                // exception.
                shown.SetReported(true);
                throw shown;
            });
            // Calls Inner of its peer before it reads its own argument.
            b.AddFunction("Outer", {ZNST_INT}, [](TSample& s, CallContext& ctx) {
                // Peer must refer to a living object before Outer is called, since the pointer
                // from Get() is dereferenced directly. With Outer(5) the result is 5 * 1000 + 99 =
                // 5099; if the nested call replaced the outer arguments, it would be 99 * 1000 +
                // 99 = 99099.
                const DispResult inner = Call(*s.peer.Get(), "Inner", kDispatchMethod, {I4(99)});
                ctx.ReturnInt(ctx.ArgAsInt(1) * 1000 + inner.value.AsInt());
            });
            b.AddFunction("Inner", {ZNST_INT}, [](TSample&, CallContext& ctx) { ctx.ReturnInt(ctx.ArgAsInt(1)); });
        });
        return table;
    }

    std::string ran;
    std::string title;
    int32_t secret = 0;
    DispatchHandle peer;

private:
    // Makes a callback that notes its own label in ran. The lambda keeps only the pointer, and the
    // table holding it is static, so the label must be a string literal or live as long. The cast
    // holds because these callbacks are registered in TSample's table, which only TSample and
    // classes derived from it use. A function also returns the label, while a procedure sets no
    // result.
    static MemberCallback Ran(const char* what) {
        return [what](TZNAO& self, CallContext& ctx) {
            static_cast<TSample&>(self).ran = what;
            if (ctx.Member().kind == MemberKind::Function) {
                ctx.ReturnString(what);
            }
        };
    }
    void SetTitle(CallContext& ctx) { title = ctx.ArgAsString(1); }
    void GetTitle(CallContext& ctx) { ctx.ReturnString(title); }
    void SetSecret(CallContext& ctx) { secret = ctx.ArgAsInt(1); }
};

// A derived class: its own members follow the inherited ones.
class TDerivedSample : public TSample {
public:
    const char* ClassName() const override { return "TDerivedSample"; }
    std::string GetInterfaceName() const override { return "IDerived"; }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    static const MemberTable& ClassMembers() {
        static const MemberTable table =
            MemberTable::Build<TDerivedSample>(&TSample::ClassMembers(), [](MemberTableBuilder<TDerivedSample>& b) {
                b.AddReadOnlyProperty("Extra", ZNST_INT, [](TDerivedSample&, CallContext& ctx) { ctx.ReturnInt(7); });
                // Adds a third Calc behind the inherited real and any-args ones, so a call with a
                // string can fit both an inherited entry and this one.
                b.AddFunction("Calc", {ZNST_STRING},
                              [](TDerivedSample&, CallContext& ctx) { ctx.ReturnString("derived"); });
            });
        return table;
    }
};

// An object with a type-library interface: fixed ids, and a registered member hiding one of them.
class TTypeLibSample : public TZNAO {
public:
    const char* ClassName() const override { return "TTypeLibSample"; }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }

    static const MemberTable& ClassMembers() {
        static const MemberTable table =
            MemberTable::Build<TTypeLibSample>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TTypeLibSample>& b) {
                // The prefix tells the two Name members apart: with the default name this one
                // returns "registered n", the type-library one with id 3 returns "n".
                b.AddReadOnlyProperty("Name", ZNST_STRING, [](TTypeLibSample& s, CallContext& ctx) {
                    ctx.ReturnString("registered " + s.name);
                });
            });
        return table;
    }
    static const MemberTable& TypeLibMembers() {
        static const MemberTable table =
            MemberTable::BuildTypeLib<TTypeLibSample>(nullptr, [](TypeLibBuilder<TTypeLibSample>& b) {
                b.AddProperty(
                    2, "OID", ZNST_INT, [](TTypeLibSample& s, CallContext& ctx) { s.id = ctx.ArgAsInt(1); },
                    [](TTypeLibSample& s, CallContext& ctx) { ctx.ReturnInt(s.id); });
                b.AddProperty(3, "Name", ZNST_STRING, nullptr,
                              [](TTypeLibSample& s, CallContext& ctx) { ctx.ReturnString(s.name); });
                b.AddFunction(26, "XML", {}, [](TTypeLibSample& s, CallContext& ctx) {
                    // Setting OID to a negative number switches XML from returning text to
                    // throwing; with the default id of 0 it returns "<X>n</X>".
                    if (s.id < 0) {
                        throw ZNAO_Exception("Readonly property");
                    }
                    ctx.ReturnString("<X>" + s.name + "</X>");
                });
            });
        return table;
    }

    int32_t id = 0;
    std::string name = "n";
};

}  // namespace zentaro::test
