#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/common/Text.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdObjects.h"
#include "project/projekt/TProjekt.h"

// Deleting data-flow objects. Each deletion is a model operation that may take images on this and
// other levels with it, so the level is drawn anew from the model afterwards instead of taking
// single shapes out of their lists.
namespace zentaro {

namespace {

const char* DeleteQuestion(uint8_t kind) {
    switch (kind) {
        case TDataFlow::kEndTerminator:
            return "Are you sure you want to delete terminator %s ?";
        case TDataFlow::kEndDataStore:
            return "Are you sure you want to delete datastore %s ?";
        default:
            return "Are you sure you want to delete process ?";
    }
}

}  // namespace

void tgraphcontext2::RebuildDfdLevel() {
    BuildDfdDiagram(Window().CurrentDfdLevel());
    RefreshDiagram();
}

void tgraphcontext2::DetachFlowsAt(uint8_t endKind, int32_t objectId) {
    const int32_t level = Window().CurrentDfdLevel();
    std::vector<int32_t> flows;
    for (const TDataFlow* flow : project_.DataFlows.Items()) {
        if (flow->PROCESSID == level) {
            flows.push_back(flow->ID);
        }
    }
    for (auto it = flows.rbegin(); it != flows.rend(); ++it) {
        for (const bool fromEnd : {true, false}) {
            // A detach may delete images, this one included.
            TDataFlow* flow = project_.DataFlows.FindById(*it);
            if (flow != nullptr && (fromEnd ? flow->FROMOBJTYPE : flow->TOOBJTYPE) == endKind &&
                (fromEnd ? flow->FROMID : flow->TOID) == objectId) {
                DetachDataFlowEnd(project_, *flow, fromEnd);
            }
        }
    }
}

bool tgraphcontext2::DeleteDfdShape(tgraph_shape_dfd& shape, bool confirm, bool cascade) {
    const uint8_t kind = shape.GetDfdType();
    const int32_t id = shape.ObjectId();
    const bool process = kind == TDataFlow::kEndProcess;
    if (shape.OwnObject() == nullptr || (process && shape.IsImage())) {
        return false;
    }
    if (confirm &&
        Ask(Format(DeleteQuestion(kind), shape.Name().c_str()), PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    bool deleted = true;
    if (process) {
        Window().ProcessDeleted(id);
        DetachFlowsAt(kind, id);
        DeleteProcess(project_, id, true);
    } else if (cascade) {
        DetachFlowsAt(kind, id);
        if (kind == TDataFlow::kEndTerminator) {
            DeleteTerminatorCascade(project_, id);
        } else {
            DeleteDataStoreCascade(project_, id);
        }
    } else {
        deleted = kind == TDataFlow::kEndTerminator ? DeleteTerminator(project_, id) : DeleteDataStore(project_, id);
    }
    if (deleted) {
        SetModified(true);
        RebuildDfdLevel();
    }
    return deleted;
}

bool tgraphcontext2::DeleteDataFlowShape(tgraph_dataflow& line, bool confirm) {
    const TDataFlow* flow = line.Flow();
    if (flow == nullptr) {
        return false;
    }
    const TDataFlow* master = line.TextSource();
    if (confirm && Ask(Format("Are you want to delete data flow %s ?", master->NAME.c_str()),
                       PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    DeleteDataFlow(project_, master->ID);
    SetModified(true);
    RebuildDfdLevel();
    return true;
}

void tgraphcontext2::RemoveFromProcessLevel() {
    tlistselected& selection = Selection();
    std::vector<ShapeRef> refs;
    if (selection.IsMulti()) {
        refs = SelectedRefs();
        const std::string question =
            "Are you sure you want to delete " + std::to_string(selection.Count()) + " selected objects";
        // No leaves the objects and the selection as they were.
        if (Ask(question, PromptButtons::YesNo) != PromptAnswer::Yes) {
            return;
        }
    } else if (TGraph_Base* one = selection.Count() == 1 ? selection.GetItem(0) : selection.Focused()) {
        refs = {RefOf(one)};
    }
    // A single object keeps its selection until its own question is answered Yes: the level drawn
    // anew after a removal starts without one.
    const bool confirm = !selection.IsMulti();
    if (!confirm) {
        selection.DeselectQuiet();
    }
    for (const ShapeRef& ref : refs) {
        auto* shape = dynamic_cast<tgraph_shape_dfd*>(FindShape(ref));
        if (shape != nullptr && shape->GetDfdType() != TDataFlow::kEndProcess) {
            DeleteDfdShape(*shape, confirm, false);
        }
    }
    InvalidateView();
}

}  // namespace zentaro
