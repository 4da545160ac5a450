/*
 * Checks where positions end up when shapes are moved, inserted or placed and when a break point
 * is dragged. A diagram position can live in the shape, in its placement in a submodel and in the
 * model object, and the tests pin which of these a given action writes. They build the diagram for
 * the main model or for a submodel, act through the controller, and compare exact coordinates. One
 * test also saves and reloads the model to show that moved points survive the file.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"
#include "project/editing/KeptMigration.h"
#include "project/modelfile/ModelFile.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

// A and B joined by a relationship with two break points, C joined to A by one with a break point.
struct Joined : ControllerFixture {
    // A is at the top left, B below it and C to its right. Both relationships start at A, so
    // moving A with B covers both ends of ab but only one end of ac.
    Joined() {
        a = &p.build.Entity("A");
        b = &p.build.Entity("B");
        c = &p.build.Entity("C");
        a->POSITION = {100, 100};
        b->POSITION = {100, 400};
        c->POSITION = {400, 100};
        ab = &p.build.Relation(*a, *b);
        ab->POINTS = {{120, 250}, {140, 300}};
        ac = &p.build.Relation(*a, *c);
        ac->POINTS = {{300, 110}};
    }
    // The shapes selected as the rubber band or Shift clicks select them, then moved.
    void SelectAndMove(std::initializer_list<TGraph_Base*> shapes, int32_t dx, int32_t dy) {
        for (TGraph_Base* shape : shapes) {
            controller.Selection().AddObject(shape);
        }
        controller.MoveSelection(dx, dy);
    }
    TEntita* a;
    TEntita* b;
    TEntita* c;
    TRelace* ab;
    TRelace* ac;
};

// Break points shift by the same offset as the entities: {120, 250} plus (30, 40) gives {150,
// 290}, and {140, 300} gives {170, 340}. A line follows only when both its ends are in the
// selection, so ac keeps {300, 110}.
TEST(MoveSelection, LinesBetweenMovedEntitiesTakeTheirBreakPointsAlongAndKeepThemAfterReload) {
    Joined f;
    f.Build();
    f.SelectAndMove({&f.Box(*f.a), &f.Box(*f.b)}, 30, 40);

    EXPECT_EQ(f.a->POSITION, (Point{130, 140}));
    EXPECT_EQ(f.Line(*f.ab).BreakPoints(), (std::vector<Point>{{150, 290}, {170, 340}}));
    EXPECT_EQ(f.ab->POINTS, (std::vector<Point>{{150, 290}, {170, 340}}));
    EXPECT_EQ(f.ac->POINTS, (std::vector<Point>{{300, 110}}));  // C stayed

    TempFolder folder;
    // Saving and loading are asserted because the lines below dereference objects looked up in the
    // reloaded model.
    ASSERT_TRUE(SaveModelToFile(f.p.model, folder / "moved.dm2"));
    TProjekt reloaded(f.p.global);
    ASSERT_TRUE(LoadModelFile(reloaded, folder / "moved.dm2"));
    EXPECT_EQ(reloaded.Relations.FindById(f.ab->ID)->POINTS, (std::vector<Point>{{150, 290}, {170, 340}}));
    EXPECT_EQ(reloaded.Entities.FindById(f.a->ID)->POSITION, (Point{130, 140}));
}

// A move changes no key: the key migration kept from the relationship drawn last serves the next.
TEST(MoveSelection, KeepsTheKeyMigrationKeptForTheNextRelationship) {
    Joined f;
    f.p.build.Key(*f.a, "a_id");
    f.Build();
    f.controller.SetToolMode(ToolCode::NonIdentifying);
    f.controller.Connect(&f.Box(*f.b), &f.Box(*f.c));
    // This is the premise of the test: unless a migration is held before the move, finding it held
    // afterwards would prove nothing.
    ASSERT_TRUE(KeptMigration::Holds(f.p.model));
    f.SelectAndMove({&f.Box(*f.a), &f.Box(*f.b)}, 30, 40);
    EXPECT_TRUE(KeptMigration::Holds(f.p.model));
    EXPECT_TRUE(f.p.model.IsModified());
}

TEST(MoveSelection, InASubmodelTheBreakPointsGoToThePlacement) {
    Joined f;
    TSubmodel& sales = f.p.build.Submodel("Sales");
    f.p.build.Place(sales, *f.a, {100, 100});
    f.p.build.Place(sales, *f.b, {100, 400});
    Tsubmod_item& line = f.p.build.Place(sales, *f.ab);
    line.POINTS = {{10, 250}};
    f.Build(sales.ID);
    f.SelectAndMove({&f.Box(*f.a), &f.Box(*f.b)}, -3, 5);

    // The placement's {10, 250} moves by (-3, 5) to {7, 255}, while the relationship's own points,
    // which belong to the main model, stay as they were.
    EXPECT_EQ(line.POINTS, (std::vector<Point>{{7, 255}}));
    EXPECT_EQ(f.ab->POINTS, (std::vector<Point>{{120, 250}, {140, 300}}));
}

// Moving A alone leaves B in place, so the line is anchored at one end and its break points must
// not shift.
TEST(MoveSelection, ASingleShapeMovesNoBreakPoints) {
    Joined f;
    f.Build();
    f.controller.Selection().SetFocus(&f.Box(*f.a));
    f.controller.MoveSelection(30, 40);
    EXPECT_EQ(f.a->POSITION, (Point{130, 140}));
    EXPECT_EQ(f.ab->POINTS, (std::vector<Point>{{120, 250}, {140, 300}}));
}

// The parameter is true for the main model, which is the submodel with id 0, and false for a
// separate submodel.
class PlacedMove : public ::testing::TestWithParam<bool> {};

// The note and the title block of the main model keep their position in both their placement and
// the object; in a submodel only the placement moves.
TEST_P(PlacedMove, NotesAndTitleBlocksWriteTheirPlacementAndInTheMainModelTheObject) {
    const bool main = GetParam();
    Joined f;
    TSubmodel& shown = main ? *f.p.model.Submodels.FindById(0) : f.p.build.Submodel("Sales");
    TFreetext& note = f.p.build.Note("remember");
    note.POS = {50, 60};
    Tsubmod_item& notePlace = f.p.build.Place(shown, note, {50, 60});
    TRazitko_item& stamp = f.p.build.TitleBlockItem({200, 300});
    Tsubmod_item& stampPlace = f.p.build.Place(shown, stamp, {200, 300});
    f.Build(shown.ID);
    // The note is taken as the first shape and the title block as the first connector, so the two
    // come from different lists but move in one selection. By (10, 20) the note goes from {50, 60}
    // to {60, 80} and the title block from {200, 300} to {210, 320}.
    f.SelectAndMove({f.controller.Shapes().GetItem(0), f.controller.Connectors().GetItem(0)}, 10, 20);

    EXPECT_EQ(notePlace.POSITION, (Point{60, 80}));
    EXPECT_EQ(stampPlace.POSITION, (Point{210, 320}));
    EXPECT_EQ(note.POS, (main ? Point{60, 80} : Point{50, 60}));
    EXPECT_EQ(stamp.POS, (main ? Point{210, 320} : Point{200, 300}));
}

INSTANTIATE_TEST_SUITE_P(Submodels, PlacedMove, ::testing::Bool());

TEST(BreakPointDrag, TheDroppedPointIsStoredInTheRelationship) {
    Joined f;
    f.Build();
    tgraph_relace& line = f.Line(*f.ab);
    // Break points count from 0, so index 1 is {140, 300}. The rubber line runs from its neighbour
    // {120, 250} to P[3], the point that follows both break points in the line's own list.
    f.controller.StartBreakPointDrag(&line, 1, 140, 300);
    const TGraph_DoubleLine& rubber = f.controller.DoubleLine();
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kBreakPointDrag);
    EXPECT_EQ(rubber.previous, (Point{120, 250}));
    EXPECT_EQ(rubber.next, line.P[3]);

    f.controller.MouseMove(ShiftState::kLeft, 160, 320);
    f.controller.MouseUp(MouseButton::Left, ShiftState{}, 160, 320);
    // Only the dragged point takes the drop position; the other one keeps its value.
    EXPECT_EQ(f.ab->POINTS, (std::vector<Point>{{120, 250}, {160, 320}}));
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kNoDrag);
    EXPECT_TRUE(f.p.model.IsModified());
}

// Each coordinate is reduced by 5 and then raised to at least 1, separately for x and y. So (3,
// 40) gives {1, 35}, (50, 2) gives {45, 1} and (-10, 100) gives {1, 95}. Shape, placement and
// object must agree even though a submodel is shown.
TEST(Insert, TheNewCornerIsFiveUnitsUpAndLeftButNeverBelowOne) {
    ControllerFixture f;
    TSubmodel& sales = f.p.build.Submodel("Sales");
    f.Build(sales.ID);
    tgraph_entita* entity = f.controller.InsertEntityAt(3, 40);
    tgraph_freetext* note = f.controller.InsertNoteAt(50, 2);
    tgraph_razitko* stamp = f.controller.InsertStampAt(-10, 100);

    EXPECT_EQ((Point{entity->X, entity->Y}), (Point{1, 35}));
    EXPECT_EQ(entity->Placement()->POSITION, (Point{1, 35}));
    EXPECT_EQ(entity->Entity()->POSITION, (Point{1, 35}));
    EXPECT_EQ((Point{note->X, note->Y}), (Point{45, 1}));
    EXPECT_EQ(note->Placement()->POSITION, (Point{45, 1}));
    EXPECT_EQ(note->Note()->POS, (Point{45, 1}));
    EXPECT_EQ(stamp->Placement()->POSITION, (Point{1, 95}));
    EXPECT_EQ(stamp->Item()->POS, (Point{1, 95}));
    // Only the entity is reported to the window; the note and the title block add no event.
    EXPECT_EQ(f.window.events, std::vector<std::string>{"inserted 1"});
}

// A paste makes the objects first, then their shapes at the point.
TEST(Place, ObjectsAlreadyInTheModelGetTheirShapesWhereAnInsertWouldPutThem) {
    ControllerFixture f;
    TSubmodel& sales = f.p.build.Submodel("Sales");
    f.Build(sales.ID);
    // The objects are created after Build, so the diagram has no shapes for them until they are
    // placed.
    TEntita& pasted = f.p.build.Entity("Pasted");
    TFreetext& note = f.p.build.Note("pasted");
    Tsubmod_item& entityPlace = f.p.build.Place(sales, pasted);
    Tsubmod_item& notePlace = f.p.build.Place(sales, note);
    // Counted after the pasted entity exists, so an equal count later shows that PlaceEntity made
    // no second one.
    const int entities = f.p.model.Entities.Count();

    tgraph_entita& box = f.controller.PlaceEntity(pasted, 100, 60);
    tgraph_freetext& text = f.controller.PlaceNote(note, 3, 2);
    f.controller.RefreshDiagram();

    EXPECT_EQ(f.p.model.Entities.Count(), entities);
    // The references taken before RefreshDiagram are still used here, so the refresh has to keep
    // the placed shapes rather than replace them.
    EXPECT_EQ(f.controller.FindEntityShape(pasted.ID), &box);
    // Shape, object and placement are compared in one go with three copies of the expected point:
    // (100, 60) less 5 is {95, 55}. The note's (3, 2) would fall below 1 on both axes and becomes
    // {1, 1}.
    EXPECT_EQ((std::vector<Point>{{box.X, box.Y}, pasted.POSITION, entityPlace.POSITION}),
              std::vector<Point>(3, Point{95, 55}));
    EXPECT_GT(box.H, 0);
    EXPECT_EQ((std::vector<Point>{{text.X, text.Y}, note.POS, notePlace.POSITION}), std::vector<Point>(3, Point{1, 1}));
    EXPECT_GT(text.W, 0);
    EXPECT_EQ(f.window.events, std::vector<std::string>{"inserted " + std::to_string(pasted.ID)});
}

}  // namespace
}  // namespace zentaro::testing
