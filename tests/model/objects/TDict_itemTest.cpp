#include <gtest/gtest.h>

#include <functional>

#include "model/common/ConvertError.h"
#include "model/lists/TList_dict.h"
#include "model/lists/TList_typ.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/stream/LoadError.h"

namespace zentaro::testing {
namespace {

const Guid kDictItemGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");

// The record of the object FillFixture makes.
constexpr const char* kDictItemFixtureHex =
    "6E 00"                                                   // class token 110
    " 58 02 03 00 00 00"                                      // 600 ID 3
    " 59 02 06 00 00 00 4D 6F 6E 65 79 00"                    // 601 NAME "Money"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 07 00 00 00"                                      // 1000 DATATYPEID 7
    " E9 03 0A 00 00 00"                                      // 1001 LENGTH 10
    " EA 03 02 00 00 00"                                      // 1002 DECIMAL 2
    " EB 03 02 00 00 00 30 00"                                // 1003 DEFAULT "0"
    " EC 03 01 00 00 00 00"                                   // 1004 CHECK ""
    " ED 03 02 00 00 00 64 00"                                // 1005 DEF "d"
    " F2 03 01 00 00 00 00"                                   // 1010 DEF2 ""
    " F3 03 02 00 00 00 65 00"                                // 1011 DEF3 "e"
    " F6 03 01 00 00 00 00"                                   // 1014 USERDATATYPE ""
    " EE 03 01 00 00 00 00"                                   // 1006 DESCRIPTION ""
    " F5 03 01 00 00 00 00"                                   // 1013 NOTES ""
    " EF 03 06 00 00 00 4D 4F 4E 45 59 00"                    // 1007 DICTNAME "MONEY"
    " F0 03 04 00 00 00"                                      // 1008 IDCHECK 4
    " F1 03 FF FF FF FF"                                      // 1009 IDDEFAULT -1
    " F4 03 00 00 00 00"                                      // 1012 no variable lines
    " F5 01";                                                 // 501

void FillFixture(TDict_item& d) {
    d.ID = 3;
    d.NAME = "Money";
    d.GUID = kDictItemGuid;
    d.DATATYPEID = 7;
    d.LENGTH = 10;
    d.DECIMAL = 2;
    d.DEFAULT = "0";
    d.DEF = "d";
    d.DEF3 = "e";
    d.DICTNAME = "MONEY";
    d.IDCHECK = 4;
    d.IDDEFAULT = -1;
}

// Every field away from its default.
void FillAll(TDict_item& d) {
    d.ID = 256;
    d.NAME = "\x8A\xE9\xE8 domain";  // Windows-1250 letters
    d.DICTNAME = "D_<\x9A>";
    d.DATATYPEID = -5;
    d.LENGTH = 255;
    d.DECIMAL = 256;
    d.DEFAULT = "'a'\r\n'b'";
    d.CHECK = "value > 0 & value < 10";
    d.IDCHECK = 2147483647;
    d.IDDEFAULT = -1;
    d.DEF = "line 1\r\nline 2\r\n";
    d.DEF2 = "]]> inside";
    d.DEF3 = "third\r\ndef";
    d.USERDATATYPE = "udt_money";
    d.DESCRIPTION = std::string(300, '\xE1');
    d.NOTES = "notes\r\n\r\nend";
    d.UserVariables().SetString("Owner", "\x8Akoda");
    d.UserVariables().SetInteger("Size", -256);
    d.UserVariables().SetBoolean("Audit", true);
}

TEST(TDict_itemTest, RecordInFixedTagOrder) {
    TDict_item d(nullptr);
    FillFixture(d);
    EXPECT_EQ(RecordBytes(d), HexBytes(kDictItemFixtureHex));

    FakeModel model;
    auto& list = model.MakeList<TList_dict>(ListKind::DictTypes);
    EXPECT_EQ(list.ItemClassToken(), 110);
    auto* back = static_cast<TDict_item*>(ReadRecord(list, HexBytes(kDictItemFixtureHex)));
    EXPECT_EQ(back->DICTNAME, "MONEY");
    EXPECT_EQ(back->IDDEFAULT, -1);
    EXPECT_EQ(back->DEF3, "e");
    EXPECT_EQ(RecordBytes(*back), HexBytes(kDictItemFixtureHex));
}

TEST(TDict_itemTest, XmlElementInFixedOrder) {
    TDict_item d(nullptr);
    FillFixture(d);
    d.USERDATATYPE = "a&b";
    d.DESCRIPTION = "two\r\nlines";
    d.UserVariables().SetString("Owner", "me");
    const StringList expected = {
        "<DICTTYPE>",
        "<NAME>Money</NAME>",
        "<ID>3</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<DICTNAME>MONEY</DICTNAME>",
        "<DATATYPEID>7</DATATYPEID>",
        "<LENGTH>10</LENGTH>",
        "<DECIMAL>2</DECIMAL>",
        "<DEFAULT><![CDATA[0]]></DEFAULT>",
        "<CHECK><![CDATA[]]></CHECK>",
        "<DEF><![CDATA[d]]></DEF>",
        "<DEF2><![CDATA[]]></DEF2>",
        "<USERDATATYPE>a&amp;b</USERDATATYPE>",
        "<DESCRIPTION><![CDATA[two\r\nlines]]></DESCRIPTION>",
        "<NOTES><![CDATA[]]></NOTES>",
        "<VARIABLES><![CDATA[Owner me\r\n]]></VARIABLES>",
        // Kept by the binary record, so kept here as well.
        "<DEF3><![CDATA[e]]></DEF3>",
        "<IDCHECK>4</IDCHECK>",
        "<IDDEFAULT>-1</IDDEFAULT>",
        "</DICTTYPE>",
    };
    EXPECT_EQ(XmlLinesOf(d), expected);
}

TEST(TDict_itemTest, EveryFieldSurvivesBothForms) {
    TDict_item d(nullptr);
    FillAll(d);
    const std::vector<uint8_t> record = RecordBytes(d);

    FakeModel model;
    auto& list = model.MakeList<TList_dict>(ListKind::DictTypes);
    TDict_item& fromBinary = *static_cast<TDict_item*>(ReadRecord(list, record));
    EXPECT_EQ(RecordBytes(fromBinary), record);
    EXPECT_EQ(fromBinary.UserVariables().GetInteger("Size"), -256);

    // The XML form loses nothing that the record keeps.
    TDict_item fromXml(&model);
    ReadXmlLines(fromXml, XmlLinesOf(d));
    EXPECT_EQ(RecordBytes(fromXml), record);
    EXPECT_EQ(XmlLinesOf(fromXml), XmlLinesOf(d));
    EXPECT_EQ(fromXml.DEFAULT, "'a'\r\n'b'");
    EXPECT_EQ(fromXml.DEF2, "]]> inside");

    // Assign copies every stored field.
    TDict_item copy(nullptr);
    copy.Assign(d);
    EXPECT_EQ(RecordBytes(copy), record);
}

TEST(TDict_itemTest, ReadsOlderElementNames) {
    TDict_item d(nullptr);
    ReadXmlLines(d, {"<DICTTYPE>", "<NAME>Old</NAME>", "<PHNAME>OLD_T</PHNAME>", "<IDTYPE>9</IDTYPE>",
                     "<DESCR><![CDATA[from 2.x]]></DESCR>", "<UNKNOWN>1</UNKNOWN>", "</DICTTYPE>"});
    EXPECT_EQ(d.NAME, "Old");
    EXPECT_EQ(d.DICTNAME, "OLD_T");
    EXPECT_EQ(d.DATATYPEID, 9);
    EXPECT_EQ(d.DESCRIPTION, "from 2.x");

    TDict_item bad(nullptr);
    EXPECT_THROW(ReadXmlLines(bad, {"<DICTTYPE>", "<LENGTH>ten</LENGTH>", "</DICTTYPE>"}), EConvertError);
}

TEST(TDict_itemTest, UnknownTagEndsTheLoad) {
    FakeModel model;
    auto& list = model.MakeList<TList_dict>(ListKind::DictTypes);
    try {
        ReadRecord(list, HexBytes("6E 00 58 02 01 00 00 00 F7 03 00 00 00 00 F5 01"));  // 1015
        FAIL() << "no load error";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "In TDict_item SST occures an error on item no. 1015");
    }
    EXPECT_EQ(list.Count(), 0);
}

TEST(TDict_itemTest, IsEqualComparesTypeAndTrimmedTexts) {
    TDict_item a(nullptr);
    FillAll(a);
    TDict_item b(nullptr);
    b.Assign(a);
    b.DICTNAME = "OTHER";
    b.DEF2 = b.DEF3 = "x";
    b.IDCHECK = b.IDDEFAULT = 0;
    b.UserVariables().SetLines({});
    b.DEFAULT = "  " + a.DEFAULT + " ";
    EXPECT_TRUE(a.IsEqual(b));

    const std::vector<std::function<void(TDict_item&)>> changes = {
        [](TDict_item& d) { d.NAME += "x"; },  [](TDict_item& d) { d.ID++; },
        [](TDict_item& d) { d.DATATYPEID++; }, [](TDict_item& d) { d.LENGTH++; },
        [](TDict_item& d) { d.DECIMAL++; },    [](TDict_item& d) { d.CHECK = "Value > 0"; },
        [](TDict_item& d) { d.DEF = "x"; },    [](TDict_item& d) { d.DESCRIPTION = "x"; },
        [](TDict_item& d) { d.NOTES = "x"; },  [](TDict_item& d) { d.USERDATATYPE = "UDT_MONEY"; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TDict_item c(nullptr);
        c.Assign(a);
        changes[i](c);
        EXPECT_FALSE(a.IsEqual(c)) << i;
    }
}

TEST(TDict_itemTest, TypeOperations) {
    TTyp varchar(nullptr);
    varchar.ID = 3;
    varchar.LLENGTH = true;
    varchar.MINLENGTH = 1;
    varchar.MAXLENGTH = 100;
    varchar.DEFAULTLENGTH = 30;
    varchar.DEFAULTDECIMAL = 1;
    TTyp date(nullptr);
    date.ID = 8;

    TDict_item d(nullptr);
    d.SetDataType(varchar);
    EXPECT_EQ(d.DATATYPEID, 3);
    EXPECT_EQ(d.LENGTH, 30);
    EXPECT_EQ(d.DECIMAL, 1);

    // From a type without length the new type's default length, whatever was held.
    d.LENGTH = 500;
    d.ConvertDataType(date, varchar);
    EXPECT_EQ(d.LENGTH, 30);
    // A length the old type had is clamped into the new bounds.
    d.LENGTH = 500;
    d.ConvertDataType(varchar, varchar);
    EXPECT_EQ(d.LENGTH, 100);
    d.LENGTH = -4;
    d.ConvertDataType(varchar, varchar);
    EXPECT_EQ(d.LENGTH, 1);
}

TEST(TDict_itemTest, SqlDataTypeFromTheModelsDataTypes) {
    FakeModel model;
    auto& types = model.MakeList<TList_typ>(ListKind::DataTypes);
    TTyp* dec = types.AddNew();
    dec->PHNAME = "DECIMAL";
    dec->LLENGTH = dec->LDECIMAL = true;
    TDict_item d(&model);
    d.DATATYPEID = dec->ID;
    d.LENGTH = 12;
    d.DECIMAL = 2;
    EXPECT_EQ(Get(d, "SQLDataType"), Str("DECIMAL(12,2)"));
    d.DATATYPEID = 99;
    EXPECT_EQ(Get(d, "SQLDataType"), Str(""));
    TDict_item orphan(nullptr);
    EXPECT_EQ(Get(orphan, "SQLDataType"), Str(""));
}

TEST(TDict_itemTest, ToDoItemsOfTheDictionaryType) {
    FakeModel model;
    TDict_item d(&model);
    d.ID = 6;
    TDict_item items[4] = {TDict_item(nullptr), TDict_item(nullptr), TDict_item(nullptr), TDict_item(nullptr)};
    model.toDoItems = {{4, 6, &items[0]}, {4, 7, &items[1]}, {2, 6, &items[2]}, {4, 6, &items[3]}};
    EXPECT_EQ(Get(d, "CountToDoItems"), I4(2));
    EXPECT_EQ(Method(d, "ToDoItems", {I4(1)}).value, Variant::FromDispatch(items[3].GetDispatch()));
    ExpectScriptError(Method(d, "ToDoItems", {I4(2)}), "Index 2 out of range 0..1", "TODOITEMS");
    ExpectScriptError(Method(d, "ToDoItems", {I4(-1)}), "Index -1 out of range 0..1", "TODOITEMS");
    model.toDoItems.push_back({4, 6, &items[1]});
    ExpectScriptError(Method(d, "ToDoItems", {I4(3)}), "Index 3 out of range 0..2", "TODOITEMS");
    ExpectScriptError(Put(d, "CountToDoItems", I4(1)), "Readonly property", "COUNTTODOITEMS");
}

TEST(TDict_itemTest, MembersAndReadOnlyChecks) {
    EXPECT_EQ(OwnMemberNames(TDict_item::ClassMembers(), TBase::ClassMembers()),
              (std::vector<std::string>{"DICTNAME", "DATATYPEID", "LENGTH", "DECIMAL", "DEFAULT", "SQLDATATYPE",
                                        "CHECK", "DEF", "DEF2", "USERDATATYPE", "DESCRIPTION", "NOTES",
                                        "COUNTTODOITEMS", "TODOITEMS"}));
    FakeModel model;
    model.readOnly = true;
    TDict_item d(&model);
    FillFixture(d);
    EXPECT_EQ(Get(d, "InterfaceName"), Str("IDictType"));
    ExpectScriptError(Put(d, "DataTypeId", I4(1)), "Readonly property", "DATATYPEID");
    ExpectScriptError(d.Invoke(6, kDispatchPropertyPut, {I4(1)}, false), "Readonly property", "OIDTYPE");
    EXPECT_EQ(d.DATATYPEID, 7);
    EXPECT_TRUE(Put(d, "Default", Str("1")).Succeeded());
    EXPECT_EQ(Get(d, "default"), Str("1"));
    EXPECT_TRUE(d.Invoke(13, kDispatchPropertyPut, {Str("def3")}, false).Succeeded());  // DictDef3
    EXPECT_TRUE(d.Invoke(5, kDispatchPropertyPut, {Str("PH")}, false).Succeeded());     // NamePh
    EXPECT_EQ(d.DEF3, "def3");
    EXPECT_EQ(d.DICTNAME, "PH");

    const struct {
        DispId id;
        Variant value;
    } reads[] = {{5, Str("PH")}, {6, I4(7)},     {7, I4(10)},   {8, I4(2)},        {9, Str("1")},
                 {10, Str("")},  {11, Str("d")}, {12, Str("")}, {13, Str("def3")}, {14, Str("")}};
    for (const auto& r : reads) {
        EXPECT_EQ(d.Invoke(r.id, kDispatchPropertyGet, {}, true).value, r.value) << r.id;
    }
    EXPECT_EQ(d.Invoke(4, kDispatchPropertyGet, {}, true).status, DispStatus::MemberNotFound);

    model.readOnly = false;
    EXPECT_TRUE(Put(d, "DataTypeId", I4(1)).Succeeded());
    EXPECT_EQ(d.DATATYPEID, 1);
}

TEST(TDict_itemTest, UserEditorsOfTheDictionaryLevel) {
    FakeModel model;
    TDict_item editorA(nullptr);
    TDict_item editorB(nullptr);
    model.userEdits = {{&editorA, UserEditLevel::Attribute}, {&editorB, UserEditLevel::Dictionary}};
    TDict_item d(&model);
    EXPECT_EQ(Get(d, "CountUserEditors"), I4(1));
    EXPECT_EQ(Method(d, "UserEditors", {I4(0)}).value, Variant::FromDispatch(editorB.GetDispatch()));
}

TEST(TDict_itemTest, ValidityAndEmptyListElement) {
    TDict_item d(nullptr);
    EXPECT_FALSE(d.IsValid());
    d.NAME = "x";
    EXPECT_TRUE(d.IsValid());
    TList_dict list(nullptr);
    StringList lines;
    list.ToXmlLines(lines);
    EXPECT_EQ(lines, (StringList{"<DICTTYPES>", "</DICTTYPES>"}));
}

}  // namespace
}  // namespace zentaro::testing
