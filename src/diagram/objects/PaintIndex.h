#pragma once

#include <cstdint>
#include <vector>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

// The areas that the objects of a diagram paint in, each tagged with the object's place in the
// drawing order, packed into a tree of bounding rectangles: a draw pass over part of the diagram
// finds the objects it must draw without looking at the others. Objects whose areas are unknown
// are found by every search.
class PaintIndex {
public:
    struct Area {
        Rect box;
        uint32_t item = 0;
    };

    // Replaces the contents.
    void Build(std::vector<Area> areas, std::vector<uint32_t> everywhere);
    // The items with an area that meets the rectangle (touching edges count) and those painted
    // everywhere, each once, in ascending order.
    std::vector<uint32_t> Find(const Rect& rect) const;

private:
    struct Node {
        Rect box;
        uint32_t first = 0;  // into the level below, or into areas_ for the lowest level
        uint32_t count = 0;
    };

    std::vector<Area> areas_;
    std::vector<std::vector<Node>> levels_;  // the lowest level first; the last one holds the root
    std::vector<uint32_t> everywhere_;
};

}  // namespace zentaro
