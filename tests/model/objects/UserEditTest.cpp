#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/base/AbstractError.h"
#include "model/lists/TList_UserEdit.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TUserEdit.h"
#include "support/FakeModel.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

const Guid kEditedPackage = *GuidFromString("{0000000A-0000-0000-0000-0000000000FF}");

constexpr const char* kEditorHex =
    "7D 00"                                                   // class token 125
    " 58 02 02 00 00 00"                                      // 600 ID 2
    " 59 02 06 00 00 00 4F 77 6E 65 72 00"                    // 601 NAME "Owner"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 02 00 00 00"                                      // 1000 TYPE 2, 32-bit
    " E9 03 03 00 00 00"                                      // 1001 LEVEL 3, 32-bit
    " EA 03 04 00 00 00 43 61 70 00"                          // 1002 CAPTION "Cap"
    " EB 03 78 00 00 00"                                      // 1003 LENGTH 120
    " EC 03 02 00 00 00 78 00"                                // 1004 DEFAULT "x"
    " ED 03 04 00 00 00"                                      // 1005 order 4
    " EE 03 00"                                               // 1006 ENABLED false
    " EF 03 04 00 00 00 61 2C 62 00"                          // 1007 ITEMS "a,b"
    " F5 01";

void FillFixture(TUserEdit& e) {
    e.ID = 2;
    e.NAME = "Owner";
    e.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    e.PACKAGEGUID = kEditedPackage;
    e.TYPE = TUserEdit::kEnumeration;
    e.LEVEL = 3;
    e.CAPTION = "Cap";
    e.LENGTH = 120;
    e.DEFAULT = "x";
    e.Ordinal = 4;
    e.ENABLED = false;
    e.ITEMS = "a,b";
}

void ExpectSameFields(const TUserEdit& a, const TUserEdit& b, bool withPackage) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    if (withPackage) {
        EXPECT_EQ(a.PACKAGEGUID, b.PACKAGEGUID);
    }
    EXPECT_EQ(a.TYPE, b.TYPE);
    EXPECT_EQ(a.LEVEL, b.LEVEL);
    EXPECT_EQ(a.CAPTION, b.CAPTION);
    EXPECT_EQ(a.LENGTH, b.LENGTH);
    EXPECT_EQ(a.DEFAULT, b.DEFAULT);
    EXPECT_EQ(a.Ordinal, b.Ordinal);
    EXPECT_EQ(a.ENABLED, b.ENABLED);
    EXPECT_EQ(a.ITEMS, b.ITEMS);
}

StringList FieldLines(const TUserEdit& e) {
    StringList lines;
    e.WriteXmlFields(lines);
    return lines;
}

TEST(TUserEditTest, RecordLayoutKeepsOrderButNoPackage) {
    TUserEdit e(nullptr);
    FillFixture(e);
    EXPECT_EQ(HexOf(RecordBytes(e)), Normalized(kEditorHex));
    const auto read = ReadRecord<TUserEdit>(HexBytes(kEditorHex));
    ExpectSameFields(*read, e, false);
    EXPECT_FALSE(read->HasPackage());
}

TEST(TUserEditTest, LevelStoredWideKeepsTheLowByte) {
    // LEVEL 258 and TYPE 257.
    const auto e = ReadRecord<TUserEdit>(HexBytes("7D 00 E9 03 02 01 00 00 E8 03 01 01 00 00 F5 01"));
    EXPECT_EQ(e->LEVEL, 2);
    EXPECT_EQ(e->TYPE, 1);
}

TEST(TUserEditTest, WritesItsWholeElementAndKeepsThePackage) {
    TUserEdit e(nullptr);
    FillFixture(e);
    e.CAPTION = "Cena & <DPH>";
    const StringList lines = FieldLines(e);
    const StringList expected = {
        "<USEREDIT>",
        "<NAME>Owner</NAME>",
        "<ID>2</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<CAPTION>Cena &amp; &lt;DPH&gt;</CAPTION>",
        "<PACKAGEGUID>{0000000A-0000-0000-0000-0000000000FF}</PACKAGEGUID>",
        "<TYPE>2</TYPE>",
        "<LEVEL>3</LEVEL>",
        "<DEFAULT>x</DEFAULT>",
        "<ORD>4</ORD>",
        "<LENGTH>120</LENGTH>",
        "<ENABLED>0</ENABLED>",
        "<ITEMS>a,b</ITEMS>",
        "</USEREDIT>",
    };
    EXPECT_EQ(lines, expected);
    const auto read = ReadElement<TUserEdit>(lines);
    ExpectSameFields(*read, e, true);
    EXPECT_TRUE(read->HasPackage());
    // The element is the field writer's own; no second frame around it.
    EXPECT_THROW(XmlLinesOf(e), EAbstractError);
}

TEST(TUserEditTest, EveryFieldSurvivesBothFormsAndAssign) {
    TUserEdit e(nullptr);
    FillFixture(e);
    e.NAME =
        "Zodpov\xEC"
        "dn\xFD";
    e.LEVEL = 255;
    e.TYPE = 255;
    e.LENGTH = -1;
    e.Ordinal = 256;
    e.DEFAULT =
        "\xE8"
        "erven\xE1";
    e.ITEMS =
        "\xE8"
        "erven\xE1,modr\xE1, <&>";
    e.Origin = TUserEdit::kFromSystemDefinition;
    e.Selected = true;

    const std::vector<uint8_t> bytes = RecordBytes(e);
    const auto fromRecord = ReadRecord<TUserEdit>(bytes);
    ExpectSameFields(*fromRecord, e, false);
    EXPECT_EQ(RecordBytes(*fromRecord), bytes);
    ExpectSameFields(*ReadElement<TUserEdit>(FieldLines(e)), e, true);

    TUserEdit copy(nullptr);
    copy.Assign(e);
    ExpectSameFields(copy, e, true);
    EXPECT_EQ(copy.Origin, TUserEdit::kFromSystemDefinition);
    EXPECT_FALSE(copy.Selected);
}

TEST(TUserEditTest, DefaultAsBool) {
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {" 0 ", false}, {"0", false}, {"   ", false},
        {"1", true}, {"yes", true},  {"-1", true}, {"00", true},
    };
    for (const auto& [text, expected] : cases) {
        TUserEdit e(nullptr);
        e.DEFAULT = text;
        EXPECT_EQ(e.GetDefaultAsBool(), expected) << '"' << text << '"';
    }
}

TEST(TUserEditTest, ScriptMembersAreReadOnly) {
    TUserEdit e(nullptr);
    FillFixture(e);
    EXPECT_EQ(Get(e, "InterfaceName"), Variant::FromString("IUserEditor"));
    EXPECT_EQ(Get(e, "Caption"), Variant::FromString("Cap"));
    EXPECT_EQ(Get(e, "Type"), Variant::FromI4(2));
    EXPECT_EQ(Get(e, "Enabled"), Variant::FromBool(false));
    EXPECT_EQ(Get(e, "Availability"), Variant::FromI4(3));
    for (const char* name : {"Caption", "Type", "Enabled", "Availability"}) {
        EXPECT_EQ(Put(e, name, Variant::FromI4(1)).excepInfo.description, "Readonly property") << name;
    }
    const MemberTable& table = TUserEdit::ClassMembers();
    const int first = TBase::ClassMembers().Count();
    ASSERT_EQ(table.Count(), first + 4);
    EXPECT_EQ(table.At(first).name, "CAPTION");
    EXPECT_EQ(table.At(first + 3).name, "AVAILABILITY");
}

TEST(TUserEditTest, ListElementReadAndWritten) {
    Parsed parsed(
        std::string("<USEREDITS>"
                    "<USEREDIT><NAME>a</NAME><ID>7</ID><ORD>2</ORD></USEREDIT>"
                    "<useredit><NAME>ignored</NAME></useredit>"
                    "<OTHER/>"
                    "<USEREDIT><NAME>b</NAME><LEVEL>8</LEVEL></USEREDIT>"
                    "</USEREDITS>"));
    TList_UserEdit list(nullptr);
    list.ReadXml(parsed.First());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->NAME, "a");
    EXPECT_EQ(list.GetItem(0)->ID, 7);  // the stored ID replaces the new one
    EXPECT_EQ(list.GetItem(0)->Ordinal, 2);
    EXPECT_EQ(list.GetItem(1)->NAME, "b");
    EXPECT_EQ(list.GetItem(1)->ID, 2);
    EXPECT_EQ(list.GetItem(1)->LEVEL, 8);

    StringList lines;
    list.WriteXml(lines);
    ASSERT_EQ(lines.size(), 2u + 2u * 14u);
    EXPECT_EQ(lines.front(), "<USEREDITS>");
    EXPECT_EQ(lines[1], "<USEREDIT>");
    EXPECT_EQ(lines[14], "</USEREDIT>");
    EXPECT_EQ(lines.back(), "</USEREDITS>");

    TList_UserEdit again(nullptr);
    again.ReadXml(Parsed(lines).First());
    ASSERT_EQ(again.Count(), 2);
    ExpectSameFields(*again.GetItem(1), *list.GetItem(1), true);
    EXPECT_EQ(again.ItemClassToken(), 125);
}

TEST(TUserEditTest, ModelAnswersEnabledEditorsOfTheLevelOwnFirst) {
    FakeModel model;
    TList_UserEdit& own = model.MakeList<TList_UserEdit>(ListKind::UserEditors);
    const auto add = [&](uint8_t level, bool enabled) {
        TUserEdit* e = own.AddNew();
        e->LEVEL = level;
        e->ENABLED = enabled;
        return e;
    };
    add(2, false);
    TUserEdit* entity = add(2, true);
    add(3, true);
    add(40, true);  // a level from a damaged file: beyond every mask
    TTestObj2 definitionEditor(&model);
    model.userEdits = {{&definitionEditor, UserEditLevel::Entity}};

    EXPECT_EQ(own.CountEnabled(UserEditMask(UserEditLevel::Entity)), 1);
    EXPECT_EQ(own.CountEnabled(0xFFFF), 2);
    TTestObj o(&model);  // an object of the entity level
    EXPECT_EQ(Get(o, "CountUserEditors"), Variant::FromI4(2));
    EXPECT_EQ(Method(o, "UserEditors", {Variant::FromI4(0)}).value, Variant::FromDispatch(entity->GetDispatch()));
    EXPECT_EQ(Method(o, "UserEditors", {Variant::FromI4(1)}).value,
              Variant::FromDispatch(definitionEditor.GetDispatch()));
    EXPECT_EQ(Method(o, "UserEditors", {Variant::FromI4(2)}).excepInfo.description, "Index 2 out of range 0..1");
    EXPECT_EQ(own.EnabledAt(-1, 0xFFFF), nullptr);
}

TEST(TUserEditTest, ModelEditorsGiveNewFieldsTheirDefaults) {
    FakeModel model;
    TList_UserEdit& own = model.MakeList<TList_UserEdit>(ListKind::UserEditors);
    const auto add = [&](const char* name, uint8_t type, const char* value, bool enabled = true) {
        TUserEdit* e = own.AddNew();
        e->NAME = name;
        e->LEVEL = static_cast<uint8_t>(UserEditLevel::Attribute);
        e->TYPE = type;
        e->DEFAULT = value;
        e->ENABLED = enabled;
    };
    add("Owner", TUserEdit::kText, "me");
    add("Checked", TUserEdit::kLogical, " 0 ");
    add("Audited", TUserEdit::kLogical, "yes");
    add("Color", TUserEdit::kEnumeration, "red");
    add("Hidden", TUserEdit::kText, "x", false);

    TAtribut attribute(&model);
    TListVars& vars = attribute.GetVariablesWithDefaults();
    EXPECT_EQ(vars.Count(), 4);
    EXPECT_EQ(vars.GetString("Owner"), "me");
    EXPECT_FALSE(vars.GetBoolean("Checked"));
    EXPECT_TRUE(vars.GetBoolean("Audited"));
    EXPECT_EQ(vars.GetString("Color"), "red");
    EXPECT_FALSE(vars.Exists("Hidden"));
}

}  // namespace
}  // namespace zentaro::testing
