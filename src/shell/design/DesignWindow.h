#pragma once

#include <functional>
#include <memory>
#include <string>

#include "diagram/qt/window/tf_design.h"
#include "shell/design/IDesignWindow.h"

namespace zentaro {

// The diagram window as the main window's MDI child: the diagram editor's window behind the
// interface the main window drives.
class DesignWindow : public tf_design, public IDesignWindow {
    Q_OBJECT

public:
    explicit DesignWindow(std::unique_ptr<TProjekt> model, QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    TProjekt& Project() override { return tf_design::Project(); }

    int ToolCode() const override { return ToolMode(); }
    int DisplayLevel() const override { return ViewSettings().displayLevel; }
    int DiagramKind() const override { return tf_design::DiagramKind(); }
    int Zoom() const override { return tf_design::Zoom(); }
    int32_t CurrentSubmodelId() const override { return tf_design::CurrentSubmodelId(); }
    bool IsVersionModel() const override;
    DesignViewFlags ViewFlags() const override;
    bool HasSelection() const override { return tf_design::HasSelection(); }
    int GetSelectionCount() const override { return tf_design::GetSelectionCount(); }
    bool IsClipboardEmpty() const override;
    std::string GetFileName() const override { return tf_design::GetFileName(); }
    std::string GetTypeSetName() const override { return tf_design::GetTypeSetName(); }

    void SetChangeNotification(std::function<void(IDesignWindow&)> handler) override;
    // The window has no menus of its own yet.
    void SetMenuStates(const DesignMenuStates&) override {}

    bool Save() override { return tf_design::Save(); }
    bool SaveAs() override { return tf_design::SaveAs(); }
    bool ExportToXml() override { return tf_design::ExportToXml(); }
    // The name as the recent-files list keeps names.
    void AddRecentFile(const std::string& fileName) override;
    bool QueryClose() override { return tf_design::QueryClose(); }
    void CloseForProject() override { tf_design::CloseForProject(); }
    void RebuildDiagram() override { tf_design::RebuildDiagram(); }
    void RefreshDiagram() override { tf_design::RefreshDiagram(); }

    bool CanRun(DesignAction action) const override;
    void Run(DesignAction action) override;
    void SelectTool(int toolCode, bool sticky) override { tf_design::SelectTool(toolCode, sticky); }
    void ChangeDictionaryTypes(bool on) override { tf_design::ChangeDictionaryTypes(on); }
    void SetTreeVisible(bool visible) override { tf_design::SetTreeVisible(visible); }
    void SetDiagramKind(int kind) override { tf_design::SetDiagramKind(kind); }
    void ChangeDiagramKind(int kind) override { tf_design::SetDiagramKind(kind); }
    void SwitchSubmodel(int32_t submodelId) override { tf_design::SwitchSubmodel(submodelId, false); }
    void ScrollBy(int dx, int dy) override;
    void KeyPressed(QKeyEvent& event) override;

    // IDesignView.
    void ChangeZoom(int32_t percent) override { tf_design::ChangeZoom(percent); }
    void SetBackgroundColor(uint32_t color) override { tf_design::SetBackgroundColor(color); }
    void ChangeShadow(bool on) override { tf_design::ChangeShadow(on); }
    void ChangeDisplayLevel(int32_t level) override { tf_design::ChangeDisplayLevel(level); }
    void ChangePhysicalView(bool on) override { tf_design::ChangePhysicalView(on); }
    void ChangeDisplayIndexes(bool on) override { tf_design::ChangeDisplayIndexes(on); }
    void ChangeFullRoleNames(bool on) override { tf_design::ChangeFullRoleNames(on); }
    void ChangeAttributeHighlighting(bool on) override { tf_design::ChangeAttributeHighlighting(on); }
    void ChangeStraightLines(bool on) override { tf_design::ChangeStraightLines(on); }
    void ChangeRelationshipNames(bool on) override { tf_design::ChangeRelationshipNames(on); }
    void ChangeAlignInColumns(bool on) override { tf_design::ChangeAlignInColumns(on); }
};

}  // namespace zentaro
