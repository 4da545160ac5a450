#include "shell/explorer/Tf_tree.h"

#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <utility>

#include "diagram/qt/QtConversions.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/forms/FormPlacement.h"
#include "shell/logic/explorer/ExplorerDetails.h"
#include "shell/logic/explorer/ExplorerOperations.h"
#include "shell/logic/explorer/ExplorerTree.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

namespace {

constexpr const char* kExplorerSection = "explorer";
constexpr const char* kTreePageValue = "Page";
constexpr const char* kTreeWidthValue = "TreeWidth";
constexpr int kDefaultExplorerWidth = 197;
constexpr int kObjectRole = Qt::UserRole + 1;

Tf_tree::ObjectEditor& Editor() {
    static Tf_tree::ObjectEditor editor;
    return editor;
}

// The tree's pictures by ExplorerImage; 5 and 12 are not used.
QIcon TreeIcon(int image) {
    switch (image) {
        case kImageFolder:
            return ThemeIcon("folder", "tree-folder");
        case kImagePrimaryForeignKey:
            return ProgramIcon("tree-primary-foreign-key");
        case kImagePrimaryKey:
            return ProgramIcon("tree-primary-key");
        case kImageForeignKey:
            return ProgramIcon("tree-foreign-key");
        case kImageAttribute:
            return ProgramIcon("tree-attribute");
        case kImageDictionary:
            return ProgramIcon("tree-dictionary");
        case kImagePage:
            return ProgramIcon("tree-page");
        case kImageEntity:
            return ProgramIcon("tree-entity");
        case kImageDependentEntity:
            return ProgramIcon("tree-dependent-entity");
        case kImageIdentifying:
            return ProgramIcon("tree-identifying");
        case kImageNonIdentifying:
            return ProgramIcon("tree-non-identifying");
        case kImageProject:
            return ProgramIcon("tree-project");
        default:
            return {};
    }
}

// Each picture is read once per tree and shared by its nodes.
using TreeIcons = std::map<int, QIcon>;

const QIcon& CachedTreeIcon(TreeIcons& icons, int image) {
    auto found = icons.find(image);
    if (found == icons.end()) {
        found = icons.emplace(image, TreeIcon(image)).first;
    }
    return found->second;
}

void AddNode(QTreeWidgetItem& parent, const ExplorerNode& node, TreeIcons& icons) {
    auto* item = new QTreeWidgetItem(&parent, {ToQString(node.text)});
    item->setIcon(0, CachedTreeIcon(icons, node.image));
    item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(node.object)));
    for (const ExplorerNode& child : node.children) {
        AddNode(*item, child, icons);
    }
}

QStringList ToQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << ToQString(text);
    }
    return list;
}

QStringList WidthList(const std::vector<int>& widths) {
    QStringList list;
    for (int width : widths) {
        list << QString::number(width);
    }
    return list;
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
      tree_(new QTreeWidget(this)),
      details_(new TImpGrid(this)),
      gridMenu_(new QMenu(this)),
      statusBar_(new QStatusBar(this)) {
    setWindowTitle("Model Explorer");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setObjectName("f_tree");

    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_->setObjectName("grid_details");
    details_->SetColCount(2);
    details_->SetAutoResize(true);
    details_->hide();
    splitter_->addWidget(tree_);
    splitter_->addWidget(details_);
    splitter_->setStretchFactor(1, 1);
    pages_->addTab(splitter_, "Tree");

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

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) { ShowDetails(current); });

    BuildTree();
    FillGrids();
    details_->AdjustRowHeight();
    for (TImpGrid* grid : grids_) {
        grid->AdjustRowHeight();
    }

    const FormPlacement placement(settings_, kExplorerSection);
    const int treeWidth = placement.ReadInteger(kTreeWidthValue).value_or(kDefaultExplorerWidth);
    splitter_->setSizes({treeWidth, std::max(1, width() - treeWidth)});
    pages_->setCurrentIndex(std::clamp(placement.ReadInteger(kTreePageValue).value_or(0), 0, pages_->count() - 1));
    CenterOnScreen();
}

Tf_tree::~Tf_tree() {
    const FormPlacement placement(settings_, kExplorerSection);
    placement.WriteInteger(kTreePageValue, pages_->currentIndex());
    placement.WriteInteger(kTreeWidthValue, splitter_->sizes().value(0, kDefaultExplorerWidth));
}

TImpGrid* Tf_tree::MakeGrid(ExplorerGrid grid) {
    const ExplorerGridLayout& layout = GridLayout(grid);
    static const std::array<const char*, kExplorerGridCount> names = {"grid_ent",  "grid_atr",   "grid_rel",
                                                                      "grid_dict", "grid_index", "grid_AltKeys"};
    auto* table = new TImpGrid(this);
    table->setObjectName(names[static_cast<size_t>(grid)]);
    table->SetColCount(static_cast<int>(layout.headers.size()));
    table->SetHeaderCol(ToQStringList(layout.headers));
    table->SetColWidth(WidthList(layout.widths));
    table->SetAutoResize(true);
    table->horizontalHeader()->setSectionsClickable(true);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this, grid](int column) { HeaderPressed(grid, column); });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this, grid] { EditCurrentRow(grid); });
    connect(table, &QWidget::customContextMenuRequested, this, [this, grid, table](const QPoint& at) {
        gridMenu_->clear();
        connect(gridMenu_->addAction("Delete line"), &QAction::triggered, this,
                [this, grid] { DeleteCurrentRow(grid); });
        gridMenu_->popup(table->viewport()->mapToGlobal(at));
    });
    return table;
}

void Tf_tree::BuildTree() {
    tree_->clear();
    details_->hide();
    const ExplorerNode root = BuildExplorerTree(model_);
    auto* rootItem = new QTreeWidgetItem(tree_, {ToQString(root.text)});
    TreeIcons icons;
    rootItem->setIcon(0, CachedTreeIcon(icons, root.image));
    for (const ExplorerNode& child : root.children) {
        AddNode(*rootItem, child, icons);
    }
    rootItem->setExpanded(true);
}

void Tf_tree::FillGrids() {
    for (int g = 0; g < kExplorerGridCount; ++g) {
        FillGrid(static_cast<ExplorerGrid>(g));
    }
}

void Tf_tree::FillGrid(ExplorerGrid grid) {
    TImpGrid& table = *Grid(grid);
    const std::vector<ExplorerGridRow> rows = BuildGridRows(model_, grid, SortColumn(grid));
    table.SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    for (int c = 0; c < table.ColCount(); ++c) {
        table.SetCell(c, 1, QString());
        table.SetObject(c, 1, nullptr);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        table.SetCell(0, r, QString::number(r));
        table.SetObject(0, r, rows[i].object);
        for (size_t c = 0; c < rows[i].cells.size(); ++c) {
            table.SetCell(static_cast<int>(c) + 1, r, ToQString(rows[i].cells[c]));
        }
    }
}

void Tf_tree::ShowDetails(QTreeWidgetItem* node) {
    const TBase* object = node != nullptr ? static_cast<TBase*>(node->data(0, kObjectRole).value<void*>()) : nullptr;
    if (object == nullptr) {
        details_->hide();
        return;
    }
    const ExplorerDetailRows rows = BuildDetails(model_, *object);
    details_->ClearCells();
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
    if (const std::optional<int> sort = SortColumnForHeader(grid, column)) {
        sortColumns_[static_cast<size_t>(grid)] = *sort;
        FillGrid(grid);
    }
}

TBase* Tf_tree::CurrentObject(ExplorerGrid grid) const {
    const TImpGrid& table = *Grid(grid);
    const int row = table.CurrentGridRow();
    return row > 0 ? table.Object(0, row) : nullptr;
}

void Tf_tree::EditCurrentRow(ExplorerGrid grid) {
    TBase* object = CurrentObject(grid);
    const ExplorerEdit edit = object != nullptr ? BeginObjectEdit(*object) : ExplorerEdit{};
    if (edit.kind == ExplorerEdit::Kind::None) {
        return;
    }
    const std::optional<bool> accepted = Editor() ? Editor()(this, model_, *object) : std::nullopt;
    if (!accepted) {
        statusBar_->showMessage(kNoEditorMessage);
        return;
    }
    if (EndObjectEdit(model_, edit, *accepted)) {
        BuildTree();
        FillGrids();
    }
}

void Tf_tree::DeleteCurrentRow(ExplorerGrid grid) {
    TBase* object = CurrentObject(grid);
    if (object != nullptr && DeleteExplorerObject(model_, grid, *object, model_.GetPrompt())) {
        BuildTree();
        FillGrids();
    }
}

void ShowModelExplorer(TGlobal& program, TProjekt& model, QWidget* owner) {
    Tf_tree explorer(program, model, owner);
    explorer.exec();
}

}  // namespace zentaro
