/*
 * Drives report, page and table objects by member name, as a script does, and reads the outcome
 * back from a page's Text property. The fixture runs New on a report, DefinePage then supplies
 * pages, and DefineTable on a page supplies tables. Written text reaches the page at once, whereas
 * cells are only collected in the table until Draw lays them out. Refused calls are checked for
 * their message and upper-case member name, and refused writes and draws also for leaving the page
 * text as it was.
 */
#include <gtest/gtest.h>

#include "ReportCalls.h"
#include "TestFormat.h"
#include "model/common/Cp1250.h"

namespace zentaro::testing {
namespace {

struct ReportBase : ::testing::Test {
    ReportBase() { Do(report, "New"); }
    // The returned reference lasts only until the next New, which removes the report's pages.
    TZNAO& Page(const std::string& name) { return Obj(Call(report, "DefinePage", {S(name)})); }

    TTestReport report;
};

// The test format shows a line break within the text as a slash, so "b\r\nc" stays on one line as
// b/c. Writeln appends its break before that conversion, which is why d comes out as d/ and is
// then followed by the line end that a plain Write gets too.
TEST_F(ReportBase, EveryWriteIsOneLineAndWritelnEndsTheLineBeforeTheConversion) {
    TZNAO& page = Page("p");
    Do(page, "Write", {S("a")});
    Do(page, "Write", {S("b\r\nc")});
    Do(page, "Writeln", {S("d")});
    EXPECT_EQ(Text(page), "a\r\nb/c\r\nd/\r\n");
}

TEST_F(ReportBase, StylesWrapTheTextAndTheirNamesCompareExactly) {
    TZNAO& page = Page("p");
    // The arguments are the name, the text put before and the text put after. Bold and bold are
    // two styles because case counts, so BOLD below matches neither of them.
    Do(report, "DefineStyle", {S("Bold"), S("<b>"), S("</b>")});
    Do(report, "DefineStyle", {S("bold"), S("<B>"), S("</B>")});
    Do(page, "Write", {S("Bold"), S("x")});
    Do(page, "Writeln", {S("bold"), S("y")});
    EXPECT_EQ(Text(page), "<b>x</b>\r\n<B>y</B>/\r\n");

    ExpectScriptError(Try(report, "DefineStyle", {S("Bold"), S(""), S("")}), "Style Bold is already defined !",
                      "DEFINESTYLE");
    ExpectScriptError(Try(page, "Write", {S("x"), S("t")}), "Undefined style x !", "WRITE");
    ExpectScriptError(Try(page, "Writeln", {S("BOLD"), S("t")}), "Undefined style BOLD !", "WRITELN");
    EXPECT_EQ(Text(page), "<b>x</b>\r\n<B>y</B>/\r\n") << "a refused write adds nothing";
}

TEST_F(ReportBase, NewRemovesStylesAndPagesAndScriptsLoseTheirPages) {
    Do(report, "DefineStyle", {S("s"), S(""), S("")});
    // The variant stands for a script variable that outlives its page. After New its handle can
    // still be asked for members, but it answers with the object-gone message.
    const Variant old = Call(report, "DefinePage", {S("p")});
    Do(report, "New", {S("caption")});
    EXPECT_EQ(Get(report, "CountPages"), I(0));
    EXPECT_EQ(report.Caption(), "caption");
    // Page q is defined after New, so the refusal shows that the styles were dropped along with
    // the old pages.
    ExpectScriptError(Try(Page("q"), "Write", {S("s"), S("t")}), "Undefined style s !", "WRITE");
    DispId id = kDispIdUnknown;
    EXPECT_EQ(old.AsDispatch().GetIDsOfNames({"Write"}, id).excepInfo.description, kObjectGoneMessage);
}

TEST_F(ReportBase, BookmarksByNameAndIndex) {
    TZNAO& page = Page("p");
    Do(page, "DefineBookmark", {S("Top"), S("first")});
    Do(page, "DefineBookmark", {S("top"), S("second")});
    EXPECT_EQ(Get(page, "CountBookmarks"), I(2));
    EXPECT_EQ(Call(page, "SetBookmark", {S("Top")}), S("<Top:first>"));
    EXPECT_EQ(Call(page, "SetBookmark", {S("top")}), S("<top:second>"));
    EXPECT_EQ(Call(page, "CallBookmark", {S("top")}), S("->top"));
    // A number picks a bookmark by its zero-based place in the order of definition, a string by
    // its exact name. With two bookmarks the valid places are 0 and 1, so 2 and -1 are refused
    // below.
    EXPECT_EQ(Call(page, "CallBookmark", {I(0)}), S("->Top"));

    ExpectScriptError(Try(page, "DefineBookmark", {S("Top"), S("")}), "Bookmark Top is already defined !",
                      "DEFINEBOOKMARK");
    ExpectScriptError(Try(page, "SetBookmark", {S("TOP")}), "Undefined bookmark TOP !", "SETBOOKMARK");
    ExpectScriptError(Try(page, "CallBookmark", {S("x")}), "Undefined bookmark x !", "CALLBOOKMARK");
    ExpectScriptError(Try(page, "CallBookmark", {I(2)}), "Index 2 out of range 0..1", "CALLBOOKMARK");
    ExpectScriptError(Try(page, "CallBookmark", {I(-1)}), "Index -1 out of range 0..1", "CALLBOOKMARK");
}

TEST_F(ReportBase, CloseWrapsEveryPageEvenAnEmptyOne) {
    TZNAO& written = Page("a");
    TZNAO& empty = Page("b");
    Do(written, "Write", {S("x")});
    Do(report, "Close");
    EXPECT_EQ(Text(written), "HEAD\r\nx\r\nFOOT\r\n");
    EXPECT_EQ(Text(empty), "HEAD\r\nFOOT\r\n");
}

TEST_F(ReportBase, PagesByIndexAndUniqueNames) {
    Page("a");
    Page("b");
    Page("c");
    EXPECT_EQ(Get(report, "CountPages"), I(3));
    EXPECT_EQ(Get(Obj(Call(report, "Pages", {I(1)})), "Title"), S("b"));
    ExpectScriptError(Try(report, "Pages", {I(-1)}), "Index -1 out of range 0..2", "PAGES");
    ExpectScriptError(Try(report, "Pages", {I(3)}), "Index 3 out of range 0..2", "PAGES");
    ExpectScriptError(Try(report, "DefinePage", {S("b")}), "Page b is already defined !", "DEFINEPAGE");
    // Page names must be unique but are compared with case, so B is accepted although b exists.
    EXPECT_EQ(Get(Page("B"), "Title"), S("B"));
}

TEST_F(ReportBase, ObjectsAnswerOnlyTheirOwnMembers) {
    TZNAO& page = Page("p");
    // GetInterfaceName works from C++, yet neither InterfaceName nor Members may be reachable by
    // name from a script. The loop checks this on a report, a page and a table.
    for (TZNAO* object : {static_cast<TZNAO*>(&report), &page, &Obj(Call(page, "DefineTable", {B(0), B(0)}))}) {
        SCOPED_TRACE(object->GetInterfaceName());
        EXPECT_EQ(GetProp(*object, "InterfaceName").status, DispStatus::MemberNotFound);
        EXPECT_EQ(GetProp(*object, "Members").status, DispStatus::MemberNotFound);
    }
    EXPECT_EQ(report.GetInterfaceName(), "IMultiPageReport");
    EXPECT_EQ(page.GetInterfaceName(), "IDocument");
}

struct TableFixture : ReportBase {
    // The base constructor has already run New, so the page can be defined here. The reference is
    // bound once, so a test on this fixture that called New again would be left with a removed
    // page.
    TableFixture() : page(Page("p")) {}
    TZNAO& Table(bool headerRow, bool headerColumn) {
        return Obj(Call(page, "DefineTable", {B(headerRow), B(headerColumn)}));
    }
    TZNAO& page;
};

TEST_F(TableFixture, DrawSortsKeepsOneCellPerPlaceAndLaysOutTheRows) {
    TZNAO& table = Table(true, false);
    for (int width : {10, 20, 30}) {
        Do(table, "DefineColumn", {I(width)});
    }
    // The cells are given out of order as row, column, text. After sorting, a cell stretches up to
    // the next cell in its row or to the last column: b at 0 covers 0-1 because c stands at 2. The
    // first cell defined for a place wins, so "dup" is dropped, and so is "later" together with
    // its head flag.
    Do(table, "DefineCell", {I(3), I(1), S("h")});
    Do(table, "DefineCell", {I(1), I(2), S("c")});
    Do(table, "DefineCell", {I(0), I(0), S("a")});
    Do(table, "DefineCell", {I(0), I(0), S("dup")});
    Do(table, "DefineCell", {I(1), I(0), S("b")});
    Do(table, "DefineHeadCell", {I(3), I(1), S("later")});
    Do(table, "Draw");
    // Row 2 has no cell; row 3's filler takes its first cell's head flag.
    EXPECT_EQ(Text(page), "0: [0-2 H a]\r\n1: [0-1 b] [2-2 c]\r\n2:\r\n3: [0-0 -] [1-2 h]\r\n");

    Do(table, "Draw");
    EXPECT_EQ(Text(page),
              "0: [0-2 H a]\r\n1: [0-1 b] [2-2 c]\r\n2:\r\n3: [0-0 -] [1-2 h]\r\n"
              "0: [0-2 H a]\r\n1: [0-1 b] [2-2 c]\r\n2:\r\n3: [0-0 -] [1-2 h]\r\n")
        << "a drawn table keeps its cells";
}

TEST_F(TableFixture, ATableAScriptHoldsStaysUsableWhileTheOthersAreLetGo) {
    // Holding the handle is what marks this table as in use by a script. The 300 tables defined in
    // the loop are dropped at once, so the page may let go of them, and the count below must have
    // fallen short of 300.
    const DispatchHandle held = Table(true, false).GetDispatch();
    for (int i = 0; i < 300; ++i) {
        Table(false, false);
    }
    EXPECT_LT(static_cast<TDocument&>(page).CountTables(), 300);
    ASSERT_TRUE(held.IsAlive());
    TZNAO& table = *held.Get();
    Do(table, "DefineColumn", {I(10)});
    Do(table, "DefineCell", {I(0), I(0), S("a")});
    Do(table, "Draw");
    EXPECT_EQ(Text(page), "0: [0-0 H a]\r\n");
}

TEST_F(TableFixture, HeadCellsHeaderColumnAndAnEmptyTable) {
    TZNAO& table = Table(false, true);
    Do(table, "Draw");
    EXPECT_EQ(Text(page), "") << "no cells: nothing, not even a column check";
    Do(table, "DefineColumn", {I(1)});
    Do(table, "DefineColumn", {I(1)});
    Do(table, "DefineCell", {I(0), I(0), S("a")});
    Do(table, "DefineHeadCell", {I(0), I(1), S("b")});
    // Row 1 has no cell in column 0, so a filler is drawn there. It is a head cell because column
    // 0 is the header column, although c itself is not one.
    Do(table, "DefineCell", {I(1), I(1), S("c")});
    Do(table, "Draw");
    EXPECT_EQ(Text(page), "0: [0-0 H a] [1-1 H b]\r\n1: [0-0 H -] [1-1 c]\r\n");

    Do(table, "Close");
    Do(table, "Draw");
    EXPECT_EQ(Text(page), "0: [0-0 H a] [1-1 H b]\r\n1: [0-0 H -] [1-1 c]\r\n") << "Close removed every cell";
}

TEST_F(TableFixture, ColumnWidthsKeepTheirLowByte) {
    TZNAO& table = Table(false, false);
    // Widths are stored in one byte: 300 becomes 300 - 256 = 44, 256 becomes 0 and -1 becomes 255.
    for (int width : {300, 255, 256, -1}) {
        Do(table, "DefineColumn", {I(width)});
    }
    EXPECT_EQ(static_cast<TReportTable&>(table).Columns(), (std::vector<uint8_t>{44, 255, 0, 255}));
}

TEST_F(TableFixture, RefusedCellsColumnsAndDrawsWriteNothing) {
    TZNAO& table = Table(false, false);
    for (int i = 0; i < TReportTable::kMaxColumns; ++i) {
        Do(table, "DefineColumn", {I(1)});
    }
    ExpectScriptError(Try(table, "DefineColumn", {I(1)}), "A table has at most 255 columns.", "DEFINECOLUMN");

    struct Case {
        const char* member;
        int32_t row;
        int32_t column;
        const char* message;
    };
    for (const Case& c : {Case{"DefineCell", -1, 0, "Row -1 out of range 0..65535"},
                          Case{"DefineCell", 65536, 0, "Row 65536 out of range 0..65535"},
                          Case{"DefineHeadCell", 0, -1, "Column -1 out of range 0..65535"},
                          Case{"DefineHeadCell", 0, 65536, "Column 65536 out of range 0..65535"}}) {
        ExpectScriptError(Try(table, c.member, {I(c.row), I(c.column), S("t")}), c.message,
                          cp1250::UpperAscii(c.member));
    }
    // Row 65535 and column 254 are the last usable place with 255 columns. The count of one also
    // shows that none of the four refused cells was stored.
    Do(table, "DefineCell", {I(65535), I(254), S("corner")});
    EXPECT_EQ(static_cast<TReportTable&>(table).Cells().size(), 1u);

    TZNAO& narrow = Table(false, false);
    Do(narrow, "DefineCell", {I(0), I(0), S("a")});
    ExpectScriptError(Try(narrow, "Draw"), "The table has no columns.", "DRAW");
    for (int i = 0; i < 3; ++i) {
        Do(narrow, "DefineColumn", {I(1)});
    }
    // Defining this cell succeeds, since only the 0..65535 range is checked at that point. Draw
    // compares it with the column count, and it refuses before writing anything, so not even the
    // valid cell in row 0 reaches the page.
    Do(narrow, "DefineCell", {I(1), I(3), S("outside")});
    ExpectScriptError(Try(narrow, "Draw"), "The cell in row 1, column 3 lies outside the table's 3 columns.", "DRAW");
    EXPECT_EQ(Text(page), "");
}

}  // namespace
}  // namespace zentaro::testing
