#pragma once

#include <QWidget>
#include <memory>

#include "shell/design/IDesignWindow.h"

class QPlainTextEdit;

namespace zentaro {

// A plain child window for one open model until the diagram editor's window takes its place: it
// holds the model, shows what the model contains as text and does the file work (save, save as,
// export, the save question on close). The view settings are kept and given back, but nothing
// is drawn.
class ModelWindow : public QWidget, public IDesignWindow {
    Q_OBJECT

public:
    ModelWindow(std::unique_ptr<TProjekt> model, QWidget* parent = nullptr);
    ~ModelWindow() override;

    QWidget* Widget() override { return this; }
    TProjekt& Project() override { return *model_; }

    int ToolCode() const override { return toolCode_; }
    int DisplayLevel() const override;
    int DiagramKind() const override { return diagramKind_; }
    int Zoom() const override;
    int32_t CurrentSubmodelId() const override;
    bool IsVersionModel() const override;
    DesignViewFlags ViewFlags() const override;
    bool HasSelection() const override { return false; }
    int GetSelectionCount() const override { return 0; }
    bool IsClipboardEmpty() const override;
    std::string GetFileName() const override;
    std::string GetTypeSetName() const override;

    void SetChangeNotification(std::function<void(IDesignWindow&)> handler) override;
    void SetMenuStates(const DesignMenuStates&) override {}

    bool Save() override;
    bool SaveAs() override;
    bool ExportToXml() override;
    void AddRecentFile(const std::string& fileName) override;
    bool QueryClose() override;
    void CloseForProject() override;
    void RebuildDiagram() override;
    void RefreshDiagram() override { RebuildDiagram(); }

    bool CanRun(DesignAction action) const override;
    void Run(DesignAction action) override;
    void SelectTool(int toolCode, bool sticky) override;
    void ChangeDictionaryTypes(bool on) override;
    void SetTreeVisible(bool visible) override;
    void SetDiagramKind(int kind) override;
    void ChangeDiagramKind(int kind) override { SetDiagramKind(kind); }
    void SwitchSubmodel(int32_t submodelId) override;
    void ScrollBy(int, int) override {}
    void KeyPressed(QKeyEvent&) override {}

    // IDesignView.
    void ChangeZoom(int32_t percent) override;
    void SetBackgroundColor(uint32_t color) override;
    void ChangeShadow(bool on) override;
    void ChangeDisplayLevel(int32_t level) override;
    void ChangePhysicalView(bool on) override;
    void ChangeDisplayIndexes(bool on) override;
    void ChangeFullRoleNames(bool on) override;
    void ChangeAttributeHighlighting(bool on) override;
    void ChangeStraightLines(bool on) override;
    void ChangeRelationshipNames(bool on) override;
    void ChangeAlignInColumns(bool on) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The model saved under the name; the name becomes the model's when keepName is false.
    bool SaveUnder(const std::string& fileName, bool keepName);
    void UpdateCaption();
    void Changed();

    std::unique_ptr<TProjekt> model_;
    QPlainTextEdit* text_;
    std::function<void(IDesignWindow&)> changed_;
    DesignViewFlags flags_;
    int toolCode_ = 0;
    int diagramKind_ = 0;
    bool closingWithoutQuestion_ = false;
};

}  // namespace zentaro
