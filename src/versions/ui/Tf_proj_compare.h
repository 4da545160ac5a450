#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/forms/TForm_predek.h"
#include "versions/ui/ComparisonIcons.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

class ComparisonSession;
class IDesignWindow;
class TGlobal;
class TImpGrid;
class TListVerze;
class TVerze;
struct CompareNode;

// "Version comparison": the diagram window's model (the new side) against an older model read from
// a file or, in version-manager mode, from a stored version of the window's project; the changes as
// a tree in the status colours, the selected node's properties in a grid, a property in full on a
// double click, and the reports, the template editor and the alter-script run on the comparison.
class Tf_proj_compare : public TForm_predek {
    Q_OBJECT

public:
    // version and list: the window's version and its manager's list in version-manager mode, else
    // nullptr.
    Tf_proj_compare(TGlobal& global, IDesignWindow& design, TVerze* version, TListVerze* list,
                    QWidget* owner = nullptr);
    ~Tf_proj_compare() override;

    // The open dialog, replaceable for tests: the chosen file, or empty.
    std::function<QString(QWidget* parent, const QString& folder)> chooseFile;

    ComparisonSession& Session() const { return *session_; }
    // "Open older version": a model file read and compared; the version choice is dropped.
    void OpenOlderVersion();
    // The mode (0 GUID, 1 name, 2 physical name), compared again.
    void SetMode(uint8_t mode);
    // The detail window of a grid row (row 0 the header), modal.
    void ShowDetail(int gridRow);
    // The templates editor of the window's model, modal; only when its entry is filled.
    bool CanOpenTemplatesEditor() const;
    void OpenTemplatesEditor();

    QTreeWidget* Tree() const { return tree_; }
    TImpGrid* Grid() const { return grid_; }
    QComboBox* VersionBox() const { return versions_; }
    QToolButton* OpenButton() const { return open_; }
    QToolButton* HtmlButton() const { return html_; }
    QToolButton* RtfButton() const { return rtf_; }
    QToolButton* RunButton() const { return run_; }
    QToolButton* TemplatesButton() const { return templates_; }
    // "G", "N", "P" and the menu's three items, by mode.
    QToolButton* ModeButton(uint8_t mode) const;
    QAction* ModeItem(uint8_t mode) const;

protected:
    // Keeps the window's place and size for the next comparison.
    void done(int result) override;
    // Return or Enter on the grid shows its current row, as a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QString ChooseFile();
    void ChooseVersion(int index);
    void Refresh();
    void BuildTree();
    void AddNode(QTreeWidgetItem* parent, const CompareNode& node);
    void ShowNode();
    void FitLabelColumn();
    void UpdateModeControls();
    void UpdateButtons();

    TGlobal& global_;
    IDesignWindow& design_;
    std::unique_ptr<ComparisonSession> session_;
    ComparePictureIcons icons_;
    bool buildingTree_ = false;

    QTreeWidget* tree_ = nullptr;
    TImpGrid* grid_ = nullptr;
    QComboBox* versions_ = nullptr;
    QToolButton* open_ = nullptr;
    QToolButton* html_ = nullptr;
    QToolButton* rtf_ = nullptr;
    QToolButton* run_ = nullptr;
    QToolButton* templates_ = nullptr;
    QButtonGroup* modeButtons_ = nullptr;
    QActionGroup* modeItems_ = nullptr;
};

}  // namespace zentaro
