/*
 * Each test builds a fresh model, changes it through the editing functions and compares the
 * attribute lists that result. AddRelation migrates at once, so a child's columns can be read
 * right after Relate. Where a test sets a field of a relationship or attribute itself, it calls
 * CheckAttributes for the parent to carry the change to the children. Expected names are in list
 * order: an entity's own columns first, then the migrated ones in the order of the parent's key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/editing/MigrationModel.h"
#include "project/editing/ModelEditing.h"

// The main paths of key migration, each on a small model built in code: how keys travel along
// identifying and non-identifying relationships and what happens when a relationship, a key or
// an option changes.
namespace zentaro::testing {
namespace {

using Names = std::vector<std::string>;

// A (a1, a2 in the key), B (b1) and C (c1), not yet related.
struct ThreeEntities {
    // The two key columns differ in type, length and NOT NULL, and their column names differ from
    // their names, so a property that is not copied to a child shows up. The attribute remark is
    // outside the key and must not turn up in a child.
    ThreeEntities() {
        a = &p.build.Entity("A");
        a1 = &p.build.Key(*a, "a1", kIntegerType);
        a1->COLNAME = "A_ONE";
        a1->NOTNULL = true;
        a2 = &p.build.Key(*a, "a2", kStringType);
        a2->COLNAME = "A_TWO";
        a2->LENGTH = 40;
        p.build.Attribute(*a, "remark");
        b = &p.build.Entity("B");
        p.build.Key(*b, "b1", kIntegerType);
        c = &p.build.Entity("C");
        p.build.Key(*c, "c1", kIntegerType);
    }

    // The reference leads to the relationship in the model, so a test can change its type or key
    // later and migrate again.
    TRelace& Relate(TEntita& parent, TEntita& child, uint8_t type = TRelace::kIdentifying) {
        return *AddRelation(p.model, parent.ID, child.ID, type);
    }

    // Holds the model that the pointers below lead into, so they are of use only as long as this
    // struct lives.
    TestProject p;
    TEntita* a;
    TEntita* b;
    TEntita* c;
    TAtribut* a1;
    TAtribut* a2;
};

TEST(MigrationScenario, IdentifyingChainCarriesTheWholeKeyThreeLevelsDown) {
    ThreeEntities m;
    TRelace& ab = m.Relate(*m.a, *m.b);
    TRelace& bc = m.Relate(*m.b, *m.c);
    const TProjekt& model = m.p.model;

    EXPECT_EQ(NamesOf(model, *m.b), (Names{"b1", "a1", "a2"}));
    const TAtribut* ba1 = Named(model, *m.b, "a1");
    const TAtribut* ba2 = Named(model, *m.b, "a2");
    ASSERT_TRUE(ba1 && ba2);
    for (const TAtribut* migrated : {ba1, ba2}) {
        EXPECT_TRUE(migrated->Migrated);
        EXPECT_TRUE(migrated->PK);
        EXPECT_EQ(migrated->ENTITYFKID, m.a->ID);
        // A migrated column records its parent entity, the relationship it came through and, in
        // ATTRFKID, the parent's attribute. With a single path from A to B there are no extra
        // foreign keys.
        EXPECT_EQ(migrated->RELATIONFKID, ab.ID);
        EXPECT_TRUE(migrated->ExtraForeignKeys.empty());
    }
    EXPECT_EQ(ba1->ATTRFKID, m.a1->ID);
    EXPECT_EQ(ba2->ATTRFKID, m.a2->ID);
    EXPECT_TRUE(ba1->NOTNULL);
    EXPECT_FALSE(ba2->NOTNULL);
    EXPECT_EQ(ba1->COLNAME, "A_ONE");
    EXPECT_EQ(ba2->COLNAME, "A_TWO");
    EXPECT_EQ(ba2->DATATYPEID, kStringType);
    EXPECT_EQ(ba2->LENGTH, 40);

    // C gets B's whole key, a1 and a2 through B's migrated columns.
    EXPECT_EQ(NamesOf(model, *m.c), (Names{"c1", "b1", "a1", "a2"}));
    const TAtribut* ca1 = Named(model, *m.c, "a1");
    ASSERT_TRUE(ca1);
    // The reference names attribute, relationship and entity, and goes one level up only: to B's
    // copy of a1 through bc, not to the original in A.
    EXPECT_EQ(ca1->PrimaryForeignKey(), (ForeignKeyRef{ba1->ID, bc.ID, m.b->ID}));
    for (const TAtribut* attribute : AttributesOf(model, *m.c)) {
        EXPECT_TRUE(attribute->PK) << attribute->NAME;
    }
    // An entity is dependent when it is the child in an identifying relationship, which A never is
    // here.
    EXPECT_FALSE(m.a->DEPENDENT);
    EXPECT_TRUE(m.b->DEPENDENT);
    EXPECT_TRUE(m.c->DEPENDENT);
}

TEST(MigrationScenario, TheKeyArrivesWhicheverRelationshipIsDrawnFirst) {
    ThreeEntities m;
    // At this point B's key is b1 alone. The second call adds a1 and a2 to B and has to pass them
    // on to C over the relationship already there.
    m.Relate(*m.b, *m.c);
    m.Relate(*m.a, *m.b);
    EXPECT_EQ(NamesOf(m.p.model, *m.c), (Names{"c1", "b1", "a1", "a2"}));
}

TEST(MigrationScenario, NonIdentifyingRelationshipMigratesColumnsOutsideTheKey) {
    ThreeEntities m;
    m.Relate(*m.a, *m.b, TRelace::kNonIdentifying);
    m.Relate(*m.b, *m.c);
    for (const char* name : {"a1", "a2"}) {
        const TAtribut* migrated = Named(m.p.model, *m.b, name);
        ASSERT_TRUE(migrated);
        EXPECT_FALSE(migrated->PK);
        EXPECT_TRUE(migrated->Migrated);
    }
    EXPECT_FALSE(m.b->DEPENDENT);
    // Not in B's key, so not carried on to C.
    EXPECT_EQ(NamesOf(m.p.model, *m.c), (Names{"c1", "b1"}));
}

TEST(MigrationScenario, InformativeSwitchRemovesMigratedColumnsDownTheChain) {
    ThreeEntities m;
    TRelace& ab = m.Relate(*m.a, *m.b);
    m.Relate(*m.b, *m.c);
    TAtribut* ba1 = Named(m.p.model, *m.b, "a1");
    TAtribut* b1 = Named(m.p.model, *m.b, "b1");
    // The index mixes a migrated column with B's own one, while the alternate key has only the
    // migrated one. After the switch one index item, that of b1, is left and no alternate key
    // item.
    m.p.build.Index(*m.b, "IX_B", {ba1, b1});
    m.p.build.AlterKey(*m.b, "AK_B", {ba1});

    ab.TYPE = TRelace::kInformative;
    CheckAttributes(m.p.model, m.a->ID, true, true);

    EXPECT_EQ(NamesOf(m.p.model, *m.b), (Names{"b1"}));
    EXPECT_EQ(NamesOf(m.p.model, *m.c), (Names{"c1", "b1"}));
    ASSERT_EQ(m.p.model.IndexItems.Count(), 1);
    EXPECT_EQ(m.p.model.IndexItems.GetItem(0)->ATTRIBUTEID, b1->ID);
    EXPECT_EQ(m.p.model.AlterKeyItems.Count(), 0);
    EXPECT_TRUE(ErrorsShown(m.p.global).empty());
}

TEST(MigrationScenario, ForcedPrimaryKeySurvivesANonIdentifyingRelationship) {
    ThreeEntities m;
    m.Relate(*m.a, *m.b, TRelace::kNonIdentifying);
    m.Relate(*m.b, *m.c);
    TAtribut* ba1 = Named(m.p.model, *m.b, "a1");
    ASSERT_TRUE(ba1);
    ba1->SetForcedPK(true);

    // A's pass goes over B's copies, where a1 has to stay in the key although the relationship is
    // non-identifying. B's pass then covers C, which gets a1 but not a2, as a2 was not forced.
    CheckAttributes(m.p.model, m.a->ID, true, true);
    CheckAttributes(m.p.model, m.b->ID, true, true);

    EXPECT_TRUE(ba1->PK);
    EXPECT_TRUE(ba1->Migrated);
    // In B's key now, so it travels on into C.
    EXPECT_EQ(NamesOf(m.p.model, *m.c), (Names{"c1", "b1", "a1"}));
}

TEST(MigrationScenario, UniqueKeyThatStopsBeingUniqueFallsBackToThePrimaryKey) {
    ThreeEntities m;
    TAtribut& code = m.p.build.Attribute(*m.a, "code", kStringType);
    code.UNIQUE = true;
    TRelace& ab = m.Relate(*m.a, *m.b, TRelace::kNonIdentifying);
    // Key type 1 together with an attribute's ID makes that one unique attribute migrate; 0 in
    // both fields stands for the primary key.
    ab.KEYTYPE = 1;
    ab.ATTRIBUTEKEYID = code.ID;
    // The relationship editor changed the key: the old columns go, the unique one comes.
    CheckAttributes(m.p.model, m.a->ID, true, true);
    RemoveOrphanAttributes(m.p.model);
    EXPECT_EQ(NamesOf(m.p.model, *m.b), (Names{"b1", "code"}));

    code.UNIQUE = false;
    // CheckAttributes has to reset the relationship itself as well as swap B's columns: code goes,
    // a1 and a2 return.
    CheckAttributes(m.p.model, m.a->ID, true, true);

    EXPECT_EQ(ab.KEYTYPE, 0);
    EXPECT_EQ(ab.ATTRIBUTEKEYID, 0);
    EXPECT_EQ(NamesOf(m.p.model, *m.b), (Names{"b1", "a1", "a2"}));
}

TEST(MigrationScenario, BlankColumnNameBecomesTheSqueezedRoleNameOrName) {
    ThreeEntities m;
    m.Relate(*m.a, *m.b);
    TAtribut* ba1 = Named(m.p.model, *m.b, "a1");
    TAtribut* ba2 = Named(m.p.model, *m.b, "a2");
    ASSERT_TRUE(ba1 && ba2);
    // One blanked by the user under a role name; the other's parent has no column name and a
    // name with runs of blanks.
    ba1->ROLENAME = "  Buyer   Ref ";
    // A column name of blanks only counts as missing. The role name comes before the name: its
    // outer blanks go and each inner run becomes one underscore, so "  Buyer   Ref " gives
    // "Buyer_Ref".
    ba1->COLNAME = "   ";
    m.a2->NAME = "Order  Item ";
    // With the parent's column name empty too, there is nothing to copy, and ba2 has to derive its
    // own from the name. The name itself arrives with its blanks untouched.
    m.a2->COLNAME.clear();
    ba2->COLNAME.clear();

    CheckAttributes(m.p.model, m.a->ID, true, false);

    EXPECT_EQ(ba1->COLNAME, "Buyer_Ref");
    EXPECT_EQ(ba1->LastPropagated.COLNAME, "Buyer_Ref");
    EXPECT_EQ(ba2->NAME, "Order  Item ");
    EXPECT_EQ(ba2->COLNAME, "Order_Item");
    EXPECT_EQ(ba2->LastPropagated.COLNAME, "Order_Item");
}

TEST(MigrationScenario, OptionalParentEndLeavesNewNonKeyColumnsNullable) {
    // The first case is the only nullable one. Each of the others changes one of its three
    // settings, and each change alone brings NOT NULL back.
    struct Case {
        bool synchPartiality;
        uint8_t parentPartiality;
        uint8_t type;
        bool notNull;
    };
    // a1 is NOT NULL in the parent.
    const std::vector<Case> cases = {
        {true, 1, TRelace::kNonIdentifying, false},
        {true, 0, TRelace::kNonIdentifying, true},
        {false, 1, TRelace::kNonIdentifying, true},
        {true, 1, TRelace::kIdentifying, true},  // a key column keeps the parent's NOT NULL
    };
    for (const Case& c : cases) {
        ThreeEntities m;
        m.p.model.SYNCHPARCIALITY = c.synchPartiality;
        // Added to the list directly instead of through Relate, so that type and partiality are
        // set before CheckAttributes creates the columns.
        TRelace& ab = *m.p.model.Relations.AddRelation(m.a->ID, m.b->ID);
        ab.TYPE = c.type;
        ab.PARCIALITYPARENT = c.parentPartiality;
        CheckAttributes(m.p.model, m.a->ID, true, true);
        const TAtribut* ba1 = Named(m.p.model, *m.b, "a1");
        ASSERT_TRUE(ba1);
        EXPECT_EQ(ba1->NOTNULL, c.notNull) << c.synchPartiality << " " << int(c.parentPartiality) << " " << int(c.type);
    }
}

TEST(MigrationScenario, DeletingAParentRemovesItsColumnsFromTheChildren) {
    ThreeEntities m;
    m.Relate(*m.a, *m.b);
    m.Relate(*m.b, *m.c);
    TAtribut* ba1 = Named(m.p.model, *m.b, "a1");
    m.p.build.Index(*m.b, "IX_B", {ba1});
    // Cleared after the setup so that the last check shows the deletion itself marks the model as
    // modified.
    m.p.model.SetModified(false);

    // The ID is taken first because m.a must not be used once the entity is deleted.
    const int32_t a = m.a->ID;
    DeleteEntity(m.p.model, a);

    EXPECT_EQ(m.p.model.Entities.FindById(a), nullptr);
    EXPECT_EQ(NamesOf(m.p.model, *m.b), (Names{"b1"}));
    EXPECT_EQ(NamesOf(m.p.model, *m.c), (Names{"c1", "b1"}));
    EXPECT_EQ(m.p.model.IndexItems.Count(), 0);
    // B has lost its identifying parent, while C still hangs on B through the one relationship
    // left.
    EXPECT_FALSE(m.b->DEPENDENT);
    EXPECT_TRUE(m.c->DEPENDENT);
    EXPECT_EQ(m.p.model.Relations.Count(), 1);
    EXPECT_TRUE(m.p.model.IsModified());
}

TEST(MigrationScenario, IdentifyingLoopsAreFound) {
    ThreeEntities m;
    TProjekt& model = m.p.model;
    // True means that no loop was found.
    EXPECT_TRUE(CheckIdentifyingLoops(model));  // no relationships
    TRelace& ab = m.p.build.Relation(*m.a, *m.b);
    m.p.build.Relation(*m.b, *m.c);
    m.p.build.Relation(*m.a, *m.c, TRelace::kNonIdentifying);
    EXPECT_TRUE(CheckIdentifyingLoops(model));
    // Closes A -> B -> A. Making it non-identifying is enough to open the loop again.
    TRelace& ba = m.p.build.Relation(*m.b, *m.a);
    EXPECT_FALSE(CheckIdentifyingLoops(model));
    ba.TYPE = TRelace::kNonIdentifying;
    EXPECT_TRUE(CheckIdentifyingLoops(model));

    // A new identifying C -> A would close A -> B -> C.
    EXPECT_TRUE(IdentifyingPathExists(model, m.a->ID, m.c->ID, 0));
    // Paths are followed from parent to child only.
    EXPECT_FALSE(IdentifyingPathExists(model, m.c->ID, m.a->ID, 0));
    // The last argument is a relationship to leave out, 0 for none. Without ab, A reaches C only
    // over the non-identifying relationship, which does not count.
    EXPECT_FALSE(IdentifyingPathExists(model, m.a->ID, m.c->ID, ab.ID));
}

}  // namespace
}  // namespace zentaro::testing
