#include "diagram/shapes/RelationshipGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "diagram/objects/Sides.h"

namespace zentaro {

namespace {

bool Between(int32_t value, int32_t a, int32_t b) {
    return std::min(a, b) <= value && value <= std::max(a, b);
}

}  // namespace

bool NearLine(Point a, Point b, int32_t x, int32_t y) {
    // The line as u * X + v * Y + w = 0.
    const double u = static_cast<double>(a.y) - b.y;
    const double v = static_cast<double>(b.x) - a.x;
    const double w = -(u * a.x) - v * a.y;
    if (u != 0 && std::abs(RoundHalfEven((-w - v * y) / u) - x) < 4) {
        return true;
    }
    return v != 0 && std::abs(RoundHalfEven((-w - u * x) / v) - y) < 4;
}

bool SegmentHit(Point a, Point b, int32_t x, int32_t y) {
    if (a.x == b.x) {
        return Between(y, a.y, b.y) && a.x - 4 <= x && x <= a.x + 4;
    }
    if (a.y == b.y) {
        return Between(x, a.x, b.x) && a.y - 4 <= y && y <= a.y + 4;
    }
    return Between(x, a.x, b.x) && Between(y, a.y, b.y) && NearLine(a, b, x, y);
}

Rect HandleRect(Point p) {
    return {p.x - 3, p.y - 3, p.x + 3, p.y + 3};
}

Point MovedOut(Point p, uint8_t sideCode, int32_t distance) {
    switch (sideCode) {
        case side::kLeft:
            return {p.x - distance, p.y};
        case side::kTop:
            return {p.x, p.y - distance};
        case side::kRight:
            return {p.x + distance, p.y};
        default:
            return {p.x, p.y + distance};
    }
}

Point CardinalityOffset(uint8_t sideCode, bool straightLines) {
    switch (sideCode) {
        case side::kLeft:
            return straightLines ? Point{-5, 5} : Point{-15, 10};
        case side::kTop:
            return straightLines ? Point{10, 5} : Point{10, -15};
        case side::kRight:
            return straightLines ? Point{-15, 5} : Point{10, 10};
        default:
            return straightLines ? Point{10, -20} : Point{10, 10};
    }
}

bool RoutesEqual(const std::array<Point, 5>& a, const std::array<Point, 5>& b) {
    return a == b;
}

}  // namespace zentaro
