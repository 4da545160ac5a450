#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "project/editing/MigrationModel.h"
#include "project/editing/ModelEditing.h"

// Key migration beyond the main scenarios: damaged references, the order in which a foreign
// key's references are judged, the other kinds of parent key, diamonds and loops.
namespace zentaro::testing {
namespace {

using Names = std::vector<std::string>;

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(KeyMigration, RelationshipsThatAreGoneAreDroppedTheRunFinishesAndOneBoxTellsOfThem) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    TRelace& ab = *AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);
    TEntita& c = p.build.Entity("C");
    p.build.Key(c, "c1");
    TEntita& d = p.build.Entity("D");
    AddRelation(p.model, c.ID, d.ID, TRelace::kIdentifying);
    // Relationships deleted behind the model's back (a script, a damaged file).
    TAtribut* ba1 = Named(p.model, b, "a1");
    ASSERT_TRUE(ba1);
    ba1->RELATIONFKID = 99;
    TAtribut& note = p.build.Attribute(b, "note");
    note.SetForeignKey(a1.ID, 98, a.ID);
    note.AddExtraForeignKey(a1.ID, ab.ID, a.ID);
    // A key column added since: it must still reach D.
    p.build.Key(c, "c2");
    p.global.prompt.shown.clear();

    CheckAttributes(p.model, c.ID, true, true);

    EXPECT_EQ(NamesOf(p.model, d), (Names{"c1", "c2"}));
    EXPECT_EQ(NamesOf(p.model, b), (Names{"note"}));
    EXPECT_EQ(note.PrimaryForeignKey(), (ForeignKeyRef{a1.ID, ab.ID, a.ID}));
    EXPECT_TRUE(note.ExtraForeignKeys.empty());
    EXPECT_EQ(ErrorsShown(p.global), (Names{"Internal error in Attribute check. (Attribute note, Entity B)\r\n"
                                            "Internal error in Attribute check. (Attribute a1, Entity B)"}));

    CheckAttributes(p.model, c.ID, true, true);
    EXPECT_EQ(ErrorsShown(p.global).size(), 1u);
}

TEST(KeyMigration, AnEditingOperationReportsOnceAfterAllItsRuns) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    TRelace& ab = *AddRelation(p.model, a.ID, b.ID, TRelace::kNonIdentifying);
    TEntita& x = p.build.Entity("X");
    p.build.Key(x, "x1");
    std::vector<TEntita*> children;
    for (const char* name : {"Y", "Z"}) {
        children.push_back(&p.build.Entity(name));
        AddRelation(p.model, x.ID, children.back()->ID, TRelace::kNonIdentifying);
    }
    for (TEntita* child : children) {
        Named(p.model, *child, "x1")->RELATIONFKID = 99;
    }
    p.global.prompt.shown.clear();

    // Runs on the former parent and the former child.
    DeleteRelation(p.model, ab.ID);

    EXPECT_EQ(ErrorsShown(p.global), (Names{"Internal error in Attribute check. (Attribute x1, Entity Z)\r\n"
                                            "Internal error in Attribute check. (Attribute x1, Entity Y)"}));
    EXPECT_EQ(p.model.Attributes.Count(), 2);
}

// The primary reference is judged once more after all further references, each of which is
// judged once; a further reference whose relationship is gone does not stop the others.
TEST(KeyMigration, FurtherReferencesAreEachJudgedOnceThenThePrimaryOnce) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& c = p.build.Entity("C");
    TRelace& informative = p.build.Relation(a, c, TRelace::kInformative);
    TRelace& plain = p.build.Relation(a, c, TRelace::kNonIdentifying);
    TRelace& informative2 = p.build.Relation(a, c, TRelace::kInformative);
    TRelace& plain2 = p.build.Relation(a, c, TRelace::kNonIdentifying);
    TAtribut& x = p.build.Attribute(c, "x");
    x.Migrated = true;
    x.SetForeignKey(a1.ID, informative.ID, a.ID);
    x.AddExtraForeignKey(a1.ID, plain.ID, a.ID);
    x.AddExtraForeignKey(a1.ID, informative2.ID, a.ID);
    TAtribut& y = p.build.Attribute(c, "y");
    y.Migrated = true;
    y.SetForeignKey(a1.ID, plain2.ID, a.ID);
    y.AddExtraForeignKey(a1.ID, informative.ID, a.ID);
    y.AddExtraForeignKey(a1.ID, 77, a.ID);
    TEntita& other = p.build.Entity("Other");
    p.global.prompt.shown.clear();

    // A run elsewhere: only the model-wide judgement of references touches x and y.
    CheckAttributes(p.model, other.ID, true, true);

    // x: informative2 goes, plain keeps it, the informative primary goes and plain moves up.
    EXPECT_EQ(p.model.Attributes.IndexOf(&x) >= 0, true);
    EXPECT_EQ(x.PrimaryForeignKey(), (ForeignKeyRef{a1.ID, plain.ID, a.ID}));
    EXPECT_TRUE(x.ExtraForeignKeys.empty());
    EXPECT_FALSE(x.PK);
    // y: the missing relationship and the informative one both go.
    EXPECT_EQ(y.PrimaryForeignKey(), (ForeignKeyRef{a1.ID, plain2.ID, a.ID}));
    EXPECT_TRUE(y.ExtraForeignKeys.empty());
    EXPECT_EQ(NamesOf(p.model, c), (Names{"x", "y"}));
    EXPECT_TRUE(ErrorsShown(p.global).empty());
}

// Of two columns that stand for one key through one relationship, the first in list order follows
// the key, also when the later one shares its ID with an attribute before both (a damaged file).
TEST(KeyMigration, TheFirstOfTwoColumnsOfOneKeyFollowsItWhateverIdTheOtherHas) {
    TestProject p;
    TAtribut& earlier = p.build.Attribute(p.build.Entity("Z"), "z");
    TEntita& parent = p.build.Entity("P");
    TAtribut& key = p.build.Key(parent, "p_id");
    TEntita& child = p.build.Entity("C");
    const TRelace& relation = *AddRelation(p.model, parent.ID, child.ID, TRelace::kNonIdentifying);
    TAtribut& second = p.build.Attribute(child, "second");
    second.Migrated = true;
    second.SetForeignKey(key.ID, relation.ID, parent.ID);
    second.ID = earlier.ID;
    key.NAME = "p_key";

    CheckAttributes(p.model, parent.ID, true, false);

    EXPECT_EQ(NamesOf(p.model, child), (Names{"p_key", "second"}));
}

// A column's flags are judged again at every entity of a run while their judgement changes them:
// once the informative primary reference goes, the identifying one that moved up makes the
// column a primary key at the next entity.
TEST(KeyMigration, FlagsAreJudgedAgainWhileTheirJudgementChangesThem) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& c = p.build.Entity("C");
    TRelace& informative = p.build.Relation(a, c, TRelace::kInformative);
    TRelace& identifying = p.build.Relation(a, c, TRelace::kIdentifying);
    TAtribut& x = p.build.Attribute(c, "x");
    x.SetForeignKey(a1.ID, informative.ID, a.ID);
    x.AddExtraForeignKey(a1.ID, identifying.ID, a.ID);
    for (int i = 0; i < 3; ++i) {
        p.build.Key(p.build.Entity("Other" + std::to_string(i)), "k");
    }

    CheckAllAttributes(p.model);

    // The identifying relationship finds x as its column and names it after the key.
    EXPECT_EQ(x.PrimaryForeignKey(), (ForeignKeyRef{a1.ID, identifying.ID, a.ID}));
    EXPECT_TRUE(x.ExtraForeignKeys.empty());
    EXPECT_TRUE(x.PK);
    EXPECT_EQ(NamesOf(p.model, c), (Names{"a1"}));
    EXPECT_EQ(x.NAME, "a1");
}

TEST(KeyMigration, ColumnsThatReferToTheirParentOnlyThroughInformativeRelationshipsGo) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& c = p.build.Entity("C");
    TRelace& informative = p.build.Relation(a, c, TRelace::kInformative);
    TAtribut& migrated = p.build.Attribute(c, "migrated");
    migrated.Migrated = true;
    migrated.SetForeignKey(a1.ID, informative.ID, a.ID);
    TAtribut& own = p.build.Attribute(c, "own");
    own.SetForeignKey(a1.ID, informative.ID, a.ID);
    own.SetForcedPK(true);
    own.DEFAULT = "0";

    CheckAttributes(p.model, a.ID, true, true);

    EXPECT_EQ(NamesOf(p.model, c), (Names{"own"}));
    EXPECT_FALSE(own.IsForeignKey());
    EXPECT_TRUE(own.PK);
    EXPECT_EQ(own.DEFAULT, "0");
}

TEST(KeyMigration, AColumnNoLongerAKeyTakesItsMigratedCopiesWithItButLeavesTheUsersOwn) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    TRelace& ab = *AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);
    TAtribut& own = p.build.Attribute(b, "own");
    own.ROLENAME = "buyer";
    own.DEFAULT = "x";
    own.SetForeignKey(a1.ID, ab.ID, a.ID);
    own.SetPK(true);

    a1.PK = false;
    CheckAttributes(p.model, a.ID, true, true);

    EXPECT_EQ(NamesOf(p.model, b), (Names{"own"}));
    EXPECT_FALSE(own.IsForeignKey());
    EXPECT_FALSE(own.PK);
    EXPECT_EQ(own.ROLENAME, "");
    EXPECT_EQ(own.DEFAULT, "x");
}

TEST(KeyMigration, AlternateKeyMigratesItsColumnsInItemOrder) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    TAtribut& code = p.build.Attribute(a, "code");
    TAtribut& region = p.build.Attribute(a, "region");
    TAlterKey& key = p.build.AlterKey(a, "AK_A", {&region, &code});
    TEntita& b = p.build.Entity("B");
    TRelace& ab = p.build.Relation(a, b, TRelace::kNonIdentifying);
    ab.KEYTYPE = 2;
    ab.ATTRIBUTEKEYID = key.ID;

    CheckAttributes(p.model, a.ID, true, true);
    EXPECT_EQ(NamesOf(p.model, b), (Names{"region", "code"}));
    const std::vector<TAtribut*> first = AttributesOf(p.model, b);

    // Again: the same columns are found and kept.
    CheckAttributes(p.model, a.ID, true, true);
    EXPECT_EQ(AttributesOf(p.model, b), first);

    p.model.AlterKeyItems.DeleteAttributeItems(code.ID);
    CheckAttributes(p.model, a.ID, true, true);
    EXPECT_EQ(NamesOf(p.model, b), (Names{"region"}));
}

TEST(KeyMigration, DiamondsBringEachParentsKeyAndPassItAllOn) {
    auto build = [](TestProject& p, bool oneByOne) {
        std::vector<TEntita*> e;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            e.push_back(&p.build.Entity(name));
            p.build.Key(*e.back(), std::string(1, static_cast<char>(name[0] + 32)) + "1");
        }
        const std::vector<std::pair<int, int>> links = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}};
        for (auto [parent, child] : links) {
            if (oneByOne) {
                AddRelation(p.model, e[parent]->ID, e[child]->ID, TRelace::kIdentifying);
            } else {
                p.build.Relation(*e[parent], *e[child]);
            }
        }
        if (!oneByOne) {
            CheckAllAttributes(p.model);
        }
        return e;
    };
    TestProject all;
    const std::vector<TEntita*> e = build(all, false);
    EXPECT_EQ(Sorted(NamesOf(all.model, *e[3])), (Names{"a1", "b1", "c1", "d1"}));
    EXPECT_EQ(Sorted(NamesOf(all.model, *e[4])), (Names{"a1", "b1", "c1", "d1", "e1"}));
    // The one a1 of D comes through B and through C.
    const TAtribut* a1 = Named(all.model, *e[3], "a1");
    ASSERT_NE(a1, nullptr);
    std::set<int32_t> parents{a1->ENTITYFKID};
    for (const ForeignKeyRef& ref : a1->ExtraForeignKeys) {
        parents.insert(ref.entityId);
    }
    EXPECT_EQ(parents, (std::set<int32_t>{e[1]->ID, e[2]->ID}));
    for (const TAtribut* attribute : AttributesOf(all.model, *e[4])) {
        EXPECT_TRUE(attribute->PK && (attribute->NAME == "e1" || attribute->Migrated)) << attribute->NAME;
    }

    // Relationship by relationship, each migration reaching down: the same columns.
    TestProject stepwise;
    const std::vector<TEntita*> f = build(stepwise, true);
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(Sorted(NamesOf(stepwise.model, *f[i])), Sorted(NamesOf(all.model, *e[i]))) << e[i]->NAME;
    }

    // Nothing left to do: a second run changes nothing.
    const int count = all.model.Attributes.Count();
    CheckAllAttributes(all.model);
    EXPECT_EQ(all.model.Attributes.Count(), count);
}

// A key that reaches a child by two paths, one of them through the child's other parent, is one
// column that both foreign keys share, whichever path is drawn first and of whichever kind; it is
// part of the child's key when either path identifies. Taking one path away leaves the other's.
TEST(KeyMigration, AKeyReachingAChildByTwoPathsIsOneColumn) {
    struct Case {
        const char* label;
        uint8_t grandparentToChild;
        bool directFirst;
        bool key;
    };
    const Case cases[] = {
        {"direct non-identifying drawn last", TRelace::kNonIdentifying, false, true},
        {"direct non-identifying drawn first", TRelace::kNonIdentifying, true, true},
        {"direct identifying drawn first", TRelace::kIdentifying, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestProject p;
        TEntita& table0 = p.build.Entity("table0");
        TAtribut& id0 = p.build.Key(table0, "table0_id");
        id0.NOTNULL = true;
        TEntita& table1 = p.build.Entity("table1");
        p.build.Key(table1, "table1_id").NOTNULL = true;
        TEntita& table2 = p.build.Entity("table2");
        p.build.Key(table2, "table2_id").NOTNULL = true;
        TRelace* direct = nullptr;
        if (c.directFirst) {
            direct = AddRelation(p.model, table0.ID, table2.ID, c.grandparentToChild);
        }
        AddRelation(p.model, table0.ID, table1.ID, TRelace::kIdentifying);
        TRelace& through = *AddRelation(p.model, table1.ID, table2.ID, TRelace::kIdentifying);
        if (!c.directFirst) {
            direct = AddRelation(p.model, table0.ID, table2.ID, c.grandparentToChild);
        }
        EXPECT_EQ(Sorted(NamesOf(p.model, table2)), (Names{"table0_id", "table1_id", "table2_id"}));
        const TAtribut* shared = Named(p.model, table2, "table0_id");
        ASSERT_NE(shared, nullptr);
        EXPECT_TRUE(shared->ReferencesRelation(direct->ID));
        EXPECT_TRUE(shared->ReferencesRelation(through.ID));
        EXPECT_EQ(shared->PK, c.key);
        EXPECT_TRUE(shared->NOTNULL);
        const int count = p.model.Attributes.Count();
        CheckAllAttributes(p.model);
        EXPECT_EQ(p.model.Attributes.Count(), count);

        DeleteRelation(p.model, direct->ID);
        shared = Named(p.model, table2, "table0_id");
        ASSERT_NE(shared, nullptr);
        EXPECT_TRUE(shared->ReferencesRelation(through.ID));
        EXPECT_TRUE(shared->PK);
        DeleteRelation(p.model, through.ID);
        EXPECT_EQ(NamesOf(p.model, table2), (Names{"table2_id"}));
    }
}

// Two relationships from one parent stand for two roles: two columns, whose one name the model
// check and the generation report until the user gives one a role name.
TEST(KeyMigration, TwoRelationshipsFromOneParentGiveTwoColumns) {
    TestProject p;
    TEntita& person = p.build.Entity("Person");
    TAtribut& id = p.build.Key(person, "id");
    TEntita& order = p.build.Entity("Order");
    TRelace& buyer = *AddRelation(p.model, person.ID, order.ID, TRelace::kNonIdentifying);
    TRelace& seller = *AddRelation(p.model, person.ID, order.ID, TRelace::kNonIdentifying);
    const std::vector<TAtribut*> columns = AttributesOf(p.model, order);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->PrimaryForeignKey(), (ForeignKeyRef{id.ID, buyer.ID, person.ID}));
    EXPECT_EQ(columns[1]->PrimaryForeignKey(), (ForeignKeyRef{id.ID, seller.ID, person.ID}));
}

TEST(KeyMigration, RelationshipOfAnEntityToItselfMigratesOnce) {
    TestProject p;
    TEntita& employee = p.build.Entity("Employee");
    p.build.Key(employee, "id");
    AddRelation(p.model, employee.ID, employee.ID, TRelace::kNonIdentifying);
    CheckAttributes(p.model, employee.ID, true, true);
    const std::vector<TAtribut*> columns = AttributesOf(p.model, employee);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_TRUE(columns[1]->Migrated);
    EXPECT_FALSE(columns[1]->PK);
}

TEST(KeyMigration, ALoopOfIdentifyingRelationshipsFromAFileEndsEachRun) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    p.build.Key(b, "b1");
    p.build.Relation(a, b);
    p.build.Relation(b, a);
    TEntita& self = p.build.Entity("Self");
    p.build.Key(self, "s1");
    p.build.Relation(self, self);

    CheckAllAttributes(p.model);
    CheckAttributes(p.model, a.ID, true, true);

    EXPECT_FALSE(CheckIdentifyingLoops(p.model));
    EXPECT_TRUE(a.DEPENDENT);
    EXPECT_TRUE(b.DEPENDENT);
}

// The key column that an identifying relationship to the parent itself adds is part of the key
// the parent's later relationships carry in the same run.
TEST(KeyMigration, AKeyGrownThroughARelationshipToItselfGoesOnToTheLaterChildren) {
    TestProject p;
    TEntita& self = p.build.Entity("Self");
    p.build.Key(self, "s1");
    TEntita& before = p.build.Entity("Before");
    TEntita& after = p.build.Entity("After");
    p.build.Relation(self, before, TRelace::kNonIdentifying);
    p.build.Relation(self, self);
    p.build.Relation(self, after, TRelace::kNonIdentifying);

    CheckAllAttributes(p.model);

    size_t keys = 0;
    for (const TAtribut* attribute : AttributesOf(p.model, self)) {
        keys += attribute->PK ? 1 : 0;
    }
    EXPECT_EQ(keys, 2u);
    EXPECT_EQ(AttributesOf(p.model, before).size(), 1u);
    EXPECT_EQ(AttributesOf(p.model, after).size(), 2u);
}

TEST(KeyMigration, ColumnsOfACounterKeyTakeItsExportType) {
    TestProject p;
    TTyp& code = *p.definition.DataTypes.AddType(5, "Code", false, false, 0, 0, 0, 0, 0, 0);
    code.EXPORTTO = kStringType;
    code.EXPORTTOLENGTH = 300;  // beyond VARCHAR's 255
    TTyp& broken = *p.definition.DataTypes.AddType(6, "Broken", false, false, 0, 0, 0, 0, 0, 0);
    broken.EXPORTTO = 99;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "counter", kCounterType);
    p.build.Key(a, "code", code.ID);
    p.build.Key(a, "broken", broken.ID);
    TEntita& b = p.build.Entity("B");
    AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);

    EXPECT_EQ(Named(p.model, b, "counter")->DATATYPEID, kIntegerType);
    EXPECT_EQ(Named(p.model, b, "code")->DATATYPEID, kStringType);
    EXPECT_EQ(Named(p.model, b, "code")->LENGTH, 255);
    EXPECT_EQ(Named(p.model, b, "broken")->DATATYPEID, broken.ID);
}

}  // namespace
}  // namespace zentaro::testing
