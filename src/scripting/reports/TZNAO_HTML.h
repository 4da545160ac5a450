#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scripting/reports/HtmlStyleFolders.h"
#include "scripting/reports/THTMLReportTemplate.h"
#include "scripting/reports/TZNAO_MultiReport.h"

namespace zentaro {

class THTMLDocument;

// The HTML report object ("HTML"): every page becomes a frameset with a top menu linking the
// pages, a left frame of the page's bookmarks and the body the script wrote. The object builds the
// text of every file; the script stores each under the name the object gives it. Close copies the
// chosen style (or, with CSS off, the plain pictures) beside the pages; nothing else is written.
//
// Texts are script text (Windows-1250); Path, the stems and the extension name files of the
// output folder and are refused when they lost characters on their way from the script.
class TZNAO_HTML : public TZNAO_MultiReport {
public:
    // styleRoot: the folder below which the style folders lie (empty: no styles).
    // defaultFolder: the Path of a FileName given without a folder.
    TZNAO_HTML(std::filesystem::path styleRoot, const std::filesystem::path& defaultFolder);
    ~TZNAO_HTML() override;

    const char* ClassName() const override { return "TZNAO_HTML"; }
    std::string GetInterfaceName() const override { return "IHTML"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // Base New; the style folders are scanned the first time.
    void New(const std::string& caption) override;
    // Copies the style files, then numbers the frames of every page. A copy that fails, an unknown
    // style or a missing output folder raises ZNAO_Exception after the numbering.
    void Close() override;

    // The head of every frame page (document type, meta data, style sheets).
    std::string WritePageHead() const;
    // Lists the style folders below the style root unless some are listed already.
    void ScanStyleFolders();
    const HtmlStyleFolders& StyleFolders() const { return styleFolders_; }

    // An image element for a picture of the "Img" folder; ".gif" is added to a name without dot.
    static std::string AddImage(std::string name, std::string_view alt = {}, std::string_view extra = {});

    // "HTML report style template %s is already defined!" for a name in use (any case).
    THTMLReportTemplate& DefineReportTemplate(std::string name);
    int CountReportTemplates() const { return static_cast<int>(templates_.size()); }
    THTMLReportTemplate& ReportTemplate(int index) const { return *templates_.at(index); }
    THTMLReportTemplate* CurrentReportTemplate() const { return currentTemplate_; }
    void SetCurrentReportTemplate(THTMLReportTemplate* chosen) { currentTemplate_ = chosen; }

    // Splits the value: its extension (when it has one) becomes FileExtension, its folder Path
    // (the default folder when it has none) and the rest the stem.
    void SetFileName(std::string_view value);
    const std::string& FileName() const { return fileName_; }
    const std::string& Path() const { return path_; }
    void SetPath(std::string path);
    const std::string& FileExtension() const { return fileExtension_; }
    void SetFileExtension(std::string extension);
    const std::string& CharacterSet() const { return characterSet_; }
    void SetCharacterSet(std::string charset) { characterSet_ = std::move(charset); }
    const std::string& CssName() const { return cssName_; }
    void SetCssName(std::string name) { cssName_ = std::move(name); }
    bool Css() const { return css_; }
    void SetCss(bool on) { css_ = on; }
    int32_t DocumentType() const { return documentType_; }
    void SetDocumentType(int32_t type) { documentType_ = type; }

    THTMLDocument& HtmlPage(int index) const;
    // The 0-based position of the page in the report.
    int IndexOfPage(const THTMLDocument& page) const;

protected:
    std::unique_ptr<TDocument> CreateDocument() override;

private:
    void CopyStyleFiles() const;
    // Path as a folder of the file system; ZNAO_Exception when it is empty or lost characters.
    std::filesystem::path OutputFolder() const;

    std::filesystem::path styleRoot_;
    std::string defaultPath_;
    bool defaultPathLost_ = false;
    HtmlStyleFolders styleFolders_;
    std::vector<std::unique_ptr<THTMLReportTemplate>> templates_;
    THTMLReportTemplate* currentTemplate_ = nullptr;
    int32_t documentType_ = 1;
    std::string fileName_;
    std::string characterSet_ = "utf-8";
    bool css_ = false;
    std::string cssName_;
    std::string fileExtension_ = ".htm";
    std::string path_;
    bool pathLost_ = false;
};

}  // namespace zentaro
