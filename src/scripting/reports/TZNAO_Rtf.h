#pragma once

#include <cstdint>
#include <string>

#include "scripting/reports/TZNAO_SingleReport.h"

namespace zentaro {

class TRtfDocument;
class TRtfTable;

// The RTF report object ("Rtf"): one document that Close wraps in the RTF header, with the page
// size, margins, code page, language and character set, and the closing brace. Measures are in
// twips. Page settings and the dialog's three switches survive New. Escape(text) is the text as
// RTF shows it literally; SaveTo(TextStream) saves the document as `TextStream.Text = Rtf.Text;
// TextStream.Save()` does, without the text passing through the script (the stream's lines stay).
class TZNAO_Rtf : public TZNAO_SingleReport {
public:
    const char* ClassName() const override { return "TZNAO_Rtf"; }
    std::string GetInterfaceName() const override { return "IRTF"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // Base New, then the document and the style "Default".
    void New(const std::string& caption) override;
    std::string GetHeader() const override;
    std::string GetFooter() const override { return "}"; }

    const std::string& CodePage() const { return codePage_; }
    void SetCodePage(std::string value) { codePage_ = std::move(value); }
    const std::string& LanguageId() const { return languageId_; }
    void SetLanguageId(std::string value) { languageId_ = std::move(value); }
    const std::string& CharacterSet() const { return characterSet_; }
    void SetCharacterSet(std::string value) { characterSet_ = std::move(value); }
    int32_t Width() const { return width_; }
    void SetWidth(int32_t twips) { width_ = twips; }
    int32_t Height() const { return height_; }
    void SetHeight(int32_t twips) { height_ = twips; }
    int32_t LeftMargin() const { return leftMargin_; }
    void SetLeftMargin(int32_t twips) { leftMargin_ = twips; }
    int32_t RightMargin() const { return rightMargin_; }
    void SetRightMargin(int32_t twips) { rightMargin_ = twips; }
    int32_t TopMargin() const { return topMargin_; }
    void SetTopMargin(int32_t twips) { topMargin_ = twips; }
    int32_t BottomMargin() const { return bottomMargin_; }
    void SetBottomMargin(int32_t twips) { bottomMargin_ = twips; }

    // Not script members: the dialog sets them.
    bool GrayCells() const { return grayCells_; }
    void SetGrayCells(bool on) { grayCells_ = on; }
    bool Frames() const { return frames_; }
    void SetFrames(bool on) { frames_ = on; }
    bool Portrait() const { return portrait_; }
    void SetPortrait(bool on) { portrait_ = on; }

    TRtfDocument& RtfDocument() const;
    // The document's current table; "No table defined." before the first DefineTable.
    TRtfTable& CurrentTable() const;

protected:
    std::unique_ptr<TDocument> CreateDocument() override;

private:
    std::string codePage_;
    std::string languageId_;
    std::string characterSet_;
    int32_t leftMargin_ = 1417;
    int32_t rightMargin_ = 1417;
    int32_t topMargin_ = 1417;
    int32_t bottomMargin_ = 1417;
    int32_t width_ = 12240;
    int32_t height_ = 15840;
    bool grayCells_ = true;
    bool frames_ = true;
    bool portrait_ = true;
};

}  // namespace zentaro
