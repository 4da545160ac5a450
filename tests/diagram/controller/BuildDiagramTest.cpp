/*
 * Checks which shapes and connectors a diagram build creates from a model. One fixture holds a
 * main model and a smaller submodel, and the tests build one or the other and count the results by
 * kind. Entities and notes are counted among the shapes, relationships and title blocks among the
 * connectors. The last test needs no model and checks the node names used for automatic layout.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"

namespace zentaro::testing {
namespace {

// Three entities, two relationships, a note and a title block in the main model; a submodel
// "Sales" placing two of the entities, their relationship (hidden or not), and its own note.
struct ShownModel : ControllerFixture {
    // C and the relationship from B to C are left out of Sales, so a submodel build that showed
    // everything would fail the counts.
    ShownModel() {
        a = &p.build.Entity("A");
        b = &p.build.Entity("B");
        c = &p.build.Entity("C");
        ab = &p.build.Relation(*a, *b);
        bc = &p.build.Relation(*b, *c);
        // The main model is itself a submodel, with id 0. Its note and title block are placed
        // there explicitly, while the entities are not.
        TSubmodel& main = *p.model.Submodels.FindById(0);
        p.build.Place(main, p.build.Note("main note"), {10, 10});
        p.build.Place(main, p.build.TitleBlockItem(), {500, 500});
        sales = &p.build.Submodel("Sales");
        p.build.Place(*sales, *a, {40, 40});
        p.build.Place(*sales, *b, {240, 40});
        abInSales = &p.build.Place(*sales, *ab);
        p.build.Place(*sales, p.build.Note("sales note"), {10, 300});
    }
    int Count(const tlistbase& list, int kind) const {
        int n = 0;
        for (const TGraph_Base* o : list) {
            n += o->GetKind() == kind ? 1 : 0;
        }
        return n;
    }
    TEntita* a;
    TEntita* b;
    TEntita* c;
    TRelace* ab;
    TRelace* bc;
    TSubmodel* sales;
    Tsubmod_item* abInSales;
};

TEST(BuildDiagram, TheMainModelShowsEveryEntityAndRelationshipAndItsOwnPlacements) {
    ShownModel f;
    f.Build(0);
    const auto& ctx = f.controller;
    EXPECT_EQ(f.Count(ctx.Shapes(), graph_kind::kEntity), 3);
    EXPECT_EQ(f.Count(ctx.Shapes(), graph_kind::kNote), 1);
    EXPECT_EQ(f.Count(ctx.Connectors(), graph_kind::kRelationship), 2);
    EXPECT_EQ(f.Count(ctx.Connectors(), graph_kind::kTitleBlock), 1);
    // In the main model an entity is shown without a placement item.
    EXPECT_EQ(f.Box(*f.a).Placement(), nullptr);
    EXPECT_TRUE(f.Line(*f.bc).IsRouted());
}

TEST(BuildDiagram, ASubmodelShowsOnlyWhatItPlacesAndNoHiddenRelationship) {
    ShownModel f;
    f.Build(f.sales->ID);
    const auto& ctx = f.controller;
    EXPECT_EQ(f.Count(ctx.Shapes(), graph_kind::kEntity), 2);
    EXPECT_EQ(f.Count(ctx.Shapes(), graph_kind::kNote), 1);
    EXPECT_EQ(f.Count(ctx.Connectors(), graph_kind::kRelationship), 1);
    EXPECT_EQ(f.Count(ctx.Connectors(), graph_kind::kTitleBlock), 0);
    // B's x comes from its placement in Sales at {240, 40}.
    EXPECT_EQ(f.Box(*f.b).X, 240);
    EXPECT_EQ(f.Line(*f.ab).Placement(), f.abInSales);
    EXPECT_EQ(f.abInSales->PlacedObject(), f.ab);

    // Visibility is read during the build, so the diagram is built again before counting.
    f.abInSales->Visible = false;
    f.Build(f.sales->ID);
    EXPECT_EQ(f.Count(ctx.Connectors(), graph_kind::kRelationship), 0);
}

TEST(BuildDiagram, ARebuildFreesTheOldShapesAndTheSelection) {
    ShownModel f;
    f.Build(0);
    f.controller.SelectAllShapes();
    f.controller.SetCurrent(&f.Box(*f.a));
    f.Build(0);
    EXPECT_FALSE(f.controller.Selection().HasAny());
    EXPECT_EQ(f.controller.Current(), nullptr);
    // Three entities and one note. Shapes kept from the first build would make this 8; the title
    // block is among the connectors.
    EXPECT_EQ(f.controller.Shapes().Count(), 4);
}

TEST(AutolayoutNodeName, APrefixByKindAndTheId) {
    EXPECT_EQ(tgraphcontext2::AutolayoutNodeName(12, graph_kind::kEntity), "Ent12");
    EXPECT_EQ(tgraphcontext2::AutolayoutNodeName(3, graph_kind::kTitleBlock), "Raz3");
    EXPECT_EQ(tgraphcontext2::AutolayoutNodeName(4, graph_kind::kNote), "Ft4");
    EXPECT_EQ(tgraphcontext2::AutolayoutNodeName(5, graph_kind::kProcess), "Pr5");
    EXPECT_EQ(tgraphcontext2::AutolayoutNodeName(6, graph_kind::kDataStore), "Ds6");
    EXPECT_EQ(tgraphcontext2::AutolayoutNodeName(7, graph_kind::kTerminator), "Ter7");
    // A relationship gets no prefix, just the number.
    EXPECT_EQ(tgraphcontext2::AutolayoutNodeName(8, graph_kind::kRelationship), "8");
}

}  // namespace
}  // namespace zentaro::testing
