/*
 * Holds what the report formats share: the styles and the owned documents, in the order they were
 * appended. New empties both, documents are then appended and filled, and Close wraps them in
 * header and footer.
 */
#include "scripting/reports/TZNAO_Report.h"

namespace zentaro {

TZNAO_Report::~TZNAO_Report() = default;

const MemberTable& TZNAO_Report::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TZNAO_Report>(nullptr, [](MemberTableBuilder<TZNAO_Report>& b) {
        b.AddProcedure("New", {}, [](TZNAO_Report& r, CallContext&) { r.New({}); });
        b.AddProcedure("New", {ZNST_STRING}, [](TZNAO_Report& r, CallContext& ctx) { r.New(ctx.ArgAsString(1)); });
        b.AddProcedure("Close", {}, [](TZNAO_Report& r, CallContext&) { r.Close(); });
        b.AddProperty(
            "Title", ZNST_STRING, [](TZNAO_Report& r, CallContext& ctx) { r.SetTitle(ctx.ArgAsString(1)); },
            [](TZNAO_Report& r, CallContext& ctx) { ctx.ReturnString(r.Title()); });
        b.AddProcedure("DefineStyle", {ZNST_STRING, ZNST_STRING, ZNST_STRING}, [](TZNAO_Report& r, CallContext& ctx) {
            r.Styles().Define(ctx.ArgAsString(1), ctx.ArgAsString(2), ctx.ArgAsString(3));
        });
    });
    return table;
}

// The title survives; only styles, documents and caption are replaced. Clearing destroys the
// documents, so references taken earlier are dead afterwards.
void TZNAO_Report::New(const std::string& caption) {
    styles_.Clear();
    documents_.clear();
    caption_ = caption;
}

void TZNAO_Report::Close() {
    for (const auto& document : documents_) {
        document->InsertHeaderFooter();
    }
}

// A linear, case-sensitive search: with pages "A" and "B", "B" gives 1 and "b" gives -1.
int TZNAO_Report::FindPage(std::string_view name) const {
    for (size_t i = 0; i < documents_.size(); ++i) {
        if (documents_[i]->Title() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The reference stays good when more documents follow, because the vector moves only the owning
// pointers.
TDocument& TZNAO_Report::AppendDocument(std::unique_ptr<TDocument> document) {
    documents_.push_back(std::move(document));
    return *documents_.back();
}

}  // namespace zentaro
