#include <gtest/gtest.h>

#include "model/stream/ByteWriter.h"
#include "model/stream/LoadError.h"
#include "support/FakeModel.h"
#include "support/RecordIo.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

template <class F>
std::string LoadErrorOf(F&& action) {
    try {
        action();
    } catch (const LoadError& e) {
        return e.what();
    }
    return "no LoadError";
}

TEST(RecordRoutingTest, ListWritesEveryRecordAndReadsThemBack) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    list.AddNew()->TEXT = "first";
    list.AddNew()->UserVariables().SetString("V", "x");
    ByteWriter writer;
    list.SaveToStream(writer);

    FakeModel other;
    auto& back = other.MakeList<TList_test>(ListKind::Entities);
    ByteReader reader(writer.Bytes());
    while (!reader.AtEnd()) {
        ReadRecordInto(back, reader);
    }
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItem(0)->TEXT, "first");
    EXPECT_EQ(back.GetItem(1)->NAME, "Obj2");
    EXPECT_EQ(back.GetItem(1)->GUID, list.GetItem(1)->GUID);
    EXPECT_EQ(back.GetItem(1)->UserVariables().GetString("V"), "x");
    EXPECT_EQ(back.LastId(), 0);  // stored IDs stand; the reader recounts afterwards
    back.RecalcMaxId();
    EXPECT_EQ(back.AddNew()->ID, 3);
}

TEST(RecordRoutingTest, SecondBeginReadWhilePendingEndsTheLoad) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    list.BeginRead();
    ASSERT_NE(list.SSTwrk(), nullptr);
    EXPECT_EQ(LoadErrorOf([&] { list.BeginRead(); }), "Error, SSTwrk is already filled TList_test");
    EXPECT_EQ(list.SSTwrk(), nullptr);  // dropped, not added
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(model.prompt.shown.empty());  // no box of its own: the load's caller reports it
    // The list can read again.
    list.BeginRead();
    const std::vector<uint8_t> end = HexBytes("F5 01");
    ByteReader reader(end);
    list.ReadTag(reader, reader.ReadInt16());
    EXPECT_EQ(list.Count(), 1);
}

TEST(RecordRoutingTest, TagWithoutPendingObjectEndsTheLoad) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    const std::vector<uint8_t> bytes = HexBytes("07 00 00 00");
    ByteReader reader(bytes);
    EXPECT_EQ(LoadErrorOf([&] { list.ReadTag(reader, kTagId); }), "In TList_test SST occures an error on item no. 600");
    EXPECT_EQ(LoadErrorOf([&] { list.ReadTag(reader, kTagEnd); }),
              "In TList_test SST occures an error on item no. 501");
    EXPECT_EQ(list.Count(), 0);
    list.EndRead();  // nothing pending: nothing added
    EXPECT_EQ(list.Count(), 0);
}

TEST(RecordRoutingTest, TagRunStopsBelowTheFirstTagAndNamesTheRecordsClass) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    list.BeginRead();
    // ID 7, the end tag, then a section word that belongs to the caller.
    const std::vector<uint8_t> bytes = HexBytes("58 02 07 00 00 00 F5 01 02 00");
    ByteReader reader(bytes);
    reader.SetContext("TProjekt");
    EXPECT_EQ(list.ReadTags(reader, reader.ReadInt16(), 499), 2);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->ID, 7);
    EXPECT_TRUE(reader.AtEnd());

    // A value cut off in the next record names that record's class and drops the record.
    list.BeginRead();
    const std::vector<uint8_t> cut = HexBytes("58 02 07 00");
    ByteReader cutReader(cut);
    cutReader.SetContext("TProjekt");
    EXPECT_EQ(LoadErrorOf([&] { list.ReadTags(cutReader, cutReader.ReadInt16(), 499); }),
              "In TTestObj SST occures an error: unexpected end of data at byte 2");
    EXPECT_EQ(list.SSTwrk(), nullptr);
    EXPECT_EQ(list.Count(), 1);
}

TEST(RecordRoutingTest, TagRunReadsClassTagsAroundFrameTagsRecordAfterRecord) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    list.BeginRead();
    const std::vector<uint8_t> bytes = HexBytes(
        "58 02 07 00 00 00 E8 03 05 00 00 00 E9 03 01 00 00 00 78"  // ID, COUNT, TEXT
        " 59 02 01 00 00 00 6E EA 03 00 F5 01"                      // NAME between class tags, FLAG
        " 96 00"                                                    // the next record's class token
        " E8 03 09 00 00 00 F5 01 02 00");                          // a class tag before any frame tag
    ByteReader reader(bytes);
    EXPECT_EQ(list.ReadTags(reader, reader.ReadInt16(), 499), TTestObj::kClassToken);
    list.BeginRead();
    EXPECT_EQ(list.ReadTags(reader, reader.ReadInt16(), 499), 2);
    ASSERT_EQ(list.Count(), 2);
    const TTestObj& first = *list.GetItem(0);
    EXPECT_EQ(first.ID, 7);
    EXPECT_EQ(first.COUNT, 5);
    EXPECT_EQ(first.TEXT, "x");
    EXPECT_EQ(first.NAME, "n");
    EXPECT_FALSE(first.FLAG);
    EXPECT_EQ(list.GetItem(1)->COUNT, 9);
    EXPECT_TRUE(list.GetItem(1)->FLAG);

    // A class tag no entry has ends the load in its record, which is dropped.
    list.BeginRead();
    const std::vector<uint8_t> unknown = HexBytes("E8 03 01 00 00 00 1A 04 00 00 F5 01");
    ByteReader unknownReader(unknown);
    EXPECT_EQ(LoadErrorOf([&] { list.ReadTags(unknownReader, unknownReader.ReadInt16(), 499); }),
              "In TTestObj SST occures an error on item no. 1050");
    EXPECT_EQ(list.SSTwrk(), nullptr);
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace zentaro::testing
