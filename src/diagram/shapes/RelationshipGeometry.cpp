/*
 * Computes hits on connector lines and the places of their handles, labels and cardinality texts.
 * The functions keep no state and work on the values passed in, with y growing downwards. RouteHit
 * and RouteInsertIndex walk a route's segments through SegmentHit, which turns to NearLine for
 * slanted ones.
 */
#include "diagram/shapes/RelationshipGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "diagram/objects/Sides.h"

namespace zentaro {

namespace {

// Takes the bounds in either order and includes both.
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
    // Also takes a segment whose ends coincide: y must then match exactly, while x may be up to 4
    // off.
    if (a.x == b.x) {
        return Between(y, a.y, b.y) && a.x - 4 <= x && x <= a.x + 4;
    }
    if (a.y == b.y) {
        return Between(x, a.x, b.x) && a.y - 4 <= y && y <= a.y + 4;
    }
    // NearLine knows only the endless line, so the bounding box keeps points beyond the ends out.
    return Between(x, a.x, b.x) && Between(y, a.y, b.y) && NearLine(a, b, x, y);
}

bool RouteHit(const std::array<Point, 5>& p, const std::vector<Point>& points, int32_t x, int32_t y) {
    const auto hit = [x, y](Point a, Point b) { return SegmentHit(a, b, x, y); };
    if (points.empty()) {
        return hit(p[0], p[1]) || hit(p[1], p[2]) || hit(p[2], p[3]) || hit(p[3], p[4]);
    }
    // With break points P[2] is no longer part of the route.
    if (hit(p[0], p[1]) || hit(p[1], points.front()) || hit(points.back(), p[3]) || hit(p[3], p[4])) {
        return true;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (hit(points[i], points[i + 1])) {
            return true;
        }
    }
    return false;
}

// The result is an insert position: with three break points, a hit between the first two gives 1
// and one after the last gives 3. Where segments cross, the first one tried decides.
int RouteInsertIndex(const std::array<Point, 5>& p, const std::vector<Point>& points, int32_t x, int32_t y) {
    if (points.empty()) {
        return SegmentHit(p[1], p[3], x, y) ? 0 : -1;
    }
    if (SegmentHit(p[1], points.front(), x, y)) {
        return 0;
    }
    if (SegmentHit(points.back(), p[3], x, y)) {
        return static_cast<int>(points.size());
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (SegmentHit(points[i], points[i + 1], x, y)) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

Rect LabelRect(Point anchor, Point offset, TextExtent size) {
    // An anchor at x 100, a width of 60 and an offset of 5 give 75 to 135. Clamping to 0 shifts
    // the label and keeps its size.
    const int32_t x = std::max(anchor.x - size.width / 2 + offset.x, 0);
    const int32_t y = std::max(anchor.y + offset.y, 0);
    return {x, y, x + size.width, y + size.height};
}

Rect LabelArea(Point anchor, Point offset, std::optional<int32_t> width, int32_t height) {
    if (width) {
        return LabelRect(anchor, offset, {*width, height});
    }
    // Only top and bottom of this rectangle are used, so a width of 0 will do.
    const Rect rows = LabelRect(anchor, offset, {0, height});
    return {0, rows.top, std::numeric_limits<int32_t>::max(), rows.bottom};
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
        // Any code other than left, top or right counts as the bottom side, here and in
        // CardinalityOffset.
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
