#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scripting/reports/TDocument.h"

namespace zentaro {

class TTextStream;
class TZNAO_HTML;

// One page of an HTML report: a frameset of up to three frames, numbered by Close in the order
// top menu, left menu (the bookmarks), body. Each frame is a file of the report's folder named by
// the page's stem, the frame's letter and the report's extension.
class THTMLDocument : public TDocument {
public:
    enum FrameKind { kTopMenu = 0, kLeftMenu = 1, kBody = 2 };
    static constexpr int kFrameKinds = 3;

    explicit THTMLDocument(TZNAO_HTML& report);

    const char* ClassName() const override { return "THTMLDocument"; }
    std::string GetInterfaceName() const override { return "IHTMLDocument"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    TZNAO_HTML& Html() const { return html_; }
    // The page's own stem, or the report's stem followed by the page's 1-based number when it has
    // none, so that pages never share files.
    std::string Stem() const;
    // Refuses a stem that names a folder.
    void SetStem(std::string stem);
    // The caption in the top menu: the page name while none is set.
    const std::string& MenuItem() const { return menuItem_.empty() ? Title() : menuItem_; }
    void SetMenuItem(std::string item) { menuItem_ = std::move(item); }
    const std::string& LeftFrameWidth() const { return leftFrameWidth_; }
    void SetLeftFrameWidth(std::string width) { leftFrameWidth_ = std::move(width); }

    // The file of a frame kind and the file the top menus link to (the report's own name for the
    // first page), both without folder.
    std::string FrameFileName(int kind) const;
    std::string PageFileName() const;
    bool ExistsFrame(int kind) const;
    int CountFrames() const { return lastFrame_ + 1; }
    // By frame number; the indexed-member message outside 0..CountFrames()-1.
    std::string FrameName(int number) const;
    std::string FrameText(int number) const;
    // Saves the frame's text under its FrameName through the text stream, as setting the stream's
    // Text to FrameText and calling its SaveToFile would, without the text passing through the
    // script or held whole; the stream's Lines stay.
    void SaveFrameTo(int number, const TTextStream& stream) const;
    // The lines the script wrote, each followed by CR LF.
    std::string BodyContent() const { return TDocument::GetText(); }

    // Numbers the frames that exist; the pages get no header or footer lines.
    void InsertHeaderFooter() override;
    // The frameset page.
    std::string GetText() const override;

protected:
    std::unique_ptr<TReportTable> CreateTable() override;
    std::string LineEnd(std::string_view text) const override;
    // Every line break (CR LF, a lone LF or CR) becomes "<br> ".
    std::string ConvertText(std::string_view text) const override;

private:
    int KindOfFrame(int number) const;

    TZNAO_HTML& html_;
    std::string menuItem_;
    std::string leftFrameWidth_ = "15%";
    std::array<uint8_t, kFrameKinds> frameNumbers_{255, 255, 255};
    int16_t lastFrame_ = -1;
};

}  // namespace zentaro
