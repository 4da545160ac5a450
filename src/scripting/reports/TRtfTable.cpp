#include "scripting/reports/TRtfTable.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/common/Ascii.h"
#include "scripting/reports/ReportText.h"
#include "scripting/reports/TDocument.h"
#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro {

namespace {

// Space the row's cell gaps take from the usable width.
constexpr int64_t kRowGap = 72;
// Room a cell's text needs at the tables' 10 points: a character of the sans-serif font, a bold
// one, and the gaps on both sides of the text.
constexpr int64_t kCharTwips = 120;
constexpr int64_t kBoldCharTwips = 132;
constexpr int64_t kCellGaps = 2 * 108;

// The characters of the longest line that an RTF text shows: control words, "\*" groups (bookmark
// ends, field instructions) and braces take no room, "\par" and "\line" start a new line.
size_t ShownLength(std::string_view text) {
    size_t longest = 0;
    size_t line = 0;
    // Groups open and, when a "\*" group is open, the depth of the outermost one (0: none): all
    // groups within it are hidden too.
    size_t depth = 0;
    size_t hiddenAt = 0;
    const auto count = [&] {
        if (hiddenAt == 0) {
            longest = std::max(longest, ++line);
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            ++depth;
            if (hiddenAt == 0 && text.substr(i + 1, 2) == "\\*") {
                hiddenAt = depth;
            }
        } else if (c == '}') {
            if (depth > 0) {
                hiddenAt = hiddenAt == depth ? 0 : hiddenAt;
                --depth;
            }
        } else if (c != '\\') {
            if (c != '\r' && c != '\n') {
                count();
            }
        } else if (i + 1 < text.size() && IsAsciiLetter(text[i + 1])) {
            size_t end = i + 1;
            while (end < text.size() && IsAsciiLetter(text[end])) {
                ++end;
            }
            const std::string_view word = text.substr(i + 1, end - i - 1);
            if (end < text.size() && text[end] == '-') {
                ++end;
            }
            while (end < text.size() && IsAsciiDigit(text[end])) {
                ++end;
            }
            if (end < text.size() && text[end] == ' ') {
                ++end;
            }
            if (word == "u") {
                count();
                ++end;  // the character shown where Unicode is not read
            } else if (word == "par" || word == "line") {
                line = 0;
            }
            i = end - 1;
        } else if (i + 1 < text.size() && text[i + 1] == '\'') {
            count();
            i += 3;
        } else {
            count();
            ++i;
        }
    }
    return longest;
}

}  // namespace

TRtfTable::TRtfTable(TDocument& document, const TZNAO_Rtf& report)
    : TReportTable(document), report_(report), frames_(report.Frames()) {}

const MemberTable& TRtfTable::ClassMembers() {
    static const MemberTable table =
        MemberTable::BuildOwnFirst<TRtfTable>(TReportTable::ClassMembers(), [](MemberTableBuilder<TRtfTable>& b) {
            b.AddProcedureAnyArgs("DefineTextCells",
                                  [](TRtfTable& t, CallContext& ctx) { DefineTextCellsCall(t, ctx, RtfEscaped); });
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

// The columns share the usable width by their widths while each one's longest text fits its share.
// Otherwise every column gets the room its longest text needs, the shortest first, as far as the
// page allows; the columns whose text is longer than that share the rest alike, and when all texts
// fit, what they leave is shared by the widths.
std::vector<int64_t> TRtfTable::RightEdges(const std::vector<std::vector<CellSpan>>& rows) const {
    const std::vector<uint8_t>& widths = Columns();
    int64_t sum = 0;
    for (const uint8_t width : widths) {
        sum += width;
    }
    if (sum == 0) {
        throw ZNAO_Exception("The column widths of the table add up to 0.");
    }
    const int64_t usable = int64_t{report_.Width()} - report_.LeftMargin() - report_.RightMargin() - kRowGap;
    if (usable <= 0) {
        throw ZNAO_Exception("The margins leave no room for the table.");
    }
    const size_t columns = widths.size();
    std::vector<int64_t> need(columns, kCellGaps + kCharTwips);
    for (const std::vector<CellSpan>& row : rows) {
        for (const CellSpan& span : row) {
            if (span.cell != nullptr && span.first == span.last) {
                const int64_t perChar = span.head ? kBoldCharTwips : kCharTwips;
                need[span.first] = std::max<int64_t>(
                    need[span.first], kCellGaps + perChar * static_cast<int64_t>(ShownLength(span.cell->text)));
            }
        }
    }
    const int64_t unit = usable / sum;
    bool fits = true;
    for (size_t c = 0; c < columns; ++c) {
        fits = fits && need[c] <= unit * widths[c];
    }
    std::vector<int64_t> room(columns, 0);
    if (fits) {
        for (size_t c = 0; c < columns; ++c) {
            room[c] = unit * widths[c];
        }
    } else {
        // The shortest texts get their room first, as long as the room left would still give
        // each remaining column that much; the longer ones share what is left alike.
        std::vector<size_t> order(columns);
        for (size_t c = 0; c < columns; ++c) {
            order[c] = c;
        }
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return need[a] < need[b]; });
        int64_t left = usable;
        size_t open = columns;
        for (const size_t c : order) {
            if (need[c] * static_cast<int64_t>(open) > left) {
                break;
            }
            room[c] = need[c];
            left -= need[c];
            --open;
        }
        if (open > 0) {
            for (size_t c = 0; c < columns; ++c) {
                if (room[c] == 0) {
                    room[c] = left / static_cast<int64_t>(open);
                }
            }
        } else {
            // Every text fits: what is left goes by the widths.
            for (size_t c = 0; c < columns; ++c) {
                room[c] += left * widths[c] / sum;
            }
        }
    }
    std::vector<int64_t> edges;
    int64_t reached = 0;
    for (const int64_t width : room) {
        reached += width;
        edges.push_back(reached);
    }
    return edges;
}

// Double outer frame, thick inner lines; a cell's left edge is drawn by the cell before it.
void TRtfTable::AppendBorders(std::string& out, int row, int firstColumn, int lastColumn) const {
    if (!frames_) {
        return;
    }
    if (row == 0) {
        out += "\\clbrdrt\\brdrdb";
    }
    if (firstColumn == 0) {
        out += "\\clbrdrl\\brdrdb";
    }
    out += row == RowCount() - 1 ? "\\clbrdrb\\brdrdb" : "\\clbrdrb\\brdrth";
    out += lastColumn == ColCount() - 1 ? "\\clbrdrr\\brdrdb" : "\\clbrdrr\\brdrth";
}

void TRtfTable::Render() {
    const std::vector<std::vector<CellSpan>> rows = LayOutRows();
    const std::vector<int64_t> edges = RightEdges(rows);
    const auto appendCellEnd = [&](std::string& out, int row, int first, int last) {
        AppendBorders(out, row, first, last);
        out += "\\cellx";
        out += std::to_string(edges[last]);
    };
    std::string definition;
    std::string text;
    for (int r = 0; r < RowCount(); ++r) {
        definition = "\\pard\\fs20\\trowd\\trql\\trgaph108\\trrh20\\trleft0";
        text.clear();
        const std::string_view cellClose =
            r == RowCount() - 1 && !cellKeepNext_ ? "\\pard\\intbl\\cell" : "\\pard\\keepn\\intbl\\cell";
        if (rows[r].empty()) {
            definition += "\\clvertalc";
            appendCellEnd(definition, r, 0, ColCount() - 1);
            text += cellClose;
        }
        for (const CellSpan& span : rows[r]) {
            definition += "\\clvertalc";
            if (report_.GrayCells()) {
                definition += span.head ? "\\clshdng1000" : "\\clshdng0";
            }
            text += span.head ? "\\b" : "\\b0";
            if (span.cell != nullptr) {
                text += ' ';
                text += span.cell->text;
            }
            text += cellClose;
            appendCellEnd(definition, r, span.first, span.last);
        }
        text += "\\row";
        Document().AddLine(definition);
        Document().AddLine(text);
    }
}

}  // namespace zentaro
