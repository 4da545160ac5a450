#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/objects/TTyp.h"
#include "model/xml/XmlParser.h"
#include "project/definitions/TPrevodSadyMapGlobal.h"
#include "project/definitions/tlist_sady.h"

namespace zentaro::testing {
namespace {

struct TypeSpec {
    int32_t id;
    const char* name;
    const char* code;
    const char* transformTo;
    bool hasLength = false;
    int32_t minLength = 0, maxLength = 0, defaultLength = 0;
    bool hasScale = false;
    int32_t minScale = 0, maxScale = 0, defaultScale = 0;
};

TTyp* AddType(ttyp_sady& d, const TypeSpec& s) {
    TTyp* t = d.DataTypes.AddNew();
    t->ID = s.id;
    t->NAME = s.name;
    t->TRANSFORMCODE = s.code;
    t->TRANSFORMTO = s.transformTo;
    t->LLENGTH = s.hasLength;
    t->MINLENGTH = s.minLength;
    t->MAXLENGTH = s.maxLength;
    t->DEFAULTLENGTH = s.defaultLength;
    t->LDECIMAL = s.hasScale;
    t->MINDECIMAL = s.minScale;
    t->MAXDECIMAL = s.maxScale;
    t->DEFAULTDECIMAL = s.defaultScale;
    return t;
}

ttyp_sady* AddDefinition(tlist_sady& list, int32_t id, int32_t defaultTypeId) {
    ttyp_sady* d = static_cast<ttyp_sady*>(list.AddNew());
    d->ID = id;
    d->NAME = "db" + std::to_string(id);
    d->DEFAULTTYPEID = defaultTypeId;
    return d;
}

// Three definitions: 1 and 3 with a string, a money and a geometry type; 2 knows text, decimal
// and a national string, and has no geometry.
class ConversionMaps : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t id : {1, 3}) {
            ttyp_sady* d = AddDefinition(definitions, id, 1);
            AddType(*d, {1, "varchar", "STR", "STR,100;TEXT", true, 1, 4000, 50});
            AddType(*d, {2, "money", "MONEY", "MONEY;DEC,19,4"});
            AddType(*d, {3, "geometry", "GEO", "GEO"});
        }
        ttyp_sady* d2 = AddDefinition(definitions, 2, 10);
        AddType(*d2, {10, "text", "TEXT", "TEXT"});
        AddType(*d2, {11, "decimal", "DEC", "DEC", true, 1, 38, 18, true, 0, 38, 0});
        AddType(*d2, {12, "nvarchar", "STR", "STR", true, 1, 4000, 50});
        definitions.RecalcMaxId();
    }

    const ttyp_sady& Def(int32_t id) const { return definitions.GetTypeSet(id); }

    tlist_sady definitions{nullptr};
};

struct Expected {
    int32_t from;
    const char* name;
    int32_t to;
    int32_t length;
    int32_t scale;
};

void ExpectMappings(const TPrevodSadyMap& map, const std::vector<Expected>& expected) {
    ASSERT_EQ(map.Mappings.Count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const TPrevodSadyMapDataType& m = *map.Mappings.GetItem(static_cast<int>(i));
        EXPECT_EQ(m.IDFROMDATATYPE, expected[i].from) << i;
        EXPECT_EQ(m.NAME, expected[i].name) << i;
        EXPECT_EQ(m.IDTODATATYPE, expected[i].to) << i;
        EXPECT_EQ(m.LENGTH, expected[i].length) << i;
        EXPECT_EQ(m.DECIMAL, expected[i].scale) << i;
        ASSERT_NE(m.SourceType(), nullptr) << i;
        EXPECT_EQ(m.SourceType()->ID, expected[i].from) << i;
        EXPECT_EQ(m.TargetType() != nullptr ? m.TargetType()->ID : 0, expected[i].to) << i;
    }
}

TEST_F(ConversionMaps, ApplyingAMappingFitsLengthAndScaleToTheTargetType) {
    ttyp_sady target(nullptr);
    const TTyp* limited = AddType(target, {1, "char", "STR", "STR", true, 1, 30, 10, true, 0, 4, 2});
    const TTyp* plain = AddType(target, {2, "date", "DATE", "DATE", false, 0, 0, 8, false, 0, 0, 3});
    struct Case {
        const TTyp* type;
        int32_t mapLength, mapScale, length, scale;
        int32_t expectedLength, expectedScale;
    };
    const Case cases[] = {
        {limited, -1, -1, 50, 9, 30, 4},  // the current values, into the limits
        {limited, -1, -1, 0, -2, 1, 0},
        {limited, 10, 3, 50, 0, 10, 3},  // the mapping's values, whatever the current ones
        {limited, 99, -1, 5, 1, 30, 1},
        {plain, 20, 2, 50, 9, 8, 3},  // a type without length or scale gives its defaults
    };
    for (const Case& c : cases) {
        TPrevodSadyMapDataType mapping(nullptr);
        mapping.SetTargetType(c.type);
        mapping.LENGTH = c.mapLength;
        mapping.DECIMAL = c.mapScale;
        int32_t length = c.length;
        int32_t scale = c.scale;
        EXPECT_TRUE(mapping.ApplyTo(length, scale));
        EXPECT_EQ(length, c.expectedLength) << c.type->NAME << " " << c.mapLength << " " << c.length;
        EXPECT_EQ(scale, c.expectedScale) << c.type->NAME << " " << c.mapScale << " " << c.scale;
    }

    // Unresolved: nothing is applied.
    TPrevodSadyMapDataType unresolved(nullptr);
    int32_t length = 50;
    int32_t scale = 2;
    EXPECT_FALSE(unresolved.ApplyTo(length, scale));
    EXPECT_EQ(length, 50);
    EXPECT_EQ(scale, 2);
}

TEST_F(ConversionMaps, BuildingFollowsTheTransformRulesAndFallsBackToTheDefaultType) {
    TPrevodSadyMap map(nullptr);
    map.BuildAll(Def(1), Def(2));
    ExpectMappings(map, {{1, "varchar", 12, 100, -1}, {2, "money", 11, 19, 4}, {3, "geometry", 10, -1, -1}});
    EXPECT_FALSE(map.HasChanged());
    EXPECT_EQ(map.FindMapping(2)->IDTODATATYPE, 11);
    EXPECT_EQ(map.FindMapping(4), nullptr);

    // Without a usable default type the mapping has no target and must not be applied.
    definitions.GetTypeSet(2).DEFAULTTYPEID = 99;
    TPrevodSadyMap noDefault(nullptr);
    const TPrevodSadyMapDataType* geometry = noDefault.BuildOne(Def(1), Def(2), nullptr, *Def(1).DataTypes.FindById(3));
    EXPECT_EQ(geometry->IDTODATATYPE, 0);
    EXPECT_EQ(geometry->TargetType(), nullptr);
    int32_t length = 5;
    int32_t scale = 0;
    EXPECT_FALSE(geometry->ApplyTo(length, scale));
}

TEST_F(ConversionMaps, TheWorkingSetHoldsEveryOrderedPairAndTakesStoredMappings) {
    TListPrevodSady stored(nullptr);
    TPrevodSadyMap* storedMap = stored.AddNew();
    storedMap->IDFROM = 1;
    storedMap->IDTO = 2;
    TPrevodSadyMapDataType* choice = storedMap->Mappings.AddNew();
    choice->ID = 9;
    choice->IDFROMDATATYPE = 2;
    choice->IDTODATATYPE = 10;
    choice->LENGTH = 5;
    choice->Changed = true;
    TPrevodSadyMapDataType* clash = storedMap->Mappings.AddNew();
    clash->ID = 1;  // the ID the computed mapping of type 1 gets first
    clash->IDFROMDATATYPE = 3;
    clash->IDTODATATYPE = 10;
    clash->Changed = true;

    TPrevodSadyMapGlobal working;
    working.Definitions = &definitions;
    working.BuildMaps(stored);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int i = 0; i < working.Maps.Count(); ++i) {
        pairs.emplace_back(working.Maps.GetItem(i)->IDFROM, working.Maps.GetItem(i)->IDTO);
    }
    EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {1, 2}, {3, 1}, {3, 2}, {2, 1}, {2, 3}}));

    const TPrevodSadyMap& withChoice = *working.FindMap(1, 2);
    ExpectMappings(withChoice, {{1, "varchar", 12, 100, -1}, {2, "money", 10, 5, -1}, {3, "geometry", 10, -1, -1}});
    EXPECT_TRUE(withChoice.HasChanged());
    EXPECT_FALSE(withChoice.FindMapping(1)->Changed);
    EXPECT_EQ(withChoice.FindMapping(1)->ID, 1);
    EXPECT_EQ(withChoice.FindMapping(2)->ID, 9);
    EXPECT_TRUE(withChoice.Mappings.AllIdsUnique());
    EXPECT_EQ(withChoice.FindMapping(2)->GUID, choice->GUID);
    EXPECT_FALSE(working.FindMap(3, 2)->HasChanged());
    EXPECT_EQ(working.FindMapping(1, 2, 2), withChoice.FindMapping(2));
    EXPECT_EQ(working.FindMapping(1, 4, 2), nullptr);
}

TEST_F(ConversionMaps, StoringKeepsOnlyChangedMappingsAndLeavesPairsOfAbsentDefinitions) {
    TListPrevodSady stored(nullptr);
    for (auto [from, to] : {std::pair{1, 2}, std::pair{1, 99}}) {
        TPrevodSadyMap* map = stored.AddNew();
        map->IDFROM = from;
        map->IDTO = to;
        TPrevodSadyMapDataType* m = map->Mappings.AddNew();
        m->IDFROMDATATYPE = 1;
        m->IDTODATATYPE = 10;
        m->Changed = true;
    }

    TPrevodSadyMapGlobal working;
    working.Definitions = &definitions;
    working.BuildMaps(stored);
    working.FindMapping(1, 2, 1)->Changed = false;  // the user unticks the only choice of (1, 2)
    TPrevodSadyMapDataType* ticked = working.FindMapping(3, 2, 2);
    ticked->Changed = true;
    ticked->LENGTH = 12;
    working.StoreExplicitMaps(stored);

    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.FindMap(1, 2), nullptr);
    const TPrevodSadyMap* absent = stored.FindMap(1, 99);
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->Mappings.Count(), 1);
    const TPrevodSadyMap* added = stored.FindMap(3, 2);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->Mappings.Count(), 1);
    EXPECT_EQ(added->Mappings.GetItem(0)->IDFROMDATATYPE, 2);
    EXPECT_EQ(added->Mappings.GetItem(0)->LENGTH, 12);
    EXPECT_EQ(added->Mappings.GetItem(0)->ID, ticked->ID);

    // Storing again with a second choice in the same pair replaces the stored mappings.
    working.FindMapping(3, 2, 3)->Changed = true;
    working.StoreExplicitMaps(stored);
    EXPECT_EQ(stored.FindMap(3, 2)->Mappings.Count(), 2);
    EXPECT_EQ(stored.Count(), 2);
}

const StringList kDtmuLines = {
    "<DTMU>",
    "<LIST>",
    "<DTMUI>",
    "<NAME></NAME>",
    "<ID>4</ID>",
    "<GUID>{00000000-0000-0000-0000-000000000001}</GUID>",
    "<IDFROM>1</IDFROM>",
    "<IDTO>2</IDTO>",
    "<DATATYPES>",
    "<DATATYPE>",
    "<NAME>money</NAME>",
    "<ID>7</ID>",
    "<GUID>{00000000-0000-0000-0000-000000000002}</GUID>",
    "<IDFROMDATATYPE>2</IDFROMDATATYPE>",
    "<IDTODATATYPE>11</IDTODATATYPE>",
    "<LENGTH>-1</LENGTH>",
    "<DECIMAL>2</DECIMAL>",
    "</DATATYPE>",
    "</DATATYPES>",
    "</DTMUI>",
    "<DTMUI>",
    "<NAME></NAME>",
    "<ID>5</ID>",
    "<GUID>{00000000-0000-0000-0000-000000000003}</GUID>",
    "<IDFROM>1</IDFROM>",
    "<IDTO>77</IDTO>",
    "<DATATYPES>",
    "</DATATYPES>",
    "</DTMUI>",
    "</LIST>",
    "</DTMU>",
};

TEST_F(ConversionMaps, StoredMapsReadAsChosenAndResolveAgainstTheLoadedDefinitions) {
    TXmlParser parser;
    parser.SetText(JoinLines(kDtmuLines));
    parser.Parse();
    TPrevodSadyMapGlobal stored;
    stored.ReadXml(*parser.Root().ChildByName("DTMU"));
    StringList written;
    stored.WriteXml(written);
    EXPECT_EQ(written, kDtmuLines);

    TPrevodSadyMapDataType& money = *stored.FindMapping(1, 2, 2);
    EXPECT_TRUE(money.Changed);
    EXPECT_EQ(money.ID, 7);
    EXPECT_EQ(stored.Maps.AddNew()->ID, 6);

    stored.ResolveTypes(definitions);
    ASSERT_NE(money.TargetType(), nullptr);
    EXPECT_EQ(money.TargetType()->NAME, "decimal");
    EXPECT_EQ(money.SourceType()->NAME, "money");

    // The definitions go away: the mapping no longer reaches their types.
    definitions.ClearAll();
    EXPECT_EQ(money.TargetType(), nullptr);
    int32_t length = 3;
    int32_t scale = 1;
    EXPECT_FALSE(money.ApplyTo(length, scale));
}

}  // namespace
}  // namespace zentaro::testing
