#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "scripting/reports/TReportTable.h"

namespace zentaro {

class THTMLDocument;

// A table of an HTML page: one table row per row, cells reaching over the columns up to the next
// cell; column widths are percentages, written in the first row only.
class THTMLTable : public TReportTable {
public:
    explicit THTMLTable(THTMLDocument& page);

    const char* ClassName() const override { return "THTMLTable"; }
    std::string GetInterfaceName() const override { return "IHTMLTable"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // A cell for each text from the column on, showing the text as written (HtmlAttributeText); the
    // places are checked as DefineCell checks them, all before any cell is defined.
    void DefineTextCells(int32_t row, int32_t column, std::span<const std::string_view> texts);

    int32_t Border() const { return border_; }
    void SetBorder(int32_t border) { border_ = border; }
    const std::string& Width() const { return width_; }
    void SetWidth(std::string width) { width_ = std::move(width); }
    const std::string& Align() const { return align_; }
    void SetAlign(std::string align) { align_ = std::move(align); }

protected:
    void Render() override;

private:
    // The cell's element: its attributes, the text and the end.
    void AppendCell(std::string& line, const CellSpan& span, int row, bool lastOfTable, bool css) const;

    const THTMLDocument& page_;
    int32_t border_ = 0;
    std::string width_ = "100%";
    std::string align_ = "left";
};

}  // namespace zentaro
