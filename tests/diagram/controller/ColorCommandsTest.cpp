/*
 * Two fixtures, one for entity diagrams and one for data flow diagrams, give objects and their
 * placements or images either a shared colour or one set apart. Each test focuses a shape, asks
 * for the starting colour, applies the new one and looks at where it went. The recurring rule is
 * that recolouring an original carries along the dependants that still had its old colour and
 * leaves those coloured differently. The model's modified flag shows whether a command did
 * anything.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ControllerFixture.h"
#include "diagram/controller/ShapeColors.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_shape_dfd.h"

// The colour commands: what the dialog starts with and where the chosen colour goes.
namespace zentaro::testing {
namespace {

// All three differ, so a check can tell an untouched colour, an applied one and one set apart from
// each other.
constexpr uint32_t kOld = 0x112233;
constexpr uint32_t kNew = 0x445566;
constexpr uint32_t kOther = 0x778899;

// "A" and "B" with a relationship and a note, "A" placed in "Sales" (kept in the old colour)
// and in "Stock" (coloured apart); the relationship placed in "Sales".
struct ColoredErd : ControllerFixture {
    // The diagram is not built here, so a test can still change colours first and then choose the
    // main model or a submodel.
    ColoredErd() {
        a = &p.build.Entity("A");
        b = &p.build.Entity("B");
        ab = &p.build.Relation(*a, *b);
        a->COLOR = kOld;
        ab->COLOR = kOld;
        note = &p.build.Note("remark");
        mainNote = &p.build.Place(*p.model.Submodels.FindById(0), *note, {300, 10});
        mainNote->COLOR = kOld;
        sales = &p.build.Submodel("Sales");
        aInSales = &p.build.Place(*sales, *a, {10, 10});
        aInSales->COLOR = kOld;
        p.build.Place(*sales, *b, {10, 200});
        abInSales = &p.build.Place(*sales, *ab);
        abInSales->COLOR = kOld;
        TSubmodel& stock = p.build.Submodel("Stock");
        aInStock = &p.build.Place(stock, *a, {10, 10});
        aInStock->COLOR = kOther;
    }
    // Deselecting first makes the given shape the whole selection, whatever an earlier step left
    // selected.
    void Focus(TGraph_Base& shape) {
        controller.Selection().Deselect();
        controller.Selection().SetFocus(&shape);
    }
    // Throws instead of returning null, so a diagram without a note fails with a clear message.
    tgraph_freetext& NoteShape() const {
        for (TGraph_Base* shape : controller.Shapes()) {
            if (shape->GetKind() == graph_kind::kNote) {
                return static_cast<tgraph_freetext&>(*shape);
            }
        }
        throw std::logic_error("no note shown");
    }
    // The flag is cleared first, so the result tells whether this command marked the model, not
    // the setup before it.
    bool Apply(ColorTarget target) {
        p.model.SetModified(false);
        ApplyColor(controller, target, kNew);
        return p.model.IsModified();
    }

    TEntita* a;
    TEntita* b;
    TRelace* ab;
    TFreetext* note;
    Tsubmod_item* mainNote;
    TSubmodel* sales;
    Tsubmod_item* aInSales;
    Tsubmod_item* aInStock;
    Tsubmod_item* abInSales;
};

// The placement in Sales had the entity's old colour and follows it. The one in Stock had its own
// colour and keeps it.
TEST(ErdColors, EntityInTheMainModelRecoloursThePlacementsThatHadItsColour) {
    ColoredErd f;
    f.Build(0);
    f.Focus(f.Box(*f.a));
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::Entity), kOld);
    EXPECT_TRUE(f.Apply(ColorTarget::Entity));
    EXPECT_EQ(f.a->COLOR, kNew);
    EXPECT_EQ(f.aInSales->COLOR, kNew);
    EXPECT_EQ(f.aInStock->COLOR, kOther);
}

TEST(ErdColors, EntityInASubmodelColoursItsPlacementOnly) {
    ColoredErd f;
    // Gives the placement a colour unlike the entity's, so the starting colour shows which of the
    // two was read.
    f.aInSales->COLOR = kOther;
    f.Build(f.sales->ID);
    f.Focus(f.Box(*f.a));
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::Entity), kOther);
    EXPECT_TRUE(f.Apply(ColorTarget::Entity));
    EXPECT_EQ(f.aInSales->COLOR, kNew);
    EXPECT_EQ(f.a->COLOR, kOld);
}

TEST(ErdColors, RelationshipLikeTheEntity) {
    ColoredErd f;
    f.Build(0);
    f.Focus(f.Line(*f.ab));
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::Relationship), kOld);
    EXPECT_TRUE(f.Apply(ColorTarget::Relationship));
    EXPECT_EQ(f.ab->COLOR, kNew);
    EXPECT_EQ(f.abInSales->COLOR, kNew);

    // Both colours are kNew after the first half, so a third colour is applied directly to show
    // that the submodel changes the placement and not the relationship.
    f.Build(f.sales->ID);
    f.Focus(f.Line(*f.ab));
    ApplyColor(f.controller, ColorTarget::Relationship, kOther);
    EXPECT_EQ(f.abInSales->COLOR, kOther);
    EXPECT_EQ(f.ab->COLOR, kNew);
}

// A note's colour is held by its placement even in the main model, unlike that of an entity.
TEST(ErdColors, NoteColoursItsPlacement) {
    ColoredErd f;
    f.Build(0);
    f.Focus(f.NoteShape());
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::Note), kOld);
    EXPECT_TRUE(f.Apply(ColorTarget::Note));
    EXPECT_EQ(f.mainNote->COLOR, kNew);
}

// A selection may mix colours, so the starting colour is white instead of one taken from a shape.
// A's placement in Sales still follows A, while the selected relationship line is passed over.
TEST(ErdColors, SelectionStartsWhiteAndColoursEntitiesAndNotes) {
    ColoredErd f;
    f.Build(0);
    f.Focus(f.Box(*f.a));
    f.controller.Selection().AddObject(&f.Box(*f.b));
    f.controller.Selection().AddObject(&f.NoteShape());
    f.controller.Selection().AddObject(&f.Line(*f.ab));
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::Selection), 0xFFFFFFu);
    EXPECT_TRUE(f.Apply(ColorTarget::Selection));
    EXPECT_EQ(f.a->COLOR, kNew);
    EXPECT_EQ(f.b->COLOR, kNew);
    EXPECT_EQ(f.aInSales->COLOR, kNew);
    EXPECT_EQ(f.mainNote->COLOR, kNew);
    EXPECT_EQ(f.ab->COLOR, kOld);
}

// The command needs a focused shape of its own kind. With a line focused, the entity command has
// no starting colour and leaves the model unmarked.
TEST(ErdColors, AnotherKindFocusedOffersNothingAndChangesNothing) {
    ColoredErd f;
    f.Build(0);
    f.Focus(f.Line(*f.ab));
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::Entity), std::nullopt);
    EXPECT_FALSE(f.Apply(ColorTarget::Entity));
    EXPECT_EQ(f.a->COLOR, kOld);
}

// On the top level: a process, a data store and a terminator with a flow, each original having an
// image inside the decomposed process "Sell" (the data store's image kept apart in colour).
struct ColoredDfd : ControllerFixture {
    // An image is an object inside Sell whose PARENTID names its original. Sell has no image of
    // its own, and the inner flow runs from the buyer's image to Sell itself.
    ColoredDfd() {
        sell = &p.build.Process("Sell");
        store = &p.build.DataStore("Stock");
        buyer = &p.build.Terminator("Buyer");
        flow = &p.build.Flow(*buyer, *sell);
        sell->POSITION = {10, 10};
        store->POSITION = {300, 10};
        buyer->POSITION = {10, 300};
        sell->COLOR = store->COLOR = buyer->COLOR = flow->COLOR = kOld;
        storeImage = &p.build.DataStore("", sell->ID);
        storeImage->PARENTID = store->ID;
        storeImage->COLOR = kOther;
        buyerImage = &p.build.Terminator("", sell->ID);
        buyerImage->PARENTID = buyer->ID;
        buyerImage->COLOR = kOld;
        flowImage = &p.build.Flow(*buyerImage, *sell, sell->ID);
        flowImage->PARENTID = flow->ID;
        flowImage->COLOR = kOld;
        // Done after the PARENTIDs are set by hand and before the diagram is built.
        p.model.RefreshLinks();
        controller.BuildDfdDiagram(0);
        controller.LayoutAll();
        Draw();
    }
    // The result is dereferenced at once, so the object has to be on the level being shown.
    TGraph_Base& Shape(const TBase& object, uint8_t kind) { return *FindDfdShape(controller, object.ID, kind); }
    TGraph_Base& FlowShape() {
        for (TGraph_Base* line : controller.Connectors()) {
            if (line->GetKind() == graph_kind::kDataFlow) {
                return *line;
            }
        }
        throw std::logic_error("no flow shown");
    }
    bool Apply(ColorTarget target) {
        p.model.SetModified(false);
        ApplyColor(controller, target, kNew);
        return p.model.IsModified();
    }
    void Focus(TGraph_Base& shape) {
        controller.Selection().Deselect();
        controller.Selection().SetFocus(&shape);
    }

    TProces* sell;
    TDataStore* store;
    TTerminator* buyer;
    TDataFlow* flow;
    TDataStore* storeImage;
    TTerminator* buyerImage;
    TDataFlow* flowImage;
};

TEST(DfdColors, EachCommandColoursItsObjectAndTheImagesThatHadTheOldColour) {
    struct Row {
        ColorTarget target;
        uint8_t kind;
    };
    // A new fixture for each row, so every command starts from the old colour and an unmarked
    // model.
    for (const Row row :
         {Row{ColorTarget::Process, TDataFlow::kEndProcess}, Row{ColorTarget::DataStore, TDataFlow::kEndDataStore},
          Row{ColorTarget::Terminator, TDataFlow::kEndTerminator}}) {
        ColoredDfd f;
        // The three pointers have different types, so each branch is cast to the common base to
        // give the conditional one type.
        const TBase& object = row.kind == TDataFlow::kEndProcess     ? static_cast<const TBase&>(*f.sell)
                              : row.kind == TDataFlow::kEndDataStore ? static_cast<const TBase&>(*f.store)
                                                                     : static_cast<const TBase&>(*f.buyer);
        f.Focus(f.Shape(object, row.kind));
        EXPECT_EQ(StartingColor(f.controller, row.target), kOld);
        EXPECT_TRUE(f.Apply(row.target));
    }
    // One fixture is shared from here on, which works because each command touches a different
    // object and its images.
    ColoredDfd f;
    f.Focus(f.Shape(*f.store, TDataFlow::kEndDataStore));
    f.Apply(ColorTarget::DataStore);
    EXPECT_EQ(f.store->COLOR, kNew);
    // This image was kOther when its original was kOld, so it does not follow. The buyer's image
    // below had kOld and does.
    EXPECT_EQ(f.storeImage->COLOR, kOther);
    f.Focus(f.Shape(*f.buyer, TDataFlow::kEndTerminator));
    f.Apply(ColorTarget::Terminator);
    EXPECT_EQ(f.buyer->COLOR, kNew);
    EXPECT_EQ(f.buyerImage->COLOR, kNew);
    f.Focus(f.FlowShape());
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::DataFlow), kOld);
    EXPECT_TRUE(f.Apply(ColorTarget::DataFlow));
    EXPECT_EQ(f.flow->COLOR, kNew);
    EXPECT_EQ(f.flowImage->COLOR, kNew);
}

// The flow is part of the selection but keeps its colour, just as a relationship does in an entity
// diagram.
TEST(DfdColors, SelectionColoursProcessesAloneAndTheOthersWithTheirImages) {
    ColoredDfd f;
    f.Focus(f.Shape(*f.sell, TDataFlow::kEndProcess));
    f.controller.Selection().AddObject(&f.Shape(*f.buyer, TDataFlow::kEndTerminator));
    f.controller.Selection().AddObject(&f.FlowShape());
    EXPECT_EQ(StartingColor(f.controller, ColorTarget::DfdSelection), 0xFFFFFFu);
    EXPECT_TRUE(f.Apply(ColorTarget::DfdSelection));
    EXPECT_EQ(f.sell->COLOR, kNew);
    EXPECT_EQ(f.buyer->COLOR, kNew);
    EXPECT_EQ(f.buyerImage->COLOR, kNew);
    EXPECT_EQ(f.flow->COLOR, kOld);
}

}  // namespace
}  // namespace zentaro::testing
