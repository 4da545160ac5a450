/*
 * Builds the script-facing table of string, date, conversion and dialog functions, and implements
 * those that need the scripting context. An entry reads its arguments, counted from 1, passes them
 * to a helper or a TSysUtils method and returns the result through the CallContext. Small
 * registration helpers cover entries that share a signature, and a name may be registered several
 * times with different parameter types. The date formatter, the clock and the input box are
 * checked when a function is called, so the table can be built for a context that has none of
 * them.
 */
#include "scripting/objects/TSysUtils.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"
#include "model/common/OleDate.h"
#include "model/common/Services.h"
#include "scripting/host/DateNames.h"
#include "scripting/host/ScriptPaths.h"
#include "scripting/host/ScriptUi.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/DateTimePattern.h"
#include "scripting/objects/ScriptFormat.h"
#include "scripting/objects/SysUtilsText.h"
#include "scripting/objects/TObjectList.h"

namespace zentaro {

namespace {

// A service the program gives the context; a context without it answers with a script error.
template <class T>
T& Need(T* service, const char* what) {
    // The caller's words become the start of the message: a null clock passed with "The clock"
    // raises "The clock is not available here."
    if (service == nullptr) {
        throw ZNAO_Exception(Format("%s is not available here.", what));
    }
    return *service;
}

// Fetches the formatter from the context at each call, so nothing is kept between calls and a
// missing one fails only the date texts that need it.
const DateFormatter& Dates(const TSysUtils& s) {
    return Need(s.Context().dates, "The date format");
}

void AddTextFunction(MemberTableBuilder<TSysUtils>& b, std::string_view name, std::string (*f)(std::string_view)) {
    // The function pointer is captured by value, so the entry still holds it after this helper has
    // returned. A plain pointer also means that only functions and lambdas without captures can be
    // registered this way.
    b.AddFunction(name, {ZNST_STRING}, [f](TSysUtils&, CallContext& ctx) { ctx.ReturnString(f(ctx.ArgAsString(1))); });
}

// Unlike the text helper, this one also passes the TSysUtils object, because the date texts depend
// on the formatter in its context.
void AddDateFunction(MemberTableBuilder<TSysUtils>& b, std::string_view name,
                     std::string (*f)(const TSysUtils&, double date)) {
    b.AddFunction(name, {ZNST_DATE},
                  [f](TSysUtils& s, CallContext& ctx) { ctx.ReturnString(f(s, ctx.ArgAsDouble(1))); });
}

// The pointer to member selects which decoded field the entry returns, so Day, Month and Year
// share one body and differ only in the field named at registration.
void AddDatePart(MemberTableBuilder<TSysUtils>& b, std::string_view name, int DateTimeParts::*part) {
    b.AddFunction(name, {ZNST_DATE},
                  [part](TSysUtils&, CallContext& ctx) { ctx.ReturnInt(DecodeOleDate(ctx.ArgAsDouble(1)).*part); });
}

// FormatStr with the pattern and `count` texts.
void AddFormatStr(MemberTableBuilder<TSysUtils>& b, std::initializer_list<ZnstType> codes) {
    b.AddFunction("FormatStr", codes, [](TSysUtils&, CallContext& ctx) {
        std::vector<std::string> args;
        // Argument 1 is the pattern, so the texts start at 2. Going by ArgCount lets one body
        // serve every registered length: a call with three arguments collects the texts 2 and 3.
        for (int i = 2; i <= ctx.ArgCount(); ++i) {
            args.push_back(ctx.ArgAsString(i));
        }
        ctx.ReturnString(FormatTexts(ctx.ArgAsString(1), args));
    });
}

void AddExecuteScript(MemberTableBuilder<TSysUtils>& b, std::initializer_list<ZnstType> codes) {
    b.AddProcedure("ExecuteScript", codes, [](TSysUtils& s, CallContext& ctx) {
        // The argument count tells the two registered forms apart. Arguments 4 and 5 may be read
        // only in the five-argument form; the short form passes 0 for both width and height.
        const bool sized = ctx.ArgCount() == 5;
        s.ExecuteScript(ctx.ArgAsString(1), ctx.ArgAsString(2), ctx.ArgAsString(3), sized ? ctx.ArgAsInt(4) : 0,
                        sized ? ctx.ArgAsInt(5) : 0);
    });
}

}  // namespace

const MemberTable& TSysUtils::ClassMembers() {
    // A function-local static is built once, on the first call, and is shared by every TSysUtils.
    // Entries must therefore take the object from their parameter and never capture one.
    static const MemberTable table =
        MemberTable::Build<TSysUtils>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TSysUtils>& b) {
            AddTextFunction(b, "AnsiUpperCase", [](std::string_view s) { return cp1250::UpperCase(s); });
            AddTextFunction(b, "AnsiLowerCase", [](std::string_view s) { return cp1250::LowerCase(s); });
            AddTextFunction(b, "LowerCase", [](std::string_view s) { return cp1250::LowerAscii(s); });
            AddTextFunction(b, "UpperCase", [](std::string_view s) { return cp1250::UpperAscii(s); });
            AddTextFunction(b, "Trim", [](std::string_view s) { return TrimBlanks(s); });
            AddTextFunction(b, "TrimLeft", sysutils::TrimLeft);
            AddTextFunction(b, "TrimRight", sysutils::TrimRight);
            AddDateFunction(b, "DateTimeToStr", [](const TSysUtils& s, double d) { return DateTimeText(d, Dates(s)); });
            AddDateFunction(b, "DateToStr", [](const TSysUtils& s, double d) { return Dates(s).ShortDate(d); });
            AddDateFunction(b, "TimeToStr", [](const TSysUtils& s, double d) { return Dates(s).LongTime(d); });
            // The second form of DateToStr, chosen by its extra pattern argument; the one above
            // uses the formatter's short date.
            b.AddFunction("DateToStr", {ZNST_DATE, ZNST_STRING}, [](TSysUtils& s, CallContext& ctx) {
                static const DateNames english;
                // Missing date names are no error here: a default-constructed set takes their
                // place. The formatter itself is still required and raises through Dates.
                const DateNames* names = s.Context().dateNames;
                ctx.ReturnString(FormatDateTimePattern(ctx.ArgAsString(2), ctx.ArgAsDouble(1), Dates(s),
                                                       names != nullptr ? *names : english));
            });
            b.AddFunction("IntToStr", {ZNST_INT},
                          [](TSysUtils&, CallContext& ctx) { ctx.ReturnString(std::to_string(ctx.ArgAsInt(1))); });
            b.AddFunction("StrToInt", {ZNST_STRING},
                          [](TSysUtils&, CallContext& ctx) { ctx.ReturnInt(sysutils::StrToInt(ctx.ArgAsString(1))); });
            // A date is a number of days with the time as its fraction, so rounding down leaves
            // the day: 45000.75 gives 45000.
            b.AddFunctionAnyArgs("Date", [](TSysUtils& s, CallContext& ctx) { ctx.ReturnDate(std::floor(s.Now())); });
            b.AddFunctionAnyArgs("Time", [](TSysUtils& s, CallContext& ctx) {
                // The clock is read once and both parts come from that value. Two readings could
                // fall on either side of midnight and give a result outside 0 to 1. For 45000.75
                // the result is 0.75.
                const double now = s.Now();
                ctx.ReturnDate(now - std::floor(now));
            });
            b.AddFunctionAnyArgs("Now", [](TSysUtils& s, CallContext& ctx) { ctx.ReturnDate(s.Now()); });
            b.AddFunction("Copy", {ZNST_STRING, ZNST_INT, ZNST_INT}, [](TSysUtils&, CallContext& ctx) {
                ctx.ReturnString(sysutils::Copy(ctx.ArgAsString(1), ctx.ArgAsInt(2), ctx.ArgAsInt(3)));
            });
            b.AddFunction("Delete", {ZNST_STRING, ZNST_INT, ZNST_INT}, [](TSysUtils&, CallContext& ctx) {
                ctx.ReturnString(sysutils::Delete(ctx.ArgAsString(1), ctx.ArgAsInt(2), ctx.ArgAsInt(3)));
            });
            b.AddFunction("Insert", {ZNST_STRING, ZNST_STRING, ZNST_INT}, [](TSysUtils&, CallContext& ctx) {
                ctx.ReturnString(sysutils::Insert(ctx.ArgAsString(1), ctx.ArgAsString(2), ctx.ArgAsInt(3)));
            });
            AddDatePart(b, "Day", &DateTimeParts::day);
            AddDatePart(b, "Month", &DateTimeParts::month);
            AddDatePart(b, "Year", &DateTimeParts::year);
            // Three forms by argument type: a text goes through the parsing helper, a number is
            // true unless it is 0, and a boolean comes back unchanged.
            b.AddFunction("UserVarToBool", {ZNST_STRING}, [](TSysUtils&, CallContext& ctx) {
                ctx.ReturnBool(sysutils::UserVarToBool(ctx.ArgAsString(1)));
            });
            b.AddFunction("UserVarToBool", {ZNST_INT},
                          [](TSysUtils&, CallContext& ctx) { ctx.ReturnBool(ctx.ArgAsInt(1) != 0); });
            b.AddFunction("UserVarToBool", {ZNST_BOOL},
                          [](TSysUtils&, CallContext& ctx) { ctx.ReturnBool(ctx.ArgAsBool(1)); });
            AddTextFunction(b, "TxtToHtml", sysutils::TxtToHtml);
            b.AddFunction("FileExists", {ZNST_STRING}, [](TSysUtils& s, CallContext& ctx) {
                // The lost-characters flag belongs to the call's argument and cannot be recovered
                // from the text, so it has to be passed along with the name.
                ctx.ReturnBool(s.FileExists(ctx.ArgAsString(1), ctx.ArgLostCharacters(1)));
            });
            b.AddProcedure("Alert", {ZNST_STRING}, [](TSysUtils& s, CallContext& ctx) {
                // The prompt offers only Ok, so its answer carries nothing and is dropped.
                s.Context().prompt.Ask(ctx.ArgAsString(1), PromptIcon::Information, PromptButtons::Ok);
            });
            b.AddFunction("Confirm", {ZNST_STRING},
                          [](TSysUtils& s, CallContext& ctx) { ctx.ReturnBool(s.Confirm(ctx.ArgAsString(1))); });
            b.AddFunction("Prompt", {ZNST_STRING, ZNST_STRING, ZNST_STRING}, [](TSysUtils& s, CallContext& ctx) {
                ctx.ReturnString(s.Prompt(ctx.ArgAsString(1), ctx.ArgAsString(2), ctx.ArgAsString(3)));
            });
            // Both forms share one body, which tells them apart by the number of arguments; a new
            // form needs a matching change there.
            AddExecuteScript(b, {ZNST_STRING, ZNST_STRING, ZNST_STRING});
            AddExecuteScript(b, {ZNST_STRING, ZNST_STRING, ZNST_STRING, ZNST_INT, ZNST_INT});
            b.AddFunctionAnyArgs("DefineInterfaceList",
                                 [](TSysUtils& s, CallContext& ctx) { ctx.ReturnObject(&s.DefineInterfaceList()); });
            // One registration for each accepted length, from one to three texts after the
            // pattern.
            AddFormatStr(b, {ZNST_STRING, ZNST_STRING});
            AddFormatStr(b, {ZNST_STRING, ZNST_STRING, ZNST_STRING});
            AddFormatStr(b, {ZNST_STRING, ZNST_STRING, ZNST_STRING, ZNST_STRING});
            AddTextFunction(b, "RemoveCRLF", sysutils::RemoveCRLF);
        });
    return table;
}

bool TSysUtils::Confirm(const std::string& text) const {
    // Only Ok counts as consent; any other answer gives false.
    return context_.prompt.Ask(text, PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok;
}

std::string TSysUtils::Prompt(const std::string& caption, const std::string& prompt, const std::string& text) const {
    // The input box works in UTF-8 while script texts are Windows-1250, so all three texts are
    // converted on the way in and the entered one on the way back.
    std::string entered = cp1250::ToUtf8(text);
    if (!Need(context_.ui, "The input box").InputText(cp1250::ToUtf8(caption), cp1250::ToUtf8(prompt), entered)) {
        // Returns the caller's own text and not the buffer, so whatever the input box left in it
        // has no effect.
        return text;
    }
    return cp1250::FromUtf8(entered);
}

double TSysUtils::Now() const {
    return Need(context_.wallClock, "The clock").Now();
}

bool TSysUtils::FileExists(const std::string& name, bool lostCharacters) const {
    // With an error_code the file system queries report a failure as false and do not throw, so a
    // path that cannot be examined counts as not existing. A folder does not count as a file
    // either.
    std::error_code ec;
    const std::filesystem::path file = ScriptFilePath(name, lostCharacters, context_.settings);
    return std::filesystem::exists(file, ec) && !std::filesystem::is_directory(file, ec);
}

TObjectList& TSysUtils::DefineInterfaceList() const {
    // The pool holds each list through a unique_ptr, so the returned reference stays valid when
    // the vector grows and moves its elements. The list lives until the pool lets go of it.
    context_.interfaceLists.push_back(std::make_unique<TObjectList>());
    return *context_.interfaceLists.back();
}

void TSysUtils::ExecuteScript(const std::string& caption, const std::string& templateName,
                              const std::string& functionName, int32_t width, int32_t height) const {
    // The callback is optional in the context. Testing it first gives the script a readable error
    // in place of a call to an empty function.
    if (!context_.executeScript) {
        throw ZNAO_Exception(kScriptDialogMissingMessage);
    }
    context_.executeScript(caption, templateName, functionName, width, height);
}

}  // namespace zentaro
