#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagram/context/DiagramKind.h"
#include "diagram/controller/IDiagramWindow.h"
#include "diagram/controller/IObjectEditors.h"
#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/ErdView.h"

namespace zentaro {

class TEntita;
class TFreetext;
class TSubmodel;
class tgraph_DataStore;
class tgraph_Proces;
class tgraph_dataflow;
class tgraph_entita;
class tgraph_freetext;
class tgraph_shape_dfd;
class tgraph_terminator;
class tgraph_razitko;
class tgraph_relace;

// A drawn object named by what it shows: its kind (graph_kind) and its model object's ID. The
// controller keeps these, never shape pointers, across anything that may free shapes.
struct ShapeRef {
    int kind = -1;
    int32_t id = 0;

    bool operator==(const ShapeRef&) const = default;
};

// The diagram controller of one diagram window: a drawing context that knows the window's model
// and turns the mouse state machine's hooks and the window's commands into model changes. It
// draws the entity-relationship diagram of one submodel, connects entities, moves break points
// with the selection, drags attributes between entities, opens editors on a double click and
// deletes objects by kind after asking. A busy flag guards the operations that run modal boxes.
//
// Every removal of a model object also frees its shape and makes the context forget it; shapes
// are looked up again by ShapeRef after any step that may have freed others.
class tgraphcontext2 : public tgraphcontext {
public:
    // The window and the editors may be null (nothing is reported, nothing opens); both must
    // outlive the controller. The project is not owned.
    tgraphcontext2(ICanvas& canvas, ITextMetrics& metrics, const DrawingSettings& settings, TProjekt& project,
                   IDiagramWindow* window = nullptr, IObjectEditors* editors = nullptr);
    ~tgraphcontext2() override;

    TProjekt& Project() const { return project_; }
    ErdView& View() { return view_; }
    const ErdViewSettings& ViewSettings() const { return view_.settings; }
    void SetEditors(IObjectEditors* editors) { editors_ = editors; }

    // Makes every shape of the submodel's entity-relationship diagram anew (the view settings
    // must be set first): title blocks and notes from its own placements, then its entities and
    // visible relationships, or on the main model every entity and relationship of the model.
    void BuildErdDiagram(const TSubmodel& submodel);
    // Makes every shape of the data-flow diagram of the level (0 the top level, else the process
    // whose decomposition it shows) anew: its data stores, terminators and processes, then its
    // flows.
    void BuildDfdDiagram(int32_t level);
    // Attribute rows of every entity again, a layout pass, everything repainted.
    void RefreshDiagram();

    // The drawing context's hooks.
    void SetModified(bool modified) override;
    void Connect(TGraph_Base* source, TGraph_Base* target) override;
    void SetShadow(bool on) override;
    void MoveSelection(int32_t dx, int32_t dy) override;
    void StartAttributeDrag(TGraph_Base* entity, int32_t x, int32_t y) override;
    void AssignConnectorSides() override;
    void StartLineEndDrag(TGraph_Base* object, int32_t x, int32_t y) override;
    void StartBreakPointDrag(TGraph_Base* connector, int index, int32_t x, int32_t y) override;
    void EndBreakPointDrag() override;
    void DropAttribute(int32_t x, int32_t y, bool move) override;
    void DblClick(ShiftState shift) override;

    // Busy: nothing changes when equal; the window is told.
    bool Busy() const { return busy_; }
    void SetBusy(bool on);

    // A relationship of the current tool's kind from the start (parent) to the end (child); the
    // M:N tool puts a new entity between them. Refused while busy and for an identifying
    // relationship that would close a loop of identifying relationships.
    void ConnectEntities(tgraph_entita& start, tgraph_entita& end);
    // A relationship of that type between the entities with its line, placed in the shown
    // submodel when that is not the main model.
    // The relationship(s) the tool draws between two entities; may throw.
    void AddConnection(const tgraph_entita& start, const tgraph_entita& end);
    tgraph_relace* AddRelationGraphic(int32_t parentEntityId, int32_t childEntityId, uint8_t type);

    // New objects whose top-left corner is 5 units up and left of the point (at least 1).
    tgraph_entita* InsertEntityAt(int32_t x, int32_t y);
    tgraph_razitko* InsertStampAt(int32_t x, int32_t y);
    tgraph_freetext* InsertNoteAt(int32_t x, int32_t y);
    // On the window's data-flow level; a process also takes the level's next number.
    tgraph_DataStore* InsertDataStoreAt(int32_t x, int32_t y);
    tgraph_terminator* InsertTerminatorAt(int32_t x, int32_t y);
    tgraph_Proces* InsertProcessAt(int32_t x, int32_t y);
    static Point NewShapeCorner(int32_t x, int32_t y);
    // Shapes for objects already in the model (a paste), placed as the inserts place theirs. The
    // entity's shape waits for the refresh that follows; the note's is laid out and shown.
    tgraph_entita& PlaceEntity(TEntita& entity, int32_t x, int32_t y);
    tgraph_freetext& PlaceNote(TFreetext& note, int32_t x, int32_t y);

    // A data flow from the start's object to the end's on the window's level, when a process is at
    // either end and no image process is; nullptr when nothing was made.
    tgraph_dataflow* ConnectDfdShapes(tgraph_shape_dfd& start, tgraph_shape_dfd& end);
    // The flow's loose end attached to the shape's object (the model's rules decide); the level is
    // drawn again. False when the model refused.
    bool ReconnectDataFlowEnd(tgraph_dataflow& flow, tgraph_shape_dfd& shape);

    // Editors by shape; nothing opens without editors.
    void EditEntity(tgraph_entita& shape);
    // The entity's editor also when the diagram does not show it (the overview tree).
    void EditEntityById(int32_t entityId);
    void EditRelationship(tgraph_relace& shape);
    void EditRelationshipKeys(tgraph_relace& shape);
    void EditNote(tgraph_freetext& shape);
    void EditStamp(tgraph_razitko& shape);
    // The shape's original object in its editor; after a process's editor its levels go or come
    // when its lowest-level flag changed.
    // An image without an original (a damaged file) opens nothing and says so.
    static constexpr const char* kMissingOriginalMessage =
        "The original of this object is missing from the model; it cannot be edited.";
    void EditDfdObject(tgraph_shape_dfd& shape);
    void EditDataFlow(tgraph_dataflow& line);

    // Deleting: several selected objects after one question, one selected or the focused object
    // after its own question. The selection is empty afterwards.
    void DeleteSelection();
    // By kind; with confirm, its question first and only Yes goes on. False when nothing was
    // deleted.
    bool DeleteObject(TGraph_Base* shape, bool confirm);
    // In a submodel other than the main model: an entity leaves it (with its relationships), a
    // relationship is hidden there. No question.
    void RemoveFromSubmodel(TGraph_Base* shape);
    // The selected (else the focused) data stores and terminators leave the shown level after the
    // deletion question; the model refuses, with its message, one that a flow still reaches.
    void RemoveFromProcessLevel();
    // Every shape and title block joins the selection; lines do not.
    void SelectAllShapes();

    // The shown diagram (of that kind; for an ERD that submodel, 0 the main model) laid out as
    // trees, rows twice the spacing apart, fitted into the drawing area. The shapes write their
    // new places into the model and a flow's loose end its point; afterwards the break points of
    // the shown relationships or flows are gone. The diagram is left to be built anew.
    void LayOutAsTrees(int32_t spacing, DiagramKind kind, int32_t submodelId);

    tgraph_entita* FindEntityShape(int32_t entityId) const;
    tgraph_relace* FindRelationshipShape(int32_t relationId) const;
    // The shape that shows the object; nullptr when none does.
    TGraph_Base* FindShape(const ShapeRef& ref) const;
    static ShapeRef RefOf(const TGraph_Base* shape);
    // "Ent12" for entity 12: the node names of the automatic layout.
    static std::string AutolayoutNodeName(int32_t objectId, int objectKind);

    // The attribute being dragged and its entity; 0 when none.
    int32_t DraggedAttributeId() const { return dragAttributeId_; }
    int32_t DragSourceEntityId() const { return dragEntityId_; }

protected:
    uint64_t ContentRevision() const override { return project_.ChangeCount(); }

private:
    // Busy for the scope's life, also when an exception passes.
    class BusyScope {
    public:
        explicit BusyScope(tgraphcontext2& controller) : controller_(controller) { controller_.SetBusy(true); }
        ~BusyScope() { controller_.SetBusy(false); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        tgraphcontext2& controller_;
    };

    IDiagramWindow& Window() const;
    IObjectEditors& Editors() const;
    bool RefuseWhileBusy();
    void ShowMissingOriginal();
    PromptAnswer Ask(const std::string& text, PromptButtons buttons);
    void LayoutAndRepaint();
    // Frees every relationship line that ends at the entity.
    void DropEntityRelationships(int32_t entityId);
    bool DeleteEntityShape(tgraph_entita& shape, bool confirm);
    bool DeleteStamp(tgraph_razitko& shape, bool confirm);
    bool DeleteNote(tgraph_freetext& shape, bool confirm);
    bool DeleteRelationship(tgraph_relace& shape, bool confirm);
    void RemoveEntityShapeFromSubmodel(tgraph_entita& shape);
    // Data-flow objects by model operations, after which the level is drawn anew from the model.
    // Without cascade a data store or terminator is deleted only when no flow reaches it.
    bool DeleteDfdShape(tgraph_shape_dfd& shape, bool confirm, bool cascade);
    bool DeleteDataFlowShape(tgraph_dataflow& line, bool confirm);
    // The flows of the level that end at the object lose that end.
    void DetachFlowsAt(uint8_t endKind, int32_t objectId);
    void RebuildDfdLevel();
    // The selection's objects by reference, each once, last selected first.
    std::vector<ShapeRef> SelectedRefs() const;
    void HideRelationshipShape(tgraph_relace& shape);
    void ForgetAttributeDrag();

    TProjekt& project_;
    ErdView view_;
    IDiagramWindow* window_;
    IObjectEditors* editors_;
    bool busy_ = false;
    int32_t dragEntityId_ = 0;
    int32_t dragAttributeId_ = 0;
};

}  // namespace zentaro
