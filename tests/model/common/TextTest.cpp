/*
 * Pins the exact results of the text helpers for comparing, trimming, replacing, converting
 * numbers and splitting into lines. Texts are bytes of a single-byte code page, so letters above
 * 127 appear as hex escapes. Two ways of splitting stand side by side: SplitLines breaks at CR, LF
 * or CR LF, SplitCrLfLines at CR LF only. JoinLines serves both and puts CR LF after each line,
 * the last one too.
 */
#include "model/common/Text.h"

#include <gtest/gtest.h>

#include "model/common/ConvertError.h"

using namespace zentaro;

TEST(Text, SameTextTrimIgnoresBlanksAndCodePageCase) {
    EXPECT_TRUE(SameTextTrim(" abc", "ABC "));
    EXPECT_TRUE(SameTextTrim("\t\x9A\xE1rka\r\n", "\x8A\xC1RKA"));
    // Blanks are ignored at the ends only; one inside the text makes a difference.
    EXPECT_FALSE(SameTextTrim("abc", "ab c"));
    EXPECT_TRUE(IsBlank(" \t\r\n"));
    EXPECT_TRUE(IsBlank(""));
    EXPECT_FALSE(IsBlank(" \xA0"));  // no-break space is a character, not a blank
}

TEST(Text, TrimRightBlanks) {
    EXPECT_EQ(TrimRightBlanks("x \r\n\t"), "x");
    // A vertical tab alone at the end stays, while the form feed between blanks in the next case
    // goes.
    EXPECT_EQ(TrimRightBlanks("x\v"), "x\v");
    EXPECT_EQ(TrimRightBlanks(" \f "), "");
    const std::string longText = std::string(70000, 'a') + "   ";
    EXPECT_EQ(TrimRightBlanks(longText), std::string(70000, 'a'));
}

TEST(Text, SqueezeChars) {
    struct Case {
        const char *s, *set, *replacement, *expected;
    };
    // A run at the start is dropped and a later run becomes one replacement, even at the end: "a
    // " gives "a_". With a blank as the replacement nothing is left at the end, so "a  b  " gives
    // "a b". A run may mix characters of the set, as ".-" does.
    const Case cases[] = {
        {"  Order  Item  ", " ", "_", "Order_Item_"},
        {"a  ", " ", "_", "a_"},
        {"a  b  ", " ", " ", "a b"},
        {"-.a.-b", "-.", "", "ab"},
        {"", " ", "_", ""},
        {"   ", " ", "_", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SqueezeChars(c.s, c.set, c.replacement), c.expected) << '"' << c.s << '"';
    }
}

TEST(Text, ReplaceTextAll) {
    // Inserted text is not searched again, or replacing "x" by "xx" would never end.
    EXPECT_EQ(ReplaceTextAll("aXbx", "x", "xx"), "axxbxx");
    EXPECT_EQ(ReplaceTextAll("%TableName% and %tablename%", "%TABLENAME%", "T"), "T and T");
    EXPECT_EQ(ReplaceTextAll("\x9A\x8A", "\x8A", "s"), "ss");  // š/Š match without regard to case
    EXPECT_EQ(ReplaceTextAll("abc", "", "x"), "abc");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third is left over.
    EXPECT_EQ(ReplaceTextAll("aaa", "aa", "b"), "ba");
    // Search texts and replacements alternate. The "&" that "&lt;" brings in must not be escaped
    // again, and the last text, having no partner, must not disturb the rest.
    EXPECT_EQ(ReplaceTextPairs("a&b<c", {"&", "&amp;", "<", "&lt;", ">"}), "a&amp;b&lt;c");
}

TEST(Text, SplitSemicolonList) {
    StringList list{"old"};
    // Items are trimmed and upper-cased, blank ones are dropped, and what the list held before is
    // replaced.
    SplitSemicolonList(" a; ;b;", list);
    EXPECT_EQ(list, (StringList{"A", "B"}));
    SplitSemicolonList("", list);
    EXPECT_TRUE(list.empty());
}

TEST(Text, Integers) {
    EXPECT_EQ(IntToStrZeroPad(42, 8), "00000042");
    // The width includes the minus sign, so -42 in five places has three digits of room after the
    // zero. A number wider than the field is not cut.
    EXPECT_EQ(IntToStrZeroPad(-42, 5), "-0042");
    EXPECT_EQ(IntToStrZeroPad(123, 2), "123");

    struct Case {
        const char* s;
        int32_t val;
        int32_t safe;
    };
    // ValInt keeps the number it could read before the first unfit character, while StrToIntSafe
    // gives 0 unless the whole text is a decimal number, blanks around it allowed. For
    // "2147483648" ValInt stops before the digit that would overflow, which leaves 214748364.
    // Hexadecimal may use all 32 bits, so "$FFFFFFFF" is -1.
    const Case cases[] = {
        {" 12a", 12, 0},
        {"abc", 0, 0},
        {"-5x", -5, 0},
        {"+7", 7, 7},
        {" -12 ", -12, -12},
        {"$1F", 31, 0},
        {"0x10g", 16, 0},
        {"-$10", -16, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", 214748364, 0},
        {"$FFFFFFFF", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValInt(c.s), c.val) << '"' << c.s << '"';
        EXPECT_EQ(StrToIntSafe(c.s), c.safe) << '"' << c.s << '"';
    }
    EXPECT_EQ(StrToInt(" -12 "), -12);
    // The strict conversion throws where ValInt would return 12, and the message quotes the whole
    // input.
    try {
        StrToInt("12a");
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

TEST(Text, SmallStringRoutines) {
    EXPECT_EQ(RepeatStr("ab", 3), "ababab");
    EXPECT_EQ(RepeatStr("ab", 0), "");
    EXPECT_EQ(Spaces(3), "   ");
    // The indent follows each CR directly, so in a CR LF pair it stands between the two, and the
    // first line gets none.
    EXPECT_EQ(IndentLines("a\r\nb\rc", 2), "a\r  \nb\r  c");
    EXPECT_EQ(IndentLines("a\r\nb", 0), "a\r\nb");
    EXPECT_EQ(LeftStr("abc", 2), "ab");
    EXPECT_EQ(LeftStr("abc", 5), "abc");
    EXPECT_EQ(RightStr("abc", 2), "bc");
    EXPECT_EQ(RightStr("abc", 9), "abc");
    EXPECT_EQ(BoolToYesNo(true), "Yes");
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_TRUE(StringListsEqual({"a", "b"}, {"a", "b"}));
    EXPECT_FALSE(StringListsEqual({"a", "b"}, {"a", "B"}));
    EXPECT_EQ(Format("In %s item %u", "TEntita", 40000u), "In TEntita item 40000");
    // A long result must come back whole, whatever buffer the formatting starts with.
    EXPECT_EQ(Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
}

TEST(Text, LinesSplitAtEveryBreakAndJoinWithCrLf) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (StringList{"a", "b", "c", "d"}));
    // A break ends a line and does not open another, so a final CR LF adds no empty line; a second
    // one does.
    EXPECT_EQ(SplitLines("a\r\n"), (StringList{"a"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (StringList{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(SplitLines(JoinLines({"x", "", "y"})), (StringList{"x", "", "y"}));
}

// A text taken as it is keeps its lone CR and LF inside its lines: joined again it is the same
// bytes, a final CR LF added where it had none.
TEST(Text, CrLfLinesKeepLoneBreaksAndJoinToTheSameText) {
    struct Case {
        std::string text;
        StringList lines;
    };
    // Only a CR directly before an LF makes a break. In "x\t\r\r\n" the first CR therefore stays
    // in the line and the second belongs to the break.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\rb", {"a\rb"}},
        {"a\nb", {"a\nb"}},
        {"a\r\nb", {"a", "b"}},
        {"two\r\n\nlines", {"two", "\nlines"}},
        {"x\r", {"x\r"}},
        {"x\n", {"x\n"}},
        {"x\t\r\r\n", {"x\t\r"}},
        {"\n\r\r\n\r\n", {"\n\r", ""}},
        {"a\r\r\n\nb\r\n", {"a\r", "\nb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShownText(c.text));
        EXPECT_EQ(SplitCrLfLines(c.text), c.lines);
        const std::string joined = JoinLines(SplitCrLfLines(c.text));
        // Only a text that is not empty and lacks a final CR LF gains one. Splitting the result
        // again must give the same lines, so a second round changes nothing.
        EXPECT_EQ(joined, c.text.empty() || c.text.ends_with("\r\n") ? c.text : c.text + "\r\n");
        EXPECT_EQ(SplitCrLfLines(joined), c.lines);
    }
}

// Eight bytes at a time, the plain start ends at the first CR, LF or byte above 127 wherever it
// lies in a word, and not at bytes next to those values.
TEST(Text, PlainAsciiPrefixEndsAtTheFirstBreakOrHighByte) {
    // The filler holds the neighbours of the stop values: 0C and 0E around CR, 09 and 0B around
    // LF, and 7F just below the high bytes.
    const std::string filler = "\x0C\x0E\x09\x0B\x7F\x01 z~";
    for (const char stop : {'\r', '\n', '\x80', '\xFF', '\xC5'}) {
        for (size_t at = 0; at < 20; ++at) {
            std::string text;
            for (size_t i = 0; i < 24; ++i) {
                // Shifting the filler with the stop position puts different neighbours into each
                // place of a word.
                text += filler[(i + at) % filler.size()];
            }
            EXPECT_EQ(PlainAsciiPrefix(text), text.size());
            text[at] = stop;
            EXPECT_EQ(PlainAsciiPrefix(text), at) << int(stop) << " at " << at;
            // Here the stop byte lies just past the end of the view and must not count. The
            // lengths 0 to 19 also cover the remainders shorter than a word.
            EXPECT_EQ(PlainAsciiPrefix(std::string_view(text).substr(0, at)), at);
        }
    }
    EXPECT_EQ(PlainAsciiPrefix(""), 0u);
}
