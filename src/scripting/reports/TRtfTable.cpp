#include "scripting/reports/TRtfTable.h"

#include "scripting/reports/TDocument.h"
#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro {

namespace {

// Space the row's cell gaps take from the usable width.
constexpr int64_t kRowGap = 72;

}  // namespace

TRtfTable::TRtfTable(TDocument& document, const TZNAO_Rtf& report)
    : TReportTable(document), report_(report), frames_(report.Frames()) {}

const MemberTable& TRtfTable::ClassMembers() {
    static const MemberTable table =
        MemberTable::BuildOwnFirst<TRtfTable>(TReportTable::ClassMembers(), [](MemberTableBuilder<TRtfTable>& b) {
            b.AddProperty(
                "CellKeepNext", ZNST_BOOL, [](TRtfTable& t, CallContext& ctx) { t.SetCellKeepNext(ctx.ArgAsBool(1)); },
                [](TRtfTable& t, CallContext& ctx) { ctx.ReturnBool(t.CellKeepNext()); });
        });
    return table;
}

void TRtfTable::DrawTable() {
    if (Cells().empty()) {
        throw ZNAO_Exception("The table has no cells.");
    }
    DrawCells();
}

std::vector<int64_t> TRtfTable::RightEdges() const {
    int64_t sum = 0;
    for (const uint8_t width : Columns()) {
        sum += width;
    }
    if (sum == 0) {
        throw ZNAO_Exception("The column widths of the table add up to 0.");
    }
    const int64_t usable = int64_t{report_.Width()} - report_.LeftMargin() - report_.RightMargin() - kRowGap;
    if (usable <= 0) {
        throw ZNAO_Exception("The margins leave no room for the table.");
    }
    const int64_t unit = usable / sum;
    std::vector<int64_t> edges;
    int64_t reached = 0;
    for (const uint8_t width : Columns()) {
        reached += width;
        edges.push_back(unit * reached);
    }
    return edges;
}

// Double outer frame, thick inner lines; a cell's left edge is drawn by the cell before it.
std::string TRtfTable::Borders(int row, int firstColumn, int lastColumn) const {
    if (!frames_) {
        return {};
    }
    std::string borders;
    if (row == 0) {
        borders += "\\clbrdrt\\brdrdb";
    }
    if (firstColumn == 0) {
        borders += "\\clbrdrl\\brdrdb";
    }
    borders += row == RowCount() - 1 ? "\\clbrdrb\\brdrdb" : "\\clbrdrb\\brdrth";
    borders += lastColumn == ColCount() - 1 ? "\\clbrdrr\\brdrdb" : "\\clbrdrr\\brdrth";
    return borders;
}

void TRtfTable::Render() {
    const std::vector<int64_t> edges = RightEdges();
    const auto cellEnd = [&](int row, int first, int last) {
        return Borders(row, first, last) + "\\cellx" + std::to_string(edges[last]);
    };
    const std::vector<std::vector<CellSpan>> rows = LayOutRows();
    for (int r = 0; r < RowCount(); ++r) {
        std::string definition = "\\pard\\fs20\\trowd\\trql\\trgaph108\\trrh20\\trleft0";
        std::string text;
        const std::string cellClose =
            std::string("\\pard") + (r == RowCount() - 1 && !cellKeepNext_ ? "" : "\\keepn") + "\\intbl\\cell";
        if (rows[r].empty()) {
            definition += "\\clvertalc" + cellEnd(r, 0, ColCount() - 1);
            text += cellClose;
        }
        for (const CellSpan& span : rows[r]) {
            definition += "\\clvertalc";
            if (report_.GrayCells()) {
                definition += span.head ? "\\clshdng1000" : "\\clshdng0";
            }
            text += span.head ? "\\b" : "\\b0";
            if (span.cell != nullptr) {
                text += " " + span.cell->text;
            }
            text += cellClose;
            definition += cellEnd(r, span.first, span.last);
        }
        Document().AddLine(definition);
        Document().AddLine(text + "\\row");
    }
}

}  // namespace zentaro
