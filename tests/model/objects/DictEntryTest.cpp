#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/lists/TList_CheckDict.h"
#include "model/lists/TList_DefaultDict.h"
#include "model/objects/TDictEntry.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

// The same entry as a default-dictionary and as a check-dictionary record.
constexpr const char* kEntryTail =
    " 58 02 05 00 00 00"                                      // 600 ID 5
    " 59 02 02 00 00 00 44 00"                                // 601 NAME "D"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 04 00 00 00 6E 6F 77 00"                          // 1000 Text1 "now"
    " E9 03 01 00 00 00 00"                                   // 1001 Text2 ""
    " EA 03 03 00 00 00 3E 30 00"                             // 1002 Text3 ">0"
    " F5 01";

template <class T>
void FillFixture(T& e) {
    e.ID = 5;
    e.NAME = "D";
    e.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    e.Text1 = "now";
    e.Text3 = ">0";
}

void ExpectSameFields(const TDictEntry& a, const TDictEntry& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.Text1, b.Text1);
    EXPECT_EQ(a.Text2, b.Text2);
    EXPECT_EQ(a.Text3, b.Text3);
}

TEST(TDictEntryTest, RecordsDifferOnlyInTheirToken) {
    TDefaultDict d(nullptr);
    FillFixture(d);
    EXPECT_EQ(HexOf(RecordBytes(d)), Normalized((std::string("7A 00") + kEntryTail).c_str()));
    TCheckDict c(nullptr);
    FillFixture(c);
    EXPECT_EQ(HexOf(RecordBytes(c)), Normalized((std::string("7B 00") + kEntryTail).c_str()));

    ExpectSameFields(*ReadRecord<TDefaultDict>(RecordBytes(d)), d);
    ExpectSameFields(*ReadRecord<TCheckDict>(RecordBytes(c)), c);
    EXPECT_EQ(d.GetPhysicalName(), "now");
}

TEST(TDictEntryTest, EveryFieldSurvivesTheRecordAndAssign) {
    TCheckDict c(nullptr);
    c.ID = 256;
    c.NAME = "Kladn\xE9";
    c.Text1 =
        "\x9E\xE1"
        "dn\xE9";
    c.Text2 = std::string(300, 'x');
    c.Text3 = "a\r\nb";
    const std::vector<uint8_t> bytes = RecordBytes(c);
    const auto read = ReadRecord<TCheckDict>(bytes);
    ExpectSameFields(*read, c);
    EXPECT_EQ(RecordBytes(*read), bytes);

    // The XML model file keeps the entries too: CDATA keeps line breaks and leading blanks.
    c.Text2 = "  kept";
    EXPECT_EQ(
        XmlLinesOf(c),
        (StringList{"<CHECKDICT>", "<NAME>Kladn\xE9</NAME>", "<ID>256</ID>", "<GUID>" + c.GetGuidString() + "</GUID>",
                    "<TEXT1><![CDATA[\x9E\xE1"
                    "dn\xE9]]></TEXT1>",
                    "<TEXT2><![CDATA[  kept]]></TEXT2>", "<TEXT3><![CDATA[a\r\nb]]></TEXT3>", "</CHECKDICT>"}));
    const auto fromXml = ReadElement<TCheckDict>(XmlLinesOf(c));
    ExpectSameFields(*fromXml, c);

    TCheckDict copy(nullptr);
    copy.Assign(c);
    ExpectSameFields(copy, c);
    EXPECT_TRUE(copy.IsEqual(c));
}

TEST(TDictEntryTest, EqualityIsExactAndOfOneKind) {
    TDefaultDict a(nullptr);
    FillFixture(a);
    TDefaultDict b(nullptr);
    b.Assign(a);
    EXPECT_TRUE(a.IsEqual(b));
    b.Text3 = ">O";
    EXPECT_FALSE(a.IsEqual(b));
    b.Text3 = a.Text3;
    b.Text1 = "NOW";  // letter case counts
    EXPECT_FALSE(a.IsEqual(b));

    TCheckDict c(nullptr);
    FillFixture(c);
    EXPECT_FALSE(a.IsEqual(c));
    EXPECT_FALSE(c.IsEqual(a));
}

TEST(TDictEntryTest, ListsAndElementNames) {
    FakeModel model;
    TList_DefaultDict& defaults = model.MakeList<TList_DefaultDict>(ListKind::DefaultDicts);
    TList_CheckDict& checks = model.MakeList<TList_CheckDict>(ListKind::CheckDicts);
    EXPECT_EQ(defaults.ItemClassToken(), 122);
    EXPECT_EQ(checks.ItemClassToken(), 123);

    const std::vector<uint8_t> bytes = HexBytes((std::string("7B 00") + kEntryTail).c_str());
    ByteReader reader(bytes);
    ReadRecordInto(checks, reader);
    ASSERT_EQ(checks.Count(), 1);
    EXPECT_EQ(checks.GetItem(0)->Text3, ">0");
    EXPECT_EQ(checks.GetItem(0)->GetXmlElementName(), "CHECKDICT");
    TDefaultDict entry(nullptr);
    EXPECT_EQ(entry.GetXmlElementName(), "DEFAULTDICT");
}

}  // namespace
}  // namespace zentaro::testing
