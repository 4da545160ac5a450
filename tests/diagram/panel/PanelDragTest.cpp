/*
 * Checks the arithmetic behind dragging a panel, with plain numbers and no window. The point of
 * the press is first turned into a zone, which also decides the cursor. The zone, the old bounds,
 * the press point and the present pointer position then give the new bounds and the press point
 * for the next step. Points are relative to the panel, bounds are x, y, width and height.
 */
#include <gtest/gtest.h>

#include "diagram/panel/PanelDrag.h"

namespace zentaro::testing {
namespace {

using namespace panel_zone;

struct ZoneCase {
    Point p;
    uint8_t zone;
    PanelCursor cursor;
};

class HitZone : public ::testing::TestWithParam<ZoneCase> {};

// A panel of 100 by 80 with a margin of 6.
TEST_P(HitZone, CornersEdgesInsideAndOutside) {
    // The margin counts its last unit: 6 is still an edge and 7 is inside, and on the far side 94
    // is an edge and 93 is inside. The limits 100 and 80 belong to the panel; points beyond them
    // give kInside, like the middle.
    EXPECT_EQ(PanelHitZone(GetParam().p.x, GetParam().p.y, 100, 80), GetParam().zone);
    EXPECT_EQ(PanelZoneCursor(GetParam().zone), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitZone,
    ::testing::Values(
        ZoneCase{{0, 0}, kTopLeft, PanelCursor::SizeNWSE}, ZoneCase{{6, 6}, kTopLeft, PanelCursor::SizeNWSE},
        ZoneCase{{94, 6}, kTopRight, PanelCursor::SizeNESW}, ZoneCase{{3, 77}, kBottomLeft, PanelCursor::SizeNESW},
        ZoneCase{{100, 80}, kBottomRight, PanelCursor::SizeNWSE}, ZoneCase{{6, 40}, kLeft, PanelCursor::SizeWE},
        ZoneCase{{95, 40}, kRight, PanelCursor::SizeWE}, ZoneCase{{50, 6}, kTop, PanelCursor::SizeNS},
        ZoneCase{{50, 74}, kBottom, PanelCursor::SizeNS}, ZoneCase{{7, 7}, kInside, PanelCursor::Default},
        ZoneCase{{93, 73}, kInside, PanelCursor::Default}, ZoneCase{{-1, 40}, kInside, PanelCursor::Default},
        ZoneCase{{101, 40}, kInside, PanelCursor::Default}, ZoneCase{{50, 81}, kInside, PanelCursor::Default}));

TEST(HitZone, OnATinyPanelLeftAndTopZonesWin) {
    // With a margin of 6 on 10 units, the near zones reach up to 6 and the far ones start at 4, so
    // (5, 5) lies in all of them and the order of the tests decides.
    EXPECT_EQ(PanelHitZone(5, 5, 10, 10), kTopLeft);
    // 8 is past the left margin, which leaves the right side; y = 5 is in both the top and the
    // bottom margin.
    EXPECT_EQ(PanelHitZone(8, 5, 10, 10), kBottomRight);  // right side: bottom before top
}

struct DragCase {
    const char* name;
    uint8_t zone;
    bool resizeable;
    Point to;  // pressed at (50, 40) of a panel at (200, 100) of 100 by 80
    PanelDragResult::Kind kind;
    PanelBounds bounds;
    Point press;
};

class DragStep : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragStep, MovesOrResizes) {
    const DragCase& c = GetParam();
    const PanelDragResult r = PanelDragStep(c.zone, c.resizeable, {200, 100, 100, 80}, {50, 40}, c.to);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.bounds, c.bounds);
    // The press point follows the pointer only along an axis where the right or bottom edge is
    // dragged. There the panel's origin stays put, so the next step has to measure from the new
    // position. When the origin moves, the panel goes along with the pointer and the old press
    // point still holds.
    EXPECT_EQ(r.press, c.press);
}

using K = PanelDragResult::Kind;

// The change is the pointer less the press point. For TopLeft, (40, 30) - (50, 40) = (-10, -10)
// moves the origin to (190, 90) and adds 10 to both sizes. In LeftEdgePastTheRight, 150 to the
// right gives x = 350 and a width of -50, which is raised to 5; x is not pulled back. Moving has
// its own limit: 200 - 550 is negative, so x becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Zones, DragStep,
    ::testing::Values(
        DragCase{"MoveInside", kInside, false, {60, 30}, K::Moved, {210, 90, 100, 80}, {50, 40}},
        DragCase{"MoveStopsAtOne", kInside, true, {-500, -500}, K::Moved, {1, 1, 100, 80}, {50, 40}},
        DragCase{"EdgeWithoutResizing", kRight, false, {60, 30}, K::None, {200, 100, 100, 80}, {50, 40}},
        DragCase{"TopLeft", kTopLeft, true, {40, 30}, K::Resized, {190, 90, 110, 90}, {50, 40}},
        DragCase{"TopRight", kTopRight, true, {60, 30}, K::Resized, {200, 90, 110, 90}, {60, 40}},
        DragCase{"BottomLeft", kBottomLeft, true, {40, 50}, K::Resized, {190, 100, 110, 90}, {50, 50}},
        DragCase{"BottomRight", kBottomRight, true, {60, 50}, K::Resized, {200, 100, 110, 90}, {60, 50}},
        DragCase{"Left", kLeft, true, {40, 50}, K::Resized, {190, 100, 110, 80}, {50, 40}},
        DragCase{"Right", kRight, true, {60, 50}, K::Resized, {200, 100, 110, 80}, {60, 40}},
        DragCase{"Top", kTop, true, {60, 30}, K::Resized, {200, 90, 100, 90}, {50, 40}},
        DragCase{"Bottom", kBottom, true, {60, 50}, K::Resized, {200, 100, 100, 90}, {50, 50}},
        DragCase{"NotBelowFive", kBottomRight, true, {-200, -200}, K::Resized, {200, 100, 5, 5}, {-200, -200}},
        DragCase{"LeftEdgePastTheRight", kLeft, true, {200, 40}, K::Resized, {350, 100, 5, 80}, {50, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentaro::testing
