/*
 * DeleteSelection turns the selection into calls of DeleteObject, which picks a handler by the
 * shape's class. The entity, stamp, note and relationship handlers ask if told to, save the ID
 * they need, free the shape, and then delete the model object and mark the model modified.
 * Entities and relationships are refused while the controller is busy, and hold a BusyScope during
 * their own work. Removal from a submodel runs in a similar way without a question, and calls a
 * submodel operation in place of the model deletion.
 */
#include <algorithm>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/EntityRows.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"
#include "diagram/shapes/tgraph_relace.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "project/editing/ModelEditing.h"

// Deleting drawn objects with their model objects, removing them from a submodel, select all.
namespace zentaro {

void tgraphcontext2::DeleteSelection() {
    tlistselected& selection = Selection();
    if (selection.IsMulti()) {
        // Deleting an entity frees its lines too, and a focused line is listed as well: work
        // from what the shapes show, each object once, looked up again before its turn.
        const std::vector<ShapeRef> refs = SelectedRefs();
        const std::string question =
            "Are you sure you want to delete " + std::to_string(selection.Count()) + " selected objects";
        // No leaves the objects and the selection as they were.
        if (Ask(question, PromptButtons::YesNo) != PromptAnswer::Yes) {
            return;
        }
        // From here on the refs stand in for the selection, which is dropped before the shapes it
        // lists are freed.
        selection.DeselectQuiet();
        for (const ShapeRef& ref : refs) {
            // The one question covered the whole batch, so none is asked per object. Should a ref
            // no longer find a shape, DeleteObject returns false for null and the loop goes on.
            DeleteObject(FindShape(ref), false);
        }
        InvalidateView();
        return;
    }
    // A single listed item takes precedence over the focused shape. A refusal or a No returns
    // false and leaves the selection as it was.
    TGraph_Base* shape = selection.Count() == 1 ? selection.GetItem(0) : selection.Focused();
    if (DeleteObject(shape, true)) {
        selection.Deselect();
    }
}

std::vector<ShapeRef> tgraphcontext2::SelectedRefs() const {
    const tlistselected& selection = Selection();
    std::vector<ShapeRef> refs;
    // Runs from the last selected item to the first, and deletions follow that order. Refs of
    // negative kind are left out and repeats dropped: items A, A, B give B, A.
    for (int i = selection.Count() - 1; i >= 0; --i) {
        const ShapeRef ref = RefOf(selection.GetItem(i));
        if (ref.kind >= 0 && std::find(refs.begin(), refs.end(), ref) == refs.end()) {
            refs.push_back(ref);
        }
    }
    return refs;
}

bool tgraphcontext2::DeleteObject(TGraph_Base* shape, bool confirm) {
    if (shape == nullptr) {
        return false;
    }
    SetDirty(true);
    // The first class that matches decides. A shape of none of these classes is left alone and the
    // result is false.
    if (auto* entity = dynamic_cast<tgraph_entita*>(shape)) {
        return DeleteEntityShape(*entity, confirm);
    }
    if (auto* stamp = dynamic_cast<tgraph_razitko*>(shape)) {
        return DeleteStamp(*stamp, confirm);
    }
    if (auto* note = dynamic_cast<tgraph_freetext*>(shape)) {
        return DeleteNote(*note, confirm);
    }
    if (auto* line = dynamic_cast<tgraph_relace*>(shape)) {
        return DeleteRelationship(*line, confirm);
    }
    if (auto* dfd = dynamic_cast<tgraph_shape_dfd*>(shape)) {
        // The last argument asks for the cascade, which detaches the flows of a store or
        // terminator first; RemoveFromProcessLevel passes false instead.
        return DeleteDfdShape(*dfd, confirm, true);
    }
    if (auto* flow = dynamic_cast<tgraph_dataflow*>(shape)) {
        return DeleteDataFlowShape(*flow, confirm);
    }
    return false;
}

// Collects the lines first and frees them afterwards, because FreeObject may change the list being
// walked. A line with the entity at both ends is collected once, so it is not freed twice.
void tgraphcontext2::DropEntityRelationships(int32_t entityId) {
    std::vector<TGraph_Base*> lines;
    for (TGraph_Base* object : Connectors()) {
        const auto* line = dynamic_cast<const tgraph_relace*>(object);
        if (line != nullptr && (line->ParentEntityId() == entityId || line->ChildEntityId() == entityId)) {
            lines.push_back(object);
        }
    }
    for (TGraph_Base* line : lines) {
        FreeObject(line);
    }
}

bool tgraphcontext2::DeleteEntityShape(tgraph_entita& shape, bool confirm) {
    if (RefuseWhileBusy()) {
        return false;
    }
    // A shape without a model entity can still be deleted; the question then shows an empty name.
    const TEntita* entity = shape.Entity();
    const std::string name = entity != nullptr ? entity->NAME : std::string();
    if (confirm &&
        Ask("Are you sure you want to delete entity " + name + " ?", PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    // Opened only after the question is answered, and held until the return, so it spans the
    // refresh too.
    BusyScope busy(*this);
    // Copied now, because the shape is already freed when DeleteEntity needs the ID.
    const int32_t entityId = shape.EntityId();
    // The window hears of it before anything is freed. No submodel is given here, whereas
    // RemoveEntityShapeFromSubmodel passes the one the entity leaves.
    Window().ObjectRemoved(entityId, std::nullopt);
    DropEntityRelationships(entityId);
    FreeObject(&shape);
    DeleteEntity(project_, entityId);
    SetModified(true);
    RefreshDiagram();
    return true;
}

bool tgraphcontext2::DeleteStamp(tgraph_razitko& shape, bool confirm) {
    if (confirm && Ask("Are you sure you want to delete stamp ?", PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    const int32_t itemId = shape.ItemId();
    FreeObject(&shape);
    DeleteTitleBlockItem(project_, itemId);
    SetModified(true);
    // A stamp only has the view repainted, where the other handlers here refresh the diagram.
    InvalidateView();
    return true;
}

bool tgraphcontext2::DeleteNote(tgraph_freetext& shape, bool confirm) {
    if (confirm && Ask("Are you sure you want to delete text block ?", PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    const int32_t noteId = shape.NoteId();
    FreeObject(&shape);
    DeleteFreetext(project_, noteId);
    SetModified(true);
    RefreshDiagram();
    return true;
}

bool tgraphcontext2::DeleteRelationship(tgraph_relace& shape, bool confirm) {
    if (RefuseWhileBusy()) {
        return false;
    }
    if (confirm && Ask(Format("Are you sure you want to delete relationship %s ?", shape.Name().c_str()),
                       PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    BusyScope busy(*this);
    const int32_t relationId = shape.RelationId();
    FreeObject(&shape);
    DeleteRelation(project_, relationId);
    SetModified(true);
    RefreshDiagram();
    return true;
}

// Does nothing outside a submodel (IDSUBMOD 0). Only entities and relationship lines are taken
// out; for other shapes just the dirty flag is set.
void tgraphcontext2::RemoveFromSubmodel(TGraph_Base* shape) {
    if (shape == nullptr || project_.IDSUBMOD == 0) {
        return;
    }
    SetDirty(true);
    if (auto* entity = dynamic_cast<tgraph_entita*>(shape)) {
        RemoveEntityShapeFromSubmodel(*entity);
    } else if (auto* line = dynamic_cast<tgraph_relace*>(shape)) {
        HideRelationshipShape(*line);
    }
}

void tgraphcontext2::RemoveEntityShapeFromSubmodel(tgraph_entita& shape) {
    BusyScope busy(*this);
    const int32_t submodelId = project_.IDSUBMOD;
    const int32_t entityId = shape.EntityId();
    Window().ObjectRemoved(entityId, submodelId);
    // The model changes first, then the entity's lines are freed, and its own shape last.
    project_.RemoveEntityFromSubmodel(submodelId, entityId);
    DropEntityRelationships(entityId);
    FreeObject(&shape);
    SetModified(true);
    RefreshDiagram();
    Selection().Deselect();
}

void tgraphcontext2::HideRelationshipShape(tgraph_relace& shape) {
    BusyScope busy(*this);
    // The relationship's ID is read while the shape still exists, so this call must stay ahead of
    // FreeObject.
    project_.HideRelationInSubmodel(project_.IDSUBMOD, shape.RelationId());
    FreeObject(&shape);
    SetModified(true);
    RefreshDiagram();
    Selection().Deselect();
}

void tgraphcontext2::SelectAllShapes() {
    for (TGraph_Base* object : Connectors()) {
        // The connector list can also hold objects whose kind is not a connector. Those are
        // selected, while the lines themselves stay out.
        if (!IsConnectorKind(object->GetKind())) {
            Selection().AddObject(object);
        }
    }
    for (TGraph_Base* object : Shapes()) {
        Selection().AddObject(object);
    }
}

}  // namespace zentaro
