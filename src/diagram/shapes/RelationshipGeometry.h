#pragma once

#include <array>
#include <cstdint>

#include "diagram/canvas/Geometry.h"

// Plain geometry of connector lines: hit tests of segments, handle squares, the places of
// cardinality texts.
namespace zentaro {

// Within 4 units of the segment: a band along a horizontal or vertical one; for a slanted one the
// point must lie in the segment's bounding box and near the line (NearLine).
bool SegmentHit(Point a, Point b, int32_t x, int32_t y);
// The line through a and b passes less than 4 units from the point, measured across x at the
// point's height or across y at its x (a and b differ on both axes).
bool NearLine(Point a, Point b, int32_t x, int32_t y);
// The 6-unit square around a point.
Rect HandleRect(Point p);
// The point moved away from its box across the side.
Point MovedOut(Point p, uint8_t sideCode, int32_t distance);
// Where the cardinality text goes relative to the line's end point.
Point CardinalityOffset(uint8_t sideCode, bool straightLines);
bool RoutesEqual(const std::array<Point, 5>& a, const std::array<Point, 5>& b);

}  // namespace zentaro
