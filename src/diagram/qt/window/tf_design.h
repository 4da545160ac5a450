#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/ErdView.h"
#include "model/base/IDesignView.h"
#include "project/projekt/TProjekt.h"

class QSplitter;
class QTreeWidget;

namespace zentaro {

class DrawingPanel;
class DrawingSettings;
class DesignWindowLink;
class TMyHintWindow;

// The diagram window of one open model: an overview tree beside a splitter and the drawing panel
// with the window's diagram controller. It owns its model (freed with the window) and shows the
// entity-relationship diagram of one submodel, rebuilt from the model on every switch; view
// settings, zoom and scroll positions are the shown submodel's. The model reaches it through its
// proxy (save, close, rebuild) and its view observer (the script setters of the submodel).
class tf_design : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 140;
    static constexpr int kZoomStep = 10;

    // What a file dialog is asked for; the answer is the chosen file, empty when cancelled.
    struct FileRequest {
        std::string title;
        std::string filter;
        std::string defaultSuffix;
        std::filesystem::path start;
    };

    // Takes the model, links it with the window both ways (proxy, view observer) and sets the
    // window up from it (InitFromProject).
    explicit tf_design(std::unique_ptr<TProjekt> project, QWidget* parent = nullptr);
    ~tf_design() override;

    // A model file read into a new model: ".dmx" as XML, anything else binary; a ".dmr" file takes
    // the name ".DM2", so that saving writes a binary model beside it. A missing file is reported
    // ("File %s doesn't exist."); a failed read (reported by the reader) frees the model. nullptr
    // without a model.
    static std::unique_ptr<TProjekt> LoadModel(GlobalContext& global, const std::filesystem::path& file);
    // LoadModel in a new window; nullptr without a model.
    static tf_design* OpenModelFile(QWidget* owner, GlobalContext& global, const std::filesystem::path& file);
    // An empty model on the target database (which must be given; an unknown one throws) with
    // its defaults, the program's model font and default colour, not modified.
    static std::unique_ptr<TProjekt> NewModel(GlobalContext& global, int32_t databaseId);
    // NewModel in a new window.
    static tf_design* NewProjectWindow(QWidget* owner, GlobalContext& global, int32_t databaseId);
    // The window for a model built elsewhere (reverse engineering): database defaults applied.
    static tf_design* OpenProjectWindow(QWidget* owner, std::unique_ptr<TProjekt> project);

    TProjekt& Project() const { return *project_; }
    tgraphcontext2& Controller() const { return *controller_; }
    DrawingPanel& Panel() const { return *panel_; }
    QTreeWidget& Tree() const { return *tree_; }
    TMyHintWindow& HintWindow() const { return *hint_; }

    // Model to diagram.
    void InitFromProject();
    void RebuildDiagram();
    void RefreshDiagram();
    void InvalidatePanel();
    // Another submodel: the scroll position stays with the one left, the new one's comes back.
    void SwitchSubmodel(int32_t submodelId, bool notifyTree = false);
    void SelectSubmodel(int32_t submodelId) { SwitchSubmodel(submodelId, false); }
    int32_t CurrentSubmodelId() const { return currentSubmodelId_; }
    TSubmodel* CurrentSubmodel() const;
    int DiagramKind() const { return diagramKind_; }
    void SetDiagramKind(int kind);

    // View settings: each setter returns when the value is the window's already; otherwise it is
    // stored in the window, the shown submodel and the controller. The Change operations also
    // redraw, and for display level, physical view and display indexes mark the model modified.
    const ErdViewSettings& ViewSettings() const { return view_; }
    bool Shadow() const { return shadow_; }
    void SetDisplayLevel(int level);
    void SetShadow(bool on);
    void SetPhysicalView(bool on);
    void SetDisplayIndexes(bool on);
    void SetRelationshipNames(bool on);
    void SetFullRoleNames(bool on);
    void SetStraightLines(bool on);
    void SetAttributeHighlighting(bool on);
    void SetAlignInColumns(bool on);
    void SetDictionaryTypes(bool on);
    void ChangeDisplayLevel(int level);
    void ChangeShadow(bool on);
    void ChangePhysicalView(bool on);
    void ChangeDisplayIndexes(bool on);
    void ChangeRelationshipNames(bool on);
    void ChangeFullRoleNames(bool on);
    void ChangeStraightLines(bool on);
    void ChangeAttributeHighlighting(bool on);
    void ChangeAlignInColumns(bool on);
    void ChangeDictionaryTypes(bool on);
    void SetBackgroundColor(uint32_t color);
    void SetDiagramFont(const Font& font, int kind);
    void ApplyGridSettings(const TSubmodel& submodel);

    // Zoom in percent, kept within 10 to 140; scrolling in panel pixels, never below 0.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void ChangeZoom(int percent);
    void ZoomIn();
    void ZoomOut();
    void ScrollUp(int step);
    void ScrollDown(int step);
    void ScrollLeft(int step);
    void ScrollRight(int step);
    QPoint ScrollPosition() const;
    void SetScrollPosition(QPoint position);
    // Scrolls the entity's box into view with a margin of 5 pixels and makes it the only selected
    // object; nothing when the diagram does not show the entity.
    void ScrollToEntity(int32_t entityId);
    Rect GetVisibleRect() const;
    void SetTracking(bool on);

    // The overview tree (filled by its own part of the program) and its width.
    bool TreeVisible() const { return treeVisible_; }
    void SetTreeVisible(bool on);
    void SetTreeWidth(int width);

    // Tools: 0 pointer, 1 entity, 2 to 5 relationships, 6 title block, 7 note.
    int ToolMode() const { return toolMode_; }
    void SelectTool(int tool, bool sticky);
    void SetToolMode(int tool);
    void ResetToolAfterUse();
    void CancelDragOnEscape(int key);

    // Files. Save asks for a name when the model has none; in the version manager it asks first.
    bool Save();
    bool SaveAs();
    // A ".dmx" copy; the model keeps its name and its modified flag.
    bool ExportToXml();
    // Global's recent files.
    virtual void AddRecentFile(const std::string& fileName);
    std::string GetFileName() const { return project_->FileName.string(); }
    std::string GetTypeSetName() const;
    int GetSelectionCount() const { return controller_->SelectedCount(); }
    bool HasSelection() const { return controller_->Selection().HasAny(); }

    // Closing: the close query (busy question, save question), or no question at all.
    bool QueryClose();
    void CloseWithoutQuery();
    void CloseForProject();
    bool VersionManagerMode() const { return versionManager_; }
    void SetVersionManagerMode(bool on) { versionManager_ = on; }

    // The file dialogs; replaceable (tests answer without a dialog).
    std::function<std::string(const FileRequest&)> ChooseSaveFile;
    // After a change of tool, display level, relationship names, full role names, display
    // indexes, physical view, tree visibility and zoom step.
    std::function<void()> OnStateChange;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class DesignWindowLink;

    void StateChanged();
    void UpdateCaption();
    void PanelMouseDown(MouseButton button, ShiftState shift, QPoint pixels);
    void ShowHoverHint(TGraph_Base* object, Point pixels, Point units);
    void HintTick();
    void BusyChanged(bool busy);
    void MakeAttributeCursors(const std::string& attributeName);
    void UpdateDragCursor(bool shift);
    void FreeAttributeCursors();
    bool SaveUnder(const std::filesystem::path& file, bool keepName);
    template <class T>
    bool StoreView(T& mirror, T value);

    std::unique_ptr<TProjekt> project_;
    std::unique_ptr<DrawingSettings> settings_;
    std::unique_ptr<DesignWindowLink> link_;
    QSplitter* splitter_;
    QTreeWidget* tree_;
    DrawingPanel* panel_;
    std::unique_ptr<tgraphcontext2> controller_;
    std::unique_ptr<TMyHintWindow> hint_;
    QTimer hintTimer_;
    QPixmap copyCursor_;
    QPixmap moveCursor_;

    int diagramKind_ = 0;
    int32_t currentSubmodelId_ = -1;
    int toolMode_ = 0;
    bool sticky_ = false;
    bool versionManager_ = false;
    bool noQueryClose_ = false;
    int zoom_ = 0;
    ErdViewSettings view_;
    bool shadow_ = false;
    bool treeVisible_ = true;
    int treeWidth_ = -1;
};

}  // namespace zentaro
