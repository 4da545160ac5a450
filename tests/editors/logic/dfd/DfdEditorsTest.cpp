/*
 * Checks what the data flow editors work out from a model with two levels: labels for the ends of
 * a flow, the entity choices of a data store, the table of processes against stores, and the order
 * of processes on a level. An object shown again on a lower level is an image, a separate object
 * whose PARENTID holds the id of its original. Most of the cases turn on whether a result follows
 * that link or stops at it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/dfd/DfdEditors.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

// The top level: Customer sends orders into the decomposed "Take orders", whose level holds an
// image of Customer and the flow's image into "Check order"; "Ship goods" keeps the Orders store.
class DfdEditors : public EditorModelTest {
protected:
    // The third argument of Build is unused there and serves only to pick the overload for T, so
    // one template makes images of terminators, stores and processes. The image takes the master's
    // name, sits on the level of the given process, and is tied to its master by PARENTID alone.
    template <class T>
    T& ImageOf(T& master, const TProces& level) {
        T& image = Build(master.NAME, level.ID, master);
        image.PARENTID = master.ID;
        return image;
    }
    TTerminator& Build(const std::string& name, int32_t level, const TTerminator&) {
        return p.build.Terminator(name, level);
    }
    TDataStore& Build(const std::string& name, int32_t level, const TDataStore&) {
        return p.build.DataStore(name, level);
    }
    TProces& Build(const std::string& name, int32_t level, const TProces&) { return p.build.Process(name, level); }
    TDataFlow& Flow(const TBase& from, const TBase& to, int32_t level = 0) { return p.build.Flow(from, to, level); }

    // The order of these members matters: checkOrder needs the id of takeOrders, and order needs
    // both of its ends to exist.
    TTerminator& customer = p.build.Terminator("Customer");
    TProces& takeOrders = p.build.Process("Take orders");
    TProces& shipGoods = p.build.Process("Ship goods");
    TDataStore& orders = p.build.DataStore("Orders");
    TProces& checkOrder = p.build.Process("Check order", takeOrders.ID);
    TDataFlow& order = Flow(customer, takeOrders);

    void SetUp() override {
        takeOrders.LOWESTLEVEL = false;
        shipGoods.LOWESTLEVEL = true;
        checkOrder.LOWESTLEVEL = true;
        TTerminator& customerInside = ImageOf(customer, takeOrders);
        inside = &Flow(customerInside, checkOrder, takeOrders.ID);
        // Makes the inner flow an image of order. This link is what lets the label of order reach
        // "Check order".
        inside->PARENTID = order.ID;
    }

    TDataFlow* inside = nullptr;
};

// The label of an end at a decomposed process names the process that the flow's image reaches
// inside. So order gives "Check order" rather than "Take orders", while into runs between the same
// two objects but has no image and gives an empty label.
TEST_F(DfdEditors, FlowEndsAreFoundAcrossLevels) {
    TDataFlow& loose = Flow(shipGoods, orders);
    // The flow was built to end at Orders, but its end type now says loose, and the label goes by
    // the type.
    loose.TOOBJTYPE = TDataFlow::kEndLoose;
    TDataFlow& stored = Flow(shipGoods, orders);
    TDataFlow& into = Flow(customer, takeOrders);  // no image inside: no process at its end
    struct Case {
        const TDataFlow* flow;
        std::string from;
        std::string to;
    };
    for (const Case& c :
         {Case{&order, "From terminator Customer", "To process Check order"},
          Case{&loose, "From process Ship goods", ""}, Case{&stored, "From process Ship goods", "To data store Orders"},
          Case{&into, "From terminator Customer", ""}}) {
        EXPECT_EQ(FlowEndLabel(p.model, *c.flow, true), c.from) << c.flow->ID;
        EXPECT_EQ(FlowEndLabel(p.model, *c.flow, false), c.to) << c.flow->ID;
    }
    // An image's labels are its original's.
    EXPECT_EQ(FlowEndLabel(p.model, *inside, false), "To process Check order");
}

// The first choice is an empty one that stands for no entity. The rest ignore case, as "order"
// would otherwise come after "Šatna" or be parted from "Article" by capitals. An id that is not in
// the list, such as 999, falls back to index 0, the empty choice.
TEST_F(DfdEditors, EntityChoicesStartEmptyAndRunByName) {
    p.build.Entity("order");
    const int32_t article = p.build.Entity("Article").ID;
    p.build.Entity("Šatna");
    const std::vector<EntityChoice> choices = DataStoreEntityChoices(p.model);
    Texts names;
    for (const EntityChoice& choice : choices) {
        names.push_back(choice.name);
    }
    EXPECT_EQ(names, (Texts{"", "Article", "order", "Šatna"}));
    EXPECT_EQ(choices[ChoiceOfEntity(choices, article)].entityId, article);
    EXPECT_EQ(ChoiceOfEntity(choices, 999), 0);
    EXPECT_EQ(ChoiceOfEntity(choices, 0), 0);
}

TEST_F(DfdEditors, TheDataFlowTableCountsOriginalsOnEveryLevel) {
    const TEntita& entity = p.build.Entity("OrderTable");
    orders.ENTITYID = entity.ID;
    p.build.DataStore("Archive").ENTITYID = 999;  // deleted since
    p.build.DataStore("Scratch");
    Flow(orders, shipGoods);
    // A control flow counts like any other: with the flow before it, Ship goods both reads and
    // writes Orders.
    Flow(shipGoods, orders).TYPE = TDataFlow::kControlFlow;
    TDataStore& ordersInside = ImageOf(orders, takeOrders);
    Flow(ordersInside, checkOrder, takeOrders.ID);
    // An image of a process is not the process.
    TProces& shipInside = ImageOf(shipGoods, takeOrders);
    TDataStore& archive = *p.model.DataStores.FindByName("Archive");
    // If images of processes counted, this would show as a write to Archive in the row of Ship
    // goods; uses[1][1] stays empty.
    Flow(shipInside, archive, takeOrders.ID);

    // Rows are processes and columns are stores, so uses[1][0] is what Ship goods does with
    // Orders. Images get neither a row nor a column, which leaves three of each.
    const DataFlowTable table = BuildDataFlowTable(p.model);
    Texts stores;
    for (const TDataStore* store : table.stores) {
        stores.push_back(store->NAME);
    }
    EXPECT_EQ(stores, (Texts{"Orders", "Archive", "Scratch"}));
    // The store whose entity id leads nowhere shows "Error", while one that was given no entity
    // shows nothing.
    EXPECT_EQ(table.entities, (Texts{"OrderTable", "Error", ""}));
    ASSERT_EQ(table.processes.size(), 3u);
    EXPECT_EQ(table.uses[0], (Texts{"", "", ""}));            // Take orders
    EXPECT_EQ(table.uses[1], (Texts{"Read/Write", "", ""}));  // Ship goods
    EXPECT_EQ(table.uses[2], (Texts{"Read", "", ""}));        // Check order, through the store's image

    TestProject empty;
    const DataFlowTable none = BuildDataFlowTable(empty.model);
    EXPECT_TRUE(none.stores.empty());
    EXPECT_TRUE(none.uses.empty());
}

TEST_F(DfdEditors, TheOrderSwapsRowsAndRecalculateNumbersTheLevel) {
    TProces& third = p.build.Process("Bill");
    takeOrders.PROCESSNO = 3;
    shipGoods.PROCESSNO = 1;
    third.PROCESSNO = 2;
    // The number is the parent's followed by the process's own, so under takeOrders with 3 it
    // reads "3.1".
    p.model.Processes.GetProcessNumber(checkOrder.ID, checkOrder.NumberText);
    EXPECT_EQ(checkOrder.NumberText, "3.1");
    p.model.SetModified(false);
    ProcessOrder order(p.model, 0);
    // Captures order by reference, so each call shows the rows as they are at that moment.
    auto names = [&order] {
        Texts shown;
        for (const TProces* process : order.Processes()) {
            shown.push_back(process->NAME);
        }
        return shown;
    };
    EXPECT_EQ(names(), (Texts{"Ship goods", "Bill", "Take orders"}));
    const std::string before = ModelXml();
    // Takes row positions, not process numbers: rows 2 and 0 change places and "Bill" stays in the
    // middle. Only the order held by this object changes until Recalculate is called.
    order.Swap(2, 0);
    EXPECT_EQ(names(), (Texts{"Take orders", "Bill", "Ship goods"}));
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
    // Writes 1, 2, 3 down the rows to PROCESSNO and renews the texts that depend on them:
    // takeOrders goes from 3 to 1, so its child goes from "3.1" to "1.1".
    order.Recalculate();
    EXPECT_EQ((std::vector<int32_t>{takeOrders.PROCESSNO, third.PROCESSNO, shipGoods.PROCESSNO}),
              (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(checkOrder.NumberText, "1.1");
    EXPECT_EQ(ProcessOrder(p.model, takeOrders.ID).Processes(), std::vector<TProces*>{&checkOrder});
    EXPECT_TRUE(p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
