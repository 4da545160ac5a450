#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"
#include "scripting/reports/TBookMarks.h"
#include "scripting/reports/TReportTable.h"

namespace zentaro {

class TZNAO_Report;

// One page of a report: the lines written into it, its tables and its bookmarks. Every write adds
// exactly one line; the format decides the line ending, how embedded line breaks are written and
// what the finished text is.
class TDocument : public TZNAO2 {
public:
    explicit TDocument(TZNAO_Report& report) : report_(report) {}
    ~TDocument() override;

    const char* ClassName() const override { return "TDocument"; }
    std::string GetInterfaceName() const override { return "IDocument"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    TZNAO_Report& Report() const { return report_; }
    // The page name.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // The file-name stem of the page.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string stem) { fileName_ = std::move(stem); }
    const StringList& Lines() const { return lines_; }
    const TBookMarks& Bookmarks() const { return *bookmarks_; }
    int CountTables() const { return static_cast<int>(tables_.size()); }

    // The text converted by the format, as one line.
    void AddLine(std::string_view text);
    void Write(std::string_view text) { AddLine(text); }
    // With a style: its prefix, the text and its suffix; "Undefined style %s !" for an unknown one.
    void Write(std::string_view style, std::string_view text);
    void Writeln(std::string_view text) { AddLine(LineEnd(text)); }
    void Writeln(std::string_view style, std::string_view text);
    TReportTable& DefineTable(bool headerRow, bool headerColumn);

    void DefineBookmark(std::string name, std::string text) { bookmarks_->Define(std::move(name), std::move(text)); }
    std::string SetBookmark(std::string_view name) const { return bookmarks_->TargetTextOf(name); }
    std::string CallBookmark(std::string_view name) const { return bookmarks_->ReferenceTextOf(name); }
    std::string CallBookmark(int32_t index) const { return bookmarks_->ReferenceTextAt(index); }

    // Run by the report's Close. Base: the report's header as a new first line and its footer as
    // a new last line, both even when empty.
    virtual void InsertHeaderFooter();
    // Base: the lines, each followed by CR LF.
    virtual std::string GetText() const;

protected:
    virtual std::unique_ptr<TReportTable> CreateTable() = 0;
    // The text with the format's line ending.
    virtual std::string LineEnd(std::string_view text) const = 0;
    // The text as the format writes it (embedded line breaks and the like).
    virtual std::string ConvertText(std::string_view text) const = 0;

    // Format documents set their bookmark list in their constructor.
    std::unique_ptr<TBookMarks> bookmarks_;

private:
    // Frees the tables that nobody holds a handle to, but the last one made.
    void ReleaseUnreachedTables();

    TZNAO_Report& report_;
    std::string title_;
    std::string fileName_;
    StringList lines_;
    std::vector<std::unique_ptr<TReportTable>> tables_;
    size_t tablesKept_ = 0;  // after the last release
};

}  // namespace zentaro
