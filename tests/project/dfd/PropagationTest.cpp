#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdModel.h"

// Flows shown again inside the levels of decomposed processes.
namespace zentaro::testing {
namespace {

TEST(DfdPropagation, FlowIntoADecomposedProcessShowsItsSourceInsideOnce) {
    DfdModel m;
    TTerminator& customer = m.build.Terminator("Customer");
    customer.POSITION = {40, 50};
    customer.COLOR = 0x00FF00;
    TProces& sales = m.Decomposed("Sales");

    TDataFlow& order = m.Flow(customer, sales);
    order.COLOR = 0x0000FF;

    EXPECT_EQ(order.NAME, "Flow" + std::to_string(order.ID));
    EXPECT_EQ(order.PROCESSID, 0);
    ASSERT_EQ(m.model.Terminators.Count(), 2);
    const TTerminator& customerImage = *m.model.Terminators.GetItem(1);
    EXPECT_EQ(customerImage.PARENTID, customer.ID);
    EXPECT_EQ(customerImage.PROCESSID, sales.ID);
    EXPECT_EQ(customerImage.POSITION, (Point{40, 50}));
    EXPECT_EQ(customerImage.COLOR, 0x00FF00u);
    ASSERT_EQ(m.model.DataFlows.Count(), 2);
    const TDataFlow& image = *m.model.DataFlows.GetItem(1);
    EXPECT_EQ(image.PROCESSID, sales.ID);
    EXPECT_EQ(image.PARENTID, order.ID);
    EXPECT_EQ(image.FROMOBJTYPE, TDataFlow::kEndTerminator);
    EXPECT_EQ(image.FROMID, customerImage.ID);
    EXPECT_EQ(image.TOOBJTYPE, TDataFlow::kEndLoose);
    // Halfway from the image's middle (65, 75) to that of the process (35, 35).
    EXPECT_EQ(image.TOPOSITION, (Point{50, 55}));
    EXPECT_TRUE(m.model.IsModified());

    PropagateDataFlow(m.model, &customer, &sales, 0, 0, order);
    EXPECT_EQ(m.model.DataFlows.Count(), 2);
    EXPECT_EQ(m.model.Terminators.Count(), 2);

    // Another flow from the same terminator reuses its image there.
    m.Flow(customer, sales);
    EXPECT_EQ(m.model.DataFlows.Count(), 4);
    EXPECT_EQ(m.model.Terminators.Count(), 2);
    EXPECT_EQ(m.model.DataFlows.GetItem(3)->FROMID, customerImage.ID);
}

TEST(DfdPropagation, FlowBetweenDecomposedProcessesIsShownInBothWithNewProcessImages) {
    DfdModel m;
    TProces& sales = m.Decomposed("Sales");
    sales.POSITION = {100, 100};
    TProces& stock = m.Decomposed("Stock");
    stock.POSITION = {300, 100};

    TDataFlow& flow = m.Flow(sales, stock);

    const TDataFlow* inSales = m.FirstOnLevel(m.model.DataFlows, sales.ID);
    const TDataFlow* inStock = m.FirstOnLevel(m.model.DataFlows, stock.ID);
    ASSERT_NE(inSales, nullptr);
    ASSERT_NE(inStock, nullptr);
    // Inside the source: from a loose end to the far process.
    const TProces* stockImage = m.model.Processes.FindById(inSales->TOID);
    ASSERT_NE(stockImage, nullptr);
    EXPECT_EQ(inSales->FROMOBJTYPE, TDataFlow::kEndLoose);
    EXPECT_EQ(stockImage->PARENTID, stock.ID);
    EXPECT_EQ(stockImage->POSITION, (Point{300, 100}));
    // Inside the target: from the source's image to a loose end.
    const TProces* salesImage = m.model.Processes.FindById(inStock->FROMID);
    ASSERT_NE(salesImage, nullptr);
    EXPECT_EQ(salesImage->PARENTID, sales.ID);
    EXPECT_EQ(inStock->TOOBJTYPE, TDataFlow::kEndLoose);
    EXPECT_EQ(inStock->PARENTID, flow.ID);
}

TEST(DfdPropagation, LowestLevelProcessesAndMissingEndsShowNothing) {
    DfdModel m;
    TProces& check = m.Lowest("Check");
    TDataStore& orders = m.build.DataStore("Orders");
    m.Flow(check, orders);
    AddDataFlow(m.model, nullptr, &check, 0);
    AddDataFlow(m.model, &m.Decomposed("Sales"), nullptr, 0);

    EXPECT_EQ(m.model.DataFlows.Count(), 3);
    EXPECT_EQ(m.model.Processes.Count(), 2);
    EXPECT_EQ(m.model.DataStores.Count(), 1);
}

TEST(DfdPropagation, DecomposingShowsEveryFlowOfTheProcessInside) {
    DfdModel m;
    TTerminator& customer = m.build.Terminator("Customer");
    TProces& sales = m.Lowest("Sales");
    TProces& stock = m.Lowest("Stock");
    m.Flow(customer, sales);
    m.Flow(sales, stock);
    EXPECT_EQ(m.model.DataFlows.Count(), 2);

    sales.LOWESTLEVEL = false;
    DecomposeProcess(m.model, sales.ID);

    EXPECT_EQ(DfdModel::OnLevel(m.model.DataFlows, sales.ID), 2);
    EXPECT_EQ(DfdModel::OnLevel(m.model.Terminators, sales.ID), 1);
    const auto* stockImage =
        dynamic_cast<const TProces*>(FindObjectImage(m.model, stock.ID, TDataFlow::kEndProcess, sales.ID));
    ASSERT_NE(stockImage, nullptr);
    EXPECT_EQ(stockImage->PARENTID, stock.ID);
    // The lowest-level neighbour shows nothing.
    EXPECT_EQ(DfdModel::OnLevel(m.model.DataFlows, stock.ID), 0);
}

// Inside a decomposed process its flows run from the images of their far objects towards the
// place the process has in its parent level; two free ends never meet.
TEST(DfdPropagation, FreeEndsLieTowardsTheProcessesPlaceAndApart) {
    DfdModel m;
    TTerminator& customer = m.build.Terminator("Customer");
    customer.POSITION = {300, 100};
    TDataStore& stock = m.build.DataStore("Stock");
    stock.POSITION = {100, 300};
    TProces& sales = m.Lowest("Sales");
    sales.POSITION = {100, 100};
    m.Flow(customer, sales);
    m.Flow(sales, customer);
    m.Flow(stock, sales);

    sales.LOWESTLEVEL = false;
    DecomposeProcess(m.model, sales.ID);

    std::vector<Point> freeEnds;
    for (const TDataFlow* flow : m.model.DataFlows.Items()) {
        if (flow->PROCESSID == sales.ID) {
            freeEnds.push_back(flow->FROMOBJTYPE == TDataFlow::kEndLoose ? flow->FROMPOSITION : flow->TOPOSITION);
        }
    }
    // Middles: the customer (325, 125), the store (130, 315), the process (135, 135). The second
    // flow of the customer lies 25 units across the first.
    EXPECT_EQ(freeEnds, (std::vector<Point>{{230, 130}, {229, 105}, {133, 225}}));
}

TEST(DfdPropagation, ConnectingTheLooseEndOfAFlow) {
    DfdModel m;
    TDataStore& orders = m.build.DataStore("Orders");
    TDataStore& archive = m.build.DataStore("Archive");
    TProces& sales = m.Decomposed("Sales");
    TProces& salesImage = m.build.Process("", 99);
    salesImage.PARENTID = sales.ID;
    TDataFlow& flow = *m.model.DataFlows.AddNew();
    flow.FROMOBJTYPE = TDataFlow::kEndDataStore;
    flow.FROMID = orders.ID;
    flow.TOPOSITION = {70, 80};

    // Refused: another data store, an image process, the object at the other end.
    for (TBase* refused : std::initializer_list<TBase*>{&archive, &salesImage, &orders}) {
        EXPECT_EQ(ConnectDataFlow(m.model, flow, *refused), 0);
        EXPECT_EQ(flow.TOOBJTYPE, TDataFlow::kEndLoose);
        EXPECT_EQ(flow.TOPOSITION, (Point{70, 80}));
    }
    EXPECT_EQ(m.model.DataFlows.Count(), 1);

    EXPECT_EQ(ConnectDataFlow(m.model, flow, sales), 0);
    EXPECT_EQ(flow.TOOBJTYPE, TDataFlow::kEndProcess);
    EXPECT_EQ(flow.TOID, sales.ID);
    EXPECT_EQ(flow.TOPOSITION, (Point{0, 0}));
    EXPECT_NE(FindObjectImage(m.model, orders.ID, TDataFlow::kEndDataStore, sales.ID), nullptr);
    EXPECT_EQ(DfdModel::OnLevel(m.model.DataFlows, sales.ID), 1);
}

TEST(DfdPropagation, ATerminatorIsJoinedOnlyToAnOriginalProcess) {
    DfdModel m;
    TProces& sales = m.Decomposed("Sales");
    TTerminator& customer = m.build.Terminator("Customer");
    // A flow inside Sales's level, from a loose end to an image process.
    TProces& stockImage = m.build.Process("", sales.ID);
    stockImage.PARENTID = 42;
    TDataFlow& inside = *m.model.DataFlows.AddNew();
    inside.PROCESSID = sales.ID;
    inside.TOOBJTYPE = TDataFlow::kEndProcess;
    inside.TOID = stockImage.ID;

    ConnectDataFlow(m.model, inside, customer);
    EXPECT_EQ(inside.FROMOBJTYPE, TDataFlow::kEndLoose);

    TProces& pick = m.Lowest("Pick", sales.ID);
    ConnectDataFlow(m.model, inside, pick);
    EXPECT_EQ(inside.FROMOBJTYPE, TDataFlow::kEndProcess);
    EXPECT_EQ(inside.FROMID, pick.ID);
}

TEST(DfdPropagation, ImagesAreFoundByKindOnTheirLevel) {
    DfdModel m;
    TTerminator& customer = m.build.Terminator("Customer");
    TTerminator& image = m.build.Terminator("", 5);
    image.PARENTID = customer.ID;
    EXPECT_EQ(FindObjectImage(m.model, customer.ID, TDataFlow::kEndTerminator, 5), &image);
    EXPECT_EQ(FindObjectImage(m.model, customer.ID, TDataFlow::kEndTerminator, 6), nullptr);
    EXPECT_EQ(FindObjectImage(m.model, customer.ID, TDataFlow::kEndDataStore, 5), nullptr);
    EXPECT_EQ(FindObjectImage(m.model, customer.ID, 4, 5), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
