/*
 * Builds the whole overview tree from the model and supplies the sorting, searching and removing
 * that later updates rest on. Rebuild drops all nodes and fills the ERD branch from submodels and
 * entities, then the DFD branch from the original processes, level by level. Nodes live on the
 * heap and belong to their parent's child list, so sorting moves the owning pointers but not the
 * nodes: parent links, mainModel_ and mainProcess_ hold until the next Rebuild. Searches and
 * removals go through Visit, which fixes the tree order.
 */
#include "diagram/tree/OverviewTree.h"

#include <algorithm>
#include <limits>

#include "model/common/Cp1250.h"
#include "model/lists/IdTable.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// The main model's node stays first among the submodels, with or without its submodel.
int SubmodelRank(const OverviewNode& node) {
    return node.kind == OverviewNodeKind::Submodel ? 1 : 0;
}

bool NamedBefore(const OverviewNode& a, const OverviewNode& b) {
    return cp1250::CompareText(a.text, b.text) < 0;
}

}  // namespace

OverviewNodeKey KeyOf(const OverviewNode& node) {
    return {node.kind, node.id, node.submodelId};
}

// Building.

OverviewNode& OverviewTree::Add(OverviewNode& parent, OverviewNodeKind kind, int32_t id, std::string text,
                                OverviewImage image) {
    // Appends without sorting, so the caller sorts once its children are complete. The returned
    // reference survives further additions because the list holds pointers. submodelId stays 0
    // until the caller sets it.
    auto node = std::make_unique<OverviewNode>();
    node->kind = kind;
    node->id = id;
    node->text = std::move(text);
    node->image = image;
    node->parent = &parent;
    parent.children.push_back(std::move(node));
    return *parent.children.back();
}

// Every node pointer handed out earlier is dead after this call; a selection that must outlast it
// is kept as an OverviewNodeKey.
void OverviewTree::Rebuild() {
    roots_.clear();
    const auto root = [this](OverviewNodeKind kind, const char* text) -> OverviewNode& {
        auto node = std::make_unique<OverviewNode>();
        node->kind = kind;
        node->text = text;
        roots_.push_back(std::move(node));
        return *roots_.back();
    };

    OverviewNode& erd = root(OverviewNodeKind::ErdRoot, "ERD");
    // The node starts as the placeholder and is turned into the main model in place once that
    // submodel turns up. So mainModel_ is set even for a model without one, and its kind tells the
    // two cases apart.
    mainModel_ = &Add(erd, OverviewNodeKind::NoMainModel, 0, "ERROR !!!", OverviewImage::MainModel);
    // The first entity of each ID, as a look-up by ID finds it.
    IdTable<const TEntita*, nullptr> entities;
    entities.Reserve(0, project_.Entities.LastId(), static_cast<size_t>(project_.Entities.Count()));
    for (const TEntita* entity : project_.Entities.Items()) {
        entities.Add(entity->ID, entity);
    }
    for (const TSubmodel* submodel : project_.Submodels.Items()) {
        if (submodel->IsMainModel()) {
            if (mainModel_->kind == OverviewNodeKind::MainModel) {
                continue;  // a second main model in a damaged file
            }
            mainModel_->kind = OverviewNodeKind::MainModel;
            mainModel_->text = submodel->NAME;
            mainModel_->children.reserve(static_cast<size_t>(project_.Entities.Count()));
            for (const TEntita* entity : project_.Entities.Items()) {
                Add(*mainModel_, OverviewNodeKind::Entity, entity->ID, entity->NAME, OverviewImage::Entity);
            }
            SortChildren(*mainModel_);
            continue;
        }
        OverviewNode& node =
            Add(erd, OverviewNodeKind::Submodel, submodel->ID, submodel->NAME, OverviewImage::Submodel);
        for (const Tsubmod_item* item : project_.SubmodelItems.Items()) {
            if (item->SUBMODELID != submodel->ID || item->OBJECTTYPE != Tsubmod_item::kEntity) {
                continue;
            }
            // A placement whose entity is no longer in the model gets no node.
            const TEntita* entity = entities.Find(item->OBJECTID);
            if (entity == nullptr) {
                continue;
            }
            // The submodel's ID tells apart the nodes of one entity placed in several submodels;
            // without it their keys would be equal.
            Add(node, OverviewNodeKind::EntityItem, item->OBJECTID, entity->NAME, OverviewImage::Entity).submodelId =
                submodel->ID;
        }
        SortChildren(node);
    }
    SortChildren(erd);

    OverviewNode& dfd = root(OverviewNodeKind::DfdRoot, "DFD");
    mainProcess_ = &Add(dfd, OverviewNodeKind::MainProcess, 0, "Main process", OverviewImage::MainProcess);
    // Groups the original processes by the level they lie on, so that each level is found without
    // another pass over the list. With 3 and 5 on level 0 and 7 inside 3, the map holds 0: 3, 5
    // and 3: 7; AddLevel then puts 3 and 5 under the main process and 7 under 3.
    std::unordered_map<int32_t, std::vector<int32_t>> masters;
    for (const TProces* process : project_.Processes.Items()) {
        if (process->IsMaster()) {
            masters[process->PROCESSID].push_back(process->ID);
        }
    }
    std::unordered_set<int32_t> added;
    AddLevel(*mainProcess_, 0, masters, added);
}

// Starts from level 0 and goes down through the map, so a process whose chain of PROCESSID values
// does not lead to 0 gets no node.
void OverviewTree::AddLevel(OverviewNode& node, int32_t level,
                            const std::unordered_map<int32_t, std::vector<int32_t>>& masters,
                            std::unordered_set<int32_t>& added) {
    const auto onLevel = masters.find(level);
    if (onLevel == masters.end()) {
        return;
    }
    for (const int32_t id : onLevel->second) {
        // A process with ID 0 would hold the top level again.
        if (id != 0 && added.insert(id).second) {
            // An ID is marked before its own level is opened, and the set is shared by the whole
            // recursion. If two processes had ID 3, one on level 0 and one on level 3, the descent
            // into level 3 would otherwise never end.
            AddLevel(AddProcessNode(node, id), id, masters, added);
        }
    }
    SortChildren(node);
}

OverviewNode& OverviewTree::AddProcessNode(OverviewNode& parent, int32_t processId) {
    return Add(parent, OverviewNodeKind::Process, processId, ProcessText(processId), ProcessImage(processId));
}

// For a process gone from the model the text ends after the dash; ProcessImage likewise falls back
// to the ordinary process picture.
std::string OverviewTree::ProcessText(int32_t processId) const {
    std::string number;
    project_.Processes.GetProcessNumber(processId, number);
    const TProces* process = project_.Processes.FindById(processId);
    return number + " - " + (process != nullptr ? process->NAME : std::string());
}

OverviewImage OverviewTree::ProcessImage(int32_t processId) const {
    const TProces* process = project_.Processes.FindById(processId);
    return process != nullptr && process->LOWESTLEVEL ? OverviewImage::LowestProcess : OverviewImage::Process;
}

void OverviewTree::SortChildren(OverviewNode& node) const {
    auto& children = node.children;
    if (children.size() < 2) {
        return;
    }
    // The first child can speak for all: process nodes are added only under the main process or
    // another process, and nothing else is added there.
    if (children.front()->kind == OverviewNodeKind::Process) {
        // A process gone from the model goes last.
        std::vector<std::pair<int32_t, std::unique_ptr<OverviewNode>>> keyed;
        // The numbers are looked up once per node before sorting, not in each comparison. Nodes
        // are moved out here, so the child list holds empty pointers until the loop below puts
        // them back. Numbers 2, none and 1 come back as 1, 2, none.
        for (auto& child : children) {
            const TProces* process = project_.Processes.FindById(child->id);
            keyed.emplace_back(process != nullptr ? process->PROCESSNO : std::numeric_limits<int32_t>::max(),
                               std::move(child));
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) {
            children[i] = std::move(keyed[i].second);
        }
        return;
    }
    // Kinds differ only under the ERD root, where the rank puts the main model's node before a
    // submodel of whatever name. Elsewhere the names decide, and equal names keep their present
    // order.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        if (a->kind != b->kind) {
            return SubmodelRank(*a) < SubmodelRank(*b);
        }
        return a->kind != OverviewNodeKind::NoMainModel && a->kind != OverviewNodeKind::MainModel &&
               NamedBefore(*a, *b);
    });
}

// Finding.

void OverviewTree::Visit(const std::function<bool(OverviewNode&)>& visitor) {
    // An explicit stack replaces recursion. Roots and children are pushed from last to first, so
    // the first comes off first and its whole subtree is visited before its next sibling. The
    // stack holds bare addresses: a visitor may change a node's text or picture but must not
    // delete nodes.
    std::vector<OverviewNode*> pending;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        pending.push_back(it->get());
    }
    while (!pending.empty()) {
        OverviewNode* node = pending.back();
        pending.pop_back();
        if (!visitor(*node)) {
            return;
        }
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
}

// The visitor answers false as soon as a match is stored, which ends the walk at the first one in
// tree order.
OverviewNode* OverviewTree::First(const std::function<bool(const OverviewNode&)>& match) {
    OverviewNode* found = nullptr;
    Visit([&](OverviewNode& node) {
        if (match(node)) {
            found = &node;
        }
        return found == nullptr;
    });
    return found;
}

const OverviewNode* OverviewTree::Find(const OverviewNodeKey& key) const {
    // Visit hands out changeable nodes and is therefore not const; the cast is only there to reuse
    // it, as the match sees const nodes and the result is const again.
    return const_cast<OverviewTree*>(this)->First([&](const OverviewNode& node) { return KeyOf(node) == key; });
}

// Matches are gathered first and erased after the walk, because Visit still needs the nodes on its
// stack. Erasing a node destroys its subtree too: if 3 holds 7 and both match, 7 has to go while
// its parent pointer can still be read. Roots have no parent and are passed over.
void OverviewTree::RemoveWhere(const std::function<bool(const OverviewNode&)>& match) {
    std::vector<OverviewNode*> doomed;
    Visit([&](OverviewNode& node) {
        if (node.parent != nullptr && match(node)) {
            doomed.push_back(&node);
        }
        return true;
    });
    // From the last: a node below another doomed one goes before it.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        auto& siblings = (*it)->parent->children;
        std::erase_if(siblings, [&](const auto& child) { return child.get() == *it; });
    }
}

bool OverviewTree::CanSelect(const OverviewNode& node) const {
    switch (node.kind) {
        case OverviewNodeKind::ErdRoot:
        case OverviewNodeKind::DfdRoot:
            return false;
        case OverviewNodeKind::Process: {
            // A node whose process is gone is taken: the choice finds it gone.
            const TProces* process = project_.Processes.FindById(node.id);
            // The flag is read from the model now, not taken from the node's picture, which may be
            // older.
            return process == nullptr || !process->LOWESTLEVEL;
        }
        // This takes in the placeholder for a missing main model as well.
        default:
            return true;
    }
}

}  // namespace zentaro
