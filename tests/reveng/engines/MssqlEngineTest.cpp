/*
 * Tests the conversion of SQL Server catalogue rows into a model. A test adds rows for tables,
 * columns, objects and keys through rows, calls engine.Run once and then checks the model and the
 * log by name. Rows refer to one another by number, such as a table's id, a column's number within
 * it or the id of a bound default, so these numbers have to agree within a test. The relationship
 * tests share a parent and a child table, and some of them also run the integrity check to see
 * that no half-undone reference stays in the model.
 */
#include <gtest/gtest.h>

#include "model/objects/TAlterKey.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/editing/ModelEditing.h"
#include "project/integrity/CheckIntegrity.h"
#include "reveng/engines/MssqlFixture.h"

namespace zentaro::testing {
namespace {

using namespace mssql;

// The catalogue fixture is no gtest class itself, so tests can also build further ones by hand,
// for another server version or with other engine switches.
class MssqlEngine : public ::testing::Test, public MssqlFixture {};

class MssqlIntegrityLines : public IntegrityLog {
public:
    // Keeps what the integrity check reports; no lines means no finding.
    void Writeln(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

std::string UserVariable(TBase& object, const std::string& name) {
    object.UserVariables().ParseLines();
    return object.UserVariables().GetString(name);
}

TRelace& OnlyRelation(const TProjekt& model) {
    // ASSERT_EQ works only in functions that return void, so the count is checked with EXPECT_EQ
    // and the first relationship is returned in either case.
    EXPECT_EQ(model.Relations.Count(), 1);
    return *model.Relations.GetItem(0);
}

TEST_F(MssqlEngine, SelectedTablesFillAGridOfSevenInListOrder) {
    for (int k = 0; k < 9; ++k) {
        // T3 is the one table that is not selected.
        rows.Table(100 + k, "T" + std::to_string(k), k != 3);
    }
    engine.Run();
    ASSERT_EQ(p.model.Entities.Count(), 8);
    // The steps are 90 in both directions. T3 takes no place, so T4 is the fourth entity at 20 + 3
    // * 90 = 290. T7 is the seventh at 20 + 6 * 90 = 560 and fills the row, and T8 starts the next
    // one at x 20 and y 20 + 90 = 110.
    const std::pair<const char*, Point> expected[] = {
        {"T0", {20, 20}}, {"T1", {110, 20}}, {"T4", {290, 20}}, {"T7", {560, 20}}, {"T8", {20, 110}}};
    for (const auto& [name, position] : expected) {
        EXPECT_EQ(Entity(name).POSITION, position) << name;
    }
    // A table that was not converted keeps no entity, which is how later steps can tell it apart.
    EXPECT_EQ(engine.Tables.As<tSpTable>(3).entity, nullptr);
    EXPECT_EQ(UserVariable(Entity("T0"), "owner"), "dbo");
    EXPECT_TRUE(Logged("Table T8"));
}

TEST_F(MssqlEngine, ColumnsKeepNullabilityIdentityAndTheirBoundDefaultAndRule) {
    rows.Table(1, "customer");
    rows.Object(50, "zero_default", "D ");
    rows.Object(51, "positive", "R ");
    // The status 0x80 marks the identity column. It lacks the nullable bit, so the attribute has
    // to come out as not null.
    rows.Column(1, 1, "id", MssqlCatalogRows::kInt, 10, 0, 0x80);
    auto& name = rows.Column(1, 2, "name", MssqlCatalogRows::kVarchar, 40, 0, MssqlCatalogRows::kNullable);
    // The column holds only the ids of its default and rule. The engine has to look them up among
    // the objects added above and store their names, here zero_default for 50 and positive for 51.
    name.cdefault = 50;
    name.domain = 51;
    rows.PrimaryKey(engine.Tables.As<tSpTable>(0), {"id"}, "pk_customer");
    engine.Run();
    TAtribut& id = Attribute("customer", "id");
    EXPECT_TRUE(id.NOTNULL);
    EXPECT_TRUE(id.PK);
    EXPECT_TRUE(id.UserVariables().GetBoolean("identity"));
    TAtribut& text = Attribute("customer", "name");
    EXPECT_FALSE(text.NOTNULL);
    EXPECT_EQ(text.LENGTH, 40);
    EXPECT_EQ(UserVariable(text, "defobject"), "zero_default");
    EXPECT_EQ(UserVariable(text, "ruleobject"), "positive");
    EXPECT_EQ(Entity("customer").PKCONSTRAINT, "pk_customer");
}

TEST_F(MssqlEngine, ATableWithoutKeyKeepsTheConstraintNameOfANewEntity) {
    rows.Table(1, "loose");
    rows.Column(1, 1, "a");
    // The expected name is taken from an entity newly added to a second model, not written out, so
    // the test goes on holding if the default name for new entities changes.
    ShippedProject fresh(160);
    const std::string expected = AddEntity(fresh.model)->PKCONSTRAINT;
    engine.Run();
    EXPECT_EQ(Entity("loose").PKCONSTRAINT, expected);
    EXPECT_FALSE(Attribute("loose", "a").PK);
}

// The first four values are the catalogue row and the version it was read from, the last three
// what the attribute has to show.
struct TypeCase {
    uint8_t version;
    int32_t xtype;
    int32_t prec, scale;
    int32_t dataType, length, decimal;
};

TEST(MssqlTypes, ColumnTypesFollowTheMapsOfTheirVersion) {
    const TypeCase cases[] = {
        {Tdma::kVersion7, 127, 19, 0, 10, 10, 0},    // bigint before 2000: char(10)
        {Tdma::kVersion7, 98, 0, 0, 10, 10, 0},      // sql_variant likewise
        {Tdma::kVersion2000, 127, 19, 0, 47, 0, 0},  // kept on 2000
        {Tdma::kVersion2000, 98, 0, 0, 190, 0, 0},   {Tdma::kVersion2000, 167, 40, 0, 20, 40, 0},  // varchar(40)
        {Tdma::kVersion2000, 231, 30, 0, 25, 30, 0},  // nvarchar(30): prec is in characters
        {Tdma::kVersion7, 108, 12, 2, 90, 12, 2},     // numeric(12,2)
        {Tdma::kVersion7, 61, 23, 3, 160, 0, 0},      // datetime takes neither
        {Tdma::kVersion2000, 240, 0, 0, 10, 10, 0},   // unknown code: char(10)
    };
    for (const TypeCase& c : cases) {
        // The version is given at construction, so each case needs a fixture of its own.
        MssqlFixture f(c.version);
        f.rows.Table(1, "t");
        f.rows.Column(1, 1, "c", c.xtype, c.prec, c.scale);
        f.engine.Run();
        const TAtribut& a = f.Attribute("t", "c");
        EXPECT_EQ(a.DATATYPEID, c.dataType) << "xtype " << c.xtype << " version " << int(c.version);
        EXPECT_EQ(a.LENGTH, c.length) << "xtype " << c.xtype;
        EXPECT_EQ(a.DECIMAL, c.decimal) << "xtype " << c.xtype;
        // The type number also has to exist in the definition the model uses; a map entry that
        // points to a missing type would otherwise pass the comparison above.
        EXPECT_NE(f.p.model.DataTypes()->FindById(a.DATATYPEID), nullptr) << "xtype " << c.xtype;
    }
}

TEST(MssqlTypes, VersionSixFiveFallsBackToTheStorageTypeThenToOneDictionaryTypePerUserType) {
    MssqlFixture f(Tdma::kVersion65);
    f.rows.Table(1, "t");
    // Sets xtype and xusertype to 0, so that the conversion has to work from type and usertype
    // alone. The precision is 8 for all five columns.
    auto column65 = [&](int32_t colid, const std::string& name, int32_t type, int32_t usertype) {
        auto& c = f.rows.Column(1, colid, name, 0, 8);
        c.xtype = c.xusertype = 0;
        c.type = type;
        c.usertype = usertype;
    };
    column65(1, "code", 39, 2);     // varchar by its user type
    column65(2, "mark", 47, 101);   // user type of char storage: the storage-type row
    column65(3, "zip1", 200, 102);  // no row at all: a dictionary type
    column65(4, "zip2", 200, 102);
    column65(5, "odd", 200, 103);  // no systypes row either: char of its prec
    // The type row for user type 102, shared by zip1 and zip2. User type 103 gets no row on
    // purpose.
    auto& zip = f.rows.Add<tSysType>(f.engine.Types);
    zip.usertype = 102;
    zip.type = 200;
    zip.length = 9;
    zip.name = "zipcode";
    f.engine.Run();
    EXPECT_EQ(f.Attribute("t", "code").DATATYPEID, 20);
    EXPECT_EQ(f.Attribute("t", "code").LENGTH, 8);
    EXPECT_EQ(f.Attribute("t", "mark").DATATYPEID, 10);
    // Two columns of the same user type must not make two dictionary types.
    ASSERT_EQ(f.p.model.DictTypes.Count(), 1);
    const TDict_item& dict = *f.p.model.DictTypes.GetItem(0);
    EXPECT_EQ(dict.NAME, "zipcode");
    EXPECT_EQ(dict.DICTNAME, "zipcode");
    EXPECT_EQ(dict.DATATYPEID, 10);
    // The length comes from the type's own row, not from the precision 8 of the columns that use
    // it.
    EXPECT_EQ(dict.LENGTH, 9);
    for (const char* name : {"zip1", "zip2"}) {
        EXPECT_EQ(f.Attribute("t", name).DICTTYPEID, dict.ID) << name;
        // A column with a dictionary type carries no data type of its own; the dictionary entry
        // decides it.
        EXPECT_EQ(f.Attribute("t", name).DATATYPEID, 0) << name;
    }
    EXPECT_EQ(f.Attribute("t", "odd").DATATYPEID, 10);
    EXPECT_EQ(f.Attribute("t", "odd").LENGTH, 8);
    EXPECT_EQ(f.Attribute("t", "odd").DICTTYPEID, 0);
}

TEST_F(MssqlEngine, UserTypesBecomeDictionaryTypesEvenUnusedAndSysnameIsDropped) {
    rows.Object(60, "zero", "D ");
    rows.Object(61, "positive", "R ");
    auto type = [&](int32_t xtype, int32_t xusertype, const std::string& name, int32_t prec) -> tSysType& {
        auto& t = rows.Add<tSysType>(engine.Types);
        t.xtype = xtype;
        t.xusertype = xusertype;
        t.name = name;
        t.prec = prec;
        t.type_owner = "dbo";
        return t;
    };
    // A base type, recognisable by xtype and xusertype being equal. It stays in the list but makes
    // no dictionary type.
    type(167, 167, "varchar", 8000);
    type(231, 256, "sysname", 128);
    auto& amount = type(108, 257, "amount", 12);
    amount.scale = 2;
    amount.allownulls = true;
    amount.tdefault = 60;
    amount.domain = 61;
    type(167, 258, "unused_code", 5);
    rows.Table(1, "t");
    auto& c = rows.Column(1, 1, "total", 108, 12, 2);
    // The link to the user type is xusertype; xtype 108 still names the storage type, so without
    // this line the column would be a plain numeric.
    c.xusertype = 257;
    engine.Run();
    // Four rows went in and sysname was removed from the list itself, which leaves 3. Of these
    // varchar is a base type, so amount and unused_code make the 2 dictionary types.
    EXPECT_EQ(engine.Types.Count(), 3);
    ASSERT_EQ(p.model.DictTypes.Count(), 2);
    TDict_item& dict = *p.model.DictTypes.GetItem(0);
    EXPECT_EQ(dict.NAME, "amount");
    EXPECT_EQ(dict.DATATYPEID, 90);
    EXPECT_EQ(dict.LENGTH, 12);
    EXPECT_EQ(dict.DECIMAL, 2);
    EXPECT_TRUE(dict.UserVariables().GetBoolean("lnulltype"));
    EXPECT_EQ(UserVariable(dict, "utypeowner"), "dbo");
    EXPECT_EQ(UserVariable(dict, "utypedefobject"), "zero");
    EXPECT_EQ(UserVariable(dict, "utyperuleobject"), "positive");
    EXPECT_EQ(p.model.DictTypes.GetItem(1)->LENGTH, 5);
    const TAtribut& total = Attribute("t", "total");
    EXPECT_EQ(total.DICTTYPEID, dict.ID);
    EXPECT_EQ(total.DATATYPEID, 0);
}

TEST_F(MssqlEngine, IndexesLeaveKeysStatisticsAndUniqueConstraintsOut) {
    auto& t = rows.Table(1, "t");
    rows.Column(1, 1, "a");
    rows.Column(1, 2, "b");
    auto index = [&](const std::string& name, int32_t indid, int32_t status) {
        auto& i = rows.Add<tSysIndex>(engine.Indexes);
        i.name = name;
        i.id = 1;
        i.indid = indid;
        i.status = status;
    };
    // Of the seven rows only ix_ba and ix_b are real indexes. Number 0 stands for the table's own
    // data and 255 for its text data. In the status, 0x800 marks a primary key, 0x1000 a unique
    // constraint and 0x40 mere statistics, while 0x2 means unique and 0x10 clustered.
    index("t", 0, 0);
    index("pk_t", 1, 0x800 | 0x2 | 0x10);
    index("ix_ba", 2, 0x2 | 0x10);
    index("_WA_Sys_a", 3, 0x40);
    index("uq_t", 4, 0x1000 | 0x2);
    index("tt", 255, 0);
    index("ix_b", 5, 0);
    // The order b, a differs from the order of the table's columns, so the checks below can tell
    // which of the two the index items follow.
    rows.IndexColumns(t, "ix_ba", {"b", "a"});
    rows.IndexColumns(t, "ix_b", {"b"});
    engine.Run();
    ASSERT_EQ(p.model.Indexes.Count(), 2);
    const TIndex& first = *p.model.Indexes.GetItem(0);
    EXPECT_EQ(first.NAME, "ix_ba");
    EXPECT_TRUE(first.UNIQUE);
    EXPECT_TRUE(first.CLUSTERED);
    EXPECT_FALSE(p.model.Indexes.GetItem(1)->UNIQUE);
    // Two items for ix_ba and one for ix_b.
    ASSERT_EQ(p.model.IndexItems.Count(), 3);
    EXPECT_EQ(p.model.IndexItems.GetItem(0)->NAME, "b");
    EXPECT_EQ(p.model.IndexItems.GetItem(0)->ATTRIBUTEID, Attribute("t", "b").ID);
    EXPECT_EQ(p.model.IndexItems.GetItem(1)->NAME, "a");
    EXPECT_TRUE(Logged("Index ix_b"));

    MssqlFixture without;
    without.engine.WithIndexes = false;
    without.rows.Table(1, "t");
    // Copies the row of ix_b, the seventh added above. That row made an index in the first run, so
    // its absence here is due to the switch.
    without.rows.Add<tSysIndex>(without.engine.Indexes) = engine.Indexes.As<tSysIndex>(6);
    without.engine.Run();
    EXPECT_EQ(without.p.model.Indexes.Count(), 0);
}

TEST_F(MssqlEngine, ConstraintsBecomeChecksDefaultsUniqueAttributesAndAlternateKeys) {
    auto& t = rows.Table(1, "t");
    rows.Table(2, "other", false);
    rows.Column(1, 1, "a");
    rows.Column(1, 2, "b");
    rows.Column(1, 3, "c");
    rows.Object(20, "ck_t", "C ", 1);
    // The third argument is the column number, 0 for a constraint of the whole table. In the
    // status, 0x20 stands for table level and 0x10 for column level, and the low digits give the
    // kind: 4 is a check, 5 a default.
    rows.Constraint(20, 1, 0, 0x20 | 4);
    rows.Text(20, "([a] > [b])");
    rows.Object(21, "ck_a", "C ", 1);
    rows.Constraint(21, 1, 1, 0x10 | 4);
    rows.Text(21, "([a] > 0)");
    rows.Object(22, "df_b", "D ", 1);
    rows.Constraint(22, 1, 2, 0x10 | 5);
    rows.Text(22, "(7)");
    // The number of columns decides the form: a unique constraint on one column becomes a mark on
    // that attribute, one on several columns an alternate key.
    rows.Unique(23, "uq_c", t, {"c"});
    rows.Unique(24, "ak_ab", t, {"a", "b"});
    rows.Object(25, "ck_other", "C ", 2);
    rows.Constraint(25, 2, 0, 0x20 | 4);  // of an unselected table
    rows.Constraint(26, 1, 0, 0x20 | 4);  // its object was not read
    engine.Run();
    // A check of the whole table belongs to no attribute, so it is kept as a statement with its
    // own batch end. The exact comparison also shows that neither ck_other nor the constraint
    // without an object has added anything.
    EXPECT_EQ(Entity("t").USERTRIGGER, (StringList{"ALTER TABLE t ADD CONSTRAINT ck_t CHECK ([a] > [b]) ", "go"}));
    EXPECT_EQ(Attribute("t", "a").CHECK, "([a] > 0)");
    EXPECT_EQ(Attribute("t", "a").CHECKCONSTRAINT, "ck_a");
    EXPECT_EQ(Attribute("t", "b").DEFAULT, "(7)");
    EXPECT_TRUE(Attribute("t", "c").UNIQUE);
    EXPECT_EQ(Attribute("t", "c").UNIQUECONSTRAINT, "uq_c");
    ASSERT_EQ(p.model.AlterKeys.Count(), 1);
    EXPECT_EQ(p.model.AlterKeys.GetItem(0)->ALTERKEYNAME, "ak_ab");
    EXPECT_EQ(p.model.AlterKeyItems.Count(), 2);
}

class MssqlRelationships : public MssqlEngine {
protected:
    // parent(id, code unique, a+b alternate key) and child(id, parent_id, ...)
    void SetUp() override {
        // Points to the rows held by the engine's list, so that tests can hand them to the key
        // builders or change their selection before the run.
        parent = &rows.Table(1, "parent");
        child = &rows.Table(2, "child");
        rows.Column(1, 1, "id");
        rows.Column(1, 2, "code");
        rows.Column(1, 3, "a");
        rows.Column(1, 4, "b");
        rows.PrimaryKey(*parent, {"id"}, "pk_parent");
        rows.Unique(30, "uq_code", *parent, {"code"});
        rows.Unique(31, "ak_ab", *parent, {"a", "b"});
        // The child gets no primary key here. Tests that need one add it, because it decides
        // whether a relationship is identifying.
        rows.Column(2, 1, "id");
        rows.Column(2, 2, "parent_id");
        rows.Column(2, 3, "code");
        rows.Column(2, 4, "a");
        rows.Column(2, 5, "b");
    }
    // True if the log holds the message as a block of five lines: an empty line, 50 stars, the
    // message, 50 stars and an empty line. The distance to the start is checked before the two
    // lines in front are read.
    bool DeletedBlock(const std::string& name) const {
        const std::string stars(50, '*');
        const auto at = std::find(log.begin(), log.end(), "Relationship " + name + " deleted");
        return at != log.end() && at - log.begin() >= 2 && *(at - 1) == stars && *(at - 2) == "" &&
               at + 2 < log.end() && *(at + 1) == stars && *(at + 2) == "";
    }
    tSpTable* parent = nullptr;
    tSpTable* child = nullptr;
};

TEST_F(MssqlRelationships, AForeignKeyToThePrimaryKeyMigratesTheColumnUnderTheParentsName) {
    rows.PrimaryKey(*child, {"id"}, "pk_child");
    // The pairs give the parent's column first and the child's second, the same order in which the
    // log line below shows them.
    rows.ForeignKey("fk_child_parent", *parent, *child, {{"id", "parent_id"}}, "pk_parent", 0, 2);
    engine.Run();
    const TRelace& r = OnlyRelation(p.model);
    EXPECT_EQ(r.PARENTENTITYID, Entity("parent").ID);
    EXPECT_EQ(r.CHILDENTITYID, Entity("child").ID);
    EXPECT_EQ(r.NAME, "fk_child_parent");
    EXPECT_EQ(r.FKCONSTRAINT, "fk_child_parent");
    // Non-identifying, because parent_id is not part of the child's primary key; for the same
    // reason the child does not become dependent.
    EXPECT_EQ(r.TYPE, TRelace::kNonIdentifying);
    EXPECT_EQ(r.KEYTYPE, TRelace::kPrimaryKey);
    EXPECT_EQ(r.PARENTUPDATEINTEGRITY, 3);
    EXPECT_EQ(r.PARENTDELETEINTEGRITY, 1);
    EXPECT_FALSE(r.PARCIALITYPARENT);
    EXPECT_TRUE(r.PARCIALITYCHILD);
    const TAtribut& fk = Attribute("child", "parent_id");
    // The migrated attribute takes over the name of the parent's attribute, and the child's own
    // column name is kept as its role name.
    EXPECT_EQ(fk.NAME, "id");
    EXPECT_EQ(fk.ROLENAME, "parent_id");
    EXPECT_EQ(fk.ATTRFKID, Attribute("parent", "id").ID);
    EXPECT_EQ(fk.RELATIONFKID, r.ID);
    EXPECT_FALSE(Entity("child").DEPENDENT);
    EXPECT_TRUE(Logged("Relationship fk_child_parent between parent and child id -> parent_id"));
}

TEST_F(MssqlRelationships, TheLastFittingColumnOfACompositeKeyDecidesTheType) {
    auto& whole = rows.Table(3, "whole");
    rows.Column(3, 1, "k1");
    rows.Column(3, 2, "k2");
    rows.PrimaryKey(whole, {"k1", "k2"}, "pk_whole");
    auto& part = rows.Table(4, "part");
    rows.Column(4, 1, "k1");
    rows.Column(4, 2, "k2");
    rows.Column(4, 3, "n");
    rows.PrimaryKey(part, {"k1", "n"}, "pk_part");
    auto& loose = rows.Table(5, "loose");
    rows.Column(5, 1, "k1");
    rows.Column(5, 2, "k2");
    rows.PrimaryKey(loose, {"k2"}, "pk_loose");
    // The columns are gone through in order and each one sets the type anew. For part, k1 lies in
    // the key and k2 does not, so the result ends as non-identifying. For loose it is the other
    // way round and ends as identifying. Changing the order of the pairs would therefore change
    // what is expected here.
    rows.ForeignKey("fk_part", whole, part, {{"k1", "k1"}, {"k2", "k2"}}, "pk_whole");
    rows.ForeignKey("fk_loose", whole, loose, {{"k1", "k1"}, {"k2", "k2"}}, "pk_whole");
    engine.Run();
    ASSERT_EQ(p.model.Relations.Count(), 2);
    const TRelace& toPart = *p.model.Relations.GetItem(0);
    const TRelace& toLoose = *p.model.Relations.GetItem(1);
    EXPECT_EQ(toPart.TYPE, TRelace::kNonIdentifying);  // k2 is no key column of part
    EXPECT_EQ(toLoose.TYPE, TRelace::kIdentifying);    // k2 is loose's key
    // The dependent mark has to agree with the final type, not with one that held for a while
    // between two columns.
    EXPECT_TRUE(Entity("loose").DEPENDENT);
    EXPECT_FALSE(Entity("part").DEPENDENT);
    EXPECT_EQ(Attribute("part", "k1").RELATIONFKID, toPart.ID);
    EXPECT_EQ(Attribute("part", "k2").RELATIONFKID, toPart.ID);
}

TEST_F(MssqlRelationships, KeysOtherThanThePrimaryOneAreFoundByTheirConstraintName) {
    // Neither key is the primary one, so the engine has to find the parent's key by the constraint
    // name in the last argument.
    rows.ForeignKey("fk_code", *parent, *child, {{"code", "code"}}, "uq_code");
    rows.ForeignKey("fk_ab", *parent, *child, {{"a", "a"}, {"b", "b"}}, "ak_ab");
    engine.Run();
    ASSERT_EQ(p.model.Relations.Count(), 2);
    const TRelace& byCode = *p.model.Relations.GetItem(0);
    EXPECT_EQ(byCode.KEYTYPE, TRelace::kUniqueAttribute);
    // What this ID refers to depends on the key type: an attribute for a unique attribute, an
    // alternate key for the relationship below.
    EXPECT_EQ(byCode.ATTRIBUTEKEYID, Attribute("parent", "code").ID);
    EXPECT_EQ(Attribute("child", "code").RELATIONFKID, byCode.ID);
    const TRelace& byKey = *p.model.Relations.GetItem(1);
    EXPECT_EQ(byKey.KEYTYPE, TRelace::kAlternateKey);
    EXPECT_EQ(byKey.ATTRIBUTEKEYID, p.model.AlterKeys.GetItem(0)->ID);
    EXPECT_EQ(Attribute("child", "b").RELATIONFKID, byKey.ID);
    // Both columns of the alternate key were matched; a pair without a match would have made the
    // relationship informative.
    EXPECT_NE(byKey.TYPE, TRelace::kInformative);
}

TEST_F(MssqlRelationships, ASecondKeyOnAMigratedColumnTurnsInformativeAndKeepsNoReference) {
    auto& other = rows.Table(3, "other");
    rows.Column(3, 1, "id");
    rows.PrimaryKey(other, {"id"}, "pk_other");
    // fk_b_other migrates other_id; fk_c_other would migrate parent_id a second time.
    rows.Column(2, 6, "other_id");
    // The order matters: fk_a_parent takes parent_id first, and fk_b_other takes a free column,
    // which shows that the parent other can be referred to normally. Only then does fk_c_other
    // meet a column that already belongs to a relationship.
    rows.ForeignKey("fk_a_parent", *parent, *child, {{"id", "parent_id"}}, "pk_parent");
    rows.ForeignKey("fk_b_other", other, *child, {{"id", "other_id"}}, "pk_other");
    rows.ForeignKey("fk_c_other", other, *child, {{"id", "parent_id"}}, "pk_other");
    engine.Run();
    ASSERT_EQ(p.model.Relations.Count(), 3);
    const TRelace& second = *p.model.Relations.GetItem(2);
    EXPECT_EQ(second.NAME, "fk_c_other");
    // The relationship stays in the model, though the log calls it deleted: it is kept as
    // informative and loses its hold on the columns.
    EXPECT_EQ(second.TYPE, TRelace::kInformative);
    EXPECT_TRUE(DeletedBlock("fk_c_other"));
    // The earlier relationship must not lose the column when the later one is undone.
    EXPECT_EQ(Attribute("child", "parent_id").RELATIONFKID, p.model.Relations.GetItem(0)->ID);
    for (const TAtribut* a : p.model.Attributes.Items()) {
        EXPECT_NE(a->RELATIONFKID, second.ID) << a->COLNAME;
    }
    MssqlIntegrityLines integrity;
    CheckIntegrity(p.model, integrity);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(integrity.lines.empty()) << integrity.lines.front();
}

TEST_F(MssqlRelationships, AnInformativeRelationshipUndoesTheColumnsItMigrated) {
    // Two columns, the second to a parent column that is no key: the first one is undone.
    rows.ForeignKey("fk_mixed", *parent, *child, {{"id", "parent_id"}, {"code", "code"}}, "pk_parent");
    engine.Run();
    const TRelace& r = OnlyRelation(p.model);
    EXPECT_EQ(r.TYPE, TRelace::kInformative);
    // Undoing means more than clearing the two references. The migration had renamed the attribute
    // to id and set its role name, so the name has to go back to parent_id and the role name to
    // empty.
    const TAtribut& undone = Attribute("child", "parent_id");
    EXPECT_EQ(undone.ATTRFKID, 0);
    EXPECT_EQ(undone.RELATIONFKID, 0);
    EXPECT_EQ(undone.NAME, "parent_id");
    EXPECT_EQ(undone.ROLENAME, "");
    MssqlIntegrityLines integrity;
    CheckIntegrity(p.model, integrity);
    EXPECT_TRUE(integrity.lines.empty()) << integrity.lines.front();
}

TEST_F(MssqlRelationships, ARecordWhoseColumnHasNoAttributeMarksTheRelationshipAndIsNamed) {
    // The child has no column row of the second name, so that pair finds no attribute. The first
    // pair fits, but must not stay migrated on its own.
    rows.ForeignKey("fk_cut", *parent, *child, {{"id", "parent_id"}, {"id", "a_column_name_longer_than_thirty"}},
                    "pk_parent");
    engine.Run();
    EXPECT_EQ(OnlyRelation(p.model).TYPE, TRelace::kInformative);
    EXPECT_TRUE(Logged("Relationship fk_cut: the column child.a_column_name_longer_than_thirty has no attribute"));
    EXPECT_EQ(Attribute("child", "parent_id").RELATIONFKID, 0);
}

TEST_F(MssqlRelationships, OnlySelectedTablesAreMatchedAndATableMayReferToItself) {
    // Deselecting the child takes away one side of fk_child_parent, so no relationship may be made
    // from it, although its rows are all there.
    child->selected = false;
    rows.Column(1, 5, "up_id");
    rows.ForeignKey("fk_child_parent", *parent, *child, {{"id", "parent_id"}}, "pk_parent");
    rows.ForeignKey("fk_up", *parent, *parent, {{"id", "up_id"}}, "pk_parent");
    engine.Run();
    const TRelace& r = OnlyRelation(p.model);
    EXPECT_EQ(r.NAME, "fk_up");
    // The parent refers to itself, so both ends are the same entity and the migrated column lies
    // beside the key it comes from. The role name up_id keeps the two apart.
    EXPECT_EQ(r.PARENTENTITYID, r.CHILDENTITYID);
    EXPECT_EQ(Attribute("parent", "up_id").ROLENAME, "up_id");
    EXPECT_EQ(Attribute("parent", "up_id").COLNAME, "up_id");
    EXPECT_EQ(std::count(reader.calls.begin(), reader.calls.end(), "LoadForeignKeys"), 1);
}

TEST_F(MssqlEngine, CodeObjectsFollowTheOwnerFilterButNotTheTableSelection) {
    rows.Table(1, "t", false);
    rows.Table(2, "u", true, "sales");
    rows.Object(10, "tr_t", "TR", 1);
    // The text of one object may be spread over several rows. The pieces are joined just as they
    // are, so the space at the start of the second one is needed.
    rows.Text(10, "create trigger tr_t on t for insert as");
    rows.Text(10, " return");
    rows.Object(11, "tr_u", "TR", 2, "sales");
    rows.Object(12, "p_dbo", "P ");
    rows.Object(13, "v_sales", "V ", 0, "sales");
    rows.Object(14, "d1", "D ");
    rows.Text(14, "create default d1 as 0");
    rows.Object(15, "r1", "R ");
    rows.Text(15, "create rule r1 as @v > 0");
    rows.Object(16, "d2", "D ");
    rows.Text(16, "create default d2 as 1");
    engine.Run();
    ASSERT_NE(Code("tr_t"), nullptr);
    // The trigger is kept although its table t was not selected; it has no entity to belong to,
    // hence 0. The trigger on u gets the ID of its entity.
    EXPECT_EQ(Code("tr_t")->ENTITYID, 0);
    EXPECT_EQ(Code("tr_t")->SOURCE, (StringList{"create trigger tr_t on t for insert as return", "go"}));
    EXPECT_EQ(Code("tr_u")->ENTITYID, Entity("u").ID);
    EXPECT_EQ(Code("p_dbo")->TYPE, TTrigger::kProcedure);
    EXPECT_EQ(Code("v_sales")->TYPE, TTrigger::kView);
    // All defaults come before the rules, whatever the order of the objects: d2 was added after r1
    // and still stands in front of it. Each statement is followed by its own go.
    EXPECT_EQ(p.model.SCRIPTBEFORE, (StringList{"create default d1 as 0", "go", "create default d2 as 1", "go",
                                                "create rule r1 as @v > 0", "go"}));

    MssqlFixture filtered;
    filtered.engine.OwnerFilter = true;
    filtered.engine.OwnerName = " SALES ";
    for (int i = 0; i < engine.Tables.Count(); ++i) {
        filtered.rows.Add<tSpTable>(filtered.engine.Tables) = engine.Tables.As<tSpTable>(i);
    }
    // Now both tables are selected, so two entities are expected although t does not belong to the
    // owner in the filter.
    filtered.engine.Tables.As<tSpTable>(0).selected = true;
    filtered.engine.Run();
    EXPECT_EQ(filtered.p.model.Entities.Count(), 2);  // the selection decides for tables
    EXPECT_EQ(filtered.Code("tr_t"), nullptr);
    EXPECT_EQ(filtered.Code("p_dbo"), nullptr);
    EXPECT_NE(filtered.Code("tr_u"), nullptr);
    EXPECT_NE(filtered.Code("v_sales"), nullptr);
}

TEST(MssqlScriptBefore, VersionSixFiveWritesNone) {
    MssqlFixture f(Tdma::kVersion65);
    // The same object that gives a statement in the test above; here the version alone has to keep
    // the script empty.
    f.rows.Object(14, "d1", "D ");
    f.rows.Text(14, "create default d1 as 0");
    f.engine.Run();
    EXPECT_TRUE(f.p.model.SCRIPTBEFORE.empty());
}

TEST_F(MssqlEngine, DescriptionsGoToSelectedTablesAndTheirColumns) {
    rows.Table(1, "t");
    rows.Table(2, "u", false);
    rows.Column(1, 1, "a");
    rows.Column(1, 2, "b");
    // smallid is the column number, 0 for the table itself. The type is 3 for a property of a
    // table and 4 for one of a column.
    auto property = [&](int32_t id, int32_t smallid, int32_t type, const std::string& name, const std::string& value) {
        auto& pr = rows.Add<TSysProperty>(engine.Properties);
        pr.id = id;
        pr.smallid = smallid;
        pr.type = type;
        pr.name = name;
        pr.value = value;
    };
    // An entity's description is a list of lines, so the text has to be split at the line break
    // without leaving the carriage return behind.
    property(1, 0, 3, "MS_Description", "Orders\r\nof customers");
    // The property name is found in lower case too.
    property(1, 2, 4, "ms_description", "second column");
    property(1, 1, 4, "Caption", "not a description");
    property(2, 0, 3, "MS_Description", "unselected");
    engine.Run();
    EXPECT_EQ(Entity("t").DESCRIPTION, (StringList{"Orders", "of customers"}));
    EXPECT_EQ(Attribute("t", "b").DESCRIPTION, "second column");
    EXPECT_EQ(Attribute("t", "a").DESCRIPTION, "");
}

TEST_F(MssqlEngine, SecurityMakesUsersRolesMembersAndOnePermissionPerGrantedRow) {
    engine.WithPermissions = true;
    rows.Table(1, "orders");
    rows.Object(2, "list_orders", "P ");
    // A row counts as a user or a role only if exactly one of the two flags is set; both and
    // neither are left out.
    auto user = [&](const std::string& name, int32_t isUser, int32_t isRole) {
        auto& u = rows.Add<tSysUser>(engine.Users);
        u.name = name;
        u.issqluser = isUser;
        u.issqlrole = isRole;
    };
    user("ann", 1, 0);
    user("clerks", 0, 1);
    user("both", 1, 1);
    user("neither", 0, 0);
    auto member = [&](const std::string& name, const std::string& role) {
        auto& m = rows.Add<tSysMember>(engine.Members);
        m.membername = name;
        m.groupname = role;
    };
    member("ann", "clerks");
    // This membership goes as well, because its member was not taken over as a user.
    member("both", "clerks");
    // The default kind 205 is a plain grant. 204 is a grant that may be passed on and counts as a
    // grant too.
    auto protect = [&](const std::string& object, const std::string& grantee, int32_t action, int32_t kind = 205) {
        auto& pr = rows.Add<tSysProtect>(engine.Protects);
        pr.objectname = object;
        pr.username = grantee;
        pr.action = action;
        pr.protecttype = kind;
    };
    // Seven rows give four permissions. The denied row, the unknown grantee and the unknown object
    // give none, while the row with the unknown action still gives one.
    protect("orders", "ann", 193);
    protect("orders", "ann", 197, 204);
    protect("list_orders", "clerks", 224);
    protect("orders", "clerks", 196, tSysProtect::kDeny);
    protect("orders", "nobody", 193);
    protect("missing", "ann", 193);
    protect("orders", "clerks", 999);
    engine.Run();
    ASSERT_EQ(p.model.Users.Count(), 1);
    ASSERT_EQ(p.model.UserRoles.Count(), 1);
    EXPECT_EQ(p.model.Users.GetItem(0)->USERNAME, "ann");
    EXPECT_EQ(p.model.UserRoles.GetItem(0)->USERROLENAME, "clerks");
    ASSERT_EQ(p.model.UserRoleUsers.Count(), 1);
    std::vector<const TUserPermiss*> perms;
    for (const TUserPermiss* permission : p.model.UserPermiss.Items()) {
        perms.push_back(permission);
    }
    ASSERT_EQ(perms.size(), 4u);
    // Two rows for the same object and grantee are not merged: action 193 gives a permission with
    // SELECT alone, 197 another with UPDATE alone.
    EXPECT_TRUE(perms[0]->SELECT && !perms[0]->UPDATE);
    EXPECT_TRUE(perms[1]->UPDATE && !perms[1]->SELECT);
    EXPECT_EQ(perms[0]->OWNERTYPE, TUserPermiss::kOwnerUser);
    EXPECT_EQ(perms[2]->OBJECTTYPE, TUserPermiss::kObjectProcedure);
    EXPECT_EQ(perms[2]->OWNERTYPE, TUserPermiss::kOwnerRole);
    EXPECT_TRUE(perms[2]->EXECUTE);
    // The unknown action: a permission without a right; the deny: none, and logged.
    EXPECT_FALSE(perms[3]->SELECT || perms[3]->INSERT || perms[3]->UPDATE || perms[3]->DELETE || perms[3]->DRI);
    // The only row about DELETE was the denied one, so no permission may carry this right; a deny
    // read as a grant would show up here.
    for (const TUserPermiss* permission : perms) {
        EXPECT_FALSE(permission->DELETE);
    }
    EXPECT_TRUE(Logged("Denied DELETE on orders to clerks"));
}

TEST_F(MssqlEngine, ASecondRunBuildsTheSameModelFromTheSameCatalogue) {
    auto& t = rows.Table(1, "t");
    rows.Column(1, 1, "id");
    rows.PrimaryKey(t, {"id"}, "pk_t");
    engine.Run();
    ShippedProject second(160);
    // Only the target model is changed; the catalogue lists stay as the first run left them. The
    // second run must not rely on attributes or entities remembered from the first.
    engine.Project = &second.model;
    engine.Run();
    EXPECT_EQ(second.model.Entities.Count(), 1);
    EXPECT_EQ(second.model.Attributes.Count(), 1);
    EXPECT_TRUE(second.model.Attributes.GetItem(0)->PK);
    // The table row has to point to the entity of the new model; a pointer kept from the first run
    // would mix the two models.
    EXPECT_EQ(engine.Tables.As<tSpTable>(0).entity, second.model.Entities.GetItem(0));
}

TEST_F(MssqlEngine, AReaderErrorDuringTheRunReachesTheCaller) {
    rows.Table(1, "t");
    // Makes the reader throw at this call, which comes during the run. The engine must neither
    // swallow the error nor return as if the model were complete.
    reader.failOn = "LoadForeignKeys";
    EXPECT_THROW(engine.Run(), std::runtime_error);
}

}  // namespace
}  // namespace zentaro::testing
