#include "model/common/SqlLineBreaks.h"

#include <gtest/gtest.h>

#include <string>

using namespace zentaro;

TEST(SqlLineBreaks, OnlyBreaksOutsideQuotedValuesSplitTheText) {
    struct Case {
        const char* text;
        StringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\rc\nd\r", {"a", "b", "c", "d"}},
        {"x DEFAULT 'a\rb\nc\r\nd'\r\ny", {"x DEFAULT 'a\rb\nc\r\nd'", "y"}},
        {"\"col\r\n1\" -- it's\r\n'q'", {"\"col\r\n1\" -- it's", "'q'"}},
        {"f($$a\rb$$)\r$t$\n$t$", {"f($$a\rb$$)", "$t$\n$t$"}},
        {"/* a\rb */\r'it''s\r'\r", {"/* a", "b */", "'it''s\r'"}},
        // A quote left open holds nothing.
        {"a 'open\rb\r\nc", {"a 'open", "b", "c"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitSqlLines(c.text, {}), c.lines) << c.text;
    }
    SqlLexicon mariadb;
    mariadb.backslashQuotes = true;
    EXPECT_EQ(SplitSqlLines("'a\\'\rb'\rc", mariadb), (StringList{"'a\\'\rb'", "c"}));
    EXPECT_EQ(SplitSqlLines("'a\\'\rb'\rc", {}), (StringList{"'a\\'", "b'", "c"}));
}

TEST(SqlLineBreaks, ACodeTextReadFromADatabaseKeepsItsLoneCrAndItsValuesBreaks) {
    struct Case {
        const char* text;
        StringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd\n", {"a", "b", "c\rd"}},
        {"BEGIN\r  SELECT 'a\r\nb\n';\nEND", {"BEGIN\r  SELECT 'a\r\nb\n';", "END"}},
        {"SELECT 1 AS \"x\r\n\"\r\n", {"SELECT 1 AS \"x\r\n\""}},
        // A routine's dollar-quoted body is code: its own literals hold their breaks.
        {"AS $f$BEGIN\n  RAISE 'a\nb';\r\n  x := $$c\nd$$;\nEND$f$",
         {"AS $f$BEGIN", "  RAISE 'a\nb';", "  x := $$c", "d$$;", "END$f$"}},
        {"a\n\nb\r", {"a", "", "b\r"}},
        // A quote left open holds nothing.
        {"a 'open\nb\r\nc", {"a 'open", "b", "c"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitSqlCodeLines(c.text, {}), c.lines) << c.text;
    }
    SqlLexicon mariadb;
    mariadb.backslashQuotes = true;
    EXPECT_EQ(SplitSqlCodeLines("'a\\'\nb'\nc", mariadb), (StringList{"'a\\'\nb'", "c"}));
}

// The text's own line ends become the one given; a value's breaks stay, a held break loses its mark.
TEST(SqlLineBreaks, OnlyTheTextsOwnLineEndsAreRewritten) {
    struct Case {
        const char* text;
        const char* lf;
    };
    const Case cases[] = {
        {"a\r\nb\rc\nd\r\n", "a\nb\nc\nd\n"},
        {"SELECT 'a\r\nb' AS \"x\r\ny\"\r\nFROM t;", "SELECT 'a\r\nb' AS \"x\r\ny\"\nFROM t;"},
        {"AS $$a\r\nb$$\r\n-- it's\r\n'q'", "AS $$a\r\nb$$\n-- it's\n'q'"},
        {"x\x1F\ry\r\nz", "x\ry\nz"},
        // A quote left open holds nothing.
        {"a 'open\r\nb", "a 'open\nb"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithSqlLineEnds(c.text, {}, "\n"), c.lf) << c.text;
    }
    EXPECT_EQ(WithSqlLineEnds("a\nb 'c\nd'", {}, "\r\n"), "a\r\nb 'c\nd'");
}

TEST(SqlLineBreaks, IndentingSkipsTheBreaksOfQuotedValues) {
    EXPECT_EQ(IndentSqlLines("a DEFAULT 'x\ry',\rb \"n\r\"\r", 2, {}), "a DEFAULT 'x\ry',\r  b \"n\r\"\r  ");
    EXPECT_EQ(IndentSqlLines("a 'open\rb", 1, {}), "a 'open\r b");
    EXPECT_EQ(IndentSqlLines("a\rb", 0, {}), "a\rb");
}

// A code object's lone line breaks, marked where it enters the script, are held wherever they stand.
TEST(SqlLineBreaks, MarkedLoneBreaksAreHeldAndTheMarksDropped) {
    const std::string marked = MarkHeldLineBreaks("a\rb\r\nc\nd");
    EXPECT_EQ(marked, "a\x1F\rb\r\nc\x1F\nd");
    EXPECT_EQ(SplitSqlLines(marked + "\r" + marked, {}), (StringList{"a\rb", "c\nd", "a\rb", "c\nd"}));
    EXPECT_EQ(IndentSqlLines("x\x1F\ry\rz", 2, {}), "x\x1F\ry\r  z");
    // A text holding the mark byte itself is not marked.
    EXPECT_EQ(MarkHeldLineBreaks("a\x1F b\rc"), "a\x1F b\rc");
}

// A marked text given to a script loses its marks; only a text the marks were put into does, so a
// mark byte of the text's own stays. The script's output gets them back where it holds the text.
TEST(SqlLineBreaks, MarksAreTakenOffAndPutBackOnlyWhereTheyWere) {
    const struct {
        const char* text;
        const char* unmarked;
    } cases[] = {
        {"a\x1F\rb\r\nc\x1F\n", "a\rb\r\nc\n"},
        {"a\x1F\x1F\rb", "a\x1F\x1F\rb"},  // not made by MarkHeldLineBreaks
        {"a\x1F\r\nb", "a\x1F\r\nb"},      // a CR LF is never marked
        {"a\x1F b\x1F", "a\x1F b\x1F"},    // marks nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutHeldLineBreakMarks(c.text), c.unmarked) << c.text;
    }
    EXPECT_EQ(MarkHeldCopies("x a\rb; y a\rb;", " a\rb\r"), "x a\x1F\rb; y a\x1F\rb;");
    EXPECT_EQ(MarkHeldCopies("A\rB", "a\rb"), "A\rB");
    EXPECT_EQ(MarkHeldCopies("x\r\n", "\r\n"), "x\r\n");
}
