#pragma once

#include "diagram/canvas/Geometry.h"

namespace zentaro {

// Where a drawing context sends the areas that must be painted again, in device pixels of the
// whole drawing surface (not of the visible part). The window repaints them later, without
// erasing first.
class RepaintSink {
public:
    virtual ~RepaintSink() = default;
    virtual void InvalidateRect(const Rect& pixels) = 0;
    // The area inside the closed polygon, by the winding rule.
    virtual void InvalidatePolygon(const Polygon5& pixels) = 0;
    // Everything visible.
    virtual void InvalidateAll() = 0;
};

}  // namespace zentaro
