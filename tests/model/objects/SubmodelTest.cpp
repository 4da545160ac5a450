#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/lists/TList_submodels.h"
#include "model/objects/TSubmodel.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

constexpr const char* kSubmodelHex =
    "71 00"                                                   // class token 113
    " 58 02 04 00 00 00"                                      // 600 ID 4
    " 59 02 02 00 00 00 53 00"                                // 601 NAME "S"
    " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 602 GUID
    " E8 03 64"                                               // 1000 ZOOM 100
    " E9 03 33 22 11 00"                                      // 1001 COLOR 0x112233
    " EA 03 01"                                               // 1002 SHADOW
    " EB 03 03"                                               // 1003 DISPLAYLEVEL 3
    " EC 03 01"                                               // 1004 PHYSICALVIEW
    " F6 03 00"                                               // 1014 DISPLAYINDEXES
    " ED 03 01"                                               // 1005 FULLROLENAME
    " F9 03 06 00 00 00 41 72 69 61 6C 00 0A 00 00 00 03 EE"  // 1017 FONT Arial 10 bold italic, 238
    " EF 03 14 00"                                            // 1007 GRIDSIZEX 20
    " F0 03 2C 01"                                            // 1008 GRIDSIZEY 300
    " F1 03 01"                                               // 1009 SNAPTOGRID
    " F2 03 00"                                               // 1010 DISPLAYGRID
    " F3 03 05 00"                                            // 1011 ALIGNGRIDSTEPX 5
    " F4 03 FF FF"                                            // 1012 ALIGNGRIDSTEPY 65535
    " F5 03 00"                                               // 1013 SYNTAXHIGHLIGHTING
    " F7 03 00"                                               // 1015 STRAIGHTRELATIONSHIPS
    " F8 03 00"                                               // 1016 DISPLAYRELNAMES
    " FA 03 01"                                               // 1018 ALIGNINCOLUMNS
    " FB 03 01"                                               // 1019 DISPLAYUSERTYPE
    " F5 01";

void FillFixture(TSubmodel& s) {
    s.ID = 4;
    s.NAME = "S";
    s.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    s.ZOOM = 100;
    s.COLOR = 0x112233;
    s.SHADOW = true;
    s.DISPLAYLEVEL = 3;
    s.PHYSICALVIEW = true;
    s.DISPLAYINDEXES = false;
    s.FULLROLENAME = true;
    s.FONT = Font{"Arial", 10, Font::kBold | Font::kItalic, 238};
    s.GRIDSIZEX = 20;
    s.GRIDSIZEY = 300;
    s.SNAPTOGRID = true;
    s.DISPLAYGRID = false;
    s.ALIGNGRIDSTEPX = 5;
    s.ALIGNGRIDSTEPY = 65535;
    s.SYNTAXHIGHLIGHTING = false;
    s.STRAIGHTRELATIONSHIPS = false;
    s.DISPLAYRELNAMES = false;
    s.ALIGNINCOLUMNS = true;
    s.DISPLAYUSERTYPE = true;
}

void ExpectSameFields(const TSubmodel& a, const TSubmodel& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.ZOOM, b.ZOOM);
    EXPECT_EQ(a.COLOR, b.COLOR);
    EXPECT_EQ(a.FONT, b.FONT);
    EXPECT_EQ(a.SHADOW, b.SHADOW);
    EXPECT_EQ(a.DISPLAYLEVEL, b.DISPLAYLEVEL);
    EXPECT_EQ(a.PHYSICALVIEW, b.PHYSICALVIEW);
    EXPECT_EQ(a.DISPLAYINDEXES, b.DISPLAYINDEXES);
    EXPECT_EQ(a.DISPLAYRELNAMES, b.DISPLAYRELNAMES);
    EXPECT_EQ(a.FULLROLENAME, b.FULLROLENAME);
    EXPECT_EQ(a.ALIGNINCOLUMNS, b.ALIGNINCOLUMNS);
    EXPECT_EQ(a.DISPLAYUSERTYPE, b.DISPLAYUSERTYPE);
    EXPECT_EQ(a.STRAIGHTRELATIONSHIPS, b.STRAIGHTRELATIONSHIPS);
    EXPECT_EQ(a.GRIDSIZEX, b.GRIDSIZEX);
    EXPECT_EQ(a.GRIDSIZEY, b.GRIDSIZEY);
    EXPECT_EQ(a.SNAPTOGRID, b.SNAPTOGRID);
    EXPECT_EQ(a.DISPLAYGRID, b.DISPLAYGRID);
    EXPECT_EQ(a.ALIGNGRIDSTEPX, b.ALIGNGRIDSTEPX);
    EXPECT_EQ(a.ALIGNGRIDSTEPY, b.ALIGNGRIDSTEPY);
    EXPECT_EQ(a.SYNTAXHIGHLIGHTING, b.SYNTAXHIGHLIGHTING);
}

TEST(TSubmodelTest, NewSubmodelDefaults) {
    FakeModel model;
    TList_submodels& list = model.MakeList<TList_submodels>(ListKind::Submodels);
    list.AddNew();
    const std::unique_ptr<TSubmodel> s = list.NewTypedItem();
    EXPECT_EQ(s->ID, 2);
    EXPECT_EQ(s->NAME, "Submodel2");
    EXPECT_EQ(s->GRIDSIZEX, 10);
    EXPECT_EQ(s->GRIDSIZEY, 10);
    EXPECT_TRUE(s->SYNTAXHIGHLIGHTING);
    EXPECT_TRUE(s->STRAIGHTRELATIONSHIPS);
    EXPECT_TRUE(s->DISPLAYRELNAMES);
    EXPECT_FALSE(s->SHADOW || s->PHYSICALVIEW || s->DISPLAYINDEXES || s->FULLROLENAME || s->ALIGNINCOLUMNS ||
                 s->DISPLAYUSERTYPE || s->SNAPTOGRID || s->DISPLAYGRID);
    EXPECT_EQ(s->ZOOM, 0);
    EXPECT_EQ(s->COLOR, 0u);
    EXPECT_EQ(s->DISPLAYLEVEL, 0);
    EXPECT_EQ(s->ALIGNGRIDSTEPX, 0);
    EXPECT_EQ(s->ALIGNGRIDSTEPY, 0);
    EXPECT_FALSE(s->FONT.name.empty());
    EXPECT_EQ(list.ItemClassToken(), 113);
    EXPECT_EQ(list.GetXmlElementName(), "SUBMODELS");
}

TEST(TSubmodelTest, RecordLayout) {
    TSubmodel s(nullptr);
    FillFixture(s);
    EXPECT_EQ(HexOf(RecordBytes(s)), Normalized(kSubmodelHex));
    ExpectSameFields(*ReadRecord<TSubmodel>(HexBytes(kSubmodelHex)), s);
}

TEST(TSubmodelTest, ElementLines) {
    TSubmodel s(nullptr);
    FillFixture(s);
    const StringList lines = XmlLinesOf(s);
    const StringList expected = {
        "<SUBMODEL>",
        "<NAME>S</NAME>",
        "<ID>4</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<ZOOM>100</ZOOM>",
        "<COLOR>1122867</COLOR>",
        "<FONT><NAME>Arial</NAME><SIZE>10</SIZE><CHARSET>238</CHARSET><BOLD>1</BOLD><ITALIC>1</ITALIC>"
        "<UNDERLINE>0</UNDERLINE><STRIKEOUT>0</STRIKEOUT></FONT>",
        "<SHADOW>1</SHADOW>",
        "<FULLROLENAME>1</FULLROLENAME>",
        "<DISPLAYGRID>0</DISPLAYGRID>",
        "<SNAPTOGRID>1</SNAPTOGRID>",
        "<STRAIGHTRELATIONSHIPS>0</STRAIGHTRELATIONSHIPS>",
        "<ALIGNGRIDSTEPX>5</ALIGNGRIDSTEPX>",
        "<ALIGNGRIDSTEPY>65535</ALIGNGRIDSTEPY>",
        "<DISPLAYLEVEL>3</DISPLAYLEVEL>",
        "<ALIGNINCOLUMNS>1</ALIGNINCOLUMNS>",
        "<GRIDSIZEX>20</GRIDSIZEX>",
        "<GRIDSIZEY>300</GRIDSIZEY>",
        "<PHYSICALVIEW>1</PHYSICALVIEW>",
        "<DISPLAYINDEXES>0</DISPLAYINDEXES>",
        "<DISPLAYRELNAMES>0</DISPLAYRELNAMES>",
        "<SYNTAXHIGHLIGHTING>0</SYNTAXHIGHLIGHTING>",
        "<DISPLAYUSERTYPE>1</DISPLAYUSERTYPE>",
        "</SUBMODEL>",
    };
    EXPECT_EQ(lines, expected);
    ExpectSameFields(*ReadElement<TSubmodel>(lines), s);
}

TEST(TSubmodelTest, RelationshipNamesUnderEitherElementName) {
    for (const char* name : {"DISPLAYRELNAMES", "DISPLAYRELATIONNAMES"}) {
        const std::string element = std::string("<") + name + ">0</" + name + ">";
        EXPECT_FALSE(ReadElement<TSubmodel>({"<SUBMODEL>", element, "</SUBMODEL>"})->DISPLAYRELNAMES) << name;
    }
}

TEST(TSubmodelTest, OlderXmlByteValuesKeepTheirLowBits) {
    const auto s = ReadElement<TSubmodel>({"<SUBMODEL>", "<ZOOM>300</ZOOM>", "<DISPLAYLEVEL>258</DISPLAYLEVEL>",
                                           "<COLOR>-2147483643</COLOR>", "</SUBMODEL>"});
    EXPECT_EQ(s->ZOOM, 44);
    EXPECT_EQ(s->DISPLAYLEVEL, 2);
    EXPECT_EQ(s->COLOR, 0x80000005u);
}

// The grid values are 16-bit words on disk: whatever the way in, they stay within the word.
TEST(TSubmodelTest, GridValuesAreClampedToTheDiskWord) {
    TSubmodel s(nullptr);
    s.SetGridSizeX(70000);
    s.SetGridSizeY(-3);
    s.SetAlignGridStepX(65535);
    s.SetAlignGridStepY(65536);
    EXPECT_EQ(s.GRIDSIZEX, 65535);
    EXPECT_EQ(s.GRIDSIZEY, 0);
    EXPECT_EQ(s.ALIGNGRIDSTEPX, 65535);
    EXPECT_EQ(s.ALIGNGRIDSTEPY, 65535);

    // A value set directly is clamped by the writer, not wrapped to 4464.
    s.GRIDSIZEX = 70000;
    const auto read = ReadRecord<TSubmodel>(RecordBytes(s));
    EXPECT_EQ(read->GRIDSIZEX, 65535);
    EXPECT_EQ(read->GRIDSIZEY, 0);

    // An older XML file's value is clamped as it is read.
    const auto fromXml = ReadElement<TSubmodel>(
        {"<SUBMODEL>", "<GRIDSIZEX>70000</GRIDSIZEX>", "<ALIGNGRIDSTEPY>-1</ALIGNGRIDSTEPY>", "</SUBMODEL>"});
    EXPECT_EQ(fromXml->GRIDSIZEX, 65535);
    EXPECT_EQ(fromXml->ALIGNGRIDSTEPY, 0);
}

TEST(TSubmodelTest, OlderFileWordsReadUnsigned) {
    // An older file that wrapped 70000 holds 4464; 0xFFFF reads as 65535, never -1.
    const auto s = ReadRecord<TSubmodel>(
        HexBytes("71 00 EF 03 70 11 F0 03 FF FF F3 03 00 80 F5 01"));  // 1007 4464, 1008 65535, 1011 32768
    EXPECT_EQ(s->GRIDSIZEX, 4464);
    EXPECT_EQ(s->GRIDSIZEY, 65535);
    EXPECT_EQ(s->ALIGNGRIDSTEPX, 32768);
}

TEST(TSubmodelTest, OlderFontTagKeepsTheCharacterSet) {
    // 1006: "Tahoma", size 9, underline, no character-set byte.
    const auto s = ReadRecord<TSubmodel>(HexBytes("71 00 EE 03 07 00 00 00 54 61 68 6F 6D 61 00 09 00 00 00 04 F5 01"));
    EXPECT_EQ(s->FONT, (Font{"Tahoma", 9, Font::kUnderline, TSubmodel(nullptr).FONT.charset}));
    // Tag 1006 is never written.
    const std::string written = HexOf(RecordBytes(*s));
    EXPECT_EQ(written.find("EE 03"), std::string::npos);
}

TEST(TSubmodelTest, EqualityComparesTheMainViewOptionsOnly) {
    TSubmodel base(nullptr);
    FillFixture(base);
    struct Case {
        const char* change;
        void (*apply)(TSubmodel&);
        bool equal;
    };
    const Case cases[] = {
        {"GRIDSIZEX", [](TSubmodel& s) { s.GRIDSIZEX = 11; }, true},
        {"SNAPTOGRID", [](TSubmodel& s) { s.SNAPTOGRID = !s.SNAPTOGRID; }, true},
        {"FONT", [](TSubmodel& s) { s.FONT.size = 30; }, true},
        {"DISPLAYINDEXES", [](TSubmodel& s) { s.DISPLAYINDEXES = !s.DISPLAYINDEXES; }, true},
        {"ZOOM", [](TSubmodel& s) { s.ZOOM = 90; }, false},
        {"COLOR", [](TSubmodel& s) { s.COLOR = 1; }, false},
        {"SHADOW", [](TSubmodel& s) { s.SHADOW = !s.SHADOW; }, false},
        {"DISPLAYLEVEL", [](TSubmodel& s) { s.DISPLAYLEVEL = 1; }, false},
        {"PHYSICALVIEW", [](TSubmodel& s) { s.PHYSICALVIEW = !s.PHYSICALVIEW; }, false},
        {"FULLROLENAME", [](TSubmodel& s) { s.FULLROLENAME = !s.FULLROLENAME; }, false},
        {"NAME", [](TSubmodel& s) { s.NAME = "s"; }, false},
    };
    for (const Case& c : cases) {
        TSubmodel other(nullptr);
        other.Assign(base);
        c.apply(other);
        EXPECT_EQ(base.IsEqual(other), c.equal) << c.change;
    }
}

TEST(TSubmodelTest, EveryFieldSurvivesBothFormsAndAssignButNotTheScrollPosition) {
    TSubmodel s(nullptr);
    FillFixture(s);
    s.ID = -1;
    s.NAME = "Pohled \xE8\x9A\x9D";
    s.ZOOM = 255;
    s.COLOR = 0x80000005;
    s.DISPLAYINDEXES = true;
    s.FONT = Font{"Times <New> & \xC8", -13, Font::kUnderline | Font::kStrikeOut, 0};
    s.GRIDSIZEX = 256;
    s.GRIDSIZEY = 65535;
    s.ScrollX = 40;
    s.ScrollY = -40;

    const std::vector<uint8_t> bytes = RecordBytes(s);
    const auto fromRecord = ReadRecord<TSubmodel>(bytes);
    ExpectSameFields(*fromRecord, s);
    EXPECT_EQ(RecordBytes(*fromRecord), bytes);

    ExpectSameFields(*ReadElement<TSubmodel>(XmlLinesOf(s)), s);

    TSubmodel copy(nullptr);
    copy.Assign(s);
    ExpectSameFields(copy, s);
    EXPECT_EQ(copy.ScrollX, 0);
    EXPECT_EQ(copy.ScrollY, 0);
}

}  // namespace
}  // namespace zentaro::testing
