/*
 * Lets a script write to a one-document report without naming the document. The members registered
 * here forward to the document at index 0, which SingleDocument looks up on each call. The
 * format's New has to append that document first; until then these members raise an exception.
 */
#include "scripting/reports/TZNAO_SingleReport.h"

namespace zentaro {

const MemberTable& TZNAO_SingleReport::ClassMembers() {
    using Self = TZNAO_SingleReport;
    static const MemberTable table =
        MemberTable::BuildOwnFirst<Self>(TZNAO_Report::ClassMembers(), [](MemberTableBuilder<Self>& b) {
            b.AddProcedure("Write", {ZNST_STRING},
                           [](Self& r, CallContext& ctx) { r.SingleDocument().Write(ctx.ArgAsString(1)); });
            // Overloads are told apart by their argument lists; this one passes both strings on in
            // the same order.
            b.AddProcedure("Write", {ZNST_STRING, ZNST_STRING}, [](Self& r, CallContext& ctx) {
                r.SingleDocument().Write(ctx.ArgAsString(1), ctx.ArgAsString(2));
            });
            b.AddProcedure("Writeln", {ZNST_STRING},
                           [](Self& r, CallContext& ctx) { r.SingleDocument().Writeln(ctx.ArgAsString(1)); });
            b.AddProcedure("Writeln", {ZNST_STRING, ZNST_STRING}, [](Self& r, CallContext& ctx) {
                r.SingleDocument().Writeln(ctx.ArgAsString(1), ctx.ArgAsString(2));
            });
            // Close puts the header and footer around the document, so a script that wants the
            // complete text reads this after Close.
            b.AddReadOnlyProperty("Text", ZNST_STRING,
                                  [](Self& r, CallContext& ctx) { ctx.ReturnString(r.SingleDocument().GetText()); });
            b.AddProcedure("DefineBookmark", {ZNST_STRING, ZNST_STRING}, [](Self& r, CallContext& ctx) {
                r.SingleDocument().DefineBookmark(ctx.ArgAsString(1), ctx.ArgAsString(2));
            });
            b.AddFunction("SetBookmark", {ZNST_STRING}, [](Self& r, CallContext& ctx) {
                ctx.ReturnString(r.SingleDocument().SetBookmark(ctx.ArgAsString(1)));
            });
            b.AddFunction("CallBookmark", {ZNST_STRING}, [](Self& r, CallContext& ctx) {
                ctx.ReturnString(r.SingleDocument().CallBookmark(ctx.ArgAsString(1)));
            });
        });
    return table;
}

// Looked up anew each time and not kept, because New destroys the old document and a stored
// pointer would dangle.
TDocument& TZNAO_SingleReport::SingleDocument() const {
    // Without this check Document(0) would throw std::out_of_range, which does not tell the script
    // author what to do.
    if (CountDocuments() == 0) {
        throw ZNAO_Exception("No document: call New first.");
    }
    return Document(0);
}

}  // namespace zentaro
