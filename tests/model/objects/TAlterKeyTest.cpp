#include <gtest/gtest.h>

#include "model/lists/TList_AlterKeyItems.h"
#include "model/lists/TList_AlterKeys.h"
#include "model/objects/ErdTesting.h"

namespace zentaro::testing {
namespace {

using namespace erd;

const Guid kAlterKeyGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
constexpr const char* kAlterKeyGuidHex = " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF";

const std::string kKeyHex = std::string("81 00")                            // class token 129
                            + " 58 02 02 00 00 00"                          // 600 ID 2
                            + " 59 02 04 00 00 00 41 4B 31 00"              // 601 NAME "AK1"
                            + kAlterKeyGuidHex                              // 602
                            + " E8 03 07 00 00 00"                          // 1000 ENTITYID 7
                            + " E9 03 05 00 00 00 61 6B 5F 78 00"           // 1001 ALTERKEYNAME "ak_x"
                            + " EB 03 02 00 00 00 64 00"                    // 1003 DESCRIPTION "d"
                            + " EC 03 02 00 00 00 6E 00"                    // 1004 NOTES "n"
                            + " EA 03 01 00 00 00 04 00 00 00 56 20 31 00"  // 1002 variables, after 1004
                            + " F5 01";

const StringList kKeyXml = {
    "<ALTERKEY>",
    "<NAME>AK1</NAME>",
    "<ID>2</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<ENTITYID>7</ENTITYID>",
    "<ALTERKEYNAME>ak_x</ALTERKEYNAME>",
    "<ORDINAL>5</ORDINAL>",
    "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>",
    "<NOTES><![CDATA[n]]></NOTES>",
    "<VARIABLES><![CDATA[V 1\r\n]]></VARIABLES>",
    "</ALTERKEY>",
};

const std::string kAlterKeyItemHex = std::string("82 00")                       // class token 130
                                     + " 58 02 03 00 00 00"                     // 600 ID 3
                                     + " 59 02 01 00 00 00 00"                  // 601 NAME ""
                                     + kAlterKeyGuidHex + " E8 03 02 00 00 00"  // 1000 ALTERKEYID 2
                                     + " E9 03 FF FF FF FF"                     // 1001 ATTRIBUTEID -1
                                     + " EA 03 00 01 00 00"                     // 1002 ORDINAL 256
                                     + " EB 03 01"                              // 1003 DESCENDING
                                     + " F5 01";

const StringList kItemXml = {
    "<ALTERKEYITEM>",
    "<NAME></NAME>",
    "<ID>3</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<ALTERKEYID>2</ALTERKEYID>",
    "<ATTRIBUTEID>-1</ATTRIBUTEID>",
    "<ORDINAL>256</ORDINAL>",
    "<DESCENDING>1</DESCENDING>",
    "</ALTERKEYITEM>",
};

void FillKey(TAlterKey& k) {
    k.ID = 2;
    k.NAME = "AK1";
    k.GUID = kAlterKeyGuid;
    k.ENTITYID = 7;
    k.ALTERKEYNAME = "ak_x";
    k.ORDINAL = 5;
    k.DESCRIPTION = "d";
    k.NOTES = "n";
    k.UserVariables().SetLines({"V 1"});
}

void FillItem(TAlterKeyItem& i) {
    i.ID = 3;
    i.GUID = kAlterKeyGuid;
    i.ALTERKEYID = 2;
    i.ATTRIBUTEID = -1;
    i.ORDINAL = 256;
    i.DESCENDING = true;
}

TEST(TAlterKeyTest, StoredFormsMatchTheFixtures) {
    TAlterKey key(nullptr);
    FillKey(key);
    EXPECT_EQ(RecordBytes(key), HexBytes(kKeyHex));
    EXPECT_EQ(XmlLinesOf(key), kKeyXml);
    TAlterKeyItem item(nullptr);
    FillItem(item);
    EXPECT_EQ(RecordBytes(item), HexBytes(kAlterKeyItemHex));
    EXPECT_EQ(XmlLinesOf(item), kItemXml);

    const auto keyFromBinary = ReadBinary<TAlterKey>(HexBytes(kKeyHex));
    EXPECT_EQ(keyFromBinary->ENTITYID, 7);
    EXPECT_EQ(keyFromBinary->ALTERKEYNAME, "ak_x");
    EXPECT_EQ(keyFromBinary->DESCRIPTION, "d");
    EXPECT_EQ(keyFromBinary->NOTES, "n");
    EXPECT_EQ(keyFromBinary->UserVariables().GetInteger("V"), 1);
    const auto itemFromXml = ReadXml<TAlterKeyItem>(JoinXml(kItemXml));
    EXPECT_EQ(itemFromXml->ALTERKEYID, 2);
    EXPECT_EQ(itemFromXml->ATTRIBUTEID, -1);
    EXPECT_EQ(itemFromXml->ORDINAL, 256);
    EXPECT_TRUE(itemFromXml->DESCENDING);
}

TEST(TAlterKeyTest, EveryFieldSurvivesBothForms) {
    TAlterKey key(nullptr);
    key.ID = 256;
    key.NAME = "Kl\xED\xE8 \x8A";
    key.ENTITYID = -3;
    key.ALTERKEYNAME = "ak_<&>_\x9E";
    key.ORDINAL = -255;
    key.DESCRIPTION = "line one\r\nline \xE8two";
    key.NOTES = "n1\r\n\r\nn3";
    key.UserVariables().SetString("Owner", "P\xF8\xED");
    key.UserVariables().SetBoolean("Done", true);
    ExpectLosslessRoundTrips(key, /*binaryDrops=*/true);  // ORDINAL, see below

    TAlterKeyItem item(nullptr);
    item.ID = 255;
    item.NAME = "\xC8";
    item.ALTERKEYID = -2;
    item.ATTRIBUTEID = 2147483647;
    item.ORDINAL = -256;
    item.DESCENDING = true;
    ExpectLosslessRoundTrips(item);
}

TEST(TAlterKeyTest, OrdinalOfAKeyLivesOnlyInTheXmlForm) {
    TAlterKey key(nullptr);
    key.ORDINAL = 5;
    EXPECT_EQ(ReadBinary<TAlterKey>(RecordBytes(key))->ORDINAL, 0);
    EXPECT_EQ(ReadXml<TAlterKey>(JoinXml(XmlLinesOf(key)))->ORDINAL, 5);
    TAlterKey copy(nullptr);
    copy.Assign(key);
    EXPECT_EQ(copy.ORDINAL, 5);
}

TEST(TAlterKeyTest, OlderElementNamesReadAndTheLaterElementWins) {
    const auto key =
        ReadXml<TAlterKey>("<ALTERKEY><IDENTITA>7</IDENTITA><PHNAME>AK_OLD</PHNAME><ORD>4</ORD></ALTERKEY>");
    EXPECT_EQ(key->ENTITYID, 7);
    EXPECT_EQ(key->ALTERKEYNAME, "AK_OLD");
    EXPECT_EQ(key->ORDINAL, 4);
    const auto both = ReadXml<TAlterKey>("<ALTERKEY><ALTERKEYNAME>new</ALTERKEYNAME><PHNAME>old</PHNAME></ALTERKEY>");
    EXPECT_EQ(both->ALTERKEYNAME, "old");

    const auto item =
        ReadXml<TAlterKeyItem>("<ALTERKEYITEM><IDALTERKEY>2</IDALTERKEY><IDATR>9</IDATR><ORD>3</ORD></ALTERKEYITEM>");
    EXPECT_EQ(item->ALTERKEYID, 2);
    EXPECT_EQ(item->ATTRIBUTEID, 9);
    EXPECT_EQ(item->ORDINAL, 3);
}

TEST(TAlterKeyTest, AnyNonZeroDescendingByteReadsTrue) {
    const auto item = ReadBinary<TAlterKeyItem>(HexBytes("82 00 EB 03 02 F5 01"));
    EXPECT_TRUE(item->DESCENDING);
}

TEST(TAlterKeyTest, ItemsComeInListOrderNotByOrdinal) {
    FakeModel model;
    auto& keys = model.MakeList<TList_AlterKeys>(ListKind::AlterKeys);
    auto& items = model.MakeList<TList_AlterKeyItems>(ListKind::AlterKeyItems);
    TAlterKey* key = keys.AddNew();
    const auto addItem = [&](int32_t keyId, int32_t ordinal) {
        TAlterKeyItem* item = items.AddNew();
        item->ALTERKEYID = keyId;
        item->ORDINAL = ordinal;
        return item;
    };
    TAlterKeyItem* second = addItem(key->ID, 2);
    addItem(key->ID + 1, 1);  // another key's column
    TAlterKeyItem* first = addItem(key->ID, 1);
    TAlterKeyItem* third = addItem(key->ID, 3);

    EXPECT_EQ(GetProp(*key, "CountAlterKeyItems").value, I4(3));
    EXPECT_EQ(ObjectOf(CallMethod(*key, "AlterKeyItems", {I4(0)})), second);
    EXPECT_EQ(ObjectOf(CallMethod(*key, "AlterKeyItems", {I4(1)})), first);
    EXPECT_EQ(ObjectOf(CallMethod(*key, "AlterKeyItems", {I4(2)})), third);
    ExpectError(CallMethod(*key, "AlterKeyItems", {I4(3)}), "Invalid index 3");
    ExpectError(CallMethod(*key, "AlterKeyItems", {I4(-1)}), "Invalid index -1");
    ExpectError(PutProp(*key, "CountAlterKeyItems", I4(1)), "Readonly property");
    EXPECT_EQ(items.CountKeyItems(key->ID), 3);

    // A key outside a model has no items.
    TAlterKey loose(nullptr);
    EXPECT_EQ(GetProp(loose, "CountAlterKeyItems").value, I4(0));
    ExpectError(CallMethod(loose, "AlterKeyItems", {I4(0)}), "Invalid index 0");
}

TEST(TAlterKeyTest, ReadOnlyModelRefusesOnlyTheReferences) {
    FakeModel model;
    model.readOnly = true;
    TAlterKey key(&model);
    TAlterKeyItem item(&model);
    ExpectError(PutProp(key, "EntityId", I4(1)), "Readonly property");
    ExpectError(PutProp(item, "AlterKeyId", I4(1)), "Readonly property");
    ExpectError(PutProp(item, "AttributeId", I4(1)), "Readonly property");
    ExpectError(TypeLibPut(item, 4, I4(1)), "Readonly property");
    ExpectError(TypeLibPut(item, 5, I4(1)), "Readonly property");
    EXPECT_EQ(key.ENTITYID, 0);
    EXPECT_EQ(item.ALTERKEYID, 0);
    EXPECT_EQ(item.ATTRIBUTEID, 0);

    EXPECT_TRUE(PutProp(key, "AlterKeyName", Str("ak")).Succeeded());
    EXPECT_TRUE(PutProp(key, "Notes", Str("n")).Succeeded());
    EXPECT_TRUE(PutProp(key, "Description", Str("d")).Succeeded());
    EXPECT_TRUE(PutProp(item, "Descending", Bool(true)).Succeeded());
    EXPECT_EQ(key.ALTERKEYNAME, "ak");
    EXPECT_EQ(key.NOTES, "n");
    EXPECT_EQ(key.DESCRIPTION, "d");
    EXPECT_TRUE(item.DESCENDING);
    EXPECT_TRUE(TypeLibPut(key, 4, Str("ph")).Succeeded());
    EXPECT_EQ(key.ALTERKEYNAME, "ph");
}

TEST(TAlterKeyTest, MembersReadAndWriteTheirFields) {
    FakeModel model;
    TAlterKey key(&model);
    TAlterKeyItem item(&model);
    EXPECT_TRUE(PutProp(key, "EntityId", I4(4)).Succeeded());
    EXPECT_EQ(GetProp(key, "EntityId").value, I4(4));
    key.ALTERKEYNAME = "ak";
    EXPECT_EQ(GetProp(key, "AlterKeyName").value, Str("ak"));
    EXPECT_EQ(TypeLibGet(key, 4).value, Str("ak"));

    item.ALTERKEYID = 6;
    EXPECT_TRUE(TypeLibPut(item, 5, I4(8)).Succeeded());
    EXPECT_EQ(item.ATTRIBUTEID, 8);
    EXPECT_EQ(item.ALTERKEYID, 6);
    EXPECT_EQ(TypeLibGet(item, 4).value, I4(6));
    EXPECT_EQ(GetProp(item, "AttributeId").value, I4(8));
    EXPECT_TRUE(PutProp(item, "AlterKeyId", I4(9)).Succeeded());
    EXPECT_EQ(GetProp(item, "AlterKeyId").value, I4(9));

    EXPECT_EQ(key.GetInterfaceName(), "IAlterKey");
    EXPECT_EQ(item.GetInterfaceName(), "IAlterKeyItem");
}

TEST(TAlterKeyTest, NamesPhysicalNameAndUserEditors) {
    FakeModel model;
    auto& keys = model.MakeList<TList_AlterKeys>(ListKind::AlterKeys);
    TAlterKey* key = keys.AddNew();
    EXPECT_EQ(key->ID, 1);
    EXPECT_EQ(key->NAME, "Alter Key1");
    key->ALTERKEYNAME = "AK_PH";
    EXPECT_EQ(key->GetPhysicalName(), "AK_PH");
    EXPECT_EQ(keys.ItemClassToken(), 129);
    EXPECT_EQ(keys.CountEntityKeys(0), 1);

    TAlterKey editorForKeys(nullptr);
    TAlterKey editorForEntities(nullptr);
    model.userEdits = {{&editorForEntities, UserEditLevel::Entity}, {&editorForKeys, UserEditLevel::AlterKey}};
    EXPECT_EQ(GetProp(*key, "CountUserEditors").value, I4(1));
    EXPECT_EQ(ObjectOf(CallMethod(*key, "UserEditors", {I4(0)})), &editorForKeys);
}

}  // namespace
}  // namespace zentaro::testing
