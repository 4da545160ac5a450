/*
 * Collects a page's lines and owns its tables. Each write passes through AddLine, where the
 * format's ConvertText turns the text into one stored line; styles are looked up in the report
 * before that. GetText joins the lines only when the result is wanted. Tables are created on
 * request, and those out of reach are dropped from time to time so that a long report does not
 * hold all of them.
 */
#include "scripting/reports/TDocument.h"

#include <algorithm>

#include "scripting/reports/TZNAO_Report.h"

namespace zentaro {

namespace {

// Tables made before the first release is considered.
constexpr size_t kReleaseFloor = 64;

}  // namespace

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
    // The line ending is put on before AddLine converts, so ConvertText sees it together with the
    // styled text.
    AddLine(LineEnd(report_.Styles().Apply(style, text)));
}

TReportTable& TDocument::DefineTable(bool headerRow, bool headerColumn) {
    // The limit grows with what the last release kept: after 10 kept tables the next release comes
    // at 64, after 100 at 200. A sweep over the list thus stays rare even when many tables are
    // still held.
    if (tables_.size() >= std::max(kReleaseFloor, 2 * tablesKept_)) {
        ReleaseUnreachedTables();
    }
    std::unique_ptr<TReportTable> table = CreateTable();
    table->SetHeaders(headerRow, headerColumn);
    tables_.push_back(std::move(table));
    // The table lives on the heap, so the reference survives growth of the vector. Without a
    // handle it lasts only until a release that finds a newer table behind it.
    return *tables_.back();
}

// A table that no handle reaches can be neither filled nor drawn again, and its cells are all of a
// report's texts once more. The last one made stays: the RTF report fills and draws its current
// table without a handle.
void TDocument::ReleaseUnreachedTables() {
    // Needs at least one table, which the limit in DefineTable ensures. The range ends before the
    // last table, so that one is never tested; the kept tables stay in their order.
    const auto last = tables_.end() - 1;
    tables_.erase(std::remove_if(tables_.begin(), last, [](const auto& table) { return !table->HandedOut(); }), last);
    tablesKept_ = tables_.size();
}

void TDocument::InsertHeaderFooter() {
    // Header and footer go into the list directly, without ConvertText. A second call would add a
    // second pair.
    lines_.insert(lines_.begin(), report_.GetHeader());
    lines_.push_back(report_.GetFooter());
}

std::string TDocument::GetText() const {
    return JoinLines(lines_);
}

}  // namespace zentaro
