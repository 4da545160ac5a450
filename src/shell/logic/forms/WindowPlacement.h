#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

// A window's place as the settings keep it: the client area (the frame of the window manager
// excluded), any value possibly missing.
struct StoredPlacement {
    std::optional<int32_t> left;
    std::optional<int32_t> top;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    bool maximized = false;
};

// Where a window goes back to, as client area again: saved and restored alike, a window opened
// and closed again and again stays where it was.
struct PlacementChoice {
    // None: the window keeps its own size, or its own place.
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    std::optional<Point> topLeft;
    bool maximized = false;
};

// The stored place checked against the screens' available areas: a size below 50 pixels is
// ignored; a window whose top edge lies on no screen (a screen gone, a place far off) keeps its
// own place; one that hangs over its screen's edge is moved (and cut down) to lie on it.
PlacementChoice ChoosePlacement(const StoredPlacement& stored, int32_t ownWidth, int32_t ownHeight,
                                const std::vector<Rect>& screens);

}  // namespace zentaro
