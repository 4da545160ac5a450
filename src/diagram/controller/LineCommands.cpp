/*
 * Acts on the one shape that has the focus: it clears a line's break points, detaches a data
 * flow's end, and tells which popup items apply. Each command checks the shape's kind before a
 * static_cast to its class, then reaches the model object through the shape. A change goes to the
 * model object as well, and the project is marked modified only after something was done.
 */
#include "diagram/controller/LineCommands.h"

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_relace.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TProces.h"
#include "model/objects/TRelace.h"
#include "model/objects/Tsubmod_item.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// An end the menu may detach: attached, and no image process.
bool DetachableEnd(const TProjekt& project, uint8_t kind, int32_t id) {
    // Stores and terminators pass unchecked, and so would a loose end, so the caller rules loose
    // ends out first. A process whose ID is not found counts as not detachable.
    if (kind != TDataFlow::kEndProcess) {
        return true;
    }
    const TProces* process = project.Processes.FindById(id);
    return process != nullptr && process->IsMaster();
}

TDataFlow* FocusedFlow(const tgraphcontext2& controller) {
    TGraph_Base* focused = controller.Selection().Focused();
    if (focused == nullptr || focused->GetKind() != graph_kind::kDataFlow) {
        return nullptr;
    }
    return static_cast<tgraph_dataflow*>(focused)->Flow();
}

}  // namespace

bool RemoveBreakPoints(tgraphcontext2& controller) {
    TGraph_Base* focused = controller.Selection().Focused();
    if (focused == nullptr || !IsConnectorKind(focused->GetKind())) {
        return false;
    }
    auto& line = static_cast<tgraph_relace_abs&>(*focused);
    // Invalidated on both sides of the change: the first call covers the course with its break
    // points, the second the course without them.
    line.InvalidateBounds();
    line.ClearBreakPoints();
    line.InvalidateBounds();
    // A connector that is no relationship is cast to a data flow below, so a further kind accepted
    // by IsConnectorKind would need its own branch here.
    if (focused->GetKind() == graph_kind::kRelationship) {
        auto& relationship = static_cast<tgraph_relace&>(line);
        if (Tsubmod_item* placement = relationship.Placement()) {
            placement->SetPoints({});
        } else if (TRelace* relation = relationship.Relation()) {
            relation->SetPoints({});
        }
    } else if (TDataFlow* flow = static_cast<tgraph_dataflow&>(line).Flow()) {
        flow->SetPoints({});
    }
    controller.SetModified(true);
    controller.InvalidateView();
    return true;
}

DfdPopupStates PopupStatesOfFocused(const tgraphcontext2& controller) {
    DfdPopupStates states;
    TGraph_Base* focused = controller.Selection().Focused();
    if (focused == nullptr) {
        return states;
    }
    const int kind = focused->GetKind();
    if (kind == graph_kind::kProcess) {
        const auto* shape = static_cast<tgraph_shape_dfd*>(focused);
        states.masterProcess = shape->OwnObject() != nullptr && !shape->IsImage();
    } else if (kind == graph_kind::kDataStore || kind == graph_kind::kTerminator) {
        states.image = static_cast<tgraph_shape_dfd*>(focused)->IsImage();
    } else if (const TDataFlow* flow = FocusedFlow(controller)) {
        // One loose end disables both items: a flow with a process at FROM and nothing at TO
        // offers no disconnect at all.
        if (flow->FROMOBJTYPE != TDataFlow::kEndLoose && flow->TOOBJTYPE != TDataFlow::kEndLoose) {
            const TProjekt& project = controller.Project();
            states.disconnectSource = DetachableEnd(project, flow->FROMOBJTYPE, flow->FROMID);
            states.disconnectTarget = DetachableEnd(project, flow->TOOBJTYPE, flow->TOID);
        }
    }
    return states;
}

bool DisconnectFlowEnd(tgraphcontext2& controller, bool fromEnd) {
    TDataFlow* flow = FocusedFlow(controller);
    if (flow == nullptr) {
        return false;
    }
    // Read before the detach and the rebuild, because the level is needed afterwards to draw the
    // diagram again.
    const int32_t level = flow->PROCESSID;
    if (!DetachDataFlowEnd(controller.Project(), *flow, fromEnd)) {
        return false;
    }
    // The shapes keep the ends they were made with: the level is drawn anew.
    controller.Selection().DeselectQuiet();
    controller.BuildDfdDiagram(level);
    controller.RefreshDiagram();
    controller.SetModified(true);
    return true;
}

}  // namespace zentaro
