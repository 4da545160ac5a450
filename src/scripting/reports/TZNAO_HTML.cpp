/*
 * Gives scripts an HTML report: its settings, image tags and style templates, the head of its
 * pages, and the files the pages need beside them. SetFileName and SetPath determine the output
 * folder, which OutputFolder checks and converts when files are copied. New scans the style
 * folders, and Close looks the chosen style up there and copies its sheets and pictures before the
 * base class closes. The names written by CopyStyleFiles and those linked by WritePageHead and
 * AddImage have to agree, or the pages lose their style and pictures.
 */
#include "scripting/reports/TZNAO_HTML.h"

#include <optional>

#include "model/common/Cp1250.h"
#include "model/common/Maker.h"
#include "project/files/TextFile.h"
#include "scripting/reports/HtmlText.h"
#include "scripting/reports/ReportText.h"
#include "scripting/reports/THTMLDocument.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

void CopyFile(const fs::path& from, const fs::path& to) {
    try {
        // A file error is raised again as ZNAO_Exception, the type that Close catches, with its
        // message converted from UTF-8 to code page 1250.
        SaveFileAtomically(to, ReadTextFile(from));
    } catch (const EFileError& e) {
        throw ZNAO_Exception(cp1250::FromUtf8(e.what()));
    }
}

// Every file of the folder except style sheets into target, which is made when missing; the
// report's folder, which holds it, must exist.
void CopyPictures(const fs::path& folder, const fs::path& target) {
    // The calls that take ec report a failure through it instead of throwing, so a folder that
    // can't be examined counts as missing and gets the message below.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        throw ZNAO_Exception(Format("The style folder %s does not exist.", cp1250::FromUtf8(folder.string()).c_str()));
    }
    if (!fs::is_directory(target.parent_path(), ec)) {
        throw ZNAO_Exception(
            Format("The report folder %s does not exist.", cp1250::FromUtf8(target.parent_path().string()).c_str()));
    }
    // Makes the last level alone, which is why the parent is checked first. A folder that is
    // already there is no error.
    fs::create_directory(target, ec);
    if (ec) {
        throw ZNAO_Exception(Format("Unable to create folder \"%s\": %s", cp1250::FromUtf8(target.string()).c_str(),
                                    cp1250::FromUtf8(ec.message()).c_str()));
    }
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
        const std::string name = entry.path().filename().string();
        // Subfolders are passed over. Style sheets are left out because CopyStyleFiles writes them
        // itself, under the names the pages link.
        if (entry.is_regular_file(ec) && !name.ends_with(".css")) {
            CopyFile(entry.path(), target / name);
        }
    }
}

// The folder in code page 1250 with a slash at its end; an empty folder stays empty rather than
// becoming the root. lossy receives whether characters were lost in the conversion.
std::string FolderText(const fs::path& folder, bool& lossy) {
    std::string text = cp1250::FromUtf8(folder.string(), &lossy);
    if (!text.empty() && text.back() != '/') {
        text += '/';
    }
    return text;
}

}  // namespace

TZNAO_HTML::TZNAO_HTML(fs::path styleRoot, const fs::path& defaultFolder) : styleRoot_(std::move(styleRoot)) {
    // SetFileName falls back on this folder, together with its lost flag, when a name comes
    // without one.
    defaultPath_ = FolderText(defaultFolder, defaultPathLost_);
    Styles().Define("Default", "", "<br>\r\n");
}

TZNAO_HTML::~TZNAO_HTML() = default;

const MemberTable& TZNAO_HTML::ClassMembers() {
    using Self = TZNAO_HTML;
    static const MemberTable table =
        MemberTable::BuildOwnFirst<Self>(TZNAO_MultiReport::ClassMembers(), [](MemberTableBuilder<Self>& b) {
            // The three AddImage entries differ in their number of arguments; the shorter ones
            // leave the alternative text and the extra attributes to the defaults of the C++
            // method.
            b.AddFunction("AddImage", {ZNST_STRING},
                          [](Self&, CallContext& ctx) { ctx.ReturnString(AddImage(ctx.ArgAsFileName(1))); });
            b.AddFunction("AddImage", {ZNST_STRING, ZNST_STRING}, [](Self&, CallContext& ctx) {
                ctx.ReturnString(AddImage(ctx.ArgAsFileName(1), ctx.ArgAsString(2)));
            });
            b.AddFunction("AddImage", {ZNST_STRING, ZNST_STRING, ZNST_STRING}, [](Self&, CallContext& ctx) {
                ctx.ReturnString(AddImage(ctx.ArgAsFileName(1), ctx.ArgAsString(2), ctx.ArgAsString(3)));
            });
            b.AddFunction("Escape", {ZNST_STRING},
                          [](Self&, CallContext& ctx) { ctx.ReturnString(HtmlAttributeText(ctx.ArgText(1))); });
            b.AddFunction("DefineReportTemplate", {ZNST_STRING}, [](Self& r, CallContext& ctx) {
                ctx.ReturnObject(&r.DefineReportTemplate(ctx.ArgAsString(1)));
            });
            b.AddProperty(
                "DocumentType", ZNST_INT, [](Self& r, CallContext& ctx) { r.SetDocumentType(ctx.ArgAsInt(1)); },
                [](Self& r, CallContext& ctx) { ctx.ReturnInt(r.DocumentType()); });
            b.AddProperty(
                "CharacterSet", ZNST_STRING, [](Self& r, CallContext& ctx) { r.SetCharacterSet(ctx.ArgAsString(1)); },
                [](Self& r, CallContext& ctx) { ctx.ReturnString(r.CharacterSet()); });
            b.AddProperty(
                "FileName", ZNST_STRING, [](Self& r, CallContext& ctx) { r.SetFileName(ctx.ArgAsFileName(1)); },
                [](Self& r, CallContext& ctx) { ctx.ReturnString(r.FileName()); });
            b.AddProperty(
                "Path", ZNST_STRING, [](Self& r, CallContext& ctx) { r.SetPath(ctx.ArgAsFileName(1)); },
                [](Self& r, CallContext& ctx) { ctx.ReturnString(r.Path()); });
            b.AddProperty(
                "FileExtension", ZNST_STRING,
                [](Self& r, CallContext& ctx) { r.SetFileExtension(ctx.ArgAsFileName(1)); },
                [](Self& r, CallContext& ctx) { ctx.ReturnString(r.FileExtension()); });
            b.AddProperty(
                "CSSName", ZNST_STRING, [](Self& r, CallContext& ctx) { r.SetCssName(ctx.ArgAsFileName(1)); },
                [](Self& r, CallContext& ctx) { ctx.ReturnString(r.CssName()); });
            b.AddProperty(
                "CSS", ZNST_BOOL, [](Self& r, CallContext& ctx) { r.SetCss(ctx.ArgAsBool(1)); },
                [](Self& r, CallContext& ctx) { ctx.ReturnBool(r.Css()); });
            b.AddReadOnlyProperty("CurrentReportTemplate", ZNST_DISP, [](Self& r, CallContext& ctx) {
                if (r.CurrentReportTemplate() != nullptr) {
                    ctx.ReturnObject(r.CurrentReportTemplate());
                } else {
                    // Without a current template the script gets Null instead of an object.
                    ctx.SetResult(Variant::MakeNull());
                }
            });
        });
    return table;
}

void TZNAO_HTML::New(const std::string& caption) {
    TZNAO_MultiReport::New(caption);
    ScanStyleFolders();
}

void TZNAO_HTML::ScanStyleFolders() {
    // Folders found once are kept for later reports; the scan is repeated only while the list is
    // empty.
    if (styleFolders_.Empty()) {
        styleFolders_.Scan(styleRoot_);
    }
}

// A failed copy must not keep the report from being closed, so the exception is held back, the
// base class closes, and the failure is raised afterwards.
void TZNAO_HTML::Close() {
    std::optional<ZNAO_Exception> failure;
    try {
        CopyStyleFiles();
    } catch (const ZNAO_Exception& e) {
        failure = e;
    }
    TZNAO_MultiReport::Close();
    if (failure) {
        throw *failure;
    }
}

// With CSS on, the sheets and the pictures beside them are copied. With CSS off, the pictures come
// from the folder None under the style root, and without a style root nothing is copied.
void TZNAO_HTML::CopyStyleFiles() const {
    if (css_) {
        const HtmlStyle* style = styleFolders_.Find(cssName_);
        if (style == nullptr) {
            throw ZNAO_Exception(Format("The HTML style %s is not in the style folders.", cssName_.c_str()));
        }
        // Written under the name the pages link, whatever the case of the file found.
        const fs::path folder = OutputFolder();
        const std::string linked = cp1250::ToUtf8(cssName_);
        CopyFile(style->sheet, folder / (linked + ".css"));
        // A style may come without a print sheet; the copy is then left out.
        if (!style->printSheet.empty()) {
            CopyFile(style->printSheet, folder / (linked + "_print.css"));
        }
        CopyPictures(style->sheet.parent_path(), folder / "Img");
    } else if (!styleRoot_.empty()) {
        CopyPictures(styleRoot_ / "None", OutputFolder() / "Img");
    }
}

fs::path TZNAO_HTML::OutputFolder() const {
    if (path_.empty()) {
        throw ZNAO_Exception("The report has no output folder.");
    }
    // After a lossy conversion path_ no longer names the real folder, so using it could write to a
    // different place.
    if (pathLost_) {
        throw LostCharactersError(path_);
    }
    // path_ is held in code page 1250 and has to be turned into UTF-8 for the file system.
    return fs::path(cp1250::ToUtf8(path_));
}

std::string TZNAO_HTML::WritePageHead() const {
    std::string head;
    AppendLine(head,
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"  "
               "\"http://www.w3.org/TR/html4/loose.dtd\">");
    AppendLine(head, "<head>");
    AppendLine(head, "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + characterSet_ + "\">");
    AppendLine(head, "  <meta name=\"keywords\" content=\"ZEN2REP\">");
    AppendLine(head, Format("  <meta name=\"author\" content=\"%s - %s\">", kProgramTitle, kMakerWebAddress));
    AppendLine(head, Format("  <title>%s - HTML Report</title>", kProgramTitle));
    if (css_) {
        // Both links are built from this one escaped name. Their endings must match the files
        // CopyStyleFiles writes: the name with .css and with _print.css.
        const std::string sheet = HtmlFileLink(cssName_);
        AppendLine(head, "  <link rel=\"stylesheet\" type=\"text/css\" media=\"screen\" href=\"" + sheet +
                             ".css\" title=\"report\">");
        AppendLine(head, "  <link rel=\"stylesheet\" type=\"text/css\" media=\"print\" href=\"" + sheet +
                             "_print.css\" title=\"report\">");
    }
    AppendLine(head, "</head>");
    AppendLine(head, "");
    return head;
}

std::string TZNAO_HTML::AddImage(std::string name, std::string_view alt, std::string_view extra) {
    // A dot anywhere in the name counts as an extension: "logo" becomes "logo.gif", while
    // "logo.png" stays as it is.
    if (name.find('.') == std::string::npos) {
        name += ".gif";
    }
    // Img is the folder beside the pages that CopyStyleFiles fills.
    std::string image = "<img src=\"Img/" + HtmlFileLink(name) + "\"";
    if (!alt.empty()) {
        image += " alt=\"" + HtmlAttributeText(alt) + "\"";
    }
    if (!extra.empty()) {
        image += " ";
        // Unlike the alternative text, this is added unescaped, because it consists of whole
        // attributes with their own quotes.
        image += extra;
    }
    image += ">";
    return image;
}

THTMLReportTemplate& TZNAO_HTML::DefineReportTemplate(std::string name) {
    for (const auto& existing : templates_) {
        if (cp1250::SameText(existing->Name(), name)) {
            throw ZNAO_Exception(Format("HTML report style template %s is already defined!", name.c_str()));
        }
    }
    // Each template is held by pointer, so the reference returned here stays valid when the vector
    // grows.
    templates_.push_back(std::make_unique<THTMLReportTemplate>(std::move(name)));
    return *templates_.back();
}

// Splits the value into folder, name and extension: "out/report.html" gives "out/", "report" and
// ".html". A value without an extension keeps the one set before, and a value without a folder
// goes back to the default folder, even if SetPath had set another.
void TZNAO_HTML::SetFileName(std::string_view value) {
    const size_t slash = value.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : value.substr(0, slash + 1);
    const std::string_view file = value.substr(folder.size());
    // Searched in the file part alone, so the dot in "v1.2/report" is not taken for the start of
    // an extension.
    const size_t dot = file.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
    if (!extension.empty()) {
        fileExtension_ = extension;
    }
    fileName_ = file.substr(0, file.size() - extension.size());
    if (folder.empty()) {
        path_ = defaultPath_;
        pathLost_ = defaultPathLost_;
    } else {
        path_ = folder;
        // A folder given by the script is taken as written, with no conversion that could lose
        // characters; SetPath clears the flag for the same reason.
        pathLost_ = false;
    }
}

void TZNAO_HTML::SetPath(std::string path) {
    path_ = std::move(path);
    pathLost_ = false;
}

void TZNAO_HTML::SetFileExtension(std::string extension) {
    // Checked before the assignment, so an exception from the check leaves the old extension in
    // place.
    CheckFileNamePart(extension);
    fileExtension_ = std::move(extension);
}

std::unique_ptr<TDocument> TZNAO_HTML::CreateDocument() {
    return std::make_unique<THTMLDocument>(*this);
}

THTMLDocument& TZNAO_HTML::HtmlPage(int index) const {
    // The cast is not checked at run time; it relies on CreateDocument making each page a
    // THTMLDocument.
    return static_cast<THTMLDocument&>(Document(index));
}

int TZNAO_HTML::IndexOfPage(const THTMLDocument& page) const {
    for (int i = 0; i < CountDocuments(); ++i) {
        // Pages are compared by address, not by content; a page that is not among this report's
        // documents gives -1.
        if (&Document(i) == &page) {
            return i;
        }
    }
    return -1;
}

}  // namespace zentaro
