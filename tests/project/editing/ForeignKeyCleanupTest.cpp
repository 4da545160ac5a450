/*
 * Covers what happens to migrated columns when their references are lost or taken away, how such a
 * column is found again, and how the nullability of columns decides the partiality of
 * relationships. The models mix columns that came by migration with columns built by hand, because
 * the results depend on the combination of the Migrated flag, the primary reference and the extra
 * ones. The partiality tests change NOTNULL first and then run the update, as the relationship
 * values are compared only after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/editing/MigrationModel.h"
#include "project/editing/ModelEditing.h"

// Foreign keys that lost their source, finding migrated columns, and the partiality of
// relationships that follows their columns.
namespace zentaro::testing {
namespace {

using Names = std::vector<std::string>;

TEST(ForeignKeyCleanup, OrphansGoWithTheirItemsAndEveryColumnRecordsItsValues) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);
    TAtribut& orphan = p.build.Attribute(b, "orphan");
    // Migrated but without any foreign key is what makes the column an orphan. The column own
    // below has no foreign key either, but is not migrated, so it stays.
    orphan.Migrated = true;
    p.build.Index(b, "IX", {&orphan});
    TAtribut& own = p.build.Attribute(b, "own");
    own.DEFAULT = "now";
    // Set after the migration, so the recorded value checked below can only come from a later
    // pass.
    a1.COLNAME = "A_ONE";

    RemoveOrphanAttributes(p.model);

    EXPECT_EQ(NamesOf(p.model, b), (Names{"a1", "own"}));
    EXPECT_EQ(p.model.IndexItems.Count(), 0);
    EXPECT_EQ(own.LastPropagated.Values().DEFAULT, "now");
    EXPECT_EQ(a1.LastPropagated.COLNAME, "A_ONE");
}

TEST(ForeignKeyCleanup, AnOrphanKeyTakesTheColumnsMigratedFromIt) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    TEntita& c = p.build.Entity("C");
    AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);
    AddRelation(p.model, b.ID, c.ID, TRelace::kIdentifying);
    // Only B's column loses its references. The one in C still refers to B's column and must go
    // because that column does.
    Named(p.model, b, "a1")->ClearForeignKeys();

    RemoveOrphanAttributes(p.model);

    EXPECT_TRUE(NamesOf(p.model, b).empty());
    EXPECT_TRUE(NamesOf(p.model, c).empty());
}

TEST(ForeignKeyCleanup, ReferencesToAnEntityGo) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& x = p.build.Entity("X");
    TAtribut& x1 = p.build.Key(x, "x1");
    TEntita& b = p.build.Entity("B");
    TRelace& ab = *AddRelation(p.model, a.ID, b.ID, TRelace::kNonIdentifying);
    TRelace& xb = *AddRelation(p.model, x.ID, b.ID, TRelace::kNonIdentifying);
    TAtribut& own = p.build.Attribute(b, "own");
    own.SetForeignKey(a1.ID, ab.ID, a.ID);
    own.SetForcedPK(true);
    TAtribut& shared = p.build.Attribute(b, "shared");
    shared.Migrated = true;
    // Migrated like the columns that go, but with a second source. Once the reference to A is
    // removed, the one to X takes its place as the primary reference and the column survives.
    shared.SetForeignKey(a1.ID, ab.ID, a.ID);
    shared.AddExtraForeignKey(x1.ID, xb.ID, x.ID);

    RemoveForeignKeysToEntity(p.model, a.ID);

    // The migrated a1 had no source but A and is gone. The column own also referred only to A, but
    // it is not migrated, so it merely stops being a foreign key.
    EXPECT_EQ(NamesOf(p.model, b), (Names{"x1", "own", "shared"}));
    EXPECT_FALSE(own.IsForeignKey());
    EXPECT_TRUE(own.PK);  // forced
    EXPECT_EQ(shared.PrimaryForeignKey(), (ForeignKeyRef{x1.ID, xb.ID, x.ID}));
    EXPECT_TRUE(shared.ExtraForeignKeys.empty());
}

TEST(ForeignKeyCleanup, MigratedColumnIsFoundByAnyOfItsReferences) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TAtribut& a2 = p.build.Key(a, "a2");
    TEntita& b = p.build.Entity("B");
    TEntita& c = p.build.Entity("C");
    TRelace& ab = p.build.Relation(a, b);
    // Has the right key and relationship but sits in another entity, and comes first in the list,
    // so a search that ignored the entity would return it.
    p.build.Attribute(c, "elsewhere").SetForeignKey(a1.ID, ab.ID, a.ID);
    TAtribut& first = p.build.ForeignKey(b, a1, ab);
    TAtribut& further = p.build.Attribute(b, "further");
    // The primary reference names relationship 77, so a search for ab can match only through the
    // extra reference.
    further.SetForeignKey(a2.ID, 77, a.ID);
    further.AddExtraForeignKey(a2.ID, ab.ID, a.ID);

    EXPECT_EQ(FindMigratedAttribute(p.model, a1, ab.ID, b.ID), p.model.Attributes.IndexOf(&first));
    EXPECT_EQ(FindMigratedAttribute(p.model, a2, ab.ID, b.ID), p.model.Attributes.IndexOf(&further));
    EXPECT_EQ(FindMigratedAttribute(p.model, a1, ab.ID, a.ID), -1);
    // In B, a1 is paired with ab, and 77 only with a2. Key and relationship must match within one
    // reference.
    EXPECT_EQ(FindMigratedAttribute(p.model, a1, 77, b.ID), -1);
}

TEST(ForeignKeyCleanup, ParentPartialityFollowsTheChildsColumnsOnlyWhenAsked) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    a1.NOTNULL = true;
    TEntita& b = p.build.Entity("B");
    TRelace& plain = *AddRelation(p.model, a.ID, b.ID, TRelace::kNonIdentifying);
    TRelace& identifying = *AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);
    // Both relationships bring a1 into B, so the column is looked up by the relationship's ID as
    // well. Only the column of plain is made nullable.
    TAtribut* column = p.model.Attributes.GetItem(p.model.Attributes.IndexOfForeignKey(a1.ID, plain.ID));
    column->NOTNULL = false;

    UpdateChildPartiality(p.model, b.ID);
    EXPECT_EQ(plain.PARCIALITYPARENT, 0);  // the option is off

    p.model.SYNCHPARCIALITY = true;
    UpdateChildPartiality(p.model, b.ID);
    EXPECT_EQ(plain.PARCIALITYPARENT, 1);
    EXPECT_EQ(identifying.PARCIALITYPARENT, 0);
    column->NOTNULL = true;
    UpdateChildPartiality(p.model, b.ID);
    EXPECT_EQ(plain.PARCIALITYPARENT, 0);
}

TEST(ForeignKeyCleanup, ChildPartialityOfEveryRelationshipFollowsItsColumns) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    TRelace& nullable = p.build.Relation(a, b, TRelace::kNonIdentifying);
    TRelace& mandatory = p.build.Relation(a, b, TRelace::kNonIdentifying);
    TRelace& further = p.build.Relation(a, b, TRelace::kNonIdentifying);
    TRelace& unused = p.build.Relation(a, b, TRelace::kNonIdentifying);
    // Starts at 1 so that the reset to 0 is visible: no column refers to this relationship.
    unused.PARCIALITYCHILD = 1;
    p.build.ForeignKey(b, a1, nullable).NOTNULL = false;
    p.build.ForeignKey(b, a1, mandatory).NOTNULL = true;
    // One nullable column is enough: mandatory also has a NOT NULL column but still ends at 1. The
    // extra reference makes the same column count for further too.
    TAtribut& both = p.build.ForeignKey(b, a1, mandatory);
    both.AddExtraForeignKey(a1.ID, further.ID, a.ID);
    both.NOTNULL = false;

    UpdateRelationPartiality(p.model);

    EXPECT_EQ(nullable.PARCIALITYCHILD, 1);
    EXPECT_EQ(mandatory.PARCIALITYCHILD, 1);  // through "both"
    EXPECT_EQ(further.PARCIALITYCHILD, 1);
    EXPECT_EQ(unused.PARCIALITYCHILD, 0);
}

}  // namespace
}  // namespace zentaro::testing
