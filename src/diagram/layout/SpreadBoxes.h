#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "diagram/layout/TAutoLayout.h"
#include "model/common/Point.h"

namespace zentaro {

class TProjekt;

struct PlacedBox {
    Point position;  // top-left corner
    int32_t width = 0;
    int32_t height = 0;
};

// True when two of the boxes share some area (touching edges do not).
bool AnyBoxesOverlap(const std::vector<PlacedBox>& boxes);

// The boxes' corners in a grid filled row by row in their given order, from the least x and y of
// the given corners: as many columns as the square root of their count rounded up, each column as
// wide as its widest box and each row as high as its highest, gap between them.
std::vector<Point> GridOfBoxes(const std::vector<PlacedBox>& boxes, int32_t gap);

// A new model's entities where they overlap with their box sizes (by entity ID): all of them into
// GridOfBoxes in the model's order, with room for relationships between them. Positions without an
// overlap stay. True when they moved.
bool SpreadOverlappingEntities(TProjekt& project, const std::unordered_map<int32_t, TAutoLayout::BoxSize>& sizes);

}  // namespace zentaro
