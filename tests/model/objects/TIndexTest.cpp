#include <gtest/gtest.h>

#include "model/lists/TList_entity.h"
#include "model/lists/TList_index.h"
#include "model/lists/TList_indexitems.h"
#include "model/objects/ErdTesting.h"

namespace zentaro::testing {
namespace {

using namespace erd;

const Guid kIndexGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
constexpr const char* kIndexGuidHex = " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF";

const std::string kIndexHex = std::string("69 00")                            // class token 105
                              + " 58 02 01 00 00 00"                          // 600 ID 1
                              + " 59 02 05 00 00 00 49 58 5F 41 00"           // 601 NAME "IX_A"
                              + kIndexGuidHex                                 // 602
                              + " E8 03 04 00 00 00"                          // 1000 ENTITYID 4
                              + " E9 03 01"                                   // 1001 UNIQUE
                              + " EA 03 00"                                   // 1002 DESCENDING
                              + " EB 03 02 00 00 00 65 00"                    // 1003 EXPRESSION "e"
                              + " EC 03 02 00 00 00 66 00"                    // 1004 FILTER "f"
                              + " ED 03 01"                                   // 1005 CASESENSITIVE
                              + " EE 03 00"                                   // 1006 STAND false
                              + " EF 03 01"                                   // 1007 CLUSTERED
                              + " F0 03 01 00 00 00 02 00 00 00 73 00"        // 1008 STORAGE "s"
                              + " F2 03 02 00 00 00 64 00"                    // 1010 DESCRIPTION "d"
                              + " F3 03 02 00 00 00 6E 00"                    // 1011 NOTES "n"
                              + " F1 03 01 00 00 00 04 00 00 00 56 20 31 00"  // 1009 variables
                              + " F5 01";

const StringList kIndexXml = {
    "<INDEX>",
    "<NAME>IX_A</NAME>",
    "<ID>1</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<ENTITYID>4</ENTITYID>",
    "<UNIQUE>1</UNIQUE>",
    "<CLUSTERED>1</CLUSTERED>",
    "<DESCENDING>0</DESCENDING>",
    "<EXPRTYPE>1</EXPRTYPE>",
    "<EXPRESSION>e</EXPRESSION>",
    "<FILTER>f</FILTER>",
    "<CASESENSITIVE>1</CASESENSITIVE>",
    "<STORAGE><![CDATA[s\r\n]]></STORAGE>",
    "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>",
    "<NOTES><![CDATA[n]]></NOTES>",
    "<VARIABLES><![CDATA[V 1\r\n]]></VARIABLES>",
    "</INDEX>",
};

const std::string kIndexItemHex = std::string("6A 00")          // class token 106
                                  + " 58 02 02 00 00 00"        // 600 ID 2
                                  + " 59 02 02 00 00 00 63 00"  // 601 NAME "c"
                                  + kIndexGuidHex               // 602
                                  + " E8 03 01 00 00 00"        // 1000 INDEXID 1
                                  + " E9 03 09 00 00 00"        // 1001 ATTRIBUTEID 9
                                  + " EA 03 FF"                 // 1002 ORDINAL 255, one byte
                                  + " EB 03 01"                 // 1003 DESCENDING
                                  + " F5 01";

const StringList kIndexItemXml = {
    "<INDEXITEM>",
    "<NAME>c</NAME>",
    "<ID>2</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<INDEXID>1</INDEXID>",
    "<ATTRIBUTEID>9</ATTRIBUTEID>",
    "<ORDINAL>255</ORDINAL>",
    "<DESCENDING>1</DESCENDING>",
    "</INDEXITEM>",
};

void FillIndex(TIndex& x) {
    x.ID = 1;
    x.NAME = "IX_A";
    x.GUID = kIndexGuid;
    x.ENTITYID = 4;
    x.UNIQUE = true;
    x.DESCENDING = false;
    x.EXPRESSION = "e";
    x.FILTER = "f";
    x.CASESENSITIVE = true;
    x.STAND = false;
    x.CLUSTERED = true;
    x.STORAGE = {"s"};
    x.DESCRIPTION = "d";
    x.NOTES = "n";
    x.UserVariables().SetLines({"V 1"});
}

TEST(TIndexTest, StoredFormsMatchTheFixtures) {
    TIndex index(nullptr);
    FillIndex(index);
    EXPECT_EQ(RecordBytes(index), HexBytes(kIndexHex));
    EXPECT_EQ(XmlLinesOf(index), kIndexXml);
    for (const auto& read : {ReadBinary<TIndex>(HexBytes(kIndexHex)), ReadXml<TIndex>(JoinXml(kIndexXml))}) {
        EXPECT_EQ(read->ENTITYID, 4);
        EXPECT_TRUE(read->UNIQUE);
        EXPECT_FALSE(read->DESCENDING);
        EXPECT_EQ(read->EXPRESSION, "e");
        EXPECT_EQ(read->FILTER, "f");
        EXPECT_TRUE(read->CASESENSITIVE);
        EXPECT_FALSE(read->STAND);
        EXPECT_TRUE(read->CLUSTERED);
        EXPECT_EQ(read->STORAGE, StringList{"s"});
        EXPECT_EQ(read->DESCRIPTION, "d");
        EXPECT_EQ(read->NOTES, "n");
        EXPECT_EQ(read->UserVariables().GetInteger("V"), 1);
    }

    TIndex_item item(nullptr);
    item.ID = 2;
    item.NAME = "c";
    item.GUID = kIndexGuid;
    item.INDEXID = 1;
    item.ATTRIBUTEID = 9;
    item.ORDINAL = 255;
    item.DESCENDING = true;
    EXPECT_EQ(RecordBytes(item), HexBytes(kIndexItemHex));
    EXPECT_EQ(XmlLinesOf(item), kIndexItemXml);
    const auto itemRead = ReadBinary<TIndex_item>(HexBytes(kIndexItemHex));
    EXPECT_EQ(itemRead->INDEXID, 1);
    EXPECT_EQ(itemRead->ATTRIBUTEID, 9);
    EXPECT_EQ(itemRead->ORDINAL, 255);
    EXPECT_TRUE(itemRead->DESCENDING);
}

TEST(TIndexTest, EveryFieldSurvivesBothForms) {
    TIndex index(nullptr);
    index.ID = -1;
    index.NAME = "IX_\x8A\xE8";
    index.ENTITYID = 256;
    index.UNIQUE = index.DESCENDING = index.CASESENSITIVE = index.CLUSTERED = true;
    index.STAND = false;
    index.EXPRESSION = "upper(\"n\xE1zev\") <> 'a&b'";
    index.FILTER = "x > -5";
    index.STORAGE = {"TABLESPACE %tablename%_ix", "", "PCTFREE 10"};
    index.DESCRIPTION = "two\r\nlines";
    index.NOTES =
        "\xBE\xE1"
        "dn\xE9";
    index.UserVariables().SetString("Kind", "hash");
    index.UserVariables().SetInteger("Fill", -80);
    ExpectLosslessRoundTrips(index);

    TIndex_item item(nullptr);
    item.ID = 2147483647;
    item.NAME = "sloupe\xE8";
    item.INDEXID = -1;
    item.ATTRIBUTEID = 255;
    item.ORDINAL = 254;
    item.DESCENDING = true;
    ExpectLosslessRoundTrips(item);
}

TEST(TIndexTest, WithoutAKindAnIndexIsAColumnIndex) {
    FakeModel model;
    auto& list = model.MakeList<TList_index>(ListKind::Indexes);
    const std::unique_ptr<TIndex> fromList = list.NewTypedItem();
    EXPECT_TRUE(fromList->STAND);
    EXPECT_EQ(XmlLinesOf(*fromList)[8], "<EXPRTYPE>0</EXPRTYPE>");
    EXPECT_TRUE(TIndex(nullptr).STAND);

    // A record without tag 1006 and an element without EXPRTYPE or STAND name no expression.
    EXPECT_TRUE(ReadBinary<TIndex>(HexBytes("69 00 E8 03 04 00 00 00 F5 01"))->STAND);
    EXPECT_TRUE(ReadXml<TIndex>("<INDEX><ENTITYID>4</ENTITYID></INDEX>")->STAND);
}

TEST(TIndexTest, ExprTypeIsTheNegationOfStand) {
    struct Case {
        const char* xml;
        bool stand;
    } cases[] = {
        {"<INDEX><STAND>1</STAND></INDEX>", true},
        {"<INDEX><STAND>0</STAND></INDEX>", false},
        {"<INDEX><EXPRTYPE>1</EXPRTYPE></INDEX>", false},
        {"<INDEX><EXPRTYPE>0</EXPRTYPE></INDEX>", true},
        {"<INDEX><EXPRTYPE>1</EXPRTYPE><STAND>1</STAND></INDEX>", true},  // the later decides
        {"<INDEX><STAND>1</STAND><EXPRTYPE>1</EXPRTYPE></INDEX>", false},
    };
    for (const Case& c : cases) {
        const auto index = ReadXml<TIndex>(c.xml);
        EXPECT_EQ(index->STAND, c.stand) << c.xml;
        EXPECT_EQ(GetProp(*index, "ExprType").value, Bool(!c.stand)) << c.xml;
    }
    TIndex index(nullptr);
    EXPECT_TRUE(PutProp(index, "ExprType", Bool(true)).Succeeded());
    EXPECT_FALSE(index.STAND);
    EXPECT_TRUE(PutProp(index, "ExprType", Bool(false)).Succeeded());
    EXPECT_TRUE(index.STAND);
}

TEST(TIndexTest, OlderElementNamesRead) {
    const auto index = ReadXml<TIndex>("<INDEX><IDENT>4</IDENT><DESCEND>1</DESCEND><EXPR>lower(a)</EXPR></INDEX>");
    EXPECT_EQ(index->ENTITYID, 4);
    EXPECT_TRUE(index->DESCENDING);
    EXPECT_EQ(index->EXPRESSION, "lower(a)");
    const auto item = ReadXml<TIndex_item>(
        "<INDEXITEM><IDINDEX>3</IDINDEX><IDATR>5</IDATR><ORD>2</ORD><DESCEND>1</DESCEND></INDEXITEM>");
    EXPECT_EQ(item->INDEXID, 3);
    EXPECT_EQ(item->ATTRIBUTEID, 5);
    EXPECT_EQ(item->ORDINAL, 2);
    EXPECT_TRUE(item->DESCENDING);
}

TEST(TIndexTest, OldXmlOrdinalAboveAByteKeepsItsLowBits) {
    const auto item = ReadXml<TIndex_item>("<INDEXITEM><ORDINAL>300</ORDINAL></INDEXITEM>");
    EXPECT_EQ(item->ORDINAL, 44);
    EXPECT_EQ(XmlLinesOf(*item)[6], "<ORDINAL>44</ORDINAL>");
    EXPECT_EQ(ReadBinary<TIndex_item>(RecordBytes(*item))->ORDINAL, 44);
}

struct IndexModel {
    IndexModel() {
        entities = &model.MakeList<TList_entity>(ListKind::Entities);
        indexes = &model.MakeList<TList_index>(ListKind::Indexes);
        items = &model.MakeList<TList_indexitems>(ListKind::IndexItems);
    }
    TIndex_item* AddItem(int32_t indexId, uint8_t ordinal) {
        TIndex_item* item = items->AddNew();
        item->INDEXID = indexId;
        item->ORDINAL = ordinal;
        return item;
    }
    FakeModel model;
    TList_entity* entities;
    TList_index* indexes;
    TList_indexitems* items;
};

TEST(TIndexTest, ItemsComeInListOrderNotByOrdinal) {
    IndexModel m;
    TIndex* index = m.indexes->AddNew();
    TIndex_item* second = m.AddItem(index->ID, 2);
    m.AddItem(index->ID + 1, 1);
    TIndex_item* first = m.AddItem(index->ID, 1);

    EXPECT_EQ(GetProp(*index, "CountIndexItems").value, I4(2));
    EXPECT_EQ(ObjectOf(CallMethod(*index, "IndexItems", {I4(0)})), second);
    EXPECT_EQ(ObjectOf(CallMethod(*index, "IndexItems", {I4(1)})), first);
    ExpectError(CallMethod(*index, "IndexItems", {I4(2)}), "spatny index 2");
    ExpectError(CallMethod(*index, "IndexItems", {I4(-3)}), "spatny index -3");
    ExpectError(PutProp(*index, "CountIndexItems", I4(0)), "Readonly property");
    EXPECT_EQ(m.indexes->CountEntityIndexes(0), 1);
}

// A script moves an item to another index without marking the model changed; the grouped
// lookups must not answer from before.
TEST(TIndexTest, ItemsFollowAScriptThatMovesThem) {
    IndexModel m;
    TIndex* from = m.indexes->AddNew();
    TIndex* to = m.indexes->AddNew();
    TIndex_item* moved = m.AddItem(from->ID, 1);
    EXPECT_EQ(GetProp(*from, "CountIndexItems").value, I4(1));
    EXPECT_EQ(GetProp(*to, "CountIndexItems").value, I4(0));

    ASSERT_TRUE(PutProp(*moved, "IndexId", I4(to->ID)).Succeeded());
    EXPECT_EQ(GetProp(*from, "CountIndexItems").value, I4(0));
    EXPECT_EQ(ObjectOf(CallMethod(*to, "IndexItems", {I4(0)})), moved);
}

TEST(TIndexTest, StoragePlaceholdersExpandOnlyForScripts) {
    IndexModel m;
    TEntita* entity = m.entities->AddNew();
    entity->TABLENAME = "T_A";
    TIndex* index = m.indexes->AddNew();
    index->NAME = "IX_A";
    index->ENTITYID = entity->ID;
    index->STORAGE = {"%TABLENAME%_%IndexName%"};
    EXPECT_EQ(GetProp(*index, "Storage").value, Str("T_A_IX_A\r\n"));
    EXPECT_EQ(TypeLibGet(*index, 11).value, Str("%TABLENAME%_%IndexName%\r\n"));

    // Without its entity the table placeholder stays; the index name still goes in.
    index->ENTITYID = 99;
    EXPECT_EQ(GetProp(*index, "Storage").value, Str("%TABLENAME%_IX_A\r\n"));

    EXPECT_TRUE(PutProp(*index, "Storage", Str("a\r\nb")).Succeeded());
    EXPECT_EQ(index->STORAGE, (StringList{"a", "b"}));
}

TEST(TIndexTest, ReadOnlyModelRefusesOnlyTheReferences) {
    FakeModel model;
    model.readOnly = true;
    TIndex index(&model);
    TIndex_item item(&model);
    ExpectError(PutProp(index, "EntityId", I4(1)), "Readonly property");
    ExpectError(TypeLibPut(index, 4, I4(1)), "Readonly property");
    ExpectError(PutProp(item, "IndexId", I4(1)), "Readonly property");
    ExpectError(PutProp(item, "AttributeId", I4(1)), "Readonly property");
    ExpectError(TypeLibPut(item, 4, I4(1)), "Readonly property");
    ExpectError(TypeLibPut(item, 5, I4(1)), "Readonly property");
    EXPECT_EQ(index.ENTITYID, 0);
    EXPECT_EQ(item.INDEXID, 0);
    EXPECT_EQ(item.ATTRIBUTEID, 0);

    EXPECT_TRUE(PutProp(index, "Unique", Bool(true)).Succeeded());
    EXPECT_TRUE(TypeLibPut(index, 9, Str("flt")).Succeeded());
    EXPECT_TRUE(PutProp(index, "Descending", Bool(true)).Succeeded());
    EXPECT_TRUE(PutProp(item, "Descending", Bool(true)).Succeeded());
    EXPECT_TRUE(index.UNIQUE);
    EXPECT_EQ(index.FILTER, "flt");
    EXPECT_TRUE(index.DESCENDING);
    EXPECT_TRUE(item.DESCENDING);
}

TEST(TIndexTest, MembersReachTheirFields) {
    TIndex index(nullptr);
    struct BoolMember {
        const char* script;
        DispId typeLibId;  // 0: none
        bool TIndex::*field;
    } bools[] = {
        {"Unique", 5, &TIndex::UNIQUE},
        {"Descending", 6, &TIndex::DESCENDING},
        {"Clustered", 7, &TIndex::CLUSTERED},
        {"CaseSensitive", 10, &TIndex::CASESENSITIVE},
    };
    for (const BoolMember& m : bools) {
        EXPECT_TRUE(PutProp(index, m.script, Bool(true)).Succeeded()) << m.script;
        EXPECT_TRUE(index.*m.field) << m.script;
        EXPECT_EQ(TypeLibGet(index, m.typeLibId).value, Bool(true)) << m.script;
        EXPECT_TRUE(TypeLibPut(index, m.typeLibId, Bool(false)).Succeeded()) << m.script;
        EXPECT_EQ(GetProp(index, m.script).value, Bool(false)) << m.script;
    }
    struct TextMember {
        const char* script;
        DispId typeLibId;
        std::string TIndex::*field;
    } texts[] = {
        {"Expression", 8, &TIndex::EXPRESSION},
        {"Filter", 9, &TIndex::FILTER},
        {"Description", 0, &TIndex::DESCRIPTION},
        {"Notes", 0, &TIndex::NOTES},
    };
    for (const TextMember& m : texts) {
        EXPECT_TRUE(PutProp(index, m.script, Str(std::string(m.script) + "!")).Succeeded()) << m.script;
        EXPECT_EQ(index.*m.field, std::string(m.script) + "!");
        EXPECT_EQ(GetProp(index, m.script).value, Str(std::string(m.script) + "!"));
        if (m.typeLibId != 0) {
            EXPECT_EQ(TypeLibGet(index, m.typeLibId).value, Str(std::string(m.script) + "!"));
        }
    }
    EXPECT_TRUE(TypeLibPut(index, 4, I4(7)).Succeeded());
    EXPECT_EQ(GetProp(index, "EntityId").value, I4(7));

    TIndex_item item(nullptr);
    EXPECT_TRUE(TypeLibPut(item, 6, Bool(true)).Succeeded());
    EXPECT_EQ(GetProp(item, "Descending").value, Bool(true));
    EXPECT_TRUE(PutProp(item, "IndexId", I4(3)).Succeeded());
    EXPECT_EQ(TypeLibGet(item, 4).value, I4(3));

    EXPECT_EQ(index.GetInterfaceName(), "IIndex");
    EXPECT_EQ(item.GetInterfaceName(), "TIndex_item");
}

TEST(TIndexTest, EqualByIdAndNameEvenWhenOptionsDiffer) {
    TIndex a(nullptr);
    TIndex b(nullptr);
    a.ID = b.ID = 2;
    a.NAME = b.NAME = "IX";
    b.UNIQUE = b.CLUSTERED = true;
    b.STAND = false;
    b.EXPRESSION = "x";
    b.STORAGE = {"s"};
    EXPECT_TRUE(a.IsEqual(b));
    b.ColumnsText = "A,B";
    a.Assign(b);
    EXPECT_TRUE(a.UNIQUE);
    EXPECT_FALSE(a.STAND);
    EXPECT_EQ(a.STORAGE, StringList{"s"});
    EXPECT_EQ(a.ColumnsText, "");  // transient, not copied
}

}  // namespace
}  // namespace zentaro::testing
