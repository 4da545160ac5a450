/*
 * Decides size and place separately when a window is restored: the stored size is judged first,
 * then the top edge is measured against each screen, and the screen with the largest overlap
 * becomes the home the window is fitted into.
 */
#include "shell/logic/forms/WindowPlacement.h"

#include <algorithm>

namespace zentaro {

namespace {

constexpr int32_t kMinimumSize = 50;
// So much of the top edge must lie on a screen for the window to be reached with the mouse.
constexpr int32_t kGrip = 40;

int32_t TopEdgeOverlap(const Rect& screen, int32_t left, int32_t top, int32_t width) {
    if (top < screen.top || top >= screen.bottom) {
        return 0;
    }
    return std::max(0, std::min(left + width, screen.right) - std::max(left, screen.left));
}

}  // namespace

PlacementChoice ChoosePlacement(const StoredPlacement& stored, int32_t ownWidth, int32_t ownHeight,
                                const std::vector<Rect>& screens) {
    PlacementChoice choice;
    choice.maximized = stored.maximized;
    // Both sides must pass or both are dropped: 800 by 30 leaves the window its own size.
    if (stored.width && stored.height && *stored.width >= kMinimumSize && *stored.height >= kMinimumSize) {
        choice.width = stored.width;
        choice.height = stored.height;
    }
    if (!stored.left || !stored.top) {
        return choice;
    }
    const int32_t left = *stored.left;
    const int32_t top = *stored.top;
    int32_t width = choice.width.value_or(ownWidth);
    int32_t height = choice.height.value_or(ownHeight);
    if (screens.empty()) {
        choice.topLeft = Point{left, top};
        return choice;
    }
    const Rect* home = nullptr;
    int32_t best = 0;
    for (const Rect& screen : screens) {
        const int32_t overlap = TopEdgeOverlap(screen, left, top, width);
        if (overlap > best) {
            best = overlap;
            home = &screen;
        }
    }
    // A window narrower than 40 pixels must show its whole top edge.
    if (home == nullptr || best < std::min(width, kGrip)) {
        return choice;
    }
    // Cutting the size first keeps the upper limits of the clamps below from falling under the
    // lower ones. On a screen from 0 to 1920, left 1800 with width 400 becomes 1520.
    if (width > home->Width() || height > home->Height()) {
        width = std::min(width, home->Width());
        height = std::min(height, home->Height());
        choice.width = width;
        choice.height = height;
    }
    choice.topLeft =
        Point{std::clamp(left, home->left, home->right - width), std::clamp(top, home->top, home->bottom - height)};
    return choice;
}

}  // namespace zentaro
