#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"

using namespace zentaro;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

int32_t CountAt(const std::vector<uint8_t>& bytes, size_t pos) {
    return ByteReader(std::span(bytes).subspan(pos)).ReadInt32();
}

LoadError::Reason FailureOf(const std::vector<uint8_t>& bytes, void (*read)(ByteReader&)) {
    ByteReader reader(bytes);
    try {
        read(reader);
    } catch (const LoadError& e) {
        EXPECT_LE(reader.Position(), bytes.size());
        return e.GetReason();
    }
    ADD_FAILURE() << "no load error";
    return LoadError::Reason::UnknownItem;
}

}  // namespace

TEST(ByteStream, TextRule) {
    struct Case {
        size_t length;
        int32_t storedCount;
        bool terminated;
        size_t readLength;
    };
    const Case cases[] = {
        {0, 1, true, 0},
        {9999, 10000, true, 9999},
        {10000, 10000, false, 10000},
        {12000, 10000, false, 10000},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        for (size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        ByteWriter writer;
        writer.WriteStr(text);
        writer.WriteInt32(77);  // the next value must start right after the text
        const auto& bytes = writer.Bytes();
        EXPECT_EQ(CountAt(bytes, 0), c.storedCount) << c.length;
        EXPECT_EQ(bytes.size(), 4u + static_cast<size_t>(c.storedCount) + 4u) << c.length;
        EXPECT_EQ(bytes[4 + static_cast<size_t>(c.storedCount) - 1] == 0, c.terminated) << c.length;

        ByteReader reader(bytes);
        EXPECT_EQ(reader.ReadStr(), text.substr(0, c.readLength)) << c.length;
        EXPECT_EQ(reader.ReadInt32(), 77);
        EXPECT_TRUE(reader.AtEnd());
    }
}

// Earlier writers kept a zero byte in a text: the whole stored text is read without it, and the
// reader counts what it left out by the class it read.
TEST(ByteStream, ZeroBytesAreLeftOutOfTheWholeStoredText) {
    const auto bytes = Bytes({5, 0, 0, 0, 'a', 'b', 0, 'x', 'y', 3, 0, 0, 0, 0, 'z', 0, 9});
    ByteReader reader(bytes);
    EXPECT_EQ(reader.ReadStr(), "abxy");
    reader.SetContext("TEntita");
    EXPECT_EQ(reader.ReadStr(), "z");
    EXPECT_EQ(reader.ReadByte(), 9);  // all stored bytes were consumed
    // The zero byte that ends a stored text is no part of it.
    EXPECT_EQ(reader.ZeroBytesLeftOut().Count(), 2u);
    EXPECT_EQ(reader.ZeroBytesLeftOut().Note("m.dm2"),
              "The file \"m.dm2\" held 2 zero bytes in texts, which were left out: the file (1), TEntita (1).");
    // Read into a string that held a longer text: only the new text is left.
    std::string into(40, 'z');
    ByteReader again(bytes);
    again.ReadStr(into);
    EXPECT_EQ(into, "abxy");
    again.ReadStr(into);
    EXPECT_EQ(into, "z");
    EXPECT_EQ(again.ReadByte(), 9);
    EXPECT_EQ(again.ZeroBytesLeftOut().Count(), 2u);
    // Read as a view: where the text stands, or the reader's copy without the zero bytes.
    ByteReader viewed(bytes);
    EXPECT_EQ(viewed.ReadStrView(), "abxy");
    EXPECT_EQ(viewed.ReadStrView(), "z");
    EXPECT_EQ(viewed.ReadByte(), 9);
    EXPECT_EQ(viewed.ZeroBytesLeftOut().Count(), 2u);
    const auto whole = Bytes({4, 0, 0, 0, 'a', 'b', 'c', 0, 2, 0, 0, 0, 0, 0});
    ByteReader ending(whole);
    EXPECT_EQ(ending.ReadStrView(), "abc");
    EXPECT_EQ(ending.ReadStrView(), "");
    EXPECT_EQ(ending.ZeroBytesLeftOut().Count(), 1u);

    // The writer leaves zero bytes out, so that nothing after one is lost, also in a long text.
    ByteWriter writer;
    writer.WriteStr(std::string("a\0b", 3));
    writer.WriteStr(std::string(5000, 'c') + '\0' + std::string(5000, 'd'));
    ByteReader written(writer.Bytes());
    EXPECT_EQ(written.ReadStr(), "ab");
    EXPECT_EQ(written.ReadStr(), std::string(5000, 'c') + std::string(5000, 'd'));
    EXPECT_EQ(writer.CutTextCount(), 0);
}

TEST(ByteStream, CutTextsAreCountedAndReported) {
    ByteWriter writer;
    std::vector<size_t> reported;
    writer.SetTextCutHandler([&](std::string_view text) { reported.push_back(text.size()); });
    writer.WriteStr(std::string(9999, 'a'));
    writer.WriteStr(std::string(10000, 'b'));
    writer.WriteStr(std::string(10001, 'c'));
    writer.WriteStrings({"x", std::string(20000, 'd')});
    EXPECT_EQ(writer.CutTextCount(), 2);
    EXPECT_EQ(reported, (std::vector<size_t>{10001, 20000}));
}

TEST(ByteStream, IntegersAreLittleEndianAndWordsUnsigned) {
    ByteWriter writer;
    writer.WriteInt32(-2);
    writer.WriteInt16(40000);
    writer.WriteByte(0xAB);
    writer.WriteBool(true);
    writer.WriteBool(false);
    EXPECT_EQ(writer.Bytes(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x40, 0x9C, 0xAB, 1, 0}));

    ByteReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInt32(), -2);
    const uint16_t tag = reader.ReadInt16();
    EXPECT_EQ(tag, 40000);
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());

    const auto anyNonZero = Bytes({7});
    EXPECT_TRUE(ByteReader(anyNonZero).ReadBool());
}

TEST(ByteStream, DoublesDatesPointsGuids) {
    const Guid guid{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    ByteWriter writer;
    writer.WriteDouble(1.0);
    writer.WriteDateTime(38171.586909722224);
    writer.WritePoint({-1, 300});
    writer.WriteGuid(guid);
    const auto& b = writer.Bytes();
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 8), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 24, b.end()),
              Bytes({0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD, 1, 2, 3, 4, 5, 6, 7, 8}));

    ByteReader reader(b);
    EXPECT_EQ(reader.ReadDouble(), 1.0);
    EXPECT_EQ(reader.ReadDateTime(), 38171.586909722224);
    EXPECT_EQ(reader.ReadPoint(), (Point{-1, 300}));
    EXPECT_EQ(reader.ReadGuid(), guid);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteStream, ListsReplaceOrAppend) {
    ByteWriter writer;
    writer.WriteStrings({"one", "", "three"});
    writer.WritePointList({{1, 2}, {3, 4}});
    ByteReader reader(writer.Bytes());

    StringList lines{"old"};
    reader.ReadStrings(lines);
    EXPECT_EQ(lines, (StringList{"one", "", "three"}));

    std::vector<Point> points{{9, 9}};
    reader.ReadPointList(points);
    EXPECT_EQ(points, (std::vector<Point>{{9, 9}, {1, 2}, {3, 4}}));
}

TEST(ByteStream, Fonts) {
    Font font;
    font.name = "Arial CE";
    font.size = 10;
    font.Set(Font::kBold, true);
    font.Set(Font::kStrikeOut, true);
    font.charset = 238;
    ByteWriter writer;
    writer.WriteFont(font);
    EXPECT_EQ(writer.Bytes().size(), 4u + 9u + 4u + 1u + 1u);

    Font back;
    ByteReader(writer.Bytes()).ReadFont(back);
    EXPECT_EQ(back, font);

    // The older form has no character-set byte and leaves the font's own.
    Font older;
    older.charset = 0;
    ByteReader reader(writer.Bytes());
    reader.ReadFontNoCharset(older);
    EXPECT_EQ(older.name, "Arial CE");
    EXPECT_EQ(older.size, 10);
    EXPECT_TRUE(older.Has(Font::kBold));
    EXPECT_FALSE(older.Has(Font::kItalic));
    EXPECT_EQ(older.charset, 0);
    EXPECT_EQ(reader.Remaining(), 1u);
}

TEST(ByteStream, UnknownItemMessage) {
    struct Case {
        const char* className;
        uint16_t item;
        const char* message;
    };
    const Case cases[] = {
        {"TEntita", 1234, "In TEntita SST occures an error on item no. 1234"},
        {"TProjekt", 40000, "In TProjekt SST occures an error on item no. 40000"},
    };
    for (const auto& c : cases) {
        try {
            RaiseLoadError(c.className, c.item);
            FAIL();
        } catch (const LoadError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.GetReason(), LoadError::Reason::UnknownItem);
        }
    }
}

TEST(ByteStream, UntrustedCountsAndTruncationEndTheLoad) {
    using R = LoadError::Reason;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        void (*read)(ByteReader&);
        R reason;
    };
    const Case cases[] = {
        {"empty int", {}, [](ByteReader& r) { r.ReadInt32(); }, R::UnexpectedEnd},
        {"short int", Bytes({1, 2, 3}), [](ByteReader& r) { r.ReadInt32(); }, R::UnexpectedEnd},
        {"short word", Bytes({1}), [](ByteReader& r) { r.ReadInt16(); }, R::UnexpectedEnd},
        {"short double", Bytes({0, 0, 0, 0}), [](ByteReader& r) { r.ReadDouble(); }, R::UnexpectedEnd},
        {"short guid", std::vector<uint8_t>(15), [](ByteReader& r) { r.ReadGuid(); }, R::UnexpectedEnd},
        {"text past end", Bytes({6, 0, 0, 0, 'a', 'b'}), [](ByteReader& r) { r.ReadStr(); }, R::UnexpectedEnd},
        {"negative text", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), [](ByteReader& r) { r.ReadStr(); }, R::BadCount},
        {"text above 10000", Bytes({0x11, 0x27, 0, 0}), [](ByteReader& r) { r.ReadStr(); }, R::TextTooLong},
        {"huge text", Bytes({0xFF, 0xFF, 0xFF, 0x7F}), [](ByteReader& r) { r.ReadStr(); }, R::TextTooLong},
        {"lines past end", Bytes({3, 0, 0, 0, 1, 0, 0, 0, 0}),
         [](ByteReader& r) {
             StringList l;
             r.ReadStrings(l);
         },
         R::BadCount},
        {"negative lines", Bytes({0, 0, 0, 0x80}),
         [](ByteReader& r) {
             StringList l;
             r.ReadStrings(l);
         },
         R::BadCount},
        {"huge point list", Bytes({0xFF, 0xFF, 0xFF, 0x0F, 1, 2, 3, 4, 5, 6, 7, 8}),
         [](ByteReader& r) {
             std::vector<Point> p;
             r.ReadPointList(p);
         },
         R::BadCount},
        {"font cut in its style", Bytes({1, 0, 0, 0, 0, 10, 0, 0, 0}),
         [](ByteReader& r) {
             Font f;
             r.ReadFont(f);
         },
         R::UnexpectedEnd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf(c.bytes, c.read), c.reason) << c.what;
    }
}

TEST(ByteStream, OwnErrorMessagesNameTheReadingClass) {
    const auto bytes = Bytes({0x11, 0x27, 0, 0});
    ByteReader reader(bytes);
    reader.SetContext("TEntita");
    try {
        reader.ReadStr();
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "In TEntita SST occures an error: text length 10001 above 10000 at byte 0");
    }
    ByteReader anonymous(bytes);
    try {
        anonymous.ReadInt16();
        anonymous.ReadInt32();
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "SST occures an error: unexpected end of data at byte 2");
    }
}

// Hands out at most `step` bytes a call and ends after `limit` bytes, however large the data.
class PartSource : public ByteSource {
public:
    PartSource(const std::vector<uint8_t>& bytes, size_t step, size_t limit)
        : bytes_(bytes), step_(step), limit_(std::min(limit, bytes.size())) {}
    size_t Read(uint8_t* into, size_t count) override {
        const size_t n = std::min({count, step_, limit_ - at_});
        std::copy_n(bytes_.begin() + static_cast<long>(at_), n, into);
        at_ += n;
        return n;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t step_;
    size_t limit_;
    size_t at_ = 0;
};

// Every value of a seeded mix (texts up to the longest allowed among them) read back through a
// window far smaller than the data, from a source that gives a few bytes a call, as from the
// whole span; a source that ends early fails where the span cut there does.
TEST(ByteStream, ReadingInPartsReadsWhatTheWholeDataReads) {
    ByteWriter writer;
    uint32_t seed = 120;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<int> kinds;
    while (writer.Size() < 600'000) {
        const int kind = static_cast<int>(next() % 4);
        kinds.push_back(kind);
        if (kind == 0) {
            writer.WriteInt32(static_cast<int32_t>(next()));
        } else if (kind == 1) {
            writer.WriteInt16(static_cast<uint16_t>(next()));
        } else if (kind == 2) {
            writer.WriteStr(std::string(next() % 50 == 0 ? 10000 : next() % 40, static_cast<char>('a' + next() % 26)));
        } else {
            writer.WriteGuid(Guid{next(), 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});
        }
    }
    const std::vector<uint8_t> bytes = writer.TakeBytes();
    const auto readAll = [&kinds](ByteReader& r) {
        std::string values;
        for (int kind : kinds) {
            values += kind == 0                ? std::to_string(r.ReadInt32())
                      : kind == 1              ? std::to_string(r.ReadInt16())
                      : kind == 2              ? r.ReadStr()
                      : r.ReadGuid() == Guid{} ? "0"
                                               : "g";
            values += ' ';
        }
        EXPECT_TRUE(r.AtEnd());
        return values;
    };
    ByteReader whole(bytes);
    const std::string expected = readAll(whole);
    for (size_t step : {size_t{1}, size_t{7}, size_t{4096}, bytes.size()}) {
        PartSource source(bytes, step, bytes.size());
        ByteReader parts(source, bytes.size(), 64 << 10);
        EXPECT_EQ(readAll(parts), expected) << step;
    }

    // A source that ends early (a file cut while it is read) ends the load as a cut span does.
    const size_t cut = bytes.size() / 2 + 3;
    const auto failure = [&](ByteReader& r) {
        try {
            readAll(r);
        } catch (const LoadError& e) {
            EXPECT_LE(r.Position(), cut);
            return e.GetReason();
        }
        ADD_FAILURE() << "no load error";
        return LoadError::Reason::UnknownItem;
    };
    const std::vector<uint8_t> cutBytes(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    ByteReader cutWhole(cutBytes);
    PartSource ending(bytes, 999, cut);
    ByteReader cutParts(ending, bytes.size(), 64 << 10);
    EXPECT_EQ(failure(cutParts), LoadError::Reason::UnexpectedEnd);
    EXPECT_EQ(failure(cutWhole), LoadError::Reason::UnexpectedEnd);
}
