#pragma once

#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/logic/design/ModelDocument.h"

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

class DrawingPanel;
class TMyHintWindow;

// The diagram window of one open model: an overview tree beside a splitter and the drawing panel.
// Its document (ModelDocument) owns the model and the diagram controller and makes every decision;
// the window paints, takes the mouse and the keys, shows the hover hint and the drag cursors, and
// offers the file dialogs. The window owns its document, which is freed with it.
class tf_design : public QWidget, private IDocumentView, private FileChooser {
    Q_OBJECT

public:
    // The window around the model, set up from it (ModelDocument::InitFromProject); the overview
    // tree's pictures by name ("tree-entity" ...), none when not given.
    tf_design(std::unique_ptr<TProjekt> project, DocumentEnvironment& environment, QWidget* parent = nullptr,
              std::function<QIcon(const char* name)> treeIcons = {});
    ~tf_design() override;

    // ModelDocument::LoadModel in a new window; nullptr without a model.
    static tf_design* OpenModelFile(QWidget* owner, DocumentEnvironment& environment,
                                    const std::filesystem::path& file);
    // ModelDocument::NewModel in a new window.
    static tf_design* NewProjectWindow(QWidget* owner, DocumentEnvironment& environment, int32_t databaseId);
    // The window for a model built elsewhere (reverse engineering): database defaults applied;
    // nullptr when that fails.
    static tf_design* OpenProjectWindow(QWidget* owner, DocumentEnvironment& environment,
                                        std::unique_ptr<TProjekt> project);

    ModelDocument& Document() const { return *document_; }
    TProjekt& Project() const { return document_->Project(); }
    tgraphcontext2& Controller() const { return document_->Controller(); }
    DrawingPanel& Panel() const { return *panel_; }
    QTreeWidget& Tree() const { return *tree_; }
    TMyHintWindow& HintWindow() const { return *hint_; }

    // After every change the main window shows (tool, display level, switches, tree, zoom, file).
    std::function<void()> OnStateChange;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // IDocumentView.
    void SetContentSize(int32_t width, int32_t height) override;
    Point ScrollPosition() const override;
    void SetScrollPosition(Point position) override;
    Rect VisibleRect() const override;
    void SetBackgroundColor(uint32_t color) override;
    void Invalidate() override;
    void ShowTree(bool visible) override;
    void SetTreeWidth(int32_t width) override;
    void ToolChanged(ToolCode tool) override;
    void SetCaption(const std::string& caption) override;
    void StateChanged() override;
    bool CloseWindow() override;
    void BusyChanged(bool busy) override;
    void AttributeDragStarted(const std::string& attributeName) override;
    void AttributeDragEnded() override;
    void ShowOverviewTree(const OverviewTree& tree, const OverviewNode* selected) override;
    void ShowTreeSelection(const OverviewNode* selected) override;

    // FileChooser.
    std::filesystem::path ChooseSaveFile(const FileRequest& request) override;
    std::filesystem::path ChooseOpenFile(const FileRequest& request) override;

    void ShowHoverHint(TGraph_Base* object, Point pixels, Point units);
    void HintTick();
    void UpdateDragCursor(bool shift);
    void FreeAttributeCursors();
    void ShowToolCursor();
    // The cursor for the mouse at that surface point in the controller's present state.
    void ShowCursorAt(QPoint pixels);
    void TreeCurrentChanged();
    void OpenTreeItem(QTreeWidgetItem* item);

    QSplitter* splitter_;
    QTreeWidget* tree_;
    DrawingPanel* panel_;
    std::unique_ptr<ModelDocument> document_;
    std::unique_ptr<TMyHintWindow> hint_;
    QTimer hintTimer_;
    QPixmap copyCursor_;
    QPixmap moveCursor_;
    std::function<QIcon(const char* name)> treeIconOf_;
};

}  // namespace zentaro
