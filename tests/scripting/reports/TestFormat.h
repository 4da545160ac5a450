#pragma once

#include <memory>
#include <string>

#include "scripting/reports/ReportText.h"
#include "scripting/reports/TZNAO_MultiReport.h"

// A small report format that shows what the base layer does: line breaks become "/", the line
// ending is CR LF (so Writeln shows that the ending passes through the conversion), a table
// writes one line per row listing its cells.
namespace zentaro::testing {

class TTestBookmarks : public TBookMarks {
public:
    std::string TargetText(int index) const override { return "<" + At(index).name + ":" + At(index).text + ">"; }
    std::string ReferenceText(int index) const override { return "->" + At(index).name; }
};

// "row: [first-last H text]" per cell; "-" for a filler, H for a header cell.
class TTestTable : public TReportTable {
public:
    using TReportTable::TReportTable;

protected:
    void Render() override {
        const auto rows = LayOutRows();
        for (size_t r = 0; r < rows.size(); ++r) {
            std::string line = std::to_string(r) + ":";
            for (const CellSpan& span : rows[r]) {
                line += " [" + std::to_string(span.first) + "-" + std::to_string(span.last) +
                        (span.head ? " H " : " ") + (span.cell != nullptr ? span.cell->text : "-") + "]";
            }
            Document().AddLine(line);
        }
    }
};

class TTestDocument : public TDocument {
public:
    explicit TTestDocument(TZNAO_Report& report) : TDocument(report) {
        bookmarks_ = std::make_unique<TTestBookmarks>();
    }

protected:
    std::unique_ptr<TReportTable> CreateTable() override { return std::make_unique<TTestTable>(*this); }
    std::string LineEnd(std::string_view text) const override { return std::string(text) + "\r\n"; }
    std::string ConvertText(std::string_view text) const override { return ReplaceLineBreaks(text, "/"); }
};

class TTestReport : public TZNAO_MultiReport {
public:
    std::string GetHeader() const override { return "HEAD"; }
    std::string GetFooter() const override { return "FOOT"; }

protected:
    std::unique_ptr<TDocument> CreateDocument() override { return std::make_unique<TTestDocument>(*this); }
};

}  // namespace zentaro::testing
