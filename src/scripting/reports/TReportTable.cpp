/*
 * Collects the cells and columns of a table in any order and brings them into shape when the table
 * is drawn. The Define methods append to cells_ and columns_ after range checks; whether a cell
 * lies in a defined column is checked at drawing, so columns may be defined after cells. Draw
 * leads through DrawCells, which sorts cells_, drops duplicates, sets rowCount_ and calls the
 * format's Render. LayOutRows and LayOutRow turn the sorted cells into spans and depend on that
 * order, so they belong after DrawCells has sorted, as in a Render.
 */
#include "scripting/reports/TReportTable.h"

#include <algorithm>

#include "model/common/Text.h"

namespace zentaro {

const MemberTable& TReportTable::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TReportTable>(nullptr, [](MemberTableBuilder<TReportTable>& b) {
        b.AddProcedure("Close", {}, [](TReportTable& t, CallContext&) { t.Clear(); });
        b.AddProcedure("DefineColumn", {ZNST_INT},
                       [](TReportTable& t, CallContext& ctx) { t.DefineColumn(ctx.ArgAsInt(1)); });
        b.AddProcedure("DefineCell", {ZNST_INT, ZNST_INT, ZNST_STRING}, [](TReportTable& t, CallContext& ctx) {
            t.DefineCell(ctx.ArgAsInt(1), ctx.ArgAsInt(2), ctx.ArgAsString(3));
        });
        b.AddProcedure("Draw", {}, [](TReportTable& t, CallContext&) { t.Draw(); });
        b.AddProcedure("DefineHeadCell", {ZNST_INT, ZNST_INT, ZNST_STRING}, [](TReportTable& t, CallContext& ctx) {
            t.DefineCell(ctx.ArgAsInt(1), ctx.ArgAsInt(2), ctx.ArgAsString(3), true);
        });
    });
    return table;
}

void TReportTable::SetHeaders(bool headerRow, bool headerColumn) {
    headerRow_ = headerRow;
    headerColumn_ = headerColumn;
}

void TReportTable::Clear() {
    // The header flags and rowCount_ stay as they are; SetHeaders and the next drawing change
    // them.
    cells_.clear();
    columns_.clear();
}

void TReportTable::DefineColumn(int32_t width) {
    if (ColCount() >= kMaxColumns) {
        throw ZNAO_Exception(Format("A table has at most %d columns.", kMaxColumns));
    }
    // A width of 300 is stored as 44, and 256 becomes 0.
    columns_.push_back(static_cast<uint8_t>(width & 0xFF));
}

void TReportTable::DefineCell(int32_t row, int32_t column, std::string text, bool head) {
    if (row < 0 || row > kMaxIndex) {
        throw ZNAO_Exception(Format("Row %d out of range %d..%d", row, 0, kMaxIndex));
    }
    if (column < 0 || column > kMaxIndex) {
        throw ZNAO_Exception(Format("Column %d out of range %d..%d", column, 0, kMaxIndex));
    }
    cells_.push_back({static_cast<uint16_t>(row), static_cast<uint16_t>(column), std::move(text), head});
}

void TReportTable::DefineTextCells(int32_t row, int32_t column, std::span<const std::string_view> texts,
                                   std::string (*cellText)(std::string_view)) {
    // The sum is taken in 64 bits, since a column near the int32_t limit would overflow. Column
    // 65530 with 7 texts ends at 65536 and is refused before a cell is stored. A negative column
    // is left to the first DefineCell; without texts nothing is checked or defined.
    if (!texts.empty() && column >= 0 && column + static_cast<int64_t>(texts.size()) - 1 > kMaxIndex) {
        throw ZNAO_Exception(Format("Column %lld out of range %d..%d",
                                    static_cast<long long>(column + static_cast<int64_t>(texts.size()) - 1), 0,
                                    kMaxIndex));
    }
    // The first cell's checks are those of every cell but the last column's, checked above.
    for (const std::string_view text : texts) {
        DefineCell(row, column++, cellText(text));
    }
}

void TReportTable::DefineTextCellsCall(TReportTable& table, const CallContext& ctx,
                                       std::string (*cellText)(std::string_view)) {
    const auto integer = [&](int index) {
        if (index > ctx.ArgCount() ||
            (ctx.RawArg(index).Type() != VariantType::I2 && ctx.RawArg(index).Type() != VariantType::I4)) {
            throw ZNAO_Exception(Format("DefineTextCells: argument %d is no integer.", index));
        }
        return ctx.RawArg(index).AsInt();
    };
    const int32_t row = integer(1);
    const int32_t column = integer(2);
    std::vector<std::string_view> texts;
    // Not negative here: integer(2) has already raised an exception for fewer than two arguments.
    texts.reserve(ctx.ArgCount() - 2);
    for (int i = 3; i <= ctx.ArgCount(); ++i) {
        if (ctx.RawArg(i).Type() != VariantType::BStr) {
            throw ZNAO_Exception(Format("DefineTextCells: argument %d is no text.", i));
        }
        texts.push_back(ctx.RawArg(i).AsString());
    }
    table.DefineTextCells(row, column, texts, cellText);
}

void TReportTable::Draw() {
    if (!cells_.empty()) {
        DrawCells();
    }
}

void TReportTable::DrawCells() {
    if (columns_.empty()) {
        throw ZNAO_Exception("The table has no columns.");
    }
    const auto place = [](const rCells& c) { return std::pair(c.row, c.column); };
    // Cells defined row by row, each place once, are in order already.
    const auto unordered = std::adjacent_find(cells_.begin(), cells_.end(),
                                              [&](const rCells& a, const rCells& b) { return !(place(a) < place(b)); });
    if (unordered != cells_.end()) {
        // The sort is stable, so cells at one place keep their order of definition and unique
        // leaves the first of them. Defining A at (0,1), B at (0,0) and C at (0,1) leaves B, A.
        std::stable_sort(cells_.begin(), cells_.end(),
                         [&](const rCells& a, const rCells& b) { return place(a) < place(b); });
        cells_.erase(std::unique(cells_.begin(), cells_.end(),
                                 [&](const rCells& a, const rCells& b) { return place(a) == place(b); }),
                     cells_.end());
    }
    for (const rCells& cell : cells_) {
        if (cell.column >= ColCount()) {
            throw ZNAO_Exception(Format("The cell in row %d, column %d lies outside the table's %d columns.", cell.row,
                                        cell.column, ColCount()));
        }
    }
    // Rows without cells count too: cells in rows 0 and 3 alone give 4 rows.
    rowCount_ = cells_.empty() ? 0 : cells_.back().row + 1;
    Render();
}

bool TReportTable::IsHead(const rCells& cell, int row, int column) const {
    return cell.head || (headerRow_ && row == 0) || (headerColumn_ && column == 0);
}

std::vector<std::vector<CellSpan>> TReportTable::LayOutRows() const {
    std::vector<std::vector<CellSpan>> rows(rowCount_);
    size_t next = 0;
    for (int r = 0; r < rowCount_; ++r) {
        // next runs on through cells_ from row to row, so the whole layout is one pass over the
        // cells.
        LayOutRow(r, next, rows[r]);
    }
    return rows;
}

void TReportTable::LayOutRow(int row, size_t& next, std::vector<CellSpan>& spans) const {
    spans.clear();
    // A row without cells gets no spans at all, not even a filler, so Render has to deal with an
    // empty row.
    if (next >= cells_.size() || cells_[next].row != row) {
        return;
    }
    const rCells& first = cells_[next];
    if (first.column > 0) {
        // The filler is judged as column 0, so a header column makes it a head even when the row's
        // first cell is none.
        spans.push_back({0, first.column - 1, nullptr, IsHead(first, row, 0)});
    }
    while (next < cells_.size() && cells_[next].row == row) {
        const rCells& cell = cells_[next++];
        const bool more = next < cells_.size() && cells_[next].row == row;
        // With 5 columns and cells in columns 1 and 3, the spans are 0..0 (the filler), 1..2 and
        // 3..4.
        spans.push_back(
            {cell.column, more ? cells_[next].column - 1 : ColCount() - 1, &cell, IsHead(cell, row, cell.column)});
    }
}

}  // namespace zentaro
