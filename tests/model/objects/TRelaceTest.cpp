#include <gtest/gtest.h>

#include <algorithm>

#include "model/lists/TList_entity.h"
#include "model/lists/TList_relace.h"
#include "model/objects/ErdTesting.h"
#include "model/stream/LoadError.h"

namespace zentaro::testing {
namespace {

using namespace erd;

const Guid kRelaceGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
constexpr const char* kRelaceGuidHex = " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF";

const std::string kRelaceFixtureHex =
    std::string("6B 00")                                                    // class token 107
    + " 58 02 05 00 00 00"                                                  // 600 ID 5
    + " 59 02 03 00 00 00 52 31 00"                                         // 601 NAME "R1"
    + kRelaceGuidHex                                                        // 602
    + " E8 03 01 00 00 00"                                                  // 1000 PARENTENTITYID 1
    + " E9 03 02 00 00 00"                                                  // 1001 CHILDENTITYID 2
    + " EA 03 01"                                                           // 1002 TYPE 1
    + " EB 03 01"                                                           // 1003 PARCIALITYPARENT 1
    + " EC 03 00"                                                           // 1004 PARCIALITYCHILD 0
    + " FE 03 01 00 00 00"                                                  // 1022 .. 1031 generation
    + " FF 03 02 00 00 00"                                                  //   choices, each as 32 bits
    + " 00 04 00 00 00 00"                                                  //
    + " 01 04 01 00 00 00"                                                  //
    + " 02 04 02 00 00 00"                                                  //
    + " 03 04 00 00 00 00"                                                  //
    + " 04 04 01 00 00 00"                                                  //
    + " 05 04 02 00 00 00"                                                  //
    + " 06 04 00 00 00 00"                                                  //
    + " 07 04 FF 00 00 00"                                                  // 1031: 255
    + " FD 03 FF FF FF FF"                                                  // 1021 CARDINALITYNVALUE -1
    + " ED 03 02"                                                           // 1005 PARENTINSERTINTEGRITY
    + " EE 03 03"                                                           // 1006 PARENTUPDATEINTEGRITY
    + " EF 03 04"                                                           // 1007 PARENTDELETEINTEGRITY
    + " F0 03 01"                                                           // 1008 CHILDINSERTINTEGRITY
    + " F1 03 00"                                                           // 1009 CHILDUPDATEINTEGRITY
    + " F2 03 02"                                                           // 1010 CHILDDELETEINTEGRITY
    + " F3 03 02 00 00 00 64 00"                                            // 1011 DESCRIPTION "d"
    + " FB 03 02 00 00 00 6E 00"                                            // 1019 NOTES "n"
    + " F4 03 02 00 00 00 72 00"                                            // 1012 ReservedText "r"
    + " F5 03 03 00 00 00 66 6B 00"                                         // 1013 FKCONSTRAINT "fk"
    + " F6 03 03 00 00 00"                                                  // 1014 ATTRIBUTEKEYID 3
    + " F7 03 05 00 00 00 06 00 00 00"                                      // 1015 CORRECTION (5, 6)
    + " F8 03 02"                                                           // 1016 KEYTYPE 2
    + " FA 03 00"                                                           // 1018 GENERATE false
    + " 08 04 FF 00 00 00"                                                  // 1032 COLOR red
    + " 09 04 02 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 FC FF FF FF"  // 1033 (1, 2), (3, -4)
    + " F9 03 01 00 00 00 04 00 00 00 56 20 31 00"                          // 1017 variables
    + " F5 01";                                                             // 501

const StringList kRelaceFixtureXml = {
    "<RELATION>",
    "<NAME>R1</NAME>",
    "<ID>5</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<PARENTENTITYID>1</PARENTENTITYID>",
    "<CHILDENTITYID>2</CHILDENTITYID>",
    "<TYPE>1</TYPE>",
    "<KEYTYPE>2</KEYTYPE>",
    "<ATTRIBUTEKEYID>3</ATTRIBUTEKEYID>",
    "<FKCONSTRAINT>fk</FKCONSTRAINT>",
    "<PARCIALITYPARENT>1</PARCIALITYPARENT>",
    "<PARCIALITYCHILD>0</PARCIALITYCHILD>",
    "<CARDINALITYNVALUE>-1</CARDINALITYNVALUE>",
    "<CORRECTION><X>5</X><Y>6</Y></CORRECTION>",
    "<PARENTUPDATEINTEGRITY>3</PARENTUPDATEINTEGRITY>",
    "<PARENTDELETEINTEGRITY>4</PARENTDELETEINTEGRITY>",
    "<PARENTINSERTINTEGRITY>2</PARENTINSERTINTEGRITY>",
    "<CHILDUPDATEINTEGRITY>0</CHILDUPDATEINTEGRITY>",
    "<CHILDDELETEINTEGRITY>2</CHILDDELETEINTEGRITY>",
    "<CHILDINSERTINTEGRITY>1</CHILDINSERTINTEGRITY>",
    "<LDRIPARUPDRESTRICT>1</LDRIPARUPDRESTRICT>",
    "<LDRIPARUPDCASCADE>2</LDRIPARUPDCASCADE>",
    "<LDRIPARUPDSETNULL>0</LDRIPARUPDSETNULL>",
    "<LDRIPARUPDSETDEFAULT>1</LDRIPARUPDSETDEFAULT>",
    "<LDRIPARDELRESTRICT>2</LDRIPARDELRESTRICT>",
    "<LDRIPARDELCASCADE>0</LDRIPARDELCASCADE>",
    "<LDRIPARDELSETNULL>1</LDRIPARDELSETNULL>",
    "<LDRIPARDELSETDEFAULT>2</LDRIPARDELSETDEFAULT>",
    "<LDRICHILDINSRESTRICT>0</LDRICHILDINSRESTRICT>",
    "<LDRICHILDUPDRESTRICT>255</LDRICHILDUPDRESTRICT>",
    "<COLOR>255</COLOR>",
    "<POINTS>",
    "<POINT><X>1</X><Y>2</Y></POINT>",
    "<POINT><X>3</X><Y>-4</Y></POINT>",
    "</POINTS>",
    "<GENERATE>0</GENERATE>",
    "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>",
    "<NOTES><![CDATA[n]]></NOTES>",
    "<VARIABLES><![CDATA[V 1\r\n]]></VARIABLES>",
    "<RESERVEDTEXT><![CDATA[r]]></RESERVEDTEXT>",
    "</RELATION>",
};

void FillFixture(TRelace& r) {
    r.ID = 5;
    r.NAME = "R1";
    r.GUID = kRelaceGuid;
    r.PARENTENTITYID = 1;
    r.CHILDENTITYID = 2;
    r.TYPE = TRelace::kNonIdentifying;
    r.PARCIALITYPARENT = 1;
    r.PARCIALITYCHILD = 0;
    r.LDRIPARUPDRESTRICT = 1;
    r.LDRIPARUPDCASCADE = 2;
    r.LDRIPARUPDSETNULL = 0;
    r.LDRIPARUPDSETDEFAULT = 1;
    r.LDRIPARDELRESTRICT = 2;
    r.LDRIPARDELCASCADE = 0;
    r.LDRIPARDELSETNULL = 1;
    r.LDRIPARDELSETDEFAULT = 2;
    r.LDRICHILDINSRESTRICT = 0;
    r.LDRICHILDUPDRESTRICT = 255;
    r.CARDINALITYNVALUE = -1;
    r.PARENTINSERTINTEGRITY = 2;
    r.PARENTUPDATEINTEGRITY = 3;
    r.PARENTDELETEINTEGRITY = 4;
    r.CHILDINSERTINTEGRITY = 1;
    r.CHILDUPDATEINTEGRITY = 0;
    r.CHILDDELETEINTEGRITY = 2;
    r.DESCRIPTION = "d";
    r.NOTES = "n";
    r.ReservedText = "r";
    r.FKCONSTRAINT = "fk";
    r.ATTRIBUTEKEYID = 3;
    r.CORRECTION = {5, 6};
    r.KEYTYPE = 2;
    r.GENERATE = false;
    r.COLOR = 0x0000FF;
    r.POINTS = {{1, 2}, {3, -4}};
    r.UserVariables().SetLines({"V 1"});
}

TEST(TRelaceTest, StoredFormsMatchTheFixtures) {
    TRelace r(nullptr);
    FillFixture(r);
    EXPECT_EQ(RecordBytes(r), HexBytes(kRelaceFixtureHex));
    EXPECT_EQ(XmlLinesOf(r), kRelaceFixtureXml);
    // Each fixture read back writes both fixtures again.
    for (const auto& read :
         {ReadBinary<TRelace>(HexBytes(kRelaceFixtureHex)), ReadXml<TRelace>(JoinXml(kRelaceFixtureXml))}) {
        EXPECT_EQ(RecordBytes(*read), HexBytes(kRelaceFixtureHex));
        EXPECT_EQ(XmlLinesOf(*read), kRelaceFixtureXml);
        EXPECT_EQ(read->POINTS, (std::vector<Point>{{1, 2}, {3, -4}}));
        EXPECT_EQ(read->LDRICHILDUPDRESTRICT, 255);
    }
}

TEST(TRelaceTest, EveryFieldSurvivesBothForms) {
    TRelace r(nullptr);
    FillFixture(r);
    r.ID = 256;
    r.NAME = "m\xE1 \x9Akolu";
    r.PARENTENTITYID = -2;
    r.CHILDENTITYID = 2147483647;
    r.TYPE = 255;
    r.PARCIALITYCHILD = 254;
    r.CARDINALITYNVALUE = 1000;
    r.CHILDUPDATEINTEGRITY = 128;
    r.DESCRIPTION = "first\r\nsecond <b>";
    r.NOTES = "\xE8\xE1st";
    r.ReservedText = "kept\r\n too";
    r.FKCONSTRAINT = "fk_%parenttablename%_%childtablename%";
    r.ATTRIBUTEKEYID = -9;
    r.CORRECTION = {-5, 7};
    r.COLOR = 0x80000005;
    r.POINTS = {{0, 0}, {-1, 256}, {255, -256}};
    r.UserVariables().SetString("Role",
                                "\xD8\xED"
                                "dic\xED");
    ExpectLosslessRoundTrips(r);
}

TEST(TRelaceTest, NewRelationshipDefaults) {
    FakeModel model;
    auto& list = model.MakeList<TList_relace>(ListKind::Relations);
    list.AddNew();
    list.AddNew();
    const std::unique_ptr<TRelace> r = list.NewTypedItem();
    EXPECT_EQ(list.Count(), 2);  // NewItem names the item but does not add it
    EXPECT_EQ(r->ID, 3);
    EXPECT_EQ(r->NAME, "Relationship3");
    EXPECT_TRUE(r->GENERATE);
    EXPECT_EQ(r->CARDINALITYNVALUE, -1);
    EXPECT_EQ(r->COLOR, 0u);
    EXPECT_TRUE(r->POINTS.empty());
    EXPECT_EQ(r->TYPE, TRelace::kIdentifying);
    EXPECT_TRUE(r->MigratesKey());
    EXPECT_EQ(list.GetXmlElementName(), "LISTREL");
    EXPECT_EQ(list.ItemClassToken(), 107);
}

TEST(TRelaceTest, KeyMigrationAndOneToOne) {
    TRelace r(nullptr);
    r.TYPE = TRelace::kNonIdentifying;
    EXPECT_TRUE(r.MigratesKey());
    r.TYPE = TRelace::kInformative;
    EXPECT_FALSE(r.MigratesKey());
    for (int32_t n : {2, -1, 0}) {
        r.CARDINALITYNVALUE = n;
        EXPECT_FALSE(r.IsOneToOne()) << n;
    }
    r.CARDINALITYNVALUE = 1;
    EXPECT_TRUE(r.IsOneToOne());
}

TEST(TRelaceTest, BinaryReading) {
    // A tag read twice keeps the later value.
    auto r = ReadBinary<TRelace>(HexBytes("6B 00 F3 03 02 00 00 00 61 00 F3 03 02 00 00 00 62 00 F5 01"));
    EXPECT_EQ(r->DESCRIPTION, "b");
    // Generation choices from old files: the low 8 bits of the 32-bit value (258 = 0x102).
    r = ReadBinary<TRelace>(HexBytes("6B 00 FE 03 02 01 00 00 F5 01"));
    EXPECT_EQ(r->LDRIPARUPDRESTRICT, 2);

    // There is no tag 1020.
    TRelace fresh(nullptr);
    const std::vector<uint8_t> bytes = HexBytes("FC 03 00");
    ByteReader reader(bytes);
    try {
        ReadRecordTags(fresh, reader);
        FAIL() << "no LoadError";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "In TRelace SST occures an error on item no. 1020");
    }
}

TEST(TRelaceTest, OlderElementNamesRead) {
    const auto r = ReadXml<TRelace>(
        "<RELATION><IDENTFROM>1</IDENTFROM><IDENTTO>2</IDENTTO><TYPEREL>1</TYPEREL><PARC1>1</PARC1><PARC2>1</PARC2>"
        "<DPOSLABEL><X>5</X><Y>6</Y></DPOSLABEL><INTEGPARDELETE>3</INTEGPARDELETE><INTEGPARUPDATE>2</INTEGPARUPDATE>"
        "<INTEGPARINSERT>1</INTEGPARINSERT><INTEGCHUPDATE>4</INTEGCHUPDATE><INTEGCHDELETE>2</INTEGCHDELETE>"
        "<INTEGCHINSERT>3</INTEGCHINSERT><DESCR>old</DESCR></RELATION>");
    EXPECT_EQ(r->PARENTENTITYID, 1);
    EXPECT_EQ(r->CHILDENTITYID, 2);
    EXPECT_EQ(r->TYPE, TRelace::kNonIdentifying);
    EXPECT_EQ(r->PARCIALITYPARENT, 1);
    EXPECT_EQ(r->PARCIALITYCHILD, 1);
    EXPECT_EQ(r->CORRECTION, (Point{5, 6}));
    EXPECT_EQ(r->PARENTDELETEINTEGRITY, 3);
    EXPECT_EQ(r->PARENTUPDATEINTEGRITY, 2);
    EXPECT_EQ(r->PARENTINSERTINTEGRITY, 1);
    EXPECT_EQ(r->CHILDUPDATEINTEGRITY, 4);
    EXPECT_EQ(r->CHILDDELETEINTEGRITY, 2);
    EXPECT_EQ(r->CHILDINSERTINTEGRITY, 3);
    EXPECT_EQ(r->DESCRIPTION, "old");

    // Old files may hold numbers beyond a byte: the low 8 bits are kept on loading.
    EXPECT_EQ(ReadXml<TRelace>("<RELATION><TYPE>257</TYPE></RELATION>")->TYPE, 1);
}

TEST(TRelaceTest, BreakPointsAreWrittenOnlyWhenThereAreAny) {
    TRelace r(nullptr);
    for (const std::string& line : XmlLinesOf(r)) {
        EXPECT_EQ(line.find("POINT"), std::string::npos) << line;
    }
    // Other children of POINTS are ignored.
    const auto read = ReadXml<TRelace>(
        "<RELATION><POINTS><POINT><X>7</X><Y>8</Y></POINT><OTHER>1</OTHER><POINT><X>-1</X><Y>0</Y></POINT></POINTS>"
        "</RELATION>");
    EXPECT_EQ(read->POINTS, (std::vector<Point>{{7, 8}, {-1, 0}}));
}

TEST(TRelaceTest, ReservedTextSurvivesTheXmlFormAndCountsForEquality) {
    TRelace r(nullptr);
    r.ReservedText = "keep me";
    EXPECT_EQ(ReadXml<TRelace>(JoinXml(XmlLinesOf(r)))->ReservedText, "keep me");
    EXPECT_EQ(ReadBinary<TRelace>(RecordBytes(r))->ReservedText, "keep me");

    TRelace other(nullptr);
    EXPECT_FALSE(r.IsEqual(other));
    other.ReservedText = "  keep me ";  // compared after trimming
    EXPECT_TRUE(r.IsEqual(other));
    // Not compared: constraint name, cardinality, generation, look, break points, choices.
    other.FKCONSTRAINT = "fk";
    other.CARDINALITYNVALUE = 1;
    other.GENERATE = false;
    other.COLOR = 5;
    other.CORRECTION = {1, 1};
    other.POINTS = {{1, 1}};
    other.LDRIPARDELCASCADE = 2;
    other.UserVariables().SetString("A", "b");
    EXPECT_TRUE(r.IsEqual(other));
    other.PARENTDELETEINTEGRITY = 3;
    EXPECT_FALSE(r.IsEqual(other));
}

TEST(TRelaceTest, AssignReplacesTheBreakPoints) {
    TRelace source(nullptr);
    source.POINTS = {{1, 1}, {2, 2}, {3, 3}};
    source.ReservedText = "r";
    source.KEYTYPE = 2;
    TRelace target(nullptr);
    target.POINTS = {{9, 9}, {8, 8}, {7, 7}, {6, 6}, {5, 5}};
    TEntita parent(nullptr);
    target.ParentEntity = &parent;
    target.Assign(source);
    EXPECT_EQ(target.POINTS, source.POINTS);
    EXPECT_EQ(target.ReservedText, "r");
    EXPECT_EQ(target.KEYTYPE, 2);
    EXPECT_EQ(target.ParentEntity, &parent);  // transient, not copied

    target.ClearPoints();
    EXPECT_TRUE(target.POINTS.empty());
    target.SetPoints({{4, 5}});
    EXPECT_EQ(target.POINTS, (std::vector<Point>{{4, 5}}));
}

// Every integer script member with its field and, where it has one, its interface member.
struct IntMember {
    const char* script;
    DispId typeLibId;  // 0: none
    bool checked;      // makes the read-only check
    bool byteField;
    uint8_t TRelace::*byteMember;
    int32_t TRelace::*intMember;
};

const IntMember kIntMembers[] = {
    {"ParentEntityId", 4, true, false, nullptr, &TRelace::PARENTENTITYID},
    {"ChildEntityId", 5, true, false, nullptr, &TRelace::CHILDENTITYID},
    {"Type", 6, true, true, &TRelace::TYPE, nullptr},
    {"Cardinality", 0, false, false, nullptr, &TRelace::CARDINALITYNVALUE},
    {"PartialityParent", 8, false, true, &TRelace::PARCIALITYPARENT, nullptr},
    {"PartialityChild", 9, false, true, &TRelace::PARCIALITYCHILD, nullptr},
    {"ParentUpdateIntegrity", 10, false, true, &TRelace::PARENTUPDATEINTEGRITY, nullptr},
    {"ParentInsertIntegrity", 11, false, true, &TRelace::PARENTINSERTINTEGRITY, nullptr},
    {"ParentDeleteIntegrity", 12, false, true, &TRelace::PARENTDELETEINTEGRITY, nullptr},
    {"ChildUpdateIntegrity", 13, false, true, &TRelace::CHILDUPDATEINTEGRITY, nullptr},
    {"ChildInsertIntegrity", 14, false, true, &TRelace::CHILDINSERTINTEGRITY, nullptr},
    {"ChildDeleteIntegrity", 15, false, true, &TRelace::CHILDDELETEINTEGRITY, nullptr},
    {"KeyType", 16, true, true, &TRelace::KEYTYPE, nullptr},
    {"AttributeKeyId", 17, true, false, nullptr, &TRelace::ATTRIBUTEKEYID},
    {"PARUPDRESTRICT", 0, false, true, &TRelace::LDRIPARUPDRESTRICT, nullptr},
    {"DRIPARUPDCASCADE", 0, false, true, &TRelace::LDRIPARUPDCASCADE, nullptr},
    {"DRIPARUPDSETNULL", 0, false, true, &TRelace::LDRIPARUPDSETNULL, nullptr},
    {"DRIPARUPDSETDEFAULT", 0, false, true, &TRelace::LDRIPARUPDSETDEFAULT, nullptr},
    {"DRIPARDELRESTRICT", 0, false, true, &TRelace::LDRIPARDELRESTRICT, nullptr},
    {"DRIPARDELCASCADE", 0, false, true, &TRelace::LDRIPARDELCASCADE, nullptr},
    {"DRIPARDELSETNULL", 0, false, true, &TRelace::LDRIPARDELSETNULL, nullptr},
    {"DRIPARDELSETDEFAULT", 0, false, true, &TRelace::LDRIPARDELSETDEFAULT, nullptr},
    {"DRICHILDINSRESTRICT", 0, false, true, &TRelace::LDRICHILDINSRESTRICT, nullptr},
    {"DRICHILDUPDRESTRICT", 0, false, true, &TRelace::LDRICHILDUPDRESTRICT, nullptr},
};

int32_t FieldOf(const TRelace& r, const IntMember& m) {
    return m.byteField ? r.*m.byteMember : r.*m.intMember;
}

TEST(TRelaceTest, IntegerMembersReachTheirFields) {
    for (const IntMember& m : kIntMembers) {
        TRelace r(nullptr);
        EXPECT_TRUE(PutProp(r, m.script, I4(2)).Succeeded()) << m.script;
        EXPECT_EQ(FieldOf(r, m), 2) << m.script;
        EXPECT_EQ(GetProp(r, m.script).value, I4(2)) << m.script;
        if (m.typeLibId != 0) {
            EXPECT_TRUE(TypeLibPut(r, m.typeLibId, I4(1)).Succeeded()) << m.script;
            EXPECT_EQ(FieldOf(r, m), 1) << m.script;
            EXPECT_EQ(TypeLibGet(r, m.typeLibId).value, I4(1)) << m.script;
        }
    }
}

TEST(TRelaceTest, ByteMembersRefuseValuesOutsideAByte) {
    for (const IntMember& m : kIntMembers) {
        if (!m.byteField) {
            continue;
        }
        TRelace r(nullptr);
        r.*m.byteMember = 1;
        for (int32_t bad : {257, 256, -1}) {
            ExpectError(PutProp(r, m.script, I4(bad)), Format("Value %d out of range 0..255", bad));
            if (m.typeLibId != 0) {
                ExpectError(TypeLibPut(r, m.typeLibId, I4(bad)), Format("Value %d out of range 0..255", bad));
            }
        }
        EXPECT_EQ(r.*m.byteMember, 1) << m.script;
        EXPECT_TRUE(PutProp(r, m.script, I4(255)).Succeeded()) << m.script;
        EXPECT_EQ(r.*m.byteMember, 255) << m.script;
    }
}

TEST(TRelaceTest, GenerationChoiceIsA32BitTagAndItsOwnElement) {
    TRelace r(nullptr);
    EXPECT_TRUE(PutProp(r, "PARUPDRESTRICT", I4(2)).Succeeded());
    const StringList xml = XmlLinesOf(r);
    EXPECT_NE(std::find(xml.begin(), xml.end(), "<LDRIPARUPDRESTRICT>2</LDRIPARUPDRESTRICT>"), xml.end());
    const std::vector<uint8_t> bytes = RecordBytes(r);
    const std::vector<uint8_t> tag = HexBytes("FE 03 02 00 00 00");
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end()), bytes.end());
}

TEST(TRelaceTest, ReadOnlyModelRefusesOnlyKeysAndEnds) {
    for (const IntMember& m : kIntMembers) {
        FakeModel model;
        model.readOnly = true;
        TRelace r(&model);
        if (m.checked) {
            ExpectError(PutProp(r, m.script, I4(1)), "Readonly property");
            if (m.typeLibId != 0) {
                ExpectError(TypeLibPut(r, m.typeLibId, I4(1)), "Readonly property");
            }
            EXPECT_EQ(FieldOf(r, m), m.script == std::string("Cardinality") ? -1 : 0) << m.script;
        } else {
            EXPECT_TRUE(PutProp(r, m.script, I4(1)).Succeeded()) << m.script;
            EXPECT_EQ(FieldOf(r, m), 1) << m.script;
        }
    }
    FakeModel model;
    model.readOnly = true;
    TRelace r(&model);
    EXPECT_TRUE(TypeLibPut(r, 18, Str("fk_x")).Succeeded());
    EXPECT_TRUE(TypeLibPut(r, 7, Str("about")).Succeeded());
    EXPECT_TRUE(PutProp(r, "Generate", Bool(false)).Succeeded());
    EXPECT_EQ(r.FKCONSTRAINT, "fk_x");
    EXPECT_EQ(r.DESCRIPTION, "about");
    EXPECT_FALSE(r.GENERATE);
}

TEST(TRelaceTest, ConstraintNamePlaceholdersExpandOnlyForScripts) {
    FakeModel model;
    auto& entities = model.MakeList<TList_entity>(ListKind::Entities);
    TEntita* parent = entities.AddNew();
    parent->TABLENAME = "ORDERS";
    TEntita* child = entities.AddNew();
    child->TABLENAME = "LINES";
    TRelace r(&model);
    r.NAME = "has";
    r.PARENTENTITYID = parent->ID;
    r.CHILDENTITYID = child->ID;
    r.FKCONSTRAINT = "fk_%ParentTableName%_%CHILDTABLENAME%_%relname%";
    EXPECT_EQ(GetProp(r, "FKConstraint").value, Str("fk_ORDERS_LINES_has"));
    EXPECT_EQ(TypeLibGet(r, 18).value, Str("fk_%ParentTableName%_%CHILDTABLENAME%_%relname%"));
    EXPECT_EQ(r.GetPhysicalName(), r.FKCONSTRAINT);

    // A missing entity leaves its placeholder; nothing fails.
    r.CHILDENTITYID = 77;
    EXPECT_EQ(GetProp(r, "FKConstraint").value, Str("fk_ORDERS_%CHILDTABLENAME%_has"));
    TRelace loose(nullptr);
    loose.FKCONSTRAINT = "%parenttablename%";
    EXPECT_EQ(GetProp(loose, "FKConstraint").value, Str("%parenttablename%"));

    EXPECT_TRUE(PutProp(r, "FKConstraint", Str("fk_%relname%")).Succeeded());
    EXPECT_EQ(r.FKCONSTRAINT, "fk_%relname%");
}

TEST(TRelaceTest, TextMembersAndUserEditors) {
    FakeModel model;
    TRelace r(&model);
    EXPECT_TRUE(PutProp(r, "Description", Str("a\r\nb")).Succeeded());
    EXPECT_EQ(TypeLibGet(r, 7).value, Str("a\r\nb"));
    EXPECT_TRUE(PutProp(r, "Notes", Str("n")).Succeeded());
    EXPECT_EQ(GetProp(r, "Notes").value, Str("n"));
    EXPECT_EQ(GetProp(r, "Generate").value, Bool(true));
    EXPECT_EQ(r.GetInterfaceName(), "IRelation");

    TRelace editor(nullptr);
    model.userEdits = {{&editor, UserEditLevel::Relationship}, {&editor, UserEditLevel::Index, false}};
    EXPECT_EQ(GetProp(r, "CountUserEditors").value, I4(1));
    EXPECT_EQ(ObjectOf(CallMethod(r, "UserEditors", {I4(0)})), &editor);
}

TEST(TRelaceTest, VariablesWithDefaultsKeepTheStoredOnes) {
    FakeModel model;
    TRelace priority(nullptr);
    priority.NAME = "Priority";
    TRelace audited(nullptr);
    audited.NAME = "Audited";
    TRelace channel(nullptr);
    channel.NAME = "Channel";
    TRelace other(nullptr);
    other.NAME = "Other";
    TRelace forIndexes(nullptr);
    forIndexes.NAME = "IndexOnly";
    model.userEdits = {
        {&priority, UserEditLevel::Relationship, true, {0, "High", false}},
        {&audited, UserEditLevel::Relationship, true, {1, "1", true}},
        {&channel, UserEditLevel::Relationship, true, {2, "mail", false}},
        {&other, UserEditLevel::Relationship, true, {3, "x", false}},  // no variable for this kind
        {&forIndexes, UserEditLevel::Index, true, {0, "i", false}},
    };
    TRelace r(&model);
    r.UserVariables().SetLines({"Priority Low"});  // as read from a file, not parsed yet
    r.GetVariablesWithDefaults();
    EXPECT_TRUE(r.UserVariables().Parsed());
    EXPECT_EQ(r.UserVariables().GetString("Priority"), "Low");
    EXPECT_TRUE(r.UserVariables().GetBoolean("Audited"));
    EXPECT_EQ(r.UserVariables().GetString("Channel"), "mail");
    EXPECT_FALSE(r.UserVariables().Exists("Other"));
    EXPECT_FALSE(r.UserVariables().Exists("IndexOnly"));
    // The stored variable survives a save.
    const auto saved = ReadBinary<TRelace>(RecordBytes(r));
    EXPECT_EQ(saved->UserVariables().GetString("Priority"), "Low");
    EXPECT_EQ(saved->UserVariables().Count(), 3);
}

TEST(TRelaceTest, ToDoItemsOfTheRelationship) {
    FakeModel model;
    TRelace r(&model);
    r.ID = 4;
    TRelace first(nullptr);
    TRelace second(nullptr);
    TRelace ofEntity(nullptr);
    model.toDoItems = {{5, 4, &first}, {2, 4, &ofEntity}, {5, 3, &ofEntity}, {5, 4, &second}};
    EXPECT_EQ(GetProp(r, "CountToDoItems").value, I4(2));
    EXPECT_EQ(ObjectOf(CallMethod(r, "ToDoItems", {I4(0)})), &first);
    EXPECT_EQ(ObjectOf(CallMethod(r, "ToDoItems", {I4(1)})), &second);
    ExpectError(CallMethod(r, "ToDoItems", {I4(2)}), "Index 2 out of range 0..1");
    ExpectError(PutProp(r, "CountToDoItems", I4(1)), "Readonly property");
}

}  // namespace
}  // namespace zentaro::testing
