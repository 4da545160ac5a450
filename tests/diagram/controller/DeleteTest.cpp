/*
 * Checks how objects leave an ERD diagram, either deleted from the model or only taken out of one
 * submodel. Each test builds the same small model, selects or names a shape, sets the prompt's
 * answer and triggers the action. It then compares three views of the result: the shapes left on
 * the diagram, the objects left in the model, and the texts sent to the prompt and the window.
 * Deletion frees objects, so IDs and references needed afterwards are taken beforehand.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "diagram/shapes/tgraph_freetext.h"

namespace zentaro::testing {
namespace {

// A parent and a child joined by "owns", a third entity and a note, all in the main model.
struct Deletable : ControllerFixture {
    // The entities get the IDs 1, 2 and 3 in this order, which the expected window events rely on.
    Deletable() {
        parent = &p.build.Entity("Parent");
        child = &p.build.Entity("Child");
        other = &p.build.Entity("Other");
        parent->POSITION = {100, 100};
        child->POSITION = {100, 400};
        other->POSITION = {400, 400};
        owns = &p.build.Relation(*parent, *child);
        owns->NAME = "owns";
        p.build.Place(*p.model.Submodels.FindById(0), p.build.Note("n"), {400, 100});
    }
    // A left click on the middle of the relationship's line.
    void ClickLine() {
        const tgraph_relace& line = Line(*owns);
        // The point is copied, so press and release hit the same spot even if the press changes
        // the line.
        const Point middle = line.P[2];
        controller.MouseDown(MouseButton::Left, ShiftState::kLeft, middle.x, middle.y);
        controller.MouseUp(MouseButton::Left, ShiftState{}, middle.x, middle.y);
    }
    // These point into the model and dangle once their object is deleted; read an ID before the
    // deletion if it is needed later.
    TEntita* parent;
    TEntita* child;
    TEntita* other;
    TRelace* owns;
};

// Clicking a relationship focuses it; Ctrl+A then lists it with every shape. Deleting all of them
// must delete each object once, although deleting its entities frees the line first.
TEST(DeleteSelection, ClickARelationshipSelectAllAndDeleteDeletesEachObjectOnce) {
    Deletable f;
    f.Build();
    f.ClickLine();
    ASSERT_EQ(f.controller.Selection().Focused(), &f.Line(*f.owns));
    f.controller.SelectAllShapes();
    // Three entities, the note and the relationship's line, which counts only because the click
    // had focused it.
    ASSERT_EQ(f.controller.SelectedCount(), 5);
    // A single answer is enough, since the whole selection is covered by one question.
    f.Answer({PromptAnswer::Yes});
    f.controller.DeleteSelection();

    EXPECT_EQ(f.Questions(), std::vector<std::string>{"Are you sure you want to delete 5 selected objects"});
    EXPECT_EQ(f.p.model.Entities.Count(), 0);
    EXPECT_EQ(f.p.model.Relations.Count(), 0);
    EXPECT_EQ(f.p.model.FreeTexts.Count(), 0);
    EXPECT_EQ(f.controller.Shapes().Count(), 0);
    EXPECT_EQ(f.controller.Connectors().Count(), 0);
    EXPECT_FALSE(f.controller.Selection().HasAny());
    // The controller must also drop its current object, which would otherwise point at a deleted
    // shape.
    EXPECT_EQ(f.controller.Current(), nullptr);
    // Drawing once more would reach any deleted shape still held in a list or in the selection.
    f.Draw();
}

TEST(DeleteSelection, SeveralObjectsAskOnceAndNoKeepsThemAndTheSelection) {
    Deletable f;
    f.Build();
    for (const TEntita* e : {f.parent, f.child, f.other}) {
        f.controller.Selection().AddObject(&f.Box(*e));
    }
    f.Answer({PromptAnswer::No});
    // After No, the selection must survive unchanged, because the second call below works on it
    // without selecting again.
    f.controller.DeleteSelection();
    EXPECT_EQ(f.Questions(), std::vector<std::string>{"Are you sure you want to delete 3 selected objects"});
    EXPECT_EQ(f.p.model.Entities.Count(), 3);
    EXPECT_EQ(f.controller.SelectedCount(), 3);

    f.Answer({PromptAnswer::Yes});
    f.controller.DeleteSelection();
    // One question from the refused attempt and one from the accepted one.
    EXPECT_EQ(f.Questions().size(), 2u);  // no question per object
    EXPECT_EQ(f.p.model.Entities.Count(), 0);
    EXPECT_EQ(f.p.model.Relations.Count(), 0);
    // The entities were added in the order 1, 2, 3 and are removed from the last to the first.
    // Each removal has its own busy and idle pair, and the relationship that goes along sends no
    // event of its own.
    EXPECT_EQ(f.window.events, (std::vector<std::string>{"busy", "removed 3", "idle", "busy", "removed 2", "idle",
                                                         "busy", "removed 1", "idle"}));
}

// One kind of object with the full question expected for it; name becomes the suffix of the test's
// name.
struct SingleCase {
    const char* name;
    int kind;
    const char* question;
};

class SingleDelete : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleDelete, TheFocusedObjectIsDeletedOnlyAfterYes) {
    Deletable f;
    f.Build();
    TGraph_Base* shape = nullptr;
    switch (GetParam().kind) {
        case graph_kind::kEntity:
            shape = &f.Box(*f.parent);
            break;
        case graph_kind::kRelationship:
            shape = &f.Line(*f.owns);
            break;
        default:
            // The fixture keeps no pointer to its note, so the note is found by its kind. There is
            // only one, so the last match is the right one.
            for (TGraph_Base* o : f.controller.Shapes()) {
                shape = o->GetKind() == graph_kind::kNote ? o : shape;
            }
    }
    // Kind and ID identify the object after the shape is gone. From the second deletion on, the
    // shape pointer must not be used.
    const ShapeRef ref = tgraphcontext2::RefOf(shape);
    f.controller.Selection().SetFocus(shape);
    f.Answer({PromptAnswer::No});
    f.controller.DeleteSelection();
    EXPECT_EQ(f.controller.FindShape(ref), shape);
    EXPECT_EQ(f.controller.Selection().Focused(), shape) << "No keeps the object selected";

    f.Answer({PromptAnswer::Yes});
    f.controller.DeleteSelection();
    EXPECT_EQ(f.controller.FindShape(ref), nullptr);
    // The same question comes twice, once for No and once for Yes, so a refusal is not remembered.
    EXPECT_EQ(f.Questions(), (std::vector<std::string>{GetParam().question, GetParam().question}));
    EXPECT_FALSE(f.controller.Selection().HasAny());
    EXPECT_TRUE(f.p.model.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SingleDelete,
    ::testing::Values(SingleCase{"Entity", graph_kind::kEntity, "Are you sure you want to delete entity Parent ?"},
                      SingleCase{"Relationship", graph_kind::kRelationship,
                                 "Are you sure you want to delete relationship owns ?"},
                      SingleCase{"Note", graph_kind::kNote, "Are you sure you want to delete text block ?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteObject, DeletingAnEntityTakesItsRelationshipsLinesAlong) {
    Deletable f;
    f.Build();
    // Read now, because deleting the child also deletes the relationship.
    const int32_t ownsId = f.owns->ID;
    f.Answer({PromptAnswer::Yes});
    EXPECT_TRUE(f.controller.DeleteObject(&f.Box(*f.child), true));
    EXPECT_EQ(f.controller.FindRelationshipShape(ownsId), nullptr);
    EXPECT_EQ(f.p.model.Relations.Count(), 0);
    // Parent, Other and the note remain.
    EXPECT_EQ(f.controller.Shapes().Count(), 3);
}

// While the controller is busy, each attempt shows a message instead of the delete question and
// returns false. No answer is set, as nothing is to be decided.
TEST(DeleteObject, RefusedWhileBusy) {
    Deletable f;
    f.Build();
    f.controller.SetBusy(true);
    EXPECT_FALSE(f.controller.DeleteObject(&f.Box(*f.child), true));
    EXPECT_FALSE(f.controller.DeleteObject(&f.Line(*f.owns), true));
    EXPECT_EQ(f.Questions(), (std::vector<std::string>{"I'm busy", "I'm busy"}));
    EXPECT_EQ(f.p.model.Entities.Count(), 3);
}

TEST(RemoveFromSubmodel, NothingInTheMainModelAndNoQuestionElsewhere) {
    Deletable f;
    f.Build();
    // In the main model the call leaves the shape where it is and reports nothing: the event list
    // at the end holds only the later removal.
    f.controller.RemoveFromSubmodel(&f.Box(*f.parent));
    EXPECT_NE(f.controller.FindEntityShape(f.parent->ID), nullptr);

    TSubmodel& sales = f.p.build.Submodel("Sales");
    f.p.build.Place(sales, *f.parent);
    f.p.build.Place(sales, *f.child);
    // The relationship is placed as well, so that its line is on the submodel's diagram before the
    // parent goes.
    f.p.build.Place(sales, *f.owns);
    f.Build(sales.ID);
    f.controller.RemoveFromSubmodel(&f.Box(*f.parent));

    EXPECT_TRUE(f.Questions().empty());
    EXPECT_EQ(f.controller.FindEntityShape(f.parent->ID), nullptr);
    // The line goes too, since one of its ends is no longer on this diagram.
    EXPECT_EQ(f.controller.FindRelationshipShape(f.owns->ID), nullptr);
    EXPECT_EQ(f.p.model.SubmodelItems.FindSubmodelItem(f.parent->ID, Tsubmod_item::kEntity, sales.ID), nullptr);
    // Only the submodel's item is gone; the entities and the relationship itself stay in the
    // model.
    EXPECT_EQ(f.p.model.Entities.Count(), 3);
    EXPECT_EQ(f.p.model.Relations.Count(), 1);
    EXPECT_EQ(f.window.events, (std::vector<std::string>{"busy", "removed 1 from 1", "idle"}));
}

TEST(RemoveFromSubmodel, ARelationshipIsHiddenThere) {
    Deletable f;
    TSubmodel& sales = f.p.build.Submodel("Sales");
    f.p.build.Place(sales, *f.parent);
    f.p.build.Place(sales, *f.child);
    // The item is kept by reference and read after the removal: a relationship's item stays in the
    // submodel and only its Visible flag is cleared.
    Tsubmod_item& line = f.p.build.Place(sales, *f.owns);
    f.Build(sales.ID);
    f.controller.RemoveFromSubmodel(&f.Line(*f.owns));
    EXPECT_FALSE(line.Visible);
    EXPECT_EQ(f.controller.FindRelationshipShape(f.owns->ID), nullptr);
    EXPECT_TRUE(f.p.model.IsModified());
    // Building again from the model shows that the hidden state is stored there and not merely in
    // the shape that was removed.
    f.Build(sales.ID);
    EXPECT_EQ(f.controller.FindRelationshipShape(f.owns->ID), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
