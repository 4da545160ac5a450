#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/base/TBase.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/xml/XmlParser.h"
#include "support/RecordIo.h"

// A model object's two stored forms, written and read back the way the model files do.
namespace zentaro::testing {

inline std::vector<uint8_t> RecordBytes(const TBase& object) {
    ByteWriter writer;
    object.SaveToStream(writer);
    return writer.TakeBytes();
}

// A whole record, class token first, into object; the token read is returned.
inline uint16_t ReadRecord(TBase& object, const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    const uint16_t token = reader.ReadInt16();
    ReadRecordTags(object, reader);
    EXPECT_TRUE(reader.AtEnd());
    return token;
}

inline StringList XmlLinesOf(const TBase& object) {
    StringList lines;
    object.ToXmlLines(lines);
    return lines;
}

// Parses the element text (lines joined by line breaks) and reads its first element into object.
inline void ReadXmlText(TBase& object, const std::string& text) {
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    ASSERT_GE(parser.Root().ChildCount(), 1);
    object.ReadXmlFields(*parser.Root().Child(0));
}

inline void ReadXmlLines(TBase& object, const StringList& lines) {
    ReadXmlText(object, JoinLines(lines));
}

// Every field survives both forms: the binary record reads back and writes the same bytes, and
// the object read from the XML element writes the same record and the same element.
template <class T>
void ExpectStoredFormsKeepEveryField(const T& original) {
    const std::vector<uint8_t> bytes = RecordBytes(original);
    T fromBinary(nullptr);
    ReadRecord(fromBinary, bytes);
    EXPECT_EQ(RecordBytes(fromBinary), bytes) << "binary round trip of " << original.ClassName();

    T fromXml(nullptr);
    ReadXmlLines(fromXml, XmlLinesOf(original));
    EXPECT_EQ(RecordBytes(fromXml), bytes) << "XML round trip of " << original.ClassName();
    EXPECT_EQ(XmlLinesOf(fromXml), XmlLinesOf(original));
}

// The frame the fixtures share: ID 3, NAME "U", GUID {00112233-4455-6677-8899-AABBCCDDEEFF}.
inline constexpr const char* kFixtureFrameHex =
    "58 02 03 00 00 00"                                        // 600 ID 3
    " 59 02 02 00 00 00 55 00"                                 // 601 NAME "U"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF";  // 602 GUID

inline void SetFixtureFrame(TBase& object) {
    object.ID = 3;
    object.NAME = "U";
    object.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
}

// The element's open tag and frame lines, then the class's lines, then the close tag.
inline StringList FixtureXml(const std::string& element, const StringList& fieldLines) {
    StringList lines = {"<" + element + ">", "<NAME>U</NAME>", "<ID>3</ID>",
                        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>"};
    lines.insert(lines.end(), fieldLines.begin(), fieldLines.end());
    lines.push_back("</" + element + ">");
    return lines;
}

// built writes exactly the fixture's record and element, and each read back writes the record
// again: every tag and element lands in the field that writes it.
template <class T>
void ExpectFixture(const T& built, const std::string& classHex, const StringList& xml) {
    const std::vector<uint8_t> bytes = HexBytes(classHex);
    EXPECT_EQ(RecordBytes(built), bytes) << built.ClassName() << " record";
    EXPECT_EQ(XmlLinesOf(built), xml) << built.ClassName() << " element";
    T fromBinary(nullptr);
    ReadRecord(fromBinary, bytes);
    EXPECT_EQ(RecordBytes(fromBinary), bytes);
    T fromXml(nullptr);
    ReadXmlLines(fromXml, xml);
    EXPECT_EQ(RecordBytes(fromXml), bytes);
}

}  // namespace zentaro::testing
