/*
 * Works out the rectangle of a new child window, cascading from the last one while the whole
 * window still fits.
 */
#include "shell/logic/mainwindow/ChildPlacement.h"

#include <algorithm>

namespace zentaro {

Rect NewChildPlace(const Rect& visible, const std::optional<Rect>& last, int32_t wantedWidth, int32_t wantedHeight,
                   int32_t step) {
    // The inner maximum keeps the clamp's limits in order when the visible area is empty.
    const int32_t width = std::clamp(wantedWidth, 1, std::max(1, visible.Width()));
    const int32_t height = std::clamp(wantedHeight, 1, std::max(1, visible.Height()));
    Point topLeft = visible.TopLeft();
    if (last) {
        const Point next{last->left + step, last->top + step};
        // In an area 800 wide, a 400 wide window at 410 would end at 810, so it starts over.
        if (next.x >= visible.left && next.y >= visible.top && next.x + width <= visible.right &&
            next.y + height <= visible.bottom) {
            topLeft = next;
        }
    }
    return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}

}  // namespace zentaro
