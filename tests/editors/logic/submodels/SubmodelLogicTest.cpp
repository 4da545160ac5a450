/*
 * Checks the editing of submodels: the choice of placed entities, the list of submodels, the
 * visibility of relationships, and commits made under a shown diagram. The editors work on copies:
 * Ok checks and may refuse with a message, Commit writes. An editor opened on the model's
 * placements commits to the model, while one opened on a list commits to that list, whose own Ok
 * and Commit then carry the result on. Commits replace objects in the model, so tests note IDs
 * beforehand and look objects up again afterwards. Placements that are kept must retain their IDs,
 * positions, colours and break points.
 */
#include <gtest/gtest.h>

#include "diagram/controller/ControllerFixture.h"
#include "editors/logic/EditorModelTest.h"
#include "editors/logic/submodels/RelationVisibility.h"
#include "editors/logic/submodels/ReplaceUnderDiagram.h"
#include "editors/logic/submodels/SubmodelEditLogic.h"
#include "editors/logic/submodels/SubmodelListLogic.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

// Customer -< Order, Product; submodel "Orders" places Customer (with a colour of its own),
// Order, their relationship (with a break point) and a note.
class SubmodelLogic : public EditorModelTest {
protected:
    // The main submodel is made first, so it is entry 0 of the list and "Orders" entry 1. Product
    // gets a position and colour of its own but no placement, which lets a test see where a new
    // placement takes its values from. The modified flag is cleared last so that building the
    // fixture does not count as a change.
    SubmodelLogic() {
        p.model.EnsureMainSubmodel();
        customer = &p.build.Entity("customer");
        order = &p.build.Entity("Order");
        product = &p.build.Entity("Product");
        product->POSITION = {300, 40};
        product->COLOR = 0x00FF00;
        places = &p.build.Relation(*customer, *order);
        places->NAME = "places";
        orders = &p.build.Submodel("Orders");
        customerItem = &p.build.Place(*orders, *customer, {10, 20});
        customerItem->COLOR = 0x123456;
        p.build.Place(*orders, *order, {200, 20});
        relationItem = &p.build.Place(*orders, *places);
        relationItem->POINTS = {{100, 50}};
        p.build.Place(*orders, p.build.Note("remember"), {5, 5});
        p.model.SetModified(false);
    }

    // The ModelPlacements is gone when this returns, so the pointers are good only as long as the
    // model keeps the items; a commit can replace them.
    std::vector<const Tsubmod_item*> Items(int32_t submodelId) { return ModelPlacements(p.model).Of(submodelId); }
    // In the order of the lines, which for this fixture is customer, Order, Product.
    static std::vector<bool> Checks(const SubmodelEditLogic& edit) {
        std::vector<bool> checks;
        for (const SubmodelEntityLine& line : edit.Lines()) {
            checks.push_back(line.checked);
        }
        return checks;
    }
    // Lines are sorted by name, so tests find them by entity and not by a fixed index. For an
    // entity without a line this gives the number of lines, one past the end, which is no valid
    // index for SetChecked.
    static size_t LineOf(const SubmodelEditLogic& edit, const TEntita& entity) {
        for (size_t i = 0; i < edit.Lines().size(); ++i) {
            if (edit.Lines()[i].entity == &entity) {
                return i;
            }
        }
        return edit.Lines().size();
    }
    // Looks in the model and not in an editor's copy, so it shows what has been committed. Null
    // means the entity has no placement in that submodel.
    const Tsubmod_item* EntityItem(int32_t submodelId, const TEntita& entity) const {
        return p.model.SubmodelItems.FindSubmodelItem(entity.ID, Tsubmod_item::kEntity, submodelId);
    }

    TEntita* customer = nullptr;
    TEntita* order = nullptr;
    TEntita* product = nullptr;
    TRelace* places = nullptr;
    TSubmodel* orders = nullptr;
    Tsubmod_item* customerItem = nullptr;
    Tsubmod_item* relationItem = nullptr;
};

TEST_F(SubmodelLogic, EditorPlacesCheckedEntitiesAndDropsUncheckedOnesWithTheirRelationships) {
    ModelPlacements placements(p.model);
    SubmodelEditLogic edit(p.model, placements, *orders);
    ASSERT_EQ(edit.Lines().size(), 3u);
    EXPECT_EQ(edit.Lines()[0].name, "customer");  // sorted without regard to case
    EXPECT_EQ(edit.Lines()[1].name, "Order");
    EXPECT_EQ(Checks(edit), (std::vector<bool>{true, true, false}));

    // Noted before the commit, which may replace the object customerItem points to.
    const int32_t customerItemId = customerItem->ID;
    edit.SetChecked(LineOf(edit, *order), false);
    edit.SetChecked(LineOf(edit, *product), true);
    edit.Working().NAME = "Sales";
    ASSERT_TRUE(edit.Ok());
    edit.Commit();

    EXPECT_EQ(orders->NAME, "Sales");
    const Tsubmod_item* kept = EntityItem(orders->ID, *customer);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->ID, customerItemId);
    EXPECT_EQ(kept->POSITION, (Point{10, 20}));
    EXPECT_EQ(kept->COLOR, 0x123456u);
    EXPECT_EQ(EntityItem(orders->ID, *order), nullptr);
    // Order was one end of the relationship, so the relationship's placement cannot stay without
    // it.
    EXPECT_EQ(p.model.SubmodelItems.FindSubmodelItem(places->ID, Tsubmod_item::kRelation, orders->ID), nullptr);
    const Tsubmod_item* added = EntityItem(orders->ID, *product);
    ASSERT_NE(added, nullptr);
    // A new placement starts with the entity's own position and colour, whereas the kept one above
    // still has the submodel's 10, 20 and 0x123456.
    EXPECT_EQ(added->POSITION, (Point{300, 40}));
    EXPECT_EQ(added->COLOR, 0x00FF00u);
    EXPECT_EQ(added->PlacedObject(), product);
    // Four placements before, less Order and the relationship, plus Product. The note has no line
    // in the editor and must survive all the same.
    EXPECT_EQ(Items(orders->ID).size(), 3u);  // Customer, the note, Product
    EXPECT_TRUE(p.model.SubmodelItems.AllIdsUnique());
    EXPECT_TRUE(edit.Changed());
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(SubmodelLogic, KeptPlacementsKeepTheirBreakPoints) {
    ModelPlacements placements(p.model);
    SubmodelEditLogic edit(p.model, placements, *orders);
    // Both ends of the relationship stay checked, so its placement is kept while something else in
    // the submodel changes.
    edit.SetChecked(LineOf(edit, *product), true);
    ASSERT_TRUE(edit.Ok());
    edit.Commit();
    const Tsubmod_item* line = p.model.SubmodelItems.FindSubmodelItem(places->ID, Tsubmod_item::kRelation, orders->ID);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->POINTS, (std::vector<Point>{{100, 50}}));
}

TEST_F(SubmodelLogic, PreselectionReplacesTheCheckMarksAndSelectionButtonsActOnEveryLine) {
    ModelPlacements placements(p.model);
    // Customer and Order are placed in this submodel, yet they start unchecked: the given IDs
    // replace the marks and are not added to them. The preselection alone is not reported as a
    // change.
    SubmodelEditLogic edit(p.model, placements, *orders, std::vector<int32_t>{product->ID});
    EXPECT_EQ(Checks(edit), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(edit.Changed());
    edit.InvertAll();
    EXPECT_EQ(Checks(edit), (std::vector<bool>{true, true, false}));
    edit.UncheckAll();
    EXPECT_EQ(Checks(edit), (std::vector<bool>{false, false, false}));
    edit.CheckAll();
    EXPECT_EQ(Checks(edit), (std::vector<bool>{true, true, true}));
}

TEST_F(SubmodelLogic, BlankNameIsRefusedAndCancelAsksOnlyAfterAChange) {
    const std::string before = ModelXml();
    ModelPlacements placements(p.model);
    SubmodelEditLogic edit(p.model, placements, *orders);
    EXPECT_TRUE(edit.MayClose());
    EXPECT_TRUE(Shown().empty());

    // Blanks and not an empty text, so a plain test for emptiness would let it through. The
    // refused Ok keeps the working copy, which leaves MayClose a change to ask about.
    edit.Working().NAME = "  ";
    EXPECT_FALSE(edit.Ok());
    EXPECT_EQ(Shown(), Texts{"Submodel name is empty."});
    Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(edit.MayClose());
    EXPECT_TRUE(edit.MayClose());
    EXPECT_EQ(Shown().back(), "Discard all the changes ?");
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(SubmodelLogic, MainModelKeepsItsPlacements) {
    // The main model has the ID 0. It gets a single note here and no entities.
    TSubmodel& main = *p.model.Submodels.FindById(0);
    Tsubmod_item& note = p.build.Place(main, p.build.Note("main note"), {1, 1});
    const int32_t noteId = note.ID;
    ModelPlacements placements(p.model);
    SubmodelEditLogic edit(p.model, placements, main);
    EXPECT_TRUE(edit.IsMainModel());
    // In an ordinary submodel this would place three entities. For the main model the commit takes
    // over the setting but leaves the placements alone, so the note is still the only item and has
    // its old ID.
    edit.CheckAll();
    edit.Working().SNAPTOGRID = true;
    ASSERT_TRUE(edit.Ok());
    edit.Commit();
    EXPECT_TRUE(main.SNAPTOGRID);
    ASSERT_EQ(Items(0).size(), 1u);
    EXPECT_EQ(Items(0)[0]->ID, noteId);
}

TEST_F(SubmodelLogic, ListDeleteRefusesTheMainModelAndTakesASubmodelsPlacements) {
    SubmodelListLogic list(p.model);
    ASSERT_EQ(list.Submodels().size(), 2u);
    EXPECT_FALSE(list.Delete(0));
    EXPECT_EQ(Shown(), Texts{"Main view cannot be deleted."});
    // No leaves the submodel in the list; Yes takes it and its placements out of the list's copy.
    Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(list.Delete(1));
    EXPECT_EQ(Shown().back(), "Delete subview Orders");
    EXPECT_TRUE(list.Delete(1));
    EXPECT_TRUE(list.Of(orders->ID).empty());
    EXPECT_EQ(p.model.Submodels.Count(), 2);  // nothing before OK

    // Commit removes this submodel from the model, so its ID has to be read while the object still
    // exists.
    const int32_t ordersId = orders->ID;
    ASSERT_TRUE(list.Ok());
    list.Commit();
    EXPECT_EQ(p.model.Submodels.Count(), 1);
    EXPECT_TRUE(Items(ordersId).empty());
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(SubmodelLogic, ListRefusesNamesEqualButForCaseAndBlanks) {
    SubmodelListLogic list(p.model);
    std::unique_ptr<TSubmodel> added = list.NewSubmodel();
    // Compared with the existing "Orders" after trimming and without regard to case. The test of
    // Accepted below shows that a refused Ok leaves nothing to commit.
    added->NAME = " orders ";
    list.Add(std::move(added));
    EXPECT_FALSE(list.Ok());
    EXPECT_EQ(Shown(), Texts{"Duplicate names occure in the list of submodels."});
    EXPECT_FALSE(list.Accepted());
}

TEST_F(SubmodelLogic, ListOkReplacesBothListsWithTheirIds) {
    SubmodelListLogic list(p.model);
    // The editor gets the list in place of the model's placements, and the list's own submodel
    // object, so its commit ends in the list and the model stays as it was.
    SubmodelEditLogic edit(p.model, list, *list.Submodels()[1], std::nullopt, true);
    edit.SetChecked(LineOf(edit, *product), true);
    ASSERT_TRUE(edit.Ok());
    edit.Commit();
    list.EditorClosed(edit.Changed());
    EXPECT_FALSE(p.model.IsModified());  // the list's OK marks it

    // The test owns the new submodel until Add takes it over. The second editor refers to the
    // object directly, so it has to commit before the move.
    std::unique_ptr<TSubmodel> fresh = list.NewSubmodel();
    fresh->NAME = "Goods";
    SubmodelEditLogic create(p.model, list, *fresh, std::vector<int32_t>{product->ID}, true);
    ASSERT_TRUE(create.Ok());
    create.Commit();
    // Read before the move below, after which `fresh` is null.
    const int32_t freshId = fresh->ID;
    list.Add(std::move(fresh));

    const int32_t ordersId = orders->ID;
    const int32_t customerItemId = customerItem->ID;
    ASSERT_TRUE(list.Ok());
    list.Commit();
    ASSERT_EQ(p.model.Submodels.Count(), 3);
    EXPECT_EQ(p.model.Submodels.FindById(freshId)->NAME, "Goods");
    // The placement went from the model into the list, through an editor and back, and must still
    // have the ID it started with.
    EXPECT_EQ(EntityItem(ordersId, *customer)->ID, customerItemId);
    EXPECT_NE(EntityItem(ordersId, *product), nullptr);
    EXPECT_NE(EntityItem(freshId, *product), nullptr);
    EXPECT_TRUE(p.model.SubmodelItems.AllIdsUnique());
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(SubmodelLogic, ListCancelAfterAnAcceptedEditorLeavesTheModelAsItWas) {
    const std::string before = ModelXml();
    SubmodelListLogic list(p.model);
    SubmodelEditLogic edit(p.model, list, *list.Submodels()[1], std::nullopt, true);
    // Empties and renames one submodel, and a new one is added below, so cancelling has names,
    // placements and a list entry to drop.
    edit.UncheckAll();
    edit.Working().NAME = "Gone";
    ASSERT_TRUE(edit.Ok());
    edit.Commit();
    list.EditorClosed(edit.Changed());
    std::unique_ptr<TSubmodel> fresh = list.NewSubmodel();
    fresh->NAME = "New";
    list.Add(std::move(fresh));

    // One answer is enough: the list asks a single question for the changes of the accepted editor
    // and its own together.
    Prompt().answers = {PromptAnswer::Yes};
    EXPECT_TRUE(list.MayClose());
    EXPECT_EQ(Shown(), Texts{"Discard all the changes ?"});
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(SubmodelLogic, VisibilityLinesApplyAndCancelAfterApply) {
    TEntita& invoice = p.build.Entity("Invoice");
    TRelace& billed = p.build.Relation(*customer, invoice);
    billed.NAME = "bills";
    p.build.Place(*orders, invoice);
    p.build.Place(*orders, billed);

    RelationVisibility visibility(p.model, *orders);
    ASSERT_EQ(visibility.Lines().size(), 2u);
    EXPECT_EQ(visibility.Lines()[0].text, "bills (  customer  -<  Invoice  )");
    EXPECT_EQ(visibility.Lines()[1].text, "places (  customer  -<  Order  )");
    EXPECT_FALSE(visibility.CanApply());
    visibility.SetVisible(1, false);
    EXPECT_TRUE(visibility.CanApply());
    EXPECT_TRUE(relationItem->Visible);  // nothing before Apply
    visibility.Apply();
    EXPECT_FALSE(relationItem->Visible);
    EXPECT_TRUE(visibility.Changed());
    // Applying makes the lines and the placements equal again, so there is nothing left to apply.
    EXPECT_FALSE(visibility.CanApply());
    // Cancel now leaves what was applied: the dialog keeps no copy.
    visibility.SetVisible(1, true);
    EXPECT_FALSE(relationItem->Visible);
}

TEST_F(SubmodelLogic, NoRelationshipPlacementsGiveAnEmptyVisibilityList) {
    EXPECT_TRUE(RelationVisibility(p.model, p.build.Submodel("Empty")).Lines().empty());
}

// Both commits replace placements the shown diagram's shapes stand for; the diagram is drawn
// again afterwards (under AddressSanitizer: no use after free).
TEST(SubmodelDiagramCommit, ListAndEditorCommitsUnderAShownDiagram) {
    ControllerFixture c;
    TEntita& a = c.p.build.Entity("A");
    TEntita& b = c.p.build.Entity("B");
    TRelace& ab = c.p.build.Relation(a, b);
    TSubmodel& view = c.p.build.Submodel("View");
    c.p.build.Place(view, a, {10, 10});
    c.p.build.Place(view, b, {200, 10});
    c.p.build.Place(view, ab);
    c.p.build.Place(view, c.p.build.Note("n"), {50, 100});
    const int32_t viewId = view.ID;  // the list's commit replaces the submodel object too
    c.Build(viewId);
    ASSERT_NE(c.controller.FindEntityShape(a.ID), nullptr);

    SubmodelListLogic list(c.p.model);
    // Nothing was edited, yet the commit still replaces the submodels and placements, which is the
    // case the shown shapes must survive.
    ASSERT_TRUE(list.Ok());
    // The commit is passed in as a function because the diagram still holds shapes for the
    // placements it replaces. Afterwards the submodel items are updated and the diagram is built
    // again, in this order, before a shape is looked up.
    ReplaceUnderDiagram(c.controller, [&list] { list.Commit(); });
    c.p.model.UpdateSubmodelItems();
    c.Build(viewId);
    ASSERT_NE(c.controller.FindEntityShape(b.ID), nullptr);

    ModelPlacements placements(c.p.model);
    // `view` refers to an object the first commit replaced, so the submodel is found again by its
    // ID.
    TSubmodel& shown = *c.p.model.Submodels.FindById(viewId);
    SubmodelEditLogic edit(c.p.model, placements, shown);
    edit.UncheckAll();
    edit.SetChecked(0, true);  // A
    ASSERT_TRUE(edit.Ok());
    ReplaceUnderDiagram(c.controller, [&edit] { edit.Commit(); });
    c.p.model.UpdateSubmodelItems(&shown);
    c.Build(viewId);
    // A was checked again and has a shape; B stayed unchecked, so its placement went and the new
    // diagram has no shape for it.
    EXPECT_NE(c.controller.FindEntityShape(a.ID), nullptr);
    EXPECT_EQ(c.controller.FindEntityShape(b.ID), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
