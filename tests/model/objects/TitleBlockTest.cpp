#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/common/SystemClock.h"
#include "model/lists/TList_razitka.h"
#include "model/objects/TRazitko.h"
#include "model/objects/TRazitko_item.h"
#include "model/stream/LoadError.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

const Guid kTitleBlockGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");

constexpr const char* kTitleBlockHex =
    "03 00"                                                   // class token 3
    " 58 02 01 00 00 00"                                      // 600 ID 1
    " 59 02 03 00 00 00 54 42 00"                             // 601 NAME "TB"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 02 00 00 00 50 00"                                // 1000 PROJECTNAME "P"
    " E9 03 02 00 00 00 4D 00"                                // 1001 MODELNAME "M"
    " EA 03 02 00 00 00 41 00"                                // 1002 AUTHOR "A"
    " EB 03 02 00 00 00 43 00"                                // 1003 COMPANY "C"
    " EC 03 02 00 00 00 31 00"                                // 1004 VERSION "1"
    " ED 03 00 00 00 00 10 F9 E5 40"                          // 1005 CREATED 45000.5
    " EE 03 00 00 00 00 28 F9 E5 40"                          // 1006 MODIFIED 45001.25
    " EF 03 01 00 00 00 02 00 00 00 64 00"                    // 1007 DESCRIPTION "d"
    " F0 03 00 00 00 00"                                      // 1008 STORAGE, no lines
    " F5 01";                                                 // 501

void FillFixture(TRazitko& t) {
    t.ID = 1;
    t.NAME = "TB";
    t.GUID = kTitleBlockGuid;
    t.PROJECTNAME = "P";
    t.MODELNAME = "M";
    t.AUTHOR = "A";
    t.COMPANY = "C";
    t.VERSION = "1";
    t.CREATED = 45000.5;
    t.MODIFIED = 45001.25;
    t.DESCRIPTION = {"d"};
    t.STORAGE = {};
}

void FillEveryField(TRazitko& t) {
    t.ID = -7;
    t.NAME = "Modr\xFD pl\xE1n";  // Windows-1250 letters
    t.PROJECTNAME = "\x8Elu\x9Dou\xE8k\xFD";
    t.MODELNAME = std::string(255, 'm');
    t.AUTHOR = std::string(256, 'a');
    t.COMPANY = "K&<>\"";
    t.VERSION = "2.0";
    t.CREATED = -1.25;
    t.MODIFIED = 45123.75;
    t.DESCRIPTION = {"first", "", "third \xE8\xE1st"};
    t.STORAGE = {"TABLESPACE x", "  PCTFREE 10"};
}

void ExpectSameFields(const TRazitko& a, const TRazitko& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.PROJECTNAME, b.PROJECTNAME);
    EXPECT_EQ(a.MODELNAME, b.MODELNAME);
    EXPECT_EQ(a.AUTHOR, b.AUTHOR);
    EXPECT_EQ(a.COMPANY, b.COMPANY);
    EXPECT_EQ(a.VERSION, b.VERSION);
    EXPECT_EQ(a.CREATED, b.CREATED);
    EXPECT_EQ(a.MODIFIED, b.MODIFIED);
    EXPECT_EQ(a.DESCRIPTION, b.DESCRIPTION);
    EXPECT_EQ(a.STORAGE, b.STORAGE);
}

TEST(TRazitkoTest, CreatedAndModifiedAreTheMomentOfCreation) {
    FakeModel model;
    model.clock.now = 45000.5;
    TRazitko owned(&model);
    EXPECT_EQ(owned.CREATED, 45000.5);
    EXPECT_EQ(owned.MODIFIED, 45000.5);

    FakeClock clock(44000);
    SetDefaultClock(&clock);
    TRazitko free(nullptr);
    SetDefaultClock(nullptr);
    EXPECT_EQ(free.CREATED, 44000);
    EXPECT_EQ(free.MODIFIED, 44000);
}

TEST(TRazitkoTest, RecordLayout) {
    TRazitko t(nullptr);
    FillFixture(t);
    EXPECT_EQ(HexOf(RecordBytes(t)), Normalized(kTitleBlockHex));

    const auto read = ReadRecord<TRazitko>(HexBytes(kTitleBlockHex));
    ExpectSameFields(*read, t);
}

TEST(TRazitkoTest, TakesTheEndTagOfItsRecordButNoUnknownTag) {
    TRazitko t(nullptr);
    const std::vector<uint8_t> nothing;
    ByteReader reader(nothing);
    EXPECT_NO_THROW(t.ReadTag(reader, kTagEnd));
    try {
        t.ReadTag(reader, 1009);
        FAIL() << "tag 1009 was taken";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "In TRazitko SST occures an error on item no. 1009");
    }
}

TEST(TRazitkoTest, EveryFieldSurvivesTheRecordAndAssign) {
    TRazitko t(nullptr);
    FillEveryField(t);
    const std::vector<uint8_t> bytes = RecordBytes(t);
    const auto read = ReadRecord<TRazitko>(bytes);
    ExpectSameFields(*read, t);
    EXPECT_EQ(RecordBytes(*read), bytes);

    TRazitko copy(nullptr);
    copy.Assign(t);
    ExpectSameFields(copy, t);
}

TEST(TRazitkoTest, EqualityIgnoresModelNameAndStorage) {
    TRazitko base(nullptr);
    FillEveryField(base);
    struct Case {
        const char* change;
        void (*apply)(TRazitko&);
        bool equal;
    };
    const Case cases[] = {
        {"MODELNAME", [](TRazitko& t) { t.MODELNAME = "other"; }, true},
        {"STORAGE", [](TRazitko& t) { t.STORAGE.push_back("more"); }, true},
        {"GUID", [](TRazitko& t) { t.NewGuid(); }, true},
        {"MODIFIED", [](TRazitko& t) { t.MODIFIED += 1.0 / 86400; }, false},
        {"CREATED", [](TRazitko& t) { t.CREATED = 0; }, false},
        {"PROJECTNAME case", [](TRazitko& t) { t.PROJECTNAME = "\x8ELU\x9DOU\xC8K\xDD"; }, false},
        {"AUTHOR", [](TRazitko& t) { t.AUTHOR += "x"; }, false},
        {"COMPANY", [](TRazitko& t) { t.COMPANY.clear(); }, false},
        {"VERSION", [](TRazitko& t) { t.VERSION = "2.1"; }, false},
        {"DESCRIPTION", [](TRazitko& t) { t.DESCRIPTION.pop_back(); }, false},
        {"NAME", [](TRazitko& t) { t.NAME = "x"; }, false},
    };
    for (const Case& c : cases) {
        TRazitko other(nullptr);
        other.Assign(base);
        c.apply(other);
        EXPECT_EQ(base.IsEqual(other), c.equal) << c.change;
    }
}

TEST(TRazitkoTest, ItsElementHoldsTheFrameOnly) {
    TRazitko t(nullptr);
    FillFixture(t);
    EXPECT_EQ(XmlLinesOf(t), (StringList{"<STAMP>", "<NAME>TB</NAME>", "<ID>1</ID>",
                                         "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>", "</STAMP>"}));
}

constexpr const char* kPlacementHex =
    "6D 00"                                                   // class token 109
    " 58 02 02 00 00 00"                                      // 600 ID 2
    " 59 02 01 00 00 00 00"                                   // 601 NAME ""
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 FB FF FF FF 2C 01 00 00"                          // 1000 POS (-5, 300)
    " F5 01";

TEST(TRazitkoItemTest, RecordAndElement) {
    TRazitko_item p(nullptr);
    p.ID = 2;
    p.GUID = kTitleBlockGuid;
    p.POS = {-5, 300};
    EXPECT_EQ(HexOf(RecordBytes(p)), Normalized(kPlacementHex));
    EXPECT_EQ(ReadRecord<TRazitko_item>(HexBytes(kPlacementHex))->POS, (Point{-5, 300}));

    const StringList lines = XmlLinesOf(p);
    EXPECT_EQ(lines, (StringList{"<STAMP>", "<NAME></NAME>", "<ID>2</ID>",
                                 "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
                                 "<POS><X>-5</X><Y>300</Y></POS>", "</STAMP>"}));
    const auto read = ReadElement<TRazitko_item>(lines);
    EXPECT_EQ(read->POS, (Point{-5, 300}));
    EXPECT_EQ(read->GUID, kTitleBlockGuid);

    TRazitko_item copy(nullptr);
    copy.Assign(p);
    EXPECT_EQ(copy.POS, p.POS);
}

TEST(TRazitkoItemTest, ElementWithoutPositionReadsOrigin) {
    const auto read = ReadElement<TRazitko_item>({"<STAMP>", "<ID>4</ID>", "<OTHER>1</OTHER>", "</STAMP>"});
    EXPECT_EQ(read->ID, 4);
    EXPECT_EQ(read->POS, (Point{0, 0}));
}

TEST(TRazitkoItemTest, ListKnowsItsRecordAndElement) {
    FakeModel model;
    TList_razitka& list = model.MakeList<TList_razitka>(ListKind::Stamps);
    EXPECT_EQ(list.ItemClassToken(), 109);
    list.AddNew()->POS = {1, 2};
    StringList lines;
    list.ToXmlLines(lines);
    EXPECT_EQ(lines.front(), "<STAMPS>");
    EXPECT_EQ(lines.back(), "</STAMPS>");
    EXPECT_EQ(lines[1], "<STAMP>");

    const std::vector<uint8_t> bytes = HexBytes(kPlacementHex);
    ByteReader reader(bytes);
    ReadRecordInto(list, reader);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1)->POS, (Point{-5, 300}));
    EXPECT_EQ(list.GetItem(1)->Owner(), &model);
}

}  // namespace
}  // namespace zentaro::testing
