/*
 * Finds the items whose rectangles meet a given rectangle by way of a tree of bounding boxes.
 * Build sorts the areas so that neighbours lie close together, groups them into nodes and groups
 * those again until one root is left. Find walks down from the root and skips each branch whose
 * box misses the rectangle. Nodes refer to their children by position, so a level must keep its
 * order once the level above it exists.
 */
#include "diagram/objects/PaintIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentaro {

namespace {

constexpr size_t kFanOut = 16;

bool Meets(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Twice the centre, which sorts the same as the centre and needs no rounding. The sum is 64 bits
// wide, so large coordinates cannot overflow it.
int64_t CentreX(const Rect& r) {
    return int64_t{r.left} + r.right;
}

int64_t CentreY(const Rect& r) {
    return int64_t{r.top} + r.bottom;
}

Rect Enclosing(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Orders the elements in sort-tile-recursive order: vertical slices by centre, each slice by
// centre from the top, so that runs of kFanOut neighbours make compact groups.
template <class T, class BoxOf>
void TileOrder(std::vector<T>& items, BoxOf boxOf) {
    const auto byX = [&](const T& a, const T& b) { return CentreX(boxOf(a)) < CentreX(boxOf(b)); };
    const auto byY = [&](const T& a, const T& b) { return CentreY(boxOf(a)) < CentreY(boxOf(b)); };
    std::sort(items.begin(), items.end(), byX);
    // For 1000 items: 63 groups, the root rounded up gives 8 slices, and each slice takes 8 * 16 =
    // 128 items, the last one the remaining 104.
    const size_t groups = (items.size() + kFanOut - 1) / kFanOut;
    const auto slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(groups))));
    const size_t sliceSize = std::max<size_t>(1, slices) * kFanOut;
    for (size_t start = 0; start < items.size(); start += sliceSize) {
        const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), start + sliceSize));
        std::sort(items.begin() + static_cast<std::ptrdiff_t>(start), end, byY);
    }
}

}  // namespace

void PaintIndex::Build(std::vector<Area> areas, std::vector<uint32_t> everywhere) {
    areas_ = std::move(areas);
    everywhere_ = std::move(everywhere);
    std::sort(everywhere_.begin(), everywhere_.end());
    levels_.clear();
    // Without areas there are no levels, and Find then returns just the items painted everywhere.
    if (areas_.empty()) {
        return;
    }
    TileOrder(areas_, [](const Area& a) -> const Rect& { return a.box; });
    // One node for each run of kFanOut elements.
    const auto group = [](const auto& items, auto boxOf) {
        std::vector<Node> nodes;
        nodes.reserve((items.size() + kFanOut - 1) / kFanOut);
        for (size_t start = 0; start < items.size(); start += kFanOut) {
            const size_t end = std::min(items.size(), start + kFanOut);
            // The box starts as that of the first element, not as an empty rectangle, which would
            // pull the origin into each node.
            Node node{boxOf(items[start]), static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)};
            for (size_t i = start + 1; i < end; ++i) {
                node.box = Enclosing(node.box, boxOf(items[i]));
            }
            nodes.push_back(node);
        }
        return nodes;
    };
    const auto nodeBox = [](const Node& n) -> const Rect& { return n.box; };
    levels_.push_back(group(areas_, [](const Area& a) -> const Rect& { return a.box; }));
    // 1000 areas give levels of 63, 4 and 1 nodes. Up to 16 areas give a single node, which is the
    // root at once.
    while (levels_.back().size() > 1) {
        // The nodes of a level may be reordered: each keeps its own range of the level below.
        TileOrder(levels_.back(), nodeBox);
        std::vector<Node> upper = group(levels_.back(), nodeBox);
        levels_.push_back(std::move(upper));
    }
}

std::vector<uint32_t> PaintIndex::Find(const Rect& rect) const {
    std::vector<uint32_t> found = everywhere_;
    if (!levels_.empty()) {
        // (level, node) pairs still to visit.
        std::vector<std::pair<size_t, uint32_t>> pending{{levels_.size() - 1, 0}};
        while (!pending.empty()) {
            // Copied, not referenced, because pop_back destroys the element.
            const auto [level, index] = pending.back();
            pending.pop_back();
            const Node& node = levels_[level][index];
            // A node's box encloses everything below it, so a miss rules out the whole branch.
            if (!Meets(node.box, rect)) {
                continue;
            }
            for (uint32_t i = node.first; i < node.first + node.count; ++i) {
                if (level > 0) {
                    pending.emplace_back(level - 1, i);
                } else if (Meets(areas_[i].box, rect)) {
                    found.push_back(areas_[i].item);
                }
            }
        }
    }
    // An item with several areas in the rectangle is listed once.
    std::sort(found.begin(), found.end());
    // Removes adjacent repeats only and so depends on the sort before it. That sort also restores
    // the ascending item order, which the walk down the tree does not keep.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace zentaro
