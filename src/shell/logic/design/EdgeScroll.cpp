#include "shell/logic/design/EdgeScroll.h"

#include <algorithm>

namespace zentaro {

namespace {

// One axis: the view spans [low, high) and the mouse is at m.
int32_t EdgeStep(int32_t low, int32_t high, int32_t m, int32_t step) {
    if (low > 0 && low < m && m < low + kEdgeScrollBand) {
        return std::max(low - step, 0);
    }
    if (high - kEdgeScrollBand < m && m < high) {
        return low + step;
    }
    return low;
}

}  // namespace

Point EdgeScrollPosition(const Rect& visible, Point mouse, int32_t step) {
    return {EdgeStep(visible.left, visible.right, mouse.x, step), EdgeStep(visible.top, visible.bottom, mouse.y, step)};
}

}  // namespace zentaro
