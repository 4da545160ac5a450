/*
 * Changes the data-flow model and brings the shown level into line with it. Inserting or
 * connecting adds a single shape for the new object, while reconnecting and editing rebuild the
 * whole level, since they can alter more than one shape. New objects take their level from the
 * window. Edits go to the original object, which is looked up from the shape or line that was
 * picked.
 */
#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_DataStore.h"
#include "diagram/shapes/tgraph_Proces.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_terminator.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdObjects.h"
#include "project/projekt/TProjekt.h"

// Editing the data-flow diagram of one level: new stores, terminators and processes, flows drawn
// between shapes, and loose flow ends dragged onto a shape.
namespace zentaro {

namespace {

// The shape's object with its corner; shown at once.
template <class Shape, class Object>
Shape* PlaceDfdShape(tgraphcontext2& controller, Object& object, Point corner) {
    // The order counts: the shape is made from an object that already has its corner, and is laid
    // out before it is shown.
    object.POSITION = corner;
    auto& shape = NewGraphObject<Shape>(controller, controller.Project(), object);
    shape.Layout();
    shape.Show();
    controller.SetModified(true);
    return &shape;
}

}  // namespace

tgraph_DataStore* tgraphcontext2::InsertDataStoreAt(int32_t x, int32_t y) {
    TDataStore& store = *project_.DataStores.AddNew();
    // Without the level, BuildDfdDiagram would not pick the store up at the next rebuild.
    store.PROCESSID = Window().CurrentDfdLevel();
    return PlaceDfdShape<tgraph_DataStore>(*this, store, NewShapeCorner(x, y));
}

tgraph_terminator* tgraphcontext2::InsertTerminatorAt(int32_t x, int32_t y) {
    TTerminator& terminator = *project_.Terminators.AddNew();
    terminator.PROCESSID = Window().CurrentDfdLevel();
    return PlaceDfdShape<tgraph_terminator>(*this, terminator, NewShapeCorner(x, y));
}

tgraph_Proces* tgraphcontext2::InsertProcessAt(int32_t x, int32_t y) {
    const int32_t level = Window().CurrentDfdLevel();
    TProces& process = *project_.Processes.AddNew();
    process.PROCESSID = level;
    process.PROCESSNO = project_.Processes.NextProcessNo(level);
    // Gets only the ID, so the process must already be in the list with its level and number set.
    project_.Processes.GetProcessNumber(process.ID, process.NumberText);
    tgraph_Proces* shape = PlaceDfdShape<tgraph_Proces>(*this, process, NewShapeCorner(x, y));
    // Told last, when the process has its number, corner and shape.
    Window().ProcessInserted(process.ID);
    return shape;
}

tgraph_dataflow* tgraphcontext2::ConnectDfdShapes(tgraph_shape_dfd& start, tgraph_shape_dfd& end) {
    TBase* from = start.OwnObject();
    TBase* to = end.OwnObject();
    if (from == nullptr || to == nullptr) {
        return nullptr;
    }
    const auto imageProcess = [](const TBase& object) {
        return DfdEndKind(object) == TDataFlow::kEndProcess && !IsDfdOriginal(object);
    };
    const bool process = DfdEndKind(*from) == TDataFlow::kEndProcess || DfdEndKind(*to) == TDataFlow::kEndProcess;
    // At least one end must be a process, and a process end must be an original. A store to an
    // original process passes; a store to a terminator, or anything to a process image, gives null
    // before the model is touched.
    if (!process || imageProcess(*from) || imageProcess(*to)) {
        return nullptr;
    }
    TDataFlow& flow = *AddDataFlow(project_, from, to, Window().CurrentDfdLevel());
    // Both ends are written here, so the flow names exactly the objects the line was drawn
    // between, whatever AddDataFlow has set.
    flow.FROMOBJTYPE = DfdEndKind(*from);
    flow.FROMID = from->ID;
    flow.TOOBJTYPE = DfdEndKind(*to);
    flow.TOID = to->ID;
    auto& line = NewGraphObject<tgraph_dataflow>(*this, project_, flow);
    SetDirty(true);
    SetModified(true);
    RefreshDiagram();
    return &line;
}

bool tgraphcontext2::ReconnectDataFlowEnd(tgraph_dataflow& line, tgraph_shape_dfd& shape) {
    TDataFlow* flow = line.Flow();
    TBase* object = shape.OwnObject();
    if (flow == nullptr || object == nullptr) {
        return false;
    }
    // The kinds are kept because ConnectDataFlow reports nothing here: if neither end's kind
    // changes, the flow counts as not attached and the level is not rebuilt.
    const uint8_t from = flow->FROMOBJTYPE;
    const uint8_t to = flow->TOOBJTYPE;
    ConnectDataFlow(project_, *flow, *object);
    if (flow->FROMOBJTYPE == from && flow->TOOBJTYPE == to) {
        return false;
    }
    SetModified(true);
    // The model may have put images of the flow on this level too.
    BuildDfdDiagram(Window().CurrentDfdLevel());
    RefreshDiagram();
    return true;
}

void tgraphcontext2::ShowMissingOriginal() {
    project_.GetPrompt().Ask(kMissingOriginalMessage, PromptIcon::Error, PromptButtons::Ok);
}

void tgraphcontext2::EditDfdObject(tgraph_shape_dfd& shape) {
    // An image is not edited itself. If its original cannot be found, the user gets a message and
    // no editor opens.
    TBase* master = FindOriginalDfdObject(project_, shape.ObjectId(), shape.GetDfdType());
    if (master == nullptr) {
        ShowMissingOriginal();
        return;
    }
    bool accepted = false;
    if (auto* process = dynamic_cast<TProces*>(master)) {
        // Remembered before the dialog, which may change the flag in the object itself.
        const bool wasLowest = process->LOWESTLEVEL;
        accepted = Editors().EditProcess(project_, *process);
        if (accepted) {
            Window().ProcessEdited(process->ID);
            // Only a change of the flag touches the levels: false to true removes them, true to
            // false decomposes the process, and an unchanged flag does neither. DeleteProcess gets
            // false here, but true where the process itself is deleted.
            if (process->LOWESTLEVEL && !wasLowest) {
                DeleteProcess(project_, process->ID, false);
                Window().ProcessLevelsRemoved(process->ID);
            } else if (!process->LOWESTLEVEL && wasLowest) {
                DecomposeProcess(project_, process->ID);
            }
        }
    } else if (auto* store = dynamic_cast<TDataStore*>(master)) {
        accepted = Editors().EditDataStore(project_, *store);
    } else if (auto* terminator = dynamic_cast<TTerminator*>(master)) {
        accepted = Editors().EditTerminator(project_, *terminator);
    }
    if (accepted) {
        SetModified(true);
        // The rebuild replaces the level's shapes, so the shape passed in must not be used after
        // this.
        RebuildDfdLevel();
    }
}

void tgraphcontext2::EditDataFlow(tgraph_dataflow& line) {
    TDataFlow* master = FindOriginalDataFlow(project_, line.FlowId());
    if (master == nullptr) {
        ShowMissingOriginal();
        return;
    }
    if (Editors().EditDataFlow(project_, *master)) {
        SetModified(true);
        RebuildDfdLevel();
    }
}

void tgraphcontext2::StartLineEndDrag(TGraph_Base* object, int32_t x, int32_t y) {
    auto* line = dynamic_cast<tgraph_dataflow*>(object);
    // Only a loose end can be grabbed; on any other object or spot no drag starts.
    if (line == nullptr || !(line->HitLooseStart(x, y) || line->HitLooseEnd(x, y))) {
        return;
    }
    // From the attached end to the grabbed one, which follows the mouse.
    const Point anchor = line->HitLooseStart(x, y) ? line->P[4] : line->P[0];
    // The band is an anchor plus a signed offset: from anchor (100, 50) to the mouse at (160, 30),
    // W is 60 and H is -20. If the point hits both loose ends, the start counts as grabbed and
    // P[4] is the anchor.
    RubberLine().X = anchor.x;
    RubberLine().Y = anchor.y;
    RubberLine().W = x - anchor.x;
    RubberLine().H = y - anchor.y;
    SetDragState(kRubberLineDrag);
    RubberLine().Show();
}

}  // namespace zentaro
