/*
 * Binds the script's log calls to handlers that turn the argument into text and pass it to Write,
 * Writeln, Clear or SaveToFile. Those methods keep no output; they forward to the matching event,
 * so whoever sets the events decides where the text goes. Typed overloads take strings, integers
 * and dates, and the any-argument ones take what is left. The script handlers do their work inside
 * ThenPump, while C++ code that calls the methods directly gets no pump.
 */
#include "scripting/objects/TConsole.h"

#include "model/automation/CallContext.h"
#include "model/common/Services.h"
#include "scripting/host/ScriptPaths.h"
#include "scripting/objects/ScriptValueText.h"

namespace zentaro {

namespace {

// Runs the member's work, then lets pending window events through, also when the work failed.
template <class Work>
void ThenPump(TConsole& console, Work&& work) {
    // The destructor does the pumping, so it happens on a normal return and also while an
    // exception from work unwinds. The pump callback must not throw: a destructor is noexcept by
    // default, so an escaping exception would end the program.
    struct PumpAtEnd {
        TConsole& console;
        ~PumpAtEnd() { console.Pump(); }
    } pumpAtEnd{console};
    work();
}

// The text of an argument no typed overload takes (a real, a Boolean, an object); none: empty.
std::string AnyArgText(const TConsole& console, const CallContext& ctx) {
    // Arguments count from 1. Only the first is read, and any further ones are ignored.
    return ctx.ArgCount() == 0 ? std::string() : ScriptValueText(ctx.RawArg(1), console.Dates());
}

}  // namespace

const MemberTable& TConsole::ClassMembers() {
    // Built once, on the first call, and shared by all consoles; the handlers therefore take the
    // console as a parameter and capture none.
    static const MemberTable table =
        MemberTable::Build<TConsole>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TConsole>& b) {
            b.AddProcedure("Writeln", {ZNST_STRING},
                           [](TConsole& c, CallContext& ctx) { ThenPump(c, [&] { c.Writeln(ctx.ArgAsString(1)); }); });
            b.AddProcedure("Writeln", {ZNST_INT}, [](TConsole& c, CallContext& ctx) {
                ThenPump(c, [&] { c.Writeln(std::to_string(ctx.ArgAsInt(1))); });
            });
            b.AddProcedure("Writeln", {ZNST_DATE}, [](TConsole& c, CallContext& ctx) {
                ThenPump(c, [&] { c.Writeln(c.Dates().ShortDate(ctx.ArgAsDouble(1))); });
            });
            b.AddProcedureAnyArgs(
                "Writeln", [](TConsole& c, CallContext& ctx) { ThenPump(c, [&] { c.Writeln(AnyArgText(c, ctx)); }); });
            b.AddProcedure("Write", {ZNST_STRING},
                           [](TConsole& c, CallContext& ctx) { ThenPump(c, [&] { c.Write(ctx.ArgAsString(1)); }); });
            b.AddProcedure("Write", {ZNST_INT}, [](TConsole& c, CallContext& ctx) {
                ThenPump(c, [&] { c.Write(std::to_string(ctx.ArgAsInt(1))); });
            });
            // A date is a line of its own.
            b.AddProcedure("Write", {ZNST_DATE}, [](TConsole& c, CallContext& ctx) {
                ThenPump(c, [&] { c.Writeln(c.Dates().ShortDate(ctx.ArgAsDouble(1))); });
            });
            b.AddProcedureAnyArgs(
                "Write", [](TConsole& c, CallContext& ctx) { ThenPump(c, [&] { c.Write(AnyArgText(c, ctx)); }); });
            b.AddProcedureAnyArgs("Clear", [](TConsole& c, CallContext&) { ThenPump(c, [&] { c.Clear(); }); });
            b.AddProcedure("SaveToFile", {ZNST_STRING}, [](TConsole& c, CallContext& ctx) {
                ThenPump(c, [&] {
                    // Comes before the save, so that nothing is written when the name is refused
                    // by an exception.
                    RefuseLostFileName(ctx.ArgAsString(1), ctx.ArgLostCharacters(1));
                    c.SaveToFile(ctx.ArgAsString(1));
                });
            });
        });
    return table;
}

void TConsole::Write(const std::string& text) {
    // Calling an empty std::function throws std::bad_function_call, so this test is what lets an
    // unset event drop the text.
    if (OnWrite) {
        OnWrite(*this, text);
    }
}

void TConsole::Writeln(const std::string& text) {
    if (OnWriteln) {
        OnWriteln(*this, text);
    }
}

void TConsole::Clear() {
    if (OnClear) {
        OnClear(*this);
    }
}

void TConsole::SaveToFile(const std::string& fileName) {
    if (OnSaveToFile) {
        OnSaveToFile(*this, fileName);
    }
}

void TConsole::Pump() const {
    if (pump_) {
        pump_();
    }
}

}  // namespace zentaro
