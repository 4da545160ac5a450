/*
 * Draws connections between two entities with the diagram's tools and checks what appears in the
 * model and on screen. A test sets up entities and placements, builds the main model or a
 * submodel, then connects through the fixture, which picks the tool and passes the two boxes. The
 * cases cover the created objects, the refusals with their messages, and where a line in a
 * submodel keeps its layout.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace zentaro::testing {
namespace {

// B's x of 301 makes the sum of the two corners odd, so the midpoint check also pins down the
// rounding.
struct TwoEntities : ControllerFixture {
    TwoEntities() {
        a = &p.build.Entity("A");
        b = &p.build.Entity("B");
        a->POSITION = {100, 100};
        b->POSITION = {301, 200};
    }
    // Both boxes are looked up in the diagram, so it must have been built with the two entities
    // shown.
    void Connect(ToolCode tool, TEntita& from, TEntita& to) {
        controller.SetToolMode(tool);
        controller.Connect(&Box(from), &Box(to));
    }
    TEntita* a;
    TEntita* b;
};

TEST(ConnectEntities, ManyToManyPutsANewEntityAtTheMidpointOfTheCornersAsChildOfBoth) {
    TwoEntities f;
    f.Build();
    f.Connect(ToolCode::ManyToMany, *f.a, *f.b);

    ASSERT_EQ(f.p.model.Entities.Count(), 3);
    TEntita& middle = *f.p.model.Entities.GetItem(2);
    // The middle of {100, 100} and {301, 200} is x 401 / 2 = 200 after truncation and y 300 / 2 =
    // 150. The new box lies 5 up and left of it, at {195, 145}.
    EXPECT_EQ(middle.POSITION, (Point{195, 145}));
    EXPECT_EQ(f.Box(middle).X, 195);
    EXPECT_EQ(f.Box(middle).Y, 145);
    ASSERT_EQ(f.p.model.Relations.Count(), 2);
    for (const TRelace* r : f.p.model.Relations.Items()) {
        EXPECT_EQ(r->CHILDENTITYID, middle.ID);
        EXPECT_EQ(r->TYPE, TRelace::kIdentifying);
        EXPECT_NE(f.controller.FindRelationshipShape(r->ID), nullptr);
    }
    EXPECT_EQ(f.p.model.Relations.GetItem(0)->PARENTENTITYID, f.a->ID);
    EXPECT_EQ(f.p.model.Relations.GetItem(1)->PARENTENTITYID, f.b->ID);
    // The insertion is reported between busy and idle, and just once even though two relationships
    // were made as well.
    EXPECT_EQ(f.window.events, (std::vector<std::string>{"busy", "inserted 3", "idle"}));
    EXPECT_TRUE(f.p.model.IsModified());
}

// One tool and the relationship type it is expected to create.
struct ToolCase {
    ToolCode tool;
    uint8_t type;
};

class RelationshipTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(RelationshipTool, MakesItsTypeFromStartToEnd) {
    TwoEntities f;
    f.Build();
    f.Connect(GetParam().tool, *f.a, *f.b);
    ASSERT_EQ(f.p.model.Relations.Count(), 1);
    const TRelace& r = *f.p.model.Relations.GetItem(0);
    EXPECT_EQ(r.TYPE, GetParam().type);
    EXPECT_EQ(r.PARENTENTITYID, f.a->ID);
    EXPECT_EQ(r.CHILDENTITYID, f.b->ID);
    EXPECT_EQ(f.Line(r).Placement(), nullptr);
}

// Pointer has no type of its own here and makes a non-identifying relationship.
INSTANTIATE_TEST_SUITE_P(Tools, RelationshipTool,
                         ::testing::Values(ToolCase{ToolCode::Identifying, TRelace::kIdentifying},
                                           ToolCase{ToolCode::NonIdentifying, TRelace::kNonIdentifying},
                                           ToolCase{ToolCode::Informative, TRelace::kInformative},
                                           ToolCase{ToolCode::Pointer, TRelace::kNonIdentifying}));

TEST(ConnectEntities, AnIdentifyingRelationshipClosingALoopIsRefused) {
    TwoEntities f;
    TEntita& c = f.p.build.Entity("C");
    f.p.build.Relation(*f.a, *f.b, TRelace::kIdentifying);
    f.p.build.Relation(*f.b, c, TRelace::kIdentifying);
    f.Build();

    f.Connect(ToolCode::Identifying, c, *f.a);  // A -> B -> C -> A
    // The loop here is the short one, B -> A against the existing A -> B. Both attempts are
    // refused, so the count stays at 2.
    f.Connect(ToolCode::Identifying, *f.b, *f.a);
    EXPECT_EQ(f.p.model.Relations.Count(), 2);
    EXPECT_EQ(f.Questions(), (std::vector<std::string>{"Recursive relationship", "Recursive relationship"}));
    // A refused connection must not leave the controller busy, or the next ones would be refused
    // too.
    EXPECT_FALSE(f.controller.Busy());

    f.Connect(ToolCode::NonIdentifying, c, *f.a);  // no identifying loop
    // The C -> A line just added is non-identifying, so it does not turn this identifying A -> C
    // into a loop.
    f.Connect(ToolCode::Identifying, *f.a, c);     // a second path, no loop
    EXPECT_EQ(f.p.model.Relations.Count(), 4);
}

TEST(ConnectEntities, RefusedWhileBusy) {
    TwoEntities f;
    f.Build();
    f.controller.SetBusy(true);
    f.Connect(ToolCode::NonIdentifying, *f.a, *f.b);
    EXPECT_EQ(f.p.model.Relations.Count(), 0);
    EXPECT_EQ(f.Questions(), std::vector<std::string>{"I'm busy"});
    EXPECT_EQ(f.p.global.prompt.shown[0].icon, PromptIcon::Warning);
    // The refusal leaves the busy state set by someone else in place.
    EXPECT_TRUE(f.controller.Busy());
}

TEST(ConnectEntities, InASubmodelTheLineKeepsItsLabelAndBreakPointsInItsPlacement) {
    TwoEntities f;
    TSubmodel& sales = f.p.build.Submodel("Sales");
    f.p.build.Place(sales, *f.a, {100, 100});
    // B is placed straight below A here, apart from its position in the main model.
    f.p.build.Place(sales, *f.b, {100, 400});
    f.Build(sales.ID);
    f.Connect(ToolCode::NonIdentifying, *f.a, *f.b);
    f.Draw();

    const TRelace& r = *f.p.model.Relations.GetItem(0);
    tgraph_relace& line = f.Line(r);
    ASSERT_NE(line.Placement(), nullptr);
    EXPECT_EQ(line.Placement()->SUBMODELID, sales.ID);
    const int index = line.InsertBreakPoint(line.P[2].x, line.P[2].y - 20);
    // Index 0 means the first break point of a line that had none.
    ASSERT_EQ(index, 0);
    line.MoveLabel(30, 30);
    EXPECT_EQ(line.Placement()->POINTS.size(), 1u);
    EXPECT_FALSE(IsZeroPoint(line.Placement()->LABELPOSITION));
    // The relationship's own points and label offset stay empty, so the main model's layout is
    // unaffected.
    EXPECT_TRUE(r.POINTS.empty());
    EXPECT_TRUE(IsZeroPoint(r.CORRECTION));
}

TEST(ConnectEntities, ManyToManyInASubmodelPlacesTheNewEntityAndBothRelationships) {
    TwoEntities f;
    TSubmodel& sales = f.p.build.Submodel("Sales");
    f.p.build.Place(sales, *f.a, {100, 100});
    // The same corners as in the main model, so the midpoint is again {195, 145}, this time stored
    // in the new entity's placement.
    f.p.build.Place(sales, *f.b, {301, 200});
    f.Build(sales.ID);
    f.Connect(ToolCode::ManyToMany, *f.a, *f.b);

    const TEntita& middle = *f.p.model.Entities.GetItem(2);
    const Tsubmod_item* placed = f.p.model.SubmodelItems.FindSubmodelItem(middle.ID, Tsubmod_item::kEntity, sales.ID);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->POSITION, (Point{195, 145}));
    for (const TRelace* r : f.p.model.Relations.Items()) {
        EXPECT_NE(f.Line(*r).Placement(), nullptr);
    }
}

}  // namespace
}  // namespace zentaro::testing
