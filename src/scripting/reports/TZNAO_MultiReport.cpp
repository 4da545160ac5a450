/*
 * Adds named pages to the report base. DefinePage refuses a title already in use, lets the format
 * create the document and passes it to the base, which owns it; Page fetches one back by position.
 */
#include "scripting/reports/TZNAO_MultiReport.h"

#include "model/common/Text.h"

namespace zentaro {

const MemberTable& TZNAO_MultiReport::ClassMembers() {
    using Self = TZNAO_MultiReport;
    static const MemberTable table =
        MemberTable::BuildOwnFirst<Self>(TZNAO_Report::ClassMembers(), [](MemberTableBuilder<Self>& b) {
            b.AddFunction("DefinePage", {ZNST_STRING},
                          [](Self& r, CallContext& ctx) { ctx.ReturnObject(&r.DefinePage(ctx.ArgAsString(1))); });
            b.AddFunction("Pages", {ZNST_INT},
                          [](Self& r, CallContext& ctx) { ctx.ReturnObject(&r.Page(ctx.ArgAsInt(1))); });
            b.AddReadOnlyProperty("CountPages", ZNST_INT,
                                  [](Self& r, CallContext& ctx) { ctx.ReturnInt(r.CountDocuments()); });
        });
    return table;
}

TDocument& TZNAO_MultiReport::DefinePage(std::string name) {
    if (FindPage(name) >= 0) {
        throw ZNAO_Exception(Format("Page %s is already defined !", name.c_str()));
    }
    // The title is set before the page joins the report, so the next name check finds it. Names
    // compare exactly: "Main" and "main" can both exist.
    std::unique_ptr<TDocument> page = CreateDocument();
    page->SetTitle(std::move(name));
    return AppendDocument(std::move(page));
}

TDocument& TZNAO_MultiReport::Page(int32_t index) const {
    // Checked first, so a script gets the indexed-member message and not the std::out_of_range of
    // the vector.
    CheckIndex(index, CountDocuments());
    return Document(index);
}

}  // namespace zentaro
