/*
 * Checks editing on a DFD level: inserting, connecting, moving, double clicking and deleting. The
 * shared fixture builds one level with every kind of object, tells the window which level is shown
 * and clears the modified flag, so a test can see whether its own action changed the model. Tests
 * that add flows build the diagram again before using it, since new model objects do not appear by
 * themselves. Edits may free objects or replace shapes, so results are looked up by kind and ID,
 * and a general consistency check follows the larger changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControllerFixture.h"
#include "diagram/shapes/tgraph_DataStore.h"
#include "diagram/shapes/tgraph_Proces.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_terminator.h"
#include "project/dfd/DfdObjects.h"
#include "project/integrity/CheckIntegrity.h"
#include "project/modelfile/ModelFile.h"
#include "project/verify/TVerify.h"
#include "support/TempFolder.h"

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
        // An image is a process with a PARENTID; its name stays empty and the original is on the
        // top level.
        shipImage->PARENTID = ship->ID;
        offer->POSITION = {100, 100};
        bill->POSITION = {100, 300};
        stock->POSITION = {400, 100};
        buyer->POSITION = {400, 300};
        shipImage->POSITION = {700, 300};
        // Connected to the store first and then loosened by hand: the end type, the ID and the
        // point together describe a loose end at {300, 250}.
        loose = &p.build.Flow(*offer, *stock, level);
        loose->TOOBJTYPE = TDataFlow::kEndLoose;
        loose->TOID = 0;
        loose->TOPOSITION = {300, 250};
        for (TProces* process : p.model.Processes.Items()) {
            process->LOWESTLEVEL = process != sell;
        }
        // The PARENTID above must be set before the links are refreshed, and both must be done
        // before the diagram is built.
        p.model.RefreshLinks();
        // The window has to report the level that is built below, because new objects go to the
        // level shown.
        window.level = level;
        controller.BuildDfdDiagram(level);
        controller.LayoutAll();
        Draw();
        // Setting up counts as a change; clearing the flag lets tests read IsModified as the
        // effect of their own action.
        p.model.SetModified(false);
    }
    // The kind is needed besides the ID, because objects of different kinds may share an ID. The
    // shape must be on the diagram.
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
    // The level already holds three processes, but one of them is an image, so the number after
    // Offer's 1 and Bill's 2 is 3.
    EXPECT_EQ(added.PROCESSNO, 3);
    // The position is the clicked point less 5 in both directions, but at least 1: 3 - 5 = -2
    // becomes 1, and 40 - 5 = 35.
    EXPECT_EQ(added.POSITION, (Point{1, 35}));
    // The shown number is the enclosing process's number, a dot and the process's own number.
    EXPECT_EQ(added.NumberText, std::to_string(f.sell->PROCESSNO) + ".3");
    EXPECT_EQ(f.window.events, std::vector<std::string>{"process " + std::to_string(added.ID)});

    const tgraph_DataStore* store = f.controller.InsertDataStoreAt(200, 2);
    const TDataStore& storeAdded = *f.p.model.DataStores.FindById(store->ObjectId());
    EXPECT_EQ(storeAdded.PROCESSID, f.sell->ID);
    // The same rule on the other axis: 200 - 5 = 195, and 2 - 5 = -3 becomes 1.
    EXPECT_EQ(storeAdded.POSITION, (Point{195, 1}));
    const tgraph_terminator* terminator = f.controller.InsertTerminatorAt(500, 500);
    const TTerminator& terminatorAdded = *f.p.model.Terminators.FindById(terminator->ObjectId());
    EXPECT_EQ(terminatorAdded.PROCESSID, f.sell->ID);
    EXPECT_EQ(terminatorAdded.POSITION, (Point{495, 495}));
    // The five shapes of the fixture and the three new ones.
    EXPECT_EQ(f.controller.Shapes().Count(), 8);
    EXPECT_TRUE(f.p.model.IsModified());
}

// The ends are given as functions because the cases are made before any SellLevel exists; the test
// calls them on its own fixture.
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
    // A refused connection gives null and must leave no trace: the same number of flows and an
    // unmodified model. The checks after this block use the line and apply only to a connection
    // that was made.
    if (!c.made) {
        EXPECT_EQ(f.Flows(), before);
        EXPECT_FALSE(f.p.model.IsModified());
        return;
    }
    const TDataFlow& flow = *line->Flow();
    EXPECT_EQ(flow.PROCESSID, f.sell->ID);
    // The four values are compared together as plain numbers, which checks the direction as well
    // as the two ends.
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

// The two refusals differ in their reason: store to terminator has no process at all, while store
// to image has a process that is not an original.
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
    // Copied before the drag, because the line's points follow the mouse.
    const Point end = line.P[4];
    ASSERT_TRUE(line.HitLooseEnd(end.x, end.y));
    const tgraph_shape_dfd& store = f.Shape(*f.stock, kS);
    // The middle of the store, well inside its outline.
    const Point drop{store.X + store.W / 2, store.Y + store.H / 2};
    f.controller.MouseDown(MouseButton::Left, ShiftState::kLeft, end.x, end.y);
    // A first short move turns the press into a rubber line drag, which is checked before the end
    // gets to the store.
    f.controller.MouseMove(ShiftState::kLeft, end.x + 10, end.y - 10);
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kRubberLineDrag);
    f.controller.MouseMove(ShiftState::kLeft, drop.x, drop.y);
    f.controller.MouseUp(MouseButton::Left, ShiftState::kLeft, drop.x, drop.y);

    EXPECT_EQ(f.loose->TOOBJTYPE, kS);
    EXPECT_EQ(f.loose->TOID, f.stock->ID);
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kNoDrag);
    EXPECT_TRUE(f.p.model.IsModified());
    // Looked up again by ID, so the test does not assume that the drop kept the old line object.
    const auto* shown =
        static_cast<const tgraph_dataflow*>(f.controller.FindShape({graph_kind::kDataFlow, f.loose->ID}));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->TargetShape(), &f.Shape(*f.stock, kS));
}

TEST(DfdMove, AFlowBetweenTwoMovedShapesTakesItsBreakPointsAlongAndKeepsThemAfterReload) {
    SellLevel f;
    // Added after the fixture built its diagram, so the level is built again below to get lines
    // for both flows.
    TDataFlow& between = f.p.build.Flow(*f.offer, *f.bill, f.sell->ID);
    between.POINTS = {{150, 200}};
    TDataFlow& toStock = f.p.build.Flow(*f.bill, *f.stock, f.sell->ID);
    // Only one end of this flow moves, which makes it the counterpart to the flow above.
    toStock.POINTS = {{300, 200}};
    f.controller.BuildDfdDiagram(f.sell->ID);
    f.controller.LayoutAll();
    f.Draw();
    f.controller.Selection().AddObject(&f.Shape(*f.offer, kP));
    f.controller.Selection().AddObject(&f.Shape(*f.bill, kP));
    f.controller.MoveSelection(10, 20);

    // Both ends moved by (10, 20), so the break point moves too: {150, 200} becomes {160, 220}.
    EXPECT_EQ(between.POINTS, (std::vector<Point>{{160, 220}}));
    EXPECT_EQ(toStock.POINTS, (std::vector<Point>{{300, 200}}));  // the store stayed
    TempFolder folder;
    ASSERT_TRUE(SaveModelToFile(f.p.model, folder / "moved.dm2"));
    // Loaded into a second model, so the values below can only come from the file.
    TProjekt reloaded(f.p.global);
    ASSERT_TRUE(LoadModelFile(reloaded, folder / "moved.dm2"));
    EXPECT_EQ(reloaded.DataFlows.FindById(between.ID)->POINTS, (std::vector<Point>{{160, 220}}));
    EXPECT_EQ(reloaded.Processes.FindById(f.offer->ID)->POSITION, (Point{110, 120}));
}

TEST(DfdMove, ABreakPointDraggedWithTheMouseIsWrittenToTheFlow) {
    SellLevel f;
    TDataFlow& between = f.p.build.Flow(*f.offer, *f.bill, f.sell->ID);
    between.POINTS = {{250, 200}};
    f.controller.BuildDfdDiagram(f.sell->ID);
    f.controller.LayoutAll();
    f.Draw();
    // Pressing exactly on the break point starts its drag at once, without a move. The loose end
    // above is different: there the state is checked after a first move.
    f.controller.MouseDown(MouseButton::Left, ShiftState::kLeft, 250, 200);
    ASSERT_EQ(f.controller.DragState(), tgraphcontext::kBreakPointDrag);
    f.controller.MouseMove(ShiftState::kLeft, 270, 230);
    f.controller.MouseUp(MouseButton::Left, ShiftState::kLeft, 270, 230);
    // The flow in the model has the new point after the release, with no further call to store it.
    EXPECT_EQ(between.POINTS, (std::vector<Point>{{270, 230}}));
    EXPECT_TRUE(f.p.model.IsModified());
}

// Gives the whole model as text, so that two states can be compared for any difference that is
// written out. The cast is there because WriteXml takes a model that is not const.
StringList ModelText(const TProjekt& model) {
    StringList text;
    WriteXml(const_cast<TProjekt&>(model), text);
    return text;
}

// Every flow end names an object that exists, and the model's own check finds nothing.
void ExpectConsistent(TProjekt& model) {
    for (const TDataFlow* flow : model.DataFlows.Items()) {
        for (const auto& [kind, id] :
             {std::pair{flow->FROMOBJTYPE, flow->FROMID}, std::pair{flow->TOOBJTYPE, flow->TOID}}) {
            // A loose end refers to no object, so there is nothing to look up.
            if (kind != TDataFlow::kEndLoose) {
                EXPECT_NE(FindDfdObject(model, kind, id), nullptr) << "flow " << flow->ID;
            }
        }
    }
    TVerify verify;
    CheckIntegrity(model, verify);
    // Warnings count as well as errors.
    EXPECT_EQ(verify.ErrorCount + verify.WarningCount, 0);
}

TEST(DfdDoubleClick, EditorsGetTheOriginalAndCtrlEntersAProcess) {
    SellLevel f;
    f.p.build.Flow(*f.offer, *f.bill, f.sell->ID).NAME = "offer made";
    f.controller.BuildDfdDiagram(f.sell->ID);
    // Sets the focus directly and sends only the double click, which acts on the focused object.
    const auto doubleClick = [&](ShapeRef ref, ShiftState shift) {
        f.controller.Selection().SetFocus(f.controller.FindShape(ref));
        f.controller.DblClick(shift);
    };
    // The image is clicked, but the editor and the window event both get the original, "Ship".
    doubleClick({graph_kind::kProcess, f.shipImage->ID}, ShiftState::kLeft);
    // With Ctrl no editor opens; the window is asked to enter the process, even though Offer is
    // marked as lowest level.
    doubleClick({graph_kind::kProcess, f.offer->ID}, ShiftState(ShiftState::kLeft | ShiftState::kCtrl));
    doubleClick({graph_kind::kDataStore, f.stock->ID}, ShiftState::kLeft);
    doubleClick({graph_kind::kTerminator, f.buyer->ID}, ShiftState::kLeft);
    // Index 1, because the fixture's loose flow is the first in the model.
    doubleClick({graph_kind::kDataFlow, f.p.model.DataFlows.GetItem(1)->ID}, ShiftState::kLeft);
    EXPECT_EQ(f.editors.opened,
              (std::vector<std::string>{"process Ship", "data store Stock", "terminator Buyer", "flow offer made"}));
    // Only the process edit is reported to the window; editing the store, the terminator and the
    // flow adds no event.
    EXPECT_EQ(f.window.events, (std::vector<std::string>{"edited " + std::to_string(f.ship->ID),
                                                         "enter " + std::to_string(f.offer->ID)}));
}

TEST(DfdDoubleClick, AnImageWithoutItsOriginalOpensNothingAndSaysWhy) {
    for (const bool circle : {false, true}) {
        SellLevel f;
        TDataFlow& flowImage = f.p.build.Flow(*f.offer, *f.bill, f.sell->ID);
        // The flow's original never existed, so this part is the same in both rounds.
        flowImage.PARENTID = 9999;
        f.controller.BuildDfdDiagram(f.sell->ID);
        // A damaged file: the original is gone, or the links run in a circle.
        f.shipImage->PARENTID = circle ? f.shipImage->ID : 9999;
        for (const ShapeRef ref :
             {ShapeRef{graph_kind::kProcess, f.shipImage->ID}, ShapeRef{graph_kind::kDataFlow, flowImage.ID}}) {
            f.controller.Selection().SetFocus(f.controller.FindShape(ref));
            f.controller.DblClick(ShiftState::kLeft);
        }
        EXPECT_TRUE(f.editors.opened.empty());
        // One message for each double click, and no editor in either case.
        ASSERT_EQ(f.p.global.prompt.shown.size(), 2u);
        EXPECT_EQ(f.p.global.prompt.shown[0].text, tgraphcontext2::kMissingOriginalMessage);
        EXPECT_FALSE(f.p.model.IsModified());
    }
}

TEST(DfdDoubleClick, AProcessMadeLowestLevelLosesItsLevelsAndOneDecomposedGetsItsFlows) {
    SellLevel f;
    // A flow on the top level that touches the process being edited; its image is looked for
    // inside the new level at the end.
    TDataFlow& sale = f.p.build.Flow(*f.sell, *f.ship);
    // The window and the diagram are both switched to the top level, where "Sell" itself is shown.
    f.window.level = 0;
    f.controller.BuildDfdDiagram(0);
    const std::string sell = std::to_string(f.sell->ID);
    // The level's objects are freed by the first edit: keep their IDs.
    const auto offerId = f.offer->ID;
    const auto stockId = f.stock->ID;
    // Finds the shape anew each time, since an edit may have replaced the shapes on the diagram.
    const auto editSell = [&](bool lowest) {
        f.editors.lowestLevel = lowest;
        f.controller.Selection().SetFocus(f.controller.FindShape({graph_kind::kProcess, f.sell->ID}));
        f.controller.DblClick(ShiftState::kLeft);
    };
    editSell(true);
    // Making the process lowest level reports the edit first and then that its levels are gone.
    EXPECT_EQ(f.window.events, (std::vector<std::string>{"edited " + sell, "levels removed " + sell}));
    EXPECT_EQ(f.p.model.Processes.FindById(offerId), nullptr);
    EXPECT_EQ(f.p.model.DataStores.FindById(stockId), nullptr);

    f.window.events.clear();
    // The process has no level inside at this point, so what is found there below was created by
    // this edit.
    editSell(false);
    EXPECT_EQ(f.window.events, std::vector<std::string>{"edited " + sell});
    EXPECT_FALSE(f.sell->LOWESTLEVEL);
    // The flow at the process is shown inside its new level.
    bool shownInside = false;
    for (const TDataFlow* flow : f.p.model.DataFlows.Items()) {
        // Such a flow lies on the level of "Sell" and names the top-level flow as its original.
        shownInside = shownInside || (flow->PROCESSID == f.sell->ID && flow->PARENTID == sale.ID);
    }
    EXPECT_TRUE(shownInside);
    ExpectConsistent(f.p.model);
}

// Functions again, because both the reference and the question belong to a fixture that the test
// creates later.
struct DeleteCase {
    const char* name;
    ShapeRef (*shape)(SellLevel&);
    std::string (*question)(SellLevel&);
};

class DfdDeleteQuestion : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DfdDeleteQuestion, NoAndCancelChangeNothingAndYesDeletes) {
    const DeleteCase& c = GetParam();
    SellLevel f;
    // The model's second flow, after the loose one; the flow case picks it by that index.
    f.p.build.Flow(*f.buyer, *f.bill, f.sell->ID).NAME = "order";
    f.controller.BuildDfdDiagram(f.sell->ID);
    const ShapeRef ref = c.shape(f);
    // Taken after the setup and before the first question, so it is the state that No and Cancel
    // must preserve.
    const StringList before = ModelText(f.p.model);
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel}) {
        f.Answer({answer});
        EXPECT_FALSE(f.controller.DeleteObject(f.controller.FindShape(ref), true));
        EXPECT_EQ(ModelText(f.p.model), before);
    }
    f.Answer({PromptAnswer::Yes});
    EXPECT_TRUE(f.controller.DeleteObject(f.controller.FindShape(ref), true));
    // One question per attempt, and the same text for No, Cancel and Yes.
    EXPECT_EQ(f.Questions(), std::vector<std::string>(3, c.question(f)));
    EXPECT_EQ(f.controller.FindShape(ref), nullptr);
    EXPECT_TRUE(f.p.model.IsModified());
    // Bill and Buyer are the ends of the flow "order", so deleting either must not leave that flow
    // naming an object that is gone.
    ExpectConsistent(f.p.model);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DfdDeleteQuestion,
    ::testing::Values(
        DeleteCase{"Process",
                   [](SellLevel& f) {
                       return ShapeRef{graph_kind::kProcess, f.bill->ID};
                   },
                   [](SellLevel&) { return std::string("Are you sure you want to delete process ?"); }},
        DeleteCase{"DataStore",
                   [](SellLevel& f) {
                       return ShapeRef{graph_kind::kDataStore, f.stock->ID};
                   },
                   [](SellLevel&) { return std::string("Are you sure you want to delete datastore Stock ?"); }},
        DeleteCase{"Terminator",
                   [](SellLevel& f) {
                       return ShapeRef{graph_kind::kTerminator, f.buyer->ID};
                   },
                   [](SellLevel&) { return std::string("Are you sure you want to delete terminator Buyer ?"); }},
        DeleteCase{"DataFlow",
                   [](SellLevel& f) {
                       return ShapeRef{graph_kind::kDataFlow, f.p.model.DataFlows.GetItem(1)->ID};
                   },
                   [](SellLevel&) { return std::string("Are you want to delete data flow order ?"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Deleting the terminator first takes the flow to it and may free what the later references name.
TEST(DfdDelete, ATerminatorAFlowToItAndAnImageProcessGoInOneRun) {
    SellLevel f;
    TDataFlow& order = f.p.build.Flow(*f.buyer, *f.bill, f.sell->ID);
    // The builder makes this flow directly, so the selection can include a flow that ends at an
    // image process.
    TDataFlow& handOver = f.p.build.Flow(*f.bill, *f.shipImage, f.sell->ID);
    f.controller.BuildDfdDiagram(f.sell->ID);
    f.controller.LayoutAll();
    f.Draw();
    tlistselected& selection = f.controller.Selection();
    const auto buyerId = f.buyer->ID;  // freed by the deletion
    selection.AddObject(f.controller.FindShape({graph_kind::kTerminator, f.buyer->ID}));
    selection.AddObject(f.controller.FindShape({graph_kind::kDataFlow, order.ID}));
    selection.AddObject(f.controller.FindShape({graph_kind::kProcess, f.shipImage->ID}));
    selection.AddObject(f.controller.FindShape({graph_kind::kDataFlow, handOver.ID}));
    f.Answer({PromptAnswer::Yes});
    f.controller.DeleteSelection();
    // The question counts the four selected objects, although some of them also go along with
    // others.
    EXPECT_EQ(f.Questions(), std::vector<std::string>{"Are you sure you want to delete 4 selected objects"});
    EXPECT_EQ(f.p.model.Terminators.FindById(buyerId), nullptr);
    EXPECT_EQ(f.controller.Selection().Count(), 0);
    // Drawing and the check below would both stumble over anything left of the deleted objects.
    f.Draw();
    ExpectConsistent(f.p.model);

    // Select all takes the shapes, never the flows.
    f.controller.SelectAllShapes();
    EXPECT_EQ(f.controller.Selection().Count(), f.controller.Shapes().Count());
}

TEST(DfdDelete, RemovingAStoreAFlowReachesShowsTheModelsMessageAndKeepsIt) {
    SellLevel f;
    // The loose end is tied to the store in the model, and the diagram is built again to match.
    f.loose->TOOBJTYPE = TDataFlow::kEndDataStore;
    f.loose->TOID = f.stock->ID;
    f.controller.BuildDfdDiagram(f.sell->ID);
    TGraph_Base* stock = f.controller.FindShape({graph_kind::kDataStore, f.stock->ID});
    f.controller.Selection().SetFocus(stock);
    f.Answer({PromptAnswer::No});
    f.controller.RemoveFromProcessLevel();
    EXPECT_EQ(f.controller.Selection().Focused(), stock) << "No keeps the object selected";
    // Cleared so that the count below covers only the second attempt.
    f.p.global.prompt.shown.clear();
    // Yes goes to the delete question and Cancel to the message the model then shows because a
    // flow still reaches the store.
    f.Answer({PromptAnswer::Yes, PromptAnswer::Cancel});
    f.controller.RemoveFromProcessLevel();
    ASSERT_EQ(f.Questions().size(), 2u);
    EXPECT_EQ(f.Questions()[0], "Are you sure you want to delete datastore Stock ?");
    // The store must survive in the model and on the diagram alike.
    EXPECT_NE(f.p.model.DataStores.FindById(f.stock->ID), nullptr);
    EXPECT_NE(f.controller.FindShape({graph_kind::kDataStore, f.stock->ID}), nullptr);

    // Without flows it goes.
    const auto stockId = f.stock->ID;  // freed by the removal
    f.p.model.DataFlows.Clear();
    // The old lines stand for flows that were just removed, so the diagram is built again before
    // the next action.
    f.controller.BuildDfdDiagram(f.sell->ID);
    f.controller.Selection().SetFocus(f.controller.FindShape({graph_kind::kDataStore, f.stock->ID}));
    f.Answer({PromptAnswer::Yes});
    f.controller.RemoveFromProcessLevel();
    EXPECT_EQ(f.p.model.DataStores.FindById(stockId), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
