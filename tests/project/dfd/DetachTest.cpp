#include <gtest/gtest.h>

#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdModel.h"

// Loosening an end of a flow removes the images the flow made below.
namespace zentaro::testing {
namespace {

// Sales and Stock, both decomposed, with Pick decomposed inside Sales; a flow Sales -> Stock
// shown in both levels, and inside Sales connected to Pick, so shown in Pick's level too.
struct TwoProcesses : DfdModel {
    TwoProcesses()
        : sales(Decomposed("Sales")),
          stock(Decomposed("Stock")),
          pick(Decomposed("Pick", sales.ID)),
          flow(Flow(sales, stock)) {
        ConnectDataFlow(model, *FirstOnLevel(model.DataFlows, sales.ID), pick);
        model.SetModified(false);
    }

    TProces& sales;
    TProces& stock;
    TProces& pick;
    TDataFlow& flow;
};

TEST(DfdDetach, FlowBetweenDecomposedOriginalsLosesItsImagesEverywhere) {
    TwoProcesses m;
    ASSERT_EQ(m.model.DataFlows.Count(), 4);  // the flow and its images in Sales, Stock and Pick
    ASSERT_EQ(m.model.Processes.Count(), 6);  // and the images of Stock (twice) and of Sales
    m.global.rng.values = {40, 60};

    EXPECT_TRUE(DetachDataFlowEnd(m.model, m.flow, true));

    ASSERT_EQ(m.model.DataFlows.Count(), 1);
    EXPECT_EQ(m.model.DataFlows.GetItem(0), &m.flow);
    EXPECT_EQ(m.model.Processes.Count(), 3);
    EXPECT_EQ(m.flow.FROMOBJTYPE, TDataFlow::kEndLoose);
    EXPECT_EQ(m.flow.FROMID, 0);
    EXPECT_EQ(m.flow.FROMPOSITION, (Point{60, 80}));
    EXPECT_EQ(m.flow.TOID, m.stock.ID);
    EXPECT_TRUE(m.model.IsModified());
}

TEST(DfdDetach, ToEndIsTheMirrorImage) {
    TwoProcesses m;
    EXPECT_TRUE(DetachDataFlowEnd(m.model, m.flow, false));
    EXPECT_EQ(m.model.DataFlows.Count(), 1);
    EXPECT_EQ(m.model.Processes.Count(), 3);
    EXPECT_EQ(m.flow.TOOBJTYPE, TDataFlow::kEndLoose);
    EXPECT_EQ(m.flow.FROMID, m.sales.ID);
}

TEST(DfdDetach, FlowFromATerminatorLosesItsImageInTheProcess) {
    DfdModel m;
    TTerminator& customer = m.build.Terminator("Customer");
    TProces& sales = m.Decomposed("Sales");
    TDataFlow& flow = m.Flow(customer, sales);
    ASSERT_EQ(m.model.DataFlows.Count(), 2);

    EXPECT_TRUE(DetachDataFlowEnd(m.model, flow, true));
    EXPECT_EQ(m.model.DataFlows.Count(), 1);
    EXPECT_EQ(flow.FROMOBJTYPE, TDataFlow::kEndLoose);
    // The terminator's image stays for other flows to reuse.
    EXPECT_EQ(m.model.Terminators.Count(), 2);
}

TEST(DfdDetach, EndsThatCannotBeDetachedChangeNothing) {
    DfdModel m;
    TProces& sales = m.Decomposed("Sales");
    TProces& salesImage = m.build.Process("", 9);
    salesImage.PARENTID = sales.ID;
    TTerminator& customer = m.build.Terminator("Customer");
    TDataStore& orders = m.build.DataStore("Orders");
    TDataFlow& fromImage = m.build.Flow(salesImage, customer);
    TDataFlow& betweenStores = m.build.Flow(customer, orders);
    TDataFlow& toNowhere = m.build.Flow(sales, customer);
    toNowhere.TOOBJTYPE = TDataFlow::kEndLoose;
    toNowhere.TOPOSITION = {1, 2};
    m.model.SetModified(false);

    EXPECT_FALSE(DetachDataFlowEnd(m.model, fromImage, true));
    EXPECT_FALSE(DetachDataFlowEnd(m.model, betweenStores, true));
    EXPECT_FALSE(DetachDataFlowEnd(m.model, toNowhere, true));
    EXPECT_FALSE(DetachDataFlowEnd(m.model, toNowhere, false));
    EXPECT_EQ(fromImage.FROMID, salesImage.ID);
    EXPECT_EQ(betweenStores.FROMID, customer.ID);
    EXPECT_EQ(toNowhere.FROMID, sales.ID);
    EXPECT_EQ(toNowhere.TOPOSITION, (Point{1, 2}));
    EXPECT_TRUE(m.model.IsModified());
}

TEST(DfdDetach, TreeOfAProcessFollowsOriginalsOnly) {
    TwoProcesses m;
    TProces& pack = m.Lowest("Pack", m.pick.ID);
    std::vector<TProces*> tree;
    CollectProcessTree(m.model, m.sales.ID, tree, true);
    EXPECT_EQ(tree, (std::vector<TProces*>{&m.sales, &m.pick, &pack}));

    tree.clear();
    CollectProcessTree(m.model, m.sales.ID, tree, false);
    EXPECT_EQ(tree, (std::vector<TProces*>{&m.pick, &pack}));
}

}  // namespace
}  // namespace zentaro::testing
