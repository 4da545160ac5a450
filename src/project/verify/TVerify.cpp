/*
 * Collects the findings of a model check as text lines with three counters, and offers the same
 * operations to scripts through a member table. Built-in rules and scripts both end in Lines, and
 * the handlers announce each addition. VerifyBasic itself neither clears earlier findings nor
 * loads the model's options, so a fresh run needs Clear and LoadOptions before it.
 */
#include "project/verify/TVerify.h"

#include "model/automation/CallContext.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/VerifyModel.h"

namespace zentaro {

const MemberTable& TVerify::ClassMembers() {
    using V = TVerify;
    // Built once, on the first call, on top of the parent's table; script arguments are numbered
    // from 1.
    static const MemberTable table = MemberTable::Build<V>(&TZNAO::ClassMembers(), [](MemberTableBuilder<V>& b) {
        b.AddProcedureAnyArgs("Clear", [](V& v, CallContext&) { v.Clear(); });
        b.AddProcedure("Writeln", {ZNST_STRING}, [](V& v, CallContext& ctx) { v.Writeln(ctx.ArgAsString(1)); });
        b.AddProcedure("Write", {ZNST_STRING}, [](V& v, CallContext& ctx) { v.Write(ctx.ArgAsString(1)); });
        b.AddProcedureAnyArgs("VerifyBasic", [](V& v, CallContext&) { v.VerifyBasic(); });
        b.AddProcedure("AddError", {ZNST_STRING}, [](V& v, CallContext& ctx) { v.AddError(ctx.ArgAsString(1)); });
        b.AddProcedure("AddWarning", {ZNST_STRING}, [](V& v, CallContext& ctx) { v.AddWarning(ctx.ArgAsString(1)); });
        b.AddProcedure("AddHint", {ZNST_STRING}, [](V& v, CallContext& ctx) { v.AddHint(ctx.ArgAsString(1)); });
        // The accessors capture the member pointer by value, since they are called long after this
        // lambda's parameters are gone.
        auto count = [&b](const char* name, int32_t V::*counter) {
            b.AddProperty(
                name, ZNST_INT, [counter](V& v, CallContext& ctx) { v.*counter = ctx.ArgAsInt(1); },
                [counter](V& v, CallContext& ctx) { ctx.ReturnInt(v.*counter); });
        };
        count("CountErrors", &V::ErrorCount);
        count("CountWarnings", &V::WarningCount);
        count("CountHints", &V::HintCount);
        auto option = [&b](const char* name, bool V::*flag) {
            b.AddProperty(
                name, ZNST_BOOL, [flag](V& v, CallContext& ctx) { v.*flag = ctx.ArgAsBool(1); },
                [flag](V& v, CallContext& ctx) { ctx.ReturnBool(v.*flag); });
        };
        option("BasicVerification", &V::BasicVerification);
        option("CheckPkConstraint", &V::CheckPkConstraint);
        option("CheckDuplFKConstraints", &V::CheckDuplFKConstraints);
    });
    return table;
}

// Stores and counts before calling the handler, so a handler already finds the line in Lines. It
// gets the local copy, which stays valid even if it calls Clear.
void TVerify::AddCounted(const char* pattern, std::string_view text, int32_t& counter) {
    std::string line = pattern;
    line += text;
    Lines.push_back(line);
    ++counter;
    if (OnWriteln) {
        OnWriteln(*this, line);
    }
}

void TVerify::AddError(std::string_view text) {
    AddCounted("Errors - ", text, ErrorCount);
}

void TVerify::AddWarning(std::string_view text) {
    AddCounted("Warnings - ", text, WarningCount);
}

void TVerify::AddHint(std::string_view text) {
    AddCounted("Hints - ", text, HintCount);
}

// Here the handler runs before the line is stored: one that calls Clear empties the list, and this
// line is still added afterwards.
void TVerify::Writeln(std::string_view text) {
    const std::string line(text);
    if (OnWriteln) {
        OnWriteln(*this, line);
    }
    Lines.push_back(line);
}

void TVerify::Write(std::string_view text) {
    const std::string added(text);
    if (OnWrite) {
        OnWrite(*this, added);
    }
    // The whole list is rebuilt from one joined text, so line breaks inside the added text become
    // separate entries.
    Lines = SplitLines(JoinLines(Lines) + added);
}

// The handler runs last and therefore sees the emptied state.
void TVerify::Clear() {
    ErrorCount = 0;
    WarningCount = 0;
    HintCount = 0;
    Lines.clear();
    if (OnClear) {
        OnClear(*this);
    }
}

bool TVerify::VerifyBasic() {
    if (Model == nullptr) {
        throw ZNAO_Exception(kNoModelMessage);
    }
    return VerifyModel(*Model, *this);
}

void TVerify::LoadOptions() {
    if (Model == nullptr) {
        return;
    }
    // The flags are copies: later changes to the model's options count only after another call.
    const CheckOptions& o = Model->Checks;
    BasicVerification = o.lValidBasic;
    ErdChecks = o.lValidERD;
    DfdChecks = o.lValidDFD;
    DfdAgainstErd = o.lValidErdDfd;
    DuplicateRelations = o.ValidDuplRel;
    DuplicateEntities = o.ValidDuplEnt;
    ShowWarnings = o.ValidWarning;
    ShowHints = o.ValidHint;
}

}  // namespace zentaro
