/*
 * Drives the diagram controller with synthetic mouse and double-click calls and checks the model,
 * the boxes and the logs of the fake window and editors. A test lays the diagram out with Build,
 * finds its target from the laid-out box, and sends the press, move and release. The expectations
 * then cover both what changed in the model and which drag state or events the gesture produced.
 * The event log grows over a whole test, so its expected lists include earlier gestures.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "model/objects/TAtribut.h"

namespace zentaro::testing {
namespace {

// Order (key Id, attribute Note) and Customer (key No) side by side at display level 3, a note
// below them.
struct Dragging : ControllerFixture {
    Dragging() {
        order = &p.build.Entity("Order");
        id = &p.build.Key(*order, "Id");
        remark = &p.build.Attribute(*order, "Remark");
        customer = &p.build.Entity("Customer");
        p.build.Key(*customer, "No");
        order->POSITION = {100, 100};
        customer->POSITION = {400, 100};
        p.build.Place(*p.model.Submodels.FindById(0), p.build.Note("n"), {100, 400});
        controller.View().settings.displayLevel = DisplayLevel::Attributes;
    }
    // Ctrl and the left button held on the attribute's row, dragged away.
    void StartDrag(const TAtribut& attribute) {
        // Row coordinates are relative to the box, so both are added to reach a point inside the
        // row, at half its height. The boxes must have been laid out by Build before this. The 3
        // unit move after the press is what turns it into a drag.
        tgraph_entita& box = Box(*order);
        for (const TGraph_Atribut& row : box.Rows()) {
            if (row.attributeId == attribute.ID) {
                const int32_t x = box.X + row.x + 2;
                const int32_t y = box.Y + row.y + row.rowHeight / 2;
                controller.MouseDown(MouseButton::Left, ShiftState::kLeft | ShiftState::kCtrl, x, y);
                controller.MouseMove(ShiftState::kLeft | ShiftState::kCtrl, x + 3, y + 3);
                return;
            }
        }
        // FAIL leaves only this helper; the calling test runs on.
        FAIL() << "no row";
    }
    void Drop(Point at, bool shift) {
        controller.MouseUp(MouseButton::Left, shift ? ShiftState::kShift : ShiftState{}, at.x, at.y);
    }
    // Names come in the order of the model's attribute list with duplicates kept, so the tests
    // also pin order and repeated copies.
    std::vector<std::string> NamesOf(const TEntita& entity) const {
        std::vector<std::string> names;
        for (const TAtribut* a : p.model.Attributes.Items()) {
            if (a->ENTITYID == entity.ID) {
                names.push_back(a->NAME);
            }
        }
        return names;
    }
    TEntita* order;
    TAtribut* id;
    TAtribut* remark;
    TEntita* customer;
};

TEST(AttributeDrag, WithShiftTheAttributeIsCopiedAndWithoutItMoved) {
    Dragging f;
    f.Build();
    f.StartDrag(*f.remark);
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kAttributeDrag);
    f.Drop({420, 110}, true);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(f.NamesOf(*f.order), (std::vector<std::string>{"Id", "Remark"}));
    EXPECT_EQ(f.NamesOf(*f.customer), (std::vector<std::string>{"No", "Remark"}));
    EXPECT_EQ(f.controller.Selection().Focused(), &f.Box(*f.customer));
    EXPECT_EQ(f.Box(*f.customer).Rows().size(), 2u);

    // The first drop only copied, so Remark still has its row in Order and can be dragged again.
    // Customer then holds two attributes of the same name: the move does not merge them.
    f.StartDrag(*f.remark);
    f.Drop({420, 110}, false);
    EXPECT_EQ(f.NamesOf(*f.order), (std::vector<std::string>{"Id"}));
    EXPECT_EQ(f.NamesOf(*f.customer), (std::vector<std::string>{"No", "Remark", "Remark"}));
    EXPECT_EQ(f.window.events, (std::vector<std::string>{"drag Remark", "drag ended", "reset tool", "drag Remark",
                                                         "drag ended", "reset tool"}));
    EXPECT_TRUE(f.p.model.IsModified());
}

// The parameter is the drop point. With Order at {100, 100} and the note at {100, 400}, {110, 110}
// falls on the source entity, {105, 405} on the note and {900, 900} on nothing.
class DropTarget : public ::testing::TestWithParam<Point> {};

TEST_P(DropTarget, TheSameEntityEmptySpaceOrANoteChangeNothing) {
    Dragging f;
    f.Build();
    f.StartDrag(*f.remark);
    f.Drop(GetParam(), false);
    EXPECT_EQ(f.NamesOf(*f.order), (std::vector<std::string>{"Id", "Remark"}));
    EXPECT_EQ(f.NamesOf(*f.customer), std::vector<std::string>{"No"});
    // A drop without effect must still end the drag: no attribute id stays behind and the tool is
    // reset.
    EXPECT_EQ(f.controller.DraggedAttributeId(), 0);
    EXPECT_EQ(f.window.events.back(), "reset tool");
}

INSTANTIATE_TEST_SUITE_P(Points, DropTarget, ::testing::Values(Point{110, 110}, Point{900, 900}, Point{105, 405}));

TEST(AttributeDrag, NoRowUnderThePointStartsAMoveInstead) {
    Dragging f;
    f.Build();
    tgraph_entita& box = f.Box(*f.order);
    f.controller.MouseDown(MouseButton::Left, ShiftState::kLeft | ShiftState::kCtrl, box.X + 3, box.Y + 3);
    f.controller.MouseMove(ShiftState::kLeft | ShiftState::kCtrl, box.X + 6, box.Y + 6);
    EXPECT_EQ(f.controller.DragState(), tgraphcontext::kShadowDrag);
    EXPECT_TRUE(f.window.events.empty());
}

TEST(DblClick, OpensTheEditorOfTheFocusedObjectByKind) {
    Dragging f;
    f.Build();
    f.controller.DblClick({});  // nothing focused
    f.controller.Selection().SetFocus(&f.Box(*f.order));
    f.controller.SetToolMode(ToolCode::Entity);
    f.controller.DblClick({});  // not the pointer
    EXPECT_TRUE(f.editors.opened.empty());

    f.controller.SetToolMode(ToolCode::Pointer);
    f.controller.DblClick({});
    EXPECT_EQ(f.editors.opened, std::vector<std::string>{"entity Order"});
    // The fake editor changes the name, so the new title shows that the box was refreshed after
    // the editor closed.
    EXPECT_EQ(f.Box(*f.order).Title(), "Renamed");
    EXPECT_EQ(f.window.events, (std::vector<std::string>{"busy", "edited 1", "idle"}));

    f.controller.Selection().SetFocus(f.controller.Shapes().GetItem(0));
    f.controller.DblClick({});
    EXPECT_EQ(f.editors.opened.back(), "note");
}

TEST(DblClick, WithoutEditorsNothingOpensAndNothingChanges) {
    Dragging f;
    f.controller.SetEditors(nullptr);
    f.Build();
    f.controller.Selection().SetFocus(&f.Box(*f.order));
    f.controller.DblClick({});
    EXPECT_EQ(f.order->NAME, "Order");
    EXPECT_FALSE(f.p.model.IsModified());
}

TEST(SetModified, ReachesTheModel) {
    ControllerFixture f;
    f.controller.SetModified(true);
    EXPECT_TRUE(f.p.model.IsModified());
    EXPECT_TRUE(f.controller.Modified());
    f.controller.SetModified(false);
    EXPECT_FALSE(f.p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
