/*
 * Checks how the InterBase engine turns catalogue rows into a project model. A test adds rows for
 * tables, columns, domains, keys, code or grants through the fixture's helpers, calls Run, then
 * looks at the objects and script texts in p.model and at the log. Rows and switches such as
 * LoadPermissions have to be set before Run. Some of what the model cannot hold turns up as script
 * text or as a log line, which is why tests look at those as well. The text and type helpers are
 * tested on their own, from tables of cases.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "model/objects/TDict_item.h"
#include "model/objects/TTyp.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/definitions/ttyp_sady.h"
#include "project/integrity/CheckIntegrity.h"
#include "reveng/engines/InterbaseFixture.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/engines/interbase/InterbaseTypes.h"

namespace zentaro::testing {
namespace {

using namespace interbase;

class InterbaseEngine : public ::testing::Test, public InterbaseFixture {};

// Keeps its own copy of each line, since the string_view passed in need not outlive the call.
class IntegrityLines : public IntegrityLog {
public:
    void Writeln(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// The place follows from the row number k, not from the number of entities made: x = 70 + 70 * (k
// % 6) and y = 70 + 100 * (k / 6) + 5 * (k % 6). T13 is in column 1 of row 2, so it stands at 140,
// 275. The unticked T1 would have stood at 140, 75, and T2 does not move up into the gap.
TEST_F(InterbaseEngine, TablesFillAGridOfSixWhereUntickedTablesLeaveTheirPlaceEmpty) {
    for (int k = 0; k < 14; ++k) {
        Table("T" + std::to_string(k), k != 1);
    }
    engine.Run();
    EXPECT_EQ(p.model.Entities.Count(), 13);
    const std::pair<const char*, Point> expected[] = {
        {"T0", {70, 70}}, {"T5", {420, 95}}, {"T6", {70, 170}}, {"T13", {140, 275}}, {"T2", {210, 80}}};
    for (const auto& [name, position] : expected) {
        EXPECT_EQ(Entity(name).POSITION, position) << name;
    }
    // The catalogue row keeps a pointer to the entity made from it; null marks a table that was
    // not converted.
    EXPECT_EQ(engine.Relations.As<Relation>(0).entity, &Entity("T0"));
    EXPECT_EQ(engine.Relations.As<Relation>(1).entity, nullptr);
    EXPECT_TRUE(Logged("Entity T13"));
}

// A domain with a name of its own becomes a dictionary type, while RDB$TOTAL and RDB$GRID are
// resolved into the columns that use them. That leaves two dictionary types, MONEY and SIZES, in
// the order their rows were added.
TEST_F(InterbaseEngine, DomainsBecomeDictionaryTypesThatUserDomainColumnsReferToAndArraysKeepTheirBounds) {
    Field& money = Domain("MONEY", 8, 4, -2);
    money.defaultSource = "DEFAULT 0";
    money.validationSource = "CHECK (VALUE >= 0)";
    money.nullFlag = 1;
    Table("ITEM");
    Column("ITEM", "PRICE", "MONEY");
    RelationField& count = IntColumn("ITEM", "QTY");
    count.defaultSource = "default 1";
    count.nullFlag = 1;
    Domain("RDB$TOTAL", 8).computedSource = "(PRICE * QTY)";
    Column("ITEM", "TOTAL", "RDB$TOTAL");
    Domain("RDB$GRID", 8).bounds = "0:2, 1:3";
    Column("ITEM", "GRID", "RDB$GRID");
    Domain("SIZES", 8).bounds = "5";
    engine.Run();

    ASSERT_EQ(p.model.DictTypes.Count(), 2);
    EXPECT_EQ(p.model.DictTypes.GetItem(1)->DEF, "[5]");
    const TDict_item& domain = *p.model.DictTypes.GetItem(0);
    EXPECT_EQ(domain.NAME, "MONEY");
    EXPECT_EQ(domain.DICTNAME, "MONEY");
    EXPECT_EQ(domain.DATATYPEID, kNumeric);
    // The row gives no precision, so the 9 comes from the integer type 8 and the scale of -2
    // becomes two decimals.
    EXPECT_EQ(domain.LENGTH, 9);
    EXPECT_EQ(domain.DECIMAL, 2);
    // The stored sources carry their keywords, which the model leaves out: DEFAULT 0 becomes 0,
    // and CHECK (VALUE >= 0) also loses its outer parentheses. The lower-case "default 1" of QTY
    // shows that the keyword is matched in either case.
    EXPECT_EQ(domain.DEFAULT, "0");
    EXPECT_EQ(domain.CHECK, "VALUE >= 0");
    EXPECT_EQ(domain.DEF2, "Not Null");

    const TAtribut& price = Attribute("ITEM", "PRICE");
    // A column refers either to a data type or to a dictionary type, and the other id stays 0.
    // Compare QTY below, where it is the other way round.
    EXPECT_EQ(price.DATATYPEID, 0);
    EXPECT_EQ(price.DICTTYPEID, domain.ID);
    const TAtribut& qty = Attribute("ITEM", "QTY");
    EXPECT_EQ(qty.DATATYPEID, kInteger);
    EXPECT_EQ(qty.DICTTYPEID, 0);
    EXPECT_EQ(qty.DEFAULT, "1");
    EXPECT_TRUE(qty.NOTNULL);
    const TAtribut& total = Attribute("ITEM", "TOTAL");
    EXPECT_EQ(total.DATATYPEID, kComputed);
    EXPECT_EQ(total.LENGTH, 0);
    // The trailing blank belongs to the generated text and is compared exactly.
    EXPECT_EQ(total.USERDATATYPE, "Computed by (PRICE * QTY) ");
    EXPECT_EQ(Attribute("ITEM", "GRID").DEF, "[0:2, 1:3]");
    EXPECT_TRUE(Logged("Domain MONEY"));
}

// The character set id comes from the domain row, the collation id from the column row, and the
// two together find the Collation row with the names. OWN says nothing itself because its
// dictionary type already does, and BIN stays empty because a blob of this kind takes no character
// set, although its row has an id.
TEST_F(InterbaseEngine, CharacterSetsAndCollationsOnlyWhereAskedAndNotOverADomainsOwn) {
    auto& utf8 = Add<Collation>(engine.Collations);
    utf8.characterSetId = 4;
    utf8.collationId = 1;
    utf8.characterSetName = "UTF8";
    utf8.collationName = "UNICODE";
    Field& name = Domain("NAME", 37, 40);
    name.characterSetId = 4;
    name.collationId = 1;
    Table("T");
    Column("T", "OWN", "NAME");
    Domain("RDB$T_TEXT", 37, 20).characterSetId = 4;
    Column("T", "TEXT", "RDB$T_TEXT").collationId = 1;
    Domain("RDB$T_BIN", 261, 80).characterSetId = 4;
    Column("T", "BIN", "RDB$T_BIN").collationId = 1;
    // Both switches are set before Run, as the names are wanted only on request.
    engine.LoadCollation = engine.LoadCharacterSet = true;
    engine.Run();

    const TDict_item& domain = *p.model.DictTypes.GetItem(0);
    EXPECT_EQ(domain.DEF, "Character set UTF8");
    EXPECT_EQ(domain.DEF2, "Collate UNICODE");
    EXPECT_EQ(Attribute("T", "OWN").DEF, "");
    EXPECT_EQ(Attribute("T", "TEXT").DEF, "Character set UTF8");
    EXPECT_EQ(Attribute("T", "TEXT").DEF2, "Collate UNICODE");
    EXPECT_EQ(Attribute("T", "BIN").DEF, "");
}

TEST_F(InterbaseEngine, TheDatabasesCharacterSetAndDefaultCollationsGoUnsaid) {
    // Collation ids repeat between character sets: 0 is UTF8 in one and WIN1250 in the other. A
    // lookup by collation id alone would mix them up.
    const std::tuple<int32_t, const char*, const char*> collations[] = {
        {0, "UTF8", "UTF8"}, {1, "UTF8", "UNICODE_CI"}, {0, "WIN1250", "WIN1250"}};
    for (const auto& [id, set, name] : collations) {
        auto& c = Add<Collation>(engine.Collations);
        c.characterSetId = std::string(set) == "UTF8" ? 4 : 51;
        c.collationId = id;
        c.characterSetName = set;
        c.collationName = name;
    }
    engine.DatabaseCharacterSet = "UTF8";
    Table("T");
    struct Case {
        const char* column;
        int32_t characterSet, collation;
        const char* def;
        const char* def2;
    };
    // PLAIN has the database's own set and that set's default collation, so nothing is written.
    // CASELESS differs in the collation only and LATIN in the set only, and each names just the
    // part that differs.
    const Case cases[] = {{"PLAIN", 4, 0, "", ""},
                          {"CASELESS", 4, 1, "", "Collate UNICODE_CI"},
                          {"LATIN", 51, 0, "Character set WIN1250", ""}};
    for (const Case& c : cases) {
        Domain(std::string("RDB$") + c.column, 37, 20).characterSetId = c.characterSet;
        Column("T", c.column, std::string("RDB$") + c.column).collationId = c.collation;
    }
    engine.LoadCollation = engine.LoadCharacterSet = true;
    engine.Run();
    for (const Case& c : cases) {
        EXPECT_EQ(Attribute("T", c.column).DEF, c.def) << c.column;
        EXPECT_EQ(Attribute("T", c.column).DEF2, c.def2) << c.column;
    }
}

// One pair is removed at most, and only if the first parenthesis is closed by the last character.
// In "(a > 0) OR (b > 0)" it closes before the OR, so stripping both ends would leave "a > 0) OR
// (b > 0", which is broken. Text that never closes its parenthesis comes back unchanged, as does
// an empty one.
TEST(InterbaseTexts, ParenthesesAroundTheWholeCheckGoAndNoOthers) {
    const std::pair<const char*, const char*> cases[] = {
        {"(VALUE >= 0)", "VALUE >= 0"},
        {"((VALUE >= 0))", "(VALUE >= 0)"},
        {"(a > 0) OR (b > 0)", "(a > 0) OR (b > 0)"},
        {"(VALUE IN (')', '('))", "VALUE IN (')', '(')"},
        {"(x = ')')  AND (y = 1)", "(x = ')')  AND (y = 1)"},
        {"VALUE > 0", "VALUE > 0"},
        {"(unclosed", "(unclosed"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(WithoutEnclosingParentheses(text), expected) << text;
    }
}

// Quotes are added where the plain spelling would mean something else. Bin reads as an ordinary
// identifier, which a server folds to BIN, so it is kept as "Bin". A name with a blank, an
// apostrophe, a leading digit or a letter outside ASCII cannot be taken for such an identifier and
// stays as it is. A name that itself starts and ends with quotes gets a further pair, with its own
// quotes doubled. The \xC8 literal is split because the a after it would be read as another hex
// digit.
TEST(InterbaseTexts, NamesAServerFoldsOrReadsAsOthersAreKeptQuoted) {
    const std::pair<const char*, const char*> cases[] = {
        {"CUSTOMER", "CUSTOMER"},
        {"G_1$", "G_1$"},
        {"Bin", "\"Bin\""},
        {"g_Invoice", "\"g_Invoice\""},
        {"odd Name", "odd Name"},
        {"it's", "it's"},
        {"\xC8"
         "as",
         "\xC8"
         "as"},
        {"\"Q\"", "\"\"\"Q\"\"\""},
        {"1a", "1a"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(ModelName(name), expected) << name;
    }
}

// The version matters for the date and time types: 35 is a Date for versions 0 and 1 and a
// TimeStamp from 2, while 13 becomes Time only for version 3 and a Char(10) for 2.
TEST(InterbaseTypeMap, CatalogueTypesByVersion) {
    struct Case {
        int32_t type, subType, scale, precision;
        uint8_t version;
        int32_t id, length, decimal;
        const char* text;
        const char* unknown;
    };
    // For the integer types, sub type 1 gives Numeric and 2 gives Decimal, with the scale negated
    // into decimals. A precision of 0 falls back on the width of the type: 4 digits for type 7, 9
    // for type 8 and 18 for type 16. So 7 with scale -1 is Numeric(4,1), but with sub type 1,
    // scale -4 and precision 5 it is Numeric(5,4).
    const Case cases[] = {
        {7, 0, 0, 0, 3, kSmallInt, 0, 0, "SmallInt", ""},
        {7, 0, -1, 0, 3, kNumeric, 4, 1, "Numeric(4,1)", ""},
        {8, 0, -2, 0, 0, kNumeric, 9, 2, "Numeric(9,2)", ""},
        {8, 2, -2, 9, 3, kDecimal, 9, 2, "Decimal(9,2)", ""},
        {8, 1, -2, 7, 3, kNumeric, 7, 2, "Numeric(7,2)", ""},
        {7, 1, -4, 5, 3, kNumeric, 5, 4, "Numeric(5,4)", ""},
        {7, 2, 0, 3, 3, kDecimal, 3, 0, "Decimal(3,0)", ""},
        {16, 1, -2, 9, 3, kNumeric, 9, 2, "Numeric(9,2)", ""},
        {16, 2, -3, 12, 3, kDecimal, 12, 3, "Decimal(12,3)", ""},
        {16, 0, 0, 0, 3, kNumeric, 18, 0, "Numeric(18,0)", ""},
        {27, 0, 0, 0, 3, kDouble, 0, 0, "Double precision", ""},
        {35, 0, 0, 0, 0, kDate, 0, 0, "Date", ""},
        {35, 0, 0, 0, 1, kDate, 0, 0, "Date", ""},
        {35, 0, 0, 0, 2, kTimeStamp, 0, 0, "TimeStamp", ""},
        {35, 0, 0, 0, 3, kTimeStamp, 0, 0, "TimeStamp", ""},
        {13, 0, 0, 0, 2, kChar, 10, 0, "Char(10)", ""},
        {13, 0, 0, 0, 3, kTime, 0, 0, "Time", ""},
        {261, 1, 0, 0, 3, kTextBlob, 0, 0, "Blob sub_type 1", ""},
        {261, 0, 0, 0, 3, kBlob, 80, 0, "Blob(80,0)", ""},
        {23, 0, 0, 0, 3, kChar, 20, 0, "Boolean", "Boolean"},
    };
    for (const Case& c : cases) {
        Field field;
        field.fieldType = c.type;
        field.fieldSubType = c.subType;
        field.fieldScale = c.scale;
        field.fieldPrecision = c.precision;
        // Set for each case, though only the blob of sub type 0 shows it, as Blob(80,0); the text
        // blob and the other types must not pick it up as a length.
        field.segmentLength = 80;
        const MappedType mapped = MapFieldType(field, c.version);
        const std::string where =
            std::to_string(c.type) + "/" + std::to_string(c.subType) + " on " + std::to_string(c.version);
        EXPECT_EQ(mapped.dataTypeId, c.id) << where;
        EXPECT_EQ(mapped.length, c.length) << where;
        EXPECT_EQ(mapped.decimal, c.decimal) << where;
        EXPECT_EQ(mapped.typeText, c.text) << where;
        EXPECT_EQ(mapped.unknownName, c.unknown) << where;
    }
}

// An increment of 1 is the ordinary step, so G_PLAIN loses nothing and must not be logged; G_STEP
// with 10 would behave differently in the new database.
TEST_F(InterbaseEngine, WhatNewerServersAddIsLoggedAsLeftOut) {
    Table("T");
    IntColumn("T", "ID").identity = true;
    auto& stepping = Add<Generator>(engine.Generators);
    stepping.generatorName = "G_STEP";
    stepping.increment = 10;
    auto& plain = Add<Generator>(engine.Generators);
    plain.generatorName = "G_PLAIN";
    plain.increment = 1;
    engine.Run();
    EXPECT_TRUE(Logged("T.ID: identity left out"));
    EXPECT_TRUE(Logged("Generator G_STEP: the increment 10 left out"));
    EXPECT_FALSE(Logged("G_PLAIN"));
}

// The column still gets a usable type, Char(20), while the server's own name for it is kept as the
// user data type. The log has to name the column so that it can be found and corrected.
TEST_F(InterbaseEngine, AnUnknownTypeKeepsItsNameInTheUserTypeAndSaysSo) {
    Table("T");
    Domain("RDB$T_FLAG", 23);
    Column("T", "FLAG", "RDB$T_FLAG");
    engine.Run();
    const TAtribut& flag = Attribute("T", "FLAG");
    EXPECT_EQ(flag.DATATYPEID, kChar);
    EXPECT_EQ(flag.LENGTH, 20);
    EXPECT_EQ(flag.USERDATATYPE, "Boolean");
    EXPECT_TRUE(Logged("T.FLAG")) << ::testing::PrintToString(log);
}

// The Firebird definition stands for a user's copy of an InterBase one that gained a boolean type.
TEST(InterbaseBoolean, ABooleanTakesTheTargetsBooleanTypeWhereItsDefinitionHasOne) {
    InterbaseFixture f(520);
    f.Table("T");
    f.Domain("D_FLAG", 23);
    // The column row is added before the domain row it names, so the engine has to look domains up
    // once the rows are complete, not in the order they were added.
    f.Column("T", "FLAG", "RDB$T_FLAG");
    f.Domain("RDB$T_FLAG", 23);
    f.Column("T", "SET_FLAG", "D_FLAG");
    f.engine.Run();
    // Looked up by transform code rather than by a fixed id, so the test follows whatever id the
    // definition gives its boolean type.
    const TTyp* boolean = f.p.model.TypeSet()->DataTypes.FindByTransformCode("BOOL");
    ASSERT_NE(boolean, nullptr);
    const TAtribut& flag = f.Attribute("T", "FLAG");
    EXPECT_EQ(flag.DATATYPEID, boolean->ID);
    EXPECT_EQ(flag.LENGTH, 0);
    EXPECT_EQ(flag.USERDATATYPE, "");
    const TDict_item* domain = f.p.model.DictTypes.GetItem(0);
    ASSERT_NE(domain, nullptr);
    EXPECT_EQ(domain->DATATYPEID, boolean->ID);
    EXPECT_EQ(domain->USERDATATYPE, "");
    for (const std::string& line : f.log) {
        EXPECT_EQ(line.find("Char(20)"), std::string::npos) << line;
    }
}

// The number of columns decides the form: one column sets the UNIQUE flag and constraint name on
// the attribute, several make an alternate key. UQ_GONE names a table that was not read and UQ_BX
// a column that T lacks, so neither makes a key, and the constraints after them must still be
// reached.
TEST_F(InterbaseEngine, UniqueConstraintsAfterOneOfAnUnreadTableAreStillConverted) {
    Table("T");
    IntColumn("T", "A");
    IntColumn("T", "B");
    IntColumn("T", "C");
    Unique("UQ_GONE", "MISSING", {"X"});
    Unique("UQ_A", "T", {"A"});
    Unique("UQ_BC", "T", {"B", "C"});
    Unique("UQ_BX", "T", {"B", "X"});
    Check("CK_A", "T", "check (A > 0)");
    // Names the server made are no names of the model: a new database makes its own.
    IntColumn("T", "D");
    IntColumn("T", "E");
    Unique("INTEG_12", "T", {"D"});
    Unique("RDB$7", "T", {"D", "E"});
    Check("INTEG_13", "T", "check (E < 9)");
    engine.Run();

    EXPECT_TRUE(Logged("UQ_GONE"));
    EXPECT_TRUE(Attribute("T", "A").UNIQUE);
    EXPECT_EQ(Attribute("T", "A").UNIQUECONSTRAINT, "UQ_A");
    EXPECT_FALSE(Attribute("T", "B").UNIQUE);
    // Only UQ_BC and RDB$7 are left as alternate keys. B alone is not unique, since only the pair
    // B, C is.
    ASSERT_EQ(p.model.AlterKeys.Count(), 2);
    EXPECT_EQ(p.model.AlterKeys.GetItem(0)->NAME, "UQ_BC");
    EXPECT_EQ(p.model.GetAlterKeyColumns(p.model.AlterKeys.GetItem(0)->ID), "B,C");
    EXPECT_TRUE(Attribute("T", "D").UNIQUE);
    // The flag is kept but the name INTEG_12 is dropped, so that the server is free to choose one.
    EXPECT_EQ(Attribute("T", "D").UNIQUECONSTRAINT, "");
    EXPECT_EQ(p.model.AlterKeys.GetItem(1)->ALTERKEYNAME, "");
    EXPECT_EQ(p.model.GetAlterKeyColumns(p.model.AlterKeys.GetItem(1)->ID), "D,E");
    // Check constraints are written as statements in the entity's own script text. INTEG_13 loses
    // its name there too, so its statement has no constraint clause.
    EXPECT_EQ(Lines(Entity("T").USERTRIGGER),
              "alter table \"T\" add constraint \"CK_A\" check (A > 0);\nalter table \"T\" add check (E < 9);\n");
    // A check must not appear a second time as a code object beside the statement above.
    EXPECT_EQ(Code("CHECK_CK_A"), nullptr);
}

// PARENT (ID, CODE unique) with children by key, by unique column, by a migrated column and by a
// composite key whose second column is no key.
class InterbaseForeignKeys : public InterbaseEngine {
protected:
    // PARENT_ID is part of the primary key of CHILD and PARENT_CODE is not, which makes the
    // difference between an identifying and a non-identifying relationship below. Tests name the
    // parent's key as PK_PARENT or UQ_CODE, and PARENT is added first, so it is row 0 of the
    // relations.
    void SetUp() override {
        Table("PARENT");
        IntColumn("PARENT", "ID");
        IntColumn("PARENT", "CODE");
        IntColumn("PARENT", "NOTE");
        PrimaryKey("PARENT", {"ID"});
        Unique("UQ_CODE", "PARENT", {"CODE"});
        Table("CHILD");
        IntColumn("CHILD", "ID");
        IntColumn("CHILD", "PARENT_ID");
        IntColumn("CHILD", "PARENT_CODE");
        PrimaryKey("CHILD", {"ID", "PARENT_ID"});
    }
    // Null when no relationship has the name, so callers check the pointer with an ASSERT before
    // they use it.
    TRelace* Relation(const std::string& name) const {
        for (TRelace* r : p.model.Relations.Items()) {
            if (r->NAME == name) {
                return r;
            }
        }
        return nullptr;
    }
};

// The parent key named by the constraint decides the kind of relationship: PK_PARENT gives one by
// primary key, UQ_CODE one by unique attribute, which must also record the id of that attribute.
TEST_F(InterbaseForeignKeys, KeyAndUniqueColumnBecomeRelationships) {
    RefConstraint& byKey = ForeignKey("FK_KEY", "CHILD", {"PARENT_ID"}, "PK_PARENT");
    // The blanks stand for a padded catalogue column; the rule has to be recognised in spite of
    // them. CASCADE is 3 in the model and SET NULL is 1.
    byKey.deleteRule = "CASCADE    ";
    byKey.updateRule = "SET NULL";
    ForeignKey("FK_CODE", "CHILD", {"PARENT_CODE"}, "UQ_CODE");
    engine.Run();

    const TRelace* key = Relation("FK_KEY");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->FKCONSTRAINT, "FK_KEY");
    EXPECT_EQ(key->TYPE, TRelace::kIdentifying);
    EXPECT_EQ(key->PARENTDELETEINTEGRITY, 3);
    EXPECT_EQ(key->PARENTUPDATEINTEGRITY, 1);
    EXPECT_TRUE(Entity("CHILD").DEPENDENT);
    const TAtribut& parentId = Attribute("CHILD", "PARENT_ID");
    EXPECT_EQ(parentId.ATTRFKID, Attribute("PARENT", "ID").ID);
    EXPECT_EQ(parentId.RELATIONFKID, key->ID);
    EXPECT_EQ(parentId.ENTITYFKID, Entity("PARENT").ID);
    // A migrated column takes the name of its parent column, and its own name is kept as the role
    // name. Both are needed to get PARENT_ID back.
    EXPECT_EQ(parentId.NAME, "ID");
    EXPECT_EQ(parentId.ROLENAME, "PARENT_ID");

    const TRelace* code = Relation("FK_CODE");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->KEYTYPE, TRelace::kUniqueAttribute);
    EXPECT_EQ(code->ATTRIBUTEKEYID, Attribute("PARENT", "CODE").ID);
    EXPECT_EQ(code->TYPE, TRelace::kNonIdentifying);
    EXPECT_EQ(Attribute("CHILD", "PARENT_CODE").RELATIONFKID, code->ID);
}

// Both names would be fk_CHILD_PARENT, so the second one made gets the suffix _2. The order goes
// by column name, not by row: PARENT_CODE sorts before PARENT_ID and takes the plain name,
// although its constraint was added last.
TEST_F(InterbaseForeignKeys, KeysTheServerNamedGoUnnamedUnderNamesMadeOnce) {
    ForeignKey("INTEG_21", "CHILD", {"PARENT_ID"}, "PK_PARENT");
    ForeignKey("INTEG_22", "CHILD", {"PARENT_CODE"}, "UQ_CODE");
    engine.Run();

    ASSERT_EQ(p.model.Relations.Count(), 2);
    // Made in the order of their columns, which another database made by the same script keeps.
    const TRelace* first = Relation("fk_CHILD_PARENT");
    const TRelace* second = Relation("fk_CHILD_PARENT_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The made-up name serves the model only; the constraint name stays empty, so nothing is
    // claimed that the server chose by itself.
    EXPECT_EQ(first->FKCONSTRAINT, "");
    EXPECT_EQ(second->FKCONSTRAINT, "");
    EXPECT_EQ(first->KEYTYPE, TRelace::kUniqueAttribute);  // PARENT_CODE
    EXPECT_EQ(second->KEYTYPE, TRelace::kPrimaryKey);      // PARENT_ID
}

// An attribute has room for one reference only, so a second foreign key on PARENT_ID cannot become
// a relationship. Such keys are written as statements instead, so that the constraint is not lost.
TEST_F(InterbaseForeignKeys, ForeignKeysTheModelCannotHoldStayAsTextWithNoReferenceLeft) {
    ForeignKey("FK_KEY", "CHILD", {"PARENT_ID"}, "PK_PARENT");
    // the same column a second time, to the key again
    ForeignKey("FK_AGAIN", "CHILD", {"PARENT_ID"}, "PK_PARENT");
    // a key pair, then a pair whose parent column is no key
    Unique("UQ_ID_NOTE", "PARENT", {"ID", "NOTE"});
    // PARENT_CODE goes to ID, which is a key, and ID goes to NOTE, which is none by itself. The
    // relationship cannot be completed at the second pair, so what the first pair set on
    // PARENT_CODE has to be undone.
    ForeignKey("FK_MIXED", "CHILD", {"PARENT_CODE", "ID"}, "UQ_ID_NOTE");
    engine.Run();

    ASSERT_EQ(p.model.Relations.Count(), 1);
    EXPECT_NE(Relation("FK_KEY"), nullptr);
    EXPECT_EQ(Lines(Entity("CHILD").USERTRIGGER),
              "alter table \"CHILD\" add constraint \"FK_AGAIN\" foreign key (\"PARENT_ID\") references "
              "\"PARENT\"(\"ID\");\n"
              "alter table \"CHILD\" add constraint \"FK_MIXED\" foreign key (\"PARENT_CODE\", \"ID\") references "
              "\"PARENT\"(\"ID\", \"NOTE\");\n");
    const TAtribut& code = Attribute("CHILD", "PARENT_CODE");
    // After the removal the column is as it was: no ids, its own name and no role name. A leftover
    // id would point to a relationship that no longer exists.
    EXPECT_EQ(code.ATTRFKID, 0);
    EXPECT_EQ(code.RELATIONFKID, 0);
    EXPECT_EQ(code.NAME, "PARENT_CODE");
    EXPECT_EQ(code.ROLENAME, "");
    EXPECT_TRUE(Logged("Deleting relationship"));
    IntegrityLines integrity;
    CheckIntegrity(p.model, integrity);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(integrity.lines.empty()) << integrity.lines.front();
}

TEST_F(InterbaseForeignKeys, UntickedTablesTakeNoPartInRelationships) {
    ForeignKey("FK_KEY", "CHILD", {"PARENT_ID"}, "PK_PARENT");
    // Row 0 is PARENT. The type needs its namespace here because the fixture's Relation method
    // hides the plain name.
    engine.Relations.As<interbase::Relation>(0).selected = false;
    engine.Run();
    EXPECT_EQ(p.model.Relations.Count(), 0);
    EXPECT_EQ(Attribute("CHILD", "PARENT_ID").ATTRFKID, 0);
}

// Dialect 3 quotes names and doubles a quote inside them, so A"B becomes "A""B"; dialect 1 writes
// names as they stand. The apostrophe in the exception message is doubled in both, as it would end
// the string literal in either.
TEST_F(InterbaseEngine, ScriptTextsQuoteNamesOnlyInDialectThreeAndDoubleWhatWouldEndThem) {
    for (const uint8_t type : {interbase::tRevInterb::kDialect1, interbase::tRevInterb::kDialect3}) {
        // A fixture of its own for each round, so that neither rows nor script texts carry over
        // from the other dialect.
        InterbaseFixture f(type == interbase::tRevInterb::kDialect3 ? 120 : 130, type);
        f.Table("A\"B");
        f.IntColumn("A\"B", "ID");
        auto& e = f.Add<Exception>(f.engine.Exceptions);
        e.exceptionName = "E_NO";
        e.message = "can't do";
        f.Add<Generator>(f.engine.Generators).generatorName = "G_ID";
        auto& counted = f.Add<Generator>(f.engine.Generators);
        counted.generatorName = "G_NO";
        // Larger than a 32-bit integer can hold, so it shows that the value is not cut on its way
        // into the script. G_ID has no value set and therefore gets no "set generator" line.
        counted.value = 9000000000;
        f.TriggerRow("TR", "A\"B", 1, "AS BEGIN END", 2);
        f.engine.Run();
        if (type == interbase::tRevInterb::kDialect3) {
            EXPECT_EQ(f.Lines(f.p.model.SCRIPTBEFORE),
                      "create exception \"E_NO\" 'can''t do' ;\n"
                      "create generator \"G_ID\" ;\n"
                      "create generator \"G_NO\" ;\n"
                      "set generator \"G_NO\" to 9000000000 ;\n");
            EXPECT_EQ(f.Source("TR"),
                      "create trigger \"TR\" \n for \"A\"\"B\"\nBefore Insert\n Position 2\n "
                      "AS BEGIN END\n");
        } else {
            EXPECT_EQ(f.Lines(f.p.model.SCRIPTBEFORE),
                      "create exception E_NO 'can''t do' ;\n"
                      "create generator G_ID ;\n"
                      "create generator G_NO ;\n"
                      "set generator G_NO to 9000000000 ;\n");
            EXPECT_EQ(f.Source("TR"), "create trigger TR \n for A\"B\nBefore Insert\n Position 2\n AS BEGIN END\n");
        }
    }
}

// The type number plus one holds the moment in its lowest bit, 0 for before and 1 for after, and
// then two bits for each action: 1 insert, 2 update, 3 delete. For 17 that is 18, binary 10010:
// before, insert, update. For 114 it is 115, binary 1110011: after, insert, update, delete.
TEST_F(InterbaseEngine, TriggersOfTablesOnlyWithEveryActionTheyFireOn) {
    Table("T");
    Add<View>(engine.Views).relationName = "V";
    const std::pair<int32_t, const char*> kinds[] = {{1, "Before Insert"},
                                                     {6, "After Delete"},
                                                     {17, "Before Insert or Update"},
                                                     {25, "Before Insert or Delete"},
                                                     {27, "Before Update or Delete"},
                                                     {114, "After Insert or Update or Delete"}};
    for (const auto& [type, kind] : kinds) {
        TriggerRow("TR" + std::to_string(type), "T", type, "AS BEGIN END");
    }
    // Neither a view nor a system table becomes an entity, so these two triggers have nothing to
    // belong to and are left out.
    TriggerRow("ON_VIEW", "V", 1, "AS BEGIN END");
    TriggerRow("ON_SYSTEM", "RDB$PAGES", 1, "AS BEGIN END");
    TriggerRow("SLEEPING", "T", 3, "AS BEGIN END", 4).inactive = true;
    engine.Run();
    EXPECT_NE(Source("SLEEPING").find("\nInactive Before Update\n Position 4\n"), std::string::npos)
        << Source("SLEEPING");
    for (const auto& [type, kind] : kinds) {
        const std::string source = Source("TR" + std::to_string(type));
        // The line breaks on both sides matter: without them "Before Insert" would also be found
        // in "Before Insert or Update".
        EXPECT_NE(source.find(std::string("\n") + kind + "\n"), std::string::npos) << source;
        EXPECT_EQ(Code("TR" + std::to_string(type))->ENTITYID, Entity("T").ID);
    }
    EXPECT_EQ(Code("ON_VIEW"), nullptr);
    EXPECT_EQ(Code("ON_SYSTEM"), nullptr);
}

// Parameter type 0 is an input and 1 an output, and each kind is numbered from 0. B refers to a
// domain that was not read, so the domain's name is written in place of a type and logged, and the
// list must still get its closing parenthesis.
TEST_F(InterbaseEngine, ProcedureParameterListsCloseAlsoWhenADomainIsMissing) {
    auto& p1 = Add<Procedure>(engine.Procedures);
    p1.procedureName = "ADD_IT";
    p1.procedureInputs = 2;
    p1.procedureOutputs = 1;
    p1.procedureSource = "begin r = a + b; end";
    Domain("RDB$P1", 8);
    const auto parameter = [&](const char* name, int32_t type, int32_t number, const char* source) {
        auto& q = Add<ProcedureParameter>(engine.ProcedureParameters);
        q.procedureName = "ADD_IT";
        q.parameterName = name;
        q.parameterType = type;
        q.parameterNumber = number;
        q.fieldSource = source;
    };
    parameter("A", 0, 0, "RDB$P1");
    parameter("B", 0, 1, "UNREAD_DOMAIN");
    parameter("R", 1, 0, "RDB$P1");
    // A procedure inside a package cannot stand alone, so it is logged and not converted.
    auto& packaged = Add<Procedure>(engine.Procedures);
    packaged.procedureName = "IN_PACK";
    packaged.packageName = "PACK";
    engine.Run();

    EXPECT_EQ(Source("ADD_IT"),
              "create procedure \"ADD_IT\"   ( \"A\" Integer ,\n  \"B\" UNREAD_DOMAIN ) \n"
              "   Returns ( \"R\" Integer  ) \n as \nbegin r = a + b; end\n");
    EXPECT_EQ(Code("ADD_IT")->TYPE, TTrigger::kProcedure);
    EXPECT_TRUE(Logged("UNREAD_DOMAIN"));
    EXPECT_EQ(Code("IN_PACK"), nullptr);
    EXPECT_TRUE(Logged("IN_PACK"));
}

// The column list needs names only: the domains RDB$1 and RDB$2 are never added, and the statement
// is complete without them.
TEST_F(InterbaseEngine, ViewsListTheirColumns) {
    auto& v = Add<View>(engine.Views);
    v.relationName = "V";
    v.viewSource = "select a, b from t";
    Column("V", "A", "RDB$1");
    Column("V", "B", "RDB$2");
    engine.Run();
    EXPECT_EQ(Source("V"), "Create view \"V\"  (\"A\", \"B\" ) as \nselect a, b from t\n");
    EXPECT_EQ(Code("V")->TYPE, TTrigger::kView);
}

// Procedures come first, then views, and within each kind whatever is used precedes its user.
// V_TOP was added first but waits for V_MID, which waits for V_BASE. Objects of other kinds, like
// the table T, do not affect the order.
TEST_F(InterbaseEngine, ViewsAndProceduresComeAfterWhatTheyUse) {
    for (const char* name : {"V_TOP", "V_BASE", "V_MID"}) {
        Add<View>(engine.Views).relationName = name;
    }
    for (const char* name : {"P_CALLER", "P_CALLED", "P_LOOP_A", "P_LOOP_B"}) {
        Add<Procedure>(engine.Procedures).procedureName = name;
    }
    // The last two pairs form a loop that no order can satisfy. Starting from P_LOOP_A, P_LOOP_B
    // is placed first and its way back to A is ignored, so the run ends and both are written once.
    const std::pair<const char*, const char*> uses[] = {{"V_TOP", "V_MID"},       {"V_MID", "V_BASE"},
                                                        {"V_TOP", "T"},           {"P_CALLER", "P_CALLED"},
                                                        {"P_LOOP_A", "P_LOOP_B"}, {"P_LOOP_B", "P_LOOP_A"}};
    for (const auto& [dependent, used] : uses) {
        auto& d = Add<Dependency>(engine.Dependencies);
        d.dependentName = dependent;
        d.dependedOnName = used;
    }
    engine.Run();
    std::string order;
    for (const TTrigger* code : p.model.Triggers.Items()) {
        order += code->NAME + " ";
    }
    EXPECT_EQ(order, "P_CALLED P_CALLER P_LOOP_B P_LOOP_A V_BASE V_MID V_TOP ");
}

class InterbasePermissions : public InterbaseEngine {
protected:
    void SetUp() override {
        Table("T");
        Add<Role>(engine.Roles).roleName = "READER";
        const auto grant = [&](const char* user, int32_t userType, const char* privilege, const char* object,
                               int32_t objectType) {
            auto& u = Add<UserPrivilege>(engine.UserPrivileges);
            u.user = user;
            u.userType = userType;
            u.privilege = privilege;
            u.relationName = object;
            u.objectType = objectType;
        };
        grant("ANN", 8, "M", "READER", 13);
        grant("READER", 13, "S", "T", 0);
        grant("SYSDBA", 8, "S", "T", 0);
        grant("SYSDBA", 8, "I", "T", 0);
        grant("SYSDBA", 8, "R", "T", 0);
        grant("SYSDBA", 8, "S", "NOTHING", 0);
        grant("TRIG", 2, "S", "T", 0);
    }
};

// LoadPermissions is left alone here, so its default has to be off although the grants are in the
// lists.
TEST_F(InterbasePermissions, OffCreatesNoRolesUsersOrPermissions) {
    engine.Run();
    EXPECT_EQ(p.model.UserRoles.Count(), 0);
    EXPECT_EQ(p.model.Users.Count(), 0);
    EXPECT_EQ(p.model.UserRoleUsers.Count(), 0);
    EXPECT_EQ(p.model.UserPermiss.Count(), 0);
}

TEST_F(InterbasePermissions, GrantsBecomePermissionsOfUsersAndRoles) {
    engine.LoadPermissions = true;
    // An owner's own rights, grants to PUBLIC and rights on columns are no grants of the model.
    for (const char* user : {"OWNER", "PUBLIC", "ANN"}) {
        auto& u = Add<UserPrivilege>(engine.UserPrivileges);
        u.user = user;
        u.grantor = "OWNER";
        u.userType = 8;
        u.privilege = "S";
        u.relationName = "T";
        u.fieldName = std::string(user) == "ANN" ? "A" : "";
    }
    engine.Run();
    EXPECT_TRUE(Logged("Owners' own rights left out: 1"));
    EXPECT_TRUE(Logged("Grants to PUBLIC left out: 1"));
    EXPECT_TRUE(Logged("Column rights left out: 1"));
    ASSERT_EQ(p.model.UserRoles.Count(), 1);
    // ANN is still a user, through the role membership from SetUp, and SYSDBA through its grants.
    // OWNER and PUBLIC must not be added.
    ASSERT_EQ(p.model.Users.Count(), 2);
    const TUserRole& reader = *p.model.UserRoles.GetItem(0);
    const TUser* ann = p.model.Users.FindByName("ANN");
    const TUser* sysdba = p.model.Users.FindByName("SYSDBA");
    ASSERT_TRUE(ann && sysdba);
    ASSERT_EQ(p.model.UserRoleUsers.Count(), 1);
    EXPECT_EQ(p.model.UserRoleUsers.GetItem(0)->ROLEID, reader.ID);
    EXPECT_EQ(p.model.UserRoleUsers.GetItem(0)->USERID, ann->ID);
    // One permission for each owner and object: the three grants of SYSDBA on T are merged into a
    // single record with three flags set, and the other record belongs to the role READER.
    ASSERT_EQ(p.model.UserPermiss.Count(), 2);
    const TUserPermiss& ofRole = *p.model.UserPermiss.GetItem(0);
    EXPECT_EQ(ofRole.OWNERID, reader.ID);
    EXPECT_EQ(ofRole.OWNERTYPE, TUserPermiss::kOwnerRole);
    EXPECT_TRUE(ofRole.SELECT);
    EXPECT_FALSE(ofRole.INSERT);
    const TUserPermiss& ofUser = *p.model.UserPermiss.GetItem(1);
    EXPECT_EQ(ofUser.OWNERID, sysdba->ID);
    EXPECT_EQ(ofUser.OBJECTID, Entity("T").ID);
    EXPECT_EQ(ofUser.NAME, "T");
    EXPECT_TRUE(ofUser.SELECT && ofUser.INSERT && ofUser.DRI);
    EXPECT_FALSE(ofUser.DELETE);
}

}  // namespace
}  // namespace zentaro::testing
