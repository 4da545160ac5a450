#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/common/SystemClock.h"
#include "model/objects/TTemplate.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

const Guid kPackage = *GuidFromString("{0000000A-0000-0000-0000-0000000000FF}");

constexpr const char* kTemplateHex =
    "78 00"                                                   // class token 120
    " 58 02 01 00 00 00"                                      // 600 ID 1
    " 59 02 02 00 00 00 54 00"                                // 601 NAME "T"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " EB 03 03 00 00 00"                                      // 1003 IDPARENT 3
    " F7 03 02 00 00 00 43 00"                                // 1015 CAPTION "C"
    " E8 03 01 00 00 00 02 00 00 00 78 00"                    // 1000 VALUE "x"
    " E9 03 00"                                               // 1001 ENABLED false
    " EA 03 05"                                               // 1002 LEVEL 5, one byte
    " EE 03 02 00 00 00"                                      // 1006 LANGUAGE 2
    " ED 03 07 00 00 00"                                      // 1005 CATEGORY 7, 32-bit
    " EF 03 01"                                               // 1007 MAINSCRIPT
    " F8 03 01 00 00 00"                                      // 1016 EVENTSCRIPTTYPE 1, 32-bit
    " F0 03 02 00 00 00 44 00"                                // 1008 DESCRIPTION "D"
    " F1 03 02 00 00 00 41 00"                                // 1009 AUTHOR "A"
    " F2 03 02 00 00 00 43 00"                                // 1010 COMPANY "C"
    " F3 03 02 00 00 00 56 00"                                // 1011 VERSION "V"
    " F4 03 00 00 00 00 10 F9 E5 40"                          // 1012 CREATED 45000.5
    " F5 03 00 00 00 00 28 F9 E5 40"                          // 1013 MODIFIED 45001.25
    " F6 03 04 00 00 00 65 6E 75 00"                          // 1014 LANGUAGEWIN "enu"
    " F5 01";

void FillFixture(TTemplate& t) {
    t.ID = 1;
    t.NAME = "T";
    t.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    t.PACKAGEGUID = kPackage;
    t.IDPARENT = 3;
    t.CAPTION = "C";
    t.VALUE = {"x"};
    t.ENABLED = false;
    t.LEVEL = TTemplate::kEntity;
    t.LANGUAGE = TTemplate::kVBScript;
    t.CATEGORY = 7;
    t.MAINSCRIPT = true;
    t.EVENTSCRIPTTYPE = 1;
    t.DESCRIPTION = "D";
    t.AUTHOR = "A";
    t.COMPANY = "C";
    t.VERSION = "V";
    t.CREATED = 45000.5;
    t.MODIFIED = 45001.25;
    t.LANGUAGEWIN = "enu";
}

// Every stored field; PACKAGEGUID only when the form keeps it.
void ExpectSameFields(const TTemplate& a, const TTemplate& b, bool withPackage) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    if (withPackage) {
        EXPECT_EQ(a.PACKAGEGUID, b.PACKAGEGUID);
    }
    EXPECT_EQ(a.CAPTION, b.CAPTION);
    EXPECT_EQ(a.VALUE, b.VALUE);
    EXPECT_EQ(a.ENABLED, b.ENABLED);
    EXPECT_EQ(a.LEVEL, b.LEVEL);
    EXPECT_EQ(a.LANGUAGE, b.LANGUAGE);
    EXPECT_EQ(a.LANGUAGEWIN, b.LANGUAGEWIN);
    EXPECT_EQ(a.CATEGORY, b.CATEGORY);
    EXPECT_EQ(a.IDPARENT, b.IDPARENT);
    EXPECT_EQ(a.MAINSCRIPT, b.MAINSCRIPT);
    EXPECT_EQ(a.EVENTSCRIPTTYPE, b.EVENTSCRIPTTYPE);
    EXPECT_EQ(a.DESCRIPTION, b.DESCRIPTION);
    EXPECT_EQ(a.AUTHOR, b.AUTHOR);
    EXPECT_EQ(a.COMPANY, b.COMPANY);
    EXPECT_EQ(a.VERSION, b.VERSION);
    EXPECT_EQ(a.CREATED, b.CREATED);
    EXPECT_EQ(a.MODIFIED, b.MODIFIED);
}

TEST(TTemplateTest, NewTemplate) {
    FakeModel model;
    model.clock.now = 45001.25;
    TTemplate t(&model);
    EXPECT_TRUE(t.ENABLED);
    EXPECT_EQ(t.LANGUAGEWIN, "---");
    EXPECT_EQ(t.LANGUAGE, 0);
    EXPECT_EQ(t.CREATED, 45001.25);
    EXPECT_EQ(t.MODIFIED, 45001.25);
    EXPECT_FALSE(t.HasPackage());

    FakeClock clock(44000);
    SetDefaultClock(&clock);
    TTemplate free(nullptr);
    SetDefaultClock(nullptr);
    EXPECT_EQ(free.CREATED, 44000);
}

TEST(TTemplateTest, RecordLayoutHasNoPackage) {
    TTemplate t(nullptr);
    FillFixture(t);
    EXPECT_EQ(HexOf(RecordBytes(t)), Normalized(kTemplateHex));
    const auto read = ReadRecord<TTemplate>(HexBytes(kTemplateHex));
    ExpectSameFields(*read, t, false);
    EXPECT_TRUE(read->PACKAGEGUID.IsNull());
    EXPECT_FALSE(read->HasPackage());
}

TEST(TTemplateTest, ElementLinesKeepThePackage) {
    TTemplate t(nullptr);
    FillFixture(t);
    const StringList lines = XmlLinesOf(t);
    const StringList expected = {
        "<TEMPLATE>",
        "<NAME>T</NAME>",
        "<ID>1</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<CAPTION>C</CAPTION>",
        "<PACKAGEGUID>{0000000A-0000-0000-0000-0000000000FF}</PACKAGEGUID>",
        "<ENABLED>0</ENABLED>",
        "<LEVEL>5</LEVEL>",
        "<IDPARENT>3</IDPARENT>",
        "<VALUE><![CDATA[x\r\n]]></VALUE>",
        "<LANGUAGE>2</LANGUAGE>",
        "<LANGUAGEWIN>enu</LANGUAGEWIN>",
        "<CATEGORY>7</CATEGORY>",
        "<MAINSCRIPT>1</MAINSCRIPT>",
        "<EVENTSCRIPTTYPE>1</EVENTSCRIPTTYPE>",
        "<DESCRIPTION><![CDATA[D]]></DESCRIPTION>",
        "<AUTHOR>A</AUTHOR>",
        "<COMPANY>C</COMPANY>",
        "<VERSION>V</VERSION>",
        "<CREATED><DATE>3/15/2023</DATE><TIME>12:00:00</TIME></CREATED>",
        "<MODIFIED><DATE>3/16/2023</DATE><TIME>6:00:00</TIME></MODIFIED>",
        "</TEMPLATE>",
    };
    EXPECT_EQ(lines, expected);
    const auto read = ReadElement<TTemplate>(lines);
    ExpectSameFields(*read, t, true);
    EXPECT_TRUE(read->HasPackage());
}

TEST(TTemplateTest, LaterLanguageTagWins) {
    // 1004 is the older one-byte form, 1006 the 32-bit one.
    EXPECT_EQ(ReadRecord<TTemplate>(HexBytes("78 00 EC 03 02 F5 01"))->LANGUAGE, 2);
    EXPECT_EQ(ReadRecord<TTemplate>(HexBytes("78 00 EC 03 02 EE 03 05 00 00 00 F5 01"))->LANGUAGE, 5);
    EXPECT_EQ(ReadRecord<TTemplate>(HexBytes("78 00 EE 03 05 00 00 00 EC 03 FF F5 01"))->LANGUAGE, 255);
}

TEST(TTemplateTest, ByteFieldsStoredWideKeepTheLowByte) {
    // CATEGORY 258 and EVENTSCRIPTTYPE -1 as 32-bit values.
    const auto t = ReadRecord<TTemplate>(HexBytes("78 00 ED 03 02 01 00 00 F8 03 FF FF FF FF F5 01"));
    EXPECT_EQ(t->CATEGORY, 2);
    EXPECT_EQ(t->EVENTSCRIPTTYPE, 255);
}

TEST(TTemplateTest, BlankUiLanguageReadsAsAny) {
    EXPECT_EQ(ReadRecord<TTemplate>(HexBytes("78 00 F6 03 01 00 00 00 00 F5 01"))->LANGUAGEWIN, "---");
    EXPECT_EQ(ReadRecord<TTemplate>(HexBytes("78 00 F6 03 03 00 00 00 20 09 00 F5 01"))->LANGUAGEWIN, "---");
    for (const char* element : {"<LANGUAGEWIN></LANGUAGEWIN>", "<LANGUAGEWIN>  </LANGUAGEWIN>"}) {
        EXPECT_EQ(ReadElement<TTemplate>({"<TEMPLATE>", element, "</TEMPLATE>"})->LANGUAGEWIN, "---") << element;
    }
    EXPECT_EQ(ReadElement<TTemplate>({"<TEMPLATE>", "<LANGUAGEWIN>csy</LANGUAGEWIN>", "</TEMPLATE>"})->LANGUAGEWIN,
              "csy");
}

TEST(TTemplateTest, EscapedCaptionAndUnreadableDates) {
    TTemplate t(nullptr);
    t.CAPTION = "a<b & c";
    const StringList lines = XmlLinesOf(t);
    EXPECT_EQ(lines[4], "<CAPTION>a&lt;b &amp; c</CAPTION>");
    EXPECT_EQ(ReadElement<TTemplate>(lines)->CAPTION, "a<b & c");

    const auto read = ReadElement<TTemplate>(
        {"<TEMPLATE>", "<CREATED><DATE>31/31/2023</DATE><TIME>1:00:00</TIME></CREATED>", "</TEMPLATE>"});
    EXPECT_EQ(read->CREATED, 0);
}

TEST(TTemplateTest, EveryFieldSurvivesBothFormsAndAssignLeavesSelection) {
    TTemplate t(nullptr);
    FillFixture(t);
    t.NAME =
        "\x8A"
        "ablona";
    t.VALUE = {"line ]]> one", "", "\xE8\xE1st <&>", ""};
    t.DESCRIPTION = "two\r\nlines";
    t.LEVEL = 255;
    t.LANGUAGE = -1;
    t.CATEGORY = 255;
    t.IDPARENT = -256;
    t.CREATED = 45123.75;
    t.EditorPosition = {10, -3, 7};
    t.Selected = true;

    const std::vector<uint8_t> bytes = RecordBytes(t);
    const auto fromRecord = ReadRecord<TTemplate>(bytes);
    ExpectSameFields(*fromRecord, t, false);
    EXPECT_EQ(RecordBytes(*fromRecord), bytes);
    ExpectSameFields(*ReadElement<TTemplate>(XmlLinesOf(t)), t, true);

    TTemplate copy(nullptr);
    copy.Assign(t);
    ExpectSameFields(copy, t, true);
    EXPECT_EQ(copy.EditorPosition, t.EditorPosition);
    EXPECT_FALSE(copy.Selected);
    TTemplate selected(nullptr);
    selected.Selected = true;
    selected.Assign(copy);
    EXPECT_TRUE(selected.Selected);
}

TEST(TTemplateTest, ScriptMembers) {
    FakeModel model;
    model.readOnly = true;  // Source and Enabled make no read-only check
    TTemplate t(&model);
    FillFixture(t);
    EXPECT_EQ(Get(t, "InterfaceName"), Variant::FromString("ITemplate"));

    ASSERT_TRUE(Put(t, "Source", Variant::FromString("a\r\nb\nc")).Succeeded());
    EXPECT_EQ(t.VALUE, (StringList{"a", "b", "c"}));
    EXPECT_EQ(Get(t, "Source"), Variant::FromString("a\r\nb\r\nc\r\n"));
    ASSERT_TRUE(Put(t, "Enabled", Variant::FromBool(true)).Succeeded());
    EXPECT_TRUE(t.ENABLED);

    const std::pair<const char*, Variant> readOnly[] = {
        {"Level", Variant::FromI4(5)},
        {"ScriptLanguage", Variant::FromI4(2)},
        {"Category", Variant::FromI4(7)},
        {"EntityId", Variant::FromI4(3)},
        {"MainScript", Variant::FromBool(true)},
        {"Description", Variant::FromString("D")},
        {"Author", Variant::FromString("A")},
        {"Company", Variant::FromString("C")},
        {"Version", Variant::FromString("V")},
        {"Created", Variant::FromDate(45000.5)},
        {"Modified", Variant::FromDate(45001.25)},
    };
    const MemberTable& table = TTemplate::ClassMembers();
    int index = TBase::ClassMembers().Count() + 2;  // after Source and Enabled
    for (const auto& [name, value] : readOnly) {
        EXPECT_EQ(Get(t, name), value) << name;
        const DispResult put = Put(t, name, value);
        EXPECT_EQ(put.excepInfo.description, "Readonly property") << name;
        EXPECT_TRUE(SameTextTrim(table.At(index++).name, name)) << name;
    }
    EXPECT_EQ(index, table.Count());
}

}  // namespace
}  // namespace zentaro::testing
