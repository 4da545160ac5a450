/*
 * Keeps a connector's break points and turns its line into repaint areas. BreakPointAt yields the
 * index that moving and deleting take, with -1 for no hit, and both ignore that value.
 * MoveBreakPoint is the one operation here that also calls StoreBreakPoints; shifting, inserting
 * and deleting change just the list in memory. Inserting or deleting renumbers the points behind,
 * so an index held from before is stale afterwards.
 */
#include "diagram/objects/tgraph_relace_abs.h"

#include <algorithm>
#include <cstdlib>

#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

void tgraph_relace_abs::Register() {
    Context().AddConnector(this);
}

int tgraph_relace_abs::BreakPointAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < breakPoints_.size(); ++i) {
        const Point& b = breakPoints_[i];
        if (std::abs(x - b.x) <= 5 && std::abs(y - b.y) <= 5) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void tgraph_relace_abs::MoveBreakPoint(int index, Point point) {
    if (index < 0 || index >= static_cast<int>(breakPoints_.size())) {
        return;
    }
    breakPoints_[index] = point;
    StoreBreakPoints();
}

void tgraph_relace_abs::MoveBy(int32_t dx, int32_t dy) {
    for (Point& b : breakPoints_) {
        // The floor applies to each point by itself, so a shift against the edge bends the line
        // and is not undone by the opposite shift: x = 12 moved by -10 becomes 5, and moved back
        // by 10 becomes 15.
        b.x = std::max(5, b.x + dx);
        b.y = std::max(5, b.y + dy);
    }
}

Rect tgraph_relace_abs::GetBounds() const {
    // P4 may lie left of or above P0; the min and max steps below need edges already in order.
    Rect r = NormalizedRect(P[0], P[4]);
    for (const Point& b : breakPoints_) {
        r.left = std::min(r.left, b.x);
        r.top = std::min(r.top, b.y);
        r.right = std::max(r.right, b.x);
        r.bottom = std::max(r.bottom, b.y);
    }
    return r;
}

void tgraph_relace_abs::AddLineAreas(std::span<const Point> points, int32_t margin, std::vector<Rect>& areas) {
    // A slanted segment's own bounds take in far more than the line: it is cut into pieces of at
    // most kThin units across its flatter axis, and at most kMostPieces of them.
    constexpr int64_t kThin = 512;
    constexpr int64_t kMostPieces = 64;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[i + 1];
        // Differences and the products with k are taken in 64 bits, as they can exceed 32 bits for
        // far-apart points.
        const int64_t dx = int64_t{b.x} - a.x;
        const int64_t dy = int64_t{b.y} - a.y;
        // Division rounding up: dx = 2000 and dy = 1000 give (1000 + 511) / 512 = 2 pieces, while
        // a level or upright segment gives 0 and takes the single-rectangle branch.
        const int64_t pieces = std::min((std::min(std::abs(dx), std::abs(dy)) + kThin - 1) / kThin, kMostPieces);
        if (pieces <= 1) {
            areas.push_back(InflateRect(NormalizedRect(a, b), margin));
            continue;
        }
        Point from = a;
        for (int64_t k = 1; k <= pieces; ++k) {
            // Measured from a each time, not from the previous piece, so rounding does not add up
            // and the last piece ends exactly on b.
            const Point to{static_cast<int32_t>(a.x + dx * k / pieces), static_cast<int32_t>(a.y + dy * k / pieces)};
            // One more unit for the rounded points.
            areas.push_back(InflateRect(NormalizedRect(from, to), margin + 1));
            from = to;
        }
    }
}

int tgraph_relace_abs::InsertBreakPoint(int32_t x, int32_t y) {
    if (BreakPointsLocked()) {
        return -1;
    }
    const int index = BreakPointInsertIndex(x, y);
    if (index == -1) {
        return -1;
    }
    // An index outside the list other than -1 means the end: with two points, index 2 appends and
    // 2 is returned.
    if (index < 0 || index >= static_cast<int>(breakPoints_.size())) {
        breakPoints_.push_back({x, y});
        return static_cast<int>(breakPoints_.size()) - 1;
    }
    breakPoints_.insert(breakPoints_.begin() + index, Point{x, y});
    return index;
}

void tgraph_relace_abs::DeleteBreakPoint(int index) {
    if (index >= 0 && index < static_cast<int>(breakPoints_.size())) {
        breakPoints_.erase(breakPoints_.begin() + index);
    }
}

}  // namespace zentaro
