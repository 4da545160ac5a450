#pragma once

#include <cstdint>

namespace zentaro {

class Rng;

// A position in diagram units.
struct Point {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Point&) const = default;
};

// Halfway point, each coordinate truncated toward zero: (-3,0) and (0,0) give (-1,0).
Point MidPoint(Point a, Point b);
inline bool PointsEqual(Point a, Point b) {
    return a == b;
}
inline bool IsAxisAligned(Point a, Point b) {
    return a.x == b.x || a.y == b.y;
}
// (0,0) marks a position not yet set.
inline bool IsZeroPoint(Point p) {
    return p.x == 0 && p.y == 0;
}
// X and Y each from 20 to 219 (X drawn first).
Point RandomPosition(Rng& rng);

// Centimetres to inches with the divisor in extended precision, rounded to a double once.
double CmToInch(double x);

}  // namespace zentaro
