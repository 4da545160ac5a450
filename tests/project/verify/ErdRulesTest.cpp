/*
 * Checks the ERD rules by building small models that break them and comparing the lines written,
 * in order. Each entry of a table pairs a setup function with its lines, and ErdRule runs it
 * twice: once as it stands, once with warnings off and the warning lines taken out of the same
 * list. The later tests build whole projects for chosen databases and check limits on names and
 * listed values, where the findings of ScriptObstacles must agree in number with the verification.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "model/common/Cp1250.h"
#include "project/verify/CheckedModel.h"
#include "project/verify/ScriptObstacles.h"
#include "support/project/VerificationModels.h"

// Each ERD rule on a small model that breaks it: its exact lines, with warnings shown and hidden.
namespace zentaro::testing {
namespace {

// One entry of the table. The setup is a plain function pointer, so the lambdas below can capture
// nothing and must reach everything through the model they are given.
struct RuleCase {
    const char* name;
    void (*setup)(CheckedModel& m);
    StringList lines;  // with warnings shown
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure;
// without it the parameter would appear as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives the relationship its name and hands it back, so that a case can go on to set its
// constraint or integrity in the same statement.
TRelace& Relation(CheckedModel& m, TEntita& parent, TEntita& child, const char* name, uint8_t type) {
    TRelace& relation = m.build.Relation(parent, child, type);
    relation.NAME = name;
    return relation;
}

// The relationship rules need this variable or "lTriggerSupp", which
// RelationshipWithoutNameAndKeyWordConstraint sets instead. With neither set they write nothing,
// as NoRelationshipRuleWithoutIntegritySupport shows.
void EnableRelationRules(CheckedModel& m) {
    m.model.VARIABLES.SetBoolean("lDRISupp", true);
}

// Customer -> Order through "Places" with Order's foreign key "CustomerId", NOT NULL.
TAtribut& PlacesForeignKey(CheckedModel& m, uint8_t type, TRelace** places = nullptr) {
    TEntita& customer = m.Table("Customer");
    // Not "Order", because that is a key word and would add a warning of its own to every case
    // using this helper.
    TEntita& order = m.Table("Order2");
    TRelace& relation = Relation(m, customer, order, "Places", type);
    if (places != nullptr) {
        *places = &relation;
    }
    // The column takes its name from the parent's key, hence "CustomerId" in the expected lines.
    // NOT NULL matters to the SET NULL cases, which need a column that cannot hold it.
    TAtribut& key = m.build.ForeignKey(order, m.KeyOf(customer), relation);
    key.NOTNULL = true;
    return key;
}

// The lines of an entry stand in the order in which the verification writes them, so reordering
// rules there means reordering them here. An empty list means that the model must pass without a
// word.
const RuleCase kCases[] = {
    {"DictionaryTypeNamedByAKeyWord",
     [](CheckedModel& m) { m.build.DictType("Order", kStringType); },
     {"Warnings - Dictionary item \"Order\" is a key word"}},
    {"DictionaryTypeNamesCompareExactly",
     [](CheckedModel& m) {
         m.build.DictType("Money", kStringType);
         m.build.DictType("Money", kStringType).DICTNAME = "Cash";
         // Differs from "Money" in case alone and is not reported: dictionary names are compared
         // with their case, unlike the names of entities, tables and columns.
         m.build.DictType("money", kStringType).DICTNAME = "Funds";
         // Shares the physical name "Cash" with the second "Money". The line names the earlier
         // item of the pair, so it says "Money" and not "Price".
         m.build.DictType("Price", kStringType).DICTNAME = "Cash";
     },
     {"Errors - Identical name of dictionary items Money",
      "Errors - Identical physical name of dictionary items Money"}},
    {"TableAndPkConstraintNamedByKeyWords",
     [](CheckedModel& m) { m.Table("Order").PKCONSTRAINT = "Select"; },
     {"Warnings - Table name \"Order\" is a key word",
      "Warnings - PK constraint name \"Select\" in entity \"Order\" is a key word."}},
    {"EntityNamesDifferingInCaseAndBlanks",
     [](CheckedModel& m) {
         m.verify.DuplicateEntities = true;
         m.Table("Customer");
         // Blanks around the name and its case are ignored, so this equals "Customer". The other
         // table name keeps the rule for identical tables quiet.
         m.Table(" customer ").TABLENAME = "Client";
     },
     {"Errors - Identical name of entities Customer"}},
    {"EntityNamesOnlyWithTheirOption",
     [](CheckedModel& m) {
         // The same kind of clash as in the case above, but DuplicateEntities stays off, so
         // nothing is written.
         m.Table("Customer");
         m.Table("CUSTOMER").TABLENAME = "Client";
     },
     {}},
    {"IdenticalTableNames",
     [](CheckedModel& m) {
         m.Table("Customer");
         // The entity names differ and just the table names meet, once the trailing blank and the
         // case are ignored. This rule needs no option of its own.
         m.Table("Client").TABLENAME = "CUSTOMER ";
     },
     {"Errors - Identical table name \"Customer\" of entities \"Customer\" and \"Client\""}},
    {"PkConstraintsExpandedPerEntity",
     [](CheckedModel& m) {
         m.verify.CheckPkConstraint = true;
         // The placeholder is filled in before names are compared: "pk_%tablename%" becomes
         // "pk_Customer", which equals "PK_CUSTOMER" when case is ignored. The line shows the
         // expanded name of the first entity.
         m.Table("Customer").PKCONSTRAINT = "pk_%tablename%";
         m.Table("Client").PKCONSTRAINT = "PK_CUSTOMER";
         m.Table("Supplier");  // blank constraints are never the same
         m.Table("Vendor");
         m.Table("Shop").PKCONSTRAINT = "pk_%entname%";
     },
     {"Errors - Indentical constraint name of the primary key \"pk_Customer\" in entities \"Customer\" and "
      "\"Client\""}},
    {"ColumnAndConstraintsNamedByKeyWords",
     [](CheckedModel& m) {
         TAtribut& a = m.build.Attribute(m.Table("Customer"), "Select");
         a.UNIQUECONSTRAINT = "table";
         a.DEFAULTCONSTRAINT = "order";
         // The blank is ignored in the search for key words but kept in the message, which quotes
         // the name as it was entered.
         a.CHECKCONSTRAINT = " SELECT";
     },
     {"Warnings - Column name \"Select\" in entity \"Customer\" is a key word.",
      "Warnings - Unique constraint name \"table\" of attribute \"Select\" in entity \"Customer\" is a key word.",
      "Warnings - Default constraint name \"order\" of attribute \"Select\" in entity \"Customer\" is a key word.",
      "Warnings - Check constraint name \" SELECT\" of attribute \"Select\" in entity \"Customer\" is a key word."}},
    {"ForeignKeyOfSeveralParents",
     [](CheckedModel& m) {
         TEntita& supplier = m.Table("Supplier");
         TAtribut& key = PlacesForeignKey(m, TRelace::kNonIdentifying);
         TRelace& supplies = Relation(m, supplier, *m.model.Entities.FindByName("Order2"), "Supplies", 1);
         // Adds a second reference to a column that already has one: the parent's key attribute,
         // the relationship and the parent entity, in that order. The column then depends on two
         // primary keys, which is what the warning counts.
         key.AddExtraForeignKey(m.KeyOf(supplier).ID, supplies.ID, supplier.ID);
     },
     {"Warnings - Attribute \"CustomerId\" in entity \"Order2\" is a foreign key for more primary keys."}},
    // The key mapping of older models left such a column out of the key; the next key migration
    // puts it in.
    {"ForeignKeyIdentifiedOnlyByAFurtherReference",
     [](CheckedModel& m) {
         TEntita& supplier = m.Table("Supplier");
         TAtribut& key = PlacesForeignKey(m, TRelace::kNonIdentifying);
         TRelace& supplies =
             Relation(m, supplier, *m.model.Entities.FindByName("Order2"), "Supplies", TRelace::kIdentifying);
         // The column's first reference is non-identifying and just this further one is
         // identifying. As the column is not in the primary key, the second warning follows the
         // one about several parents.
         key.AddExtraForeignKey(m.KeyOf(supplier).ID, supplies.ID, supplier.ID);
         // Already a key, as the migration makes it: nothing more to say.
         TEntita& invoice = m.Table("Invoice");
         TEntita& customer = *m.model.Entities.FindByName("Customer");
         TAtribut& keyed = m.build.ForeignKey(invoice, m.KeyOf(customer), Relation(m, customer, invoice, "Sends", 1));
         TRelace& bills = Relation(m, supplier, invoice, "Bills", TRelace::kIdentifying);
         keyed.AddExtraForeignKey(m.KeyOf(supplier).ID, bills.ID, supplier.ID);
         // Being in the key already silences the second warning for "Invoice"; the one about
         // several parents remains.
         keyed.SetPK(true);
     },
     {"Warnings - Attribute \"CustomerId\" in entity \"Order2\" is a foreign key for more primary keys.",
      "Warnings - Attribute \"CustomerId\" in entity \"Order2\" holds the identifying relationship \"Supplies\" only "
      "as a further reference and is no part of the primary key: the next key migration of the entity makes it one.",
      "Warnings - Attribute \"CustomerId\" in entity \"Invoice\" is a foreign key for more primary keys."}},
    {"KeyThatMayBeNullWhereTheDatabaseForbidsIt",
     [](CheckedModel& m) {
         // This variable decides whether a key that may be null is an error. The next case builds
         // the same key without it and expects no line. "CustomerId" is NOT NULL from Table, so
         // "Code" alone is named.
         m.model.VARIABLES.SetBoolean("lPkNotNull", true);
         m.build.Key(m.Table("Customer"), "Code");
     },
     {"Errors - Key attribute \"Code\" in entity \"Customer\" is not set to NOT NULL."}},
    {"KeyThatMayBeNullWhereTheDatabaseAllowsIt", [](CheckedModel& m) { m.build.Key(m.Table("Customer"), "Code"); }, {}},
    {"IdenticalColumnAndAttributeNames",
     [](CheckedModel& m) {
         TEntita& customer = m.Table("Customer");
         m.build.Attribute(customer, "Name").COLNAME = "cust_name";
         // Equals "cust_name" once blanks and case are ignored. The attribute names "Name" and
         // "Title" differ, so this pair breaks the column rule alone.
         m.build.Attribute(customer, "Title").COLNAME = " CUST_NAME ";
         TAtribut& label = m.build.Attribute(customer, "Label");
         // A role name stands in for the attribute's own name: "Label" is compared as "title" and
         // so meets "Title", while its column name stays different.
         label.ROLENAME = "title";
     },
     {"Errors - Identical column name \"cust_name\" in entity \"Customer\"",
      "Errors - Identical attribute name \"Title\" in entity \"Customer\""}},
    {"EntityWithoutAttributes",
     [](CheckedModel& m) { m.build.Entity("Empty"); },
     {"Warnings - No primary key in entity \"Empty\"", "Errors - Entity \"Empty\" is empty"}},
    {"IndexRules",
     [](CheckedModel& m) {
         TEntita& customer = m.Table("Customer");
         const TAtribut* key = &m.KeyOf(customer);
         m.build.Index(customer, "Order", {key});
         m.build.Index(customer, "ix_name", {key}).CLUSTERED = true;
         // Has the name of the index before it, apart from case and a trailing blank, and is
         // clustered too. The pair therefore breaks two rules, and the second line quotes both
         // names as entered, blank included.
         m.build.Index(customer, "IX_NAME ", {key}).CLUSTERED = true;
         m.build.Index(customer, "ix_empty", {});
         // An index without columns is an error for "ix_empty", but with STAND off it is accepted,
         // so this one adds no line.
         m.build.Index(customer, "ix_expression", {}).STAND = false;
     },
     {"Warnings - Index name \"Order\" in entity \"Customer\" is a key word.",
      "Errors - Identical index name \"ix_name\" in entity \"Customer\"",
      "Warnings - Entity \"Customer\" contains to CLUSTERED indexes (ix_name + IX_NAME )",
      "Errors - Index \"ix_empty\" in entity \"Customer\" is empty"}},
    {"OptionalParentOfAnIdentifyingRelationship",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         TRelace* places = nullptr;
         PlacesForeignKey(m, TRelace::kIdentifying, &places);
         // An identifying relationship puts the parent's key into the child's primary key, so a
         // parent that may be absent contradicts it.
         places->PARCIALITYPARENT = 1;
     },
     {"Warnings - Relationship \"Places\" contains incorrect partiality against entity \"Customer\""}},
    {"SetNullToANotNullColumn",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         TRelace* places = nullptr;
         PlacesForeignKey(m, TRelace::kNonIdentifying, &places);
         // The value 1 is reported as SET NULL. The foreign key column was made NOT NULL by
         // PlacesForeignKey, so the action could not be carried out.
         places->PARENTDELETEINTEGRITY = 1;
     },
     {"Warnings - Relationship \"Places\" has integrity SET NULL to attribute \"CustomerId\" in entity \"Customer\", "
      "that is NOT NULL"}},
    {"SetDefaultToAColumnWithoutDefault",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         TRelace* places = nullptr;
         PlacesForeignKey(m, TRelace::kNonIdentifying, &places);
         // The value 4 is reported as SET DEFAULT, here on insert; other cases set it on delete
         // and expect the same wording.
         places->PARENTINSERTINTEGRITY = 4;
         TAtribut& withDefault = m.build.ForeignKey(*m.model.Entities.FindByName("Order2"),
                                                    m.KeyOf(*m.model.Entities.FindByName("Customer")), *places);
         // The builder named this column "CustomerId" like the first. Both its names are changed,
         // or the rules for identical columns and attributes would add lines.
         withDefault.NAME = "FormerCustomerId";
         withDefault.COLNAME = withDefault.NAME;
         // With a default the action can be carried out, so of the two columns of "Places" just
         // the one without it is reported.
         withDefault.DEFAULT = "0";
     },
     {"Errors - Relationship \"Places\" has integrity SET DEFAULT to attribute \"CustomerId\" in entity "
      "\"Customer\", that has no DEFAULT value"}},
    // A column migrated through two relationships takes the actions of both.
    {"IntegrityActionsOfEveryReference",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         TEntita& supplier = m.Table("Supplier");
         TAtribut& key = PlacesForeignKey(m, TRelace::kNonIdentifying);
         TRelace& supplies = Relation(m, supplier, *m.model.Entities.FindByName("Order2"), "Supplies", 1);
         // Two actions on one relationship give two lines: SET NULL on update, as the column is
         // NOT NULL, and SET DEFAULT on delete, as it has no default. Both are found although
         // "Supplies" is merely the further reference of the column.
         supplies.PARENTUPDATEINTEGRITY = 1;
         supplies.PARENTDELETEINTEGRITY = 4;
         key.AddExtraForeignKey(m.KeyOf(supplier).ID, supplies.ID, supplier.ID);
     },
     {"Warnings - Relationship \"Supplies\" has integrity SET NULL to attribute \"CustomerId\" in entity "
      "\"Supplier\", that is NOT NULL",
      "Errors - Relationship \"Supplies\" has integrity SET DEFAULT to attribute \"CustomerId\" in entity "
      "\"Supplier\", that has no DEFAULT value",
      "Warnings - Attribute \"CustomerId\" in entity \"Order2\" is a foreign key for more primary keys."}},
    {"KeyColumnOfANonIdentifyingRelationship",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         // The relationship is non-identifying, so its column is not expected in the primary key;
         // putting it there by hand brings the warning.
         PlacesForeignKey(m, TRelace::kNonIdentifying).SetPK(true);
     },
     {"Warnings - Attribute \"CustomerId\" in entity \"Order2\" is a part of primary key and also a foreign key of a "
      "non-identifying relationship \"Places\"."}},
    {"RelationshipWithoutNameAndKeyWordConstraint",
     [](CheckedModel& m) {
         m.model.VARIABLES.SetBoolean("lTriggerSupp", true);
         // A name of one blank counts as no name, so the first line describes the relationship by
         // its two entities. The constraint rule still quotes the name as it is.
         Relation(m, m.Table("Customer"), m.Table("Order2"), " ", 1).FKCONSTRAINT = "order";
     },
     {"Warnings - Relationship between \"Customer\" and \"Order2\" has no name",
      "Warnings - Foreign key constraint name \"order\" in relation \" \" is a key word."}},
    {"NoRelationshipRuleWithoutIntegritySupport",
     [](CheckedModel& m) {
         TRelace* places = nullptr;
         PlacesForeignKey(m, TRelace::kNonIdentifying, &places);
         // A missing name, SET DEFAULT without a default and a second relationship between the
         // same entities would all be material for the relationship rules, but neither support
         // variable is set.
         places->NAME.clear();
         places->PARENTDELETEINTEGRITY = 4;
         Relation(m, *m.model.Entities.FindByName("Customer"), *m.model.Entities.FindByName("Order2"), "", 1);
     },
     {}},
    {"ForeignKeyConstraintsExpandedPerRelationship",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         TEntita& customer = m.Table("Customer");
         TEntita& order = m.Table("Order2");
         Relation(m, customer, order, "Places", 1);  // fk_Order2_Customer
         // Expands to "FK_Order2_CUSTOMER", which equals the constraint made for "Places" when
         // case is ignored.
         Relation(m, customer, order, "Owns", 1).FKCONSTRAINT = "FK_%childtablename%_CUSTOMER";
         // Two relationships with a blank constraint are not taken for duplicates of each other,
         // just as with blank primary key constraints.
         Relation(m, customer, order, "Keeps", 1).FKCONSTRAINT = "";
         Relation(m, customer, order, "Holds", 1).FKCONSTRAINT = "";
     },
     {"Errors - Duplicate relationship constraint \"fk_Order2_Customer\""}},
    {"ForeignKeyConstraintsOnlyWithTheirOption",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         // This option is on at creation. With it off, neither the equal constraints nor the equal
         // names are reported, even though DuplicateRelations is on.
         m.verify.CheckDuplFKConstraints = false;
         m.verify.DuplicateRelations = true;
         TEntita& customer = m.Table("Customer");
         TEntita& order = m.Table("Order2");
         Relation(m, customer, order, "Places", 1);
         Relation(m, customer, order, "Places", 1);
     },
     {}},
    {"DuplicateRelationshipNames",
     [](CheckedModel& m) {
         EnableRelationRules(m);
         m.verify.DuplicateRelations = true;
         TEntita& customer = m.Table("Customer");
         TEntita& order = m.Table("Order2");
         // Different constraints keep the constraint rule quiet, so the single error comes from
         // the names, where " places" equals "Places".
         Relation(m, customer, order, "Places", 1).FKCONSTRAINT = "fk_a";
         Relation(m, customer, order, " places", 1).FKCONSTRAINT = "fk_b";
     },
     {"Errors - Duplicate relationship \"Places\""}},
    {"IndexNamesUniqueInTheDatabase",
     [](CheckedModel& m) {
         // With this variable set, index names are compared across entities, not just within one.
         // The line names both entities in the order in which they were made.
         m.model.VARIABLES.SetBoolean("lIndexNameUnique", true);
         TEntita& customer = m.Table("Customer");
         TEntita& order = m.Table("Order2");
         m.build.Index(customer, "ix_code", {&m.KeyOf(customer)});
         m.build.Index(order, "IX_CODE", {&m.KeyOf(order)});
     },
     {"Errors - Identical indexes \"ix_code\" in entities \"Customer\" and \"Order2\""}},
};

// Holds no state: each test below makes its own model, so cases cannot affect one another.
class ErdRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ErdRule, WritesItsLines) {
    CheckedModel m;
    GetParam().setup(m);
    EXPECT_EQ(m.Run(), GetParam().lines);
}

TEST_P(ErdRule, WritesNoWarningWithWarningsOff) {
    CheckedModel m;
    GetParam().setup(m);
    // Set after the setup, so that the option in force during the run is the one this test is
    // about.
    m.verify.ShowWarnings = false;
    // A copy, as the parameter is constant and the other test needs its full list. For a case made
    // up of warnings alone nothing remains, so the run must write no line at all.
    StringList errors = GetParam().lines;
    std::erase_if(errors, [](const std::string& line) { return line.starts_with("Warnings - "); });
    EXPECT_EQ(m.Run(), errors);
    // A hidden warning must not be counted either, or the totals would disagree with the lines
    // shown.
    EXPECT_EQ(m.verify.WarningCount, 0);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores; GoogleTest refuses others.
INSTANTIATE_TEST_SUITE_P(Rules, ErdRule, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

int32_t TypeNamed(const TProjekt& model, const char* physicalName) {
    for (const TTyp* type : model.DataTypes()->Items()) {
        if (cp1250::SameText(type->PHNAME, physicalName)) {
            return type->ID;
        }
    }
    // Records the failure and goes on, because a function that returns a value cannot use the
    // fatal form. The caller then works with type 0.
    ADD_FAILURE() << "no type " << physicalName;
    return 0;
}

// What the model's database would refuse, as the shipped definitions say: a type of listed values
// without values, and names longer than the database takes, counted as it counts them (bytes of
// UTF-8 on Firebird and PostgreSQL, where "č" and "ž" take two; characters on MariaDB). A name
// PostgreSQL shortens, or only Firebird 4 takes, is a warning; the primary key's made name counts
// only where the model generates constraint names for primary keys, cut to the bytes the database
// counts.
TEST(ErdRulesOfTheDatabase, ValuelessListsAndNamesOverTheLimits) {
    // Names in the model are Windows-1250, one byte a letter, so the length of the string is not
    // the length the database counts. Fifteen of these letters are 30 bytes in UTF-8 and fit
    // Firebird 3.0's 31 even with an "x" added; sixteen are 32 and do not.
    const std::string c15(15, '\xE8');  // "č"
    const std::string c16(16, '\xE8');
    // Takes 64 bytes in UTF-8, one more than PostgreSQL allows. A cut at 63 would split the last
    // letter, so the shortened name in the expected line has 31 letters, 62 bytes.
    const std::string z32(32, '\x9E');  // "ž"
    struct Case {
        int32_t database;
        std::string table;
        std::string column;
        const char* type;
        const char* values;
        StringList lines;
        bool pkConstraintNames = false;
    };
    // The rows stand on both sides of each limit. On Firebird 32 bytes are a warning, as version
    // 4.0 still takes them, but 64 characters are an error because no listed version does. On
    // MariaDB 64 letters pass although they are 128 bytes, since characters are counted there, and
    // 65 fail.
    const Case cases[] = {
        {520, std::string(31, 'T'), c15 + "x", "INTEGER", "", {}},
        {520,
         "t",
         c16,
         "INTEGER",
         "",
         {"Warnings - Column name \"" + c16 +
          "\" of table \"t\" is 32 bytes long; Firebird 3.0 takes at most 31 bytes, Firebird 4.0 63 characters."}},
        {520,
         c16,
         "c",
         "INTEGER",
         "",
         {"Warnings - Table name \"" + c16 +
          "\" is 32 bytes long; Firebird 3.0 takes at most 31 bytes, Firebird 4.0 63 characters."}},
        {520,
         "t",
         std::string(64, 'c'),
         "INTEGER",
         "",
         {"Errors - Column name \"" + std::string(64, 'c') +
          "\" of table \"t\" is 64 characters long; Firebird 4.0 takes at most 63 characters, Firebird 3.0 31 bytes."}},
        {520, c15, "c", "INTEGER", "", {}, true},
        {500, "t", std::string(63, 'c'), "integer", "", {}},
        {500,
         "t",
         z32,
         "integer",
         "",
         {"Warnings - Column name \"" + z32 +
          "\" of table \"t\" is 64 bytes long; PostgreSQL 15 takes at most 63 and "
          "shortens it to \"" +
          std::string(31, '\x9E') + "\"."}},
        {500, std::string(31, '\xE8'), "c", "integer", "", {}},
        {500, std::string(31, '\xE8'), "c", "integer", "", {}, true},
        {410, "t", std::string(64, '\x9E'), "INT", "", {}},
        {410,
         "t",
         std::string(65, 'c'),
         "INT",
         "",
         {"Errors - Column name \"" + std::string(65, 'c') +
          "\" of table \"t\" is 65 characters long; MariaDB 10.6 / MySQL 8.0 takes at most 64."}},
        {410, "t", "size", "ENUM", "'small','large'", {}},
        {410,
         "t",
         "size",
         "SET",
         " ",
         {"Errors - Column \"size\" of table \"t\" is of type SET but lists no values: give them in the column's "
          "\"User type\", for example 'a','b'."}},
    };
    for (const Case& c : cases) {
        // All rows share the same checks, so a failure needs the table, column and database to
        // tell which row it came from.
        SCOPED_TRACE(c.table + "." + c.column + " on " + std::to_string(c.database) +
                     (c.pkConstraintNames ? " with primary key constraint names" : ""));
        VerificationProject p;
        // The database comes first: TypeNamed later looks up the row's type in this model, and the
        // spelling differs between databases, as in "INTEGER" and "INT".
        p.model.SetDatabase(c.database);
        p.model.ApplyDatabaseDefaults();
        // Set after the defaults have been applied, so that they cannot replace the row's choice.
        p.model.Generation.LPKASCONSTRAINTGENER = c.pkConstraintNames;
        ModelBuilder build(p.model);
        TEntita& table = build.Entity(c.table);
        // With 15 two-byte letters the name would be 3 + 30 = 33 bytes, over Firebird's 31, and
        // with 31 letters 3 + 62 = 65, over PostgreSQL's 63. The rows that turn constraint names
        // on expect no line all the same, because the made name is cut to fit.
        table.PKCONSTRAINT = "PK_%tablename%";
        // The tested column is also the table's NOT NULL key, so the rules for missing or nullable
        // keys add nothing to the row's lines.
        TAtribut& column = build.Key(table, c.column, TypeNamed(p.model, c.type));
        column.NOTNULL = true;
        // The listed values of an ENUM or SET are kept here. The single blank in the SET row
        // counts as no values.
        column.USERDATATYPE = c.values;
        TVerify verify;
        verify.Model = &p.model;
        verify.ErdChecks = true;
        verify.ShowWarnings = true;
        VerifyModel(p.model, verify);
        EXPECT_EQ(verify.Lines, c.lines);
        ScriptFindings obstacles;
        ScriptObstacles(p.model, NamesTheModelGenerates(p.model)).Table(table, obstacles);
        // The script side must find as many obstacles in the table as the verification wrote
        // lines. Just the total is compared, not the wording or the split into errors and
        // warnings.
        EXPECT_EQ(obstacles.errors.size() + obstacles.warnings.size(), c.lines.size());
    }
}

// Two tables whose names PostgreSQL shortens to one: a warning for each long name, and an error for
// the pair, as the database would take the second table for the first.
TEST(ErdRulesOfTheDatabase, TwoTableNamesPostgresShortensToOneAreAnError) {
    const std::string c63(63, 'c');
    VerificationProject p;
    p.model.SetDatabase(500);
    p.model.ApplyDatabaseDefaults();
    ModelBuilder build(p.model);
    for (const char* last : {"a", "b"}) {
        // The names differ in their 64th byte alone, which is the one PostgreSQL drops, so both
        // become the same 63 letters.
        build.Key(build.Entity(c63 + last), "id", TypeNamed(p.model, "integer")).NOTNULL = true;
    }
    TVerify verify;
    verify.Model = &p.model;
    verify.ErdChecks = true;
    verify.ShowWarnings = true;
    VerifyModel(p.model, verify);
    const std::string warning = " is 64 bytes long; PostgreSQL 15 takes at most 63 and shortens it to \"" + c63 + "\".";
    // The pair is reported after the warnings for the single names, and as an error, although each
    // long name alone is just a warning.
    EXPECT_EQ(verify.Lines,
              (StringList{"Warnings - Table name \"" + c63 + "a\"" + warning,
                          "Warnings - Table name \"" + c63 + "b\"" + warning,
                          "Errors - Table name \"" + c63 + "a\" and table name \"" + c63 + "b\" are both \"" + c63 +
                              "\" once PostgreSQL 15 shortens them to 63 bytes."}));
}

}  // namespace
}  // namespace zentaro::testing
