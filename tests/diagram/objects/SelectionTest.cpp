/*
 * Checks the selection of a diagram, which keeps a focused object and a list of objects side by
 * side. A single selected object is just the focus and the list stays empty; adding a second one
 * puts both in the list. The tests follow this difference through counting, repainting, bounds,
 * moving, aligning and snapping. The fixture's three boxes differ in position and size, so the
 * outermost edges belong to different boxes.
 */
#include <gtest/gtest.h>

#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

class Selection : public ::testing::Test {
protected:
    // Must stay the first member: the boxes and the selection reference below are initialised from
    // it, in order of declaration.
    TestContext context;
    TestBox& a = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    TestBox& b = NewGraphObject<TestBox>(context, "B", Rect{100, 40, 130, 100});
    TestBox& c = NewGraphObject<TestBox>(context, "C", Rect{200, 20, 260, 60});
    tlistselected& selection = context.Selection();
};

TEST_F(Selection, SingleIsTheFocusWithAnEmptyList) {
    selection.SetFocus(&a);
    // Count covers the list alone, so it is 0 although something is selected. HasAny is the test
    // for an empty selection.
    EXPECT_EQ(selection.Count(), 0);
    EXPECT_TRUE(selection.HasAny());
    EXPECT_FALSE(selection.IsMulti());
    EXPECT_EQ(selection.Current(), &a);
    EXPECT_TRUE(context.IsSelected(&a));
    EXPECT_FALSE(context.IsSelected(&b));
}

TEST_F(Selection, AddingListsTheFocusFirstAndNothingTwice) {
    selection.SetFocus(&a);
    selection.AddObject(&b);
    selection.AddObject(&b);
    EXPECT_EQ(selection.Count(), 2);
    EXPECT_EQ(selection.GetItem(0), &a);
    EXPECT_TRUE(selection.IsMulti());
    // Focusing a listed object keeps the others; an unlisted one deselects them.
    selection.SetFocus(&b);
    EXPECT_EQ(selection.Count(), 2);
    selection.SetFocus(&c);
    EXPECT_EQ(selection.Count(), 0);
    EXPECT_EQ(selection.Focused(), &c);
}

TEST_F(Selection, DeselectRepaintsTheMarksOfEverySelectedObject) {
    selection.SetFocus(&a);
    selection.AddObject(&c);
    // Emptied here so that only the repaints made by Deselect are counted.
    context.Sink().Clear();
    selection.Deselect();
    EXPECT_FALSE(selection.HasAny());
    EXPECT_EQ(context.Sink().rects.size(), 3u);  // the focus, then both listed
    EXPECT_TRUE(selection.PaintEnabled());

    selection.SetFocus(&a);
    context.Sink().Clear();
    selection.DeselectQuiet();
    EXPECT_FALSE(selection.HasAny());
    EXPECT_TRUE(context.Sink().rects.empty());
}

TEST_F(Selection, CurrentIsTheLastListedWithoutFocus) {
    selection.AddObject(&b);
    selection.AddObject(&a);
    // The list holds b, then a, so the last one added is the current one.
    EXPECT_EQ(selection.Current(), &a);
    EXPECT_EQ(tlistselected().Current(), nullptr);
}

TEST_F(Selection, BoundsIgnoreTheOriginWhenNothingIsFocused) {
    EXPECT_EQ(selection.GetBounds(), Rect{});
    selection.AddObject(&b);
    selection.AddObject(&c);
    // The union of b and c alone. If the missing focus counted as an empty rectangle at the
    // origin, left and top would be 0.
    EXPECT_EQ(selection.GetBounds(), (Rect{100, 20, 260, 100}));
    selection.DeselectQuiet();
    selection.SetFocus(&a);
    EXPECT_EQ(selection.GetBounds(), (Rect{10, 10, 50, 50}));
    selection.AddObject(&c);
    EXPECT_EQ(selection.GetBounds(), (Rect{10, 10, 260, 60}));
}

TEST_F(Selection, MoveByMovesTheListOrElseTheFocus) {
    selection.SetFocus(&a);
    selection.MoveBy(5, 5);
    EXPECT_EQ(a.X, 15);
    selection.AddObject(&b);
    selection.MoveBy(10, 0);
    // Box a is now both the focus and in the list but moves once: 15 + 10 = 25, not 35.
    EXPECT_EQ(a.X, 25);
    EXPECT_EQ(b.X, 110);
    EXPECT_EQ(c.X, 200);
}

TEST_F(Selection, AlignToTheOutermostEdgeOfTheList) {
    selection.AddObject(&a);
    selection.AddObject(&b);
    selection.AddObject(&c);
    selection.AlignTop();
    EXPECT_EQ((std::vector<int32_t>{a.Y, b.Y, c.Y}), (std::vector<int32_t>{10, 10, 10}));
    // The boxes stand where the previous alignment left them. With all tops at 10 and heights of
    // 40, 60 and 40, the bottoms are at 50, 70 and 50.
    selection.AlignBottom();  // to the bottom of b, the tallest
    EXPECT_EQ((std::vector<int32_t>{a.Y + a.H, b.Y + b.H, c.Y + c.H}), (std::vector<int32_t>{70, 70, 70}));
    selection.AlignRight();
    EXPECT_EQ((std::vector<int32_t>{a.X + a.W, b.X + b.W, c.X + c.W}), (std::vector<int32_t>{260, 260, 260}));
    // Right edges at 260 and widths of 40, 30 and 60 put the left edges at 220, 230 and 200, so
    // 200 is the outermost.
    selection.AlignLeft();
    EXPECT_EQ((std::vector<int32_t>{a.X, b.X, c.X}), (std::vector<int32_t>{200, 200, 200}));
}

TEST_F(Selection, AlignAndSnapLeaveASingleSelectionAlone) {
    context.SetGridSize(5, 5);
    context.ReadPageAndGrid();
    context.SetSnapOn(true);
    selection.SetFocus(&a);
    selection.AlignLeft();
    context.SnapSelection();
    // 10 is no multiple of the 20 units that snapping uses below, so an unchanged X shows that the
    // snap was skipped.
    EXPECT_EQ(a.X, 10);

    selection.AddObject(&b);
    a.X = 29;
    a.Y = 31;
    // Reset so that the flag checked below can only come from the snap.
    context.SetDirty(false);
    context.SnapSelection();
    // Each coordinate goes to the nearest multiple of 20: 29 is 9 above 20, and 31 is 9 below 40.
    // Box b is on the grid already.
    EXPECT_EQ((Point{a.X, a.Y}), (Point{20, 40}));
    EXPECT_EQ((Point{b.X, b.Y}), (Point{100, 40}));
    EXPECT_TRUE(context.Dirty());  // moved as by the mouse, so the model gets the positions
}

}  // namespace
}  // namespace zentaro::testing
