/*
 * Feeds mouse presses, moves and releases to a diagram context and checks what they do to the
 * selection, the shapes, the drag state and the calls made to the controller. A press picks the
 * object under the pointer and may start a drag at once; other drags begin with the first move,
 * and the release carries them out. The context records its controller calls by name, and tests
 * look them up with Find, clearing the record when only later calls should count. Focus and the
 * list of selected objects are separate: a single pressed object is focused without being listed.
 */
#include <gtest/gtest.h>

#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

constexpr int kLeft = ShiftState::kLeft;
constexpr int kShift = ShiftState::kShift;
constexpr int kCtrl = ShiftState::kCtrl;

// Entities A and B, a note N, a relationship R along y = 200 and a title block T; 100 % zoom, so
// pixels are diagram units.
class Mouse : public ::testing::Test {
protected:
    void Press(int32_t x, int32_t y, int shift = kLeft) { context.MouseDown(MouseButton::Left, shift, x, y); }
    void Move(int32_t x, int32_t y, int shift = kLeft) { context.MouseMove(shift, x, y); }
    void Release(int32_t x, int32_t y, int shift = 0) { context.MouseUp(MouseButton::Left, shift, x, y); }
    // Moves twice, one unit away first and then to the end, so that a drag has begun before the
    // pointer jumps. The release passes on Shift and Ctrl but not the left button, which is up by
    // then.
    void Drag(Point from, Point to, int shift = kLeft) {
        Press(from.x, from.y, shift);
        Move(from.x + 1, from.y + 1, shift);
        Move(to.x, to.y, shift);
        Release(to.x, to.y, shift & (kShift | kCtrl));
    }
    // Copies the list in its order so that it can be compared with a vector. An object that is
    // only focused does not appear in it.
    std::vector<TGraph_Base*> Listed() const {
        return std::vector<TGraph_Base*>(context.Selection().begin(), context.Selection().end());
    }

    // Has to be declared before the shapes, since members are initialised in this order and each
    // shape is created in the context.
    TestContext context;
    TestBox& a = NewGraphObject<TestBox>(context, "A", Rect{10, 10, 50, 50});
    TestBox& b = NewGraphObject<TestBox>(context, "B", Rect{100, 10, 150, 60});
    TestNote& n = NewGraphObject<TestNote>(context, "N", Rect{200, 10, 260, 60});
    TestConnector& r = NewGraphObject<TestConnector>(context, "R", 0, 300, 200);
    TestTitleBlock& t = NewGraphObject<TestTitleBlock>(context, Rect{400, 400, 500, 500});
};

// The end of the shape list is the front of the diagram; A was created first and moves to the last
// place.
TEST_F(Mouse, PressSelectsTheObjectAndBringsItToTheFront) {
    Press(20, 20);
    EXPECT_EQ(context.Current(), &a);
    EXPECT_EQ(context.Selection().Focused(), &a);
    EXPECT_EQ(context.Shapes().GetItem(context.Shapes().Count() - 1), &a);
    EXPECT_TRUE(context.ButtonDown());
    Release(20, 20);
    EXPECT_FALSE(context.ButtonDown());
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);
}

TEST_F(Mouse, PressOnEmptySpaceDeselects) {
    Press(20, 20);
    Press(600, 600);
    EXPECT_FALSE(context.Selection().HasAny());
    EXPECT_EQ(context.Current(), nullptr);
}

// The letters name the objects pressed, first without and then with Shift, followed by the object
// that must hold the focus and the listed objects in order.
struct ShiftCase {
    const char* name;
    char first;
    char second;
    char focused;
    const char* listed;
};

class ShiftRules : public Mouse, public ::testing::WithParamInterface<ShiftCase> {
protected:
    // Gives a point that hits the named object: inside the box, or on the line y = 200 for the
    // relationship.
    Point Where(char name) const {
        switch (name) {
            case 'A':
                return {20, 20};
            case 'B':
                return {120, 20};
            case 'N':
                return {220, 20};
            default:
                return {20, 200};  // R
        }
    }
    char Name(const TGraph_Base* o) const {
        if (o == nullptr) {
            return '-';
        }
        return o == &a ? 'A' : o == &b ? 'B' : o == &n ? 'N' : 'R';
    }
};

// A plain press on the first object, a Shift press on the second.
TEST_P(ShiftRules, ShiftAddsShapesButNeverConnectors) {
    // For A then B the focus stays on A and the list becomes AB. As soon as the relationship is
    // one of the two, Shift has no effect: the second object takes the focus and the list stays
    // empty.
    const Point first = Where(GetParam().first);
    const Point second = Where(GetParam().second);
    Press(first.x, first.y);
    Release(first.x, first.y);
    Press(second.x, second.y, kLeft | kShift);
    EXPECT_EQ(Name(context.Selection().Focused()), GetParam().focused);
    std::string listed;
    for (const TGraph_Base* o : Listed()) {
        listed += Name(o);
    }
    EXPECT_EQ(listed, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ShiftRules,
                         ::testing::Values(ShiftCase{"EntityThenEntity", 'A', 'B', 'A', "AB"},
                                           ShiftCase{"EntityThenNote", 'A', 'N', 'A', "AN"},
                                           ShiftCase{"EntityThenRelationship", 'A', 'R', 'R', ""},
                                           ShiftCase{"RelationshipThenEntity", 'R', 'A', 'A', ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no focused object to extend, a Shift press acts like a plain one.
TEST_F(Mouse, ShiftPressWithNothingSelectedFocuses) {
    Press(120, 20, kLeft | kShift);
    EXPECT_EQ(context.Selection().Focused(), &b);
    EXPECT_EQ(context.SelectedCount(), 0);
}

TEST_F(Mouse, RubberBandSelectsShapesStrictlyInside) {
    // The band from 5, 5 to 155, 65 encloses A and B and ends before the note at 200. It fills the
    // list but gives no object the focus.
    Drag({5, 5}, {155, 65});
    EXPECT_EQ(Listed(), (std::vector<TGraph_Base*>{&a, &b}));
    EXPECT_EQ(context.Selection().Focused(), nullptr);
    EXPECT_FALSE(context.Shadow().IsShown());
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);

    // Touching B's right edge leaves it out.
    Press(600, 600);
    // The band now ends at 150, exactly B's right edge, and an object has to lie wholly inside.
    Drag({5, 5}, {150, 65});
    EXPECT_EQ(Listed(), (std::vector<TGraph_Base*>{&a}));
}

TEST_F(Mouse, RubberBandDraggedUpAndLeftButNotPastZero) {
    Drag({300, 300}, {5, 5});
    EXPECT_EQ(Listed(), (std::vector<TGraph_Base*>{&a, &b, &n}));  // never R or T

    Press(600, 600);
    Press(250, 100);
    Move(251, 101);
    // The band runs from 250, 100 back to the pointer. Its left side stops at 0 instead of -50,
    // and its bounds are given with the smaller coordinates first.
    Move(-50, 8);
    EXPECT_EQ(context.Shadow().GetBounds(), (Rect{0, 8, 250, 100}));
    Release(-50, 8);
}

TEST_F(Mouse, TitleBlocksAreMovedButNeverBandSelected) {
    // The band encloses the title block on all sides and still selects nothing. Dragging the block
    // itself does work: 20 right and 10 up takes its corner from 400, 400 to 420, 390.
    Drag({395, 395}, {505, 505});
    EXPECT_FALSE(context.Selection().HasAny());
    Drag({450, 450}, {470, 440});
    EXPECT_EQ((Point{t.X, t.Y}), (Point{420, 390}));
}

// The controller is told the distance, 50 and 25, not the new corner, which is 60, 35.
TEST_F(Mouse, DraggingAShapeMovesTheSelectionByTheDistance) {
    Drag({20, 20}, {70, 45});
    EXPECT_EQ((Point{a.X, a.Y}), (Point{60, 35}));
    const auto* moved = context.Find("MoveSelection");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ((Point{moved->x, moved->y}), (Point{50, 25}));
    EXPECT_TRUE(context.Modified());
}

TEST_F(Mouse, AMoveLeftOfTheAreaStopsAtOne) {
    // A distance of -50 would put A's corner at -40. Only the horizontal part is limited; the 5
    // downwards still applies.
    Drag({20, 20}, {-30, 25});
    EXPECT_EQ((Point{a.X, a.Y}), (Point{1, 15}));
}

TEST_F(Mouse, MovingSnapsTheCornerToTheGrid) {
    context.SetGridSize(5, 5);  // 20 units
    context.ReadPageAndGrid();
    context.SetSnapOn(true);
    // The distance of 33 and 47 takes the corner to 43, 57, and the nearest grid point is 40, 60.
    // It is the shape's corner that snaps, not the pointer.
    Drag({20, 20}, {53, 67});
    EXPECT_EQ((Point{a.X, a.Y}), (Point{40, 60}));
}

TEST_F(Mouse, MovingSeveralShapesMovesThemAll) {
    Press(20, 20);
    Press(120, 20, kLeft | kShift);
    Release(120, 20, kShift);
    // Starts with a plain press on B, which is already listed. Such a press has to keep the list,
    // or A would stay behind.
    Drag({120, 20}, {130, 50});
    EXPECT_EQ((Point{a.X, a.Y}), (Point{20, 40}));
    EXPECT_EQ((Point{b.X, b.Y}), (Point{110, 40}));
}

// The press at 48, 48 lies inside A, near its lower right corner at 50, 50. The new size is
// measured from A's corner to the pointer, 70 - 10 = 60 and 90 - 10 = 80, and not by adding the
// distance dragged, which would give 62 and 82.
TEST_F(Mouse, TheResizeCornerWinsOverAMove) {
    Drag({48, 48}, {70, 90});
    EXPECT_EQ((Point{a.X, a.Y}), (Point{10, 10}));
    EXPECT_EQ(a.W, 60);
    EXPECT_EQ(a.H, 80);
    EXPECT_TRUE(a.IsResized());
}

TEST_F(Mouse, AResizeBelowTenByTenGivesTenByTen) {
    // The pointer ends 2 right of and 4 below A's corner; each side is raised to 10 on its own.
    Drag({48, 48}, {12, 14});
    EXPECT_EQ(a.W, 10);
    EXPECT_EQ(a.H, 10);
}

// The shadow follows the pointer as in a resize of one shape, but with two shapes listed the
// release leaves both bounds as they were.
TEST_F(Mouse, ResizingInAMultipleSelectionShowsTheShadowButChangesNothing) {
    Press(20, 20);
    Press(120, 20, kLeft | kShift);
    Release(120, 20, kShift);
    Press(48, 48);
    Move(49, 49);
    Move(80, 80);
    EXPECT_TRUE(context.Shadow().IsShown());
    EXPECT_TRUE(context.Shadow().sizeFollows);
    Release(80, 80);
    EXPECT_EQ(a.GetBounds(), (Rect{10, 10, 50, 50}));
    EXPECT_EQ(b.GetBounds(), (Rect{100, 10, 150, 60}));
}

TEST_F(Mouse, PressingABreakPointWithTheLeftButtonAloneDragsIt) {
    r.SetBreakPoints({{150, 230}});
    Press(20, 20);
    // Two units off the break point in each direction still counts as a hit.
    Press(152, 228);
    EXPECT_EQ(context.DragState(), tgraphcontext::kBreakPointDrag);
    const auto* start = context.Find("StartBreakPointDrag");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->first, &r);
    EXPECT_EQ(start->index, 0);
    EXPECT_EQ(context.Selection().Focused(), &a);  // the press ends before any selection

    Move(170, 240);
    EXPECT_EQ((Point{context.DoubleLine().X, context.DoubleLine().Y}), (Point{170, 240}));
    // Cleared here so that the count checked after the release covers the release alone.
    context.Sink().Clear();
    Release(170, 240);
    EXPECT_NE(context.Find("EndBreakPointDrag"), nullptr);
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);
    EXPECT_FALSE(context.DoubleLine().IsShown());
    EXPECT_TRUE(context.Dirty());
    EXPECT_EQ(context.Sink().all, 1);
}

// With Shift the press falls through to selection, so the relationship gets the focus and keeps
// its point. With Ctrl the point is removed during the press, and no drag is reported to the
// controller in either case.
TEST_F(Mouse, ShiftOrCtrlOnABreakPointStartsNoDragAndCtrlDeletesIt) {
    r.SetBreakPoints({{150, 230}});
    Press(150, 230, kLeft | kShift);
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);
    EXPECT_EQ(context.Selection().Focused(), &r);
    EXPECT_EQ(r.BreakPoints().size(), 1u);
    Release(150, 230);

    Press(150, 230, kLeft | kCtrl);
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);
    EXPECT_TRUE(r.BreakPoints().empty());
    EXPECT_EQ(context.Find("StartBreakPointDrag"), nullptr);
}

TEST_F(Mouse, CtrlPressOnASegmentInsertsABreakPointAndDragsIt) {
    // Two units beside the line still hits the segment. The new point is put at the pointer, 100,
    // 202, not on the line, and the press itself starts the drag.
    Press(100, 202, kLeft | kCtrl);
    EXPECT_EQ(context.Selection().Focused(), &r);
    EXPECT_EQ(r.BreakPoints(), (std::vector<Point>{{100, 202}}));
    EXPECT_EQ(context.DragState(), tgraphcontext::kBreakPointDrag);
    Release(100, 202);

    r.ClearBreakPoints();
    r.locked = true;
    // The first press has recorded a StartBreakPointDrag; without clearing it, the check for the
    // locked relationship would find that one.
    context.hooks.clear();
    Press(100, 202, kLeft | kCtrl);
    EXPECT_TRUE(r.BreakPoints().empty());
    EXPECT_EQ(context.Find("StartBreakPointDrag"), nullptr);
}

TEST_F(Mouse, RubberLineFromAnEntityConnectsOnlyToAnotherObject) {
    context.SetToolMode(ToolCode::Identifying);
    Press(20, 20);
    EXPECT_EQ(context.DragState(), tgraphcontext::kRubberLineDrag);
    EXPECT_EQ(context.ConnectSource(), &a);
    EXPECT_TRUE(context.RubberLine().IsShown());
    Move(120, 30);
    // The rubber line's width and height are the distance from the press at 20, 20 to the pointer
    // at 120, 30.
    EXPECT_EQ((Point{context.RubberLine().W, context.RubberLine().H}), (Point{100, 10}));
    context.Sink().Clear();
    Release(120, 30);
    const auto* connect = context.Find("Connect");
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->first, &a);
    EXPECT_EQ(connect->second, &b);
    EXPECT_FALSE(context.RubberLine().IsShown());
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);
    EXPECT_TRUE(context.Dirty());
    EXPECT_EQ(context.Sink().all, 1);

    context.hooks.clear();
    // The first release is still on A, the source itself, and the second is on empty space;
    // neither may connect.
    for (const Point release : {Point{30, 30}, Point{600, 600}}) {
        Press(20, 20);
        Move(release.x, release.y);
        Release(release.x, release.y);
    }
    EXPECT_EQ(context.Find("Connect"), nullptr);
}

TEST_F(Mouse, RubberLinesStartOnEntitiesForRelationshipsAndOnBoxesForDataFlows) {
    struct Case {
        ToolCode tool;
        Point at;
        bool starts;
    };
    // The relationship tools refuse the note and accept an entity, the data flow tool accepts the
    // note but refuses a relationship, and the stamp tool starts no line even on an entity.
    for (const Case& c : {Case{ToolCode::NonIdentifying, {220, 20}, false}, Case{ToolCode::ManyToMany, {120, 20}, true},
                          Case{ToolCode::DataFlow, {220, 20}, true}, Case{ToolCode::DataFlow, {20, 200}, false},
                          Case{ToolCode::Stamp, {20, 20}, false}}) {
        context.SetToolMode(c.tool);
        // The presses in this loop are not released, so a line started by one case would otherwise
        // still be active in the next.
        context.SetDragState(tgraphcontext::kNoDrag);
        Press(c.at.x, c.at.y);
        EXPECT_EQ(context.DragState() == tgraphcontext::kRubberLineDrag, c.starts) << int(c.tool);
    }
}

// Outside the selection tool neither a press on empty space nor one on B takes the focus from A.
TEST_F(Mouse, InAnotherToolPressesKeepTheSelection) {
    Press(20, 20);
    Release(20, 20);
    context.SetToolMode(ToolCode::Stamp);
    Press(600, 600);
    Press(120, 20);
    EXPECT_EQ(context.Selection().Focused(), &a);
}

TEST_F(Mouse, CtrlDragOnAnEntityStartsAnAttributeDragAndDropsItOnRelease) {
    Press(20, 20, kLeft | kCtrl);
    // The press with Ctrl only prepares the drag; the first move is what asks the controller to
    // start it.
    Move(25, 25, kLeft | kCtrl);
    const auto* start = context.Find("StartAttributeDrag");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->first, &a);
    EXPECT_EQ(context.AttributeDragSource(), &a);
    EXPECT_EQ(context.DragState(), tgraphcontext::kAttributeDrag);

    Release(130, 40, kShift);
    const auto* drop = context.Find("DropAttribute");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ((Point{drop->x, drop->y}), (Point{130, 40}));
    EXPECT_FALSE(drop->flag);  // Shift held: copy
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);
}

// The controller is asked first. When it declines, the same gesture goes on as a plain move, 20 in
// each direction from 10, 10.
TEST_F(Mouse, AnAttributeDragTheControllerRefusesBecomesAMove) {
    context.acceptAttributeDrag = false;
    Drag({20, 20}, {40, 40}, kLeft | kCtrl);
    EXPECT_NE(context.Find("StartAttributeDrag"), nullptr);
    EXPECT_EQ((Point{a.X, a.Y}), (Point{30, 30}));
}

TEST_F(Mouse, DraggingARelationshipLabelMovesTheLabel) {
    r.label = {140, 180, 180, 195};
    // The press falls inside the label, and the drag of 20 and 10 takes the label's corner from
    // 140, 180 to 160, 190. No shape is moved, so the controller gets no MoveSelection.
    Drag({150, 185}, {170, 195});
    EXPECT_EQ(r.labelMoves, 1);
    EXPECT_EQ(r.labelMovedTo, (Point{160, 190}));
    EXPECT_EQ(context.Find("MoveSelection"), nullptr);
}

// Four reports are expected: A, then nothing over empty space, one empty report from the press and
// the drag step together, and one from the double click. With the extent at 200 the pixels passed
// on are twice the units, so 20, 20 is reported as 40, 40.
TEST_F(Mouse, HoverReportsTheObjectUnderTheIdlePointerAndHidesWhileDragging) {
    std::vector<std::pair<TGraph_Base*, Point>> hovers;
    context.SetViewportExtent(200);
    context.SetHoverCallback([&](TGraph_Base* o, Point pixels, Point units) { hovers.push_back({o, pixels}); });
    Move(20, 20, 0);
    Move(600, 600, 0);
    Press(20, 20);
    Move(21, 21);
    context.DblClick({});
    ASSERT_EQ(hovers.size(), 4u);
    EXPECT_EQ(hovers[0], (std::pair<TGraph_Base*, Point>{&a, {40, 40}}));
    EXPECT_EQ(hovers[1].first, nullptr);
    EXPECT_EQ(hovers[2].first, nullptr);
    EXPECT_EQ(hovers[3], (std::pair<TGraph_Base*, Point>{nullptr, {0, 0}}));
}

TEST_F(Mouse, AHotSpotStartsALineEndDrag) {
    class HotConnector : public TestConnector {
    public:
        using TestConnector::TestConnector;
        // The hot spot covers the first 3 units from the left at any height, which takes in the
        // press at 2, 300.
        bool HitHotSpot(int32_t x, int32_t y) const override { return x <= 3; }
    };
    HotConnector& flow = NewGraphObject<HotConnector>(context, "F", 0, 100, 300);
    Press(2, 300);
    Move(10, 310);
    const auto* start = context.Find("StartLineEndDrag");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->first, &flow);
    // The drag is reported with the point of the press, not with 10, 310, where the first move
    // took the pointer.
    EXPECT_EQ((Point{start->x, start->y}), (Point{2, 300}));
    EXPECT_EQ(context.ConnectSource(), &flow);
}

}  // namespace
}  // namespace zentaro::testing
