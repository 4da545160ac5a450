#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/TZNAO.h"

namespace zentaro {

class TDocument;

struct rCells {
    uint16_t row = 0;
    uint16_t column = 0;
    std::string text;
    bool head = false;
};

// A drawn cell: the columns it covers and the cell it shows. The filler that covers the columns
// before a row's first cell shows no cell (cell is nullptr) and takes that first cell's head flag.
struct CellSpan {
    int first = 0;
    int last = 0;
    const rCells* cell = nullptr;
    bool head = false;
};

// A table of a report document: cells placed by row and column and column widths (proportions,
// one byte each). Drawing sorts the cells, keeps one cell per place and lets the format write
// the rows into the document.
class TReportTable : public TZNAO2 {
public:
    static constexpr int kMaxColumns = 255;
    static constexpr int32_t kMaxIndex = 65535;

    explicit TReportTable(TDocument& document) : document_(document) {}

    const char* ClassName() const override { return "TReportTable"; }
    std::string GetInterfaceName() const override { return "IReportTable"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    bool HeaderRow() const { return headerRow_; }
    bool HeaderColumn() const { return headerColumn_; }
    void SetHeaders(bool headerRow, bool headerColumn);
    const std::vector<rCells>& Cells() const { return cells_; }
    const std::vector<uint8_t>& Columns() const { return columns_; }
    // Set when the table is drawn.
    int RowCount() const { return rowCount_; }
    int ColCount() const { return static_cast<int>(columns_.size()); }

    // Removes every cell and column; the table can be filled again.
    void Clear();
    // The width keeps its low 8 bits. A 256th column is refused.
    void DefineColumn(int32_t width);
    // Rows and columns outside 0..65535 are refused.
    void DefineCell(int32_t row, int32_t column, std::string text, bool head = false);
    // A cell for each text from the column on, each showing what `cellText` makes of the text (the
    // format's escaping); the places are checked as DefineCell checks them, all before any cell is
    // defined.
    void DefineTextCells(int32_t row, int32_t column, std::span<const std::string_view> texts,
                         std::string (*cellText)(std::string_view));
    // Nothing without cells; otherwise DrawCells.
    void Draw();

protected:
    // The member "DefineTextCells(row, column, text, ...)" of a format's table: one call for a row
    // of model texts.
    static void DefineTextCellsCall(TReportTable& table, const CallContext& ctx,
                                    std::string (*cellText)(std::string_view));
    TDocument& Document() const { return document_; }
    // Sorts the cells by row and column, keeps the first of the cells at one place, checks that
    // every cell lies in a defined column and renders. Raises ZNAO_Exception, before anything is
    // written, for a table without columns and for a cell outside them.
    void DrawCells();
    // The cells of every row 0..RowCount()-1 in column order; each reaches up to the next cell
    // of its row, the last one to the last column. Valid while the cells stay as DrawCells left
    // them.
    std::vector<std::vector<CellSpan>> LayOutRows() const;
    // One row of LayOutRows into spans (emptied first), for rows taken in order from 0: next is the
    // index of the first cell of a later row, 0 before row 0.
    void LayOutRow(int row, size_t& next, std::vector<CellSpan>& spans) const;
    // Writes the drawn table into the document through TDocument::AddLine.
    virtual void Render() = 0;

private:
    bool IsHead(const rCells& cell, int row, int column) const;

    TDocument& document_;
    bool headerRow_ = false;
    bool headerColumn_ = false;
    std::vector<rCells> cells_;
    std::vector<uint8_t> columns_;
    int rowCount_ = 0;
};

}  // namespace zentaro
