#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "model/common/Point.h"

// Rectangles and the small geometric helpers of the diagram, all in whole diagram units.
namespace zentaro {

// Edges of a rectangle; right and bottom lie just outside it, as the drawing canvases take them.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    Point TopLeft() const { return {left, top}; }
    bool operator==(const Rect&) const = default;
};

// A closed polygon: four corners with the first repeated last.
using Polygon5 = std::array<Point, 5>;

// Rounds to the nearest integer, halves to the even neighbour.
inline int32_t RoundHalfEven(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

// The rectangle spanned by two points, whatever their order.
Rect NormalizedRect(Point a, Point b);
// NormalizedRect widened to 5 units either side along an axis on which both points agree, so
// that a horizontal or vertical line gets an area.
Rect RectOfPoints(Point a, Point b);
Rect InflateRect(const Rect& rect, int32_t by);
// The smallest rectangle holding both; an empty rectangle counts as nothing.
Rect UnionRect(const Rect& a, const Rect& b);
// The Euclidean distance truncated to whole units.
int32_t PointDistance(Point a, Point b);
// The area of a slanted line: a band 5 units either side across its run and 1 unit beyond its
// ends, lying flat for slopes from -1 (inclusive) to 1 (exclusive) and upright otherwise.
Polygon5 SegmentPolygon(Point a, Point b);

}  // namespace zentaro
