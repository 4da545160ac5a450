/*
 * Writes one RTF document through the script-facing members, once with frames and gray cells and
 * once without, and lets LibreOffice convert both to text and HTML. The text output is used to
 * check characters, line breaks and order, the HTML output to check the table and the bookmark.
 * Both variants must read back with the same content, since the switches concern only looks. The
 * RTF structure is checked first, so a malformed file is told apart from a conversion problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/common/Cp1250.h"
#include "scripting/reports/ReportCalls.h"
#include "scripting/reports/TZNAO_Rtf.h"
#include "support/ExpectInOrder.h"
#include "support/OfficeReader.h"
#include "support/RtfStructure.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

// Cells in reading order, row by row: indices 0 to 3 are row 0, 4 to 6 are row 1, 7 to 10 are row
// 2. Row 1 has no entry for its column 0, because that cell is left undefined.
const std::vector<std::string> kCells = {"H0",   "H1",   "H2",   "H3",   "r1c1", "r1c2",
                                         "r1c3", "r2c0", "r2c1", "r2c2", "r2c3"};

// A document written through the members as a report script writes one.
std::string WriteDocument(bool framesAndGray) {
    TZNAO_Rtf rtf;
    rtf.SetFrames(framesAndGray);
    rtf.SetGrayCells(framesAndGray);
    Do(rtf, "New");
    Do(rtf, "DefineStyle", {S("Heading"), S("\\pard\\fs32\\b "), S("\\b0\\par")});
    Do(rtf, "Write", {S("Heading"), S("Report title")});
    // The members take Windows-1250 bytes, so the UTF-8 literal is converted first; the read-back
    // then compares with the UTF-8 form.
    Do(rtf, "Writeln", {S("Default"), S(cp1250::FromUtf8("Žluťoučký kůň"))});
    Do(rtf, "Writeln", {S("Default"), S(cp1250::FromUtf8("Café"))});
    // CR LF and, in the next call, a lone LF inside one text must both come back as a single line
    // break.
    Do(rtf, "Writeln", {S("Default"), S("crlf one\r\ncrlf two")});
    Do(rtf, "Writeln", {S("Default"), S("lf one\nlf two")});
    Do(rtf, "DefineBookmark", {S("mark1"), S("Target text")});
    Do(rtf, "Writeln", {S("Default"), Call(rtf, "SetBookmark", {S("mark1")})});
    Do(rtf, "Writeln", {S("Default"), S("See " + Call(rtf, "CallBookmark", {S("mark1")}).AsString())});

    Call(rtf, "DefineTable", {B(true), B(false)});
    for (int i = 0; i < 4; ++i) {
        Do(rtf, "DefineColumn", {I(1)});
    }
    // Rows 0 and 2 are filled together, column by column, so the definition order differs from the
    // reading order. For c = 3 the second call takes kCells[10], "r2c3".
    for (int c = 0; c < 4; ++c) {
        Do(rtf, "DefineCell", {I(0), I(c), S(kCells[c])});
        Do(rtf, "DefineCell", {I(2), I(c), S(kCells[7 + c])});
    }
    // Starts at column 1, so c = 1 takes kCells[4], "r1c1", and the table is drawn with a gap at
    // row 1, column 0.
    for (int c = 1; c < 4; ++c) {
        Do(rtf, "DefineCell", {I(1), I(c), S(kCells[3 + c])});
    }
    Do(rtf, "DrawTable");
    Do(rtf, "Writeln", {S("Default"), S("After the table")});
    Do(rtf, "Close");
    return Text(rtf);
}

// Counts places where the part begins. Passing "<tr" without the closing bracket also finds tags
// that carry attributes.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(RtfReadBack, LibreOfficeReadsTextBreaksTableAndBookmark) {
    if (!OfficeAvailable()) {
        GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui): RTF read-back not checked";
    }
    TempFolder folder;
    const std::vector<std::filesystem::path> files = {folder / "framed.rtf", folder / "plain.rtf"};
    WriteFile(files[0], WriteDocument(true));
    WriteFile(files[1], WriteDocument(false));
    for (const auto& file : files) {
        EXPECT_EQ(RtfStructureError(ReadFile(file)), "") << file;
    }
    const std::filesystem::path out = folder / "out";
    // The filter asks for UTF-8, so the output can be compared directly with the literals in this
    // source.
    const ProgramResult text = ConvertWithOffice(files, "txt:Text (encoded):UTF8", out);
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const ProgramResult html = ConvertWithOffice(files, "html", out);
    ASSERT_EQ(html.exitCode, 0) << html.output;

    for (const std::string stem : {"framed", "plain"}) {
        SCOPED_TRACE(stem);
        std::string plain = ReadFile(out / (stem + ".txt"));
        // Carriage returns are dropped so that the expected texts can use a plain \n.
        plain.erase(std::remove(plain.begin(), plain.end(), '\r'), plain.end());
        ExpectInOrder(plain, {"Report title\n", "Žluťoučký kůň\n", "Café\n", "crlf one\ncrlf two\n", "lf one\nlf two\n",
                              "Target text\n", "See Target text\n"});
        ExpectInOrder(plain, kCells);
        ExpectInOrder(plain, {"r2c3", "After the table"});

        const std::string page = ReadFile(out / (stem + ".html"));
        EXPECT_EQ(Count(page, "<table"), 1u) << page;
        // Three rows are expected although row 1 has an undefined cell: the gap must not cost a
        // row.
        EXPECT_EQ(Count(page, "<tr"), 3u) << page;
        ExpectInOrder(page, kCells);
        // Either way of writing an HTML anchor is accepted.
        EXPECT_TRUE(page.find("name=\"mark1\"") != std::string::npos || page.find("id=\"mark1\"") != std::string::npos)
            << page;
    }
}

}  // namespace
}  // namespace zentaro::testing
