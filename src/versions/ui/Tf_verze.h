#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "shell/logic/mainwindow/StartupSequence.h"
#include "versions/manager/VersionManager.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace zentaro {

class TGlobal;
class Tf_mdimain;
class tf_design;

// The version manager window, a child of the main window's frame: the tree of versions, "Out" and
// "In", the sort buttons and menu, and the details and notes of the selected version. The manager
// (VersionManager) decides; the window shows its tree and details and opens the versions' diagram
// windows in the main window. Its close check (also the main window's) checks every version in.
class Tf_verze : public QWidget, public ClosingWindow, private VersionManagerHost {
    Q_OBJECT

public:
    Tf_verze(TGlobal& global, Tf_mdimain& main);
    ~Tf_verze() override;

    VersionManager& Manager() { return *manager_; }
    // The check-in question; the dialog unless replaced (tests).
    std::function<CheckInChoice(const CheckInQuestion& question)> askCheckIn;

    QTreeWidget& Tree() const { return *tree_; }
    QToolButton* OutButton() const { return out_; }
    QToolButton* InButton() const { return in_; }
    QLineEdit* NameEdit() const { return name_; }
    QPushButton* ApplyButton() const { return apply_; }
    QTreeWidgetItem* ItemOf(int32_t versionId) const;

    // ClosingWindow.
    bool QueryClose() override;
    void CloseNow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // VersionManagerHost.
    TProjekt* OpenVersionWindow(const std::filesystem::path& file, TVerze& version, TListVerze& list) override;
    void SetWindowCaption(TProjekt& model, const std::string& caption) override;
    void BringToFront(TProjekt& model) override;
    void CloseWindow(TProjekt& model) override;
    CheckInChoice AskCheckIn(const CheckInQuestion& question) override;
    std::filesystem::path ChooseProjectFile() override;
    void AddRecentFile(const std::filesystem::path& file) override;
    void SetCaption(const std::string& caption) override;
    void TreeChanged() override;
    void NodeChanged(int32_t versionId) override;
    void DetailsChanged() override;

    void CreateControls();
    void RestoreSettings();
    void StoreSettings();
    tf_design* DesignOf(const TProjekt& model) const;
    void AddItems(QTreeWidgetItem* parent, const std::vector<VersionNode>& nodes);
    void ShowNode(QTreeWidgetItem& item, const VersionNode& node);
    void UpdateSortControls();
    int32_t SelectedId() const;

    TGlobal& global_;
    Tf_mdimain& main_;
    std::unique_ptr<VersionManager> manager_;
    QSplitter* splitter_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QToolButton* out_ = nullptr;
    QToolButton* in_ = nullptr;
    QButtonGroup* sortButtons_ = nullptr;
    QActionGroup* sortItems_ = nullptr;
    QAction* newBranch_ = nullptr;
    QAction* openOnDoubleClick_ = nullptr;
    QAction* enableCollapse_ = nullptr;
    QLineEdit* version_ = nullptr;
    QLineEdit* created_ = nullptr;
    QLineEdit* modified_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* file_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    bool buildingTree_ = false;
    bool fillingDetails_ = false;
};

}  // namespace zentaro
