/*
 * Checks the frame around an object's binary record: a class token, tagged fields in any order,
 * and the end tag 501. Fill and kFixtureHex describe the same object, once as members and once as
 * bytes, so writing is compared with the bytes and reading with the members. ReadRecordInto loads
 * a whole record into a list, whereas ReadRecordTags fills an existing object and starts after the
 * token. Damaged records must raise a LoadError and leave the list empty.
 */
#include <gtest/gtest.h>

#include "model/base/AbstractError.h"
#include "model/stream/ByteWriter.h"
#include "model/stream/LoadError.h"
#include "support/FakeModel.h"
#include "support/RecordIo.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

// The record of the object Fill makes, in the order the frame writes it.
constexpr const char* kFixtureHex =
    "96 00"                                                   // class token 150
    " 58 02 07 00 00 00"                                      // 600 ID 7
    " 59 02 03 00 00 00 41 62 00"                             // 601 NAME "Ab"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 FE FF FF FF"                                      // 1000 COUNT -2
    " E9 03 02 00 00 00 78 00"                                // 1001 TEXT "x"
    " EA 03 01"                                               // 1002 FLAG
    " EB 03 03"                                               // 1003 KIND 3
    " EC 03 02 00 00 00 02 00 00 00 70 00 01 00 00 00 00"     // 1004 LINES "p", ""
    " ED 03 01 00 00 00 FF FF FF FF"                          // 1005 POS (1, -1)
    " EE 03 01 00 00 00 04 00 00 00 56 20 35 00"              // 1006 variables "V 5"
    " EF 03 01 00 00 00 00"                                   // 1007 PHNAME ""
    " F5 01";                                                 // 501

// The same fields with the frame tags last and the class tags backwards.
constexpr const char* kReorderedHex =
    "96 00"
    " EF 03 01 00 00 00 00"
    " EE 03 01 00 00 00 04 00 00 00 56 20 35 00"
    " ED 03 01 00 00 00 FF FF FF FF"
    " EC 03 02 00 00 00 02 00 00 00 70 00 01 00 00 00 00"
    " EB 03 03"
    " EA 03 01"
    " E9 03 02 00 00 00 78 00"
    " E8 03 FE FF FF FF"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"
    " 59 02 03 00 00 00 41 62 00"
    " 58 02 07 00 00 00"
    " F5 01";

// In the record the first three groups are stored with the low byte first (33 22 11 00, 55 44, 77
// 66), and the last eight bytes in the order they are written here.
const Guid kGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");

// Must stay in step with kFixtureHex and ExpectFixtureFields. PHNAME is not set, so its record
// entry is an empty text of length 1, just the closing zero. LINES is stored as a count of 2
// followed by two texts, the second of them empty.
void Fill(TTestObj& o) {
    o.ID = 7;
    o.NAME = "Ab";
    o.GUID = kGuid;
    o.COUNT = -2;
    o.TEXT = "x";
    o.FLAG = true;
    o.KIND = 3;
    o.LINES = {"p", ""};
    o.POS = {1, -1};
    o.UserVariables().SetInteger("V", 5);
}

void ExpectFixtureFields(TTestObj& o) {
    EXPECT_EQ(o.ID, 7);
    EXPECT_EQ(o.NAME, "Ab");
    EXPECT_EQ(o.GUID, kGuid);
    EXPECT_EQ(o.COUNT, -2);
    EXPECT_EQ(o.TEXT, "x");
    EXPECT_TRUE(o.FLAG);
    EXPECT_EQ(o.KIND, 3);
    EXPECT_EQ(o.LINES, (StringList{"p", ""}));
    EXPECT_EQ(o.POS, (Point{1, -1}));
    EXPECT_EQ(o.PHNAME, "");
    EXPECT_EQ(o.UserVariables().GetInteger("V"), 5);
}

// Returns the message instead of throwing, so that tests can compare it as text. A load that
// succeeds gives "no LoadError", which matches no expected message; exceptions of other types pass
// through and fail the test.
std::string LoadErrorOf(TListCleared& list, const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    try {
        ReadRecordInto(list, reader);
    } catch (const LoadError& e) {
        return e.what();
    }
    return "no LoadError";
}

TEST(RecordFrameTest, WritesTheFixtureByteForByte) {
    TTestObj o(nullptr);
    Fill(o);
    ByteWriter writer;
    o.SaveToStream(writer);
    EXPECT_EQ(writer.Bytes(), HexBytes(kFixtureHex));
    // Writing stored the parsed variable into its line.
    EXPECT_EQ(o.UserVariables().Lines(), StringList{"V 5"});
}

TEST(RecordFrameTest, ReadsTagsInAnyOrder) {
    for (const char* hex : {kFixtureHex, kReorderedHex}) {
        FakeModel model;
        auto& list = model.MakeList<TList_test>(ListKind::Entities);
        const std::vector<uint8_t> bytes = HexBytes(hex);
        ByteReader reader(bytes);
        ReadRecordInto(list, reader);
        EXPECT_TRUE(reader.AtEnd());
        ASSERT_EQ(list.Count(), 1);
        // The list's SSTwrk is null both after a finished record and after a failed one, so no
        // object is left pending there.
        EXPECT_EQ(list.SSTwrk(), nullptr);
        TTestObj& o = *list.GetItem(0);
        EXPECT_EQ(o.Owner(), &model);
        ExpectFixtureFields(o);
        ByteWriter writer;
        o.SaveToStream(writer);
        // Writing follows the table and not the order of reading, so the reordered record also
        // comes out as kFixtureHex.
        EXPECT_EQ(writer.Bytes(), HexBytes(kFixtureHex));
    }
}

TEST(RecordFrameTest, FieldsWithoutTagKeepTheirDefaults) {
    TTestObj o(nullptr);
    // The GUID is made when the object is created and has no fixed value to compare with, so it is
    // remembered before reading.
    const Guid created = o.GUID;
    const std::vector<uint8_t> bytes = HexBytes("59 02 02 00 00 00 51 00 F5 01");
    ByteReader reader(bytes);
    ReadRecordTags(o, reader);
    EXPECT_EQ(o.NAME, "Q");
    EXPECT_EQ(o.ID, 0);
    EXPECT_EQ(o.GUID, created);
    EXPECT_TRUE(o.FLAG);
}

TEST(RecordFrameTest, OlderTagIsReadButNeverWritten) {
    TTestObj o(nullptr);
    const std::vector<uint8_t> bytes = HexBytes("F0 03 03 00 00 00 6F 6C 00 F5 01");  // 1008 "ol"
    ByteReader reader(bytes);
    ReadRecordTags(o, reader);
    // Tag 1008 has a reader that puts its text into TEXT with "old:" in front; on writing, the
    // value goes out under TEXT's own tag 1001.
    EXPECT_EQ(o.TEXT, "old:ol");
    ByteWriter writer;
    o.SaveToStream(writer);
    const std::vector<uint8_t>& out = writer.Bytes();
    // Looks for the low and high byte of 1008 (0x03F0) side by side. Writing the bound as i + 1
    // keeps the second byte inside the buffer and avoids an unsigned wrap if the output is empty.
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        EXPECT_FALSE(out[i] == 0xF0 && out[i + 1] == 0x03) << "tag 1008 written at " << i;
    }
}

TEST(RecordFrameTest, UnknownTagEndsTheLoadAndTheObjectIsDropped) {
    struct Case {
        const char* hex;
        const char* message;
    };
    // The first record fails after a valid ID, so an object that is already partly filled has to
    // be dropped too. 40 9C is 40000, which would be reported as a negative number if the tag were
    // taken as signed. 1009 is the number right after the highest tag the class reads.
    const Case cases[] = {
        {"96 00 58 02 07 00 00 00 D2 04 01 00 00 00", "In TTestObj SST occures an error on item no. 1234"},
        {"96 00 40 9C", "In TTestObj SST occures an error on item no. 40000"},
        {"96 00 F1 03", "In TTestObj SST occures an error on item no. 1009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        FakeModel model;
        auto& list = model.MakeList<TList_test>(ListKind::Entities);
        EXPECT_EQ(LoadErrorOf(list, HexBytes(c.hex)), c.message);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.SSTwrk(), nullptr);
    }
}

TEST(RecordFrameTest, RecordCutShortEndsTheLoadNamingTheClass) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    std::vector<uint8_t> bytes = HexBytes(kFixtureHex);
    // The last 12 bytes are the end tag (2), the PHNAME entry (7) and three bytes of the variable
    // line. Its length still promises 4 bytes, but only the "V" is left.
    bytes.resize(bytes.size() - 12);  // inside the variable lines
    const std::string message = LoadErrorOf(list, bytes);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the reader's own part of the message open.
    EXPECT_EQ(message.rfind("In TTestObj SST occures an error: ", 0), 0u) << message;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SSTwrk(), nullptr);
}

TEST(RecordFrameTest, ClassWithoutTokenCannotBeWritten) {
    // TTestObj2 has no class token, and a record has to begin with one, so saving throws.
    TTestObj2 o(nullptr);
    ByteWriter writer;
    EXPECT_THROW(o.SaveToStream(writer), EAbstractError);
}

}  // namespace
}  // namespace zentaro::testing
