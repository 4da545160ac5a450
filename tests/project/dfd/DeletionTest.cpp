#include <gtest/gtest.h>

#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdModel.h"

// Deleting flows, terminators, data stores and processes with their images.
namespace zentaro::testing {
namespace {

TEST(DfdDeletion, FlowGoesWithAllItsImagesAndTheImageProcessesAtTheirEnds) {
    DfdModel m;
    TProces& sales = m.Decomposed("Sales");
    TProces& stock = m.Decomposed("Stock");
    m.Flow(sales, stock);
    TDataFlow& other = m.Flow(stock, sales);
    const int32_t otherId = other.ID;
    ASSERT_EQ(m.model.DataFlows.Count(), 6);
    ASSERT_EQ(m.model.Processes.Count(), 6);
    m.model.SetModified(false);

    // Named through one of its images.
    DeleteDataFlow(m.model, m.FirstOnLevel(m.model.DataFlows, stock.ID)->ID);

    EXPECT_EQ(m.model.DataFlows.Count(), 3);
    EXPECT_EQ(m.model.DataFlows.GetItem(0)->ID, otherId);
    EXPECT_EQ(m.model.Processes.Count(), 4);
    EXPECT_TRUE(m.model.IsModified());
}

TEST(DfdDeletion, TerminatorTouchedByAFlowIsKeptUntilItsFlowsGo) {
    DfdModel m;
    TTerminator& customer = m.build.Terminator("Customer");
    TProces& sales = m.Decomposed("Sales");
    m.Flow(customer, sales);
    m.model.SetModified(false);

    EXPECT_FALSE(DeleteTerminator(m.model, customer.ID));
    ASSERT_EQ(m.global.prompt.shown.size(), 1u);
    EXPECT_EQ(m.global.prompt.shown[0].text, "First, remove all data flows\r\npointing to or out of terminator");
    EXPECT_EQ(m.global.prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(m.global.prompt.shown[0].buttons, PromptButtons::Cancel);
    EXPECT_EQ(m.model.Terminators.Count(), 2);
    EXPECT_FALSE(m.model.IsModified());

    TTerminator& bank = m.build.Terminator("Bank");
    EXPECT_TRUE(DeleteTerminator(m.model, bank.ID));
    EXPECT_EQ(m.model.Terminators.Count(), 2);
    EXPECT_TRUE(m.model.IsModified());
}

TEST(DfdDeletion, DataStoreTouchedByAFlowIsKept) {
    DfdModel m;
    TDataStore& orders = m.build.DataStore("Orders");
    m.Flow(m.Lowest("Check"), orders);
    m.model.SetModified(false);
    EXPECT_FALSE(DeleteDataStore(m.model, orders.ID));
    EXPECT_EQ(m.global.prompt.shown.at(0).text, "First, remove all data flows\r\npointing to or out of data store");
    EXPECT_FALSE(m.model.IsModified());
}

TEST(DfdDeletion, TerminatorCascadeTakesItsImagesTheirFlowsAndTheImageProcessesAtThem) {
    DfdModel m;
    TTerminator& customer = m.build.Terminator("Customer");
    TTerminator& bank = m.build.Terminator("Bank");
    TProces& sales = m.Decomposed("Sales");
    TProces& stock = m.Decomposed("Stock");
    m.Flow(customer, sales);
    m.Flow(bank, sales);
    m.Flow(sales, stock);
    // Inside Sales: the customer's image sends to an image of Stock.
    TTerminator* customerImage =
        static_cast<TTerminator*>(FindObjectImage(m.model, customer.ID, TDataFlow::kEndTerminator, sales.ID));
    ASSERT_NE(customerImage, nullptr);
    TProces& stockImage = m.build.Process("", sales.ID);
    stockImage.PARENTID = stock.ID;
    m.build.Flow(*customerImage, stockImage, sales.ID);
    const int flowsBefore = m.model.DataFlows.Count();
    const int processesBefore = m.model.Processes.Count();

    DeleteTerminatorCascade(m.model, customerImage->ID);

    EXPECT_EQ(m.model.Terminators.Count(), 2);  // Bank and its image
    EXPECT_EQ(m.model.Terminators.GetItem(0), &bank);
    EXPECT_EQ(m.model.DataFlows.Count(), flowsBefore - 3);
    EXPECT_EQ(m.model.Processes.Count(), processesBefore - 1);
    EXPECT_EQ(m.model.Processes.IndexOf(&stockImage), -1);
}

TEST(DfdDeletion, DataStoreCascadeTakesItsImages) {
    DfdModel m;
    TDataStore& orders = m.build.DataStore("Orders");
    TProces& sales = m.Decomposed("Sales");
    m.Flow(sales, orders);
    m.model.SetModified(false);

    DeleteDataStoreCascade(m.model, orders.ID);

    EXPECT_EQ(m.model.DataStores.Count(), 0);
    EXPECT_EQ(m.model.DataFlows.Count(), 0);
    EXPECT_EQ(m.model.Processes.Count(), 1);
    EXPECT_TRUE(m.model.IsModified());
}

// Sales (decomposed) holds Pick (decomposed, holding a data store and a flow), an image of Stock,
// a terminator image and flows; Stock and a top-level flow lie outside.
struct SalesTree : DfdModel {
    SalesTree()
        : customer(build.Terminator("Customer")),
          sales(Decomposed("Sales")),
          stock(Decomposed("Stock")),
          incoming(Flow(customer, sales)),
          outgoing(Flow(sales, stock)),
          pick(Decomposed("Pick", sales.ID)) {
        build.DataStore("Bins", pick.ID);
        TProces& pack = Lowest("Pack", pick.ID);
        build.Flow(pack, *model.DataStores.GetItem(0), pick.ID);
        build.Terminator("Orphan", 777);
    }

    TTerminator& customer;
    TProces& sales;
    TProces& stock;
    TDataFlow& incoming;
    TDataFlow& outgoing;
    TProces& pick;
};

TEST(DfdDeletion, ProcessWithoutItselfKeepsItsFlowsAndLosesItsWholeSubtree) {
    SalesTree m;
    m.model.SetModified(false);

    DeleteProcess(m.model, m.sales.ID, false);

    EXPECT_EQ(m.model.Processes.Count(), 3);  // Sales, Stock and Sales's image inside Stock
    EXPECT_NE(m.model.Processes.IndexOf(&m.sales), -1);
    EXPECT_EQ(DfdModel::OnLevel(m.model.Processes, m.sales.ID), 0);
    EXPECT_EQ(DfdModel::OnLevel(m.model.DataFlows, m.sales.ID), 0);
    EXPECT_EQ(DfdModel::OnLevel(m.model.Terminators, m.sales.ID), 0);
    EXPECT_EQ(m.model.DataStores.Count(), 0);
    EXPECT_NE(m.model.DataFlows.IndexOf(&m.incoming), -1);
    EXPECT_NE(m.model.DataFlows.IndexOf(&m.outgoing), -1);
    EXPECT_EQ(DfdModel::OnLevel(m.model.DataFlows, m.stock.ID), 1);
    EXPECT_EQ(m.model.Terminators.Count(), 2);
    EXPECT_TRUE(m.model.IsModified());
}

TEST(DfdDeletion, ProcessWithItselfTakesItsFlowsAndTheirImages) {
    SalesTree m;

    DeleteProcess(m.model, m.sales.ID, true);

    ASSERT_EQ(m.model.Processes.Count(), 1);
    EXPECT_EQ(m.model.Processes.GetItem(0), &m.stock);
    EXPECT_EQ(m.model.DataFlows.Count(), 0);
    EXPECT_EQ(m.model.Terminators.Count(), 2);  // Customer and the orphan on level 777
}

TEST(DfdDeletion, UnknownProcessDeletesOnlyWhatLiesOnItsLevel) {
    SalesTree m;
    const int flows = m.model.DataFlows.Count();
    const int processes = m.model.Processes.Count();

    DeleteProcess(m.model, 777, true);

    EXPECT_EQ(m.model.Terminators.Count(), 2);
    EXPECT_EQ(m.model.DataFlows.Count(), flows);
    EXPECT_EQ(m.model.Processes.Count(), processes);
}

}  // namespace
}  // namespace zentaro::testing
