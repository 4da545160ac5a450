#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "diagram/tree/OverviewNode.h"

namespace zentaro {

class TProjekt;

// What the overview tree is told after it was built; the numbers are the program's event codes.
enum class TreeEvent : uint8_t {
    ProcessInserted = 0,       // a process: its node goes under its level's node
    LevelEntered = 1,          // a process: its last node is to be selected
    ProcessLevelsRemoved = 3,  // a process became lowest-level: its node loses its children
    ProcessEdited = 4,         // a process: its nodes take its numbered name and picture again
    ErdShown = 5,              // the shown submodel's node is to be selected
    DfdShown = 6,              // the shown level's node is to be selected
    EntityInserted = 7,        // an entity: under the main model, and in the shown submodel
    EntityDeleted = 8,         // an entity: every node of it goes
    EntityRemoved = 9,         // an entity taken out of a submodel: its node there goes
    EntityEdited = 10,         // an entity: its nodes take its name and are sorted again
    EntityClicked = 11,        // an entity: its node in the shown submodel is to be selected
    SubmodelSwitched = 12,     // the shown submodel's node is to be selected
    ProcessDeleted = 13,       // a process: its node and everything below it go
};

// What the window shows when an event arrives.
struct ShownDiagram {
    int32_t submodelId = 0;
    int32_t dfdLevel = 0;  // 0 the top level, else the process whose inside is shown
};

// A node's identity without its address, for a selection that must outlive the node.
struct OverviewNodeKey {
    OverviewNodeKind kind;
    int32_t id;
    int32_t submodelId;
    bool operator==(const OverviewNodeKey&) const = default;
};
OverviewNodeKey KeyOf(const OverviewNode& node);

// The overview tree of a model: under "ERD" the main model with every entity and the other
// submodels with the entities they place, under "DFD" the main process and the original
// processes level by level. It is built whole from the model, then kept up to date by events.
// Siblings are sorted: the main model first, then submodels, entities and placed entities by
// name ignoring case; processes by PROCESSNO, equal numbers in the model's list order.
class OverviewTree {
public:
    explicit OverviewTree(const TProjekt& project) : project_(project) {}

    void Rebuild();
    // The event applied; the node it asks to be selected, or nullptr.
    const OverviewNode* Apply(TreeEvent event, int32_t objectId, int32_t submodelId, const ShownDiagram& shown);

    const std::vector<std::unique_ptr<OverviewNode>>& Roots() const { return roots_; }
    // The node with that identity, first in tree order; nullptr when there is none.
    const OverviewNode* Find(const OverviewNodeKey& key) const;
    // The two roots and a lowest-level process are never selected.
    bool CanSelect(const OverviewNode& node) const;

private:
    OverviewNode& Add(OverviewNode& parent, OverviewNodeKind kind, int32_t id, std::string text, OverviewImage image);
    OverviewNode& AddProcessNode(OverviewNode& parent, int32_t processId);
    // Under the node the original processes of that level, each with its own level below it.
    void AddLevel(OverviewNode& node, int32_t level, const std::unordered_map<int32_t, std::vector<int32_t>>& masters,
                  std::unordered_set<int32_t>& added);
    void SortChildren(OverviewNode& node) const;
    // Every node in tree order while the visitor answers true.
    void Visit(const std::function<bool(OverviewNode&)>& visitor);
    OverviewNode* First(const std::function<bool(const OverviewNode&)>& match);
    void RemoveWhere(const std::function<bool(const OverviewNode&)>& match);
    std::string ProcessText(int32_t processId) const;
    OverviewImage ProcessImage(int32_t processId) const;

    OverviewNode* ProcessInserted(int32_t processId);
    OverviewNode* EntityInserted(int32_t entityId, const ShownDiagram& shown);
    OverviewNode* EntityEdited(int32_t entityId);
    OverviewNode* DfdShown(const ShownDiagram& shown);

    const TProjekt& project_;
    std::vector<std::unique_ptr<OverviewNode>> roots_;
    OverviewNode* mainModel_ = nullptr;
    OverviewNode* mainProcess_ = nullptr;
};

}  // namespace zentaro
