#pragma once

#include <array>
#include <functional>
#include <optional>

#include "shell/forms/TForm_predek.h"
#include "shell/logic/explorer/ExplorerGrids.h"

class QMenu;
class QSplitter;
class QStatusBar;
class QModelIndex;
class QTabWidget;
class QTreeView;

namespace zentaro {

class ExplorerTable;
class ExplorerTreeModel;
class TBase;
class TImpGrid;
class SettingsHive;
class TGlobal;
class TProjekt;

// The Model Explorer: the model as a tree with a details table, and six sortable tables of its
// entities, attributes, relationships, dictionary types, indexes and alternate keys. A double
// click opens an object's editor, "Delete line" deletes the object of the current row. Every
// change goes to the model at once; the window keeps no copy of it and is built again from the
// model after each change. The tree and the tables are item models that read the model only for
// the rows shown.
class Tf_tree : public TForm_predek {
    Q_OBJECT

public:
    // Opens the editor of an entity, attribute, relationship or dictionary type modally over the
    // owner and answers whether it changed the object; nothing when the object's kind has no
    // editor.
    using ObjectEditor = std::function<std::optional<bool>(QWidget* owner, TProjekt& model, TBase& object)>;
    // The program's object editors; where there is none a double click only says so in the status
    // line.
    static void SetObjectEditor(ObjectEditor editor);
    static constexpr const char* kNoEditorMessage = "The editor of this object is not available yet.";

    Tf_tree(TGlobal& program, TProjekt& model, QWidget* owner = nullptr);
    ~Tf_tree() override;

    void BuildTree();
    void FillGrids();
    void FillGrid(ExplorerGrid grid);
    // The details table for the node's object; hidden for a node without one.
    void ShowDetails(const QModelIndex& node);

    // What the mouse does on a table: a press on the header of column c, a double click on a
    // row, "Delete line" from the table's popup menu (all on the current row).
    void HeaderPressed(ExplorerGrid grid, int column);
    void EditCurrentRow(ExplorerGrid grid);
    void DeleteCurrentRow(ExplorerGrid grid);

    QTabWidget* Pages() const { return pages_; }
    QTreeView* Tree() const { return tree_; }
    ExplorerTreeModel& TreeModel() const { return *treeModel_; }
    TImpGrid* Details() const { return details_; }
    ExplorerTable* Grid(ExplorerGrid grid) const { return grids_[static_cast<size_t>(grid)]; }
    int SortColumn(ExplorerGrid grid) const { return sortColumns_[static_cast<size_t>(grid)]; }
    QStatusBar* StatusBar() const { return statusBar_; }

private:
    ExplorerTable* MakeGrid(ExplorerGrid grid);
    TBase* CurrentObject(ExplorerGrid grid) const;

    SettingsHive& settings_;
    TProjekt& model_;
    QTabWidget* pages_;
    QSplitter* splitter_;
    QTreeView* tree_;
    ExplorerTreeModel* treeModel_;
    TImpGrid* details_;
    std::array<ExplorerTable*, kExplorerGridCount> grids_{};
    std::array<int, kExplorerGridCount> sortColumns_{};
    QMenu* gridMenu_;
    QStatusBar* statusBar_;
};

// The explorer on the model, shown modally over the owner.
void ShowModelExplorer(TGlobal& program, TProjekt& model, QWidget* owner);

}  // namespace zentaro
