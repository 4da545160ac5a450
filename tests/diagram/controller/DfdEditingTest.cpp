#include <gtest/gtest.h>

#include <vector>

#include "ControllerFixture.h"
#include "diagram/shapes/tgraph_DataStore.h"
#include "diagram/shapes/tgraph_Proces.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_terminator.h"

namespace zentaro::testing {
namespace {

// The level of "Sell": the processes "Offer" (1) and "Bill" (2), the store "Stock", the terminator
// "Buyer", an image of the top-level process "Ship" and a flow from "Offer" whose end is loose.
struct SellLevel : ControllerFixture {
    SellLevel() {
        sell = &p.build.Process("Sell");
        ship = &p.build.Process("Ship");
        const int32_t level = sell->ID;
        offer = &p.build.Process("Offer", level);
        bill = &p.build.Process("Bill", level);
        stock = &p.build.DataStore("Stock", level);
        buyer = &p.build.Terminator("Buyer", level);
        shipImage = &p.build.Process("", level);
        shipImage->PARENTID = ship->ID;
        offer->POSITION = {100, 100};
        bill->POSITION = {100, 300};
        stock->POSITION = {400, 100};
        buyer->POSITION = {400, 300};
        shipImage->POSITION = {700, 300};
        loose = &p.build.Flow(*offer, *stock, level);
        loose->TOOBJTYPE = TDataFlow::kEndLoose;
        loose->TOID = 0;
        loose->TOPOSITION = {300, 250};
        for (TProces* process : p.model.Processes.Items()) {
            process->LOWESTLEVEL = process != sell;
        }
        p.model.RefreshLinks();
        window.level = level;
        controller.BuildDfdDiagram(level);
        controller.LayoutAll();
        Draw();
        p.model.SetModified(false);
    }
    tgraph_shape_dfd& Shape(const TBase& object, uint8_t kind) { return *FindDfdShape(controller, object.ID, kind); }
    int Flows() const { return p.model.DataFlows.Count(); }

    TProces* sell;
    TProces* ship;
    TProces* offer;
    TProces* bill;
    TProces* shipImage;
    TDataStore* stock;
    TTerminator* buyer;
    TDataFlow* loose;
};

TEST(DfdInsert, NewObjectsLieOnTheShownLevelAndAProcessTakesItsNextNumber) {
    SellLevel f;
    const tgraph_Proces* process = f.controller.InsertProcessAt(3, 40);
    const TProces& added = *f.p.model.Processes.FindById(process->ObjectId());
    EXPECT_EQ(added.PROCESSID, f.sell->ID);
    EXPECT_EQ(added.PROCESSNO, 3);
    EXPECT_EQ(added.POSITION, (Point{1, 35}));
    EXPECT_EQ(added.NumberText, std::to_string(f.sell->PROCESSNO) + ".3");
    EXPECT_EQ(f.window.events, std::vector<std::string>{"process " + std::to_string(added.ID)});

    const tgraph_DataStore* store = f.controller.InsertDataStoreAt(200, 2);
    const TDataStore& storeAdded = *f.p.model.DataStores.FindById(store->ObjectId());
    EXPECT_EQ(storeAdded.PROCESSID, f.sell->ID);
    EXPECT_EQ(storeAdded.POSITION, (Point{195, 1}));
    const tgraph_terminator* terminator = f.controller.InsertTerminatorAt(500, 500);
    const TTerminator& terminatorAdded = *f.p.model.Terminators.FindById(terminator->ObjectId());
    EXPECT_EQ(terminatorAdded.PROCESSID, f.sell->ID);
    EXPECT_EQ(terminatorAdded.POSITION, (Point{495, 495}));
    EXPECT_EQ(f.controller.Shapes().Count(), 8);
    EXPECT_TRUE(f.p.model.IsModified());
}

struct ConnectCase {
    const char* name;
    TBase& (*from)(SellLevel&);
    uint8_t fromKind;
    TBase& (*to)(SellLevel&);
    uint8_t toKind;
    bool made;
};

class ConnectDfd : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectDfd, AFlowNeedsAnOriginalProcessAtOneEndAndNoImageProcess) {
    const ConnectCase& c = GetParam();
    SellLevel f;
    const int before = f.Flows();
    const TBase& from = c.from(f);
    const TBase& to = c.to(f);
    tgraph_dataflow* line = f.controller.ConnectDfdShapes(f.Shape(from, c.fromKind), f.Shape(to, c.toKind));
    EXPECT_EQ(line != nullptr, c.made);
    if (!c.made) {
        EXPECT_EQ(f.Flows(), before);
        EXPECT_FALSE(f.p.model.IsModified());
        return;
    }
    const TDataFlow& flow = *line->Flow();
    EXPECT_EQ(flow.PROCESSID, f.sell->ID);
    EXPECT_EQ(std::vector<int>({flow.FROMOBJTYPE, flow.FROMID, flow.TOOBJTYPE, flow.TOID}),
              std::vector<int>({c.fromKind, from.ID, c.toKind, to.ID}));
    EXPECT_NE(f.controller.FindShape({graph_kind::kDataFlow, flow.ID}), nullptr);
    EXPECT_TRUE(f.p.model.IsModified());
}

constexpr uint8_t kP = TDataFlow::kEndProcess, kT = TDataFlow::kEndTerminator, kS = TDataFlow::kEndDataStore;

TBase& Offer(SellLevel& f) {
    return *f.offer;
}
TBase& Bill(SellLevel& f) {
    return *f.bill;
}
TBase& Stock(SellLevel& f) {
    return *f.stock;
}
TBase& Buyer(SellLevel& f) {
    return *f.buyer;
}
TBase& ShipImage(SellLevel& f) {
    return *f.shipImage;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectDfd,
                         ::testing::Values(ConnectCase{"ProcessToStore", Offer, kP, Stock, kS, true},
                                           ConnectCase{"TerminatorToProcess", Buyer, kT, Bill, kP, true},
                                           ConnectCase{"ProcessToProcess", Offer, kP, Bill, kP, true},
                                           ConnectCase{"StoreToTerminator", Stock, kS, Buyer, kT, false},
                                           ConnectCase{"StoreToImageProcess", Stock, kS, ShipImage, kP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DfdLooseEnd, DraggedOntoAShapeItIsAttachedThere) {
    SellLevel f;
    auto& line = static_cast<tgraph_dataflow&>(*f.controller.FindShape({graph_kind::kDataFlow, f.loose->ID}));
    const Point end = line.P[4];
    ASSERT_TRUE(line.HitLooseEnd(end.x, end.y));
    const tgraph_shape_dfd& store = f.Shape(*f.stock, kS);
    const Point drop{store.X + store.W / 2, store.Y + store.H / 2};
    f.controller.MouseDown(MouseButton::Left, ShiftState::kLeft, end.x, end.y);
    f.controller.MouseMove(ShiftState::kLeft, end.x + 10, end.y - 10);
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kRubberLineDrag);
    f.controller.MouseMove(ShiftState::kLeft, drop.x, drop.y);
    f.controller.MouseUp(MouseButton::Left, ShiftState::kLeft, drop.x, drop.y);

    EXPECT_EQ(f.loose->TOOBJTYPE, kS);
    EXPECT_EQ(f.loose->TOID, f.stock->ID);
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kNoDrag);
    EXPECT_TRUE(f.p.model.IsModified());
    const auto* shown =
        static_cast<const tgraph_dataflow*>(f.controller.FindShape({graph_kind::kDataFlow, f.loose->ID}));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->TargetShape(), &f.Shape(*f.stock, kS));
}

}  // namespace
}  // namespace zentaro::testing
