#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagram/controller/ShapeColors.h"
#include "diagram/export/ImageRenderer.h"
#include "diagram/qt/QImageRenderer.h"
#include "diagram/qt/window/tf_design.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/design/StyleDialogs.h"

namespace zentaro {

class DesignMenus;

// The MIME type of a gallery item dragged from the gallery window; the data is the item's ID in
// decimal.
inline constexpr const char* kGalleryItemMime = "application/x-zentaro-gallery-item";

// The diagram window as the main window's MDI child: the diagram editor's window behind the
// interface the main window drives; everything goes to the window's document, and the dialogs
// come from the model-window entries (DesignDialogs), the object editors included.
class DesignWindow : public tf_design, public IDesignWindow {
    Q_OBJECT

public:
    DesignWindow(std::unique_ptr<TProjekt> model, DocumentEnvironment& environment, QWidget* parent = nullptr);
    ~DesignWindow() override;

    QWidget* Widget() override { return this; }
    QWidget* DiagramSurface() override;
    TProjekt& Project() override { return Document().Project(); }

    ToolCode Tool() const override { return Document().Tool(); }
    DisplayLevel Level() const override { return Document().Level(); }
    DiagramKind Kind() const override { return Document().Kind(); }
    int Zoom() const override { return Document().Zoom(); }
    int32_t CurrentSubmodelId() const override { return Document().CurrentSubmodelId(); }
    bool IsVersionModel() const override { return Document().IsVersionModel(); }
    ViewFlags Flags() const override { return Document().ViewSettings().flags; }
    bool TreeVisible() const override { return Document().TreeVisible(); }
    bool HasSelection() const override { return Controller().Selection().HasAny(); }
    void SpreadRelationshipLabels() override;
    std::unordered_map<int32_t, TAutoLayout::BoxSize> EntityBoxSizes() override;
    // A single selection is the focused object alone.
    int GetSelectionCount() const override { return static_cast<int>(SelectedShapes(Controller()).size()); }
    bool IsClipboardEmpty() const override { return Document().IsClipboardEmpty(); }
    std::string GetFileName() const override { return Document().Project().FileName.string(); }
    std::string GetTypeSetName() const override { return Document().GetTypeSetName(); }

    void SetChangeNotification(std::function<void(IDesignWindow&)> handler) override;
    void SetMenuStates(const DesignMenuStates& states) override;
    std::vector<QMenu*> Menus() override;
    DesignMenus& MenuSet() const { return *menus_; }

    bool Save() override { return Document().Save(); }
    bool SaveAs() override { return Document().SaveAs(); }
    bool ExportToXml() override { return Document().ExportToXml(); }
    void AddRecentFile(const std::string& fileName) override { Document().Environment().AddRecentFile(fileName); }
    // The windows on the model close first, each through its own close, and may refuse.
    bool QueryClose() override { return CloseModelWindows() && Document().QueryClose(); }
    void CloseForProject() override { Document().CloseWithoutQuery(); }
    void RebuildDiagram() override { Document().RebuildDiagram(); }
    void RefreshDiagram() override { Document().RefreshDiagram(); }

    bool CanRun(DesignAction action) const override;
    void Run(DesignAction action) override;
    bool PrintDirect() override;
    void SelectTool(ToolCode tool, bool sticky) override { Document().SelectTool(tool, sticky); }
    void ChangeViewFlag(ViewFlag flag, bool on) override { Document().ChangeViewFlag(flag, on); }
    void ChangeDisplayLevel(DisplayLevel level) override { Document().ChangeDisplayLevel(level); }
    void ChangeZoom(int percent) override { Document().ChangeZoom(percent); }
    void SetTreeVisible(bool visible) override { Document().SetTreeVisible(visible); }
    void SetDiagramKind(DiagramKind kind) override { Document().SetDiagramKind(kind); }
    void ChangeDiagramKind(DiagramKind kind) override { Document().ChangeDiagramKind(kind); }
    void SwitchSubmodel(int32_t submodelId) override { Document().SwitchSubmodel(submodelId, true); }
    void ScrollBy(int dx, int dy) override { Document().ScrollBy(dx, dy); }
    void KeyPressed(QKeyEvent& event) override;

    // Commands of the window's menus and popups.
    void DeleteSelected();
    // The report of the model's last verification or conversion.
    void ShowLastReport();
    bool CanShowGallery() const;
    void ShowGallery();
    // The to-do list of the focused entity or relationship.
    void ShowFocusedToDo();
    // "Changes in Submodel": every submodel shown in turn, the window's events let run after each.
    void ShowEverySubmodel();
    // The image export dialog on the window's diagram.
    void ExportToImage();
    // What image exports of scripts draw with; it goes with the window, scripts hold it weakly.
    std::weak_ptr<ExportTarget> ImageExportTarget() const { return exportTarget_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes the windows on the model (kUsesWindowModel); false when one refused.
    bool CloseModelWindows();
    void ShowPopup(DiagramPopup popup, Point pixels) override;
    bool HandleDrop(QEvent* event);
    // The printed model's file: its name titles the pages, a PDF print starts beside it.
    std::filesystem::path PrintedFile() const;

    std::unique_ptr<IObjectEditors> editors_;
    StyleDialogs styles_{this};
    DesignMenus* menus_;
    QImageRenderer exportRenderer_;
    std::shared_ptr<ExportTarget> exportTarget_;
};

}  // namespace zentaro
