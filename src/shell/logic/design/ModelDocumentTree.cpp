/*
 * Keeps the overview tree and the diagram in step in both directions. Changes in the diagram
 * arrive as events in UpdateOverviewTree, and a chosen node goes through ChooseTreeNode, which
 * switches submodel, level or diagram kind. The two can call each other: treeUpdating_ refuses a
 * choice while the tree is changing, and comparing with treeSelection_ ends the round. The
 * selection is held as a key, not a pointer, so it can be checked after the tree changes.
 */
#include "model/objects/TSubmodel.h"
#include "shell/logic/design/ModelDocument.h"

// The model document's overview tree and data-flow levels.
namespace zentaro {

void ModelDocument::RebuildOverviewTree() {
    if (!treeVisible_) {
        return;
    }
    treeUpdating_ = true;
    tree_.Rebuild();
    // With the selection empty, the event sent below cannot match it, so the node it records is
    // chosen anew even if it was selected before.
    treeSelection_.reset();
    treeUpdating_ = false;
    view_.ShowOverviewTree(tree_, nullptr);
    UpdateOverviewTree(diagramKind_ == DiagramKind::Erd ? TreeEvent::ErdShown : TreeEvent::DfdShown);
}

void ModelDocument::UpdateOverviewTree(TreeEvent event, int32_t objectId, int32_t submodelId) {
    if (!treeVisible_) {
        return;
    }
    treeUpdating_ = true;
    // Apply gets the shown submodel and level and answers the node to select, or null when the
    // selection should stay.
    const OverviewNode* recorded = tree_.Apply(event, objectId, submodelId, {currentSubmodelId_, dfdLevel_});
    treeUpdating_ = false;
    // The event may have removed the selected node; its key is dropped so that the view is not
    // given a stale selection.
    if (treeSelection_ && tree_.Find(*treeSelection_) == nullptr) {
        treeSelection_.reset();
    }
    view_.ShowOverviewTree(tree_, SelectedTreeNode());
    // Selecting the node selected already is no change.
    if (recorded != nullptr && treeSelection_ != KeyOf(*recorded)) {
        ChooseTreeNode(*recorded);
    }
}

const OverviewNode* ModelDocument::SelectedTreeNode() const {
    return treeSelection_ ? tree_.Find(*treeSelection_) : nullptr;
}

bool ModelDocument::ChooseTreeNode(const OverviewNode& node) {
    if (treeUpdating_ || !tree_.CanSelect(node)) {
        return false;
    }
    // The node may change below; what it stands for is kept.
    const OverviewNodeKey key = KeyOf(node);
    // An entity below a submodel needs both its place in that submodel and the entity itself;
    // kinds without an object to look up count as present.
    const bool gone = [&] {
        switch (key.kind) {
            case OverviewNodeKind::MainModel:
            case OverviewNodeKind::Submodel:
                return project_->Submodels.FindById(key.id) == nullptr;
            case OverviewNodeKind::Entity:
                return project_->Entities.FindById(key.id) == nullptr;
            case OverviewNodeKind::EntityItem:
                return project_->SubmodelItems.FindSubmodelItem(key.id, Tsubmod_item::kEntity, key.submodelId) ==
                           nullptr ||
                       project_->Entities.FindById(key.id) == nullptr;
            case OverviewNodeKind::Process:
                return project_->Processes.FindById(key.id) == nullptr;
            default:
                return false;
        }
    }();
    if (gone) {
        RebuildOverviewTree();
        return false;
    }
    // Set before the switches below, because they can lead back to UpdateOverviewTree, which then
    // finds this node selected and does not choose it again.
    treeSelection_ = key;
    switch (key.kind) {
        case OverviewNodeKind::MainProcess:
        case OverviewNodeKind::Process:
            // The level goes first: coming from an entity-relationship diagram it causes no
            // rebuild, and the switch of kind then builds the right level at once.
            SetDfdLevel(key.id);
            SetDiagramKind(DiagramKind::Dfd);
            break;
        case OverviewNodeKind::MainModel:
        case OverviewNodeKind::Submodel:
            SwitchSubmodel(key.id);
            SetDiagramKind(DiagramKind::Erd);
            break;
        case OverviewNodeKind::Entity:
            // Kind and submodel must be switched before the scroll, which does nothing while the
            // diagram does not show the entity.
            SetDiagramKind(DiagramKind::Erd);
            SwitchSubmodel(0);
            UpdateOverviewTree(TreeEvent::EntityClicked, key.id);
            ScrollToEntity(key.id);
            break;
        case OverviewNodeKind::EntityItem:
            SetDiagramKind(DiagramKind::Erd);
            SwitchSubmodel(key.submodelId);
            ScrollToEntity(key.id);
            break;
        default:
            break;
    }
    // Looked up again by key, since the node passed in may no longer exist.
    view_.ShowTreeSelection(SelectedTreeNode());
    view_.StateChanged();
    return true;
}

void ModelDocument::OpenTreeNode(const OverviewNode& node) {
    // Choosing the node showed its submodel already.
    if (node.IsSubmodel() && node.id == currentSubmodelId_) {
        EditSubmodel();
        return;
    }
    if (node.kind != OverviewNodeKind::Entity && node.kind != OverviewNodeKind::EntityItem) {
        return;
    }
    // The tree can still hold a node whose entity is gone; it is then rebuilt and no editor opens.
    if (project_->Entities.FindById(node.id) == nullptr) {
        RebuildOverviewTree();
        return;
    }
    controller_->EditEntityById(node.id);
    view_.Invalidate();
}

void ModelDocument::ChangeDiagramKind(DiagramKind kind) {
    SetDiagramKind(kind);
    UpdateOverviewTree(kind == DiagramKind::Erd ? TreeEvent::ErdShown : TreeEvent::DfdShown);
}

void ModelDocument::ShowSubmodel(int32_t submodelId) {
    ChangeDiagramKind(DiagramKind::Erd);
    SwitchSubmodel(submodelId, true);
}

void ModelDocument::ShowDfdLevel(int32_t level) {
    // The level first: the kind's switch rebuilds the diagram and selects the level's node.
    SetDfdLevel(level);
    ChangeDiagramKind(DiagramKind::Dfd);
}

void ModelDocument::EnterProcessLevel(int32_t processId) {
    // An image stands for its original, whose level holds the inside.
    const TProces* process = project_->Processes.FindById(processId);
    const TProces* master = process != nullptr ? process->GetMaster() : nullptr;
    if (master == nullptr || master->LOWESTLEVEL) {
        return;
    }
    // The level is stored before the event, because UpdateOverviewTree passes dfdLevel_ on to the
    // tree.
    dfdLevel_ = master->ID;
    UpdateOverviewTree(TreeEvent::LevelEntered, master->ID);
    RebuildDiagram();
}

void ModelDocument::ObjectRemoved(int32_t entityId, std::optional<int32_t> submodelId) {
    // This tests whether an ID was given, not its value, so submodel 0 counts too. Entity 12 with
    // submodel 3 leaves only that submodel; without one it is deleted from the model.
    if (submodelId) {
        UpdateOverviewTree(TreeEvent::EntityRemoved, entityId, *submodelId);
    } else {
        UpdateOverviewTree(TreeEvent::EntityDeleted, entityId);
    }
}

}  // namespace zentaro
