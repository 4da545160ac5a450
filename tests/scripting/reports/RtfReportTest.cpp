/*
 * Checks the RTF report object by calling its members the way a script does and comparing the
 * lines it produces. Text goes straight into the document, while a table is first collected
 * through DefineTable, DefineColumn and DefineCell and becomes lines only in DrawTable, two for
 * each row: the cell definitions, then the contents. The fixture calls New before each of its
 * tests, because the document's members refuse to work without it, and checks the structure of the
 * whole text afterwards. Tests about the state before New, or about saving through a text stream,
 * therefore do without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ReportCalls.h"
#include "model/common/Cp1250.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/objects/TTextStream.h"
#include "scripting/reports/TRtfDocument.h"
#include "scripting/reports/TZNAO_Rtf.h"
#include "support/RtfStructure.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

std::string Golden(const std::string& name) {
    return ReadFile(SourceFolder() / "tests/scripting/reports/golden" / name);
}

// The start of each row's definition line; the cell properties and right edges follow it.
const std::string kRow = "\\pard\\fs20\\trowd\\trql\\trgaph108\\trrh20\\trleft0";

struct Rtf : ::testing::Test {
    Rtf() { Do(rtf, "New"); }
    // Runs after every test of the fixture, so even a test that looks at a single line fails if
    // the whole text is not well-formed RTF.
    ~Rtf() override { EXPECT_EQ(RtfStructureError(Text(rtf)), ""); }

    // The document's lines as the script left them, without header and footer.
    StringList Lines() const { return rtf.RtfDocument().Lines(); }
    // The widths are shares of the room between the margins, not twips. DefineColumn and
    // DefineCell are called on rtf and go to the table defined last.
    TZNAO& Table(bool headerRow, bool headerColumn, std::initializer_list<int> widths) {
        TZNAO& table = Obj(Call(rtf, "DefineTable", {B(headerRow), B(headerColumn)}));
        for (int width : widths) {
            Do(rtf, "DefineColumn", {I(width)});
        }
        return table;
    }

    TZNAO_Rtf rtf;
};

TEST_F(Rtf, AnEmptyDocumentIsTheHeaderAndTheClosingBrace) {
    Do(rtf, "Close");
    EXPECT_EQ(Text(rtf), Golden("empty-default.rtf"));

    Do(rtf, "New");
    Put(rtf, "CodePage", S("1252"));
    Put(rtf, "LanguageId", S("1033"));
    Put(rtf, "CharacterSet", S("0"));
    rtf.SetPortrait(false);
    Do(rtf, "Close");
    EXPECT_EQ(Text(rtf), Golden("empty-1252-landscape.rtf"));
}

// Bytes are read as code page 1250 and written as Unicode escapes: 0x8E is U+017D, hence 381. 0x81
// has no character there and keeps its own number, 129. Braces and control words pass through
// unchanged, so scripts can write raw RTF.
TEST_F(Rtf, TextIsAsciiWithLineBreaksAsParagraphs) {
    const struct {
        const char* member;
        const char* text;
        const char* line;
    } cases[] = {
        {"Writeln", "a\r\nb", "a\\par b\\par"},
        {"Writeln", "a\nb", "a\\par b\\par"},
        {"Write", "a\rb\n\n", "a\\par b\\par \\par "},
        {"Write", "Caf\xE9", "Caf\\u233?"},
        {"Write", "\x8E", "\\u381?"},
        {"Write", "\x80\x99\x81", "\\u8364?\\u8482?\\u129?"},
        {"Write", "{\\b bold}", "{\\b bold}"},
    };
    // The document grows with each case, so only its last line is compared.
    for (const auto& c : cases) {
        Do(rtf, c.member, {S(c.text)});
        EXPECT_EQ(Lines().back(), c.line);
    }
    // With two arguments the first names a style, whose formatting goes before the text.
    Do(rtf, "Writeln", {S("Default"), S("t")});
    EXPECT_EQ(Lines().back(), "\\pard\\fs24 t\\par\\par");
}

TEST_F(Rtf, BookmarkAndReferenceTexts) {
    Do(rtf, "DefineBookmark", {S("b1"), S("Chapter")});
    EXPECT_EQ(Call(rtf, "SetBookmark", {S("b1")}), S("{\\*\\bkmkstart b1}Chapter{\\*\\bkmkend b1}"));
    EXPECT_EQ(Call(rtf, "CallBookmark", {S("b1")}), S("{\\field {\\*\\fldinst REF b1\\\\h\\\\*MERGEFORMAT }"
                                                      "{\\fldrslt Chapter}}"));
}

TEST_F(Rtf, TableRowsWithHeaderRowFramesAndShading) {
    Table(true, false, {1, 1, 2});
    // Defined ahead of the header cells on purpose: the order of definition must not matter, only
    // row and column.
    Do(rtf, "DefineCell", {I(1), I(2), S("f")});
    Do(rtf, "DefineCell", {I(0), I(0), S("A")});
    Do(rtf, "DefineCell", {I(0), I(1), S("B")});
    Do(rtf, "DefineCell", {I(0), I(2), S("C")});
    Do(rtf, "DefineCell", {I(1), I(0), S("d")});
    Do(rtf, "DrawTable");
    // The page leaves 9334 twips for 4 shares. One share is rounded down to 2333, which puts the
    // edges at 2333, 4666 and 9332. Row 1 has no cell in column 1, so "d" stretches over it and
    // ends at 4666. Outer borders are double and inner ones thick; a cell leaves out the top or
    // left border that its neighbour already draws.
    const StringList expected = {
        kRow +
            "\\clvertalc\\clshdng1000\\clbrdrt\\brdrdb\\clbrdrl\\brdrdb\\clbrdrb\\brdrth\\clbrdrr\\brdrth\\cellx2333"
            "\\clvertalc\\clshdng1000\\clbrdrt\\brdrdb\\clbrdrb\\brdrth\\clbrdrr\\brdrth\\cellx4666"
            "\\clvertalc\\clshdng1000\\clbrdrt\\brdrdb\\clbrdrb\\brdrth\\clbrdrr\\brdrdb\\cellx9332",
        "\\b A\\pard\\keepn\\intbl\\cell\\b B\\pard\\keepn\\intbl\\cell\\b C\\pard\\keepn\\intbl\\cell\\row",
        kRow +
            "\\clvertalc\\clshdng0\\clbrdrl\\brdrdb\\clbrdrb\\brdrdb\\clbrdrr\\brdrth\\cellx4666"
            "\\clvertalc\\clshdng0\\clbrdrb\\brdrdb\\clbrdrr\\brdrdb\\cellx9332",
        "\\b0 d\\pard\\intbl\\cell\\b0 f\\pard\\intbl\\cell\\row",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(Rtf, FillerBeforeTheFirstCellAndARowWithoutCells) {
    rtf.SetFrames(false);
    rtf.SetGrayCells(false);
    Table(false, false, {1, 1, 1, 1});
    Do(rtf, "DefineCell", {I(0), I(2), S("x")});
    Do(rtf, "DefineCell", {I(2), I(0), S("y")});
    Do(rtf, "DrawTable");
    // Row 0 starts at column 2, so an empty filler covers columns 0 and 1 up to 4666 and "x" takes
    // the rest. Row 1 has no cells and becomes one filler over the full width, which keeps the row
    // in place. Only the last row lacks \\keepn, so the table holds together on a page.
    const StringList expected = {
        kRow + "\\clvertalc\\cellx4666\\clvertalc\\cellx9332",
        "\\b0\\pard\\keepn\\intbl\\cell\\b0 x\\pard\\keepn\\intbl\\cell\\row",
        kRow + "\\clvertalc\\cellx9332",
        "\\pard\\keepn\\intbl\\cell\\row",
        kRow + "\\clvertalc\\cellx9332",
        "\\b0 y\\pard\\intbl\\cell\\row",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(Rtf, KeepNextFramesAndShadingSwitches) {
    struct Case {
        bool keepNext;
        bool frames;
        bool gray;
    };
    // Each case turns off exactly one of the three switches, so a switch that affects another one
    // shows up.
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.keepNext << c.frames << c.gray);
        Do(rtf, "New");
        rtf.SetFrames(c.frames);
        rtf.SetGrayCells(c.gray);
        Table(true, true, {1, 1});
        Put(rtf, "CellKeepNext", B(c.keepNext));
        EXPECT_EQ(Get(rtf, "CellKeepNext"), B(c.keepNext));
        Do(rtf, "DefineCell", {I(0), I(0), S("h")});
        Do(rtf, "DefineCell", {I(1), I(1), S("d")});
        Do(rtf, "DrawTable");
        const StringList lines = Lines();
        ASSERT_EQ(lines.size(), 4u);
        // The header row stays with the row after it whatever CellKeepNext says; the property
        // decides only about the last row.
        EXPECT_NE(lines[1].find("\\keepn"), std::string::npos);
        EXPECT_EQ(lines[3].find("\\keepn") != std::string::npos, c.keepNext);
        for (const std::string& line : {lines[0], lines[2]}) {
            EXPECT_EQ(line.find("\\clbrdr") != std::string::npos, c.frames);
            EXPECT_EQ(line.find("\\clshdng") != std::string::npos, c.gray);
        }
        EXPECT_EQ(lines[1].rfind("\\b h", 0), 0u);
        // Searched for rather than expected at the start, because a filler for column 0 comes
        // before "d" in this row.
        EXPECT_NE(lines[3].find("\\b0 d"), std::string::npos);
    }
}

TEST_F(Rtf, EdgesOfAWidePageDoNotWrap) {
    // The margins take 2906 twips, leaving 97094, or 48547 a column. The first edge is beyond a
    // signed 16-bit number and the second beyond an unsigned one, so narrower arithmetic would
    // give wrong edges.
    Put(rtf, "Width", I(100000));
    Table(false, false, {1, 1});
    Do(rtf, "DefineCell", {I(0), I(0), S("a")});
    Do(rtf, "DefineCell", {I(0), I(1), S("b")});
    Do(rtf, "DrawTable");
    EXPECT_NE(Lines()[0].find("\\cellx48547\\"), std::string::npos) << Lines()[0];
    EXPECT_TRUE(Lines()[0].ends_with("\\cellx97094")) << Lines()[0];
}

// The right edges of a row's cells ("\\cellx" values) in its definition line.
std::vector<int64_t> CellEdges(const std::string& definition) {
    std::vector<int64_t> edges;
    for (size_t at = definition.find("\\cellx"); at != std::string::npos; at = definition.find("\\cellx", at + 1)) {
        // Six characters make up the control word; stoll then reads the digits and stops at the
        // next backslash or the end of the line.
        edges.push_back(std::stoll(definition.substr(at + 6)));
    }
    return edges;
}

// Narrow declared columns still hold their longest text on one line; a long description takes
// what is left of the page.
TEST_F(Rtf, AColumnIsNeverNarrowerThanItsLongestText) {
    // By shares alone, one of 14 parts of 9334 is 666 twips: "Key" would get 666 but needs 936,
    // and "Name" would get 1332 but needs 1536. The first four columns need 5400 together, which
    // leaves about 3934 for the description.
    Table(true, false, {2, 2, 1, 1, 8});
    const char* head[] = {"Name", "Data type", "Key", "NOT NULL", "Description"};
    const char* row[] = {"customer_id", "varchar(100)", "PK, FK", "Yes",
                         ("{\\*\\bkmkstart d}A long description of the column{\\*\\bkmkend d} that goes on and on "
                          "and on, well past the width of any page this report could be printed on.")};
    for (int c = 0; c < 5; ++c) {
        Do(rtf, "DefineCell", {I(0), I(c), S(head[c])});
        Do(rtf, "DefineCell", {I(1), I(c), S(row[c])});
    }
    Do(rtf, "DrawTable");
    const std::vector<int64_t> edges = CellEdges(Lines()[0]);
    ASSERT_EQ(edges.size(), 5u);
    // Both rows must share their edges, so the widths have to come from the texts of the whole
    // table and not row by row.
    EXPECT_EQ(CellEdges(Lines()[2]), edges);
    // Room for the text at 120 twips a character (132 in bold), and 108 on each side.
    const int64_t needs[] = {216 + 11 * 120, 216 + 12 * 120, 216 + 6 * 120, 216 + 8 * 132};
    int64_t left = 0;
    for (int c = 0; c < 4; ++c) {
        EXPECT_GE(edges[c] - left, needs[c]) << head[c];
        left = edges[c];
    }
    EXPECT_GT(edges[4] - edges[3], edges[3] - edges[2]);
    EXPECT_LE(edges[4], 9334);
    // Rounding down may lose up to a twip in each of the five columns.
    EXPECT_GE(edges[4], 9334 - 5);
}

TEST_F(Rtf, DrawTableKeepsOneCellPerPlace) {
    rtf.SetFrames(false);
    Table(false, false, {1});
    Do(rtf, "DefineCell", {I(0), I(0), S("first")});
    // A second cell for the same place does not replace the first, and it is not drawn beside it
    // either.
    Do(rtf, "DefineCell", {I(0), I(0), S("second")});
    Do(rtf, "DefineCell", {I(1), I(0), S("next")});
    Do(rtf, "DrawTable");
    const StringList lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "\\b0 first\\pard\\keepn\\intbl\\cell\\row");
    EXPECT_EQ(lines[3], "\\b0 next\\pard\\intbl\\cell\\row");
}

TEST_F(Rtf, TheCurrentTableStaysWhenTheTablesBeforeItAreLetGo) {
    rtf.SetFrames(false);
    // The reference returned by Table is dropped at once, so from the second round on nothing but
    // the document can hold the earlier tables. The newest one must survive, since DefineCell and
    // DrawTable still work on it.
    for (int i = 0; i < 150; ++i) {
        Table(false, false, {1});
    }
    Do(rtf, "DefineCell", {I(0), I(0), S("last")});
    Do(rtf, "DrawTable");
    EXPECT_EQ(Lines().back(), "\\b0 last\\pard\\intbl\\cell\\row");
    EXPECT_LT(rtf.RtfDocument().CountTables(), 150) << "no script holds the others";
}

TEST_F(Rtf, RefusedCallsLeaveTheDocumentAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Rtf&)> setUp;
        const char* member;
        std::vector<Variant> args;
        const char* message;
    };
    const auto cell = [](Rtf& f) { Do(f.rtf, "DefineCell", {I(0), I(0), S("a")}); };
    const std::vector<Case> cases = {
        {"widths adding up to 0",
         [&](Rtf& f) {
             // 256 counts as 0 here, as it does when a width is cut to eight bits, so the sum is 0
             // and there is nothing to divide the page by.
             f.Table(false, false, {0, 256});
             cell(f);
         },
         "DrawTable",
         {},
         "The column widths of the table add up to 0."},
        {"margins wider than the page",
         [&](Rtf& f) {
             // Together 14000 twips, more than the default page width of 12240.
             Put(f.rtf, "LeftMargin", I(7000));
             Put(f.rtf, "RightMargin", I(7000));
             f.Table(false, false, {1});
             cell(f);
         },
         "DrawTable",
         {},
         "The margins leave no room for the table."},
        {"a cell outside the columns",
         [&](Rtf& f) {
             f.Table(false, false, {1, 1, 1});
             cell(f);
             // DefineCell accepts a column that does not exist, because columns may still be
             // added; DrawTable is what refuses it. A negative row, in a later case, is refused by
             // DefineCell itself.
             Do(f.rtf, "DefineCell", {I(0), I(3), S("b")});
         },
         "DrawTable",
         {},
         "The cell in row 0, column 3 lies outside the table's 3 columns."},
        {"no cells", [&](Rtf& f) { f.Table(false, false, {1}); }, "DrawTable", {}, "The table has no cells."},
        {"no columns",
         [&](Rtf& f) {
             f.Table(false, false, {});
             cell(f);
         },
         "DrawTable",
         {},
         "The table has no columns."},
        {"a row below 0",
         [&](Rtf& f) { f.Table(false, false, {1}); },
         "DefineCell",
         {I(-1), I(0), S("t")},
         "Row -1 out of range 0..65535"},
        {"no table", nullptr, "DefineColumn", {I(1)}, "No table defined."},
        {"no table", nullptr, "DefineCell", {I(0), I(0), S("t")}, "No table defined."},
        {"no table", nullptr, "DrawTable", {}, "No table defined."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Do(rtf, "New");
        // A marker line: if a refused call had already added part of a table, the document would
        // hold more than this line.
        Do(rtf, "Write", {S("before")});
        // Cases without a table pass nullptr, and calling an empty std::function would throw.
        if (c.setUp) {
            c.setUp(*this);
        }
        ExpectScriptError(Try(rtf, c.member, c.args), c.message, cp1250::UpperAscii(c.member));
        EXPECT_EQ(Lines(), StringList{"before"});
    }
    ExpectScriptError(GetProp(rtf, "CellKeepNext"), "No table defined.", "CELLKEEPNEXT");
    ExpectScriptError(PutProp(rtf, "CellKeepNext", B(true)), "No table defined.", "CELLKEEPNEXT");
}

TEST(RtfBeforeNew, MembersOfTheDocumentSayThatThereIsNone) {
    TZNAO_Rtf rtf;
    for (const char* member : {"Write", "Writeln", "DefineTable", "DrawTable", "SetBookmark"}) {
        // Each member gets arguments of the number and kind it takes, so that the missing document
        // is the error reported and not a wrong call.
        const std::vector<Variant> args = std::string(member) == "DefineTable" ? std::vector{B(true), B(true)}
                                          : std::string(member) == "DrawTable" ? std::vector<Variant>{}
                                                                               : std::vector{S("t")};
        ExpectScriptError(Try(rtf, member, args), "No document: call New first.", cp1250::UpperAscii(member));
    }
    ExpectScriptError(GetProp(rtf, "Text"), "No document: call New first.", "TEXT");
    Do(rtf, "Close");
    EXPECT_EQ(Get(rtf, "Width"), I(12240)) << "page settings are there before New";
}

// Escape gives what the shared escaping script gives: a backslash first, then braces, then CR LF,
// a lone LF and a lone CR each as one paragraph mark. A table's DefineTextCells defines the cells
// that DefineCell defines with the escaped texts.
TEST_F(Rtf, EscapeAndTextCellsWriteTextsLiterally) {
    // The backslash goes first because the braces are escaped with backslashes, which a later pass
    // would double. CR LF goes before the single characters so that a pair gives one mark: CR, CR
    // LF, LF, CR make four, while LF followed by CR makes two. Bytes above ASCII stay as they are,
    // since only writing converts them.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"plain \x9Elu\x9D", "plain \x9Elu\x9D"},
        {"C:\\a\\{b}", "C:\\\\a\\\\\\{b\\}"},
        {"}{\\", "\\}\\{\\\\"},
        {"a\r\nb\nc\rd", "a\\par b\\par c\\par d"},
        {"\r\r\n\n\r", "\\par \\par \\par \\par "},
        {"\n\r{", "\\par \\par \\{"},
    };
    // The row drawn from texts after a first cell "x".
    const auto drawn = [this](const std::vector<const char*>& texts, bool escape) {
        TZNAO& table = Table(false, false, {1, 1, 1, 1, 1, 1, 1, 1});
        std::vector<Variant> args{I(0), I(1)};
        for (const char* text : texts) {
            args.push_back(S(text));
        }
        Do(rtf, "DefineCell", {I(0), I(0), S("x")});
        if (escape) {
            Do(table, "DefineTextCells", args);
        } else {
            // The first two arguments are the row and the first column, so argument 2 belongs in
            // column 1, next to the "x".
            for (size_t i = 2; i < args.size(); ++i) {
                Do(rtf, "DefineCell", {I(0), I(static_cast<int>(i) - 1), args[i]});
            }
        }
        Do(rtf, "DrawTable");
        const StringList lines = Lines();
        // Earlier drawings are still in the document, so only the two lines of the row just drawn
        // are taken.
        return StringList(lines.end() - 2, lines.end());
    };
    std::vector<const char*> texts;
    std::vector<const char*> escaped;
    for (const auto& c : cases) {
        EXPECT_EQ(Call(rtf, "Escape", {S(c.text)}), S(c.escaped)) << c.text;
        texts.push_back(c.text);
        escaped.push_back(c.escaped);
    }
    EXPECT_EQ(drawn(texts, true), drawn(escaped, false));
}

// SaveTo writes the bytes that passing the text through the script writes, line breaks inside a
// line (here in the header) and text outside ASCII included, and takes only the text stream.
TEST(RtfSaveTo, WritesWhatTheStreamWritesOfTheDocumentsText) {
    ObjectsFixture f;
    TTextStream stream{f.ui, f.settings};
    TZNAO_Rtf rtf;
    f.Name("TextStream", stream);
    f.Name("Rtf", rtf);
    f.Value(
        "Rtf.New('t'); Rtf.CodePage = '12\\r52\\n\\r\\n\u017e\\r'; Rtf.Write('Default', 'a\\nb'); "
        "Rtf.Writeln('\u017elu\u0165'); Rtf.Close(); return 0;");
    f.Value("TextStream.FileName = 'through.rtf'; TextStream.Text = Rtf.Text; TextStream.Save(); return 0;");
    // The stream is cleared first, so the second file can get its text only from the document.
    f.Value("TextStream.Clear(); TextStream.FileName = 'direct.rtf'; Rtf.SaveTo(TextStream); return 0;");
    const std::string written = ReadFile(f.Path("through.rtf"));
    EXPECT_NE(written.find("12\r\n52\r\n\r\n\xC5\xBE\r\n"), std::string::npos) << written;
    EXPECT_TRUE(ReadFile(f.Path("direct.rtf")) == written);
    EXPECT_TRUE(stream.Lines.empty()) << "the stream's lines stay";
    EXPECT_EQ(f.Error("Rtf.SaveTo(Rtf)"), "SaveTo writes through the TextStream object.");
}

}  // namespace
}  // namespace zentaro::testing
