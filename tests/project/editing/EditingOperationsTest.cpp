/*
 * Runs the editing operations on small built models and checks both the object concerned and
 * everything tied to it: placements in submodels, migrated columns, index and alternate-key items,
 * permissions and the transient links between entities. A test typically builds entities, adds
 * relationships so that keys migrate, clears the modified flag, calls one operation and then
 * counts what is left. Clearing the flag just before the call matters, since building a model can
 * set it as well. IDs needed after a deletion are kept apart from the objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/objects/TUserPermiss.h"
#include "project/editing/MigrationModel.h"
#include "project/editing/ModelEditing.h"

// Adding and deleting model objects with what belongs to them.
namespace zentaro::testing {
namespace {

using Names = std::vector<std::string>;

// Counts over all submodels, so a placement in the wrong one shows up as well. Each comparison
// adds 0 or 1. The type must match too, because objects of different types can have the same ID.
int CountPlacements(const TProjekt& model, uint8_t type, int32_t objectId) {
    int count = 0;
    for (const Tsubmod_item* item : model.SubmodelItems.Items()) {
        count += item->OBJECTTYPE == type && item->OBJECTID == objectId;
    }
    return count;
}

TEST(EditingOperations, NewEntityFollowsTheRulesAndIsPlacedOutsideTheMainModel) {
    TestProject p;
    p.model.RULETABLENAME = "T_%entname%";
    p.model.RULEPKCONSTRAINTNAME = "pk_%tablename%";
    p.model.TitleBlock.STORAGE = {"TABLESPACE users"};
    p.model.EnsureMainSubmodel();

    TEntita* first = AddEntity(p.model);
    EXPECT_EQ(first->NAME, "Entity" + std::to_string(first->ID));
    EXPECT_EQ(first->TABLENAME, "T_Entity" + std::to_string(first->ID));
    // The name rule is filled in when the entity is added, so ID 1 gives T_Entity1, while the
    // constraint rule is stored with its placeholder unchanged.
    EXPECT_EQ(first->PKCONSTRAINT, "pk_%tablename%");
    EXPECT_EQ(first->STORAGE, (StringList{"TABLESPACE users"}));
    // No other submodel has been made current yet, so the new entity gets no placement at all. The
    // second entity below is added with Sales current and does get one.
    EXPECT_EQ(CountPlacements(p.model, Tsubmod_item::kEntity, first->ID), 0);
    EXPECT_TRUE(p.model.IsModified());

    TSubmodel& sales = p.build.Submodel("Sales");
    p.model.IDSUBMOD = sales.ID;
    TEntita* second = AddEntity(p.model);
    const Tsubmod_item* placement = p.model.SubmodelItems.FindSubmodelItem(second->ID, Tsubmod_item::kEntity, sales.ID);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->PlacedObject(), second);
}

TEST(EditingOperations, NewRelationshipIsNamedGivenItsDefaultsPlacedAndMigrated) {
    TestProject p;
    // Four different values, so that two settings swapped on their way into the relationship would
    // be noticed.
    p.global.integParentUpdate = 3;
    p.global.integParentDelete = 1;
    p.global.integChildInsert = 2;
    p.global.integChildUpdate = 4;
    p.model.RULERELNAME = "%parententityname%_%childentityname%";
    p.model.DEFAULTPHRELNAME = "fk_%childtablename%";
    p.build.UserEditor("Priority", UserEditLevel::Relationship, TUserEdit::kText, "High");
    TEntita& customer = p.build.Entity("Customer");
    p.build.Key(customer, "Id");
    TEntita& order = p.build.Entity("Order");
    TSubmodel& both = p.build.Submodel("Both");
    p.build.Place(both, customer);
    p.build.Place(both, order);
    // Holds only the parent. A relationship needs both ends in a submodel to be placed there, so
    // the count below must be 1 and not 2.
    TSubmodel& one = p.build.Submodel("One");
    p.build.Place(one, customer);
    p.model.SetModified(false);

    TRelace& relation = *AddRelation(p.model, customer.ID, order.ID, TRelace::kNonIdentifying);

    EXPECT_EQ(relation.NAME, "Customer_Order");
    EXPECT_EQ(relation.FKCONSTRAINT, "fk_%childtablename%");
    EXPECT_EQ(relation.TYPE, TRelace::kNonIdentifying);
    EXPECT_EQ(relation.PARENTUPDATEINTEGRITY, 3);
    EXPECT_EQ(relation.PARENTDELETEINTEGRITY, 1);
    EXPECT_EQ(relation.CHILDINSERTINTEGRITY, 2);
    EXPECT_EQ(relation.CHILDUPDATEINTEGRITY, 4);
    EXPECT_EQ(relation.UserVariables().GetString("Priority"), "High");
    const Tsubmod_item* placement =
        p.model.SubmodelItems.FindSubmodelItem(relation.ID, Tsubmod_item::kRelation, both.ID);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->COLOR, 0u);
    EXPECT_EQ(placement->PlacedObject(), &relation);
    EXPECT_EQ(CountPlacements(p.model, Tsubmod_item::kRelation, relation.ID), 1);
    EXPECT_EQ(NamesOf(p.model, order), (Names{"Id"}));
    EXPECT_TRUE(p.model.IsModified());
}

TEST(EditingOperations, ADefinitionsUserFieldTheLineFormCannotKeepAsItIsStillGivesANewRelationshipItsDefault) {
    TestProject p;
    TUserEdit& editor = *p.definition.UserEdits.AddNew();
    // The outer spaces are dropped and the inner one becomes an underscore, which gives
    // Review_status as the stored name.
    editor.NAME = " Review status ";
    editor.LEVEL = static_cast<uint8_t>(UserEditLevel::Relationship);
    editor.TYPE = TUserEdit::kText;
    // Each line break becomes one space, and the CR LF pair counts as a single break, so the value
    // is kept on one line as "open for now".
    editor.DEFAULT = "open\r\nfor\nnow";
    TEntita& customer = p.build.Entity("Customer");
    p.build.Key(customer, "Id");
    TEntita& order = p.build.Entity("Order");
    p.model.SetModified(false);

    TRelace& relation = *AddRelation(p.model, customer.ID, order.ID, TRelace::kNonIdentifying);

    EXPECT_EQ(p.model.Relations.Count(), 1);
    EXPECT_EQ(NamesOf(p.model, order), (Names{"Id"}));
    EXPECT_TRUE(p.model.IsModified());
    // Writes the variables out as lines so that the stored form itself can be compared, not only
    // the value read back.
    relation.UserVariables().StoreToLines();
    EXPECT_EQ(relation.UserVariables().Lines(), (StringList{"Review_status open for now"}));
    EXPECT_EQ(relation.UserVariables().GetString("Review_status"), "open for now");
    // Asking again adds nothing: the stored name is found.
    relation.GetVariablesWithDefaults();
    EXPECT_EQ(relation.UserVariables().Count(), 1);
}

TEST(EditingOperations, TemplatesNotesAndTitleBlocksAreAddedAndPlacedInTheCurrentSubmodel) {
    TestProject p;
    p.model.EnsureMainSubmodel();
    TTemplate* added = AddTemplate(p.model);
    EXPECT_EQ(p.model.ModelTemplates.FindById(added->ID), added);
    // Cleared after the template, so the flag checked below comes from the note and the title
    // block.
    p.model.SetModified(false);

    TFreetext* note = AddFreetext(p.model);
    TRazitko_item* stamp = AddTitleBlockItem(p.model);
    EXPECT_NE(p.model.SubmodelItems.FindSubmodelItem(note->ID, Tsubmod_item::kNote, 0), nullptr);
    EXPECT_NE(p.model.SubmodelItems.FindSubmodelItem(stamp->ID, Tsubmod_item::kTitleBlock, 0), nullptr);
    EXPECT_TRUE(p.model.IsModified());

    DeleteFreetext(p.model, note->ID);
    DeleteTitleBlockItem(p.model, stamp->ID);
    EXPECT_EQ(p.model.FreeTexts.Count(), 0);
    EXPECT_EQ(p.model.Stamps.Count(), 0);
    // The two placements must go with their objects, or the submodel would still name a note and a
    // title block that no longer exist.
    EXPECT_EQ(p.model.SubmodelItems.Count(), 0);

    // Missing ones: nothing to delete, but modified all the same.
    p.model.SetModified(false);
    DeleteFreetext(p.model, 99);
    EXPECT_TRUE(p.model.IsModified());
    // Cleared again so that the second call is checked by itself and does not pass on the flag
    // left by the first.
    p.model.SetModified(false);
    DeleteTitleBlockItem(p.model, 99);
    EXPECT_TRUE(p.model.IsModified());
}

TEST(EditingOperations, DeletingARelationshipRemovesItsColumnsAndPlacements) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    TEntita& b = p.build.Entity("B");
    p.build.Key(b, "b1");
    TEntita& c = p.build.Entity("C");
    TSubmodel& submodel = p.build.Submodel("S");
    p.build.Place(submodel, a);
    p.build.Place(submodel, b);
    // Only the ID is kept, since the relationship is deleted below and the ID is still needed for
    // the counts and for the second deletion.
    const int32_t ab = AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying)->ID;
    AddRelation(p.model, b.ID, c.ID, TRelace::kIdentifying);
    // Proves that there is a placement to lose; without it the count of 0 after the deletion would
    // say nothing.
    ASSERT_EQ(CountPlacements(p.model, Tsubmod_item::kRelation, ab), 1);
    p.model.SetModified(false);

    DeleteRelation(p.model, ab);

    EXPECT_EQ(p.model.Relations.Count(), 1);
    EXPECT_EQ(CountPlacements(p.model, Tsubmod_item::kRelation, ab), 0);
    EXPECT_EQ(NamesOf(p.model, b), (Names{"b1"}));
    // C had received both a1 and b1 through B. Losing A's key in B takes a1 from C as well, while
    // b1 is B's own key and stays in both.
    EXPECT_EQ(NamesOf(p.model, c), (Names{"b1"}));
    // The deleted relationship was the only identifying one with B as its child. The one from B to
    // C makes C dependent, not B.
    EXPECT_FALSE(b.DEPENDENT);
    EXPECT_TRUE(p.model.IsModified());
    // The links no longer name it: a run without a refresh is safe.
    EXPECT_EQ(a.ParentRelations.Count(), 0);
    CheckAttributes(p.model, a.ID, false, true);

    p.model.SetModified(false);
    // The ID no longer belongs to any relationship, yet the call still marks the model as
    // modified.
    DeleteRelation(p.model, ab);
    EXPECT_TRUE(p.model.IsModified());
}

TEST(EditingOperations, DeletingAnAttributeRemovesItsItemsAndWhatWasMigratedFromIt) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    p.build.Key(a, "a2");
    p.build.Index(a, "IX", {&a1});
    p.build.AlterKey(a, "AK", {&a1});
    TEntita& b = p.build.Entity("B");
    TEntita& c = p.build.Entity("C");
    AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);
    // B holds a1 in its key through the identifying relationship, so a1 moves on to C too. The
    // deletion must therefore follow the chain for two steps.
    AddRelation(p.model, b.ID, c.ID, TRelace::kNonIdentifying);
    p.model.SetModified(false);

    DeleteAttribute(p.model, a1);

    EXPECT_EQ(NamesOf(p.model, a), (Names{"a2"}));
    EXPECT_EQ(NamesOf(p.model, b), (Names{"a2"}));
    EXPECT_EQ(NamesOf(p.model, c), (Names{"a2"}));
    EXPECT_EQ(p.model.IndexItems.Count(), 0);
    EXPECT_EQ(p.model.AlterKeyItems.Count(), 0);
    EXPECT_TRUE(p.model.IsModified());

    // An attribute of no model is left alone.
    TAtribut stray(&p.model);
    DeleteAttribute(p.model, stray);
    // The three left are a2 in A and its migrated columns in B and C.
    EXPECT_EQ(p.model.Attributes.Count(), 3);
}

TEST(EditingOperations, CopiedAttributeIsANewPlainColumnOfTheTarget) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TAtribut& a1 = p.build.Key(a, "a1");
    TAtribut& forced = p.build.Key(a, "forced");
    // Marks the key as forced, in contrast to a1. The two copies below differ in PK for this
    // reason.
    forced.SetForcedPK(true);
    TEntita& b = p.build.Entity("B");
    TRelace& ab = *AddRelation(p.model, a.ID, b.ID, TRelace::kIdentifying);
    TAtribut* migrated = Named(p.model, b, "a1");
    migrated->DESCRIPTION = "from A";
    TEntita& target = p.build.Entity("Target");
    TEntita& below = p.build.Entity("Below");
    AddRelation(p.model, target.ID, below.ID, TRelace::kIdentifying);
    p.model.SetModified(false);

    // The argument true asks for a move, but the source here is a migrated column, so it is copied
    // and stays in B.
    TAtribut& copy = *CopyAttributeToEntity(p.model, *migrated, true, target.ID);

    EXPECT_EQ(copy.NAME, "a1");
    EXPECT_EQ(copy.DESCRIPTION, "from A");
    EXPECT_EQ(copy.ENTITYID, target.ID);
    EXPECT_EQ(copy.ID, p.model.Attributes.LastId());
    EXPECT_NE(copy.GUID, migrated->GUID);
    EXPECT_FALSE(copy.IsForeignKey());
    // The source is part of B's key only through the identifying relationship. The copy has no
    // such reference, so it arrives as an ordinary column.
    EXPECT_FALSE(copy.PK);
    EXPECT_FALSE(copy.Migrated);
    // A foreign key is not moved away.
    EXPECT_EQ(migrated->PrimaryForeignKey(), (ForeignKeyRef{a1.ID, ab.ID, a.ID}));
    EXPECT_TRUE(p.model.IsModified());

    // A forced key stays one in the copy, and the target's children receive it.
    TAtribut& forcedCopy = *CopyAttributeToEntity(p.model, forced, true, target.ID);
    EXPECT_TRUE(forcedCopy.PK);
    EXPECT_EQ(Named(p.model, a, "forced"), nullptr);  // moved
    EXPECT_EQ(NamesOf(p.model, below), (Names{"forced"}));
    // B had received the forced key from A. Moving the original away takes the migrated column
    // with it and leaves only a1.
    EXPECT_EQ(NamesOf(p.model, b), (Names{"a1"}));
}

TEST(EditingOperations, EntityPartsGoWithTheirItemsAndWithAllAlsoPermissionsTemplatesAndTriggers) {
    // The same model is built anew for both values, so the checks with a conditional count show
    // exactly what the flag adds.
    for (bool all : {false, true}) {
        TestProject p;
        TEntita& a = p.build.Entity("A");
        TAtribut& a1 = p.build.Key(a, "a1");
        // A second entity with a key and an index of its own, to show that only the parts of A are
        // removed.
        TEntita& other = p.build.Entity("Other");
        TAtribut& o1 = p.build.Key(other, "o1");
        p.build.Index(a, "IX_A", {&a1});
        p.build.Index(other, "IX_O", {&o1});
        p.build.AlterKey(a, "AK_A", {&a1});
        p.build.Template("entity", "text", a.ID);
        p.build.Template("model", "text");
        TTrigger& trigger = p.build.Trigger(a, "tr", "begin end");
        TTrigger& procedure = p.build.Trigger(a, "proc", "begin end");
        // Belongs to the same entity as the trigger but differs in TYPE, so it is the one code
        // object left when all is true.
        procedure.TYPE = TTrigger::kProcedure;
        TUserPermiss& onEntity = *p.model.UserPermiss.AddNew();
        onEntity.OBJECTTYPE = TUserPermiss::kObjectEntity;
        onEntity.OBJECTID = a.ID;
        TUserPermiss& onTrigger = *p.model.UserPermiss.AddNew();
        onTrigger.OBJECTTYPE = TUserPermiss::kObjectTrigger;
        onTrigger.OBJECTID = trigger.ID;
        p.model.RefreshLinks();

        DeleteEntityParts(p.model, a.ID, all);

        const std::string context = all ? "all" : "not all";
        EXPECT_TRUE(NamesOf(p.model, a).empty()) << context;
        EXPECT_EQ(a.OwnAttributes.Count(), 0) << context;
        EXPECT_EQ(NamesOf(p.model, other), (Names{"o1"})) << context;
        EXPECT_EQ(p.model.Indexes.Count(), 1) << context;
        EXPECT_EQ(p.model.IndexItems.Count(), 1) << context;
        EXPECT_EQ(p.model.AlterKeys.Count(), 0) << context;
        EXPECT_EQ(p.model.AlterKeyItems.Count(), 0) << context;
        // With all set, the template tied to A goes and the one added without an entity stays.
        EXPECT_EQ(p.model.ModelTemplates.Count(), all ? 1 : 2) << context;
        EXPECT_EQ(p.model.Triggers.Count(), all ? 1 : 2) << context;
        // Both permissions go when all is set: the one on the entity itself and the one on its
        // trigger, which would otherwise name a deleted object.
        EXPECT_EQ(p.model.UserPermiss.Count(), all ? 0 : 2) << context;
    }
}

TEST(EditingOperations, DeletingAnEntityTakesItsRelationshipsPlacementsAndForeignKeys) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    TEntita& parent = p.build.Entity("Parent");
    p.build.Key(parent, "p1");
    TEntita& child = p.build.Entity("Child");
    TSubmodel& submodel = p.build.Submodel("S");
    p.build.Place(submodel, a);
    p.build.Place(submodel, child);
    AddRelation(p.model, parent.ID, a.ID, TRelace::kNonIdentifying);
    AddRelation(p.model, a.ID, child.ID, TRelace::kNonIdentifying);
    // A relationship of A with itself, so that A is parent, child and both at once among the three
    // relationships. Each of them must be removed without trouble from the others.
    AddRelation(p.model, a.ID, a.ID, TRelace::kNonIdentifying);

    DeleteEntity(p.model, a.ID);

    EXPECT_EQ(p.model.Relations.Count(), 0);
    // Before the deletion the submodel holds A, the child and the relationship between them, since
    // both its ends are placed there.
    EXPECT_EQ(p.model.SubmodelItems.Count(), 1);  // the child's
    EXPECT_TRUE(NamesOf(p.model, child).empty());
    EXPECT_EQ(p.model.Attributes.Count(), 1);  // p1
    EXPECT_EQ(parent.ForeignKeyAttributes.Count(), 0);
    EXPECT_EQ(parent.ParentRelations.Count(), 0);
}

// Nothing is migrated again after deleting a leaf, so the links are not rebuilt: they must not
// keep the freed columns and relationships (a run without a refresh would read them).
TEST(EditingOperations, DeletingALeafLeavesNoFreedObjectInTheLinks) {
    TestProject p;
    TEntita& parent = p.build.Entity("Parent");
    p.build.Key(parent, "p1");
    TEntita& leaf = p.build.Entity("Leaf");
    AddRelation(p.model, parent.ID, leaf.ID, TRelace::kIdentifying);
    // The link must exist beforehand, or finding none after the deletion would prove nothing.
    ASSERT_EQ(parent.ForeignKeyAttributes.Count(), 1);

    DeleteEntity(p.model, leaf.ID);

    EXPECT_EQ(parent.ForeignKeyAttributes.Count(), 0);
    EXPECT_EQ(parent.ParentRelations.Count(), 0);
    CheckAttributes(p.model, parent.ID, false, true);
    // Only the parent's p1 is left, as the leaf had no column but the one migrated from it.
    EXPECT_EQ(p.model.Attributes.Count(), 1);
}

}  // namespace
}  // namespace zentaro::testing
