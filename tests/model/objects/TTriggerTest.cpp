#include <gtest/gtest.h>

#include "model/lists/TList_Triggry.h"
#include "model/objects/ErdTesting.h"
#include "model/stream/LoadError.h"

namespace zentaro::testing {
namespace {

using namespace erd;

const Guid kTriggerGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");

constexpr const char* kTriggerFixtureHex =
    "79 00"                                                   // class token 121
    " 58 02 04 00 00 00"                                      // 600 ID 4
    " 59 02 06 00 00 00 54 52 47 5F 41 00"                    // 601 NAME "TRG_A"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 02 00 00 00"                                      // 1000 ENTITYID 2
    " E9 03 02 00 00 00 02 00 00 00 61 00 02 00 00 00 62 00"  // 1001 SOURCE "a", "b"
    " EA 03 00"                                               // 1002 ENABLED false
    " EB 03 01 00 00 00"                                      // 1003 TYPE 1, as 32 bits
    " F5 01";                                                 // 501

const StringList kTriggerFixtureXml = {
    "<TRIGGER>",
    "<NAME>TRG_A</NAME>",
    "<ID>4</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<ENTITYID>2</ENTITYID>",
    "<SOURCE><![CDATA[a\r\nb\r\n]]></SOURCE>",
    "<TYPE>1</TYPE>",
    "<ENABLED>0</ENABLED>",
    "</TRIGGER>",
};

void FillFixture(TTrigger& t) {
    t.ID = 4;
    t.NAME = "TRG_A";
    t.GUID = kTriggerGuid;
    t.ENTITYID = 2;
    t.SOURCE = {"a", "b"};
    t.ENABLED = false;
    t.TYPE = TTrigger::kProcedure;
}

TEST(TTriggerTest, StoredFormsMatchTheFixtures) {
    TTrigger t(nullptr);
    FillFixture(t);
    EXPECT_EQ(RecordBytes(t), HexBytes(kTriggerFixtureHex));
    EXPECT_EQ(XmlLinesOf(t), kTriggerFixtureXml);

    for (const auto& read :
         {ReadBinary<TTrigger>(HexBytes(kTriggerFixtureHex)), ReadXml<TTrigger>(JoinXml(kTriggerFixtureXml))}) {
        EXPECT_EQ(read->ID, 4);
        EXPECT_EQ(read->NAME, "TRG_A");
        EXPECT_EQ(read->GUID, kTriggerGuid);
        EXPECT_EQ(read->ENTITYID, 2);
        EXPECT_EQ(read->SOURCE, (StringList{"a", "b"}));
        EXPECT_FALSE(read->ENABLED);
        EXPECT_EQ(read->TYPE, TTrigger::kProcedure);
    }
}

TEST(TTriggerTest, EveryFieldSurvivesBothForms) {
    TTrigger t(nullptr);
    t.ID = -7;
    t.NAME = "Spou\x9A\xEC\xE8 \xC8";  // Windows-1250 letters
    t.ENTITYID = -1;
    t.SOURCE = {"CREATE TRIGGER %TriggerName%",
                "  -- \xF8\xE1"
                "dek <&>",
                "", "END"};
    t.ENABLED = false;
    t.TYPE = 255;
    ExpectLosslessRoundTrips(t);
}

TEST(TTriggerTest, NewObjectIsAnEnabledTrigger) {
    FakeModel model;
    auto& list = model.MakeList<TList_Triggry>(ListKind::Triggers);
    const TTrigger* t = list.AddNew();
    EXPECT_EQ(t->TYPE, TTrigger::kTrigger);
    EXPECT_TRUE(t->ENABLED);
    const StringList xml = XmlLinesOf(*t);
    EXPECT_EQ(xml[6], "<TYPE>0</TYPE>");
    EXPECT_EQ(xml[7], "<ENABLED>1</ENABLED>");
    EXPECT_EQ(list.GetXmlElementName(), "LISTTRIGGERS");
    EXPECT_EQ(list.ItemClassToken(), 121);
}

TEST(TTriggerTest, OldFilesKeepTheLowByteOfTheKind) {
    // 258 = 0x102 as the 32-bit value of tag 1003.
    const auto fromBinary = ReadBinary<TTrigger>(HexBytes("79 00 EB 03 02 01 00 00 F5 01"));
    EXPECT_EQ(fromBinary->TYPE, TTrigger::kView);
    const auto fromXml = ReadXml<TTrigger>("<TRIGGER><TYPE>258</TYPE></TRIGGER>");
    EXPECT_EQ(fromXml->TYPE, TTrigger::kView);
}

TEST(TTriggerTest, UnknownTagEndsTheLoad) {
    TTrigger t(nullptr);
    const std::vector<uint8_t> bytes = HexBytes("EC 03 00 00 00 00");
    ByteReader reader(bytes);
    try {
        ReadRecordTags(t, reader);
        FAIL() << "no LoadError";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "In TTrigger SST occures an error on item no. 1004");
    }
}

TEST(TTriggerTest, SourceGettersReplaceOnlyTheirOwnNamePlaceholder) {
    TTrigger t(nullptr);
    t.NAME = "TRG_A";
    t.SOURCE = {"CREATE TRIGGER %TriggerName%"};
    EXPECT_EQ(t.GetTriggerSource(), "CREATE TRIGGER TRG_A\r\n");
    EXPECT_EQ(t.GetProcedureSource(), "CREATE TRIGGER %TriggerName%\r\n");
    t.SOURCE = {"%procedurename% %VIEWNAME%"};
    EXPECT_EQ(t.GetProcedureSource(), "TRG_A %VIEWNAME%\r\n");
    EXPECT_EQ(t.GetViewSource(), "%procedurename% TRG_A\r\n");
    EXPECT_EQ(t.SOURCE, StringList{"%procedurename% %VIEWNAME%"});  // stored text untouched
}

TEST(TTriggerTest, DateAndTimePlaceholdersComeFromTheModelClock) {
    FakeModel model;
    model.clock.now = 45000.5;  // noon
    TTrigger t(&model);
    t.NAME = "V";
    t.SOURCE = {"-- %date% / %TIME% / %NOW%", "plain"};
    const std::string expected = "-- day 45000 / second 43200 / day 45000 second 43200\r\nplain\r\n";
    EXPECT_EQ(t.GetTriggerSource(), expected);
    EXPECT_EQ(t.GetProcedureSource(), expected);
    EXPECT_EQ(t.GetViewSource(), expected);

    t.SOURCE = {"no placeholders", "here"};
    EXPECT_EQ(t.GetViewSource(), "no placeholders\r\nhere\r\n");

    // Without a model there is no clock to ask: the placeholders stay.
    TTrigger loose(nullptr);
    loose.SOURCE = {"%Date%"};
    EXPECT_EQ(loose.GetTriggerSource(), "%Date%\r\n");
}

TEST(TTriggerTest, LongNameGoesInWhole) {
    TTrigger t(nullptr);
    t.NAME = std::string(255, 'a') + "bcd";
    t.SOURCE = {"CREATE VIEW %VIEWNAME% AS"};
    EXPECT_EQ(t.GetViewSource(), "CREATE VIEW " + t.NAME + " AS\r\n");
}

TEST(TTriggerTest, ScriptMembers) {
    FakeModel model;
    TTrigger t(&model);
    EXPECT_TRUE(PutProp(t, "EntityId", I4(12)).Succeeded());
    EXPECT_TRUE(PutProp(t, "Source", Str("x\r\ny\nz\rw 'a\nb'")).Succeeded());
    EXPECT_TRUE(PutProp(t, "Enabled", Bool(false)).Succeeded());
    EXPECT_TRUE(PutProp(t, "Type", I4(2)).Succeeded());
    EXPECT_EQ(t.ENTITYID, 12);
    // A lone CR, and any break inside a quoted value, is the text's own.
    EXPECT_EQ(t.SOURCE, (StringList{"x", "y", "z\rw 'a\nb'"}));
    EXPECT_FALSE(t.ENABLED);
    EXPECT_EQ(t.TYPE, TTrigger::kView);
    t.SOURCE = {"%TriggerName%"};
    EXPECT_EQ(GetProp(t, "Source").value, Str("%TriggerName%\r\n"));  // as stored
    EXPECT_EQ(GetProp(t, "Type").value, I4(2));
    EXPECT_EQ(GetProp(t, "EntityId").value, I4(12));
    EXPECT_EQ(t.GetInterfaceName(), "ITrigger");

    // Through the interface (Source 4, TypeTrigger 5, Enabled 6).
    EXPECT_TRUE(TypeLibPut(t, 4, Str("a")).Succeeded());
    EXPECT_EQ(TypeLibGet(t, 4).value, Str("a\r\n"));
    EXPECT_TRUE(TypeLibPut(t, 5, I4(1)).Succeeded());
    EXPECT_EQ(TypeLibGet(t, 5).value, I4(1));
    EXPECT_TRUE(TypeLibPut(t, 6, Bool(true)).Succeeded());
    EXPECT_EQ(TypeLibGet(t, 6).value, Bool(true));
}

TEST(TTriggerTest, KindOutsideAByteIsRefusedNotCut) {
    FakeModel model;
    TTrigger t(&model);
    t.TYPE = TTrigger::kProcedure;
    for (int32_t bad : {258, -1, 256}) {
        ExpectError(PutProp(t, "Type", I4(bad)), Format("Value %d out of range 0..255", bad));
        ExpectError(TypeLibPut(t, 5, I4(bad)), Format("Value %d out of range 0..255", bad));
    }
    EXPECT_EQ(t.TYPE, TTrigger::kProcedure);
}

TEST(TTriggerTest, ReadOnlyModelRefusesEntityAndKindOnlyThroughScriptMembers) {
    FakeModel model;
    model.readOnly = true;
    TTrigger t(&model);
    ExpectError(PutProp(t, "EntityId", I4(3)), "Readonly property");
    ExpectError(PutProp(t, "Type", I4(1)), "Readonly property");
    EXPECT_EQ(t.ENTITYID, 0);
    EXPECT_EQ(t.TYPE, TTrigger::kTrigger);
    // The interface makes no check, and the other script setters neither.
    EXPECT_TRUE(TypeLibPut(t, 5, I4(1)).Succeeded());
    EXPECT_TRUE(PutProp(t, "Source", Str("s")).Succeeded());
    EXPECT_TRUE(PutProp(t, "Enabled", Bool(false)).Succeeded());
    EXPECT_EQ(t.TYPE, TTrigger::kProcedure);
    EXPECT_FALSE(t.ENABLED);
}

TEST(TTriggerTest, EqualByIdAndNameOnly) {
    TTrigger a(nullptr);
    TTrigger b(nullptr);
    a.ID = b.ID = 3;
    a.NAME = b.NAME = "T";
    a.SOURCE = {"one"};
    b.SOURCE = {"two"};
    b.TYPE = TTrigger::kView;
    EXPECT_TRUE(a.IsEqual(b));
    b.Assign(a);
    EXPECT_EQ(b.SOURCE, StringList{"one"});
    EXPECT_EQ(b.TYPE, TTrigger::kTrigger);
}

TEST(TTriggerTest, CountEntityTriggersCountsOnlyTriggersEnabledOrNot) {
    FakeModel model;
    auto& list = model.MakeList<TList_Triggry>(ListKind::Triggers);
    const auto add = [&](int32_t entity, uint8_t type, bool enabled) {
        TTrigger* t = list.AddNew();
        t->ENTITYID = entity;
        t->TYPE = type;
        t->ENABLED = enabled;
    };
    add(1, TTrigger::kTrigger, true);
    add(1, TTrigger::kTrigger, false);
    add(1, TTrigger::kProcedure, true);
    add(2, TTrigger::kTrigger, true);
    EXPECT_EQ(list.CountEntityTriggers(1), 2);
    EXPECT_EQ(list.CountEntityTriggers(2), 1);
    EXPECT_EQ(list.CountEntityTriggers(3), 0);
}

}  // namespace
}  // namespace zentaro::testing
