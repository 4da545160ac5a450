/*
 * The model explorer window: a tree with a details grid on the first tab and one sortable table
 * per object kind on the others. Selecting a tree node fills the details; in a table, pressing a
 * header sorts, a double click edits and the context menu deletes. Edits and deletions go through
 * the explorer operations, and when these report a change, the tree and every table are rebuilt
 * from the model. The editor itself is a callback installed by SetObjectEditor and shared by all
 * explorer windows. The open tab and the tree width are read in the constructor and written in the
 * destructor.
 */
#include "shell/explorer/Tf_tree.h"

#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "diagram/qt/QtConversions.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/ExplorerTableModel.h"
#include "shell/explorer/ExplorerTreeModel.h"
#include "shell/forms/FormPlacement.h"
#include "shell/logic/explorer/ExplorerDetails.h"
#include "shell/logic/explorer/ExplorerOperations.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

namespace {

constexpr const char* kExplorerSection = "explorer";
constexpr const char* kTreePageValue = "Page";
constexpr const char* kTreeWidthValue = "TreeWidth";
constexpr int kDefaultExplorerWidth = 197;

Tf_tree::ObjectEditor& Editor() {
    // Created at the first call, so an editor can be installed at any point of the program's start
    // without depending on the order of static initialization.
    static Tf_tree::ObjectEditor editor;
    return editor;
}

}  // namespace

void Tf_tree::SetObjectEditor(ObjectEditor editor) {
    Editor() = std::move(editor);
}

Tf_tree::Tf_tree(TGlobal& program, TProjekt& model, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      settings_(program.UserSettings()),
      model_(model),
      pages_(new QTabWidget(this)),
      splitter_(new QSplitter(this)),
      tree_(new QTreeView(this)),
      treeModel_(new ExplorerTreeModel(model, this)),
      details_(new TImpGrid(this)),
      gridMenu_(new QMenu(this)),
      statusBar_(new QStatusBar(this)) {
    setWindowTitle("Model Explorer");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setObjectName("f_tree");

    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setModel(treeModel_);
    details_->setObjectName("grid_details");
    details_->SetColCount(2);
    details_->SetAutoResize(true);
    details_->hide();
    splitter_->addWidget(tree_);
    splitter_->addWidget(details_);
    splitter_->setStretchFactor(1, 1);
    pages_->addTab(splitter_, "Tree");

    // Titles are indexed by the ExplorerGrid value, as are the object names in MakeGrid(), so both
    // lists must follow the order of that enum.
    static const std::array<const char*, kExplorerGridCount> pageTitles = {
        "Entities", "Attributes", "Relationship", "Dictionary", "Indexes", "Alternate Keys"};
    for (int g = 0; g < kExplorerGridCount; ++g) {
        grids_[static_cast<size_t>(g)] = MakeGrid(static_cast<ExplorerGrid>(g));
        pages_->addTab(grids_[static_cast<size_t>(g)], pageTitles[static_cast<size_t>(g)]);
    }

    statusBar_->setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pages_);
    layout->addWidget(statusBar_);
    resize(760, 480);

    // The selection model is created by setModel, so this connection has to come after it; setting
    // another model on the tree would need a new connection.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowDetails(current); });

    // Only the tree is built here. The tables already got their rows when their models were
    // constructed.
    BuildTree();
    details_->AdjustRowHeight();
    for (ExplorerTable* grid : grids_) {
        grid->AdjustRowHeight();
    }

    const FormPlacement placement(settings_, kExplorerSection);
    const int treeWidth = placement.ReadInteger(kTreeWidthValue).value_or(kDefaultExplorerWidth);
    // The details side gets the rest: 197 of 760 pixels leaves 563. A stored width larger than the
    // window would make this negative, so it is held at 1.
    splitter_->setSizes({treeWidth, std::max(1, width() - treeWidth)});
    // A stored page beyond the last tab opens the last one, a negative one the first.
    pages_->setCurrentIndex(std::clamp(placement.ReadInteger(kTreePageValue).value_or(0), 0, pages_->count() - 1));
    CenterOnScreen();
}

Tf_tree::~Tf_tree() {
    // Runs however the window was closed. The child widgets can still be read here, since QWidget
    // deletes them only after this body.
    const FormPlacement placement(settings_, kExplorerSection);
    placement.WriteInteger(kTreePageValue, pages_->currentIndex());
    placement.WriteInteger(kTreeWidthValue, splitter_->sizes().value(0, kDefaultExplorerWidth));
}

ExplorerTable* Tf_tree::MakeGrid(ExplorerGrid grid) {
    static const std::array<const char*, kExplorerGridCount> names = {"grid_ent",  "grid_atr",   "grid_rel",
                                                                      "grid_dict", "grid_index", "grid_AltKeys"};
    auto* table = new ExplorerTable(model_, grid, this);
    table->setObjectName(names[static_cast<size_t>(grid)]);
    table->horizontalHeader()->setSectionsClickable(true);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this, grid](int column) { HeaderPressed(grid, column); });
    connect(table, &QTableView::doubleClicked, this, [this, grid] { EditCurrentRow(grid); });
    connect(table, &QWidget::customContextMenuRequested, this, [this, grid, table](const QPoint& at) {
        // One menu serves all tables. Clearing it removes the action of the previous request,
        // whose handler was bound to another table perhaps.
        gridMenu_->clear();
        connect(gridMenu_->addAction("Delete line"), &QAction::triggered, this,
                [this, grid] { DeleteCurrentRow(grid); });
        // A scroll area reports this position relative to its viewport, so it is mapped from there
        // and not from the table.
        gridMenu_->popup(table->viewport()->mapToGlobal(at));
    });
    return table;
}

void Tf_tree::BuildTree() {
    treeModel_->Refresh();
    // A model reset clears the current node without emitting currentChanged, so ShowDetails()
    // would not run and the old details would stay visible.
    details_->hide();
    // The reset also closes every node; the root is opened again so that its groups show.
    tree_->expand(treeModel_->index(0, 0));
}

void Tf_tree::FillGrids() {
    for (int g = 0; g < kExplorerGridCount; ++g) {
        FillGrid(static_cast<ExplorerGrid>(g));
    }
}

void Tf_tree::FillGrid(ExplorerGrid grid) {
    // The sort column is looked up at each fill, so a rebuild after an edit keeps the order the
    // user chose.
    Grid(grid)->Rows().Fill(SortColumn(grid));
}

void Tf_tree::ShowDetails(const QModelIndex& node) {
    // Nodes without a model object, and an invalid index, give nullptr and hide the grid.
    const TBase* object = treeModel_->Object(node);
    if (object == nullptr) {
        details_->hide();
        return;
    }
    const ExplorerDetailRows rows = BuildDetails(model_, *object);
    details_->ClearCells();
    // One row more than the details for the header, and at least 2: no details give 2 rows, 5
    // details give 6.
    details_->SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    details_->SetCell(0, 0, "Name");
    details_->SetCell(1, 0, "Value");
    for (size_t i = 0; i < rows.size(); ++i) {
        details_->SetCell(0, static_cast<int>(i) + 1, ToQString(rows[i].first));
        details_->SetCell(1, static_cast<int>(i) + 1, ToQString(rows[i].second));
    }
    details_->show();
}

void Tf_tree::HeaderPressed(ExplorerGrid grid, int column) {
    // Without a sort column for this header, the table keeps its order and is not filled again.
    if (const std::optional<int> sort = SortColumnForHeader(grid, column)) {
        sortColumns_[static_cast<size_t>(grid)] = *sort;
        FillGrid(grid);
    }
}

TBase* Tf_tree::CurrentObject(ExplorerGrid grid) const {
    const ExplorerTable& table = *Grid(grid);
    // Objects are found only through column 0. The placeholder row of an empty table gives
    // nullptr, which both callers check.
    return table.Object(0, table.CurrentGridRow());
}

void Tf_tree::EditCurrentRow(ExplorerGrid grid) {
    TBase* object = CurrentObject(grid);
    // Must run before the editor: what it returns is handed to EndObjectEdit() together with the
    // editor's answer.
    const ExplorerEdit edit = object != nullptr ? BeginObjectEdit(*object) : ExplorerEdit{};
    if (edit.kind == ExplorerEdit::Kind::None) {
        return;
    }
    // No value means that no editor is installed or that it does not handle this object, and only
    // the message is shown. A value of false is still passed on to EndObjectEdit().
    const std::optional<bool> changed = Editor() ? Editor()(this, model_, *object) : std::nullopt;
    if (!changed) {
        statusBar_->showMessage(kNoEditorMessage);
        return;
    }
    if (EndObjectEdit(model_, edit, *changed)) {
        BuildTree();
        FillGrids();
    }
}

void Tf_tree::DeleteCurrentRow(ExplorerGrid grid) {
    TBase* object = CurrentObject(grid);
    // After a successful deletion the object is not read again; the tree and all tables are
    // rebuilt, as others may have listed it too.
    if (object != nullptr && DeleteExplorerObject(model_, grid, *object, model_.GetPrompt())) {
        BuildTree();
        FillGrids();
    }
}

void ShowModelExplorer(TGlobal& program, TProjekt& model, QWidget* owner) {
    // Modal and on the stack: the call returns once the window is closed, and the destructor then
    // stores the tab and the tree width.
    Tf_tree explorer(program, model, owner);
    explorer.exec();
}

}  // namespace zentaro
