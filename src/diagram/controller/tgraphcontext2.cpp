/*
 * Connects the drawn shapes with the project's model: it builds the entity-relationship diagram
 * from model objects, and turns connecting, inserting, dragging and double clicks into model
 * changes. Most actions follow one path: find the model object behind a shape, change it through a
 * project function or an editor, then refresh the rows, lay out and repaint. A refresh or an
 * editor may outlast a shape, so several methods keep its ID and look the shape up again. IDSUBMOD
 * 0 stands for the main model; in a submodel, positions and points belong to the placements. The
 * busy flag keeps guarded actions from starting inside one another.
 */
#include "diagram/controller/tgraphcontext2.h"

#include <algorithm>
#include <exception>

#include "diagram/shapes/ConnectorSides.h"
#include "diagram/shapes/EntityRows.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"
#include "diagram/shapes/tgraph_relace.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TFreetext.h"
#include "model/objects/TRazitko_item.h"
#include "model/objects/TRelace.h"
#include "project/editing/KeptMigration.h"
#include "project/editing/ModelEditing.h"

namespace zentaro {

namespace {

// One shared do-nothing object stands in for a missing window, so callers of Window() need no null
// test.
IDiagramWindow& NoWindow() {
    static IDiagramWindow none;
    return none;
}

IObjectEditors& NoEditors() {
    static IObjectEditors none;
    return none;
}

}  // namespace

// Kept inside the drawing area.
Point tgraphcontext2::NewShapeCorner(int32_t x, int32_t y) {
    // The shape's corner lies 5 units up and left of the click, but not below 1: a click at (50,
    // 3) gives (45, 1).
    return {std::max(1, x - 5), std::max(1, y - 5)};
}

// The project is held by reference and must outlive this object. The window and the editors may be
// null.
tgraphcontext2::tgraphcontext2(ICanvas& canvas, ITextMetrics& metrics, const DrawingSettings& settings,
                               TProjekt& project, IDiagramWindow* window, IObjectEditors* editors)
    : tgraphcontext(canvas, metrics, settings), project_(project), view_(project), window_(window), editors_(editors) {}

tgraphcontext2::~tgraphcontext2() {
    // The shapes refer to view_, which goes before the base class frees them.
    ClearAll();
}

IDiagramWindow& tgraphcontext2::Window() const {
    return window_ != nullptr ? *window_ : NoWindow();
}

IObjectEditors& tgraphcontext2::Editors() const {
    return editors_ != nullptr ? *editors_ : NoEditors();
}

PromptAnswer tgraphcontext2::Ask(const std::string& text, PromptButtons buttons) {
    return project_.GetPrompt().Ask(text, PromptIcon::Question, buttons);
}

// True means the user was told and the caller must return at once. Callers ask before they open
// their own BusyScope.
bool tgraphcontext2::RefuseWhileBusy() {
    if (!busy_) {
        return false;
    }
    project_.GetPrompt().Ask("I'm busy", PromptIcon::Warning, PromptButtons::Cancel);
    return true;
}

void tgraphcontext2::SetBusy(bool on) {
    // The window hears only of real changes. The flag is no counter: after two calls with true, a
    // single false turns it off.
    if (busy_ == on) {
        return;
    }
    busy_ = on;
    Window().BusyChanged(on);
}

void tgraphcontext2::SetModified(bool modified) {
    // The state is kept twice, here and in the project, so changes have to go through this method
    // to keep both equal.
    StoreModified(modified);
    project_.SetModified(modified);
}

void tgraphcontext2::SetShadow(bool on) {
    tgraphcontext::SetShadow(on);
}

void tgraphcontext2::AssignConnectorSides() {
    zentaro::AssignConnectorSides(*this);
}

// Rebuilds the shapes from nothing; pointers to earlier shapes are invalid afterwards. Submodel 0
// draws all entities and relationships of the project, another ID only those with a placement in
// it. Title blocks and notes come from the placements in both cases.
void tgraphcontext2::BuildErdDiagram(const TSubmodel& submodel) {
    ClearAll();
    SetDirty(true);
    const int32_t submodelId = submodel.ID;
    std::vector<Tsubmod_item*> own;
    for (Tsubmod_item* item : project_.SubmodelItems.Items()) {
        if (item->SUBMODELID == submodelId) {
            own.push_back(item);
        }
    }
    for (Tsubmod_item* item : own) {
        if (item->OBJECTTYPE == Tsubmod_item::kTitleBlock) {
            // A placement whose object no longer exists is skipped and gets no shape.
            if (TRazitko_item* stamp = project_.Stamps.FindById(item->OBJECTID)) {
                item->SetPlacedObject(stamp);
                NewGraphObject<tgraph_razitko>(*this, view_, *stamp, item);
            }
        } else if (item->OBJECTTYPE == Tsubmod_item::kNote) {
            if (TFreetext* note = project_.FreeTexts.FindById(item->OBJECTID)) {
                item->SetPlacedObject(note);
                NewGraphObject<tgraph_freetext>(*this, view_, *note, item);
            }
        }
    }
    if (submodelId != 0) {
        // This pass links the relationship placements first, hidden ones included. The next pass
        // draws a line only for those that are Visible.
        for (Tsubmod_item* item : own) {
            if (item->OBJECTTYPE == Tsubmod_item::kRelation) {
                item->SetPlacedObject(project_.Relations.FindById(item->OBJECTID));
            }
        }
        for (Tsubmod_item* item : own) {
            if (item->OBJECTTYPE == Tsubmod_item::kEntity) {
                if (TEntita* entity = project_.Entities.FindById(item->OBJECTID)) {
                    item->SetPlacedObject(entity);
                    NewGraphObject<tgraph_entita>(*this, view_, *entity, item);
                }
            } else if (item->OBJECTTYPE == Tsubmod_item::kRelation && item->Visible) {
                if (const TRelace* relation = project_.Relations.FindById(item->OBJECTID)) {
                    NewGraphObject<tgraph_relace>(*this, view_, *relation, item);
                }
            }
        }
    } else {
        for (TEntita* entity : project_.Entities.Items()) {
            // No placement in the main model: the shape then works with the entity's own position
            // and colour.
            NewGraphObject<tgraph_entita>(*this, view_, *entity, nullptr);
        }
        for (const TRelace* relation : project_.Relations.Items()) {
            NewGraphObject<tgraph_relace>(*this, view_, *relation, nullptr);
        }
    }
    // The rows of all boxes in one pass over the model's attributes.
    RefreshEntityAttributes(*this);
}

void tgraphcontext2::RefreshDiagram() {
    // The rows come first because the layout that follows has to measure boxes with their current
    // attributes. LayoutAndRepaint alone is enough when no attributes changed.
    RefreshEntityAttributes(*this);
    LayoutAndRepaint();
}

void tgraphcontext2::LayoutAndRepaint() {
    LayoutAll();
    SetDirty(true);
    InvalidateView();
}

tgraph_entita* tgraphcontext2::FindEntityShape(int32_t entityId) const {
    return zentaro::FindEntityShape(*this, entityId);
}

tgraph_relace* tgraphcontext2::FindRelationshipShape(int32_t relationId) const {
    for (TGraph_Base* object : Connectors()) {
        auto* line = dynamic_cast<tgraph_relace*>(object);
        if (line != nullptr && line->RelationId() == relationId) {
            return line;
        }
    }
    return nullptr;
}

// Describes a shape by kind and ID, a reference that stays usable after the shape itself was
// replaced. A null pointer or an unknown class gives the default ShapeRef.
ShapeRef tgraphcontext2::RefOf(const TGraph_Base* shape) {
    if (const auto* entity = dynamic_cast<const tgraph_entita*>(shape)) {
        return {graph_kind::kEntity, entity->EntityId()};
    }
    if (const auto* line = dynamic_cast<const tgraph_relace*>(shape)) {
        return {graph_kind::kRelationship, line->RelationId()};
    }
    if (const auto* note = dynamic_cast<const tgraph_freetext*>(shape)) {
        return {graph_kind::kNote, note->NoteId()};
    }
    if (const auto* stamp = dynamic_cast<const tgraph_razitko*>(shape)) {
        return {graph_kind::kTitleBlock, stamp->ItemId()};
    }
    if (const auto* dfd = dynamic_cast<const tgraph_shape_dfd*>(shape)) {
        return {dfd->GetKind(), dfd->ObjectId()};
    }
    if (const auto* flow = dynamic_cast<const tgraph_dataflow*>(shape)) {
        return {graph_kind::kDataFlow, flow->FlowId()};
    }
    return {};
}

TGraph_Base* tgraphcontext2::FindShape(const ShapeRef& ref) const {
    // A negative kind names no shape. Without this test such a reference could match an object
    // that RefOf does not know.
    if (ref.kind < 0) {
        return nullptr;
    }
    for (const tlistbase* list : {&Shapes(), &Connectors()}) {
        for (TGraph_Base* object : *list) {
            if (RefOf(object) == ref) {
                return object;
            }
        }
    }
    return nullptr;
}

// The prefix keeps equal IDs of different kinds apart: entity 12 is Ent12 and note 12 is Ft12. A
// kind not listed gives the bare number.
std::string tgraphcontext2::AutolayoutNodeName(int32_t objectId, int objectKind) {
    const char* prefix = "";
    switch (objectKind) {
        case graph_kind::kEntity:
            prefix = "Ent";
            break;
        case graph_kind::kTitleBlock:
            prefix = "Raz";
            break;
        case graph_kind::kNote:
            prefix = "Ft";
            break;
        case graph_kind::kProcess:
            prefix = "Pr";
            break;
        case graph_kind::kDataStore:
            prefix = "Ds";
            break;
        case graph_kind::kTerminator:
            prefix = "Ter";
            break;
        default:
            break;
    }
    return prefix + std::to_string(objectId);
}

// Connecting.

void tgraphcontext2::Connect(TGraph_Base* source, TGraph_Base* target) {
    auto* start = dynamic_cast<tgraph_entita*>(source);
    auto* end = dynamic_cast<tgraph_entita*>(target);
    // Two entities make a relationship. Otherwise the target has to be a data-flow shape, and the
    // source decides: another such shape starts a new flow, an existing flow has its end moved
    // there. Other pairs are ignored.
    if (start != nullptr && end != nullptr) {
        ConnectEntities(*start, *end);
        return;
    }
    auto* endShape = dynamic_cast<tgraph_shape_dfd*>(target);
    if (endShape == nullptr) {
        return;
    }
    if (auto* startShape = dynamic_cast<tgraph_shape_dfd*>(source)) {
        ConnectDfdShapes(*startShape, *endShape);
    } else if (auto* flow = dynamic_cast<tgraph_dataflow*>(source)) {
        ReconnectDataFlowEnd(*flow, *endShape);
    }
}

void tgraphcontext2::ConnectEntities(tgraph_entita& start, tgraph_entita& end) {
    if (RefuseWhileBusy()) {
        return;
    }
    BusyScope busy(*this);
    // Taken before the model changes, because the shape is looked up by ID afterwards.
    const int32_t endId = end.EntityId();
    try {
        AddConnection(start, end);
    } catch (const std::exception& error) {
        // A failure is shown and goes no further: the refresh below still runs, so the diagram
        // matches whatever was already changed in the model.
        ShowErrorMessage(project_.GetPrompt(), error.what());
    }
    SetDirty(true);
    if (tgraph_entita* shape = FindEntityShape(endId)) {
        shape->InvalidateBounds();
    }
    RefreshDiagram();
}

void tgraphcontext2::AddConnection(const tgraph_entita& start, const tgraph_entita& end) {
    const int32_t startId = start.EntityId();
    const int32_t endId = end.EntityId();
    const ToolCode tool = ToolMode();
    // Refuses an identifying relationship that would close a circle. If entity 1 already
    // identifies 2, drawing from 2 to 1 finds the path from 1 back to 2 and stops. The other
    // relationship types are not checked.
    if (tool == ToolCode::Identifying && IdentifyingPathExists(project_, endId, startId, 0)) {
        ShowErrorMessage(project_.GetPrompt(), "Recursive relationship");
    } else if (tool == ToolCode::ManyToMany) {
        // A many-to-many link becomes a new entity between the two, the identifying child of both.
        // For corners (100, 100) and (300, 200) it is inserted at (200, 150), which NewShapeCorner
        // turns into (195, 145).
        const Point a{start.X, start.Y};
        const Point b{end.X, end.Y};
        tgraph_entita* middle = InsertEntityAt((a.x + b.x) / 2, (a.y + b.y) / 2);
        const int32_t middleId = middle->EntityId();
        AddRelationGraphic(startId, middleId, TRelace::kIdentifying);
        AddRelationGraphic(endId, middleId, TRelace::kIdentifying);
        if (tgraph_entita* shape = FindEntityShape(middleId)) {
            shape->InvalidateBounds();
        }
    } else {
        // Any tool other than the two tested below gives a non-identifying relationship.
        uint8_t type = TRelace::kNonIdentifying;
        if (tool == ToolCode::Identifying) {
            type = TRelace::kIdentifying;
        } else if (tool == ToolCode::Informative) {
            type = TRelace::kInformative;
        }
        AddRelationGraphic(startId, endId, type);
    }
}

tgraph_relace* tgraphcontext2::AddRelationGraphic(int32_t parentEntityId, int32_t childEntityId, uint8_t type) {
    TRelace* relation = AddRelation(project_, parentEntityId, childEntityId, type);
    // In a submodel the model placed the relationship there; its line keeps its label and break
    // points in that placement, not in the main model's relationship.
    const Tsubmod_item* placement =
        project_.IDSUBMOD != 0
            ? project_.SubmodelItems.FindSubmodelItem(relation->ID, Tsubmod_item::kRelation, project_.IDSUBMOD)
            : nullptr;
    return &NewGraphObject<tgraph_relace>(*this, view_, *relation, placement);
}

// Inserting.

tgraph_entita* tgraphcontext2::InsertEntityAt(int32_t x, int32_t y) {
    tgraph_entita& shape = PlaceEntity(*AddEntity(project_), x, y);
    // PlaceEntity makes the shape without laying it out. The rows have to exist before Layout,
    // which sizes the box.
    BuildEntityAttributeRows(shape);
    shape.Layout();
    shape.Show();
    return &shape;
}

tgraph_entita& tgraphcontext2::PlaceEntity(TEntita& entity, int32_t x, int32_t y) {
    const Point corner = NewShapeCorner(x, y);
    // The entity's own position is set in a submodel as well, so it also has a place in the main
    // model; the placement then gets the same corner.
    entity.POSITION = corner;
    Tsubmod_item* placement = nullptr;
    if (project_.IDSUBMOD != 0) {
        placement = project_.SubmodelItems.FindSubmodelItem(entity.ID, Tsubmod_item::kEntity, project_.IDSUBMOD);
        if (placement != nullptr) {
            placement->POSITION = corner;
        }
    }
    auto& shape = NewGraphObject<tgraph_entita>(*this, view_, entity, placement);
    // Sent once the shape exists, so the window can already find it.
    Window().EntityInserted(entity.ID);
    return shape;
}

tgraph_razitko* tgraphcontext2::InsertStampAt(int32_t x, int32_t y) {
    const Point corner = NewShapeCorner(x, y);
    TRazitko_item* item = AddTitleBlockItem(project_);
    item->POS = corner;
    // Looked up for the main model too, unlike an entity's placement: BuildErdDiagram draws title
    // blocks from placements even there.
    Tsubmod_item* placement =
        project_.SubmodelItems.FindSubmodelItem(item->ID, Tsubmod_item::kTitleBlock, project_.IDSUBMOD);
    if (placement != nullptr) {
        placement->POSITION = corner;
    }
    auto& shape = NewGraphObject<tgraph_razitko>(*this, view_, *item, placement);
    // A starting size, set before Layout runs.
    shape.W = 100;
    shape.H = 100;
    shape.Layout();
    shape.Show();
    return &shape;
}

tgraph_freetext* tgraphcontext2::InsertNoteAt(int32_t x, int32_t y) {
    return &PlaceNote(*AddFreetext(project_), x, y);
}

tgraph_freetext& tgraphcontext2::PlaceNote(TFreetext& note, int32_t x, int32_t y) {
    const Point corner = NewShapeCorner(x, y);
    note.POS = corner;
    // Notes are drawn from their placements in the main model as well, so this search is not
    // limited to submodels.
    Tsubmod_item* placement = project_.SubmodelItems.FindSubmodelItem(note.ID, Tsubmod_item::kNote, project_.IDSUBMOD);
    if (placement != nullptr) {
        placement->POSITION = corner;
    }
    auto& shape = NewGraphObject<tgraph_freetext>(*this, view_, note, placement);
    shape.Layout();
    shape.Show();
    return shape;
}

// Moving.

void tgraphcontext2::MoveSelection(int32_t dx, int32_t dy) {
    // Places change, keys do not: the key migration kept for the next relationship stays.
    const KeptMigration::Unaffected unaffected(project_);
    tgraphcontext::MoveSelection(dx, dy);
    // For a single object the base class's move is all that happens.
    if (!IsMultiSelection()) {
        return;
    }
    const auto selected = [this](const TGraph_Base* shape) { return shape != nullptr && Selection().Contains(shape); };
    // Relationship lines first, then data flows, each between two selected shapes.
    std::vector<tgraph_relace_abs*> lines;
    // A line's break points move only if both of its ends do. If one end stays, the points stay as
    // well and only the line's ends follow.
    for (TGraph_Base* object : Connectors()) {
        auto* line = dynamic_cast<tgraph_relace*>(object);
        if (line != nullptr && selected(line->ParentShape()) && selected(line->ChildShape())) {
            lines.push_back(line);
        }
    }
    for (TGraph_Base* object : Connectors()) {
        auto* flow = dynamic_cast<tgraph_dataflow*>(object);
        if (flow != nullptr && selected(flow->SourceShape()) && selected(flow->TargetShape())) {
            lines.push_back(flow);
        }
    }
    // Each line writes its moved break points back to its model object.
    for (tgraph_relace_abs* line : lines) {
        // The line is invalidated at its old and at its new place, so that both are repainted.
        line->InvalidateBounds();
        line->MoveBy(dx, dy);
        line->InvalidateBounds();
    }
}

void tgraphcontext2::StartBreakPointDrag(TGraph_Base* connector, int index, int32_t x, int32_t y) {
    auto* line = dynamic_cast<tgraph_relace_abs*>(connector);
    // The index must name an existing break point; otherwise no drag state is set and the call has
    // no effect.
    if (line == nullptr || index < 0 || index >= static_cast<int>(line->BreakPoints().size())) {
        return;
    }
    SetDragState(kBreakPointDrag);
    line->InvalidateBounds();
    const std::vector<Point>& points = line->BreakPoints();
    TGraph_DoubleLine& rubber = DoubleLine();
    rubber.connector = connector;
    rubber.breakPointIndex = index;
    // The rubber line runs from the neighbour before the point to the one after it, with P[1] and
    // P[3] standing in at the ends. With three points, index 0 lies between P[1] and point 1, and
    // index 2 between point 1 and P[3].
    rubber.previous = index == 0 ? line->P[1] : points[index - 1];
    rubber.next = index + 1 == static_cast<int>(points.size()) ? line->P[3] : points[index + 1];
    rubber.X = points[index].x;
    rubber.Y = points[index].y;
    rubber.Show();
}

void tgraphcontext2::EndBreakPointDrag() {
    TGraph_DoubleLine& rubber = DoubleLine();
    // Without a connector the cast gives null, so an end without a started drag changes nothing.
    if (auto* line = dynamic_cast<tgraph_relace_abs*>(rubber.connector)) {
        line->MoveBreakPoint(rubber.breakPointIndex, {rubber.X, rubber.Y});
        SetModified(true);
    }
    rubber.connector = nullptr;
    rubber.breakPointIndex = -1;
}

// Attribute drag.

void tgraphcontext2::StartAttributeDrag(TGraph_Base* entity, int32_t x, int32_t y) {
    // Clears the last drag first, so a start that hits no attribute leaves no old IDs behind for
    // DropAttribute.
    ForgetAttributeDrag();
    auto* shape = dynamic_cast<tgraph_entita*>(entity);
    const TAtribut* attribute = shape != nullptr ? shape->AttributeAt(x, y) : nullptr;
    if (attribute == nullptr) {
        return;
    }
    SetDragState(kAttributeDrag);
    // IDs are kept instead of pointers, and DropAttribute looks the attribute up again.
    dragEntityId_ = shape->EntityId();
    dragAttributeId_ = attribute->ID;
    Window().AttributeDragStarted(attribute->NAME);
}

void tgraphcontext2::ForgetAttributeDrag() {
    dragEntityId_ = 0;
    dragAttributeId_ = 0;
}

void tgraphcontext2::DropAttribute(int32_t x, int32_t y, bool move) {
    // The drop comes in device coordinates, while the hit test works in logical ones.
    const Point p = DeviceToLogical({x, y});
    auto* target = dynamic_cast<tgraph_entita*>(HitTest(p.x, p.y));
    TAtribut* attribute = project_.Attributes.FindById(dragAttributeId_);
    // The drop counts only on another entity, and only if the attribute still exists and still
    // belongs to the entity the drag began on.
    if (target != nullptr && target->EntityId() != dragEntityId_ && attribute != nullptr &&
        attribute->ENTITYID == dragEntityId_) {
        const int32_t targetId = target->EntityId();
        CopyAttributeToEntity(project_, *attribute, move, targetId);
        RefreshDiagram();
        // Searched again by ID after the refresh, then given the focus so that the user sees where
        // the attribute went.
        if (tgraph_entita* shape = FindEntityShape(targetId)) {
            Selection().SetFocus(shape);
            SetCurrent(shape);
        }
    }
    // Reached by a refused drop as well, so the IDs, the cursor and the tool are reset either way.
    ForgetAttributeDrag();
    Window().AttributeDragEnded();
    Window().ResetToolAfterUse();
}

// Double click and editors.

void tgraphcontext2::DblClick(ShiftState shift) {
    tgraphcontext::DblClick(shift);
    TGraph_Base* focused = Selection().Current();
    // Editors open only with the pointer tool; with another tool the double click ends after the
    // base class's part.
    if (focused == nullptr || ToolMode() != ToolCode::Pointer) {
        return;
    }
    if (auto* entity = dynamic_cast<tgraph_entita*>(focused)) {
        EditEntity(*entity);
    } else if (auto* line = dynamic_cast<tgraph_relace*>(focused)) {
        EditRelationship(*line);
    } else if (auto* note = dynamic_cast<tgraph_freetext*>(focused)) {
        EditNote(*note);
    } else if (auto* stamp = dynamic_cast<tgraph_razitko*>(focused)) {
        EditStamp(*stamp);
    } else if (auto* dfd = dynamic_cast<tgraph_shape_dfd*>(focused)) {
        // Ctrl matters for processes alone. On a data store or terminator it still opens the
        // editor.
        if (dfd->GetDfdType() == TDataFlow::kEndProcess && shift.Has(ShiftState::kCtrl)) {
            Window().EnterProcessLevel(dfd->ObjectId());
        } else {
            EditDfdObject(*dfd);
        }
    } else if (auto* flow = dynamic_cast<tgraph_dataflow*>(focused)) {
        EditDataFlow(*flow);
    }
}

void tgraphcontext2::EditEntity(tgraph_entita& shape) {
    if (const TEntita* entity = shape.Entity()) {
        EditEntityById(entity->ID);
    }
}

void tgraphcontext2::EditEntityById(int32_t entityId) {
    if (RefuseWhileBusy()) {
        return;
    }
    TEntita* entity = project_.Entities.FindById(entityId);
    if (entity == nullptr) {
        return;
    }
    // The modal editor runs before the BusyScope, so the window is not marked busy while the user
    // is typing; only the work after it is.
    const bool accepted = Editors().EditEntity(project_, *entity);
    BusyScope busy(*this);
    if (accepted) {
        // The model is put in order before it is drawn: attributes are checked and orphans removed
        // first, then the rows are rebuilt and laid out.
        CheckAttributes(project_, entityId, true, false);
        RemoveOrphanAttributes(project_);
        UpdateChildPartiality(project_, entityId);
        RefreshEntityAttributes(*this);
        LayoutAll();
        Window().EntityEdited(entityId);
    }
    // Done after a cancelled editor too. The shape is searched by ID and may be gone.
    if (tgraph_entita* again = FindEntityShape(entityId)) {
        again->Layout();
        again->InvalidateBounds();
    }
}

void tgraphcontext2::EditRelationship(tgraph_relace& shape) {
    if (RefuseWhileBusy()) {
        return;
    }
    TRelace* relation = shape.Relation();
    if (relation == nullptr) {
        return;
    }
    // As with entities, the busy state begins only once the editor has closed.
    const bool accepted = Editors().EditRelationship(project_, *relation);
    BusyScope busy(*this);
    if (accepted) {
        // The editor may have changed the ends; read them after it closed.
        if (const TRelace* edited = project_.Relations.FindById(shape.RelationId())) {
            const int32_t parentId = edited->PARENTENTITYID;
            const int32_t childId = edited->CHILDENTITYID;
            CheckAttributes(project_, parentId, true, true);
            CheckAttributes(project_, childId, true, true);
        }
        // Runs even if the relationship was not found again, so attributes it left behind are
        // still removed.
        RemoveOrphanAttributes(project_);
        RefreshDiagram();
    }
}

void tgraphcontext2::EditRelationshipKeys(tgraph_relace& shape) {
    TRelace* relation = shape.Relation();
    if (relation == nullptr) {
        return;
    }
    // The answer is not used: the diagram is refreshed whether or not the keys changed.
    Editors().EditRelationshipKeys(project_, *relation);
    RefreshDiagram();
}

void tgraphcontext2::EditNote(tgraph_freetext& shape) {
    TFreetext* note = shape.Note();
    if (note == nullptr) {
        return;
    }
    // Taken before the editor opens, since the shape may not exist any more when it closes.
    const ShapeRef ref = RefOf(&shape);
    Editors().EditNote(project_, *note);
    if (TGraph_Base* again = FindShape(ref)) {
        again->Layout();
        again->InvalidateBounds();
    }
}

void tgraphcontext2::EditStamp(tgraph_razitko& shape) {
    // The editor changes the model's properties and not this one shape, so the whole diagram is
    // laid out again.
    Editors().EditStamp(project_);
    LayoutAndRepaint();
}

}  // namespace zentaro
