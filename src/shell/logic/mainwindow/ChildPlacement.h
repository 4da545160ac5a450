#pragma once

#include <cstdint>
#include <optional>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

// Where a new child window of the main window's frame opens, in the frame's coordinates: the
// first at the visible area's top-left corner, each later one a step down and right from the
// last; one that would reach beyond the visible area starts again at its top-left corner. The
// wanted size is cut to the visible area, so that no new window needs the frame's scroll bars.
Rect NewChildPlace(const Rect& visible, const std::optional<Rect>& last, int32_t wantedWidth, int32_t wantedHeight,
                   int32_t step);

}  // namespace zentaro
