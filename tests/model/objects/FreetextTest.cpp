#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/base/AbstractError.h"
#include "model/lists/TList_freetexts.h"
#include "model/lists/TList_poznamky.h"
#include "model/objects/TFreetext.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

constexpr const char* kNoteHex =
    "6C 00"                                                   // class token 108
    " 58 02 03 00 00 00"                                      // 600 ID 3
    " 59 02 02 00 00 00 4E 00"                                // 601 NAME "N"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 02 00 00 00 02 00 00 00 61 00 02 00 00 00 62 00"  // 1000 TEXT "a", "b"
    " E9 03 01 00 00 00 FE FF FF FF"                          // 1001 POS (1, -2)
    " EA 03 01"                                               // 1002 FrameOnMonitor
    " EB 03 00"                                               // 1003 FrameOnPrinter
    " F5 01";

void FillFixture(TFreetext& n) {
    n.ID = 3;
    n.NAME = "N";
    n.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    n.TEXT = {"a", "b"};
    n.POS = {1, -2};
    n.FrameOnPrinter = false;
}

void ExpectSameFields(const TFreetext& a, const TFreetext& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.TEXT, b.TEXT);
    EXPECT_EQ(a.POS, b.POS);
    EXPECT_EQ(a.FrameOnMonitor, b.FrameOnMonitor);
    EXPECT_EQ(a.FrameOnPrinter, b.FrameOnPrinter);
}

TEST(TFreetextTest, NewNoteHasBothFrames) {
    TFreetext n(nullptr);
    EXPECT_TRUE(n.FrameOnMonitor);
    EXPECT_TRUE(n.FrameOnPrinter);
    EXPECT_TRUE(n.TEXT.empty());
}

TEST(TFreetextTest, RecordLayout) {
    TFreetext n(nullptr);
    FillFixture(n);
    EXPECT_EQ(HexOf(RecordBytes(n)), Normalized(kNoteHex));
    ExpectSameFields(*ReadRecord<TFreetext>(HexBytes(kNoteHex)), n);
}

TEST(TFreetextTest, ElementLinesAndTheFrameFlagsKeptInXml) {
    TFreetext n(nullptr);
    FillFixture(n);
    const StringList lines = XmlLinesOf(n);
    EXPECT_EQ(lines, (StringList{"<FREETEXT>", "<NAME>N</NAME>", "<ID>3</ID>",
                                 "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>", "<POS><X>1</X><Y>-2</Y></POS>",
                                 "<TEXT><![CDATA[a\r\nb\r\n]]></TEXT>", "<FRAMEONMONITOR>1</FRAMEONMONITOR>",
                                 "<FRAMEONPRINTER>0</FRAMEONPRINTER>", "</FREETEXT>"}));
    ExpectSameFields(*ReadElement<TFreetext>(lines), n);
}

TEST(TFreetextTest, ElementWithoutFrameFlagsGivesFrames) {
    const auto read = ReadElement<TFreetext>({"<FREETEXT>", "<TEXT><![CDATA[x\r\ny]]></TEXT>", "</FREETEXT>"});
    EXPECT_EQ(read->TEXT, (StringList{"x", "y"}));
    EXPECT_TRUE(read->FrameOnMonitor);
    EXPECT_TRUE(read->FrameOnPrinter);
}

TEST(TFreetextTest, EveryFieldSurvivesBothFormsAndAssign) {
    TFreetext n(nullptr);
    n.ID = 256;
    n.NAME = "\x8A\xE1rka";
    n.TEXT = {"\xE8\xE1st ]]> konec", "", "  odsazen\xE9", "<&>"};
    n.POS = {-2147483647 - 1, 2147483647};
    n.FrameOnMonitor = false;
    n.FrameOnPrinter = false;

    const std::vector<uint8_t> bytes = RecordBytes(n);
    const auto fromRecord = ReadRecord<TFreetext>(bytes);
    ExpectSameFields(*fromRecord, n);
    EXPECT_EQ(RecordBytes(*fromRecord), bytes);

    ExpectSameFields(*ReadElement<TFreetext>(XmlLinesOf(n)), n);

    TFreetext copy(nullptr);
    copy.Assign(n);
    ExpectSameFields(copy, n);
}

TEST(TFreetextTest, EqualityIgnoresTheFrames) {
    TFreetext n(nullptr);
    FillFixture(n);
    TFreetext other(nullptr);
    other.Assign(n);
    other.FrameOnMonitor = !n.FrameOnMonitor;
    other.FrameOnPrinter = !n.FrameOnPrinter;
    EXPECT_TRUE(n.IsEqual(other));
    other.POS.y = 0;
    EXPECT_FALSE(n.IsEqual(other));
    other.POS = n.POS;
    other.TEXT = {"A", "b"};
    EXPECT_FALSE(n.IsEqual(other));
}

TEST(TFreetextTest, ListsOfNotes) {
    FakeModel model;
    TList_freetexts& notes = model.MakeList<TList_freetexts>(ListKind::FreeTexts);
    EXPECT_EQ(notes.ItemClassToken(), 108);
    EXPECT_EQ(notes.GetXmlElementName(), "TEXTES");

    // The older notes list has no item class.
    TList_poznamky& older = model.MakeList<TList_poznamky>(ListKind::NoteList);
    EXPECT_THROW(older.CreateItem(&model), EAbstractError);
    EXPECT_EQ(older.ItemClassToken(), std::nullopt);
}

}  // namespace
}  // namespace zentaro::testing
