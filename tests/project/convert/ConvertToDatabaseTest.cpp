/*
 * Converts a model in place with ConvertToDatabase and checks what becomes of its types, names,
 * constraints, indexes, relations, text objects and value lists. A test builds a small source
 * model, gives the target capabilities through Capable, calls Convert and then looks at the same
 * objects through the references it took before. A capability that is not named counts as lacking,
 * so tests that are not about indexes still name lIndexStandSupp to keep the message about indexes
 * out of the log.
 */
#include <gtest/gtest.h>

#include "project/convert/ConversionFixture.h"

// Converting a model in place to another target database.
namespace zentaro::testing {
namespace {

// The log of a conversion with nothing to report. Convert passes in a log that already holds
// "earlier", so equality with this list also shows that old lines are cleared.
const StringList kPlainLog{"Converting dictionary", "Converting attributes", "Converting entities"};

// Type, length and scale compared as one value, since a conversion that gets the type right may
// still get a size wrong.
struct Sized {
    int32_t type;
    int32_t length;
    int32_t scale;
    bool operator==(const Sized&) const = default;
};

// A template because attributes and dictionary types are separate classes that share these three
// field names.
template <class T>
Sized SizeOf(const T& object) {
    return {object.DATATYPEID, object.LENGTH, object.DECIMAL};
}

TEST(ConvertToDatabase, TypesGoThroughMappingsTransformRulesAndTheDefault) {
    ConversionFixture f;
    f.Capable({"lIndexStandSupp"});
    TEntita& order = f.build.Entity("Orders");
    TAtribut& id = f.build.Attribute(order, "Id", kIntegerType);
    TAtribut& note = f.build.Attribute(order, "Note", kStringType);
    note.LENGTH = 150;
    note.DECIMAL = 3;
    TAtribut& total = f.build.Attribute(order, "Total", kNumberType);
    total.LENGTH = 12;
    total.DECIMAL = 2;
    TAtribut& serial = f.build.Attribute(order, "Serial", kCounterType);
    // No source type has the ID 999, so there is no rule to follow and not even the default type
    // is used.
    TAtribut& odd = f.build.Attribute(order, "Odd", 999);
    odd.LENGTH = 7;
    TDict_item& amount = f.build.DictType("Amount", kNumberType, 12, 2);
    TDict_item& code = f.build.DictType("Code", kStringType, 8);
    TAtribut& price = f.build.Attribute(order, "Price", kNumberType);
    // The attribute now refers to a dictionary type, so the conversion has to change the
    // dictionary type and leave the attribute's own type and sizes alone.
    price.DICTTYPEID = amount.ID;
    price.LENGTH = 12;

    EXPECT_EQ(f.Convert(), kPlainLog);

    EXPECT_EQ(SizeOf(id), (Sized{kInt4, 0, 0}));
    EXPECT_EQ(SizeOf(note), (Sized{kNvarchar, 100, 0}));   // mapped: length kept within the type's bounds
    EXPECT_EQ(SizeOf(total), (Sized{kNumeric, 30, 8}));    // the rule's 50 and 20, clamped
    EXPECT_EQ(SizeOf(serial), (Sized{kVarchar2, 40, 0}));  // no rule: the default type
    EXPECT_EQ(SizeOf(odd), (Sized{999, 7, 0}));            // a type the source lacks stays
    EXPECT_EQ(SizeOf(amount), (Sized{kNumeric, 30, 8}));   // scale clamped for dictionary types too
    EXPECT_EQ(SizeOf(code), (Sized{kNvarchar, 8, 0}));
    // An attribute of a dictionary type keeps its own values and takes the converted type's.
    EXPECT_EQ(SizeOf(price), (Sized{kNumberType, 12, 2}));
    EXPECT_EQ(price.DICTTYPEID, amount.ID);
}

TEST(ConvertToDatabase, TransformSizesTheRuleLeavesOpenFollowTheTypes) {
    ConversionFixture f;
    f.Capable({"lIndexStandSupp"});
    // Alternatives are separated by ";" and NUM, the first, already has a target type, so TEXT is
    // not reached. The empty length leaves the column's own 40, cut to numeric's maximum of 30,
    // while the scale 5 replaces the column's 2.
    f.definition.DataTypes.FindById(kNumberType)->TRANSFORMTO = "NUM,,5;TEXT";
    TAtribut& total = f.build.Attribute(f.build.Entity("Orders"), "Total", kNumberType);
    total.LENGTH = 40;
    total.DECIMAL = 2;
    f.Convert();
    EXPECT_EQ(SizeOf(total), (Sized{kNumeric, 30, 5}));
}

TEST(ConvertToDatabase, NamesFollowTheTargetsRules) {
    ConversionFixture f;
    f.Capable({"lIndexStandSupp"});
    TEntita& items = f.build.Entity("Order Items");
    TAtribut& price = f.build.Attribute(items, "Unit Price", kIntegerType);
    price.COLNAME = "Unit Price$";
    TIndex& index = f.build.Index(items, "ix orders", {&price});

    f.Convert();

    // Invalid characters are replaced and the result is cut to the limit for its kind: "Order
    // Items" becomes "Order_Items" and then 10 characters, "Unit Price$" becomes "Unit_Price_" and
    // then 8, "ix orders" becomes "ix_orders" and then 6.
    EXPECT_EQ(items.TABLENAME, "Order_Item");
    EXPECT_EQ(price.COLNAME, "Unit_Pri");
    EXPECT_EQ(index.NAME, "ix_ord");
    // The rules apply to the table's name in the database; the entity's own name keeps its blank.
    EXPECT_EQ(items.NAME, "Order Items");
}

// Customer -> Order with every property the capabilities decide set.
struct Everything {
    explicit Everything(ConversionFixture& f)
        : customer(f.build.Entity("Customer")),
          order(f.build.Entity("Order")),
          key(f.build.Key(customer, "Id", kIntegerType)),
          places(f.build.Relation(customer, order, TRelace::kNonIdentifying)),
          foreignKey(f.build.ForeignKey(order, key, places)),
          money(f.build.DictType("Money", kNumberType)),
          index(f.build.Index(customer, "ix", {&key})) {
        // The key starts without NOT NULL, so that a later true can only come from the conversion.
        key.NOTNULL = false;
        foreignKey.NOTNULL = true;
        foreignKey.DEFAULT = "0";
        foreignKey.CHECK = "> 0";
        money.DEFAULT = "1";
        money.CHECK = "< 9";
        index.DESCENDING = index.CASESENSITIVE = index.UNIQUE = index.CLUSTERED = true;
        f.model.IndexItems.GetItem(0)->DESCENDING = true;
        // Values other than 0, so that a reset can be told from an action that was never set.
        places.PARENTUPDATEINTEGRITY = places.PARENTDELETEINTEGRITY = places.PARENTINSERTINTEGRITY = 3;
        places.CHILDUPDATEINTEGRITY = places.CHILDDELETEINTEGRITY = places.CHILDINSERTINTEGRITY = 2;
        places.LDRIPARUPDCASCADE = places.LDRICHILDUPDRESTRICT = 1;
        places.CARDINALITYNVALUE = 5;
    }

    // Members are initialised in the order of these declarations, whatever the order of the
    // initialiser list. The relation needs both entities, the foreign key needs the key and the
    // relation, and the index needs the key, so moving a declaration up could use a reference
    // before it is bound.
    TEntita& customer;
    TEntita& order;
    TAtribut& key;
    TRelace& places;
    TAtribut& foreignKey;
    TDict_item& money;
    TIndex& index;
};

TEST(ConvertToDatabase, WhatTheTargetCannotExpressIsCleared) {
    ConversionFixture f;
    Everything e(f);
    // The model's own and the user's customisation of the target do not describe the target.
    f.model.VARIABLES.SetBoolean("lAtrDefaultSupp", true);
    // Both settings claim support that the target's own definition lacks, so the defaults and
    // checks below must still be cleared.
    f.global.Customisation(kOtherDatabaseId).UserVariables().SetBoolean("lAtrCheckSupp", true);

    StringList expected = kPlainLog;
    expected.push_back("Indexes cannot be converted");
    EXPECT_EQ(f.Convert(), expected);

    EXPECT_FALSE(e.foreignKey.NOTNULL);
    EXPECT_EQ(e.foreignKey.DEFAULT, "");
    EXPECT_EQ(e.foreignKey.CHECK, "");
    EXPECT_EQ(e.money.DEFAULT, "");
    EXPECT_EQ(e.money.CHECK, "");
    EXPECT_EQ(e.places.PARENTDELETEINTEGRITY + e.places.CHILDINSERTINTEGRITY + e.places.PARENTUPDATEINTEGRITY, 0);
    // A cleared cardinality is -1, unlike the integrity actions, which go to 0.
    EXPECT_EQ(e.places.CARDINALITYNVALUE, -1);
    // Without lIndexStandSupp the indexes are removed together with their items, so no item is
    // left without its index.
    EXPECT_EQ(f.model.Indexes.Count(), 0);
    EXPECT_EQ(f.model.IndexItems.Count(), 0);
}

TEST(ConvertToDatabase, WhatTheTargetExpressesIsKept) {
    ConversionFixture f;
    Everything e(f);
    // The same model as in the test before, now with a capability for each property that is
    // expected to survive.
    f.Capable({"lAtrDefaultSupp", "lAtrCheckSupp", "lAtrNotNullSupp", "lPkNotNull", "lindexdescendsupp",
               "lIndexCaseSensitive", "lIndexUniqueSupp", "lIndexClusterSupp", "lIndexItDescendSupp", "lIndexStandSupp",
               "lDRISupp", "lCardinalitySupp"});

    EXPECT_EQ(f.Convert(), kPlainLog);

    EXPECT_TRUE(e.key.NOTNULL);  // a key column must be NOT NULL there
    EXPECT_TRUE(e.foreignKey.NOTNULL);
    EXPECT_EQ(e.foreignKey.DEFAULT, "0");
    EXPECT_EQ(e.money.CHECK, "< 9");
    EXPECT_TRUE(e.index.DESCENDING && e.index.CASESENSITIVE && e.index.UNIQUE && e.index.CLUSTERED);
    EXPECT_TRUE(f.model.IndexItems.GetItem(0)->DESCENDING);
    EXPECT_EQ(e.places.PARENTDELETEINTEGRITY, 3);
    EXPECT_EQ(e.places.CHILDINSERTINTEGRITY, 2);
    EXPECT_EQ(e.places.CARDINALITYNVALUE, 5);
    // How actions are generated is the target's business: always chosen anew.
    EXPECT_EQ(e.places.LDRIPARUPDCASCADE + e.places.LDRICHILDUPDRESTRICT, 0);
}

TEST(ConvertToDatabase, ColumnIndexesNeedBothDatabases) {
    ConversionFixture f;
    f.Capable({"lIndexStandSupp"});
    // The target supports column indexes and the source does not; the lack on one side is enough
    // to drop them.
    f.definition.UserVariables().SetBoolean("lIndexStandSupp", false);
    f.model.VARIABLES.SetBoolean("lIndexStandSupp", true);  // describes the model, not the database
    TEntita& customer = f.build.Entity("Customer");
    f.build.Index(customer, "ix", {&f.build.Key(customer, "Id")});

    EXPECT_EQ(f.Convert().back(), "Indexes cannot be converted");
    EXPECT_EQ(f.model.Indexes.Count() + f.model.IndexItems.Count(), 0);
}

TEST(ConvertToDatabase, TextObjectsTakeTheTargetKindOfTheirNameOrAreDropped) {
    ConversionFixture f;
    f.Capable({"lIndexStandSupp"});
    TTextObject& numbers = f.TextObject("Numbers", 1);
    // The source text has to come through unchanged, as only the object's kind is converted.
    numbers.SOURCE = {"create sequence numbers"};
    f.TextObject("Billing", 2);
    f.TextObject("Stray", 5);

    // "Stray" has a type that the source does not define, and "Billing" is a Package, for which
    // the target has no kind. They are logged in the reverse of the order in which they were
    // added, and the comparison depends on that order.
    StringList expected = kPlainLog;
    expected.push_back("Text object \"Stray\" cannot be converted");
    expected.push_back("Text object \"Billing\" cannot be converted");
    EXPECT_EQ(f.Convert(), expected);

    ASSERT_EQ(f.model.TextObjects.Count(), 1);
    // The same object is still in the list, not a copy. Its type went from 1 to 7 because
    // "Sequence" matches the target's "SEQUENCE " despite the different case and the blank at the
    // end.
    EXPECT_EQ(f.model.TextObjects.GetItem(0), &numbers);
    EXPECT_EQ(numbers.TYPE, 7);
    EXPECT_EQ(numbers.SOURCE, (StringList{"create sequence numbers"}));
}

TEST(ConvertToDatabase, TheResultIsANewModelNotAVersion) {
    ConversionFixture f;
    f.Capable({"lIndexStandSupp"});
    const Guid model = f.model.ModelGuid;
    const Guid instance = f.model.InstanceGuid;
    f.Convert();
    EXPECT_NE(f.model.ModelGuid, model);
    EXPECT_NE(f.model.InstanceGuid, instance);
    // Both GUIDs are new and must also differ from each other, so one new value may not be used
    // for both.
    EXPECT_NE(f.model.ModelGuid, f.model.InstanceGuid);
}

TEST(ConvertToDatabase, TargetWithoutItsDefaultTypeLeavesUnmappedTypes) {
    ConversionFixture f;
    f.Capable({"lIndexStandSupp"});
    // No target type has the ID 404. The Counter column has no matching rule either, so it keeps
    // its source type, and the log says nothing about it.
    f.target.DEFAULTTYPEID = 404;
    TAtribut& serial = f.build.Attribute(f.build.Entity("Orders"), "Serial", kCounterType);
    EXPECT_EQ(f.Convert(), kPlainLog);
    EXPECT_EQ(serial.DATATYPEID, kCounterType);
}

// The source's one-of (ENUM) and set (SET) types take their values in the user type text; the
// target has neither.
struct ValueListFixture : ConversionFixture {
    ValueListFixture() {
        Capable({"lIndexStandSupp", "lAtrCheckSupp"});
        AddListType(kEnum, "ENUM");
        AddListType(kSet, "SET");
    }
    // The rule first asks for a target type with the same code and falls back to TEXT with length
    // 500. One rule therefore serves targets with and without such a type.
    void AddListType(int32_t id, const std::string& code) {
        TTyp& type = *definition.DataTypes.AddType(id, code, false, false, 0, 0, 0, 0, 0, 0);
        type.TRANSFORMCODE = code;
        type.TRANSFORMTO = code + ";TEXT,500";
    }
    // Adds a column to the Shirts entity and sets its list of values as the user type text, which
    // is where the conversion reads it.
    TAtribut& Column(const char* name, int32_t type, const char* values) {
        TAtribut& column = build.Attribute(shirts, name, type);
        column.USERDATATYPE = values;
        return column;
    }

    static constexpr int32_t kEnum = 20;
    static constexpr int32_t kSet = 21;
    // Created by its initialiser once the base fixture is complete, so the builder and its model
    // already exist.
    TEntita& shirts = build.Entity("Shirts");
};

TEST(ConvertToDatabase, ValueListsBecomeTheLengthTheyNeedAndACheck) {
    ValueListFixture f;
    // Blanks around the values are dropped. The length is that of the longest value, it's, where
    // the doubled quote counts as one character: 4.
    TAtribut& size = f.Column("Size", f.kEnum, " 'S', 'XL' ,'it''s' ");
    TAtribut& fit = f.Column("Fit", f.kEnum, "'slim','wide'");
    // A check that is already there is kept: its blank at the end is trimmed, it is put in
    // parentheses, and the list is joined to it with AND.
    fit.CHECK = "%colname% <> 'wide' ";
    // A set column can hold several values at once, so it needs room for all of them joined by
    // commas: 3 + 1 + 4 + 1 + 4 = 13. An IN check would refuse such a combination, so none is
    // written.
    TAtribut& colours = f.Column("Colours", f.kSet, "'red','blue','it''s'");
    // The single value needs 300 characters, but the text type ends at 200.
    TAtribut& huge = f.Column("Huge", f.kEnum, ("'" + std::string(300, 'x') + "'").c_str());
    // The values have no quotes, so neither a length nor a check is taken from them. The rule's
    // 500 applies instead, cut to 200.
    TAtribut& loose = f.Column("Loose", f.kEnum, "small, large");
    // Dictionary types are treated like columns: 'off' is the longest value, which gives length 3.
    TDict_item& toggle = f.build.DictType("Toggle", f.kEnum);
    toggle.USERDATATYPE = "'on','off'";

    f.Convert();

    EXPECT_EQ(SizeOf(size), (Sized{kText, 4, 0}));
    EXPECT_EQ(size.CHECK, "%colname% IN ('S','XL','it''s')");
    EXPECT_EQ(size.USERDATATYPE, "");
    EXPECT_EQ(fit.CHECK, "(%colname% <> 'wide') AND %colname% IN ('slim','wide')");
    EXPECT_EQ(SizeOf(colours), (Sized{kText, 13, 0}));  // red,blue,it's
    EXPECT_EQ(colours.CHECK, "");
    EXPECT_EQ(SizeOf(huge), (Sized{kText, 200, 0}));  // within the type's bounds
    // Not a list of literals: left for the user, with the length of the transform rule.
    EXPECT_EQ(SizeOf(loose), (Sized{kText, 200, 0}));
    EXPECT_EQ(loose.USERDATATYPE, "small, large");
    EXPECT_EQ(loose.CHECK, "");
    EXPECT_EQ(SizeOf(toggle), (Sized{kText, 3, 0}));
    EXPECT_EQ(toggle.CHECK, "%colname% IN ('on','off')");
    EXPECT_EQ(toggle.USERDATATYPE, "");
}

TEST(ConvertToDatabase, ValueListsStayWhereTheTargetTypeTakesThem) {
    ValueListFixture f;
    // The code "Enum" answers the rule's "ENUM", so case does not matter. The first alternative
    // now matches, and the value list stays in the user type text without a check.
    f.target.DataTypes.AddType(17, "enum", false, false, 0, 0, 0, 0, 0, 0)->TRANSFORMCODE = "Enum";
    TAtribut& size = f.Column("Size", f.kEnum, "'S','XL'");
    TAtribut& colours = f.Column("Colours", f.kSet, "'red','blue'");
    f.Convert();
    EXPECT_EQ(SizeOf(size), (Sized{17, 0, 0}));
    EXPECT_EQ(size.USERDATATYPE, "'S','XL'");
    EXPECT_EQ(size.CHECK, "");
    // The target has no type with the code SET, so the rule falls back to TEXT, and "red,blue"
    // needs 8 characters.
    EXPECT_EQ(SizeOf(colours), (Sized{kText, 8, 0}));  // a one-of type takes no set
}

}  // namespace
}  // namespace zentaro::testing
