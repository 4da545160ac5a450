#include "model/common/Cp1250.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "model/common/Ascii.h"

namespace cp = zentaro::cp1250;

namespace {

std::string AllBytes() {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    return all;
}

}  // namespace

TEST(Cp1250, EveryByteRoundTripsThroughUtf8AndUtf16) {
    const std::string all = AllBytes();
    bool lossy = false;
    EXPECT_EQ(cp::FromUtf8(cp::ToUtf8(all), &lossy), all);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(cp::FromUtf16(cp::ToUtf16(all), &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(Cp1250, TableIsBijective) {
    for (int b = 0; b < 256; ++b) {
        bool lossy = false;
        EXPECT_EQ(cp::FromUnicode(cp::ToUnicode(static_cast<unsigned char>(b)), &lossy), b) << b;
        EXPECT_FALSE(lossy);
    }
}

TEST(Cp1250, KnownCodePoints) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x83, u'\u0083'}, {0x88, u'\u0088'}, {0x90, u'\u0090'},
        {0x98, u'\u0098'}, {0x8A, u'\u0160'}, {0x9A, u'\u0161'}, {0xA3, u'\u0141'}, {0xB5, u'\u00B5'},
        {0xD8, u'\u0158'}, {0xF8, u'\u0159'}, {0xDF, u'\u00DF'}, {0xFF, u'\u02D9'}, {0x41, u'A'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp::ToUnicode(c.byte), c.unicode) << int(c.byte);
    }
    EXPECT_EQ(cp::ToUtf8("\x8A\xE8"), "\xC5\xA0\xC4\x8D");  // Š č
}

// A name cut to a number of UTF-8 bytes keeps whole characters: "č" takes two bytes, "€" three.
TEST(Cp1250, Utf8PrefixKeepsWholeCharacters) {
    struct Case {
        std::string text;
        size_t bytes;
        std::string prefix;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},        {"abc", 2, "ab"},
        {"a\xE8", 2, "a"},        {"a\xE8", 3, "a\xE8"},
        {"\x80\xE8x", 4, "\x80"}, {"\x80\xE8x", 6, "\x80\xE8x"},
        {"\xE8", 1, ""},          {"", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp::Utf8Prefix(c.text, c.bytes), c.prefix) << c.text << " in " << c.bytes;
        EXPECT_EQ(cp::Utf8Size(c.text), cp::ToUtf8(c.text).size()) << c.text;
    }
    EXPECT_EQ(cp::Utf8Size(AllBytes()), cp::ToUtf8(AllBytes()).size());
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    bool lossy = false;
    EXPECT_EQ(cp::FromUtf8("a\xE2\x82\xAC\xE6\x97\xA5z", &lossy), "a\x80?z");  // € and a CJK sign
    EXPECT_TRUE(lossy);

    lossy = false;
    EXPECT_EQ(cp::FromUtf8("\xF0\x9F\x98\x80", &lossy), "?");  // outside the BMP
    EXPECT_TRUE(lossy);

    // Broken UTF-8: stray continuation, truncated sequence, overlong form, encoded surrogate.
    const std::string broken[] = {"\x80", "\xC5", "\xC0\xAF", "\xED\xA0\x80"};
    for (const auto& b : broken) {
        lossy = false;
        const std::string out = cp::FromUtf8(b, &lossy);
        EXPECT_TRUE(lossy);
        EXPECT_EQ(out.find_first_not_of('?'), std::string::npos);
    }

    lossy = false;
    EXPECT_EQ(cp::FromUtf16(u"x\xD83D\xDE00y\xDC00", &lossy), "x?y?");
    EXPECT_TRUE(lossy);
}

TEST(Cp1250, CaseTable) {
    struct Pair {
        unsigned char upper, lower;
    };
    const Pair pairs[] = {
        {'A', 'a'},   {'Z', 'z'},   {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
        {0x8F, 0x9F}, {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
        {0xC0, 0xE0}, {0xC1, 0xE1}, {0xC8, 0xE8}, {0xD8, 0xF8}, {0xD9, 0xF9}, {0xDE, 0xFE},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(cp::ToUpper(p.lower), p.upper) << int(p.lower);
        EXPECT_EQ(cp::ToLower(p.upper), p.lower) << int(p.upper);
    }
    // Not letters with a partner: sharp s, micro, multiplication/division signs, dot above, digits.
    for (int same : {0xDF, 0xB5, 0xD7, 0xF7, 0xFF, int('1'), int('_')}) {
        EXPECT_EQ(cp::ToUpper(static_cast<unsigned char>(same)), same) << same;
        EXPECT_EQ(cp::ToLower(static_cast<unsigned char>(same)), same) << same;
    }
    EXPECT_EQ(cp::UpperCase("\x9A"
                            "l\xE1\x9F"
                            "a"),
              "\x8A"
              "L\xC1\x8F"
              "A");
    EXPECT_TRUE(
        cp::SameText("\xF8"
                     "ada",
                     "\xD8"
                     "ADA"));
    EXPECT_FALSE(cp::SameText("abc", "abcd"));
}

TEST(Cp1250, AsciiRulesLeaveOtherLettersAlone) {
    EXPECT_EQ(cp::UpperAscii("ab\x9A"), "AB\x9A");
    EXPECT_EQ(cp::LowerAscii("@AZ[`az{\x8A\xC1"), "@az[`az{\x8A\xC1");
    // Every byte folds as the C locale folds it, whatever the program's locale.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        EXPECT_EQ(static_cast<unsigned char>(zentaro::AsciiUpper(c)), std::toupper(byte)) << byte;
        EXPECT_EQ(static_cast<unsigned char>(zentaro::AsciiLower(c)), std::tolower(byte)) << byte;
    }
    EXPECT_TRUE(cp::SameTextAscii("GetName", "GETNAME"));
    EXPECT_FALSE(cp::SameTextAscii("\x9A", "\x8A"));
}
