/*
 * Checks how a project keeps its submodels and the placements that tie model objects to them.
 * Placements sit in one list for all submodels, each with a submodel ID, an object kind and an
 * object ID, and most tests compare that list whole and in order. Updating adds and removes
 * relationship placements according to the placed entities, recolouring follows only colours that
 * were left alone, and repairing cleans up a model whose placements are inconsistent. Tests that
 * need a bad state produce it by writing IDs directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// (SUBMODELID, OBJECTTYPE, OBJECTID) of every placement, in list order.
std::vector<std::tuple<int32_t, int, int32_t>> Placements(const TProjekt& model) {
    // Comparing the full list catches an extra, lost or reordered placement, which a count or a
    // lookup would let through.
    std::vector<std::tuple<int32_t, int, int32_t>> result;
    for (const Tsubmod_item* item : model.SubmodelItems.Items()) {
        result.emplace_back(item->SUBMODELID, item->OBJECTTYPE, item->OBJECTID);
    }
    return result;
}

TEST(Submodels, MainSubmodelIsMadeOnceWithTheModelsDisplayDefaults) {
    TestProject p;
    p.model.ZOOM = 70;
    p.model.DISPLAYLEVEL = 3;
    p.model.COLOR = 0x123456;
    p.model.LFULLROLENAME = true;
    p.model.LSHADOW = true;
    p.model.DATATYPE = true;
    p.model.FONT.name = "Arial";
    p.model.EnsureMainSubmodel();
    // The second call must find the submodel with ID 0 and add nothing, so callers need not check
    // first.
    p.model.EnsureMainSubmodel();
    ASSERT_EQ(p.model.Submodels.Count(), 1);
    const TSubmodel& main = *p.model.Submodels.GetItem(0);
    EXPECT_EQ(main.ID, 0);
    EXPECT_EQ(main.NAME, "Main model");
    EXPECT_EQ(main.ZOOM, 70);
    EXPECT_EQ(main.DISPLAYLEVEL, 3);
    EXPECT_EQ(main.COLOR, 0x123456u);
    EXPECT_TRUE(main.FULLROLENAME);
    EXPECT_TRUE(main.SHADOW);
    EXPECT_TRUE(main.PHYSICALVIEW);
    EXPECT_EQ(main.FONT.name, "Arial");
    // IDSUBMOD was not set in this test, and the current submodel is then the main one.
    EXPECT_EQ(p.model.GetCurrentSubmodel(), &main);

    // The caller owns the new submodel. It already carries the next free ID and the model's
    // display defaults, but the model does not list it.
    const std::unique_ptr<TSubmodel> next = p.model.NewSubmodel();
    EXPECT_EQ(next->ID, 1);
    EXPECT_EQ(next->ZOOM, 70);
    EXPECT_EQ(p.model.Submodels.Count(), 1);  // not added
}

// The main submodel is recognised by its ID 0, not by the list having an entry, so it is still
// made beside Sales.
TEST(Submodels, AnotherSubmodelDoesNotStandInForTheMainOne) {
    TestProject p;
    p.build.Submodel("Sales");
    p.model.EnsureMainSubmodel();
    ASSERT_EQ(p.model.Submodels.Count(), 2);
    EXPECT_NE(p.model.Submodels.FindById(0), nullptr);
}

TEST(Submodels, PlacementsGoToTheCurrentSubmodelByTheObjectsKind) {
    TestProject p;
    TSubmodel& sales = p.build.Submodel("Sales");
    // Decides where AddSubmodelItem puts things, since the call itself takes only the object.
    p.model.IDSUBMOD = sales.ID;
    TEntita& customer = p.build.Entity("Customer");
    TFreetext& note = p.build.Note("remember");
    TRazitko_item& stamp = p.build.TitleBlockItem();
    for (TBase* object : std::vector<TBase*>{&customer, &stamp, &note}) {
        Tsubmod_item* item = p.model.AddSubmodelItem(*object);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->PlacedObject(), object);
    }
    // The kind is derived from the object's class: 0 for an entity, 1 for a title block item, 2
    // for a note. The order is that of the calls.
    EXPECT_EQ(Placements(p.model), (std::vector<std::tuple<int32_t, int, int32_t>>{
                                       {sales.ID, 0, customer.ID}, {sales.ID, 1, stamp.ID}, {sales.ID, 2, note.ID}}));
    EXPECT_EQ(p.model.SubmodelItems.GetItem(2)->ID, 3);
    TRelace& relation = p.build.Relation(customer, customer);
    // A relationship is refused with null and leaves the list as it was. Its placements come from
    // UpdateSubmodelItems, which derives them from the placed entities.
    EXPECT_EQ(p.model.AddSubmodelItem(relation), nullptr);
    EXPECT_EQ(p.model.SubmodelItems.Count(), 3);
}

// Customer - Order - Item placed in Sales, Product only in the model; Order relates to itself.
class PlacedRelations : public ::testing::Test {
protected:
    // Entities are placed in an order unlike that of their creation, and Product is left out, so
    // tests can tell placement order from model order and see that its relationship to Item is not
    // drawn.
    PlacedRelations()
        : customer(p.build.Entity("Customer")),
          order(p.build.Entity("Order")),
          item(p.build.Entity("Item")),
          product(p.build.Entity("Product")),
          itemOfProduct(p.build.Relation(product, item)),
          itemOfOrder(p.build.Relation(order, item)),
          orderOfCustomer(p.build.Relation(customer, order)),
          followUp(p.build.Relation(order, order)),
          sales(p.build.Submodel("Sales")) {
        // A colour of its own, so that a test can see it being carried over to the placement.
        orderOfCustomer.COLOR = 0xFF;
        p.build.Place(sales, item);
        p.build.Place(sales, customer);
        p.build.Place(sales, order);
    }

    // Has to stay the first member: the references below are initialized from its builder.
    TestProject p;
    TEntita& customer;
    TEntita& order;
    TEntita& item;
    TEntita& product;
    TRelace& itemOfProduct;
    TRelace& itemOfOrder;
    TRelace& orderOfCustomer;
    TRelace& followUp;
    TSubmodel& sales;
};

TEST_F(PlacedRelations, RelationshipsBetweenPlacedEntitiesArePlacedPairByPair) {
    // Adds a submodel with no entities, which must gain no placements from the update.
    p.model.EnsureMainSubmodel();
    p.model.UpdateSubmodelItems();
    // Pairs in the order of the entity placements (Item, Customer, Order): Item-Order, then
    // Customer-Order, then Order with itself.
    const std::vector<std::tuple<int32_t, int, int32_t>> expected = {
        {sales.ID, 0, item.ID},        {sales.ID, 0, customer.ID},        {sales.ID, 0, order.ID},
        {sales.ID, 3, itemOfOrder.ID}, {sales.ID, 3, orderOfCustomer.ID}, {sales.ID, 3, followUp.ID},
    };
    EXPECT_EQ(Placements(p.model), expected);
    // Position 4 is the line from Customer to Order. Its placement takes the relationship's colour
    // and is already linked to the object.
    const Tsubmod_item& placed = *p.model.SubmodelItems.GetItem(4);
    EXPECT_EQ(placed.COLOR, 0xFFu);
    EXPECT_EQ(placed.PlacedObject(), &orderOfCustomer);

    // A repeated update must not place a relationship twice.
    p.model.UpdateSubmodelItems(&sales);  // all placed already
    EXPECT_EQ(Placements(p.model), expected);
}

TEST_F(PlacedRelations, RelationshipPlacementsGoWhenAnEntityIsNotPlaced) {
    // Product is not placed in Sales, so this line lacks one end and the update has to remove it.
    // The same is true in Other, which the update is not asked about.
    p.build.Place(sales, itemOfProduct);
    TSubmodel& other = p.build.Submodel("Other");
    p.build.Place(other, itemOfProduct);
    p.model.UpdateSubmodelItems(&sales);
    for (const Tsubmod_item* placed : p.model.SubmodelItems.Items()) {
        EXPECT_FALSE(placed->SUBMODELID == sales.ID && placed->OBJECTID == itemOfProduct.ID &&
                     placed->OBJECTTYPE == Tsubmod_item::kRelation);
    }
    // Only the submodel asked about.
    EXPECT_NE(p.model.SubmodelItems.FindSubmodelItem(itemOfProduct.ID, Tsubmod_item::kRelation, other.ID), nullptr);
}

// All three relationships drawn in Sales have Order at one end, so removing it leaves only Item
// and Customer there. The placements in Other must survive.
TEST_F(PlacedRelations, RemovingAnEntityFromASubmodelTakesItsRelationshipsThereWithIt) {
    TSubmodel& other = p.build.Submodel("Other");
    // Order goes in before Customer here, which turns the pairs round: Order with itself comes
    // first, then Order with Customer.
    p.build.Place(other, order);
    p.build.Place(other, customer);
    p.model.UpdateSubmodelItems();
    // Cleared after the setup so that the flag checked below can only come from the removal.
    p.model.SetModified(false);
    p.model.RemoveEntityFromSubmodel(sales.ID, order.ID);
    EXPECT_TRUE(p.model.IsModified());
    const std::vector<std::tuple<int32_t, int, int32_t>> expected = {
        {sales.ID, 0, item.ID},
        {sales.ID, 0, customer.ID},
        {other.ID, 0, order.ID},
        {other.ID, 0, customer.ID},
        {other.ID, 3, followUp.ID},  // Order with itself is the first pair there
        {other.ID, 3, orderOfCustomer.ID},
    };
    EXPECT_EQ(Placements(p.model), expected);

    // Hiding keeps the placement and clears its Visible flag, so the positions in the list do not
    // move.
    p.model.HideRelationInSubmodel(other.ID, followUp.ID);
    EXPECT_FALSE(p.model.SubmodelItems.GetItem(4)->Visible);
    EXPECT_TRUE(p.model.SubmodelItems.GetItem(5)->Visible);
    // Works across submodels: Customer leaves both Sales and Other, and 6 placements become 4.
    // Unlike RemoveEntityFromSubmodel it leaves the relationship's placement in Other.
    p.model.RemoveSubmodelItems(Tsubmod_item::kEntity, customer.ID);
    EXPECT_EQ(p.model.SubmodelItems.Count(), 4);
}

TEST_F(PlacedRelations, UpdatePointsPlacementsAtTheirObjectsAndNumbersTheProcesses) {
    Tsubmod_item& gone = p.build.Place(sales, p.build.Note("gone"));
    // Only the note is deleted, so its placement now holds an ID that no longer resolves. The
    // update must set its object to null and keep the placement.
    p.model.FreeTexts.DeleteById(gone.OBJECTID);
    TProces& top = p.build.Process("Top");
    TProces& inner = p.build.Process("Inner", top.ID);
    TProces& image = p.build.Process("Image", top.ID);
    // Marks the process as an image of Top. Images are left out of the numbering, so it gets an
    // empty text while Inner becomes 1.1.
    image.PARENTID = top.ID;
    p.model.UpdateSubmodelItems();
    EXPECT_EQ(p.model.SubmodelItems.GetItem(0)->PlacedObject(), &item);
    EXPECT_EQ(gone.PlacedObject(), nullptr);
    EXPECT_EQ(top.NumberText, "1");
    EXPECT_EQ(inner.NumberText, "1.1");
    EXPECT_EQ(image.NumberText, "");
}

TEST(Submodels, PlacementsAreRecolouredOnlyWhereTheyKeptTheOldColour) {
    TestProject p;
    TEntita& customer = p.build.Entity("Customer");
    TRelace& relation = p.build.Relation(customer, customer);
    TSubmodel& a = p.build.Submodel("A");
    TSubmodel& b = p.build.Submodel("B");
    Tsubmod_item& inA = p.build.Place(a, customer);
    Tsubmod_item& inB = p.build.Place(b, customer);
    Tsubmod_item& lineA = p.build.Place(a, relation);
    // Stands for a colour picked by hand. It differs from the old colour passed below, so the
    // recolouring must leave it alone, while the placement in A still has the default and follows.
    inB.COLOR = 7;
    lineA.COLOR = 1;
    p.model.RecolorEntityPlacements(customer.ID, Tsubmod_item::kDefaultColor, 5);
    // The arguments are the object, the old colour and the new one: the line has colour 1 and
    // therefore becomes 9.
    p.model.RecolorRelationPlacements(relation.ID, 1, 9);
    EXPECT_EQ(inA.COLOR, 5u);
    EXPECT_EQ(inB.COLOR, 7u);
    EXPECT_EQ(lineA.COLOR, 9u);

    TTerminator& original = p.build.Terminator("Bank");
    TTerminator& same = p.build.Terminator("Bank", 1);
    TTerminator& changed = p.build.Terminator("Bank", 2);
    TTerminator& unrelated = p.build.Terminator("Other", 1);
    // PARENTID is what makes a terminator a copy of another. Of the two copies only the one still
    // in the old colour 0xFFFFFF changes.
    same.PARENTID = original.ID;
    changed.PARENTID = original.ID;
    changed.COLOR = 3;
    p.model.RecolorTerminatorCopies(original, 0xFFFFFF, 4);
    EXPECT_EQ(same.COLOR, 4u);
    EXPECT_EQ(changed.COLOR, 3u);
    EXPECT_EQ(unrelated.COLOR, 0xFFFFFFu);
    p.model.RecolorTerminatorCopies(same, 4, 8);  // an image has no copies of its own
    EXPECT_EQ(same.COLOR, 4u);

    TDataStore& store = p.build.DataStore("Orders");
    TDataStore& storeCopy = p.build.DataStore("Orders", 1);
    storeCopy.PARENTID = store.ID;
    p.model.RecolorDataStoreCopies(store, 0xFFFFFF, 6);
    EXPECT_EQ(storeCopy.COLOR, 6u);
    TProces& process = p.build.Process("P");
    TDataFlow& flow = p.build.Flow(store, process);
    TDataFlow& flowCopy = p.build.Flow(store, process, 1);
    flowCopy.PARENTID = flow.ID;
    // Flows start with colour 0, unlike the terminators and stores above. The original also
    // matches the old colour but keeps it, because the call changes copies only.
    p.model.RecolorDataFlowCopies(flow, 0, 2);
    EXPECT_EQ(flowCopy.COLOR, 2u);
    EXPECT_EQ(flow.COLOR, 0u);
}

// Notes and title block items without a placement are deleted, as is a placement whose submodel
// does not exist. What remains is one note in Sales and one title block item in the main submodel.
TEST(Submodels, RepairDropsUnplacedNotesAndTitleBlocksAndPlacementsOfMissingSubmodels) {
    TestProject p;
    p.model.EnsureMainSubmodel();
    TSubmodel& sales = p.build.Submodel("Sales");
    TFreetext& placed = p.build.Note("placed");
    p.build.Note("unplaced");
    TRazitko_item& stamp = p.build.TitleBlockItem();
    p.build.TitleBlockItem();
    TEntita& customer = p.build.Entity("Customer");
    p.build.Place(sales, placed);
    p.build.Place(*p.model.Submodels.FindById(0), stamp);
    Tsubmod_item& orphan = p.build.Place(sales, customer);
    // Changed after placing, because the builder needs a real submodel to place into. No submodel
    // has the ID 77.
    orphan.SUBMODELID = 77;

    p.model.RepairSubmodelItems();
    ASSERT_EQ(p.model.FreeTexts.Count(), 1);
    EXPECT_EQ(p.model.FreeTexts.GetItem(0), &placed);
    ASSERT_EQ(p.model.Stamps.Count(), 1);
    EXPECT_EQ(p.model.Stamps.GetItem(0), &stamp);
    EXPECT_EQ(Placements(p.model),
              (std::vector<std::tuple<int32_t, int, int32_t>>{{sales.ID, 2, placed.ID}, {0, 1, stamp.ID}}));
}

// The repair has to make the main submodel before it drops placements of missing submodels. In the
// other order both placements would go, and then the note and the title block item as unplaced.
TEST(Submodels, RepairKeepsTheMainModelsPlacementsOfAFileWithoutTheMainSubmodel) {
    TestProject p;
    TSubmodel& sales = p.build.Submodel("Sales");
    sales.ID = 3;
    TFreetext& note = p.build.Note("on the main diagram");
    TRazitko_item& stamp = p.build.TitleBlockItem();
    // Never added to the model, so the placements point to submodel 0 while the list has none.
    TSubmodel main(&p.model);  // stands for the submodel the file lacks
    main.ID = 0;
    p.build.Place(main, note);
    p.build.Place(main, stamp);

    p.model.RepairSubmodelItems();
    EXPECT_EQ(p.model.FreeTexts.Count(), 1);
    EXPECT_EQ(p.model.Stamps.Count(), 1);
    EXPECT_EQ(p.model.SubmodelItems.Count(), 2);
    ASSERT_NE(p.model.Submodels.FindById(0), nullptr);
    EXPECT_EQ(p.model.Submodels.FindById(0)->NAME, "Main model");
}

TEST(Submodels, RepairRenumbersPlacementsThatShareAnId) {
    TestProject p;
    p.model.EnsureMainSubmodel();
    const TSubmodel& main = *p.model.Submodels.GetItem(0);
    std::vector<Tsubmod_item*> items;
    // Each note is placed in an existing submodel, so the repair has no reason to drop any and
    // only the IDs can change.
    for (int i = 0; i < 5; ++i) {
        items.push_back(&p.build.Place(main, p.build.Note("n")));
    }
    const std::vector<int32_t> ids = {3, 3, 5, 3, 5};
    for (size_t i = 0; i < ids.size(); ++i) {
        items[i]->ID = ids[i];
    }
    // Needed because the IDs were written past the list, whose counter hands out the new numbers.
    // The highest ID is now 5.
    p.model.SubmodelItems.RecalcMaxId();  // as after a load: the next ID is 6

    p.model.RepairSubmodelItems();
    // The first pass gives the first later twin of each item a new ID (the second 3 gets 6, the
    // second 5 gets 7); the second pass the third 3 (8).
    std::vector<int32_t> after;
    for (const Tsubmod_item* item : p.model.SubmodelItems.Items()) {
        after.push_back(item->ID);
    }
    // The first holder of an ID keeps it, so 3 and 5 stay where they first occur, and the order of
    // the list is unchanged.
    EXPECT_EQ(after, (std::vector<int32_t>{3, 6, 5, 8, 7}));
    EXPECT_TRUE(p.model.SubmodelItems.AllIdsUnique());
}

}  // namespace
}  // namespace zentaro::testing
