#include <gtest/gtest.h>

#include "ClipboardFixture.h"
#include "project/definitions/TPrevodSadyMap.h"

namespace zentaro::testing {
namespace {

TEST(ClipboardPaste, EachPasteRaisesTheCounterAndShiftsByFiveTimesIt) {
    ShopModel shop;
    TFreetext& note = shop.p.build.Note("Remember");
    note.POS = {7, 9};
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order, &note});

    clipboard.PasteInto(shop.p.model, true);
    EXPECT_EQ(clipboard.PasteCounter, 2);
    EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->POSITION, (Point{110, 60}));
    EXPECT_EQ(clipboard.PastedNotes.GetItem(0)->POS, (Point{17, 19}));
    EXPECT_EQ(clipboard.PastedRelations.GetItem(0)->NAME, shop.places.NAME + "2");
    EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->NAME, "Customer2");

    clipboard.PasteInto(shop.p.model, true);
    EXPECT_EQ(clipboard.PasteCounter, 3);
    EXPECT_EQ(clipboard.PastedEntities.Count(), 2);  // the last paste's copies only
    EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->POSITION, (Point{115, 65}));
    EXPECT_EQ(clipboard.PastedRelations.GetItem(0)->NAME, shop.places.NAME + "3");
    EXPECT_EQ(clipboard.PastedEntities.GetItem(1)->NAME, "Order3");
}

TEST(ClipboardPaste, PastedObjectsTakeTheTargetsNextIdsNewGuidsAndTheirOwnLinks) {
    ShopModel shop;
    shop.places.KEYTYPE = 1;
    shop.places.ATTRIBUTEKEYID = shop.customerId.ID;
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order});
    TProjekt& model = shop.p.model;
    const int32_t nextEntity = model.Entities.LastId() + 1;
    clipboard.PasteInto(model, true);
    EXPECT_EQ(model.Entities.LastId(), nextEntity + 1);  // the model's counter moved on

    const TEntita& customer = *clipboard.PastedEntities.GetItem(0);
    const TEntita& order = *clipboard.PastedEntities.GetItem(1);
    EXPECT_EQ(customer.ID, nextEntity);
    EXPECT_FALSE(customer.GUID == clipboard.CopiedEntities.GetItem(0)->GUID);
    const TAtribut& id = *clipboard.PastedAttributes.GetItem(0);
    const TAtribut& fk = *clipboard.PastedAttributes.GetItem(3);
    const TRelace& relation = *clipboard.PastedRelations.GetItem(0);
    EXPECT_EQ(id.ENTITYID, customer.ID);
    EXPECT_EQ(fk.ENTITYID, order.ID);
    EXPECT_EQ(fk.PrimaryForeignKey(), (ForeignKeyRef{id.ID, relation.ID, customer.ID}));
    EXPECT_EQ(relation.PARENTENTITYID, customer.ID);
    EXPECT_EQ(relation.CHILDENTITYID, order.ID);
    EXPECT_EQ(relation.ATTRIBUTEKEYID, id.ID);
    const TAtribut& name = *clipboard.PastedAttributes.GetItem(1);
    EXPECT_EQ(clipboard.PastedIndexes.GetItem(0)->ENTITYID, customer.ID);
    EXPECT_EQ(clipboard.PastedIndexItems.GetItem(0)->INDEXID, clipboard.PastedIndexes.GetItem(0)->ID);
    EXPECT_EQ(clipboard.PastedIndexItems.GetItem(0)->ATTRIBUTEID, name.ID);
    EXPECT_EQ(clipboard.PastedAlterKeys.GetItem(0)->ENTITYID, customer.ID);
    EXPECT_EQ(clipboard.PastedAlterKeyItems.GetItem(0)->ALTERKEYID, clipboard.PastedAlterKeys.GetItem(0)->ID);
    EXPECT_EQ(clipboard.PastedAlterKeyItems.GetItem(0)->ATTRIBUTEID, name.ID);
    // Copies keep their copied counterpart's IDs.
    EXPECT_EQ(clipboard.CopiedAttributes.GetItem(3)->ENTITYID, shop.order.ID);
}

TEST(ClipboardPaste, AnAlternateKeyOfARelationshipAndFurtherForeignKeysAreRelinked) {
    ShopModel shop;
    shop.places.KEYTYPE = 2;
    shop.places.ATTRIBUTEKEYID = shop.nameKey.ID;
    shop.orderCustomer.AddExtraForeignKey(shop.customerName.ID, shop.places.ID, shop.customer.ID);
    shop.orderCustomer.AddExtraForeignKey(999, 998, 997);  // refers to nothing copied
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order});
    clipboard.PasteInto(shop.p.model, false);
    const TAtribut& fk = *clipboard.PastedAttributes.GetItem(3);
    ASSERT_EQ(fk.ExtraForeignKeys.size(), 1u);  // the reference to nothing was dropped at copy
    EXPECT_EQ(fk.ExtraForeignKeys[0],
              (ForeignKeyRef{clipboard.PastedAttributes.GetItem(1)->ID, clipboard.PastedRelations.GetItem(0)->ID,
                             clipboard.PastedEntities.GetItem(0)->ID}));
    EXPECT_EQ(clipboard.PastedRelations.GetItem(0)->ATTRIBUTEKEYID, clipboard.PastedAlterKeys.GetItem(0)->ID);
}

TEST(ClipboardPaste, RenamingGivesUniqueNamesAndTableNamesWithinTheLimit) {
    struct Case {
        std::string name;
        std::string tableName;
        std::vector<std::pair<std::string, std::string>> existing;  // other entities of the target
        std::string expectedName;
        std::string expectedTable;
    };
    const std::string thirty(30, 'T');
    const std::vector<Case> cases = {
        {"Customer", "CUSTOMER", {}, "Customer", "CUSTOMER"},
        {"Customer", "CUSTOMER", {{"Customer", "CUSTOMER"}}, "Customer2", "CUSTOMER2"},
        {"Customer", "CUSTOMER", {{" customer ", "OTHER"}}, "Customer2", "CUSTOMER2"},
        {"Client", "CUSTOMER", {{"Customer", "customer"}}, "Client2", "CUSTOMER2"},
        {"Customer", "CUSTOMER", {{"Customer", "X"}, {"Customer2", "Y"}, {"Z", "CUSTOMER3"}}, "Customer4", "CUSTOMER4"},
        {"Wide", thirty, {{"Wide", thirty}}, "Wide2", std::string(29, 'T') + "2"},
    };
    for (const Case& c : cases) {
        TestProject source;
        TEntita& entity = source.build.Entity(c.name);
        entity.TABLENAME = c.tableName;
        TProjekt target(source.global);
        target.SetDatabase(kTestDatabaseId);
        ModelBuilder build(target);
        for (const auto& [name, table] : c.existing) {
            build.Entity(name).TABLENAME = table;
        }
        TSchranka clipboard;
        clipboard.Copy(source.model, {&entity});
        clipboard.PasteInto(target, true);
        EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->NAME, c.expectedName) << c.name;
        EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->TABLENAME, c.expectedTable) << c.name;
        clipboard.PasteInto(target, false);  // without renaming nothing changes
        EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->NAME, c.name);
        EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->TABLENAME, c.tableName);
    }
}

TEST(ClipboardPaste, RelationshipAndUniqueIndexNamesChangeOnlyWhereTheTargetUsesThem) {
    struct Case {
        const char* what;
        std::vector<std::string> relations;  // names of the target's relationships
        std::vector<std::string> indexes;    // and of its indexes (the database wants them unique)
        std::string relation;
        std::string index;
    };
    const std::vector<Case> cases = {
        {"an empty model", {}, {}, "places", "ByName"},
        {"other names", {"owns"}, {"ByDate"}, "places", "ByName"},
        {"the same names", {"places"}, {"byname "}, "places2", "ByName2"},
        {"the numbered names too", {"places", "places2"}, {"ByName", "ByName2", "ByName3"}, "places3", "ByName4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopModel shop;
        shop.places.NAME = "places";
        TestProject target;
        target.definition.UserVariables().SetBoolean("lIndexNameUnique", true);
        TEntita& holder = target.build.Entity("Holder");
        for (const std::string& name : c.relations) {
            target.build.Relation(holder, target.build.Entity("Child" + name)).NAME = name;
        }
        for (const std::string& name : c.indexes) {
            target.build.Index(holder, name, {});
        }
        TSchranka clipboard;
        shop.Copy(clipboard, {&shop.customer, &shop.order});
        clipboard.PasteInto(target.model, true);
        EXPECT_EQ(clipboard.PastedRelations.GetItem(0)->NAME, c.relation);
        EXPECT_EQ(clipboard.PastedIndexes.GetItem(0)->NAME, c.index);
    }
}

TEST(ClipboardPaste, IndexesAreRenamedWhereTheDatabaseWantsUniqueIndexNames) {
    ShopModel shop;
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer});
    clipboard.PasteInto(shop.p.model, true);
    EXPECT_EQ(clipboard.PastedIndexes.GetItem(0)->NAME, "ByName");
    shop.p.definition.UserVariables().SetBoolean("lIndexNameUnique", true);
    clipboard.PasteInto(shop.p.model, true);
    EXPECT_EQ(clipboard.PastedIndexes.GetItem(0)->NAME, "ByName3");
    clipboard.PasteInto(shop.p.model, false);
    EXPECT_EQ(clipboard.PastedIndexes.GetItem(0)->NAME, "ByName");
}

TEST(ClipboardPaste, AForeignKeyLeftWithoutItsRelationshipLosesItsRoleName) {
    ShopModel shop;
    shop.orderCustomer.ROLENAME = "Buyer";
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order, &shop.orderLine});
    clipboard.PasteInto(shop.p.model, true);
    EXPECT_EQ(clipboard.PastedAttributes.GetItem(3)->ROLENAME, "Buyer");
    EXPECT_EQ(clipboard.PastedAttributes.GetItem(5)->ROLENAME, "");
}

TEST(ClipboardPaste, DictionaryTypesStayOnlyInTheirOwnModel) {
    ShopModel shop;
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer});
    clipboard.PasteInto(shop.p.model, false);
    EXPECT_FALSE(clipboard.IsOtherModel());
    const TAtribut& same = *clipboard.PastedAttributes.GetItem(1);
    EXPECT_EQ(same.DICTTYPEID, shop.text.ID);
    EXPECT_EQ(same.DATATYPEID, 0);  // the dictionary type gives it

    TProjekt other(shop.p.global);
    other.SetDatabase(kTestDatabaseId);
    clipboard.PasteInto(other, false);
    EXPECT_TRUE(clipboard.IsOtherModel());
    const TAtribut& elsewhere = *clipboard.PastedAttributes.GetItem(1);
    EXPECT_EQ(elsewhere.DICTTYPEID, 0);
    EXPECT_EQ(elsewhere.DATATYPEID, kStringType);
    EXPECT_EQ(elsewhere.LENGTH, 40);
    EXPECT_EQ(elsewhere.DEFAULT, "'none'");
    EXPECT_EQ(elsewhere.CHECK, "len(value) > 0");

    shop.p.model.DictTypes.DeleteById(shop.text.ID);
    clipboard.PasteInto(shop.p.model, false);
    EXPECT_EQ(clipboard.PastedAttributes.GetItem(1)->DICTTYPEID, 0);
    EXPECT_EQ(clipboard.PastedAttributes.GetItem(1)->DATATYPEID, kStringType);
}

TEST(ClipboardPaste, TheSourceModelMayBeClosedBeforeThePaste) {
    TSchranka clipboard;
    TestProject target;
    {
        ShopModel shop;
        shop.Copy(clipboard, {&shop.customer});
    }
    clipboard.PasteInto(target.model, true);
    EXPECT_TRUE(clipboard.IsOtherModel());
    EXPECT_EQ(clipboard.PastedAttributes.GetItem(1)->DICTTYPEID, 0);
}

// The source database is the test database; the target "Other SQL" knows the codes INT, STR and
// NUM. The user mapped Integer to BIGINT.
class CrossDatabasePaste : public ::testing::Test {
protected:
    static constexpr int32_t kOtherDatabase = 200;
    enum : int32_t { kInt = 11, kVarchar2 = 12, kNumeric = 13, kBigint = 14 };

    void SetUp() override {
        ttyp_sady& other = shop.p.global.AddDefinition(kOtherDatabase, "Other SQL");
        other.DataTypes.AddType(kInt, "INT", false, false, 0, 0, 0, 0, 0, 0)->TRANSFORMCODE = "INT";
        other.DataTypes.AddType(kVarchar2, "VARCHAR2", true, false, 4000, 1, 50, 0, 0, 0)->TRANSFORMCODE = "STR";
        other.DataTypes.AddType(kNumeric, "NUMERIC", true, true, 18, 1, 10, 6, 0, 2)->TRANSFORMCODE = "NUM";
        other.DataTypes.AddType(kBigint, "BIGINT", false, false, 0, 0, 0, 0, 0, 0);
        other.DEFAULTTYPEID = kVarchar2;
        TList_typ& source = shop.p.definition.DataTypes;
        source.FindById(kIntegerType)->TRANSFORMTO = "INT";
        source.FindById(kStringType)->TRANSFORMTO = "XX;STR,300";
        source.FindById(kNumberType)->TRANSFORMTO = "NUM,40,8";

        TPrevodSadyMapGlobal& maps = shop.p.global.definitions.CustomTypeSets.ConversionMaps;
        TPrevodSadyMap& map = *maps.Maps.AddNew();
        map.IDFROM = kTestDatabaseId;
        map.IDTO = kOtherDatabase;
        TPrevodSadyMapDataType& mapping = *map.Mappings.AddNew();
        mapping.IDFROMDATATYPE = kIntegerType;
        mapping.IDTODATATYPE = kBigint;
        maps.ResolveTypes(shop.p.global.definitions.TypeSets);

        target.SetDatabase(kOtherDatabase);
    }
    // The attribute's type after a paste into the other database.
    std::tuple<int32_t, int32_t, int32_t> Pasted(int32_t typeId, int32_t length, int32_t scale) {
        TEntita& entity = shop.p.build.Entity("E");
        TAtribut& attribute = shop.p.build.Attribute(entity, "A", typeId);
        attribute.LENGTH = length;
        attribute.DECIMAL = scale;
        TSchranka clipboard;
        clipboard.Copy(shop.p.model, {&entity});
        clipboard.SourceDatabaseId = sourceDatabase;
        clipboard.PasteInto(target, false);
        EXPECT_TRUE(clipboard.IsOtherDatabase());
        const TAtribut& pasted = *clipboard.PastedAttributes.GetItem(0);
        return {pasted.DATATYPEID, pasted.LENGTH, pasted.DECIMAL};
    }

    ShopModel shop;
    TProjekt target{shop.p.global};
    int32_t sourceDatabase = kTestDatabaseId;
};

TEST_F(CrossDatabasePaste, TheUsersMapComesFirstThenTheTransformRulesThenTheDefaultType) {
    using Type = std::tuple<int32_t, int32_t, int32_t>;
    EXPECT_EQ(Pasted(kIntegerType, 0, 0), (Type{kBigint, 0, 0}));
    EXPECT_EQ(Pasted(kStringType, 20, 0), (Type{kVarchar2, 300, 0}));
    EXPECT_EQ(Pasted(kNumberType, 12, 3), (Type{kNumeric, 18, 6}));
    EXPECT_EQ(Pasted(kCounterType, 0, 0), (Type{kVarchar2, 50, 0}));
}

TEST_F(CrossDatabasePaste, GalleryContentOfAnUnknownDatabaseTakesTheDefaultType) {
    sourceDatabase = 4321;
    EXPECT_EQ(Pasted(kIntegerType, 0, 0), (std::tuple<int32_t, int32_t, int32_t>{kVarchar2, 50, 0}));
}

TEST_F(CrossDatabasePaste, AValueListBecomesALengthAndACheck) {
    TTyp& sizes = *shop.p.definition.DataTypes.AddType(20, "ENUM", false, false, 0, 0, 0, 0, 0, 0);
    sizes.TRANSFORMCODE = "ENUM";
    sizes.TRANSFORMTO = "ENUM;STR,300";
    TEntita& entity = shop.p.build.Entity("E");
    shop.p.build.Attribute(entity, "Size", sizes.ID).USERDATATYPE = "'S','XL'";
    TSchranka clipboard;
    clipboard.Copy(shop.p.model, {&entity});
    clipboard.PasteInto(target, false);
    const TAtribut& pasted = *clipboard.PastedAttributes.GetItem(0);
    EXPECT_EQ(std::make_tuple(pasted.DATATYPEID, pasted.LENGTH), std::make_tuple(int32_t{kVarchar2}, int32_t{2}));
    EXPECT_EQ(pasted.CHECK, "%colname% IN ('S','XL')");
    EXPECT_EQ(pasted.USERDATATYPE, "");
}

TEST(ClipboardPaste, DroppingMovesThePastedTopLeftCornerOntoThePoint) {
    ShopModel shop;
    TFreetext& note = shop.p.build.Note("Remember");
    note.POS = {120, 10};
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order, &note});
    clipboard.PasteInto(shop.p.model, false);
    clipboard.MovePastedTo({1000, 2000});
    EXPECT_EQ(clipboard.PastedEntities.GetItem(0)->POSITION, (Point{1000, 2040}));
    EXPECT_EQ(clipboard.PastedEntities.GetItem(1)->POSITION, (Point{1200, 2030}));
    EXPECT_EQ(clipboard.PastedNotes.GetItem(0)->POS, (Point{1020, 2000}));

    TSchranka notes;
    shop.Copy(notes, {&note});
    notes.PasteInto(shop.p.model, true);
    EXPECT_EQ(notes.PastedEntities.Count(), 0);
    notes.MovePastedTo({5, 6});
    EXPECT_EQ(notes.PastedNotes.GetItem(0)->POS, (Point{5, 6}));
}

}  // namespace
}  // namespace zentaro::testing
