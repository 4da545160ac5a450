/*
 * Drives the HTML report objects by name, as a script would, and checks the values, error texts,
 * drawn lines and files that come back. The base fixture lays out a style root and an output
 * folder and calls New; the table and close fixtures build on it and call New again for each run,
 * so that page 0 is the page just defined. A report gets its path, style switch and pages first,
 * and Close then numbers the frames and copies sheets and pictures. Frame names and texts can be
 * read only after that. The golden and stream tests compare whole files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "HtmlFixture.h"
#include "ReportCalls.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/objects/SysUtilsText.h"
#include "scripting/objects/TTextStream.h"
#include "scripting/reports/THTMLDocument.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// New runs only after the style root has been filled, and each test starts from the report it
// leaves.
struct HtmlReportScript : ::testing::Test {
    HtmlReportScript() {
        MakeStyleRoot(styles.Path());
        Do(html, "New");
    }
    // Pages are numbered from 0 in the order of these calls, so the first page defined is
    // html.HtmlPage(0).
    TZNAO& Page(const std::string& name) { return Obj(Call(html, "DefinePage", {S(name)})); }
    // The lines the page holds, without the head of the body frame.
    StringList Lines(int page) const { return html.HtmlPage(page).Lines(); }
    // The output folder as script text, with its trailing '/'.
    std::string OutFolder() const { return cp1250::FromUtf8(out.Path().string()) + "/"; }

    // Members are built in this order and destroyed in reverse: html reads styles.Path() in its
    // initializer, so styles must stay ahead of it, and both folders outlive html.
    TempFolder styles;
    TempFolder out;
    // The second argument is the default folder: a FileName without a folder part gives the Path
    // "/reports/".
    TZNAO_HTML html{styles.Path(), "/reports"};
};

TEST_F(HtmlReportScript, FileNameSplitsIntoPathStemAndExtension) {
    // The split is at the last '/' and at the last dot after it: "/out/rep.v2.htm" gives "rep.v2"
    // and ".htm", while the dot in "a.b/rep" belongs to the folder and starts no extension.
    const struct {
        const char* value;
        const char* stem;
        const char* extension;
        const char* path;
    } cases[] = {
        {"/out/rep.html", "rep", ".html", "/out/"},
        {"rep", "rep", ".html", "/reports/"},  // the extension stays from the case before
        {"a.b/rep", "rep", ".html", "a.b/"},
        {"/out/rep.v2.htm", "rep.v2", ".htm", "/out/"},
    };
    // All rows write to the same object, so their order matters. The extension carries over from
    // row to row, but the folder does not: "rep" goes back to "/reports/" although the row before
    // had set "/out/".
    for (const auto& c : cases) {
        Put(html, "FileName", S(c.value));
        EXPECT_EQ(Get(html, "FileName"), S(c.stem)) << c.value;
        EXPECT_EQ(Get(html, "FileExtension"), S(c.extension)) << c.value;
        EXPECT_EQ(Get(html, "Path"), S(c.path)) << c.value;
    }
}

TEST_F(HtmlReportScript, FileNamesThatLostCharactersOrLeaveTheFolderAreRefused) {
    // FromLossyString yields a text marked as having lost characters, with '?' in their place; the
    // report names the text in the error instead of using another file's name.
    ExpectScriptError(PutProp(html, "FileName", Variant::FromLossyString("/out/r?p.htm")),
                      "The file name /out/r?p.htm holds characters that cannot be kept.", "FILENAME");
    ExpectScriptError(PutProp(html, "Path", Variant::FromLossyString("/?/")),
                      "The file name /?/ holds characters that cannot be kept.", "PATH");
    // A page's FileName is a stem within the report's folder, so a value with a folder part is
    // refused, as is an extension with a '/'.
    TZNAO& page = Page("p");
    ExpectScriptError(PutProp(page, "FileName", S("../up")), "The file name ../up must not name a folder.", "FILENAME");
    ExpectScriptError(PutProp(html, "FileExtension", S("/x")), "The file name /x must not name a folder.",
                      "FILEEXTENSION");

    // The top menu of a second page links the first page's file, here the folder itself.
    Put(html, "FileName", S(OutFolder() + "."));
    // One page alone has no top menu; the second page is what brings in the link to the first
    // page's file.
    TZNAO& second = Page("q");
    Do(html, "Close");
    // The bad name shows up when FrameText builds the link, not when it is set or when Close runs.
    ExpectScriptError(Try(second, "FrameText", {I(0)}), "The file name \".\" names no file of the report's folder.",
                      "FRAMETEXT");

    // A default folder the script's text cannot hold is refused when Close needs it.
    TZNAO_HTML far(styles.Path(), out / cp1250::ToUtf8("d\xE9") / "\xE4\xB8\xAD");
    Do(far, "New");
    // Without a folder part the name falls back on the default folder, which Close then has to
    // turn into script text.
    Put(far, "FileName", S("rep"));
    const DispResult closed = Try(far, "Close");
    EXPECT_EQ(closed.excepInfo.description,
              "The file name " + cp1250::FromUtf8((out / "dé/?/").string()) + " holds characters that cannot be kept.");
}

TEST_F(HtmlReportScript, AddImage) {
    // The arguments are name, alternative text and further attributes. A name without an extension
    // gets ".gif", an empty text writes no alt at all, and the attributes are put in as they stand
    // while the alternative text is escaped. In "C#1" the '#' becomes %23, since a browser would
    // otherwise read the rest as a fragment.
    const struct {
        std::vector<Variant> args;
        const char* image;
    } cases[] = {
        {{S("logo")}, "<img src=\"Img/logo.gif\">"},
        {{S("logo"), S(""), S("")}, "<img src=\"Img/logo.gif\">"},
        {{S("pic.png"), S("Picture"), S("border=\"0\"")}, "<img src=\"Img/pic.png\" alt=\"Picture\" border=\"0\">"},
        {{S("a"), S(""), S("width=\"5\"")}, "<img src=\"Img/a.gif\" width=\"5\">"},
        {{S("a"), S("Say \"<b>\" & go")}, "<img src=\"Img/a.gif\" alt=\"Say &quot;&lt;b&gt;&quot; &amp; go\">"},
        {{S("C#1")}, "<img src=\"Img/C%231.gif\">"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(html, "AddImage", c.args), S(c.image));
    }
}

// Escape gives what SysUtils.TxtToHtml gives, which the report templates called before: the four
// characters HTML reads as markup as entities, everything else as it is.
TEST_F(HtmlReportScript, EscapeWritesTextsLiterally) {
    const struct {
        // A std::string and not a const char*, because one case holds a NUL: the explicit lengths
        // 5 and 8 keep the characters behind it, where a plain literal would end at "nul".
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"plain \x9Elu\x9D 'quoted'", "plain \x9Elu\x9D 'quoted'"},
        {"a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e"},
        {"&amp; &lt;", "&amp;amp; &amp;lt;"},
        {"<<\"\">>&", "&lt;&lt;&quot;&quot;&gt;&gt;&amp;"},
        {"breaks\r\nstay\n\r&", "breaks\r\nstay\n\r&amp;"},
        {std::string("nul\0<", 5), std::string("nul\0&lt;", 8)},
    };
    // Text that already holds entities is escaped again ("&amp;" becomes "&amp;amp;"), so callers
    // must pass raw text, and pass it once.
    for (const auto& c : cases) {
        EXPECT_EQ(Call(html, "Escape", {S(c.text)}), S(c.escaped)) << c.text;
        EXPECT_EQ(sysutils::TxtToHtml(c.text), c.escaped) << c.text;
    }
}

TEST_F(HtmlReportScript, WritesEndLinesWithBreaksAndEveryLineBreakBecomesABreak) {
    TZNAO& page = Page("p");
    // Writeln of "a" leaves two breaks behind the text, whereas Write adds none at its end.
    Do(page, "Writeln", {S("a")});
    Do(page, "Write", {S("b\r\nc\nd\re")});
    // CR LF counts as one break, and a lone LF or CR as one each, so "b\r\nc\nd\re" holds three
    // breaks and stays a single line of the page.
    EXPECT_EQ(Lines(0), (StringList{"a<br><br> ", "b<br> c<br> d<br> e"}));
    // BodyContent ends each line with CR LF, the last one included.
    EXPECT_EQ(Get(page, "BodyContent"), S("a<br><br> \r\nb<br> c<br> d<br> e\r\n"));
}

TEST_F(HtmlReportScript, DefaultStyleLivesUntilTheFirstNewAndCharsetStartsAsUtf8) {
    // A new object is needed here, because the fixture has already called New on html and so
    // dropped the default style.
    TZNAO_HTML fresh(styles.Path(), {});
    EXPECT_EQ(fresh.Styles().Count(), 1);
    EXPECT_EQ(fresh.Styles().Apply("Default", "x"), "x<br>\r\n");
    EXPECT_EQ(Get(fresh, "CharacterSet"), S("utf-8"));
    Do(fresh, "New");
    EXPECT_EQ(fresh.Styles().Count(), 0);
}

TEST_F(HtmlReportScript, ReportTemplates) {
    // Until a template is made current the property is Null, not an object, so a script has to
    // test it before using it.
    EXPECT_EQ(Get(html, "CurrentReportTemplate").Type(), VariantType::Null);
    TZNAO& full = Obj(Call(html, "DefineReportTemplate", {S("Full")}));
    EXPECT_EQ(Get(full, "InterfaceName"), S("THTMLReportTemplate"));
    EXPECT_EQ(Get(full, "Name"), S("Full"));
    EXPECT_EQ(Get(full, "CSS"), B(false));
    Put(full, "Caption", S("Full report"));
    Put(full, "CSS", B(true));
    // Names are compared without regard to case, so "fULL" collides with "Full"; the message
    // repeats the spelling that was asked for.
    ExpectScriptError(Try(html, "DefineReportTemplate", {S("fULL")}),
                      "HTML report style template fULL is already defined!", "DEFINEREPORTTEMPLATE");
    Do(html, "New");
    ASSERT_EQ(html.CountReportTemplates(), 1) << "New keeps the report templates";
    // The current template is set through the C++ object and then read through the script
    // property.
    html.SetCurrentReportTemplate(&html.ReportTemplate(0));
    EXPECT_EQ(Get(Obj(Get(html, "CurrentReportTemplate")), "Caption"), S("Full report"));
}

TEST_F(HtmlReportScript, CloseNumbersTheFramesThatExist) {
    Put(html, "FileName", S(OutFolder() + "rep.htm"));
    TZNAO& page = Page("p");
    Put(page, "FileName", S("p"));
    // Before Close a page has no numbered frames, so even index 0 is out of range and the range
    // reads 0..-1.
    ExpectScriptError(Try(page, "FrameName", {I(0)}), "Index 0 out of range 0..-1", "FRAMENAME");
    ExpectScriptError(Try(page, "FrameText", {I(0)}), "Index 0 out of range 0..-1", "FRAMETEXT");

    Do(html, "Close");
    EXPECT_EQ(Get(page, "CountFrames"), I(1));
    // FrameName counts the frames the page really has, while ExistsFrame takes a kind of frame.
    // With only a body, FrameName(0) is the body file "pB.htm", yet ExistsFrame(0) is false
    // because there is no top menu.
    EXPECT_EQ(Call(page, "FrameName", {I(0)}), S(OutFolder() + "pB.htm"));
    EXPECT_EQ(Call(page, "ExistsFrame", {I(0)}), B(false));
    EXPECT_EQ(Call(page, "ExistsFrame", {I(3)}), B(false));
    const std::string frameset = Text(page);
    EXPECT_NE(frameset.find("  <frameset rows=\"*\" border=\"0\">\r\n    <frame src = \"pB.htm\" name=\"body\""),
              std::string::npos)
        << frameset;
    ExpectScriptError(Try(page, "FrameName", {I(1)}), "Index 1 out of range 0..0", "FRAMENAME");

    // The title brings in the top frame (M) and the bookmark the left frame (R). A second Close
    // numbers the frames anew, and the body moves from index 0 to index 2.
    Put(html, "Title", S("T"));
    Do(page, "DefineBookmark", {S("b"), S("B")});
    Do(html, "Close");
    EXPECT_EQ(Get(page, "CountFrames"), I(3));
    // The list's element type is deduced from the first element alone, which is why only that one
    // spells out std::pair.
    for (const auto& [frame, name] : {std::pair(0, "pM.htm"), {1, "pR.htm"}, {2, "pB.htm"}}) {
        EXPECT_EQ(Call(page, "FrameName", {I(frame)}), S(OutFolder() + name));
    }

    // With the title gone again, the second page must be the reason for the top menu.
    Put(html, "Title", S(""));
    Page("q");
    Do(html, "Close");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Call(Obj(Call(html, "Pages", {I(i)})), "ExistsFrame", {I(0)}), B(true)) << "two pages: a top menu";
    }
}

TEST_F(HtmlReportScript, PagesWithoutStemsTakeTheReportsStemAndTheirNumber) {
    Put(html, "FileName", S(OutFolder() + "rep.htm"));
    // A bookmark on each of the three pages gives every one of them a left frame besides the top
    // menu and the body.
    for (const char* name : {"a", "b", "c"}) {
        Do(Page(name), "DefineBookmark", {S("m"), S("M")});
    }
    // Page 1 has its own stem, but the numbering still counts it: the pages around it become rep1
    // and rep3, and no rep2 appears.
    Put(html.HtmlPage(1), "FileName", S("own"));
    Do(html, "Close");
    EXPECT_EQ(Get(html.HtmlPage(0), "FileName"), S("rep1"));
    EXPECT_EQ(Get(html.HtmlPage(2), "FileName"), S("rep3"));
    const std::vector<fs::path> files = StoreReport(html);
    // A set drops duplicates, so equal sizes mean that no two frames or framesets were stored
    // under one name.
    EXPECT_EQ(std::set<fs::path>(files.begin(), files.end()).size(), files.size());
    // Three pages with a frameset and three frames each make twelve files, plus Img. The first
    // page's frameset is "rep.htm", the report's own name, although its frames are named after
    // "rep1".
    EXPECT_EQ(FolderNames(out.Path()),
              (std::vector<std::string>{"Img", "own.htm", "ownB.htm", "ownM.htm", "ownR.htm", "rep.htm", "rep1B.htm",
                                        "rep1M.htm", "rep1R.htm", "rep3.htm", "rep3B.htm", "rep3M.htm", "rep3R.htm"}));
}

TEST(HtmlStyleFolders, ScanListsDeeperFoldersFirstInNameOrderAndFollowsNoFolderLinks) {
    TempFolder root;
    // A sheet directly in the root is not a style; Find("root") below gives null.
    WriteFile(root / "root.css", "");
    WriteFile(root / "A/a.css", "");
    WriteFile(root / "A/B/b.css", "");
    // A "_print" sheet is no style of its own but becomes the printSheet of the style with the
    // same stem beside it.
    WriteFile(root / "A/B/b_print.css", "");
    WriteFile(root / "A/B/logo.gif", "");
    // The extension is matched in either case, and the dot in the folder's name does not keep the
    // folder from being scanned.
    WriteFile(root / "C.d/c.CSS", "");
    WriteFile(root / "C.d/d.css", "");
    // Followed, this link would lead the scan back to the root without end, and Z would list the
    // styles of A a second time.
    fs::create_directory_symlink(root.Path(), root / "A/B/up");
    fs::create_directory_symlink(root / "A", root / "Z");

    HtmlStyleFolders folders;
    folders.Scan(root.Path());
    std::vector<std::string> names;
    for (const HtmlStyle& style : folders.Styles()) {
        names.push_back(style.name);
    }
    // A/B comes before A because it lies deeper; C.d follows A by name, and c and d are in name
    // order within it.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "d"}));
    // The lookup ignores case. This is an ASSERT because the next line dereferences the result.
    ASSERT_NE(folders.Find("B"), nullptr);
    EXPECT_EQ(folders.Find("B")->printSheet, root / "A/B/b_print.css");
    // A style without a print sheet has an empty path there.
    EXPECT_EQ(folders.Find("a")->printSheet, fs::path());
    EXPECT_EQ(folders.Find("root"), nullptr);

    HtmlStyleFolders none;
    none.Scan({});
    EXPECT_TRUE(none.Empty()) << "an empty root is no root: the current folder is not scanned";
}

struct HtmlTable : HtmlReportScript {
    // The body lines of one drawn table.
    StringList Draw(bool css, bool headerRow, bool headerColumn, std::initializer_list<int> widths,
                    const std::vector<std::tuple<int, int, const char*, bool>>& cells) {
        // New drops the pages of an earlier call, so that Lines(0) below holds this table and
        // nothing else.
        Do(html, "New");
        Put(html, "CSS", B(css));
        TZNAO& page = Page("p");
        TZNAO& table = Obj(Call(page, "DefineTable", {B(headerRow), B(headerColumn)}));
        for (int width : widths) {
            Do(table, "DefineColumn", {I(width)});
        }
        // Each cell is row, column, text and whether it is defined as a head cell; rows and
        // columns count from 0.
        for (const auto& [row, column, text, head] : cells) {
            Do(table, head ? "DefineHeadCell" : "DefineCell", {I(row), I(column), S(text)});
        }
        Do(table, "Draw");
        return Lines(0);
    }
};

TEST_F(HtmlTable, CssCellsSpanToTheNextCellAndWidthsStandInTheFirstRowOnly) {
    // A cell reaches up to the next defined cell or the table's end: with three columns, "A" at 0
    // spans 2 - 0 = 2 and "x" at 1 spans 3 - 1 = 2, after an empty cell for column 0. "A" takes
    // the width of its first column, and a width of 0 writes no attribute. The last cell of a
    // styled table ends in three blanks, not four, in these expected lines.
    EXPECT_EQ(Draw(true, true, false, {20, 0, 50}, {{0, 0, "A", false}, {0, 2, "C", false}, {1, 1, "x", false}}),
              (StringList{
                  "<table class=\"tabformat\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"100%\">",
                  " ",
                  "  <tr>",
                  "    <td class=\"tabhead\"  width=\"20%\" colspan=\"2\"> A    </td>"
                  "    <td class=\"tabhead\"  width=\"50%\"> C    </td>  </tr>",
                  "  <tr>",
                  "    <td class=\"tabdata\" >    </td>    <td class=\"tabdata\"  colspan=\"2\"> x   </td>  </tr>",
                  "</table>",
                  "",
              }));
}

TEST_F(HtmlTable, CellsDefinedOutOfOrderAreDrawnInOrderAndTheFirstAtAPlaceStays) {
    // Place (1, 1) is defined twice: "d" came first and is drawn, and "again" is dropped without
    // an error.
    EXPECT_EQ(
        Draw(true, false, false, {0, 0},
             {{1, 1, "d", false}, {0, 1, "b", false}, {1, 1, "again", false}, {0, 0, "a", false}, {1, 0, "c", false}}),
        (StringList{
            "<table class=\"tabformat\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"100%\">",
            " ",
            "  <tr>",
            "    <td class=\"tabdata\" > a    </td>    <td class=\"tabdata\" > b    </td>  </tr>",
            "  <tr>",
            "    <td class=\"tabdata\" > c    </td>    <td class=\"tabdata\" > d   </td>  </tr>",
            "</table>",
            "",
        }));
}

// DefineTextCells defines the cells DefineCell would, from the column on, with the texts escaped; a
// refused call defines none of its cells (Draw would refuse a cell past the last column).
TEST_F(HtmlTable, TextCellsAreEscapedAndARefusedCallDefinesNone) {
    Put(html, "CSS", B(true));
    TZNAO& table = Obj(Call(Page("p"), "DefineTable", {B(false), B(false)}));
    for (int i = 0; i < 3; ++i) {
        Do(table, "DefineColumn", {I(0)});
    }
    // The texts go into consecutive columns from column 1 on, so the second one lands in column 2.
    Do(table, "DefineTextCells", {I(0), I(1), S("a<b"), S("\"&amp;\"")});
    // A call without texts is accepted and defines nothing, so it adds no row 1 to the drawing.
    Do(table, "DefineTextCells", {I(1), I(0)});
    // Integers are not converted from text ("1" is refused), and a missing argument is reported
    // like one of the wrong type. In the last case "x" would still fit at column 65535, but "y"
    // would need 65535 + 1 = 65536, so the whole call is refused.
    const struct {
        std::vector<Variant> args;
        const char* error;
    } refused[] = {
        {{S("1"), I(0), S("x")}, "DefineTextCells: argument 1 is no integer."},
        {{I(1)}, "DefineTextCells: argument 2 is no integer."},
        {{I(1), I(0), S("x"), I(5)}, "DefineTextCells: argument 4 is no text."},
        {{I(65536), I(0), S("x")}, "Row 65536 out of range 0..65535"},
        {{I(1), I(-1), S("x")}, "Column -1 out of range 0..65535"},
        {{I(1), I(65535), S("x"), S("y")}, "Column 65536 out of range 0..65535"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Try(table, "DefineTextCells", c.args).excepInfo.description, c.error);
    }
    // Most refused calls aimed at row 1, so a cell left over from one of them would show as a
    // second row or make Draw fail.
    Do(table, "Draw");
    EXPECT_EQ(Lines(0),
              (StringList{
                  "<table class=\"tabformat\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"100%\">",
                  " ",
                  "  <tr>",
                  "    <td class=\"tabdata\" >    </td>    <td class=\"tabdata\" > a&lt;b    </td>"
                  "    <td class=\"tabdata\" > &quot;&amp;amp;&quot;   </td>  </tr>",
                  "</table>",
                  "",
              }));
}

TEST_F(HtmlTable, PlainCellsCarryTheirFontAndEmptyRowsOneSpanningCell) {
    // The header column turns column 0 into th cells even where no cell was defined, as in row 0.
    // Row 1 has no cells and becomes one empty cell over both columns. In row 2 the cell spans 2 -
    // 0 = 2 columns and its line feed becomes a break.
    EXPECT_EQ(
        Draw(false, false, true, {30, 30}, {{0, 1, "h", true}, {2, 0, "a\nb", false}}),
        (StringList{
            "<table border=\"0\" cellpadding=\"6\" cellspacing=\"1\" width=\"100%\">",
            " ",
            "  <tr>",
            "    <th align=\"left\" valign=\"top\"  width=\"30%\" bgcolor=\"#FFFFCC\">"
            "    <font face=\"verdana, tahoma, arial\" color=\"#000000\" size=\"2\">    </font></th>"
            "    <th align=\"left\" valign=\"top\"  width=\"30%\" bgcolor=\"#FFFFCC\">"
            "    <font face=\"verdana, tahoma, arial\" color=\"#000000\" size=\"2\"> h    </font></th>  </tr>",
            "  <tr>",
            "    <td colspan=\"2\"></td>  </tr>",
            "  <tr>",
            "    <th align=\"left\" valign=\"top\"  colspan=\"2\" bgcolor=\"#FFFFCC\">"
            "    <font face=\"verdana, tahoma, arial\" color=\"#000000\" size=\"2\"> a<br> b    </font></th>  </tr>",
            "</table>",
            "",
        }));
}

fs::path GoldenFolder(bool css) {
    return SourceFolder() / "tests/scripting/reports/golden" / (css ? "html-css" : "html-plain");
}

TEST(HtmlGolden, TwoPageReportFilesByteForByte) {
    for (const bool css : {true, false}) {
        TempFolder styles;
        TempFolder out;
        MakeStyleRoot(styles.Path());
        TZNAO_HTML html(styles.Path(), {});
        WriteTwoPageReport(html, out.Path(), css);
        const std::vector<fs::path> files = StoreReport(html);
        // Two framesets and five frames. The loop below goes over the files written, so this count
        // is what notices a file that is no longer written.
        EXPECT_EQ(files.size(), 7u);
        for (const fs::path& file : files) {
            const fs::path golden = GoldenFolder(css) / file.filename();
            EXPECT_EQ(ReadFile(file), ReadFile(golden)) << golden;
        }
    }
}

// SaveFrameTo writes the bytes that passing each frame's text through the script writes: line
// breaks of every kind in the head and the title, a left frame that ends without one, text outside
// ASCII. It takes only the text stream and leaves the stream's lines.
TEST(HtmlSaveFrameTo, WritesWhatTheStreamWritesOfTheFrameTexts) {
    ObjectsFixture f;
    TTextStream stream{f.ui, f.settings};
    TempFolder styles;
    MakeStyleRoot(styles.Path());
    TZNAO_HTML html(styles.Path(), {});
    WriteTwoPageReport(html, f.Path("out"), true);
    // Holds a lone CR, a lone LF and a CR LF, and each must reach the file as CR LF. Both
    // properties change after the report was written and still show in the saved frames, so frame
    // texts are built when they are asked for.
    Put(html, "CharacterSet", S("utf\r8\n\r\n"));
    Put(html, "Title", S(cp1250::FromUtf8("Sales\nmodel \u017e\r")));
    f.Name("TextStream", stream);
    f.Name("HTML", html);
    // Leaves two loops open; each script that uses it closes them with "} }".
    const std::string eachFrame =
        "for (var i = 0; i < HTML.CountPages; i++) { var page = HTML.Pages(i); "
        "for (var f = 0; f < page.CountFrames; f++) { ";
    const auto saved = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(f.Path("out"))) {
            if (entry.path().extension() == ".htm") {
                files[entry.path().filename().string()] = ReadFile(entry.path());
                // Removing what was read makes the second run start without pages, so it cannot
                // pass on files left by the first.
                fs::remove(entry.path());
            }
        }
        return files;
    };
    f.Value(eachFrame + "TextStream.Text = page.FrameText(f); TextStream.SaveToFile(page.FrameName(f)); } } return 0;");
    const std::map<std::string, std::string> through = saved();
    // The text is set before the loops, so that the check of stream.Lines below shows whether
    // SaveFrameTo touched it.
    f.Value("TextStream.Text = 'kept'; " + eachFrame + "page.SaveFrameTo(f, TextStream); } } return 0;");
    const std::map<std::string, std::string> direct = saved();
    EXPECT_EQ(through.size(), 5u);
    EXPECT_NE(through.at("entB.htm").find("utf\r\n8\r\n\r\n"), std::string::npos) << through.at("entB.htm");
    EXPECT_NE(through.at("entM.htm").find("Sales\r\nmodel \xC5\xBE\r\n"), std::string::npos);
    // Compared as a bool, so that a failure does not print both maps in full.
    EXPECT_TRUE(direct == through);
    EXPECT_EQ(stream.Lines, StringList{"kept"});
    EXPECT_EQ(f.Error("HTML.Pages(0).SaveFrameTo(0, HTML)"), "SaveFrameTo writes through the TextStream object.");
}

struct HtmlClose : HtmlReportScript {
    // Close of one page with the output folder out; the error, empty when Close succeeded.
    std::string Close(bool css, const std::string& cssName, const std::string& folder) {
        Do(html, "New");
        Put(html, "CSS", B(css));
        Put(html, "CSSName", S(cssName));
        Put(html, "Path", S(folder));
        Page("p");
        // Try and not Do, because a failing Close is an expected outcome for many callers.
        const DispResult r = Try(html, "Close");
        // Close numbers the frames before it copies anything, so the count is 1 even when the
        // copying fails.
        EXPECT_EQ(html.HtmlPage(0).CountFrames(), 1) << "the frames are numbered all the same";
        return r.excepInfo.description;
    }
};

TEST_F(HtmlClose, CssOnCopiesBothSheetsUnderTheLinkedNameAndThePicturesIntoImg) {
    // Only pictures directly in the style's folder are copied: this one must not turn up in Img
    // below.
    WriteFile(styles / "Blue/Thumbs/deep.gif", kGif);
    EXPECT_EQ(Close(true, "BLUE", OutFolder()), "");
    // The style is found without regard to case, but the copies take the spelling of CSSName. The
    // pages link that spelling, and a file system that tells case apart would not find "blue.css"
    // under it.
    EXPECT_EQ(FolderNames(out.Path()), (std::vector<std::string>{"BLUE.css", "BLUE_print.css", "Img"}));
    EXPECT_EQ(ReadFile(out / "BLUE.css"), ReadFile(styles / "Blue/blue.css"));
    EXPECT_EQ(ReadFile(out / "BLUE_print.css"), ReadFile(styles / "Blue/blue_print.css"));
    EXPECT_EQ(FolderNames(out / "Img"), (std::vector<std::string>{"bullet.gif", "logo.gif"}));
    EXPECT_NE(Text(html.HtmlPage(0)).find("<frame"), std::string::npos);
}

TEST_F(HtmlClose, CssOffCopiesThePlainPictures) {
    // The content tells this picture from the one in Blue, which must not be used although CSSName
    // still names that style.
    WriteFile(styles / "None/logo.gif", "plain");
    EXPECT_EQ(Close(false, "Blue", OutFolder()), "");
    EXPECT_EQ(FolderNames(out.Path()), (std::vector<std::string>{"Img"}));
    EXPECT_EQ(ReadFile(out / "Img/logo.gif"), "plain");
}

TEST_F(HtmlClose, AReportFolderThatDoesNotExistIsNamedAndNotMade) {
    const std::string missing = OutFolder() + "deeper/";
    // The two modes fail at different steps: without a style the folder itself is reported, with
    // one the saving of the first sheet is.
    EXPECT_EQ(Close(false, "Blue", missing),
              "The report folder " + cp1250::FromUtf8((out / "deeper").string()) + " does not exist.");
    const std::string sheet = Close(true, "Blue", missing);
    EXPECT_NE(sheet.find("the folder \"" + (out / "deeper").string() + "\" does not exist"), std::string::npos)
        << sheet;
    EXPECT_EQ(FolderNames(out.Path()), std::vector<std::string>{});
}

TEST_F(HtmlClose, FailuresNameTheStyleOrFileAfterTheFramesAreNumbered) {
    EXPECT_EQ(Close(true, "Green", OutFolder()), "The HTML style Green is not in the style folders.");

    // Makes Blue.css a folder with a file in it, so that no sheet can be written under that name.
    WriteFile(out / "Blue.css/in-the-way", "");
    const std::string blocked = Close(true, "Blue", OutFolder());
    EXPECT_NE(blocked.find("Unable to save file \"" + OutFolder() + "Blue.css\""), std::string::npos) << blocked;
    EXPECT_FALSE(fs::exists(out / "Img")) << "a failed sheet copy skips the pictures";

    fs::remove_all(styles / "None");
    // Without a style the pictures come from the folder None, so its absence is an error even
    // though no style is named.
    EXPECT_EQ(Close(false, "", OutFolder()),
              "The style folder " + cp1250::FromUtf8((styles / "None").string()) + " does not exist.");
}

TEST_F(HtmlClose, WithoutOutputFolderNothingIsWrittenIntoTheCurrentFolder) {
    TempFolder current;
    const fs::path before = fs::current_path();
    // With an empty path, names such as "Blue.css" would resolve against the current folder; an
    // empty temporary one makes any stray file visible.
    fs::current_path(current.Path());
    // An empty Path set by the script does not fall back on the default folder "/reports".
    EXPECT_EQ(Close(true, "Blue", ""), "The report has no output folder.");
    EXPECT_EQ(Close(false, "", ""), "The report has no output folder.");
    TZNAO_HTML unstyled({}, {});
    Do(unstyled, "New");
    EXPECT_TRUE(Try(unstyled, "Close").Succeeded()) << "without a style root there is nothing to copy";
    // Set back before the temporary folder is removed; the checks above are EXPECTs, which go on
    // after a failure, so this line is still reached.
    fs::current_path(before);
    EXPECT_TRUE(FolderNames(current.Path()).empty());
}

}  // namespace
}  // namespace zentaro::testing
