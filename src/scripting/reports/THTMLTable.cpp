/*
 * Writes a table as HTML lines into its page. Render asks the base class to lay out each row as
 * spans of columns, and AppendCell adds the markup of each span to the row's line. The report's
 * CSS switch chooses between class attributes and fixed colours and fonts; it is read once per
 * Render, so one table never mixes the two.
 */
#include "scripting/reports/THTMLTable.h"

#include "scripting/reports/HtmlText.h"
#include "scripting/reports/THTMLDocument.h"
#include "scripting/reports/TZNAO_HTML.h"

namespace zentaro {

namespace {

// Opened in each cell written without CSS; AppendCell closes it together with the cell.
constexpr const char* kCssOffFont = "    <font face=\"verdana, tahoma, arial\" color=\"#000000\" size=\"2\">";

}  // namespace

THTMLTable::THTMLTable(THTMLDocument& page) : TReportTable(page), page_(page) {}

const MemberTable& THTMLTable::ClassMembers() {
    using Self = THTMLTable;
    static const MemberTable table =
        MemberTable::Build<Self>(&TReportTable::ClassMembers(), [](MemberTableBuilder<Self>& b) {
            // A column defined without a width gets 0, for which no width attribute is written.
            b.AddProcedure("DefineColumn", {}, [](Self& t, CallContext&) { t.DefineColumn(0); });
            b.AddProcedureAnyArgs("DefineTextCells",
                                  [](Self& t, CallContext& ctx) { DefineTextCellsCall(t, ctx, HtmlAttributeText); });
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

void THTMLTable::DefineTextCells(int32_t row, int32_t column, std::span<const std::string_view> texts) {
    TReportTable::DefineTextCells(row, column, texts, HtmlAttributeText);
}

void THTMLTable::AppendCell(std::string& line, const CellSpan& span, int row, bool lastOfTable, bool css) const {
    const auto appendAttributes = [&] {
        const int width = Columns()[span.first];
        // Widths are written in the first row only. A cell over several columns takes the width of
        // its first column, not their sum.
        if (row == 0 && width != 0) {
            line += " width=\"";
            line += std::to_string(width);
            line += "%\"";
        }
        // Both ends of the span are included: columns 1 to 3 give colspan 3. A single column needs
        // no attribute.
        const int columns = span.last - span.first + 1;
        if (columns != 1) {
            line += " colspan=\"";
            line += std::to_string(columns);
            line += '"';
        }
    };
    if (css) {
        line += span.head ? "    <td class=\"tabhead\" " : "    <td class=\"tabdata\" ";
        appendAttributes();
        line += '>';
    } else {
        line += span.head ? "    <th align=\"left\" valign=\"top\" " : "    <td valign=\"top\" ";
        appendAttributes();
        line += span.head ? " bgcolor=\"#FFFFCC\">" : " bgcolor=\"#F8F8F8\">";
        line += kCssOffFont;
    }
    // A span without a cell still gets its opening and closing tags, so the row keeps its columns.
    if (span.cell != nullptr) {
        line += ' ';
        line += span.cell->text;
    }
    if (css) {
        // With CSS, the very last cell of the table is closed with one space less of indent.
        line += lastOfTable ? "   </td>" : "    </td>";
    } else {
        line += span.head ? "    </font></th>" : "    </font></td>";
    }
}

void THTMLTable::Render() {
    const bool css = page_.Html().Css();
    const std::string border = std::to_string(border_);
    if (css) {
        Document().AddLine("<table class=\"tabformat\" border=\"" + border +
                           "\" cellpadding=\"2\" cellspacing=\"1\" width=\"" + width_ + "\">");
    } else {
        Document().AddLine("<table border=\"" + border + "\" cellpadding=\"6\" cellspacing=\"1\" width=\"" + width_ +
                           "\">");
    }
    Document().AddLine(" ");
    // One row's spans and line, reused from row to row.
    std::vector<CellSpan> spans;
    std::string line;
    // Handed to LayOutRow for each row in turn and never reset, so the rows have to be laid out in
    // order from 0.
    size_t next = 0;
    for (int r = 0; r < RowCount(); ++r) {
        LayOutRow(r, next, spans);
        Document().AddLine("  <tr>");
        line.clear();
        // A row without spans gets one empty cell across the table, with colspan 4 for four
        // columns.
        if (spans.empty()) {
            line += "    <td colspan=\"" + std::to_string(ColCount()) + "\"></td>";
        }
        for (const CellSpan& span : spans) {
            // Comparing addresses finds the row's last span; this works because the loop takes the
            // spans by reference.
            AppendCell(line, span, r, r == RowCount() - 1 && &span == &spans.back(), css);
        }
        // The cells and the row's end are one line of the page. A line break inside a cell's text
        // is therefore converted by AddLine and does not split the row.
        line += "  </tr>";
        Document().AddLine(line);
    }
    Document().AddLine("</table>");
    Document().AddLine("");
}

}  // namespace zentaro
