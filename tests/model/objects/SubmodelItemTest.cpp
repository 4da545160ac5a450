#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/lists/Tlist_submod_items.h"
#include "model/objects/Tsubmod_item.h"
#include "support/FakeModel.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

constexpr const char* kItemHex =
    "73 00"                                                               // class token 115
    " 58 02 06 00 00 00"                                                  // 600 ID 6
    " 59 02 01 00 00 00 00"                                               // 601 NAME ""
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"              // 602 GUID
    " E8 03 02 00 00 00"                                                  // 1000 SUBMODELID 2
    " E9 03 09 00 00 00"                                                  // 1001 OBJECTID 9
    " EA 03 0A 00 00 00 14 00 00 00"                                      // 1002 POSITION (10, 20)
    " EB 03 03"                                                           // 1003 OBJECTTYPE 3
    " EC 03 FF 00 00 00"                                                  // 1004 COLOR 255
    " ED 03 FF FF FF FF FF FF FF FF"                                      // 1005 LABELPOSITION (-1, -1)
    " EE 03 64 00 00 00 32 00 00 00"                                      // 1006 CORRECTION (100, 50)
    " EF 03 00"                                                           // 1007 Visible false
    " F0 03 02 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"  // 1008 (1, 2), (3, 4)
    " F5 01";

void FillFixture(Tsubmod_item& item) {
    item.ID = 6;
    item.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    item.SUBMODELID = 2;
    item.OBJECTID = 9;
    item.POSITION = {10, 20};
    item.OBJECTTYPE = Tsubmod_item::kRelation;
    item.COLOR = 255;
    item.LABELPOSITION = {-1, -1};
    item.CORRECTION = {100, 50};
    item.Visible = false;
    item.SetPoints({{1, 2}, {3, 4}});
}

void ExpectSameFields(const Tsubmod_item& a, const Tsubmod_item& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.SUBMODELID, b.SUBMODELID);
    EXPECT_EQ(a.OBJECTID, b.OBJECTID);
    EXPECT_EQ(a.POSITION, b.POSITION);
    EXPECT_EQ(a.OBJECTTYPE, b.OBJECTTYPE);
    EXPECT_EQ(a.COLOR, b.COLOR);
    EXPECT_EQ(a.LABELPOSITION, b.LABELPOSITION);
    EXPECT_EQ(a.CORRECTION, b.CORRECTION);
    EXPECT_EQ(a.Visible, b.Visible);
    EXPECT_EQ(a.POINTS, b.POINTS);
}

TEST(TsubmodItemTest, NewItemDefaults) {
    Tsubmod_item item(nullptr);
    EXPECT_EQ(item.COLOR, 16777215u);
    EXPECT_TRUE(item.Visible);
    EXPECT_TRUE(item.POINTS.empty());
    EXPECT_EQ(item.OBJECTTYPE, Tsubmod_item::kEntity);
    EXPECT_EQ(item.PlacedObject(), nullptr);
    EXPECT_EQ(Tlist_submod_items(nullptr).ItemClassToken(), 115);
}

TEST(TsubmodItemTest, RecordLayout) {
    Tsubmod_item item(nullptr);
    FillFixture(item);
    EXPECT_EQ(HexOf(RecordBytes(item)), Normalized(kItemHex));
    ExpectSameFields(*ReadRecord<Tsubmod_item>(HexBytes(kItemHex)), item);
}

TEST(TsubmodItemTest, ElementLinesKeepVisibility) {
    Tsubmod_item item(nullptr);
    FillFixture(item);
    const StringList lines = XmlLinesOf(item);
    const StringList expected = {
        "<SUBMODELITEM>",
        "<NAME></NAME>",
        "<ID>6</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<SUBMODELID>2</SUBMODELID>",
        "<OBJECTID>9</OBJECTID>",
        "<POSITION><X>10</X><Y>20</Y></POSITION>",
        "<OBJECTTYPE>3</OBJECTTYPE>",
        "<COLOR>255</COLOR>",
        "<LABELPOSITION><X>-1</X><Y>-1</Y></LABELPOSITION>",
        "<CORRECTION><X>100</X><Y>50</Y></CORRECTION>",
        "<POINTS>",
        "<POINT><X>1</X><Y>2</Y></POINT>",
        "<POINT><X>3</X><Y>4</Y></POINT>",
        "</POINTS>",
        "<VISIBLE>0</VISIBLE>",
        "</SUBMODELITEM>",
    };
    EXPECT_EQ(lines, expected);
    ExpectSameFields(*ReadElement<Tsubmod_item>(lines), item);
}

TEST(TsubmodItemTest, ElementWithoutPointsOrVisibility) {
    Tsubmod_item item(nullptr);
    const StringList lines = XmlLinesOf(item);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("POINTS"), std::string::npos) << line;
    }
    // An element written without VISIBLE reads as visible.
    const auto read = ReadElement<Tsubmod_item>({"<SUBMODELITEM>", "<OBJECTTYPE>3</OBJECTTYPE>", "</SUBMODELITEM>"});
    EXPECT_TRUE(read->Visible);
    EXPECT_EQ(read->OBJECTTYPE, 3);
}

TEST(TsubmodItemTest, EveryFieldSurvivesBothForms) {
    Tsubmod_item item(nullptr);
    FillFixture(item);
    item.NAME = "\xB9\xE8";
    item.OBJECTTYPE = 255;
    item.COLOR = 0x80000008;
    item.SUBMODELID = -2147483647 - 1;
    item.POINTS.push_back({-256, 256});

    const std::vector<uint8_t> bytes = RecordBytes(item);
    const auto fromRecord = ReadRecord<Tsubmod_item>(bytes);
    ExpectSameFields(*fromRecord, item);
    EXPECT_EQ(RecordBytes(*fromRecord), bytes);
    ExpectSameFields(*ReadElement<Tsubmod_item>(XmlLinesOf(item)), item);
}

// A model holding entities with the given IDs, and an item placing entity 9 in submodel 2.
struct PlacementModel {
    explicit PlacementModel(std::initializer_list<int32_t> entityIds) {
        TList_test& list = model.MakeList<TList_test>(ListKind::Entities);
        for (int32_t id : entityIds) {
            list.AddNew()->ID = id;
        }
        entities = &list;
        item.SUBMODELID = 2;
        item.OBJECTID = 9;
    }
    FakeModel model;
    TList_test* entities = nullptr;
    Tsubmod_item item{&model};
};

TEST(TsubmodItemTest, PlacedObjectIsLookedUpByIdAndKind) {
    PlacementModel m({5, 9});
    EXPECT_EQ(m.item.PlacedObject(), m.entities->FindById(9));
    // Another kind with no list in the model, and a kind that does not exist.
    m.item.OBJECTTYPE = Tsubmod_item::kNote;
    EXPECT_EQ(m.item.PlacedObject(), nullptr);
    m.item.OBJECTTYPE = 7;
    EXPECT_EQ(m.item.PlacedObject(), nullptr);
    // A changed OBJECTID is followed.
    m.item.OBJECTTYPE = Tsubmod_item::kEntity;
    m.item.OBJECTID = 5;
    EXPECT_EQ(m.item.PlacedObject(), m.entities->FindById(5));
}

TEST(TsubmodItemTest, PlacedObjectNeverOutlivesTheObject) {
    PlacementModel m({9});
    TTestObj outside(nullptr);
    outside.ID = 9;
    m.item.SetPlacedObject(&outside);
    EXPECT_EQ(m.item.PlacedObject(), &outside);

    m.entities->DeleteById(9);
    auto gone = std::make_unique<TTestObj>(nullptr);
    gone->ID = 9;
    m.item.SetPlacedObject(gone.get());
    gone.reset();
    EXPECT_EQ(m.item.PlacedObject(), nullptr);
}

TEST(TsubmodItemTest, CopyFindsItsObjectInItsOwnModel) {
    PlacementModel first({9});
    PlacementModel second({1, 9});
    first.item.SetPlacedObject(first.entities->FindById(9));
    FillFixture(first.item);
    first.item.OBJECTTYPE = Tsubmod_item::kEntity;

    Tsubmod_item copy(&second.model);
    copy.Assign(first.item);
    ExpectSameFields(copy, first.item);
    EXPECT_EQ(copy.PlacedObject(), second.entities->FindById(9));

    // Freeing the first model's entity leaves the copy alone.
    first.entities->DeleteById(9);
    EXPECT_EQ(copy.PlacedObject(), second.entities->FindById(9));
    EXPECT_EQ(first.item.PlacedObject(), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
