/*
 * Turns one page of an HTML report into a frameset and its frame files. While the script writes,
 * the lines gather in the base class; InsertHeaderFooter then numbers the frames that exist, and
 * only after that can FrameName, FrameText and SaveFrameTo find a frame by number. File names come
 * from the page's stem, or from the report's name and the page's position. GetText gives the
 * frameset, while the written lines are reached through BodyContent.
 */
#include "scripting/reports/THTMLDocument.h"

#include "scripting/objects/ScriptTextFile.h"
#include "scripting/objects/TTextStream.h"
#include "scripting/reports/HtmlPages.h"
#include "scripting/reports/HtmlText.h"
#include "scripting/reports/ReportText.h"
#include "scripting/reports/THTMLBookMark.h"
#include "scripting/reports/THTMLTable.h"
#include "scripting/reports/TZNAO_HTML.h"

namespace zentaro {

namespace {

// Indexed by FrameKind, so the order must follow that enum.
constexpr const char* kFrameLetters[THTMLDocument::kFrameKinds] = {"M", "R", "B"};

}  // namespace

THTMLDocument::THTMLDocument(TZNAO_HTML& report) : TDocument(report), html_(report) {
    bookmarks_ = std::make_unique<THTMLBookMark>(*this);
}

const MemberTable& THTMLDocument::ClassMembers() {
    using Self = THTMLDocument;
    static const MemberTable table =
        MemberTable::BuildOwnFirst<Self>(TDocument::ClassMembers(), [](MemberTableBuilder<Self>& b) {
            b.AddProperty(
                "FileName", ZNST_STRING, [](Self& d, CallContext& ctx) { d.SetStem(ctx.ArgAsFileName(1)); },
                [](Self& d, CallContext& ctx) { ctx.ReturnString(d.Stem()); });
            b.AddProperty(
                "MenuItem", ZNST_STRING, [](Self& d, CallContext& ctx) { d.SetMenuItem(ctx.ArgAsString(1)); },
                [](Self& d, CallContext& ctx) { ctx.ReturnString(d.MenuItem()); });
            b.AddReadOnlyProperty("CountFrames", ZNST_INT,
                                  [](Self& d, CallContext& ctx) { ctx.ReturnInt(d.CountFrames()); });
            b.AddProperty(
                "LeftFrameWidth", ZNST_STRING,
                [](Self& d, CallContext& ctx) { d.SetLeftFrameWidth(ctx.ArgAsString(1)); },
                [](Self& d, CallContext& ctx) { ctx.ReturnString(d.LeftFrameWidth()); });
            b.AddReadOnlyProperty("BodyContent", ZNST_STRING,
                                  [](Self& d, CallContext& ctx) { ctx.ReturnString(d.BodyContent()); });
            b.AddFunction("ExistsFrame", {ZNST_INT},
                          [](Self& d, CallContext& ctx) { ctx.ReturnBool(d.ExistsFrame(ctx.ArgAsInt(1))); });
            b.AddFunction("FrameName", {ZNST_INT},
                          [](Self& d, CallContext& ctx) { ctx.ReturnString(d.FrameName(ctx.ArgAsInt(1))); });
            b.AddFunction("FrameText", {ZNST_INT},
                          [](Self& d, CallContext& ctx) { ctx.ReturnString(d.FrameText(ctx.ArgAsInt(1))); });
            b.AddProcedure("SaveFrameTo", {ZNST_INT, ZNST_DISP}, [](Self& d, CallContext& ctx) {
                // The cast gives null for an object of another class as well as for no object, so
                // both end in the message below.
                const auto* stream = dynamic_cast<const TTextStream*>(ctx.ArgAsObject(2));
                if (stream == nullptr) {
                    throw ZNAO_Exception("SaveFrameTo writes through the TextStream object.");
                }
                d.SaveFrameTo(ctx.ArgAsInt(1), *stream);
            });
        });
    return table;
}

std::string THTMLDocument::Stem() const {
    if (!FileName().empty()) {
        return FileName();
    }
    // With the report name "report", the second page has index 1 and gets the stem "report2". The
    // result depends on the page's place in the report.
    return html_.FileName() + std::to_string(html_.IndexOfPage(*this) + 1);
}

void THTMLDocument::SetStem(std::string stem) {
    // Checked before it is stored, so a refused stem leaves the former one in place.
    CheckFileNamePart(stem);
    SetFileName(std::move(stem));
}

std::string THTMLDocument::FrameFileName(int kind) const {
    // The kind indexes the letters without a check and must be 0 to 2. The stem "report2" gives
    // "report2B" plus the extension for the body.
    std::string name = Stem() + kFrameLetters[kind] + html_.FileExtension();
    CheckFileNameInFolder(name);
    return name;
}

std::string THTMLDocument::PageFileName() const {
    // The first page takes the report's name even when it has a stem of its own; its frames still
    // use the stem.
    std::string name = (html_.IndexOfPage(*this) == 0 ? html_.FileName() : Stem()) + html_.FileExtension();
    CheckFileNameInFolder(name);
    return name;
}

bool THTMLDocument::ExistsFrame(int kind) const {
    switch (kind) {
        case kTopMenu:
            // The answer can change as long as pages are added or the report's title is set, which
            // is why the numbers are fixed in one later step.
            return !html_.Title().empty() || html_.CountDocuments() > 1;
        case kLeftMenu:
            return Bookmarks().Count() > 0;
        case kBody:
            return true;
        default:
            return false;
    }
}

// Counts afresh on each call. A single page with bookmarks in a report without a title has no top
// menu: that kind gets 255, the left menu 0 and the body 1, so CountFrames is 2.
void THTMLDocument::InsertHeaderFooter() {
    lastFrame_ = -1;
    for (int kind = 0; kind < kFrameKinds; ++kind) {
        if (ExistsFrame(kind)) {
            frameNumbers_[kind] = static_cast<uint8_t>(++lastFrame_);
        } else {
            frameNumbers_[kind] = 255;
        }
    }
}

int THTMLDocument::KindOfFrame(int number) const {
    // Before the frames are numbered the count is 0 and no number is valid. Afterwards a valid
    // number is at most 2, so it cannot match the 255 of an absent frame.
    CheckIndex(number, CountFrames());
    for (int kind = 0; kind < kFrameKinds; ++kind) {
        if (frameNumbers_[kind] == number) {
            return kind;
        }
    }
    // Numbers below the count were all assigned to a kind, so the loop normally returns first.
    throw IndexOutOfRangeError(number, CountFrames());
}

std::string THTMLDocument::FrameName(int number) const {
    return html_.Path() + FrameFileName(KindOfFrame(number));
}

std::string THTMLDocument::FrameText(int number) const {
    switch (KindOfFrame(number)) {
        case kTopMenu:
            return HtmlTopPage(*this);
        case kLeftMenu:
            return HtmlLeftPage(*this);
        default:
            return HtmlBodyPage(*this);
    }
}

void THTMLDocument::SaveFrameTo(int number, const TTextStream& stream) const {
    // Found before the file is saved, so a wrong number raises without touching the file.
    const int kind = KindOfFrame(number);
    SaveScriptTextFile(stream.PathOf(FrameName(number)), stream.ForceDirectories, [&](ScriptTextWriter& out) {
        // The body holds all the written lines and goes to the writer directly; the menus are
        // built as one string first.
        if (kind == kBody) {
            WriteHtmlBodyPage(*this, out);
        } else {
            out.Text(FrameText(number));
        }
    });
}

std::string THTMLDocument::GetText() const {
    return HtmlFramesetPage(*this);
}

std::unique_ptr<TReportTable> THTMLDocument::CreateTable() {
    return std::make_unique<THTMLTable>(*this);
}

std::string THTMLDocument::LineEnd(std::string_view text) const {
    std::string line(text);
    line += "<br>\r\n";
    return line;
}

std::string THTMLDocument::ConvertText(std::string_view text) const {
    // Most lines hold no break, and two memchr find that far quicker than the replacing loop.
    return HasLineBreak(text) ? ReplaceLineBreaks(text, "<br> ") : std::string(text);
}

}  // namespace zentaro
