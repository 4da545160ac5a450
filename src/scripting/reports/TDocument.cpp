#include "scripting/reports/TDocument.h"

#include "scripting/reports/TZNAO_Report.h"

namespace zentaro {

TDocument::~TDocument() = default;

const MemberTable& TDocument::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TDocument>(nullptr, [](MemberTableBuilder<TDocument>& b) {
        b.AddProcedure("Write", {ZNST_STRING}, [](TDocument& d, CallContext& ctx) { d.Write(ctx.ArgAsString(1)); });
        b.AddProcedure("Write", {ZNST_STRING, ZNST_STRING},
                       [](TDocument& d, CallContext& ctx) { d.Write(ctx.ArgAsString(1), ctx.ArgAsString(2)); });
        b.AddProcedure("Writeln", {ZNST_STRING}, [](TDocument& d, CallContext& ctx) { d.Writeln(ctx.ArgAsString(1)); });
        b.AddProcedure("Writeln", {ZNST_STRING, ZNST_STRING},
                       [](TDocument& d, CallContext& ctx) { d.Writeln(ctx.ArgAsString(1), ctx.ArgAsString(2)); });
        b.AddFunction("DefineTable", {ZNST_BOOL, ZNST_BOOL}, [](TDocument& d, CallContext& ctx) {
            ctx.ReturnObject(&d.DefineTable(ctx.ArgAsBool(1), ctx.ArgAsBool(2)));
        });
        b.AddReadOnlyProperty("Text", ZNST_STRING,
                              [](TDocument& d, CallContext& ctx) { ctx.ReturnString(d.GetText()); });
        b.AddReadOnlyProperty("Title", ZNST_STRING,
                              [](TDocument& d, CallContext& ctx) { ctx.ReturnString(d.Title()); });
        b.AddProcedure("DefineBookmark", {ZNST_STRING, ZNST_STRING}, [](TDocument& d, CallContext& ctx) {
            d.DefineBookmark(ctx.ArgAsString(1), ctx.ArgAsString(2));
        });
        b.AddFunction("SetBookmark", {ZNST_STRING},
                      [](TDocument& d, CallContext& ctx) { ctx.ReturnString(d.SetBookmark(ctx.ArgAsString(1))); });
        b.AddFunction("CallBookmark", {ZNST_STRING},
                      [](TDocument& d, CallContext& ctx) { ctx.ReturnString(d.CallBookmark(ctx.ArgAsString(1))); });
        b.AddFunction("CallBookmark", {ZNST_INT},
                      [](TDocument& d, CallContext& ctx) { ctx.ReturnString(d.CallBookmark(ctx.ArgAsInt(1))); });
        b.AddReadOnlyProperty("CountBookmarks", ZNST_INT,
                              [](TDocument& d, CallContext& ctx) { ctx.ReturnInt(d.Bookmarks().Count()); });
    });
    return table;
}

void TDocument::AddLine(std::string_view text) {
    lines_.push_back(ConvertText(text));
}

void TDocument::Write(std::string_view style, std::string_view text) {
    AddLine(report_.Styles().Apply(style, text));
}

void TDocument::Writeln(std::string_view style, std::string_view text) {
    AddLine(LineEnd(report_.Styles().Apply(style, text)));
}

TReportTable& TDocument::DefineTable(bool headerRow, bool headerColumn) {
    std::unique_ptr<TReportTable> table = CreateTable();
    table->SetHeaders(headerRow, headerColumn);
    tables_.push_back(std::move(table));
    return *tables_.back();
}

void TDocument::InsertHeaderFooter() {
    lines_.insert(lines_.begin(), report_.GetHeader());
    lines_.push_back(report_.GetFooter());
}

std::string TDocument::GetText() const {
    return JoinLines(lines_);
}

}  // namespace zentaro
