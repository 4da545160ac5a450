/*
 * Reads and writes the colours behind the diagram's colour commands. StartingColor finds the value
 * a dialog opens with, and ApplyColor stores the chosen one; both turn the target into a shape
 * kind and take the focused shape only if it is of that kind. The colour lives in the model, not
 * in the shape: in the submodel placement when the shape has one, else in the object itself.
 * Writing to an object also passes its old colour to the project, so that copies which still match
 * can follow.
 */
#include "diagram/controller/ShapeColors.h"

#include <algorithm>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_relace.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TDataStore.h"
#include "model/objects/TEntita.h"
#include "model/objects/TProces.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTerminator.h"
#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The kind check here is what the static_casts in StartingColor and ApplyColor rely on. The result
// is nullptr both when nothing is focused and when the focus is on another kind.
TGraph_Base* FocusedOfKind(const tgraphcontext2& controller, int kind) {
    TGraph_Base* focused = controller.Selection().Focused();
    return focused != nullptr && focused->GetKind() == kind ? focused : nullptr;
}

// The colour field a colour command reads and writes; nullptr when there is none.
uint32_t* EntityColor(const tgraph_entita& shape) {
    // The same precedence as in ColorEntity, so the dialog opens with the value that the command
    // would overwrite.
    if (Tsubmod_item* placement = shape.Placement()) {
        return &placement->COLOR;
    }
    TEntita* entity = shape.Entity();
    return entity != nullptr ? &entity->COLOR : nullptr;
}

uint32_t* RelationshipColor(const tgraph_relace& shape) {
    if (Tsubmod_item* placement = shape.Placement()) {
        return &placement->COLOR;
    }
    TRelace* relation = shape.Relation();
    return relation != nullptr ? &relation->COLOR : nullptr;
}

uint32_t* DfdColor(const tgraph_shape_dfd& shape) {
    // A shape without an object needs no test of its own: dynamic_cast of a null pointer gives
    // null, so the three tests fail and nullptr is returned.
    TBase* own = shape.OwnObject();
    if (auto* process = dynamic_cast<TProces*>(own)) {
        return &process->COLOR;
    }
    if (auto* store = dynamic_cast<TDataStore*>(own)) {
        return &store->COLOR;
    }
    if (auto* terminator = dynamic_cast<TTerminator*>(own)) {
        return &terminator->COLOR;
    }
    return nullptr;
}

// Colouring a placement leaves the entity and its other placements alone. Without a placement the
// change spreads: if the entity goes from white to 0x0000FF, its white placements follow, while
// one that was given 0x00FF00 keeps it.
void ColorEntity(TProjekt& project, const tgraph_entita& shape, uint32_t color) {
    if (Tsubmod_item* placement = shape.Placement()) {
        placement->COLOR = color;
    } else if (TEntita* entity = shape.Entity()) {
        // Has to come before the assignment below, since it needs the old colour to tell which
        // placements still match.
        project.RecolorEntityPlacements(entity->ID, entity->COLOR, color);
        entity->COLOR = color;
    }
}

void ColorRelationship(TProjekt& project, const tgraph_relace& shape, uint32_t color) {
    if (Tsubmod_item* placement = shape.Placement()) {
        placement->COLOR = color;
    } else if (TRelace* relation = shape.Relation()) {
        // The relationship's old colour is read here, so this call also precedes the assignment.
        project.RecolorRelationPlacements(relation->ID, relation->COLOR, color);
        relation->COLOR = color;
    }
}

void ColorNote(const tgraph_freetext& shape, uint32_t color) {
    // A note's colour is kept in its placement only; without one nothing is written.
    if (Tsubmod_item* placement = shape.Placement()) {
        placement->COLOR = color;
    }
}

// A process takes the colour alone; a data store or terminator also its images that had the old one.
void ColorDfdObject(TProjekt& project, const tgraph_shape_dfd& shape, uint32_t color) {
    TBase* own = shape.OwnObject();
    if (auto* process = dynamic_cast<TProces*>(own)) {
        process->COLOR = color;
    } else if (auto* store = dynamic_cast<TDataStore*>(own)) {
        // The copies are matched against the store's old colour, which the next statement
        // overwrites.
        project.RecolorDataStoreCopies(*store, store->COLOR, color);
        store->COLOR = color;
    } else if (auto* terminator = dynamic_cast<TTerminator*>(own)) {
        project.RecolorTerminatorCopies(*terminator, terminator->COLOR, color);
        terminator->COLOR = color;
    }
}

void ColorDataFlow(TProjekt& project, const tgraph_dataflow& shape, uint32_t color) {
    if (TDataFlow* flow = shape.Flow()) {
        // Copies of the flow are recoloured while its COLOR field still holds the old value.
        project.RecolorDataFlowCopies(*flow, flow->COLOR, color);
        flow->COLOR = color;
    }
}

int KindOf(ColorTarget target) {
    switch (target) {
        case ColorTarget::Entity:
            return graph_kind::kEntity;
        case ColorTarget::Relationship:
            return graph_kind::kRelationship;
        case ColorTarget::Note:
            return graph_kind::kNote;
        case ColorTarget::Process:
            return graph_kind::kProcess;
        case ColorTarget::DataStore:
            return graph_kind::kDataStore;
        case ColorTarget::Terminator:
            return graph_kind::kTerminator;
        case ColorTarget::DataFlow:
            return graph_kind::kDataFlow;
        // The two selection targets have no single kind. Both callers deal with them before they
        // get here.
        default:
            return graph_kind::kFeedback;
    }
}

}  // namespace

std::vector<TGraph_Base*> SelectedShapes(const tgraphcontext2& controller) {
    const tlistselected& selection = controller.Selection();
    std::vector<TGraph_Base*> shapes;
    // The focused shape is put in first and may be in the list too. With B focused and A, B, C
    // listed, the result is B, A, C.
    if (selection.Focused() != nullptr) {
        shapes.push_back(selection.Focused());
    }
    for (int i = 0; i < selection.Count(); ++i) {
        TGraph_Base* shape = selection.GetItem(i);
        // A linear search for each entry keeps the order of the selection, at a cost that grows
        // with the square of its length.
        if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) {
            shapes.push_back(shape);
        }
    }
    return shapes;
}

std::optional<uint32_t> StartingColor(const tgraphcontext2& controller, ColorTarget target) {
    // A selection can hold many colours, so none of them is read; white is returned even if
    // nothing is selected.
    if (target == ColorTarget::Selection || target == ColorTarget::DfdSelection) {
        return kWhite;
    }
    TGraph_Base* shape = FocusedOfKind(controller, KindOf(target));
    if (shape == nullptr) {
        return std::nullopt;
    }
    const uint32_t* color = nullptr;
    switch (target) {
        case ColorTarget::Entity:
            color = EntityColor(static_cast<tgraph_entita&>(*shape));
            break;
        case ColorTarget::Relationship:
            color = RelationshipColor(static_cast<tgraph_relace&>(*shape));
            break;
        case ColorTarget::Note: {
            const Tsubmod_item* placement = static_cast<tgraph_freetext&>(*shape).Placement();
            // Returned directly, because the white fallback is a constant and the pointer used by
            // the other cases would have no field to point to.
            return placement != nullptr ? placement->COLOR : kWhite;
        }
        case ColorTarget::DataFlow: {
            const TDataFlow* flow = static_cast<tgraph_dataflow&>(*shape).Flow();
            color = flow != nullptr ? &flow->COLOR : nullptr;
            break;
        }
        // Process, data store and terminator share one shape class; DfdColor tells them apart by
        // their model object.
        default:
            color = DfdColor(static_cast<tgraph_shape_dfd&>(*shape));
            break;
    }
    return color != nullptr ? std::optional<uint32_t>(*color) : std::nullopt;
}

void ApplyColor(tgraphcontext2& controller, ColorTarget target, uint32_t color) {
    TProjekt& project = controller.Project();
    if (target == ColorTarget::Selection || target == ColorTarget::DfdSelection) {
        // SelectedShapes gives each shape once. A repeated entity would otherwise be recoloured a
        // second time, with the new colour taken as its old one.
        for (TGraph_Base* shape : SelectedShapes(controller)) {
            const int kind = shape->GetKind();
            // In a mixed selection only some kinds take the colour: entities and notes here,
            // processes, stores and terminators for DfdSelection. Relationships and data flows are
            // passed over and have to be coloured one by one.
            if (target == ColorTarget::Selection && kind == graph_kind::kEntity) {
                ColorEntity(project, static_cast<tgraph_entita&>(*shape), color);
            } else if (target == ColorTarget::Selection && kind == graph_kind::kNote) {
                ColorNote(static_cast<tgraph_freetext&>(*shape), color);
            } else if (target == ColorTarget::DfdSelection &&
                       (kind == graph_kind::kProcess || kind == graph_kind::kDataStore ||
                        kind == graph_kind::kTerminator)) {
                ColorDfdObject(project, static_cast<tgraph_shape_dfd&>(*shape), color);
            }
        }
    } else {
        TGraph_Base* shape = FocusedOfKind(controller, KindOf(target));
        if (shape == nullptr) {
            // Leaves before the model is marked modified, since no shape of the wanted kind has
            // the focus.
            return;
        }
        switch (target) {
            case ColorTarget::Entity:
                ColorEntity(project, static_cast<tgraph_entita&>(*shape), color);
                break;
            case ColorTarget::Relationship:
                ColorRelationship(project, static_cast<tgraph_relace&>(*shape), color);
                break;
            case ColorTarget::Note:
                ColorNote(static_cast<tgraph_freetext&>(*shape), color);
                break;
            case ColorTarget::DataFlow:
                ColorDataFlow(project, static_cast<tgraph_dataflow&>(*shape), color);
                break;
            default:
                ColorDfdObject(project, static_cast<tgraph_shape_dfd&>(*shape), color);
                break;
        }
    }
    controller.SetModified(true);
    controller.InvalidateView();
}

}  // namespace zentaro
