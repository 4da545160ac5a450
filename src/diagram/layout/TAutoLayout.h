#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zentaro {

class TEntita;
class TProjekt;
class TSubmodel;
class Tsubmod_item;

// Places every entity of a freshly built ERD on a coarse grid (cells 150 wide, 110 high):
// entities joined by relationships stay together in connected groups, each grown outwards from
// its first entity through a fixed ring of neighbour cells; the groups stand side by side from
// column 1, row 1, and entities without relationships lie in rows below them. With the entities'
// box sizes given, a column or row holding a box too large for its cell widens to the box and a gap.
//
// Usage: LoadModel, SetBoxSizes (optional), Execute, RefreshDesign.
class TAutoLayout {
public:
    static constexpr int32_t kCellWidth = 150;
    static constexpr int32_t kCellHeight = 110;
    static constexpr int32_t kBoxGap = 20;  // the least room between boxes of widened cells

    struct BoxSize {
        int32_t width = 0;
        int32_t height = 0;
    };

    TAutoLayout();
    ~TAutoLayout();
    TAutoLayout(const TAutoLayout&) = delete;
    TAutoLayout& operator=(const TAutoLayout&) = delete;

    // The entities and relationships of the submodel: its entity items and the relationship items
    // shown in it, or the whole model for the main model (ID 0 or none). Self relationships are
    // left out, and so is a relationship whose ends are not both among the entities.
    void LoadModel(TProjekt& project, const TSubmodel* submodel);
    // Lays out what LoadModel took and writes the positions into the submodel's items, or into
    // the entities for the main model.
    void Execute();
    // The sizes of the entities' boxes by entity ID (the largest of every view they are shown in).
    void SetBoxSizes(std::unordered_map<int32_t, BoxSize> sizes) { boxSizes_ = std::move(sizes); }
    // Marks the model modified and has its window draw the diagram again.
    void RefreshDesign(TProjekt& project);

private:
    struct Node;
    struct Edge;
    class Group;

    void Arrange();
    void WriteBack() const;

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Edge> edges_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::unordered_map<int32_t, BoxSize> boxSizes_;
};

}  // namespace zentaro
