/*
 * Checks how a diagram context finds, stacks, measures and removes its objects. Each test builds
 * its own context and adds objects with NewGraphObject, so list positions follow creation order.
 * The HitTest queries depend on that order, while the two removal tests first click with MouseDown
 * to give the context a current object and a selection that must disappear along with the objects.
 */
#include <gtest/gtest.h>

#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

TEST(HitTest, ShapesWinOverConnectorsAndTheTopmostShapeWins) {
    TestContext context;
    TestConnector& line = NewGraphObject<TestConnector>(context, "rel", 0, 200, 50);
    line.label = {80, 40, 120, 60};
    TestBox& under = NewGraphObject<TestBox>(context, "under", Rect{90, 30, 150, 80});
    TestBox& over = NewGraphObject<TestBox>(context, "over", Rect{140, 30, 190, 80});
    TestTitleBlock& title = NewGraphObject<TestTitleBlock>(context, Rect{300, 300, 400, 400});

    EXPECT_EQ(context.HitTest(100, 50), &under);  // over the relationship's label
    EXPECT_EQ(context.HitTest(145, 50), &over);
    // Two units below the line at y = 50 still hits it, so the match has some tolerance.
    EXPECT_EQ(context.HitTest(20, 52), &line);
    EXPECT_EQ(context.HitTest(350, 350), &title);
    EXPECT_EQ(context.HitTest(250, 250), nullptr);

    context.BringToFront(&under);
    EXPECT_EQ(context.HitTest(145, 50), &under);
    // The last list item is the topmost, so the raised box has moved from index 0 to 1.
    EXPECT_EQ(context.Shapes().GetItem(1), &under);
    // Connectors and title blocks keep their place.
    context.BringToFront(&line);
    EXPECT_EQ(context.Connectors().GetItem(0), &line);
}

TEST(HitTest, LabelCountsStrictlyInside) {
    TestContext context;
    TestConnector& line = NewGraphObject<TestConnector>(context, "rel", 0, 100, 10);
    // The label lies far from the line at y = 10, so a hit there can come only from the label.
    line.label = {200, 200, 240, 215};
    EXPECT_EQ(context.HitTest(220, 207), &line);
    EXPECT_EQ(context.HitTest(200, 207), nullptr);  // the label's edge is outside
}

TEST(Contents, BoundsOfAnEmptyDiagramAreZeroAndOfObjectsTheirUnion) {
    TestContext context;
    EXPECT_EQ(context.GetDiagramBounds(), Rect{});
    NewGraphObject<TestBox>(context, "A", Rect{100, 50, 180, 110});
    NewGraphObject<TestTitleBlock>(context, Rect{20, 300, 90, 340});
    // The title block supplies left 20 and bottom 340, the box top 50 and right 180.
    EXPECT_EQ(context.GetDiagramBounds(), (Rect{20, 50, 180, 340}));
}

TEST(Contents, ClearAllFreesEverythingAndForgetsIt) {
    TestContext context;
    TestBox& box = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    NewGraphObject<TestConnector>(context, "rel", 0, 100, 10);
    context.MouseDown(MouseButton::Left, ShiftState::kLeft, 20, 20);
    EXPECT_EQ(context.Current(), &box);
    EXPECT_TRUE(context.IsSelected(&box));

    context.ClearAll();
    EXPECT_EQ(context.Shapes().Count(), 0);
    EXPECT_EQ(context.Connectors().Count(), 0);
    EXPECT_EQ(context.Current(), nullptr);
    EXPECT_EQ(context.ObjectUnderPointer(), nullptr);
    EXPECT_FALSE(context.Selection().HasAny());
}

TEST(Contents, FreeObjectTakesItOutOfListsSelectionAndContext) {
    TestContext context;
    TestBox& a = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    TestBox& b = NewGraphObject<TestBox>(context, "B", Rect{100, 10, 150, 50});
    context.MouseDown(MouseButton::Left, ShiftState::kLeft, 20, 20);
    context.MouseDown(MouseButton::Left, ShiftState(ShiftState::kLeft | ShiftState::kShift), 120, 20);
    ASSERT_EQ(context.SelectedCount(), 2);

    context.FreeObject(&b);
    EXPECT_EQ(context.Shapes().Count(), 1);
    // B was clicked last; once it is gone no object is current, and A stays selected without being
    // promoted.
    EXPECT_EQ(context.Current(), nullptr);
    EXPECT_EQ(context.SelectedCount(), 1);
    EXPECT_TRUE(context.IsSelected(&a));
    EXPECT_EQ(context.HitTest(120, 20), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
