/*
 * Checks commands that act on the focused line: removing its break points, cutting one end of a
 * data flow, and working out which popup items apply. Each test fills a model, builds the diagram
 * from it, focuses a shape or line and calls the command with the controller alone, so the focus
 * decides what is changed. Results are read from the model objects and, in places, from the line
 * drawn again. Model changes made directly by a test have to come before the diagram is built,
 * because the shapes are made from the model.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "diagram/controller/LineCommands.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "project/dfd/DfdObjects.h"

namespace zentaro::testing {
namespace {

const std::vector<Point> kBends{{50, 50}, {60, 70}};

// "A" and "B" with a relationship that bends in the main model and, differently, in "Sales".
struct BentLine : ControllerFixture {
    // The relationship and its placement in Sales each get their own copy of kBends, so a test can
    // tell which one a command cleared by which one is empty.
    BentLine() {
        a = &p.build.Entity("A");
        b = &p.build.Entity("B");
        ab = &p.build.Relation(*a, *b);
        a->POSITION = {10, 10};
        b->POSITION = {10, 300};
        ab->POINTS = kBends;
        sales = &p.build.Submodel("Sales");
        p.build.Place(*sales, *a, {10, 10});
        p.build.Place(*sales, *b, {10, 300});
        inSales = &p.build.Place(*sales, *ab);
        inSales->POINTS = kBends;
    }
    TEntita* a;
    TEntita* b;
    TRelace* ab;
    TSubmodel* sales;
    Tsubmod_item* inSales;
};

TEST(RemoveBreakPoints, ASubmodelsLineClearsItsPlacementTheMainModelsItsRelationship) {
    BentLine f;
    f.Build(f.sales->ID);
    f.controller.Selection().SetFocus(&f.Line(*f.ab));
    // Building the model has already touched it, so the flag is cleared here to make the later
    // IsModified check speak for the command alone.
    f.p.model.SetModified(false);
    EXPECT_TRUE(RemoveBreakPoints(f.controller));
    EXPECT_TRUE(f.inSales->POINTS.empty());
    EXPECT_EQ(f.ab->POINTS, kBends);
    EXPECT_TRUE(f.Line(*f.ab).BreakPoints().empty());
    EXPECT_TRUE(f.p.model.IsModified());

    // Build(0) shows the main model, where the same relationship still has its own bends because
    // the submodel's removal left them alone.
    f.Build(0);
    f.controller.Selection().SetFocus(&f.Line(*f.ab));
    EXPECT_TRUE(RemoveBreakPoints(f.controller));
    EXPECT_TRUE(f.ab->POINTS.empty());

    // With an entity box focused there is no line to work on, and the command reports false.
    f.controller.Selection().Deselect();
    f.controller.Selection().SetFocus(&f.Box(*f.a));
    EXPECT_FALSE(RemoveBreakPoints(f.controller));
}

// On the top level the original processes "Sell" and "Ship", the store "Stock", the terminator
// "Buyer" and an image of "Ship" lying on the level too; flows between them.
struct FlowLevel : ControllerFixture {
    // An image is an object whose PARENTID holds the id of its original; the originals keep theirs
    // unset here. The processes are spread 200 apart at x 10, 210 and 410, with the stores and the
    // terminator in a second row at y 300. RefreshLinks runs last, once the PARENTID values are in
    // place.
    FlowLevel() {
        sell = &p.build.Process("Sell");
        ship = &p.build.Process("Ship");
        stock = &p.build.DataStore("Stock");
        buyer = &p.build.Terminator("Buyer");
        shipImage = &p.build.Process("");
        shipImage->PARENTID = ship->ID;
        stockImage = &p.build.DataStore("");
        stockImage->PARENTID = stock->ID;
        int x = 10;
        for (TProces* process : p.model.Processes.Items()) {
            process->LOWESTLEVEL = true;
            process->POSITION = {x, 10};
            x += 200;
        }
        stock->POSITION = {10, 300};
        stockImage->POSITION = {210, 300};
        buyer->POSITION = {410, 300};
        p.model.RefreshLinks();
    }
    void Show() {
        controller.BuildDfdDiagram(0);
        controller.LayoutAll();
        Draw();
    }
    // Selects the line of one flow by its id. The kind is tested before the cast because the
    // connector list can hold other shapes. If no line matches, nothing is left focused.
    void FocusFlow(int32_t flowId) {
        controller.Selection().Deselect();
        for (TGraph_Base* line : controller.Connectors()) {
            if (line->GetKind() == graph_kind::kDataFlow && static_cast<tgraph_dataflow*>(line)->FlowId() == flowId) {
                controller.Selection().SetFocus(line);
            }
        }
    }
    void FocusShape(const TBase& object, uint8_t kind) {
        controller.Selection().Deselect();
        controller.Selection().SetFocus(FindDfdShape(controller, object.ID, kind));
    }

    TProces* sell;
    TProces* ship;
    TProces* shipImage;
    TDataStore* stock;
    TDataStore* stockImage;
    TTerminator* buyer;
};

TEST(DfdPopup, DisconnectItemsFollowTheEndKindsAndImageProcesses) {
    // The ends are indexes into the array built in the loop, with -1 for a loose end. An image
    // process blocks only its own side, while one loose end blocks both: from -1 to 0 expects
    // false for source and target.
    struct Row {
        const char* name;
        int from;  // 0 sell, 1 ship image, 2 stock, 3 buyer, -1 loose
        int to;
        bool source;
        bool target;
    };
    const Row rows[] = {
        {"two originals", 0, 3, true, true},
        {"image process at the source", 1, 2, false, true},
        {"image process at the target", 2, 1, true, false},
        {"loose source", -1, 0, false, false},
        {"loose target", 0, -1, false, false},
        {"store to terminator", 2, 3, true, true},
    };
    for (const Row& row : rows) {
        FlowLevel f;
        const TBase* ends[] = {f.sell, f.shipImage, f.stock, f.buyer};
        TDataFlow& flow = f.p.build.Flow(*f.sell, *f.buyer);
        // Overwrites the kind and id of one end together, since they only make sense as a pair.
        // For from 1, FROMOBJTYPE becomes the kind of shipImage and FROMID its id. This replaces
        // the Sell to Buyer ends the flow was created with.
        const auto attach = [&](int end, uint8_t& kind, int32_t& id) {
            kind = end < 0 ? TDataFlow::kEndLoose : DfdEndKind(*ends[end]);
            id = end < 0 ? 0 : ends[end]->ID;
        };
        attach(row.from, flow.FROMOBJTYPE, flow.FROMID);
        attach(row.to, flow.TOOBJTYPE, flow.TOID);
        f.Show();
        f.FocusFlow(flow.ID);
        const DfdPopupStates states = PopupStatesOfFocused(f.controller);
        EXPECT_EQ(states.disconnectSource, row.source) << row.name;
        EXPECT_EQ(states.disconnectTarget, row.target) << row.name;
    }
}

TEST(DfdPopup, ProcessItemsNeedAnOriginalStoreAndTerminatorRemovalAnImage) {
    FlowLevel f;
    f.Show();
    f.FocusShape(*f.sell, TDataFlow::kEndProcess);
    EXPECT_TRUE(PopupStatesOfFocused(f.controller).masterProcess);
    f.FocusShape(*f.shipImage, TDataFlow::kEndProcess);
    EXPECT_FALSE(PopupStatesOfFocused(f.controller).masterProcess);
    f.FocusShape(*f.stock, TDataFlow::kEndDataStore);
    EXPECT_FALSE(PopupStatesOfFocused(f.controller).image);
    f.FocusShape(*f.stockImage, TDataFlow::kEndDataStore);
    EXPECT_TRUE(PopupStatesOfFocused(f.controller).image);
}

TEST(DfdLines, AFlowLosesItsBreakPointsAndItsEnd) {
    FlowLevel f;
    TDataFlow& flow = f.p.build.Flow(*f.sell, *f.buyer);
    flow.POINTS = kBends;
    f.Show();
    f.FocusFlow(flow.ID);
    EXPECT_TRUE(RemoveBreakPoints(f.controller));
    EXPECT_TRUE(flow.POINTS.empty());

    f.p.model.SetModified(false);
    f.FocusFlow(flow.ID);
    // The false argument picks the target end: TOOBJTYPE turns loose while the source stays
    // attached to its process.
    EXPECT_TRUE(DisconnectFlowEnd(f.controller, false));
    EXPECT_EQ(flow.TOOBJTYPE, TDataFlow::kEndLoose);
    EXPECT_EQ(flow.FROMOBJTYPE, TDataFlow::kEndProcess);
    EXPECT_TRUE(f.p.model.IsModified());
    // The flow is focused again so that the line now in the diagram is checked, not only the
    // model. The cast relies on FocusFlow focusing nothing but data flow lines.
    f.FocusFlow(flow.ID);
    EXPECT_TRUE(static_cast<tgraph_dataflow*>(f.controller.Selection().Focused())->IsToLoose());
}

}  // namespace
}  // namespace zentaro::testing
