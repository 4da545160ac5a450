#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

// A named box of the tree layout, with its position after Execute.
struct AutolayoutObject {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const AutolayoutObject&) const = default;
};

// Lays out a graph of named boxes as trees: the links are cut into a spanning forest (a link that
// closes a cycle becomes a cross link), each tree hangs from a central root with every parent's
// children in a row below it, the branches joined by a cross link are moved next to each other, the
// trees are packed into a roughly square area and the whole is fitted into the target area.
class TAutolayoutTreeVersion {
public:
    // The room left beside a subtree and between packed trees.
    static constexpr int32_t kGap = 200;

    // A new box at (0, 0). Names are compared exactly; a name given twice is refused
    // (std::invalid_argument).
    void AddObject(const std::string& name, int32_t width, int32_t height);
    // A link between two boxes added before; an unknown name is refused (std::invalid_argument).
    void AddLink(const std::string& first, const std::string& second);
    void SetArea(const Rect& area) { area_ = area; }
    // The room between a parent's row and its children's row is twice the spacing.
    void SetSpacing(int32_t spacing) { spacing_ = spacing; }
    // Lays everything out; true.
    bool Execute();
    // Every box in the order it was added, with its position.
    const std::vector<AutolayoutObject>& GetObjects() const { return boxes_; }

private:
    int32_t IndexOf(const std::string& name) const;

    std::vector<AutolayoutObject> boxes_;
    std::unordered_map<std::string, int32_t> index_;
    std::vector<std::pair<int32_t, int32_t>> links_;
    Rect area_;
    int32_t spacing_ = 200;
};

}  // namespace zentaro
