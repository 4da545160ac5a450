/*
 * Gives the script tests an object whose members leave traces a test can read. The member table
 * maps names and argument types to handlers; a handler gets the writer and a CallContext, takes
 * arguments from the context and puts its result there. What ran ends up in the public fields, and
 * a test can also steer a run from outside through the hook.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/automation/CallContext.h"
#include "model/automation/TZNAO.h"
#include "model/common/Text.h"

namespace zentaro::testing {

// A script object with members of every kind; it logs which member ran.
class TTestWriter : public TZNAO2 {
public:
    const char* ClassName() const override { return "TTestWriter"; }
    std::string GetInterfaceName() const override { return "ITestWriter"; }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // The table is built on the first call and shared by all writers. That is why the handlers
    // capture nothing and get their writer as a parameter.
    static const MemberTable& ClassMembers() {
        static const MemberTable table = MemberTable::Build<TTestWriter>(&TZNAO::ClassMembers(), [](auto& b) {
            // Three members share the name Write, and the log tells which was chosen: "int 5",
            // "text a" or "any of 2". Arguments are counted from 1.
            b.AddProcedure("Write", {ZNST_INT}, [](TTestWriter& w, CallContext& ctx) {
                w.log.push_back(Format("int %d", ctx.ArgAsInt(1)));
            });
            b.AddProcedure("Write", {ZNST_STRING},
                           [](TTestWriter& w, CallContext& ctx) { w.log.push_back("text " + ctx.ArgAsString(1)); });
            b.AddProcedureAnyArgs("Write", [](TTestWriter& w, CallContext& ctx) {
                w.log.push_back(Format("any of %d", ctx.ArgCount()));
            });
            // The first handler stores an assigned value, the second answers a read.
            b.AddProperty(
                "Title", ZNST_STRING, [](TTestWriter& w, CallContext& ctx) { w.title = ctx.ArgAsString(1); },
                [](TTestWriter& w, CallContext& ctx) { ctx.ReturnString(w.title); });
            b.AddReadOnlyProperty("Id", ZNST_INT, [](TTestWriter&, CallContext& ctx) { ctx.ReturnInt(42); });
            b.AddProcedure("Clear", {}, [](TTestWriter& w, CallContext&) { w.log.push_back("clear"); });
            b.AddFunction("Obj", {ZNST_INT}, [](TTestWriter& w, CallContext& ctx) {
                // The index operator inserts an empty pointer for a new number, so null means the
                // child was not made yet. Later calls with that number find the same child, which
                // identity tests depend on.
                auto& child = w.children[ctx.ArgAsInt(1)];
                if (!child) {
                    child = std::make_unique<TTestWriter>();
                }
                // The context gets a plain pointer; the writer keeps ownership through children.
                ctx.ReturnObject(child.get());
            });
            // Fails on every call, so a test can follow an exception from the program into the
            // script.
            b.AddFunction("GetEntity", {ZNST_INT}, [](TTestWriter&, CallContext& ctx) -> void {
                throw ZNAO_Exception(Format("Id %d out of range.", ctx.ArgAsInt(1)));
            });
            b.AddFunction("Twice", {ZNST_INT},
                          [](TTestWriter&, CallContext& ctx) { ctx.ReturnInt(2 * ctx.ArgAsInt(1)); });
            // Has the name of the script's own Date; the text it returns shows that the member was
            // reached.
            b.AddFunction("Date", {}, [](TTestWriter&, CallContext& ctx) { ctx.ReturnString("member Date"); });
            b.AddFunctionAnyArgs("Echo", [](TTestWriter& w, CallContext& ctx) {
                // Kept unconverted, so that a test can look at the Variant just as it came from
                // the script.
                w.received = ctx.RawArg(1);
                ctx.SetResult(ctx.RawArg(1));
            });
            // Runs the hook the test set (stop a run, let time pass, free an object ...).
            b.AddProcedure("Hook", {}, [](TTestWriter& w, CallContext&) { w.hook(); });
            // Calls the object or function given, as the program calls what a script hands it.
            b.AddFunctionAnyArgs("Call", [](TTestWriter&, CallContext& ctx) {
                // Argument 1 is what gets called, so its arguments start at 2: Call(f, 7, 8)
                // passes 7 and 8.
                std::vector<Variant> args;
                for (int i = 2; i <= ctx.ArgCount(); ++i) {
                    args.push_back(ctx.RawArg(i));
                }
                if (ctx.RawArg(1).Type() != VariantType::Dispatch) {
                    throw ZNAO_Exception("not an object");
                }
                const DispResult r = ctx.RawArg(1).AsDispatch().Invoke(kDispIdDefault, kDispatchMethod, args, true);
                if (!r.Succeeded()) {
                    // The failure goes on as an exception with its reported mark copied, so the
                    // outer caller still learns whether the error was reported.
                    ZNAO_Exception e(r.excepInfo.description);
                    e.SetReported(r.excepInfo.reported);
                    throw e;
                }
                ctx.SetResult(r.value);
            });
        });
        return table;
    }

    std::vector<std::string> log;
    std::string title;
    Variant received;
    // Starts as a function that does nothing, because calling an empty std::function would throw.
    std::function<void()> hook = [] {};
    std::map<int, std::unique_ptr<TTestWriter>> children;
};

}  // namespace zentaro::testing
