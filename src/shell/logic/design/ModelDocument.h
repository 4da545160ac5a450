#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "diagram/context/DiagramKind.h"
#include "diagram/context/ToolCode.h"
#include "diagram/controller/ShapeColors.h"
#include "diagram/controller/tgraphcontext2.h"
#include "diagram/tree/OverviewTree.h"
#include "model/common/SubmodelView.h"
#include "project/projekt/ProjectObserver.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/design/DocumentEnvironment.h"
#include "shell/logic/design/DocumentView.h"
#include "shell/logic/design/FileChooser.h"
#include "shell/logic/design/StyleChooser.h"

namespace zentaro {

class TGalerPolozka;
class TListVerze;
class TVerze;

// The submodel dialogs a model window offers, each true when confirmed with a change (a new
// submodel: when confirmed); an empty one is not there.
struct SubmodelDialogs {
    std::function<bool()> list;
    // The shown submodel.
    std::function<bool(TSubmodel& submodel)> edit;
    // A new submodel, with the entities it starts with.
    std::function<bool(TSubmodel& submodel, const std::vector<int32_t>& entityIds)> create;
    // The relationships the shown submodel shows.
    std::function<bool(TSubmodel& submodel)> visibleRelationships;
};

// The document of one model window: it owns the model and the diagram controller and makes every
// decision of the window: which submodel and diagram kind are shown with which view settings,
// zoom and scroll position per submodel, the tools, saving, exporting, the close question, the
// version-manager mode and the recent files. Questions go through the model's prompt, file names
// through the file chooser; what is to be shown goes to the view. The widget paints, takes the
// events and opens the dialogs.
//
// It is the model's observer for its whole life and the controller's window.
class ModelDocument : public ProjectObserver, public IDiagramWindow {
public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 140;
    static constexpr int kZoomStep = 10;
    // The forms "Save As" offers: the binary and the XML model file.
    static constexpr const char* kSaveAsFilter = "Data Model (*.dm2);;XML Model (*.dmx);;Any File (*)";

    // A model file read into a new model: ".dmx" as XML, anything else binary; a ".dmr" file takes
    // the name ".DM2", so that saving writes a binary model beside it. A missing file is reported
    // ("File %s doesn't exist."); a failed read (reported by the reader) frees the model. nullptr
    // without a model.
    static std::unique_ptr<TProjekt> LoadModel(GlobalContext& global, const std::filesystem::path& file);
    // An empty model on the target database (which must be given; an unknown one throws) with its
    // defaults and the generation switches of a create script, the program's model font and
    // default colour, not modified.
    static std::unique_ptr<TProjekt> NewModel(DocumentEnvironment& environment, int32_t databaseId);
    // A model built elsewhere (reverse engineering) takes its database's defaults, the generation
    // switches of a create script and, as a new model does, the program's model font and default
    // colour; throws as ApplyDatabaseDefaults does.
    static void AdoptBuiltModel(TProjekt& project, DocumentEnvironment& environment);

    // Takes the model and registers with it; the controller draws on the canvas. Nothing is shown
    // before InitFromProject.
    ModelDocument(std::unique_ptr<TProjekt> project, ICanvas& canvas, ITextMetrics& metrics,
                  DocumentEnvironment& environment, IDocumentView& view, FileChooser& files);
    ~ModelDocument() override;
    ModelDocument(const ModelDocument&) = delete;
    ModelDocument& operator=(const ModelDocument&) = delete;

    TProjekt& Project() const { return *project_; }
    tgraphcontext2& Controller() const { return *controller_; }
    DocumentEnvironment& Environment() const { return environment_; }
    void SetFileChooser(FileChooser& files) { files_ = &files; }
    void SetStyleChooser(StyleChooser& styles) { styles_ = &styles; }
    void SetSubmodelDialogs(SubmodelDialogs dialogs) { submodelDialogs_ = std::move(dialogs); }
    void SetEditors(IObjectEditors* editors) { controller_->SetEditors(editors); }

    // Model to diagram.
    void InitFromProject();
    void RebuildDiagram() override;
    void RefreshDiagram();
    // Another submodel: the scroll position stays with the one left, the new one's comes back;
    // with notifyTree the overview tree selects its node.
    void SwitchSubmodel(int32_t submodelId, bool notifyTree = false);
    int32_t CurrentSubmodelId() const { return currentSubmodelId_; }
    TSubmodel* CurrentSubmodel() const;
    DiagramKind Kind() const { return diagramKind_; }
    // Another kind: the pointer tool and the diagram built anew. ChangeDiagramKind also selects the
    // node of what is shown in the overview tree.
    void SetDiagramKind(DiagramKind kind);
    void ChangeDiagramKind(DiagramKind kind);
    // The insert tools the shown kind of diagram takes.
    bool InsertToolEnabled(ToolCode tool) const { return ToolFitsKind(tool, diagramKind_); }

    // View settings. A setter returns when the value is the diagram's already; otherwise it is
    // stored in the shown submodel and the diagram. The Change operations also redraw, and for
    // display level, physical view and display indexes mark the model modified.
    const ErdViewSettings& ViewSettings() const { return controller_->ViewSettings(); }
    bool ViewFlagOn(ViewFlag flag) const { return ViewSettings().On(flag); }
    DisplayLevel Level() const { return ViewSettings().displayLevel; }
    void SetViewFlag(ViewFlag flag, bool on);
    void ChangeViewFlag(ViewFlag flag, bool on);
    void SetDisplayLevel(DisplayLevel level);
    void ChangeDisplayLevel(DisplayLevel level);
    void SetBackgroundColor(uint32_t color);
    void SetDiagramFont(const Font& font, DiagramKind kind);
    void ApplyGridSettings(const TSubmodel& submodel);

    // Zoom in percent, kept within 10 to 140; the scroll position in surface pixels, never below 0.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void ChangeZoom(int percent);
    void ZoomIn();
    // "Autolayout": the shown diagram laid out as trees and built anew, after asking when the
    // program asks first (only Yes goes on); true when it ran.
    bool Autolayout();
    void ZoomOut();
    void ScrollTo(Point position);
    void ScrollBy(int32_t dx, int32_t dy);
    // Scrolls the entity's box into view with a margin of 5 pixels and makes it the only selected
    // object; nothing when the diagram does not show the entity.
    void ScrollToEntity(int32_t entityId);

    // The overview tree beside the diagram and its width, kept in the model. The tree is built
    // whole whenever it is shown and kept up to date by events while it is; a hidden tree is not
    // changed.
    bool TreeVisible() const { return treeVisible_; }
    void SetTreeVisible(bool on);
    void SetTreeWidth(int32_t width);
    const OverviewTree& Tree() const { return tree_; }
    // Built whole, then the node of what is shown is selected.
    void RebuildOverviewTree();
    void UpdateOverviewTree(TreeEvent event, int32_t objectId = 0, int32_t submodelId = 0);
    const OverviewNode* SelectedTreeNode() const;
    // A node selected: the diagram shows what it stands for. Refused (false) for the roots and
    // lowest-level processes and while the tree is being changed; a node whose object is gone
    // does nothing and the tree is built again.
    bool ChooseTreeNode(const OverviewNode& node);
    // Double click or Enter on a node: an entity's editor, or the shown submodel's.
    void OpenTreeNode(const OverviewNode& node);
    // The process numbers of every process and the tree's process nodes anew (after the process
    // order changed).
    void RenumberProcessNodes();

    // Clipboard and gallery, with the program's model clipboard. Copy answers whether anything
    // was selected; Cut deletes what it copied after the usual questions; Paste renames what
    // clashes and lies shifted by the paste counter.
    bool Copy();
    void Cut();
    void Paste();
    // A gallery item dropped at the surface point: only entity-relationship diagrams take one;
    // its fragment is pasted there without renaming. False when refused or the item is gone.
    bool AcceptsGalleryDrop() const { return diagramKind_ == DiagramKind::Erd; }
    bool DropGalleryItem(int32_t itemId, Point pixels);
    // The selection as a new gallery item that the dialog edits; true when confirmed.
    bool AddToGallery(const std::function<bool(TGalerPolozka& item)>& editItem);

    // Colours and the font, through the style chooser. A confirmed colour dialog stores its
    // custom colours; a confirmed change marks the model modified, a cancelled one changes
    // nothing. False when nothing changed.
    bool ChooseColor(ColorTarget target);
    bool ChooseBackgroundColor();
    bool ChooseFont();
    // The font of the shown diagram, redrawn, the model marked modified.
    void ApplyFont(const Font& font);

    // The focused line's break points, the focused flow's ends, the model's flows (false when
    // nothing changed).
    bool RemoveBreakPoints();
    bool DisconnectFlow(bool fromEnd);
    bool CheckDataFlows();

    // Layout files (".la2"), proposed beside the model's file. A file that fails leaves the model
    // as it was and says why; false then and when cancelled.
    bool LoadLayout();
    bool SaveLayout();

    // The submodel dialogs and what follows a confirmed one; false when cancelled or missing.
    bool ShowSubmodels();
    bool EditSubmodel();
    bool NewSubmodel(bool fromSelection);
    bool EditVisibleRelationships();
    // Every submodel shown in turn, then the one shown before; stepped lets the window's events
    // run after each and answers false when the window went meanwhile, which ends the walk.
    void ShowEverySubmodel(const std::function<bool()>& stepped);

    // Tools; sticky keeps the tool after an object was placed.
    ToolCode Tool() const { return tool_; }
    void SelectTool(ToolCode tool, bool sticky);
    void SetTool(ToolCode tool);
    // A mouse press on the diagram (surface pixels): the controller's gesture, and a left press on
    // empty space places an object of the tool (entity, title block, note).
    void MouseDown(MouseButton button, ShiftState shift, Point pixels);
    // A mouse move over the diagram (surface pixels): the controller's gesture; while the left
    // button is held near a visible edge the view scrolls by the program's scroll step.
    void MouseMove(ShiftState shift, Point pixels);
    // A mouse release (surface pixels): the controller's gesture ends (a connection is made), then
    // the tool returns to the pointer unless it is sticky; a right click with a tool also ends a
    // sticky tool.
    void MouseUp(MouseButton button, ShiftState shift, Point pixels);
    // Escape ends a shadow or rubber-line drag; other drags go on.
    void CancelDrag();
    // Delete: the selection after asking, with the pointer tool only (false with another tool).
    bool DeleteSelection();
    // The menus' and popups' Delete: the selection after asking, whatever the tool. Either tells the
    // main window the new selection, so Cut, Copy and the alignments follow it.
    void DeleteSelected();
    void SelectAll();

    // Files. Save asks for a name when the model has none; in the version manager it asks first.
    // Both answer whether the model was saved.
    bool Save();
    bool SaveAs();
    // Where Save As starts while the model has no file (a converted model: its source's folder);
    // empty = the program's files folder.
    void SetSaveFolder(std::filesystem::path folder) { saveFolder_ = std::move(folder); }
    // A ".dmx" copy; the model keeps its name and its modified flag.
    bool ExportToXml();
    std::string GetTypeSetName() const;
    bool IsClipboardEmpty() const { return environment_.ClipboardEmpty(); }

    // Closing: the close query (busy question, save question), or no question at all.
    bool QueryClose();
    // The window closes after a query said yes: it is not asked again.
    void CloseAccepted() { noQueryClose_ = true; }
    void CloseWithoutQuery();
    bool VersionManagerMode() const { return versionManager_; }
    void SetVersionManagerMode(bool on) { versionManager_ = on; }
    // A model of the version manager: no recent file, no saved desktop.
    bool IsVersionModel() const;
    // The version the window shows and its version manager's list, set by the manager; the record
    // is held weakly, and the list (which owns the record) is answered while the record lives.
    // While there is a record, the caption is the version's.
    void SetVersion(DispatchHandle record, TListVerze* list);
    TVerze* VersionRecord() const;
    TListVerze* VersionList() const;
    // Asked when the user closes a window in version-manager mode (the manager checks the version
    // in); false keeps the window open.
    void SetVersionCloseQuery(std::function<bool()> query) { versionCloseQuery_ = std::move(query); }
    void RefreshCaption() { UpdateCaption(); }

    // ProjectObserver.
    bool SaveModel() override { return Save(); }
    void CloseModel() override { CloseWithoutQuery(); }
    void SubmodelViewChanged(const TSubmodel& submodel, ViewChange change) override;
    void ModifiedChanged() override;
    void ShowSubmodel(int32_t submodelId) override;
    void ShowDfdLevel(int32_t level) override;
    int32_t ShownDfdLevel() const override { return dfdLevel_; }

    // IDiagramWindow.
    void BusyChanged(bool busy) override { view_.BusyChanged(busy); }
    void AttributeDragStarted(const std::string& attributeName) override { view_.AttributeDragStarted(attributeName); }
    void AttributeDragEnded() override { view_.AttributeDragEnded(); }
    void ResetToolAfterUse() override;
    int32_t CurrentDfdLevel() const override { return dfdLevel_; }
    // The data-flow level shown (0 the top level, else a decomposed process's ID); rebuilt when the
    // data-flow diagram is shown.
    void SetDfdLevel(int32_t level);
    // The inside of a process (an image's original) becomes the shown level and its tree node is
    // selected; nothing for a lowest-level process.
    void EnterProcessLevel(int32_t processId) override;
    // The overview tree follows the diagram's changes.
    void ObjectRemoved(int32_t entityId, std::optional<int32_t> submodelId) override;
    void EntityInserted(int32_t entityId) override { UpdateOverviewTree(TreeEvent::EntityInserted, entityId); }
    void EntityEdited(int32_t entityId) override { UpdateOverviewTree(TreeEvent::EntityEdited, entityId); }
    void ProcessInserted(int32_t processId) override { UpdateOverviewTree(TreeEvent::ProcessInserted, processId); }
    void ProcessDeleted(int32_t processId) override { UpdateOverviewTree(TreeEvent::ProcessDeleted, processId); }
    void ProcessEdited(int32_t processId) override { UpdateOverviewTree(TreeEvent::ProcessEdited, processId); }
    void ProcessLevelsRemoved(int32_t processId) override {
        UpdateOverviewTree(TreeEvent::ProcessLevelsRemoved, processId);
    }

private:
    bool SaveUnder(const std::filesystem::path& file, bool keepName);
    std::optional<uint32_t> AskColor(uint32_t initial);
    void ShowSubmodelAfterDialog(int32_t submodelId);
    FileRequest LayoutRequest(const char* filter) const;
    void UpdateCaption();

    std::unique_ptr<TProjekt> project_;
    DocumentEnvironment& environment_;
    IDocumentView& view_;
    FileChooser* files_;
    StyleChooser* styles_ = nullptr;
    SubmodelDialogs submodelDialogs_;
    std::unique_ptr<tgraphcontext2> controller_;

    DiagramKind diagramKind_ = DiagramKind::Erd;
    int32_t currentSubmodelId_ = -1;
    // While set, a rebuild applies the view settings but makes no shapes.
    bool shapesDeferred_ = false;
    ToolCode tool_ = ToolCode::Pointer;
    bool sticky_ = false;
    bool versionManager_ = false;
    DispatchHandle versionRecord_;
    TListVerze* versionList_ = nullptr;
    std::function<bool()> versionCloseQuery_;
    bool noQueryClose_ = false;
    int zoom_ = 0;
    bool treeVisible_ = true;
    int32_t treeWidth_ = -1;
    std::string untitledName_;  // the caption while the model has no file
    std::filesystem::path saveFolder_;
    int32_t dfdLevel_ = 0;
    OverviewTree tree_;
    bool treeUpdating_ = false;
    std::optional<OverviewNodeKey> treeSelection_;
};

}  // namespace zentaro
