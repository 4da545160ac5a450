/*
 * Moves a model's entities apart when at least two of their boxes overlap. Entities and boxes are
 * gathered in the same order and the boxes are tested pair by pair. On the first overlap found,
 * the whole set gets grid corners, which are matched back to the entities by index.
 */
#include "diagram/layout/SpreadBoxes.h"

#include <algorithm>
#include <cmath>

#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Room for a relationship's line and its name between two boxes.
constexpr int32_t kSpreadGap = 50;

// The strict comparisons let boxes touch: one from x 0 to 100 and one starting at x 100 do not
// overlap. A box of size 0 counts when it lies strictly inside another.
bool Overlap(const PlacedBox& a, const PlacedBox& b) {
    return a.position.x < b.position.x + b.width && b.position.x < a.position.x + a.width &&
           a.position.y < b.position.y + b.height && b.position.y < a.position.y + a.height;
}

}  // namespace

bool AnyBoxesOverlap(const std::vector<PlacedBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (Overlap(boxes[i], boxes[j])) {
                return true;
            }
        }
    }
    return false;
}

std::vector<Point> GridOfBoxes(const std::vector<PlacedBox>& boxes, int32_t gap) {
    if (boxes.empty()) {
        return {};
    }
    // Five boxes give ceil(2.24) = 3 columns and (5 + 2) / 3 = 2 rows, and box 4 lands in column 4
    // % 3 = 1, row 4 / 3 = 1. The early return for no boxes keeps columns from being 0 in these
    // divisions.
    const auto columns = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(boxes.size()))));
    const size_t rows = (boxes.size() + columns - 1) / columns;
    std::vector<int32_t> widths(columns, 0);
    std::vector<int32_t> heights(rows, 0);
    Point origin = boxes.front().position;
    for (size_t i = 0; i < boxes.size(); ++i) {
        widths[i % columns] = std::max(widths[i % columns], boxes[i].width);
        heights[i / columns] = std::max(heights[i / columns], boxes[i].height);
        // x and y may come from different boxes: corners (10, 80) and (60, 20) give the origin
        // (10, 20).
        origin.x = std::min(origin.x, boxes[i].position.x);
        origin.y = std::min(origin.y, boxes[i].position.y);
    }
    std::vector<int32_t> left(columns, origin.x);
    for (size_t c = 1; c < columns; ++c) {
        left[c] = left[c - 1] + widths[c - 1] + gap;
    }
    std::vector<int32_t> top(rows, origin.y);
    for (size_t r = 1; r < rows; ++r) {
        top[r] = top[r - 1] + heights[r - 1] + gap;
    }
    std::vector<Point> corners;
    corners.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        corners.push_back({left[i % columns], top[i / columns]});
    }
    return corners;
}

bool SpreadOverlappingEntities(TProjekt& project, const std::unordered_map<int32_t, TAutoLayout::BoxSize>& sizes) {
    std::vector<TEntita*> entities;
    std::vector<PlacedBox> boxes;
    for (TEntita* entity : project.Entities.Items()) {
        entities.push_back(entity);
        const auto size = sizes.find(entity->ID);
        // An entity without a given size counts as 0 x 0 and does not widen its column or row.
        const TAutoLayout::BoxSize box = size != sizes.end() ? size->second : TAutoLayout::BoxSize{};
        boxes.push_back({entity->POSITION, box.width, box.height});
    }
    if (!AnyBoxesOverlap(boxes)) {
        return false;
    }
    const std::vector<Point> corners = GridOfBoxes(boxes, kSpreadGap);
    for (size_t i = 0; i < entities.size(); ++i) {
        entities[i]->POSITION = corners[i];
    }
    return true;
}

}  // namespace zentaro
