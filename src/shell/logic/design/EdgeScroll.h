#pragma once

#include <cstdint>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

// How near a visible edge the mouse must be, with the button held, for the view to scroll.
inline constexpr int32_t kEdgeScrollBand = 15;

// The scroll position after one step of scrolling while dragging: the mouse at that surface point
// inside the band of a visible edge moves the view by the step towards that edge. The view never
// goes left of or above the surface's origin; the scroll bars stop it at the far edges.
Point EdgeScrollPosition(const Rect& visible, Point mouse, int32_t step);

}  // namespace zentaro
