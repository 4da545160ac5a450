#include "scripting/reports/THTMLTable.h"

#include "scripting/reports/THTMLDocument.h"
#include "scripting/reports/TZNAO_HTML.h"

namespace zentaro {

namespace {

constexpr const char* kCssOffFont = "    <font face=\"verdana, tahoma, arial\" color=\"#000000\" size=\"2\">";

}  // namespace

THTMLTable::THTMLTable(THTMLDocument& page) : TReportTable(page), page_(page) {}

const MemberTable& THTMLTable::ClassMembers() {
    using Self = THTMLTable;
    static const MemberTable table =
        MemberTable::Build<Self>(&TReportTable::ClassMembers(), [](MemberTableBuilder<Self>& b) {
            b.AddProcedure("DefineColumn", {}, [](Self& t, CallContext&) { t.DefineColumn(0); });
            b.AddProperty(
                "Border", ZNST_INT, [](Self& t, CallContext& ctx) { t.SetBorder(ctx.ArgAsInt(1)); },
                [](Self& t, CallContext& ctx) { ctx.ReturnInt(t.Border()); });
            b.AddProperty(
                "Width", ZNST_STRING, [](Self& t, CallContext& ctx) { t.SetWidth(ctx.ArgAsString(1)); },
                [](Self& t, CallContext& ctx) { ctx.ReturnString(t.Width()); });
            b.AddProperty(
                "Align", ZNST_STRING, [](Self& t, CallContext& ctx) { t.SetAlign(ctx.ArgAsString(1)); },
                [](Self& t, CallContext& ctx) { ctx.ReturnString(t.Align()); });
        });
    return table;
}

std::string THTMLTable::CellText(const CellSpan& span, int row, bool lastOfTable) const {
    std::string attributes;
    const int width = Columns()[span.first];
    if (row == 0 && width != 0) {
        attributes += " width=\"" + std::to_string(width) + "%\"";
    }
    const int columns = span.last - span.first + 1;
    if (columns != 1) {
        attributes += " colspan=\"" + std::to_string(columns) + "\"";
    }
    const bool css = page_.Html().Css();
    std::string text;
    if (css) {
        text = std::string(span.head ? "    <td class=\"tabhead\" " : "    <td class=\"tabdata\" ") + attributes + ">";
    } else if (span.head) {
        text = "    <th align=\"left\" valign=\"top\" " + attributes + " bgcolor=\"#FFFFCC\">" + kCssOffFont;
    } else {
        text = "    <td valign=\"top\" " + attributes + " bgcolor=\"#F8F8F8\">" + kCssOffFont;
    }
    if (span.cell != nullptr) {
        text += " " + span.cell->text;
    }
    if (css) {
        text += lastOfTable ? "   </td>" : "    </td>";
    } else {
        text += span.head ? "    </font></th>" : "    </font></td>";
    }
    return text;
}

void THTMLTable::Render() {
    const std::string border = std::to_string(border_);
    if (page_.Html().Css()) {
        Document().AddLine("<table class=\"tabformat\" border=\"" + border +
                           "\" cellpadding=\"2\" cellspacing=\"1\" width=\"" + width_ + "\">");
    } else {
        Document().AddLine("<table border=\"" + border + "\" cellpadding=\"6\" cellspacing=\"1\" width=\"" + width_ +
                           "\">");
    }
    Document().AddLine(" ");
    const std::vector<std::vector<CellSpan>> rows = LayOutRows();
    for (int r = 0; r < RowCount(); ++r) {
        Document().AddLine("  <tr>");
        std::string line;
        if (rows[r].empty()) {
            line += "    <td colspan=\"" + std::to_string(ColCount()) + "\"></td>";
        }
        for (const CellSpan& span : rows[r]) {
            line += CellText(span, r, r == RowCount() - 1 && &span == &rows[r].back());
        }
        Document().AddLine(line + "  </tr>");
    }
    Document().AddLine("</table>");
    Document().AddLine("");
}

}  // namespace zentaro
