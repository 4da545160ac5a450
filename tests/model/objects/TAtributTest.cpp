#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "model/base/AbstractError.h"
#include "model/common/ConvertError.h"
#include "model/lists/TList_atrib.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/TTyp.h"
#include "model/stream/LoadError.h"

// The attribute's stored forms.
namespace zentaro::testing {
namespace {

const Guid kAtributGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");

constexpr const char* kAtributFixtureHex =
    "68 00"                                                   // class token 104
    " 58 02 05 00 00 00"                                      // 600 ID 5
    " 59 02 03 00 00 00 49 44 00"                             // 601 NAME "ID"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 02 00 00 00"                                      // 1000 ENTITYID 2
    " E9 03 01"                                               // 1001 PK
    " EA 03 04 00 00 00"                                      // 1002 DATATYPEID 4
    " EB 03 00 00 00 00"                                      // 1003 DICTTYPEID
    " EC 03 06 00 00 00"                                      // 1004 ATTRFKID 6
    " ED 03 08 00 00 00"                                      // 1005 RELATIONFKID 8
    " EE 03 03 00 00 00"                                      // 1006 ENTITYFKID 3
    " EF 03 00 00 00 00"                                      // 1007 InheritedFromId
    " F0 03 00 00 00 00"                                      // 1008 ReservedInt1008
    " F1 03 00"                                               // 1009 ReservedFlag1009
    " F2 03 0A 00 00 00"                                      // 1010 LENGTH 10
    " F3 03 00 00 00 00"                                      // 1011 DECIMAL
    " F4 03 01"                                               // 1012 NOTNULL
    " F5 03 00"                                               // 1013 UNIQUE
    " 05 04 01 00 00 00 00"                                   // 1029 UNIQUECONSTRAINT
    " F6 03 01 00 00 00 00"                                   // 1014 ROLENAME
    " F7 03 03 00 00 00 49 44 00"                             // 1015 COLNAME "ID"
    " F8 03 01 00 00 00 00"                                   // 1016 DEFAULT
    " 06 04 01 00 00 00 00"                                   // 1030 DEFAULTCONSTRAINT
    " F9 03 01 00 00 00 00"                                   // 1017 CHECK
    " FA 03 01 00 00 00 00"                                   // 1018 DEF
    " FF 03 01 00 00 00 00"                                   // 1023 DEF2
    " 00 04 01 00 00 00 00"                                   // 1024 DEF3
    " 0D 04 01 00 00 00 00"                                   // 1037 USERDATATYPE
    " FB 03 00"                                               // 1019 ReservedFlag1019
    " FC 03 01 00 00 00 00"                                   // 1020 USERDEF
    " FD 03 01 00 00 00 00"                                   // 1021 DESCRIPTION
    " 0C 04 01 00 00 00 00"                                   // 1036 NOTES
    " FE 03 00"                                               // 1022 ReservedFlag1022
    " 01 04 01 00 00 00 00"                                   // 1025 CHECKCONSTRAINT
    " 02 04 00 00 00 00"                                      // 1026 IDCHECK
    " 03 04 00 00 00 00"                                      // 1027 IDDEFAULT
    " 07 04 01"                                               // 1031 Migrated
    " 08 04 00"                                               // 1032 FORCEDPK
    " 09 04 02 00 00 00 37 00"                                // 1033 AttrFkIdsText "7"
    " 0A 04 02 00 00 00 39 00"                                // 1034 RelationFkIdsText "9"
    " 0B 04 02 00 00 00 31 00"                                // 1035 EntityFkIdsText "1"
    " 0E 04 00"                                               // 1038 OVERRIDECHECK
    " 0F 04 01"                                               // 1039 OVERRIDEDEFAULT
    " 04 04 00 00 00 00"                                      // 1028 no variable lines
    " F5 01";                                                 // 501

void FillFixture(TAtribut& a) {
    a.ID = 5;
    a.NAME = "ID";
    a.GUID = kAtributGuid;
    a.ENTITYID = 2;
    a.PK = true;
    a.DATATYPEID = 4;
    a.SetForeignKey(6, 8, 3);
    a.AddForeignKey(7, 9, 1);
    a.LENGTH = 10;
    a.NOTNULL = true;
    a.COLNAME = "ID";
    a.Migrated = true;
    a.OVERRIDEDEFAULT = true;
}

// Every field away from its default.
void FillAll(TAtribut& a) {
    a.ID = 255;
    a.NAME =
        "\x8A"
        "ar\x9E\xE8"
        "e";  // Windows-1250 letters
    a.PK = true;
    a.FORCEDPK = true;
    a.ENTITYID = 256;
    a.DATATYPEID = -1;
    a.DICTTYPEID = 12;
    a.SetForeignKey(6, 8, 3);
    a.AddForeignKey(6, 9, -2);
    a.AddForeignKey(8, 10, 3);
    a.AddForeignKey(2147483647, -2147483647 - 1, 0);
    a.InheritedFromId = 44;
    a.ReservedInt1008 = -1008;
    a.LENGTH = 255;
    a.DECIMAL = -256;
    a.NOTNULL = true;
    a.UNIQUE = true;
    a.UNIQUECONSTRAINT = "UQ_%tablename%_%colname%";
    a.ROLENAME = "Buyer";
    a.COLNAME = "BUYER_\x8E";
    a.DEFAULT = "'x'\r\n|| 'y'";
    a.OVERRIDEDEFAULT = true;
    a.DEFAULTCONSTRAINT = "DF <1>";
    a.CHECK = "v > 0 & v < 9";
    a.OVERRIDECHECK = true;
    a.CHECKCONSTRAINT = "CK_%colname%";
    a.IDDEFAULT = 7;
    a.IDCHECK = -7;
    a.DEF = "def\r\nlines";
    a.DEF2 = "d2";
    a.DEF3 = "third\r\n";
    a.USERDATATYPE = "udt";
    a.ReservedFlag1019 = true;
    a.USERDEF = "user def";
    a.DESCRIPTION = std::string(256, '\xFE');
    a.NOTES = "]]> notes\r\n\r\nend";
    a.ReservedFlag1022 = true;
    a.ReservedFlag1009 = true;
    a.Migrated = true;
    a.UserVariables().SetString("Owner", "\x8Akoda a.s.");
    a.UserVariables().SetInteger("Size", 256);
    a.UserVariables().SetBoolean("Audit", false);
}

TEST(TAtributTest, RecordInFixedTagOrder) {
    TAtribut a(nullptr);
    FillFixture(a);
    EXPECT_EQ(RecordBytes(a), HexBytes(kAtributFixtureHex));

    FakeModel model;
    auto& list = model.MakeList<TList_atrib>(ListKind::Attributes);
    EXPECT_EQ(list.ItemClassToken(), 104);
    auto& back = *static_cast<TAtribut*>(ReadRecord(list, HexBytes(kAtributFixtureHex)));
    back.AfterLoad();
    EXPECT_EQ(back.PrimaryForeignKey(), (ForeignKeyRef{6, 8, 3}));
    EXPECT_EQ(back.ExtraForeignKeys, (std::vector<ForeignKeyRef>{{7, 9, 1}}));
    EXPECT_TRUE(back.Migrated);
    EXPECT_TRUE(back.OVERRIDEDEFAULT);
    EXPECT_EQ(RecordBytes(back), HexBytes(kAtributFixtureHex));
}

TEST(TAtributTest, XmlElementInFixedOrder) {
    TAtribut a(nullptr);
    FillFixture(a);
    a.ROLENAME = "a<b";
    a.DESCRIPTION = "d";
    a.UserVariables().SetInteger("N", 1);
    const StringList expected = {
        "<ATTRIBUTE>",
        "<NAME>ID</NAME>",
        "<ID>5</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<ENTITYID>2</ENTITYID>",
        "<PK>1</PK>",
        "<FORCEDPK>0</FORCEDPK>",
        "<DATATYPEID>4</DATATYPEID>",
        "<DICTTYPEID>0</DICTTYPEID>",
        "<ATTRFKID>6</ATTRFKID>",
        "<ENTITYFKID>3</ENTITYFKID>",
        "<RELATIONFKID>8</RELATIONFKID>",
        "<LENGTH>10</LENGTH>",
        "<DECIMAL>0</DECIMAL>",
        "<NOTNULL>1</NOTNULL>",
        "<UNIQUE>0</UNIQUE>",
        "<UNIQUECONSTRAINT></UNIQUECONSTRAINT>",
        "<ROLENAME>a&lt;b</ROLENAME>",
        "<COLNAME>ID</COLNAME>",
        "<DEFAULT></DEFAULT>",
        "<DEFAULTCONSTRAINT></DEFAULTCONSTRAINT>",
        "<CHECK></CHECK>",
        "<CHECKCONSTRAINT></CHECKCONSTRAINT>",
        "<DEF></DEF>",
        "<DEF2></DEF2>",
        "<USERDATATYPE></USERDATATYPE>",
        "<USERDEF></USERDEF>",
        "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>",
        "<NOTES><![CDATA[]]></NOTES>",
        "<VARIABLES><![CDATA[N 1\r\n]]></VARIABLES>",
        "<RELATIONFKIDS>",
        "<RELATIONFKID>9</RELATIONFKID>",
        "</RELATIONFKIDS>",
        "<ENTITYFKIDS>",
        "<ENTITYFKID>1</ENTITYFKID>",
        "</ENTITYFKIDS>",
        "<ATTRFKIDS>",
        "<ATTRFKID>7</ATTRFKID>",
        "</ATTRFKIDS>",
        // Kept by the binary record, so kept here as well.
        "<OVERRIDEDEFAULT>1</OVERRIDEDEFAULT>",
        "<OVERRIDECHECK>0</OVERRIDECHECK>",
        "<MIGRATED>1</MIGRATED>",
        "<INHERITEDFROMID>0</INHERITEDFROMID>",
        "<DEF3></DEF3>",
        "<IDDEFAULT>0</IDDEFAULT>",
        "<IDCHECK>0</IDCHECK>",
        "<RESERVEDINT1008>0</RESERVEDINT1008>",
        "<RESERVEDFLAG1009>0</RESERVEDFLAG1009>",
        "<RESERVEDFLAG1019>0</RESERVEDFLAG1019>",
        "<RESERVEDFLAG1022>0</RESERVEDFLAG1022>",
        "</ATTRIBUTE>",
    };
    EXPECT_EQ(XmlLinesOf(a), expected);

    // Reference lists are written even when empty.
    TAtribut plain(nullptr);
    const StringList lines = XmlLinesOf(plain);
    for (const char* list : {"RELATIONFKIDS", "ENTITYFKIDS", "ATTRFKIDS"}) {
        const auto open = std::find(lines.begin(), lines.end(), "<" + std::string(list) + ">");
        ASSERT_NE(open, lines.end()) << list;
        EXPECT_EQ(*(open + 1), "</" + std::string(list) + ">");
    }
}

TEST(TAtributTest, EveryFieldSurvivesBothForms) {
    TAtribut a(nullptr);
    FillAll(a);
    EXPECT_EQ(JoinForeignKeyIds(a.ExtraForeignKeys, &ForeignKeyRef::attrId), "6,8,2147483647");
    const std::vector<uint8_t> record = RecordBytes(a);

    FakeModel model;
    auto& list = model.MakeList<TList_atrib>(ListKind::Attributes);
    auto& fromBinary = *static_cast<TAtribut*>(ReadRecord(list, record));
    fromBinary.AfterLoad();
    EXPECT_EQ(fromBinary.ExtraForeignKeys, a.ExtraForeignKeys);
    EXPECT_EQ(RecordBytes(fromBinary), record);

    // Through XML, then the project's after-load step: nothing is lost or doubled.
    TAtribut fromXml(&model);
    ReadXmlLines(fromXml, XmlLinesOf(a));
    fromXml.AfterLoad();
    EXPECT_EQ(fromXml.ExtraForeignKeys, a.ExtraForeignKeys);
    EXPECT_EQ(XmlLinesOf(fromXml), XmlLinesOf(a));
    EXPECT_EQ(RecordBytes(fromXml), record);
    EXPECT_EQ(fromXml.DEFAULT, "'x'\r\n|| 'y'");
    EXPECT_EQ(fromXml.NAME, a.NAME);

    // Assign copies every stored field and the propagation record.
    a.StoreInheritedValues();
    TAtribut copy(nullptr);
    copy.Assign(a);
    EXPECT_EQ(RecordBytes(copy), record);
    EXPECT_EQ(copy.ExtraForeignKeys, a.ExtraForeignKeys);
    EXPECT_EQ(copy.LastPropagated, a.LastPropagated);
    EXPECT_TRUE(copy.IsEqual(a));
}

TEST(TAtributTest, ReadsOlderElementNames) {
    TAtribut a(nullptr);
    ReadXmlLines(
        a,
        {"<ATTRIBUTE>", "<NAME>Old</NAME>", "<IDENT>2</IDENT>", "<IDTYPE>3</IDTYPE>", "<IDDICT>4</IDDICT>",
         "<IDFKATR>5</IDFKATR>", "<IDFKENT>6</IDFKENT>", "<IDFKREL>7</IDFKREL>",
         "<CONSTRAINTUNIQUE>uq</CONSTRAINTUNIQUE>", "<CONSTRAINTDEFAULT>df</CONSTRAINTDEFAULT>",
         "<CONSTRAINTCHECK>ck</CONSTRAINTCHECK>", "<DESCR>old text</DESCR>", "<LASTPROPAGATED>ignored</LASTPROPAGATED>",
         "<ATTRFKIDS><ATTRFKID>1</ATTRFKID><OTHER>9</OTHER><ATTRFKID>2</ATTRFKID></ATTRFKIDS>",
         "<RELATIONFKIDS><RELATIONFKID>3</RELATIONFKID><RELATIONFKID>4</RELATIONFKID></RELATIONFKIDS>",
         "<ENTITYFKIDS><ENTITYFKID>5</ENTITYFKID><ENTITYFKID>6</ENTITYFKID></ENTITYFKIDS>", "</ATTRIBUTE>"});
    EXPECT_EQ(a.ENTITYID, 2);
    EXPECT_EQ(a.DATATYPEID, 3);
    EXPECT_EQ(a.DICTTYPEID, 4);
    EXPECT_EQ(a.PrimaryForeignKey(), (ForeignKeyRef{5, 7, 6}));
    EXPECT_EQ(a.UNIQUECONSTRAINT, "uq");
    EXPECT_EQ(a.DEFAULTCONSTRAINT, "df");
    EXPECT_EQ(a.CHECKCONSTRAINT, "ck");
    EXPECT_EQ(a.DESCRIPTION, "old text");
    EXPECT_EQ(a.ExtraForeignKeys, (std::vector<ForeignKeyRef>{{1, 3, 5}, {2, 4, 6}}));
}

TEST(TAtributTest, XmlReferenceListsOfUnequalLengthEndTheRead) {
    TAtribut a(nullptr);
    a.NAME = "BuyerId";
    try {
        ReadXmlLines(a, {"<ATTRIBUTE>", "<ATTRFKIDS><ATTRFKID>1</ATTRFKID><ATTRFKID>2</ATTRFKID></ATTRFKIDS>",
                         "<RELATIONFKIDS><RELATIONFKID>3</RELATIONFKID></RELATIONFKIDS>", "</ATTRIBUTE>"});
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(),
                     "The foreign-key references of attribute \"BuyerId\" are damaged: 2 attribute, 1 relationship "
                     "and 0 entity IDs");
    }
    EXPECT_TRUE(a.ExtraForeignKeys.empty());

    TAtribut b(nullptr);
    EXPECT_THROW(ReadXmlLines(b, {"<ATTRIBUTE>", "<PK>yes</PK>", "</ATTRIBUTE>"}), EConvertError);
}

TEST(TAtributTest, UnknownTagEndsTheLoad) {
    FakeModel model;
    auto& list = model.MakeList<TList_atrib>(ListKind::Attributes);
    try {
        ReadRecord(list, HexBytes("68 00 58 02 01 00 00 00 10 04 00 F5 01"));  // 1040
        FAIL() << "no load error";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "In TAtribut SST occures an error on item no. 1040");
    }
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.GetXmlElementName(), EAbstractError);
}

TEST(TAtributTest, IsEqualComparesTheListedFields) {
    TAtribut a(nullptr);
    FillAll(a);
    // Not compared: forced key, constraint names, overrides, dictionary references, migration
    // state, further references and variables.
    TAtribut b(nullptr);
    b.Assign(a);
    b.FORCEDPK = false;
    b.UNIQUECONSTRAINT = b.DEFAULTCONSTRAINT = b.CHECKCONSTRAINT = "";
    b.OVERRIDEDEFAULT = b.OVERRIDECHECK = b.Migrated = false;
    b.IDDEFAULT = b.IDCHECK = 0;
    b.ExtraForeignKeys.clear();
    b.UserVariables().SetLines({});
    b.ROLENAME = " Buyer ";
    EXPECT_TRUE(a.IsEqual(b));

    const std::vector<std::function<void(TAtribut&)>> changes = {
        [](TAtribut& x) { x.ENTITYID++; },
        [](TAtribut& x) { x.PK = false; },
        [](TAtribut& x) { x.DATATYPEID++; },
        [](TAtribut& x) { x.DICTTYPEID++; },
        [](TAtribut& x) { x.ATTRFKID++; },
        [](TAtribut& x) { x.RELATIONFKID++; },
        [](TAtribut& x) { x.ENTITYFKID++; },
        [](TAtribut& x) { x.InheritedFromId++; },
        [](TAtribut& x) { x.ReservedInt1008++; },
        [](TAtribut& x) { x.LENGTH++; },
        [](TAtribut& x) { x.DECIMAL++; },
        [](TAtribut& x) { x.NOTNULL = false; },
        [](TAtribut& x) { x.UNIQUE = false; },
        [](TAtribut& x) { x.ROLENAME = "buyer"; },
        [](TAtribut& x) { x.COLNAME += "x"; },
        [](TAtribut& x) { x.DEFAULT += "x"; },
        [](TAtribut& x) { x.CHECK += "x"; },
        [](TAtribut& x) { x.DEF += "x"; },
        [](TAtribut& x) { x.DEF2 += "x"; },
        [](TAtribut& x) { x.DEF3 += "x"; },
        [](TAtribut& x) { x.ReservedFlag1019 = false; },
        [](TAtribut& x) { x.USERDEF += " "; },  // exact
        [](TAtribut& x) { x.DESCRIPTION += "x"; },
        [](TAtribut& x) { x.NOTES += "x"; },
        [](TAtribut& x) { x.ReservedFlag1022 = false; },
        [](TAtribut& x) { x.ReservedFlag1009 = false; },
        [](TAtribut& x) { x.USERDATATYPE += "x"; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TAtribut c(nullptr);
        c.Assign(a);
        changes[i](c);
        EXPECT_FALSE(a.IsEqual(c)) << i;
    }
    TTyp other(nullptr);
    EXPECT_THROW(a.IsEqual(other), std::bad_cast);
}

}  // namespace
}  // namespace zentaro::testing
