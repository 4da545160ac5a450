/*
 * Brings an already built overview tree up to date one event at a time. Apply picks the work by
 * event and returns the node to be selected, or nullptr when the event asks for none or it is not
 * found. Insertions and edits read names and levels from the model, so the model has to be changed
 * before the event is sent; removals need only the IDs. Changed names are followed by a sort of
 * the siblings under entity parents.
 */
#include "diagram/tree/OverviewTree.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

bool IsProcessNode(const OverviewNode& node, int32_t processId) {
    return node.kind == OverviewNodeKind::Process && node.id == processId;
}

bool IsEntityNode(const OverviewNode& node, int32_t entityId) {
    return (node.kind == OverviewNodeKind::Entity || node.kind == OverviewNodeKind::EntityItem) && node.id == entityId;
}

bool IsItemNode(const OverviewNode& node, int32_t entityId, int32_t submodelId) {
    // The submodel is part of the match, since an entity has a separate node in each submodel that
    // places it.
    return node.kind == OverviewNodeKind::EntityItem && node.id == entityId && node.submodelId == submodelId;
}

}  // namespace

const OverviewNode* OverviewTree::Apply(TreeEvent event, int32_t objectId, int32_t submodelId,
                                        const ShownDiagram& shown) {
    // Before the first Rebuild mainModel_ and mainProcess_ are still null, and the handlers below
    // use them without asking.
    if (roots_.empty()) {
        return nullptr;
    }
    switch (event) {
        case TreeEvent::ProcessInserted:
            return ProcessInserted(objectId);
        case TreeEvent::LevelEntered: {
            OverviewNode* last = nullptr;
            // The walk runs to the end so that a later match replaces an earlier one.
            Visit([&](OverviewNode& node) {
                if (IsProcessNode(node, objectId)) {
                    last = &node;
                }
                return true;
            });
            return last;
        }
        case TreeEvent::ProcessLevelsRemoved:
            if (OverviewNode* node = First([&](const OverviewNode& n) { return IsProcessNode(n, objectId); })) {
                // The levels below go with the children; the node keeps its text and picture,
                // which ProcessEdited renews.
                node->children.clear();
            }
            return nullptr;
        case TreeEvent::ProcessEdited:
            Visit([&](OverviewNode& node) {
                if (IsProcessNode(node, objectId)) {
                    node.text = ProcessText(objectId);
                    node.image = ProcessImage(objectId);
                }
                return true;
            });
            return nullptr;
        case TreeEvent::ErdShown:
        case TreeEvent::SubmodelSwitched:
            // The main model's node has ID 0, so a shown submodel 0 finds it. The placeholder does
            // not count as a submodel, and without a main model the answer is nullptr.
            return First([&](const OverviewNode& n) { return n.IsSubmodel() && n.id == shown.submodelId; });
        case TreeEvent::DfdShown:
            return DfdShown(shown);
        case TreeEvent::EntityInserted:
            return EntityInserted(objectId, shown);
        case TreeEvent::EntityDeleted:
            RemoveWhere([&](const OverviewNode& n) { return IsEntityNode(n, objectId); });
            return nullptr;
        case TreeEvent::EntityRemoved:
            // The submodel comes from the event, not from what is shown, so the entity can leave a
            // submodel that is not on screen.
            RemoveWhere([&](const OverviewNode& n) { return IsItemNode(n, objectId, submodelId); });
            return nullptr;
        case TreeEvent::EntityEdited:
            return EntityEdited(objectId);
        case TreeEvent::EntityClicked:
            // With entity 12 clicked, submodel 3 leads to the placed node 12 of submodel 3, and
            // submodel 0 to the entity node 12 under the main model.
            if (shown.submodelId != 0) {
                return First([&](const OverviewNode& n) { return IsItemNode(n, objectId, shown.submodelId); });
            }
            return First([&](const OverviewNode& n) { return n.kind == OverviewNodeKind::Entity && n.id == objectId; });
        case TreeEvent::ProcessDeleted:
            RemoveWhere([&](const OverviewNode& n) { return IsProcessNode(n, objectId); });
            return nullptr;
    }
    return nullptr;
}

OverviewNode* OverviewTree::ProcessInserted(int32_t processId) {
    const TProces* process = project_.Processes.FindById(processId);
    if (process == nullptr || !process->IsMaster()) {
        return nullptr;
    }
    const int32_t level = process->PROCESSID;
    // Level 0 has no process of its own, so the main process node stands for it. For a deeper
    // level without a node nothing is added.
    OverviewNode* parent =
        level == 0 ? mainProcess_ : First([&](const OverviewNode& n) { return IsProcessNode(n, level); });
    if (parent != nullptr) {
        AddProcessNode(*parent, processId);
    }
    return nullptr;
}

OverviewNode* OverviewTree::EntityInserted(int32_t entityId, const ShownDiagram& shown) {
    const TEntita* entity = project_.Entities.FindById(entityId);
    if (entity == nullptr) {
        return nullptr;
    }
    // The placeholder gets no entities, just as in Rebuild.
    if (mainModel_->kind == OverviewNodeKind::MainModel) {
        Add(*mainModel_, OverviewNodeKind::Entity, entityId, entity->NAME, OverviewImage::Entity);
        SortChildren(*mainModel_);
    }
    // The main model was served above; another submodel gets a node only if the model really
    // places the entity there.
    if (shown.submodelId == 0 ||
        project_.SubmodelItems.FindSubmodelItem(entityId, Tsubmod_item::kEntity, shown.submodelId) == nullptr) {
        return nullptr;
    }
    const int32_t submodelId = shown.submodelId;
    if (OverviewNode* submodel =
            First([&](const OverviewNode& n) { return n.kind == OverviewNodeKind::Submodel && n.id == submodelId; })) {
        // EntityRemoved and EntityClicked find the node by this submodel ID.
        Add(*submodel, OverviewNodeKind::EntityItem, entityId, entity->NAME, OverviewImage::Entity).submodelId =
            submodelId;
        SortChildren(*submodel);
    }
    return nullptr;
}

OverviewNode* OverviewTree::EntityEdited(int32_t entityId) {
    const TEntita* entity = project_.Entities.FindById(entityId);
    if (entity == nullptr) {
        return nullptr;
    }
    std::vector<OverviewNode*> parents;
    Visit([&](OverviewNode& node) {
        if (IsEntityNode(node, entityId)) {
            node.text = entity->NAME;
            parents.push_back(node.parent);
        }
        return true;
    });
    // Sorting waits until the walk has renewed all the names. A parent noted twice is sorted
    // twice, and the stable sort then changes nothing more.
    for (OverviewNode* parent : parents) {
        SortChildren(*parent);
    }
    return nullptr;
}

OverviewNode* OverviewTree::DfdShown(const ShownDiagram& shown) {
    if (shown.dfdLevel == 0) {
        return mainProcess_;
    }
    // Numbers may have changed since the tree was built: the levels passed on the way are sorted again.
    std::vector<OverviewNode*> passed;
    OverviewNode* found = nullptr;
    Visit([&](OverviewNode& node) {
        if (node.kind != OverviewNodeKind::Process) {
            return true;
        }
        if (node.id == shown.dfdLevel) {
            found = &node;
            return false;
        }
        // Neighbouring siblings note their parent once, but it comes up again after a deeper
        // level. With 3, 5 and 9 under the main process and 7 inside 3, the way to 9 notes the
        // main process, 3 and the main process again.
        if (passed.empty() || passed.back() != node.parent) {
            passed.push_back(node.parent);
        }
        return true;
    });
    // Sorting moves only the owning pointers, so found still points at its node afterwards.
    for (OverviewNode* parent : passed) {
        SortChildren(*parent);
    }
    return found;
}

}  // namespace zentaro
