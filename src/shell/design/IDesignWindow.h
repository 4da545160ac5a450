#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "diagram/context/DiagramKind.h"
#include "diagram/context/ToolCode.h"
#include "diagram/layout/TAutoLayout.h"
#include "model/common/SubmodelView.h"
#include "shell/logic/mainwindow/CommandState.h"

class QKeyEvent;
class QMenu;
class QWidget;

namespace zentaro {

class DocumentEnvironment;
class TProjekt;

// One open model's child window of the main window: the diagram window. It owns its model (which
// it frees when it closes). The main window reads its state after every change notification and
// at every timer tick, and forwards its commands here.
//
// The implementation derives from QWidget and from this class; Widget() is that widget, which the
// main window puts into its MDI area. The main window finds the interface of an MDI child with
// DesignWindowOf.
class IDesignWindow {
public:
    virtual ~IDesignWindow() = default;

    virtual QWidget* Widget() = 0;
    // The widget that takes the diagram's mouse and wheel; nullptr when the window has no diagram.
    virtual QWidget* DiagramSurface() { return nullptr; }
    virtual TProjekt& Project() = 0;

    // State the main window reads.
    virtual ToolCode Tool() const = 0;
    virtual DisplayLevel Level() const = 0;
    virtual DiagramKind Kind() const = 0;
    virtual int Zoom() const = 0;  // percent
    virtual int32_t CurrentSubmodelId() const = 0;
    // The window shows a model of the version manager (no recent file, no saved desktop).
    virtual bool IsVersionModel() const = 0;
    // The shown submodel's view switches, and whether the overview tree is shown.
    virtual ViewFlags Flags() const = 0;
    virtual bool TreeVisible() const = 0;
    virtual bool HasSelection() const = 0;
    virtual int GetSelectionCount() const = 0;
    // The global clipboard holds no entity and no note.
    virtual bool IsClipboardEmpty() const = 0;
    // The model's file name; empty before its first save.
    virtual std::string GetFileName() const = 0;
    // The name of the model's database definition; empty when it has none.
    virtual std::string GetTypeSetName() const = 0;

    // Called with the window whenever its state changed (set by the main window).
    virtual void SetChangeNotification(std::function<void(IDesignWindow&)> handler) = 0;
    // The enabled states of the window's own "Edit" and popup items that the main window sets;
    // an empty value leaves an item as it is.
    virtual void SetMenuStates(const DesignMenuStates& states) = 0;
    // The window's own menus, which join the main window's menu bar while the window is active.
    virtual std::vector<QMenu*> Menus() { return {}; }

    // Files. Save asks for a name when the model has none; true when saved. SaveAs makes the new
    // name the model's; ExportToXml writes a ".dmx" copy and keeps the name.
    virtual bool Save() = 0;
    virtual bool SaveAs() = 0;
    virtual bool ExportToXml() = 0;
    virtual void AddRecentFile(const std::string& fileName) = 0;
    // Whether the window may close; a modified model asks "save?" (Yes saves, No discards,
    // Cancel refuses). Asked once per close.
    virtual bool QueryClose() = 0;
    // Closes and frees the window without asking.
    virtual void CloseForProject() = 0;
    virtual void RebuildDiagram() = 0;
    // Moves relationship labels apart that lie over each other (a diagram laid out at once).
    virtual void SpreadRelationshipLabels() {}
    // The entity boxes' sizes in the logical and the physical view, the larger of the two, by entity ID.
    virtual std::unordered_map<int32_t, TAutoLayout::BoxSize> EntityBoxSizes() { return {}; }
    virtual void RefreshDiagram() = 0;

    // Commands.
    virtual bool CanRun(DesignAction action) const = 0;
    virtual void Run(DesignAction action) = 0;
    // Prints every page without the preview; false when nothing was printed (the user was told
    // why).
    virtual bool PrintDirect() = 0;
    // Sticky keeps the tool after an object was placed.
    virtual void SelectTool(ToolCode tool, bool sticky) = 0;
    // The view settings of the shown submodel, redrawn; the zoom in percent, kept within 10 to 140.
    virtual void ChangeViewFlag(ViewFlag flag, bool on) = 0;
    virtual void ChangeDisplayLevel(DisplayLevel level) = 0;
    virtual void ChangeZoom(int percent) = 0;
    virtual void SetTreeVisible(bool visible) = 0;
    // SetDiagramKind switches the kind; ChangeDiagramKind also tells the overview tree.
    virtual void SetDiagramKind(DiagramKind kind) = 0;
    virtual void ChangeDiagramKind(DiagramKind kind) = 0;
    // The overview tree selects the new submodel's node.
    virtual void SwitchSubmodel(int32_t submodelId) = 0;
    // Moves the view by the step in pixels; up and left stop at 0.
    virtual void ScrollBy(int dx, int dy) = 0;
    // Every key of the frame while the window is active (Escape ends a drag).
    virtual void KeyPressed(QKeyEvent& event) = 0;
};

// The diagram window of an MDI child widget (the widget itself or the one it holds); nullptr
// for any other window.
IDesignWindow* DesignWindowOf(QWidget* widget);

// How windows come to be, in the program's environment. The main window puts the window returned
// into its MDI area and shows it; nullptr when there is none.
//
// OpenModelFile: a missing file gives the error box "File %s doesn't exist." (Cancel) and no
// window; otherwise a new model reads the file (".dmx" as XML, anything else binary); a failed
// read (which the model showed) frees the model and gives no window. A ".dmr" file is saved as
// ".DM2" beside it.
IDesignWindow* OpenModelFile(QWidget* owner, DocumentEnvironment& environment, const std::string& fileName);
// With database id 0 asks for the target database first (cancelled: no window); an empty model
// with that definition and its window.
IDesignWindow* NewProjectWindow(QWidget* owner, DocumentEnvironment& environment, int32_t databaseId);
// The window around a model already filled (the reverse engineering, the version manager); the
// window takes the model.
IDesignWindow* CreateDesignWindow(QWidget* owner, DocumentEnvironment& environment, std::unique_ptr<TProjekt> model);

}  // namespace zentaro
