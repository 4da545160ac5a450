#pragma once

#include <cstdint>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

class tgraphcontext;

// Adds a drawn segment's area to the pending updates: the rectangle of a horizontal or vertical
// segment, the band of a slanted one.
void InvalidateLine(tgraphcontext& context, Point a, Point b);
// Adds the square from the point - half to the point + half.
void InvalidateSquare(tgraphcontext& context, Point p, int32_t half);

}  // namespace zentaro
