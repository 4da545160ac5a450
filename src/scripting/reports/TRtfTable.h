#pragma once

#include <cstdint>
#include <vector>

#include "scripting/reports/TReportTable.h"

namespace zentaro {

class TZNAO_Rtf;

// A table drawn as RTF rows. Column widths are proportions of the page's usable width.
// DefineTextCells(row, column, text, ...) defines a row of texts escaped as Rtf.Escape escapes.
class TRtfTable : public TReportTable {
public:
    TRtfTable(TDocument& document, const TZNAO_Rtf& report);

    const char* ClassName() const override { return "TRtfTable"; }
    std::string GetInterfaceName() const override { return "IRTFTable"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    bool CellKeepNext() const { return cellKeepNext_; }
    void SetCellKeepNext(bool on) { cellKeepNext_ = on; }
    bool Frames() const { return frames_; }

    // Draws without skipping an empty table: no cells is an error here.
    void DrawTable();

protected:
    void Render() override;

private:
    // The right edge of every column in twips; raises ZNAO_Exception when the widths add up to 0
    // or the margins leave no room.
    std::vector<int64_t> RightEdges(const std::vector<std::vector<CellSpan>>& rows) const;
    // Appends the cell's borders to out.
    void AppendBorders(std::string& out, int row, int firstColumn, int lastColumn) const;

    const TZNAO_Rtf& report_;
    bool frames_;
    bool cellKeepNext_ = false;
};

}  // namespace zentaro
