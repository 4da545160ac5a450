#pragma once

#include <cstdint>

#include "model/common/Point.h"

// The move-and-resize rules of the movable panel (TMvpanel), in panel pixels.
namespace zentaro {

namespace panel_zone {
constexpr uint8_t kTopLeft = 0;
constexpr uint8_t kTopRight = 1;
constexpr uint8_t kBottomLeft = 2;
constexpr uint8_t kBottomRight = 3;
constexpr uint8_t kLeft = 4;
constexpr uint8_t kRight = 5;
constexpr uint8_t kTop = 6;
constexpr uint8_t kBottom = 7;
constexpr uint8_t kInside = 8;  // inside, outside the panel, or idle
constexpr int32_t kMargin = 6;
constexpr int32_t kMinSize = 5;
}  // namespace panel_zone

enum class PanelCursor : uint8_t { Default, SizeNWSE, SizeNESW, SizeWE, SizeNS };

struct PanelBounds {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PanelBounds&) const = default;
};

// The zone of a point of a panel of that size: the corners and edges within the margin, else
// kInside (also outside the panel). Left-hand zones win over right-hand ones, top over bottom.
uint8_t PanelHitZone(int32_t x, int32_t y, int32_t width, int32_t height);
PanelCursor PanelZoneCursor(uint8_t zone);

struct PanelDragResult {
    enum class Kind : uint8_t { None, Moved, Resized };
    Kind kind = Kind::None;
    PanelBounds bounds;
    Point press;  // the press point to use for the next step
};

// One step of a drag that started in zone at the press point, the pointer now at point: a press
// inside moves the panel (never left of or above 1); with resizing allowed, a press on an edge or
// corner resizes it (never below 5 by 5).
PanelDragResult PanelDragStep(uint8_t zone, bool resizeable, const PanelBounds& bounds, Point press, Point point);

}  // namespace zentaro
