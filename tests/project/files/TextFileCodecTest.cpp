/*
 * Checks the way from file bytes to UTF-8 text and back. Decoding settles on one of three
 * encodings, and the caller hands that encoding back when saving, so a file keeps its form. Some
 * literals are split because a hex escape would otherwise swallow a following letter such as a or
 * b.
 */
#include <gtest/gtest.h>

#include "project/files/TextFile.h"
#include "project/files/TextFileCodec.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

TEST(TextFileCodecTest, ValidUtf8StaysAndAnythingElseIsWindows1250) {
    const DecodedText utf8 = DecodeTextFile("P\xC5\x99\xC3\xADli\xC5\xA1");  // "Příliš"
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(utf8.utf8, "P\xC5\x99\xC3\xADli\xC5\xA1");

    // F8 cannot start a UTF-8 sequence, so the whole text is taken as Windows-1250.
    const DecodedText cp = DecodeTextFile("P\xF8\xEDli\x9A");  // the same in Windows-1250
    EXPECT_EQ(cp.encoding, TextEncoding::Windows1250);
    EXPECT_EQ(cp.utf8, "P\xC5\x99\xC3\xADli\xC5\xA1");

    const DecodedText bom = DecodeTextFile(
        "\xEF\xBB\xBF"
        "abc");
    // The byte order mark is kept in the encoding only, not in the text.
    EXPECT_EQ(bom.encoding, TextEncoding::Utf8WithBom);
    EXPECT_EQ(bom.utf8, "abc");
}

TEST(TextFileCodecTest, MalformedSequencesAreNoUtf8) {
    // In turn: two overlong forms of "/", a surrogate, a value past U+10FFFF, a lead byte without
    // its continuation, a lone continuation byte and a three-byte sequence cut short.
    for (const char* bytes :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\x80", "a\xE2\x82"}) {
        EXPECT_FALSE(IsValidUtf8(bytes)) << bytes;
    }
    // The last one is U+D7FF, right below the surrogates. Empty input is valid too.
    for (const char* bytes : {"", "plain", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\x9F\xBF"}) {
        EXPECT_TRUE(IsValidUtf8(bytes)) << bytes;
    }
}

TEST(TextFileCodecTest, FilesAreWrittenBackInTheEncodingTheyWereReadIn) {
    TempFolder root;
    // The same word in three, four and seven bytes.
    const struct {
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {{"\xE8\x61j", TextEncoding::Windows1250},
                 {"\xC4\x8D"
                  "aj",
                  TextEncoding::Utf8},
                 {"\xEF\xBB\xBF\xC4\x8D"
                  "aj",
                  TextEncoding::Utf8WithBom}};
    for (const auto& c : cases) {
        WriteFile(root / "a.sql", c.bytes);
        const DecodedText text = LoadTextFile(root / "a.sql");
        EXPECT_EQ(text.encoding, c.encoding);
        EXPECT_EQ(text.utf8,
                  "\xC4\x8D"
                  "aj");  // "čaj"
        SaveTextFile(root / "a.sql", text.utf8, text.encoding);
        EXPECT_EQ(ReadFile(root / "a.sql"), c.bytes);
    }
}

TEST(TextFileCodecTest, CharactersWindows1250LacksBecomeQuestionMarksAndSaySo) {
    bool lossy = false;
    // The three bytes of the one character become a single question mark.
    EXPECT_EQ(EncodeTextFile("a\xE2\x88\x9E"
                             "b",
                             TextEncoding::Windows1250, &lossy),
              "a?b");  // "a∞b"
    EXPECT_TRUE(lossy);
    // The flag is still true from the first call, so the check below shows that a lossless
    // encoding clears it.
    EXPECT_EQ(EncodeTextFile("a\xE2\x88\x9E"
                             "b",
                             TextEncoding::Utf8, &lossy),
              "a\xE2\x88\x9E"
              "b");
    EXPECT_FALSE(lossy);
}

TEST(TextFileCodecTest, UnreadableAndUnwritableFilesRaiseFileErrors) {
    TempFolder root;
    EXPECT_THROW(LoadTextFile(root / "missing.sql"), EFileError);
    // A regular file stands where the path needs a folder, so nothing can be created beneath it.
    WriteFile(root / "blocker", "");
    EXPECT_THROW(SaveTextFile(root / "blocker" / "a.sql", "x", TextEncoding::Utf8), EFileError);
}

}  // namespace
}  // namespace zentaro::testing
