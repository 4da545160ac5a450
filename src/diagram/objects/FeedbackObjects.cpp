/*
 * Draws and moves the overlays that show a drag in progress. A move hides the overlay, changes its
 * coordinates and shows it again, so the bands around both the old and the new lines are
 * invalidated. The lines themselves appear when a paint pass calls Draw, which reads the
 * coordinates current at that time.
 */
#include "diagram/objects/FeedbackObjects.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

namespace {

// Repaints a thin band around a line at once. The band is at least a few pixels wide at any zoom,
// so the overlay never leaves a trace behind.
void InvalidateLineNow(tgraphcontext& context, Point a, Point b) {
    // If three pixels make 12 units, the band reaches 12 units to each side; if they make 2, the
    // minimum of 5 applies.
    const int32_t m = std::max(5, context.DeviceToLogicalX(3));
    if (IsAxisAligned(a, b)) {
        context.InvalidateLogicalRect(InflateRect(NormalizedRect(a, b), m));
        return;
    }
    // A slanted line gets a slanted band, since its bounding box would repaint far more. From
    // (0,0) to (100,40) with m = 5 the corners are (-5,-5), (105,35), (105,45) and (-5,5). The
    // swap puts the smaller coordinate first; without it the margins would shorten the band at
    // both ends.
    Polygon5 band;
    if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
        if (b.x < a.x) {
            std::swap(a, b);
        }
        band = {{{a.x - m, a.y - m}, {b.x + m, b.y - m}, {b.x + m, b.y + m}, {a.x - m, a.y + m}, {}}};
    } else {
        if (b.y < a.y) {
            std::swap(a, b);
        }
        band = {{{a.x - m, a.y - m}, {a.x + m, a.y - m}, {b.x + m, b.y + m}, {b.x - m, b.y + m}, {}}};
    }
    band[4] = band[0];
    context.InvalidatePolygon(band);
}

}  // namespace

void FeedbackObject::Show() {
    shown_ = true;
    InvalidateLines();
}

void FeedbackObject::Hide() {
    // Must run while the coordinates are still the old ones. An overlay that is not shown has
    // nothing to erase.
    if (shown_) {
        InvalidateLines();
    }
    shown_ = false;
}

void tgraph_line::Draw() {
    TGraph_Base::Draw();
    Context().MoveTo(X, Y);
    Context().LineTo(X + W, Y + H);
}

void tgraph_line::MoveTo(int32_t x, int32_t y) {
    Hide();
    W = x - X;
    H = y - Y;
    Show();
}

void tgraph_line::InvalidateLines() {
    InvalidateLineNow(Context(), {X, Y}, {X + W, Y + H});
}

void Tgraph_shadow::Draw() {
    TGraph_Base::Draw();
    tgraphcontext& c = Context();
    c.MoveTo(X, Y);
    c.LineTo(X + W, Y);
    c.LineTo(X + W, Y + H);
    c.LineTo(X, Y + H);
    c.LineTo(X, Y);
}

void Tgraph_shadow::MoveTo(int32_t x, int32_t y) {
    Hide();
    if (sizeFollows) {
        // The band may reach left of or above its anchor, but not past 0.
        W = std::max(x - X, -X);
        // With Y = 50 and y = -20 this gives max(-70, -50) = -50, so the far edge lands on 0.
        H = std::max(y - Y, -Y);
        Context().SetDirty(true);
    } else {
        int32_t nx = x - grabOffset.x;
        int32_t ny = y - grabOffset.y;
        Context().SnapToGrid(nx, ny);
        // The base method is named explicitly, as a plain MoveTo would call this override again
        // without end. It clamps after the snapping, so a corner at the border may lie off the
        // grid.
        TGraph_Base::MoveTo(nx, ny);
    }
    Show();
}

void Tgraph_shadow::Reset() {
    grabOffset = {};
    target = nullptr;
    sizeFollows = false;
    label = false;
}

void Tgraph_shadow::InvalidateLines() {
    const Point a{X, Y};
    const Point b{X + W, Y};
    const Point c{X + W, Y + H};
    const Point d{X, Y + H};
    // Edge by edge, so the inside of the outline is not repainted.
    InvalidateLineNow(Context(), a, b);
    InvalidateLineNow(Context(), b, c);
    InvalidateLineNow(Context(), c, d);
    InvalidateLineNow(Context(), d, a);
}

void TGraph_DoubleLine::Draw() {
    TGraph_Base::Draw();
    tgraphcontext& c = Context();
    c.MoveTo(previous.x, previous.y);
    c.LineTo(X, Y);
    c.LineTo(next.x, next.y);
}

void TGraph_DoubleLine::MoveTo(int32_t x, int32_t y) {
    Hide();
    TGraph_Base::MoveTo(x, y);
    Show();
}

void TGraph_DoubleLine::InvalidateLines() {
    InvalidateLineNow(Context(), previous, {X, Y});
    InvalidateLineNow(Context(), {X, Y}, next);
}

}  // namespace zentaro
