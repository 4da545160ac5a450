#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "diagram/canvas/Geometry.h"
#include "diagram/canvas/ITextMetrics.h"

// Plain geometry of connector lines: hit tests of segments, handle squares, the places of
// cardinality texts.
namespace zentaro {

// Within 4 units of the segment: a band along a horizontal or vertical one; for a slanted one the
// point must lie in the segment's bounding box and near the line (NearLine).
bool SegmentHit(Point a, Point b, int32_t x, int32_t y);
// The line through a and b passes less than 4 units from the point, measured across x at the
// point's height or across y at its x (a and b differ on both axes).
bool NearLine(Point a, Point b, int32_t x, int32_t y);
// A connector's route P0 to P4 is hit on one of its segments: P0-P1, P1-P2, P2-P3, P3-P4 without
// break points; with them P0-P1, P1 to the first, each to the next, the last to P3, P3-P4.
bool RouteHit(const std::array<Point, 5>& route, const std::vector<Point>& breakPoints, int32_t x, int32_t y);
// Where a break point at the point goes: 0 on P1-P3 without break points; with them 0 on P1 to
// the first, the count on the last to P3, i + 1 between break points i and i + 1 (in that order
// of trial); -1 off the line.
int RouteInsertIndex(const std::array<Point, 5>& route, const std::vector<Point>& breakPoints, int32_t x, int32_t y);
// A name label of that size centred over the anchor, moved by the offset, never left of or above 0.
Rect LabelRect(Point anchor, Point offset, TextExtent size);
// Where such a label may paint: LabelRect when its width is known, else its rows across the whole
// diagram (a label is measured only where it may be seen).
Rect LabelArea(Point anchor, Point offset, std::optional<int32_t> width, int32_t height);
// The 6-unit square around a point.
Rect HandleRect(Point p);
// The point moved away from its box across the side.
Point MovedOut(Point p, uint8_t sideCode, int32_t distance);
// Where the cardinality text goes relative to the line's end point.
Point CardinalityOffset(uint8_t sideCode, bool straightLines);
bool RoutesEqual(const std::array<Point, 5>& a, const std::array<Point, 5>& b);

}  // namespace zentaro
