#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/TZNAO.h"
#include "scripting/reports/TDocument.h"
#include "scripting/reports/TStyle.h"

namespace zentaro {

// A report that a template script writes: styles and one or more documents (pages) of the
// report's format. The report owns its documents and their tables; scripts hold weak handles.
// Writes no file: the script reads the finished text and stores it.
class TZNAO_Report : public TZNAO2 {
public:
    TZNAO_Report() = default;
    ~TZNAO_Report() override;

    const char* ClassName() const override { return "TZNAO_Report"; }
    std::string GetInterfaceName() const override { return "IReport"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // Removes every style and document and keeps the caption; formats add their start state.
    virtual void New(const std::string& caption);
    // Puts the header and footer around every document, first to last.
    virtual void Close();
    // Text put before and after every document by Close.
    virtual std::string GetHeader() const { return {}; }
    virtual std::string GetFooter() const { return {}; }

    const std::string& Caption() const { return caption_; }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    TStyle& Styles() { return styles_; }
    const TStyle& Styles() const { return styles_; }

    int CountDocuments() const { return static_cast<int>(documents_.size()); }
    TDocument& Document(int index) const { return *documents_.at(index); }
    // Index of the first page with exactly that name, -1 when none.
    int FindPage(std::string_view name) const;

protected:
    // A new document of the report's format.
    virtual std::unique_ptr<TDocument> CreateDocument() = 0;
    TDocument& AppendDocument(std::unique_ptr<TDocument> document);

private:
    std::string caption_;
    std::string title_;
    TStyle styles_;
    std::vector<std::unique_ptr<TDocument>> documents_;
};

}  // namespace zentaro
