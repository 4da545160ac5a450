/*
 * Checks what a TProjekt answers about its own contents: data type texts, type details, column
 * lists, item copies, keywords, and whether a check expression names one of the model's objects.
 * The TypedModel fixture builds two related entities and two dictionary types, and its tests then
 * change attributes or type definitions directly and query again, so later expectations in a test
 * depend on the edits before them. Column lists are asked both of the model and of ColumnLists,
 * which must agree. The ModelObjectNames tests build their own project and run tables of check
 * texts against it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/TList_indexitems.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/ColumnLists.h"
#include "project/projekt/ModelObjectNames.h"
#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// Customer (key Id: Counter) - Order, with a Money dictionary type and a Counter-typed domain.
class TypedModel : public ::testing::Test {
protected:
    // The initializers run in member declaration order, so customer and order exist before the key
    // and the relationship that use them. The dictionary types get different lengths and scales
    // (12,3 and 5,1) so that a result shows which one it came from.
    TypedModel()
        : customer(p.build.Entity("Customer")),
          order(p.build.Entity("Order")),
          id(p.build.Key(customer, "Id", kCounterType)),
          places(p.build.Relation(customer, order)),
          money(p.build.DictType("Money", kNumberType, 12, 3)),
          serial(p.build.DictType("Serial", kCounterType, 5, 1)) {
        money.DEFAULT = "0";
        money.CHECK = "value >= 0";
        serial.DICTNAME = "dom_serial";
    }

    // Declared first because the references below are bound to objects that its builder makes in
    // the same model.
    TestProject p;
    TEntita& customer;
    TEntita& order;
    TAtribut& id;
    TRelace& places;
    TDict_item& money;
    TDict_item& serial;
};

// A nonzero type ID decides alone, and the dictionary type is read only when that ID is 0: String
// wins over money's Number in the first check, and Number comes through in the second.
TEST_F(TypedModel, DataTypeComesFromTheIdOrTheDictionaryType) {
    EXPECT_EQ(p.model.GetDataType(kStringType, money.ID)->ID, kStringType);
    EXPECT_EQ(p.model.GetDataType(0, money.ID)->ID, kNumberType);
    EXPECT_EQ(p.model.GetDataType(0, 77), nullptr);
    EXPECT_EQ(p.model.GetDataType(55, 0), nullptr);
    // An unknown ID gives null without a message. Only the call with both IDs 0 prompts, so this
    // must be checked before that call.
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_EQ(p.model.GetDataType(0, 0), nullptr);
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(p.global.prompt.shown[0].text, "Error on retrieving datatype.");
    EXPECT_EQ(p.global.prompt.shown[0].icon, PromptIcon::Error);
}

TEST_F(TypedModel, TypeTextsOfDictionaryTypesAndAttributes) {
    EXPECT_EQ(p.model.FormatDictType(money, false), "Number(12,3)");
    EXPECT_EQ(p.model.FormatDictTypePhysical(money, true), "DECIMAL(12,3)");
    EXPECT_EQ(p.model.FormatDictType(serial, false), "Counter");
    // The flag asks for the export type, which turns the Counter into an Integer here and SERIAL
    // into INTEGER in the physical text below.
    EXPECT_EQ(p.model.FormatDictType(serial, true), "Integer");
    EXPECT_EQ(p.model.FormatDictTypePhysical(serial, false), "SERIAL");
    EXPECT_EQ(p.model.FormatDictTypePhysical(serial, true), "INTEGER");
    EXPECT_EQ(p.model.GetDictName(serial.ID), "dom_serial");
    EXPECT_EQ(p.model.GetDictName(99), "");

    TAtribut& name = p.build.Attribute(customer, "Name");
    EXPECT_EQ(p.model.FormatAttributeType(name.ID), "String(20)");
    EXPECT_EQ(p.model.FormatAttributeTypePhysical(name), "VARCHAR(20)");
    // Set before the foreign key is built from id, so that both attributes are typed by the Serial
    // domain in the checks that follow.
    id.DICTTYPEID = serial.ID;
    TAtribut& fk = p.build.ForeignKey(order, id, places);
    EXPECT_EQ(p.model.FormatAttributeType(id.ID), "Counter");
    EXPECT_EQ(p.model.FormatAttributeType(fk.ID), "Integer");  // a foreign key shows the export type
    // The physical text of the same foreign key stays that of the Counter, unlike the logical text
    // just above, which has switched to the export type.
    EXPECT_EQ(p.model.FormatAttributeTypePhysical(fk), "SERIAL");
    EXPECT_EQ(p.model.FormatAttributeType(999), "");
    // A dictionary ID that matches nothing gives an empty text, just as an unknown attribute ID
    // does.
    fk.DICTTYPEID = 999;
    EXPECT_EQ(p.model.FormatAttributeType(fk.ID), "");
}

// Without a dictionary type the attribute's own fields fill the details, and the physical text is
// composed from its length and scale: 8 and 1 give DECIMAL(8,1).
TEST_F(TypedModel, TypeDetailsOfAnAttributeWithItsOwnType) {
    TAtribut& amount = p.build.Attribute(order, "Amount", kNumberType);
    amount.LENGTH = 8;
    amount.DECIMAL = 1;
    amount.DEFAULT = "1";
    amount.CHECK = "amount > 0";
    amount.CHECKCONSTRAINT = "ck_amount";
    amount.DEF = "d1";
    amount.DEF2 = "d2";
    const AttributeTypeDetails d = p.model.GetAttributeTypeDetails(amount.ID);
    EXPECT_EQ(d.typeName, "Number");
    EXPECT_EQ(d.length, 8);
    EXPECT_EQ(d.decimal, 1);
    EXPECT_EQ(d.physicalType, "DECIMAL(8,1)");
    EXPECT_EQ(d.defaultValue, "1");
    EXPECT_EQ(d.check, "amount > 0");
    EXPECT_EQ(d.checkConstraint, "ck_amount");
    EXPECT_EQ(d.def, "d1");
    EXPECT_EQ(d.def2, "d2");
}

TEST_F(TypedModel, TypeDetailsThroughADictionaryType) {
    TAtribut& total = p.build.Attribute(order, "Total");
    // From here the type, length and scale come from Money, and so do the default and the check,
    // although the attribute has values of its own.
    total.DICTTYPEID = money.ID;
    total.DEFAULT = "own default";
    total.CHECK = "own check";
    AttributeTypeDetails d = p.model.GetAttributeTypeDetails(total.ID);
    EXPECT_EQ(d.typeName, "Number");
    EXPECT_EQ(d.length, 12);
    EXPECT_EQ(d.decimal, 3);
    EXPECT_EQ(d.physicalType, "DECIMAL(12,3)");
    EXPECT_EQ(d.defaultValue, "0");
    EXPECT_EQ(d.check, "value >= 0");
    // Each flag releases one field: the attribute's own default and check now win, while its type
    // still comes from Money. The details are a snapshot, so they have to be fetched again.
    total.OVERRIDEDEFAULT = true;
    total.OVERRIDECHECK = true;
    d = p.model.GetAttributeTypeDetails(total.ID);
    EXPECT_EQ(d.defaultValue, "own default");
    EXPECT_EQ(d.check, "own check");
}

// The type of a foreign key passes through two steps: the source type Counter names Number as its
// export type, then the export length and scale are fitted to what Number allows.
TEST_F(TypedModel, ForeignKeysTakeTheExportTypeSizedByTheSourceType) {
    // References into the shared definition, not copies, so the edits below change what the
    // model's next query returns.
    TTyp& counter = *p.definition.DataTypes.FindById(kCounterType);
    TTyp& number = *p.definition.DataTypes.FindById(kNumberType);
    counter.EXPORTTO = kNumberType;
    counter.EXPORTTOLENGTH = 60;  // above Number's bounds: clamped to 38
    counter.EXPORTTODECIMAL = 0;
    id.DICTTYPEID = serial.ID;
    TAtribut& fk = p.build.ForeignKey(order, id, places);

    AttributeTypeDetails d = p.model.GetAttributeTypeDetails(fk.ID);
    EXPECT_EQ(d.typeName, "Number");
    EXPECT_EQ(d.length, 38);
    EXPECT_EQ(d.decimal, 0);
    EXPECT_EQ(d.physicalType, "DECIMAL(38,0)");
    d = p.model.GetAttributeTypeDetails(id.ID);  // the key itself keeps its type
    EXPECT_EQ(d.typeName, "Counter");
    EXPECT_EQ(d.length, 5);

    // With no scale of its own the export type no longer applies EXPORTTODECIMAL, which is 0, and
    // the result falls back to the 1 of the Serial domain.
    number.LDECIMAL = false;  // an export type without a scale keeps the domain's
    d = p.model.GetAttributeTypeDetails(fk.ID);
    EXPECT_EQ(d.decimal, 1);
}

// The model's own queries and ColumnLists, which reads each kind of list once, answer alike.
TEST_F(TypedModel, ColumnListsJoinNamesInListOrder) {
    // The column name differs from the attribute name on purpose: index columns are listed by item
    // name (Code), alternate key columns by column name (CODE_COL).
    TAtribut& code = p.build.Key(customer, "Code");
    code.COLNAME = "CODE_COL";
    p.build.Attribute(customer, "Note");
    p.build.ForeignKey(order, id, places);  // a key of the child, not of the parent
    TIndex& index = p.build.Index(customer, "ix", {&code, &id});
    TAlterKey& key = p.build.AlterKey(customer, "ak", {&id, &code});
    TAtribut& unnamed = p.build.Key(order, "");  // an empty name keeps its commas, a first one none
    p.build.Key(order, "Line");
    TRelace& lines = p.build.Relation(order, customer);
    // The empty name comes first here. By default a comma is written only once there is text
    // before it, so an empty name followed by Id gives "Id"; in the parent key list Id, empty,
    // Line the text has already begun, which gives "Id,,Line".
    TIndex& blank = p.build.Index(order, "ix2", {&unnamed, &id});
    const auto expectColumns = [&](int32_t indexId, int32_t keyId, int32_t relationId, const std::string& ofIndex,
                                   const std::string& ofKey, const std::string& parentKeys) {
        // Made anew for every check, because an instance that had already read its lists could not
        // be relied on to show the attribute deletion further down.
        ColumnLists lists(p.model);
        EXPECT_EQ(p.model.GetIndexColumns(indexId), ofIndex);
        EXPECT_EQ(lists.IndexColumns(indexId), ofIndex);
        EXPECT_EQ(p.model.GetAlterKeyColumns(keyId), ofKey);
        EXPECT_EQ(lists.AlterKeyColumns(keyId), ofKey);
        EXPECT_EQ(p.model.GetParentKeyNames(relationId), parentKeys);
        EXPECT_EQ(lists.ParentKeyNames(relationId), parentKeys);
    };
    expectColumns(index.ID, key.ID, places.ID, "Code,Id", "Id,CODE_COL", "Id,Code");
    // The ID 99 belongs to no index, key or relationship here, and the answer is an empty text
    // rather than an error.
    expectColumns(blank.ID, 99, lines.ID, "Id", "", "Id,,Line");
    expectColumns(99, key.ID, 99, "", "Id,CODE_COL", "");
    // Joined with a comma between every two names, a first empty name leaves one.
    ColumnLists between(p.model, ColumnLists::Join::kCommaBetween);
    EXPECT_EQ(between.IndexColumns(blank.ID), ",Id");
    EXPECT_EQ(between.IndexColumns(index.ID), "Code,Id");
    EXPECT_EQ(between.AlterKeyColumns(key.ID), "Id,CODE_COL");
    EXPECT_EQ(between.ParentKeyNames(lines.ID), "Id,,Line");
    // Made kAlsoColumnNames, one list names an index's columns both ways: by the items' names and by
    // their attributes' column names, an item whose attribute is gone by its own name.
    const std::string idColumn(id.COLNAME);
    const auto expectBoth = [&](const std::string& ofIndex, const std::string& byColumn) {
        ColumnLists both(p.model, ColumnLists::Join::kCommaBetween, ColumnLists::IndexNames::kAlsoColumnNames);
        // Both namings are asked of one instance, the column names first, to show that reading one
        // does not disturb the other.
        EXPECT_EQ(both.IndexColumnNames(index.ID), byColumn);
        EXPECT_EQ(both.IndexColumns(index.ID), ofIndex);
        EXPECT_EQ(both.IndexColumns(blank.ID), ",Id");
        EXPECT_EQ(both.IndexColumnNames(blank.ID), std::string(unnamed.COLNAME) + "," + idColumn);
        EXPECT_EQ(both.IndexColumnNames(99), "");
    };
    expectBoth("Code,Id", "CODE_COL," + idColumn);
    // The three lists react differently to a deleted attribute. The index keeps its item and falls
    // back to the item's name, the alternate key skips the column, and the parent key list loses
    // it because it is gathered from the attributes.
    p.model.Attributes.DeleteById(code.ID);
    expectBoth("Code,Id", "Code," + idColumn);
    expectColumns(99, key.ID, places.ID, "", "Id", "Id");
}

// The model holds the index items of all entities in one list, here id (ix1), date (ix2), code and
// id (ix3). Copying for the customer picks positions 0, 2 and 3 and keeps their order.
TEST_F(TypedModel, EditorsGetCopiesOfTheItemsOfAnEntitysIndexesAndKeys) {
    TAtribut& code = p.build.Key(customer, "Code");
    TAtribut& date = p.build.Attribute(order, "Date");
    p.build.Index(customer, "ix1", {&id});
    p.build.Index(order, "ix2", {&date});
    p.build.Index(customer, "ix3", {&code, &id});
    p.build.AlterKey(customer, "ak", {&code});

    TList_indexitems copies(&p.model);
    p.model.CopyEntityIndexItems(customer.ID, copies);
    ASSERT_EQ(copies.Count(), 3);
    for (int i = 0; i < copies.Count(); ++i) {
        // An editor must be able to change its items without touching the model, so the copies
        // have to be separate objects.
        EXPECT_NE(copies.GetItem(i), p.model.IndexItems.GetItem(i));
    }
    EXPECT_EQ(copies.GetItem(0)->ATTRIBUTEID, id.ID);
    EXPECT_EQ(copies.GetItem(1)->ATTRIBUTEID, code.ID);
    // The copy keeps the ID of its source, which lets an edited item be matched to the original.
    EXPECT_EQ(copies.GetItem(2)->ID, p.model.IndexItems.GetItem(3)->ID);

    TList_AlterKeyItems keyCopies(&p.model);
    p.model.CopyEntityAlterKeyItems(customer.ID, keyCopies);
    ASSERT_EQ(keyCopies.Count(), 1);
    EXPECT_EQ(keyCopies.GetItem(0)->ATTRIBUTEID, code.ID);
    // The order has no alternate key, so nothing is added, and the item already in the list stays:
    // the call does not empty its target.
    p.model.CopyEntityAlterKeyItems(order.ID, keyCopies);
    EXPECT_EQ(keyCopies.Count(), 1);
}

TEST_F(TypedModel, KeywordsOfTheTargetDatabase) {
    ASSERT_NE(p.model.GetKeywords(), nullptr);
    EXPECT_EQ(p.model.GetKeywords()->size(), 3u);
    // The word is matched without regard to case or surrounding blanks, but only as a whole: Order
    // is a keyword, Orders is not.
    EXPECT_TRUE(p.model.IsKeyword(" select "));
    EXPECT_TRUE(p.model.IsKeyword("Order"));
    EXPECT_FALSE(p.model.IsKeyword("Orders"));
    // Declared before the project that refers to it, so it is destroyed after it. This bare
    // project has no keyword list, and the lookup must then answer false instead of reading
    // through null.
    FakeGlobal global;
    TProjekt none(global);
    EXPECT_EQ(none.GetKeywords(), nullptr);
    EXPECT_FALSE(none.IsKeyword("SELECT"));
}

}  // namespace
}  // namespace zentaro::testing

namespace zentaro::testing {
namespace {

// Which checks a script writes after the tables, views and routines: those naming one of them, by its
// last name part, in any letter case or delimited; the own table alone does not count.
TEST(ModelObjectNamesTest, AChecksNamesOfTablesViewsRoutinesAndTextObjectsAreFound) {
    TestProject p;
    p.build.Entity("cargo");
    p.build.Entity("Zone").TABLENAME = "sales.\"Zone\"";
    // Views and triggers share one list and are told apart by TYPE. The view's name counts as a
    // reference, the plain trigger's does not.
    TTrigger& view = *p.model.Triggers.AddNew();
    view.TYPE = TTrigger::kView;
    view.NAME = "v_cap";
    TTrigger& trigger = *p.model.Triggers.AddNew();
    trigger.NAME = "trg_cargo";
    p.model.TextObjects.AddNew()->NAME = "weight_ok";
    const ModelObjectNames names(p.model, SqlLexicon{});
    struct Case {
        const char* text;
        // The table that owns the check, whose name is ignored in the text. An empty string
        // excludes nothing, so the same text on cargo gives true in the third case.
        const char* own;
        bool named;
    };
    // The last case holds three near misses: a trigger's name, a view's name inside a string
    // literal and a table's name inside a comment. None of them counts.
    const Case cases[] = {
        {"weight > 0", "cargo", false},
        {"EXISTS (SELECT 1 FROM cargo c WHERE c.weight > 0)", "cargo", false},
        {"EXISTS (SELECT 1 FROM cargo c WHERE c.weight > 0)", "", true},
        {"weight <= (SELECT max FROM sales.\"Zone\" z)", "cargo", true},
        {"weight <= (SELECT max FROM ZONE z)", "cargo", true},
        {"weight <= (SELECT cap FROM V_CAP)", "cargo", true},
        {"Weight_OK(weight)", "cargo", true},
        {"trg_cargo IS NULL AND note <> 'v_cap' -- zone", "cargo", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names.NamedIn(c.text, c.own), c.named) << c.text << " in " << c.own;
    }
}

// A table made under a delimited schema is named by its last part; a database's own escapes and
// comments hide what they hide there alone.
TEST(ModelObjectNamesTest, NamesAreReadWithTheDatabasesLexicon) {
    TestProject p;
    p.build.Entity("cargo");
    p.build.Entity("Zone").TABLENAME = "\"sales\".\"Zone\"";
    // Only these two settings differ from the default lexicon, and the second and third cases
    // below each depend on one of them.
    SqlLexicon mariadb;
    mariadb.backslashQuotes = true;
    mariadb.hashComments = true;
    struct Case {
        const char* text;
        bool byDefault;
        bool onMariaDb;
    };
    // In the second text the literal holds one backslash before the inner quote. By default that
    // quote ends the string, and the next one opens another that swallows zone. With backslash
    // escapes the string ends after the s, and zone is read as a name. In the third, zone is
    // hidden only where # starts a comment.
    const Case cases[] = {
        {"weight <= (SELECT max FROM \"Zone\" z)", true, true},
        {"note <> 'it\\'s' OR weight <= (SELECT max FROM zone)", false, true},
        {"weight > 0 # zone", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelObjectNames(p.model, SqlLexicon{}).NamedIn(c.text, "cargo"), c.byDefault) << c.text;
        EXPECT_EQ(ModelObjectNames(p.model, mariadb).NamedIn(c.text, "cargo"), c.onMariaDb) << c.text;
    }
}

}  // namespace
}  // namespace zentaro::testing
