#include "diagram/layout/TAutoLayout.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "model/common/PackedPair.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

struct Offset {
    int32_t dx;
    int32_t dy;
};

// The cells around a node in the order they are offered to its neighbours: the inner ring, then
// the row below, the column right, the row above and the column left of the outer ring.
constexpr std::array<Offset, 24> kRing = {{
    {0, 1},   {1, 0},   {1, 1},   {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1},  //
    {-2, 2},  {-1, 2},  {0, 2},   {1, 2},  {2, 2},                               //
    {2, 1},   {2, 0},   {2, -1},                                                 //
    {-2, -2}, {-1, -2}, {0, -2},  {1, -2}, {2, -2},                              //
    {-2, 1},  {-2, 0},  {-2, -1},
}};

// A rectangle of grid cells that always holds (0, 0).
struct Bounds {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    void Widen(int32_t x, int32_t y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void Widen(const Bounds& b) {
        Widen(b.left, b.top);
        Widen(b.right, b.bottom);
    }
};

}  // namespace

struct TAutoLayout::Edge {
    Node* parent;
    Node* child;
};

struct TAutoLayout::Node {
    TEntita* entity;
    Tsubmod_item* item;  // nullptr in the main model
    std::vector<const Edge*> edges;
    int32_t x = 0;
    int32_t y = 0;
    bool placed = false;
    bool visited = false;
    bool taken = false;  // left the node list for a group
    size_t nextEdge = 0;

    Node(TEntita* e, Tsubmod_item* i) : entity(e), item(i) {}

    Node* Other(const Edge& edge) { return edge.parent == this ? edge.child : edge.parent; }
    // The next neighbour not yet placed, through the edges after the last one taken.
    Node* TakeNextNeighbour() {
        while (nextEdge < edges.size()) {
            Node* other = Other(*edges[nextEdge++]);
            if (!other->placed) {
                return other;
            }
        }
        return nullptr;
    }
    void WriteBack(const Point& position) const {
        if (item != nullptr) {
            item->POSITION = position;
        } else {
            entity->POSITION = position;
        }
    }
};

// One connected group, or the entities without relationships. Every member counts in the cell it
// sits in (unplaced members in (0, 0)), so a free cell is found without looking at the members.
class TAutoLayout::Group {
public:
    std::vector<Node*> members;

    void BuildFrom(Node& first) {
        Collect(first);
        occupied_[PackedPair(0, 0)] = static_cast<int32_t>(members.size());
        PlaceNode(first, 0, 0);
        PlaceRemaining();
        const Bounds b = GetBounds();
        Shift(-b.left, -b.top);
        occupied_.clear();
    }
    Bounds GetBounds() const {
        Bounds b;
        for (const Node* node : members) {
            b.Widen(node->x, node->y);
        }
        return b;
    }
    void Shift(int32_t dx, int32_t dy) {
        for (Node* node : members) {
            node->x += dx;
            node->y += dy;
        }
    }

private:
    void Take(Node& node) {
        node.visited = true;
        node.taken = true;
        members.push_back(&node);
    }
    // Depth first: the node, then for each of its edges the parent end and the child end.
    void Collect(Node& first) {
        struct Frame {
            Node* node;
            size_t step;  // two per edge: its parent end, then its child end
        };
        Take(first);
        std::vector<Frame> stack{{&first, 0}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.step == 2 * frame.node->edges.size()) {
                stack.pop_back();
                continue;
            }
            const Edge& edge = *frame.node->edges[frame.step / 2];
            Node* next = frame.step % 2 == 0 ? edge.parent : edge.child;
            ++frame.step;
            if (next != frame.node && !next->visited) {
                Take(*next);
                stack.push_back({next, 0});
            }
        }
    }
    bool IsFree(int32_t x, int32_t y) const {
        const auto it = occupied_.find(PackedPair(x, y));
        return it == occupied_.end() || it->second == 0;
    }
    void MoveTo(Node& node, int32_t x, int32_t y) {
        --occupied_[PackedPair(node.x, node.y)];
        ++occupied_[PackedPair(x, y)];
        node.x = x;
        node.y = y;
    }
    void Place(Node& node, int32_t x, int32_t y) {
        MoveTo(node, x, y);
        node.placed = true;
    }
    // Each node offers the cells around it to its neighbours in turn; a neighbour's own
    // neighbours are laid before the next cell around the node is offered.
    void PlaceNode(Node& first, int32_t x, int32_t y) {
        struct Frame {
            Node* node;
            size_t probe;
        };
        Place(first, x, y);
        std::vector<Frame> stack{{&first, 0}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.probe == kRing.size()) {
                stack.pop_back();
                continue;
            }
            Node& node = *frame.node;
            const int32_t cx = node.x + kRing[frame.probe].dx;
            const int32_t cy = node.y + kRing[frame.probe].dy;
            ++frame.probe;
            if (!IsFree(cx, cy)) {
                continue;
            }
            Node* next = node.TakeNextNeighbour();
            if (next == nullptr) {
                frame.probe = kRing.size();
                continue;
            }
            Place(*next, cx, cy);
            stack.push_back({next, 0});
        }
    }
    // Members the rings did not reach take the first free cell of the bounds widened by two
    // columns right and one row down, column by column; with none free they stay in (0, 0).
    void PlaceRemaining() {
        const Bounds b = GetBounds();
        for (Node* node : members) {
            if (node->placed) {
                continue;
            }
            bool found = false;
            for (int32_t x = b.left; x <= b.right + 2 && !found; ++x) {
                for (int32_t y = b.top; y <= b.bottom + 1 && !found; ++y) {
                    if (IsFree(x, y)) {
                        MoveTo(*node, x, y);
                        found = true;
                    }
                }
            }
        }
    }

    std::unordered_map<uint64_t, int32_t> occupied_;
};

TAutoLayout::TAutoLayout() = default;
TAutoLayout::~TAutoLayout() = default;

void TAutoLayout::LoadModel(TProjekt& project, const TSubmodel* submodel) {
    nodes_.clear();
    edges_.clear();
    groups_.clear();
    std::unordered_map<int32_t, Node*> byEntity;
    const auto addNode = [&](TEntita* entity, Tsubmod_item* item) {
        if (entity != nullptr) {
            nodes_.push_back(std::make_unique<Node>(entity, item));
            byEntity.emplace(entity->ID, nodes_.back().get());
        }
    };
    std::vector<const TRelace*> relations;
    if (submodel == nullptr || submodel->IsMainModel()) {
        for (TEntita* entity : project.Entities.Items()) {
            addNode(entity, nullptr);
        }
        for (const TRelace* relation : project.Relations.Items()) {
            relations.push_back(relation);
        }
    } else {
        for (Tsubmod_item* item : project.SubmodelItems.Items()) {
            if (item->SUBMODELID != submodel->ID) {
                continue;
            }
            if (item->OBJECTTYPE == Tsubmod_item::kEntity) {
                addNode(dynamic_cast<TEntita*>(item->PlacedObject()), item);
            } else if (item->OBJECTTYPE == Tsubmod_item::kRelation && item->Visible) {
                relations.push_back(dynamic_cast<const TRelace*>(item->PlacedObject()));
            }
        }
    }
    for (const TRelace* relation : relations) {
        if (relation == nullptr || relation->PARENTENTITYID == relation->CHILDENTITYID) {
            continue;
        }
        const auto parent = byEntity.find(relation->PARENTENTITYID);
        const auto child = byEntity.find(relation->CHILDENTITYID);
        if (parent != byEntity.end() && child != byEntity.end()) {
            edges_.push_back({parent->second, child->second});
        }
    }
}

void TAutoLayout::Execute() {
    groups_.clear();
    for (auto& node : nodes_) {
        *node = Node(node->entity, node->item);
    }
    for (const Edge& edge : edges_) {
        edge.parent->edges.push_back(&edge);
        edge.child->edges.push_back(&edge);
    }
    auto isolated = std::make_unique<Group>();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if ((*it)->edges.empty()) {
            (*it)->taken = true;
            isolated->members.push_back(it->get());
        }
    }
    for (auto& node : nodes_) {
        if (!node->taken) {
            groups_.push_back(std::make_unique<Group>());
            groups_.back()->BuildFrom(*node);
        }
    }
    groups_.push_back(std::move(isolated));
    Arrange();
    WriteBack();
}

// Every column as wide as its cell or its widest box and the gap, every row as high as its cell or
// its highest box and the gap; columns and rows start where the previous ones end.
void TAutoLayout::WriteBack() const {
    std::vector<int32_t> widths;
    std::vector<int32_t> heights;
    const auto widen = [](std::vector<int32_t>& sizes, int32_t index, int32_t cell, int32_t box) {
        const auto at = static_cast<size_t>(index);
        if (sizes.size() <= at) {
            sizes.resize(at + 1, cell);
        }
        sizes[at] = std::max(sizes[at], box == 0 ? cell : box + kBoxGap);
    };
    for (const auto& node : nodes_) {
        const auto size = boxSizes_.find(node->entity->ID);
        const BoxSize box = size != boxSizes_.end() ? size->second : BoxSize{};
        widen(widths, node->x, kCellWidth, box.width);
        widen(heights, node->y, kCellHeight, box.height);
    }
    const auto starts = [](const std::vector<int32_t>& sizes) {
        std::vector<int32_t> result(sizes.size(), 0);
        for (size_t i = 1; i < sizes.size(); ++i) {
            result[i] = result[i - 1] + sizes[i - 1];
        }
        return result;
    };
    const std::vector<int32_t> left = starts(widths);
    const std::vector<int32_t> top = starts(heights);
    for (const auto& node : nodes_) {
        node->WriteBack({left[static_cast<size_t>(node->x)], top[static_cast<size_t>(node->y)]});
    }
}

// The connected groups side by side from column 1, row 1; the isolated group (the last) below
// them in rows as wide as all groups together, at least 5 columns.
void TAutoLayout::Arrange() {
    Group& isolated = *groups_.back();
    Bounds last;
    Bounds all;
    for (size_t i = 0; i + 1 < groups_.size(); ++i) {
        groups_[i]->Shift(last.right + 1, 1);
        last = groups_[i]->GetBounds();
        all.Widen(last);
    }
    const auto columns = static_cast<size_t>(std::max(all.right - all.left, 5));
    for (size_t i = 0; i < isolated.members.size(); ++i) {
        Node& node = *isolated.members[i];
        node.x = static_cast<int32_t>(i % columns) + 1;
        node.y = static_cast<int32_t>(i / columns) + all.bottom + 1;
    }
}

void TAutoLayout::RefreshDesign(TProjekt& project) {
    project.SetModified(true);
    project.RedrawDesignWindow();
}

}  // namespace zentaro
