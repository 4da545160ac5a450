#include "diagram/canvas/Geometry.h"

#include <algorithm>
#include <utility>

namespace zentaro {

Rect NormalizedRect(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Rect RectOfPoints(Point a, Point b) {
    Rect r = NormalizedRect(a, b);
    if (a.x == b.x) {
        r.left = a.x - 5;
        r.right = a.x + 5;
    }
    if (a.y == b.y) {
        r.top = a.y - 5;
        r.bottom = a.y + 5;
    }
    return r;
}

Rect InflateRect(const Rect& rect, int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

Rect UnionRect(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) {
        return b.IsEmpty() ? Rect{} : b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

int32_t PointDistance(Point a, Point b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

Polygon5 SegmentPolygon(Point a, Point b) {
    if (b.x < a.x) {
        std::swap(a, b);
    }
    // The slope in single precision, as the rule has it; an upright line counts as steep.
    bool flat = false;
    if (a.x != b.x) {
        const float slope = static_cast<float>(int64_t{b.y} - a.y) / static_cast<float>(int64_t{b.x} - a.x);
        flat = slope >= -1.0f && slope < 1.0f;
    }
    Polygon5 p;
    if (flat) {
        p = {{{a.x - 1, a.y - 5}, {b.x + 1, b.y - 5}, {b.x + 1, b.y + 5}, {a.x - 1, a.y + 5}, {}}};
    } else {
        p = {{{a.x - 5, a.y - 1}, {a.x + 5, a.y - 1}, {b.x + 5, b.y + 1}, {b.x - 5, b.y + 1}, {}}};
    }
    p[4] = p[0];
    return p;
}

}  // namespace zentaro
