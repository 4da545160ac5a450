/*
 * Checks how a field table moves the members of an object to and from binary records and XML.
 * TKinds and TMoreKinds register their members by tag or element name, and the table takes each
 * value's encoding from the member's type or from the given XmlForm. The tests write an object,
 * compare the exact bytes or lines, and read them into a fresh object. One test also runs two
 * readers in step over the same bytes, and the last two cover refused registrations and tables
 * that extend a base table. Tags and numbers are stored with the low byte first, so tag 1000
 * (0x03E8) appears as E8 03.
 */
#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "model/base/FieldTable.h"
#include "model/common/ConvertError.h"
#include "model/xml/XmlParser.h"
#include "support/RecordIo.h"

namespace zentaro::testing {
namespace {

// The one-byte underlying type sets the stored size: Dark is written as the single byte 02 after
// its tag.
enum class Shade : uint8_t { Light = 1, Dark = 2 };

// The field kinds the test object of the frame tests does not have.
class TKinds : public TBase2 {
public:
    using TBase2::TBase2;
    const char* ClassName() const override { return "TKinds"; }
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    static const FieldTable& Fields() {
        static const FieldTable table = FieldTable::Build<TKinds>(nullptr, [](FieldTableBuilder<TKinds>& t) {
            t.ClassToken(0x1234);
            t.XmlElement("KINDS");
            t.Binary(1000, &TKinds::COLOR);
            t.Binary(1001, &TKinds::WIDTH);
            t.Binary(1002, &TKinds::FONT);
            t.Binary(1003, &TKinds::REF);
            t.Binary(1004, &TKinds::CREATED);
            t.Binary(1005, &TKinds::SHADE);
            t.Binary(1006, &TKinds::Ordinal);  // a base member under the class's own tag
            t.Xml("COLOR", &TKinds::COLOR, XmlForm::Int);
            t.Xml("WIDTH", &TKinds::WIDTH, XmlForm::Int);
            t.Xml("FONT", &TKinds::FONT, XmlForm::Font);
            t.Xml("REF", &TKinds::REF, XmlForm::Guid);
            t.Xml("CREATED", &TKinds::CREATED, XmlForm::DateTime);
            t.Xml("SHADE", &TKinds::SHADE, XmlForm::Int);
            // Writes a value computed from WIDTH and reverses it on reading: 21 goes out as 42,
            // and 42 / 2 gives 21 again. Since WIDTH also has a plain element of its own,
            // whichever of the two is read last decides the value.
            t.XmlCustom(
                "PAIR",
                [](const TKinds& o, StringList& lines) { lines.push_back(Format("<PAIR>%d</PAIR>", o.WIDTH * 2)); },
                [](TKinds& o, const TXmlElement& e) { o.WIDTH = static_cast<uint16_t>(e.AsInteger() / 2); });
        });
        return table;
    }

    uint32_t COLOR = 0xFFFFFF;
    uint16_t WIDTH = 0;
    Font FONT;
    Guid REF;
    double CREATED = 0;
    Shade SHADE = Shade::Light;
};

TEST(FieldTableTest, OtherKindsBinary) {
    TKinds o(nullptr);
    o.ID = 1;
    // A new object gets a GUID of its own, so it is cleared here to make the expected bytes fixed.
    o.GUID = Guid{};
    // Both this and 40000 below have the top bit of their size set, so treating them as signed
    // anywhere on the way would change them.
    o.COLOR = 0x80000005;
    o.WIDTH = 40000;
    o.FONT = {"Arial", 9, Font::kBold, 238};
    o.REF = *GuidFromString("{00000000-0000-0000-0000-0000000000AB}");
    o.CREATED = 1.5;
    o.SHADE = Shade::Dark;
    o.Ordinal = 6;
    ByteWriter writer;
    o.SaveToStream(writer);
    // The frame's ID, NAME and GUID come first, then the class's tags in registration order, then
    // the end tag 501. Text is stored with a length that counts its closing zero, so the empty
    // NAME has length 1 and "Arial" has length 6. The font goes on with 9 in four bytes and one
    // byte each for the style and 238.
    const std::vector<uint8_t> expected = HexBytes(
        "34 12 58 02 01 00 00 00 59 02 01 00 00 00 00"
        " 5A 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        " E8 03 05 00 00 80"                                      // colour, 4 bytes
        " E9 03 40 9C"                                            // 16-bit 40000
        " EA 03 06 00 00 00 41 72 69 61 6C 00 09 00 00 00 01 EE"  // font
        " EB 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 AB"
        " EC 03 00 00 00 00 00 00 F8 3F"  // 1.5
        " ED 03 02"                       // enum as its byte
        " EE 03 06 00 00 00"
        " F5 01");
    EXPECT_EQ(writer.Bytes(), expected);

    TKinds back(nullptr);
    ByteReader reader(writer.Bytes());
    // Takes the class token off the stream, because ReadRecordTags expects to start at the first
    // tag.
    reader.ReadInt16();
    ReadRecordTags(back, reader);
    EXPECT_EQ(back.COLOR, 0x80000005u);
    EXPECT_EQ(back.WIDTH, 40000);
    EXPECT_EQ(back.FONT, o.FONT);
    EXPECT_EQ(back.REF, o.REF);
    EXPECT_EQ(back.CREATED, 1.5);
    EXPECT_EQ(back.SHADE, Shade::Dark);
    EXPECT_EQ(back.Ordinal, 6);
}

// A class whose table starts with TKinds' entries, adding members of the remaining plain kinds.
class TMoreKinds : public TKinds {
public:
    using TKinds::TKinds;
    const char* ClassName() const override { return "TMoreKinds"; }
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    static const FieldTable& Fields() {
        static const FieldTable table =
            FieldTable::Build<TMoreKinds>(&TKinds::Fields(), [](FieldTableBuilder<TMoreKinds>& t) {
                t.Binary(1100, &TMoreKinds::STEP);
                t.Binary(1101, &TMoreKinds::SHOWN);
                t.Binary(1102, &TMoreKinds::LEVEL);
                t.Binary(1103, &TMoreKinds::NOTE);
                t.Binary(1104, &TMoreKinds::LABEL);
                t.Binary(1105, &TMoreKinds::RATIO);
                t.Binary(1106, &TMoreKinds::COUNT);
            });
        return table;
    }

    int16_t STEP = 0;
    bool SHOWN = false;
    uint8_t LEVEL = 0;
    CompactText NOTE;
    // The long default proves that reading replaces the text; any part of it left behind would
    // show up next to "lab".
    std::string LABEL = "a label longer than the text read into it";
    double RATIO = 0;
    int32_t COUNT = 0;
};

// Each tag's value as the table reads it (directly by the member's kind) and as the field's own
// reader reads it, from the same bytes: the two ways agree, base entries on a derived object too.
TEST(FieldTableTest, EveryKindReadsTheSameByTheTableAsByItsReader) {
    // There is no class token here, as the loop below starts directly with tags. WIDTH and STEP
    // get the same bytes FE FF, and only the member's type makes them 65534 or -2. LABEL has
    // length 5, for l, a zero, a, b and the closing zero, and ends up as "lab".
    const std::vector<uint8_t> bytes = HexBytes(
        " E8 03 FF FF FF FF"                 // colour, above 2^31
        " E9 03 FE FF"                       // 16-bit unsigned 65534
        " EC 03 00 00 00 00 00 00 E0 BF"     // -0.5
        " ED 03 02"                          // enum
        " EE 03 F9 FF FF FF"                 // base member -7
        " 4C 04 FE FF"                       // 16-bit signed -2
        " 4D 04 02"                          // any non-zero byte is true
        " 4E 04 FF"                          // byte 255
        " 4F 04 03 00 00 00 61 62 00"        // shared text, zero byte left out
        " 50 04 05 00 00 00 6C 00 61 62 00"  // text with an inner zero byte
        " 51 04 00 00 00 00 00 00 F0 3F"     // 1.0
        " 52 04 00 00 00 80"                 // lowest int32
        " F5 01");
    TMoreKinds byTable(nullptr);
    TMoreKinds byReader(nullptr);
    const FieldTable& table = TMoreKinds::Fields();
    ByteReader tableReader(bytes);
    ByteReader fieldReader(bytes);
    // Each round reads one tag with both readers: first through ReadTag, which finds the entry
    // itself, then through the read function of the entry looked up by hand. The assertions stop
    // the test at the first mismatch, because from there on the readers would take value bytes for
    // tags.
    for (uint16_t tag = tableReader.ReadInt16(); tag != kTagEnd; tag = tableReader.ReadInt16()) {
        ASSERT_TRUE(table.ReadTag(byTable, tableReader, tag)) << tag;
        ASSERT_EQ(fieldReader.ReadInt16(), tag);
        const auto field = std::find_if(table.BinaryFields().begin(), table.BinaryFields().end(),
                                        [&](const BinaryField& f) { return f.tag == tag; });
        ASSERT_NE(field, table.BinaryFields().end());
        field->read(byReader, fieldReader);
        // Equal values are not enough: a reader that took too few or too many bytes would spoil
        // the tags after it.
        EXPECT_EQ(tableReader.Position(), fieldReader.Position()) << tag;
    }
    for (const TMoreKinds* o : {&byTable, &byReader}) {
        EXPECT_EQ(o->COLOR, 0xFFFFFFFFu);
        EXPECT_EQ(o->WIDTH, 65534);
        EXPECT_EQ(o->CREATED, -0.5);
        EXPECT_EQ(o->SHADE, Shade::Dark);
        EXPECT_EQ(o->Ordinal, -7);
        EXPECT_EQ(o->STEP, -2);
        EXPECT_TRUE(o->SHOWN);
        EXPECT_EQ(o->LEVEL, 255);
        EXPECT_EQ(o->NOTE.str(), "ab");
        EXPECT_EQ(o->LABEL, "lab");
        EXPECT_EQ(o->RATIO, 1.0);
        EXPECT_EQ(o->COUNT, INT32_MIN);
    }
    // The reader keeps a tally of zero bytes dropped from text, and both ways have to report the
    // same number.
    EXPECT_EQ(tableReader.ZeroBytesLeftOut().Count(), fieldReader.ZeroBytesLeftOut().Count());
}

TEST(FieldTableTest, OtherKindsXml) {
    TKinds o(nullptr);
    o.COLOR = 0x80000005;
    o.WIDTH = 21;
    o.FONT = {"A&B", 9, Font::kItalic, 0};
    o.REF = *GuidFromString("{00000000-0000-0000-0000-0000000000AB}");
    o.CREATED = 38171.5;  // 3 July 2004, noon
    o.SHADE = Shade::Dark;
    StringList lines;
    o.WriteXmlFields(lines);
    // Three lines come from the base class and seven from TKinds, which is why its COLOR is at
    // index 3.
    ASSERT_EQ(lines.size(), 10u);
    // As a signed 32-bit number, 0x80000005 is 2147483653 - 4294967296 = -2147483643; reading has
    // to turn this back into the unsigned value.
    EXPECT_EQ(lines[3], "<COLOR>-2147483643</COLOR>");  // colours as signed decimal text
    EXPECT_EQ(lines[4], "<WIDTH>21</WIDTH>");
    EXPECT_EQ(lines[5].substr(0, 6), "<FONT>");
    EXPECT_EQ(lines[6], "<REF>{00000000-0000-0000-0000-0000000000AB}</REF>");
    EXPECT_EQ(lines[7], "<CREATED><DATE>7/3/2004</DATE><TIME>12:00:00</TIME></CREATED>");
    EXPECT_EQ(lines[8], "<SHADE>2</SHADE>");
    EXPECT_EQ(lines[9], "<PAIR>42</PAIR>");

    std::string text = "<KINDS>";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != 4) {  // WIDTH comes back through PAIR only
            text += lines[i];
        }
    }
    TXmlParser parser;
    parser.SetText(text + "</KINDS>");
    parser.Parse();
    TKinds back(nullptr);
    // The parser's root stands above the document, so the KINDS element is its first child.
    back.ReadXmlFields(*parser.Root().Child(0));
    EXPECT_EQ(back.COLOR, o.COLOR);
    EXPECT_EQ(back.WIDTH, 21);
    EXPECT_EQ(back.FONT.name, "A&B");
    EXPECT_EQ(back.FONT.style, Font::kItalic);
    EXPECT_EQ(back.REF, o.REF);
    EXPECT_EQ(back.CREATED, 38171.5);
    EXPECT_EQ(back.SHADE, Shade::Dark);

    parser.SetText("<KINDS><REF>nope</REF></KINDS>");
    parser.Parse();
    // The exception is caught by hand because its message is compared too: it must quote the bad
    // text and name the element and the one around it. ADD_FAILURE covers the case that nothing is
    // thrown.
    try {
        back.ReadXmlFields(*parser.Root().Child(0));
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'nope' is not a valid GUID in element REF of KINDS \"\"");
    }
}

TEST(FieldTableTest, RegistrationMistakesAreRefused) {
    using Fill = std::function<void(FieldTableBuilder<TKinds>&)>;
    // Each entry holds one mistake. A tag is used twice, or is taken by the frame (601 for NAME,
    // 501 for the end); COLOR and WIDTH get XML forms that do not fit their types; the font entry
    // differs from the accepted one in Fields only by its element name; the last one lists its own
    // name again as an alternative.
    const Fill mistakes[] = {
        [](auto& t) {
            t.Binary(1000, &TKinds::COLOR);
            t.Binary(1000, &TKinds::WIDTH);
        },
        [](auto& t) { t.Binary(601, &TKinds::COLOR); },
        [](auto& t) { t.Binary(501, &TKinds::COLOR); },
        [](auto& t) { t.Xml("COLOR", &TKinds::COLOR, XmlForm::Text); },
        [](auto& t) { t.Xml("WIDTH", &TKinds::WIDTH, XmlForm::Bool); },
        [](auto& t) { t.Xml("NOTE", &TKinds::FONT, XmlForm::Font); },
        [](auto& t) { t.Xml("NAME", &TKinds::NAME, XmlForm::Text); },
        [](auto& t) { t.Xml("A", &TKinds::COLOR, XmlForm::Int, {"A"}); },
    };
    for (const Fill& fill : mistakes) {
        // Every mistake is built alone and without a base table, so the error cannot come from
        // another entry of the list or from inherited ones.
        EXPECT_THROW(FieldTable::Build<TKinds>(nullptr, fill), std::logic_error);
    }
}

TEST(FieldTableTest, DerivedTableStartsWithTheBaseEntries) {
    // Starts from a copy of the TKinds entries. The class token is not set again and so stays
    // 0x1234, while the new element name replaces KINDS; the added tag goes to the end.
    const FieldTable derived = FieldTable::Build<TKinds>(&TKinds::Fields(), [](FieldTableBuilder<TKinds>& t) {
        t.XmlElement("MORE");
        t.Binary(1100, &TKinds::NAME);
    });
    EXPECT_EQ(derived.ClassToken(), std::optional<uint16_t>(0x1234));
    EXPECT_EQ(derived.XmlElementName(), "MORE");
    ASSERT_EQ(derived.BinaryFields().size(), TKinds::Fields().BinaryFields().size() + 1);
    EXPECT_EQ(derived.BinaryFields().back().tag, 1100);
}

}  // namespace
}  // namespace zentaro::testing
