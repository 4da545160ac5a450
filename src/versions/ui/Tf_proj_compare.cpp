/*
 * Runs the dialog that compares the design's model with an older one, taken from a file or from
 * the stored versions. The ComparisonSession does the loading and comparing; a new source or mode
 * goes to the session first, and Refresh then rebuilds the tree, the mode controls and the buttons
 * from it. Tree items point back to the session's nodes, the selected node supplies the grid's
 * rows, and a grid row can be opened in the detail dialog. The report and script buttons pass both
 * models and the changes to the slots of ComparisonDialogs.
 */
#include "versions/ui/Tf_proj_compare.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "diagram/qt/QtConversions.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/common/UiConversions.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/forms/FormPlacement.h"
#include "shell/logic/mainwindow/FileNames.h"
#include "shell/widgets/TImpGrid.h"
#include "versions/comparison/ComparisonGrid.h"
#include "versions/comparison/ComparisonSession.h"
#include "versions/ui/ComparisonEntries.h"
#include "versions/ui/ComparisonIcons.h"
#include "versions/ui/Tf_ProjCompareDetail.h"

namespace zentaro {

namespace {

constexpr int32_t kCompareHelp = 700;
constexpr const char* kCompareSection = "ProjCompare";
// AddNode stores the address of an item's CompareNode under this role, and ShowNode reads it back.
constexpr int kNodeRole = Qt::UserRole + 1;
// The two header rows of the grid: the column titles and the versions' texts.
constexpr int kCompareHeaderRows = 2;
// The mode number is the index into this and the next two arrays, so their order must stay the
// same: 0 is GUID, 1 name, 2 physical name.
const char* const kModeTexts[] = {"Compare according GUID", "Compare according name",
                                  "Compare according physical name"};
const char* const kModeCaptions[] = {"G", "N", "P"};
const char* const kModeHints[] = {"Compare according GUID: pairs the objects of two states of one project",
                                  "Compare according name: pairs the objects of the same name",
                                  "Compare according physical name: pairs the tables and columns of the same "
                                  "physical name"};

const char* RelationPicture(VersionRelation relation) {
    switch (relation) {
        case VersionRelation::Ancestor:
            return "version-ancestor";
        case VersionRelation::Descendant:
            return "version-descendant";
        case VersionRelation::Other:
            break;
    }
    return "version";
}

// CompareColour::None gives an invalid QColor, which AddNode tests for to leave an item in its
// normal look.
QColor CompareColor(CompareColour colour, const QPalette& palette) {
    switch (colour) {
        case CompareColour::ButtonFace:
            return palette.color(QPalette::Button);
        case CompareColour::Window:
            return palette.color(QPalette::Base);
        case CompareColour::Added:
            return QColor(255, 255, 0);
        case CompareColour::Removed:
            return QColor(0, 255, 255);
        case CompareColour::Changed:
            return QColor(0, 255, 0);
        case CompareColour::None:
            break;
    }
    return {};
}

// Cancelling gives an empty string, which OpenOlderVersion takes as no choice.
QString DefaultChooseFile(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, "Open older version", folder);
    dialog.setNameFilters({"Models (*.dm2 *.dmx *.dmr)", "All files (*)"});
    dialog.setDefaultSuffix("dm2");
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

}  // namespace

Tf_proj_compare::Tf_proj_compare(TGlobal& global, IDesignWindow& design, TVerze* version, TListVerze* list,
                                 QWidget* owner)
    : TForm_predek(global.Settings, owner),
      chooseFile(DefaultChooseFile),
      global_(global),
      design_(design),
      session_(std::make_unique<ComparisonSession>(global, design.Project(), version, list)) {
    SetHelpContext(kCompareHelp);
    setWindowTitle(ToQString(session_->Caption()));
    CreateControls();
    for (const ComparisonSession::VersionChoice& choice : session_->Versions()) {
        // The version's id travels as item data: ChooseVersion reads it from the chosen entry and
        // also finds an entry by it.
        versions_->addItem(ProgramIcon(RelationPicture(choice.relation)), ToQString(choice.text), choice.versionId);
    }
    // Adding the first entry makes a combo box select it; -1 undoes this, so no version looks
    // chosen before one is compared. Only a user's choice emits activated, so this starts no
    // comparison.
    versions_->setCurrentIndex(-1);
    versions_->setEnabled(session_->VersionMode());
    // Nothing is loaded yet: the mode is set without a comparison.
    SetMode(session_->Mode());
    // The default size is set before Restore, so that a restored placement has the last word.
    resize(820, 560);
    FormPlacement(global_.UserSettings(), kCompareSection).Restore(*this);
}

void Tf_proj_compare::done(int result) {
    FormPlacement(global_.UserSettings(), kCompareSection).Save(*this);
    TForm_predek::done(result);
}

// Defined here, where ComparisonSession is a complete type, as its unique_ptr needs to delete it.
Tf_proj_compare::~Tf_proj_compare() = default;

void Tf_proj_compare::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    // Each call appends its button to the row at once, so the order of the calls is the order on
    // screen.
    const auto toolButton = [this, buttons](const QIcon& icon, const QString& text, const char* tip) {
        auto* button = new QToolButton(this);
        button->setIcon(icon);
        button->setText(text);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        buttons->addWidget(button);
        return button;
    };
    open_ = toolButton(ThemeIcon("document-open", "open"), QString(), "Open older version");
    html_ = toolButton(ProgramIcon("html"), QString(), "HTML Report");
    rtf_ = toolButton(ProgramIcon("rtf"), QString(), "RTF report");
    QToolButton* close = toolButton(ThemeIcon("window-close", "exit"), QString(), "Close");
    run_ = toolButton(ThemeIcon("system-run", "generate"), QString(), "Altering scripts");
    // Visibility is settled once here; UpdateButtons later changes only whether the button is
    // enabled.
    run_->setVisible(global_.Settings.ExpertsOnly);
    buttons->addSpacing(8);

    QToolButton* modeMenuButton = toolButton(ProgramIcon("compare"), QString(), "Compare according");
    modeMenuButton->setPopupMode(QToolButton::InstantPopup);
    auto* modeMenu = new QMenu(modeMenuButton);
    modeItems_ = new QActionGroup(this);
    modeButtons_ = new QButtonGroup(this);
    // Each mode gets a menu item and a button that do the same. They are connected to triggered
    // and clicked, which setChecked does not emit, so UpdateModeControls can set the checks
    // without calling SetMode again. The items must be added in mode order, because ModeItem finds
    // them by position.
    for (uint8_t mode = 0; mode < 3; ++mode) {
        QAction* item = modeMenu->addAction(kModeTexts[mode]);
        item->setCheckable(true);
        item->setData(mode);
        modeItems_->addAction(item);
        connect(item, &QAction::triggered, this, [this, mode] { SetMode(mode); });
        QToolButton* button = toolButton(QIcon(), kModeCaptions[mode], kModeHints[mode]);
        button->setCheckable(true);
        modeButtons_->addButton(button, mode);
        connect(button, &QToolButton::clicked, this, [this, mode] { SetMode(mode); });
    }
    modeMenuButton->setMenu(modeMenu);
    buttons->addSpacing(8);
    QToolButton* help = toolButton(ThemeIcon("help-contents", "help"), QString(), "Help");
    templates_ = toolButton(ProgramIcon("templates"), QString(), "Templates Editor");
    versions_ = new QComboBox(this);
    versions_->setMaxVisibleItems(20);
    versions_->setMinimumContentsLength(16);
    versions_->setToolTip("Stored version");
    buttons->addWidget(versions_);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(splitter);
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_ = new TImpGrid(splitter);
    grid_->SetColCount(3);
    grid_->SetHeaderCol({QString(), "Old", "New"});
    grid_->SetColWidth({"150", "220", "220"});
    grid_->AdjustRowHeight();
    grid_->SetAutoResize(true);
    grid_->setWordWrap(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 560});
    layout->addWidget(splitter, 1);

    connect(open_, &QToolButton::clicked, this, &Tf_proj_compare::OpenOlderVersion);
    // The slot is passed as a pointer to member and read at the click, so the dialog in it at that
    // moment is run. An empty slot or a missing old model makes the click do nothing.
    const auto runEntry = [this](ComparisonEntries::Dialog ComparisonEntries::*slot) {
        const ComparisonEntries::Dialog& dialog = ComparisonDialogs().*slot;
        if (dialog && session_->OldLoaded()) {
            dialog(this, *session_->OldModel(), session_->NewModel(), session_->Changes());
        }
    };
    connect(html_, &QToolButton::clicked, this, [runEntry] { runEntry(&ComparisonEntries::htmlReport); });
    connect(rtf_, &QToolButton::clicked, this, [runEntry] { runEntry(&ComparisonEntries::rtfReport); });
    connect(run_, &QToolButton::clicked, this, [runEntry] { runEntry(&ComparisonEntries::alterScript); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    connect(help, &QToolButton::clicked, this, [this] { ShowHelp(); });
    connect(templates_, &QToolButton::clicked, this, &Tf_proj_compare::OpenTemplatesEditor);
    connect(versions_, &QComboBox::activated, this, &Tf_proj_compare::ChooseVersion);
    // Clearing and filling the tree also changes the current item. BuildTree mutes this handler
    // meanwhile and calls ShowNode itself at the end.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!buildingTree_) {
            ShowNode();
        }
    });
    // The table counts its rows without the column titles, while the grid's own numbers include
    // them: table row 0 is grid row 1.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowDetail(row + 1); });
    grid_->installEventFilter(this);
}

bool Tf_proj_compare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ShowDetail(grid_->CurrentGridRow());
            // Reporting the key as handled keeps it from the grid and from the dialog, where Enter
            // would press a default button.
            return true;
        }
    }
    return TForm_predek::eventFilter(watched, event);
}

bool Tf_proj_compare::CanOpenTemplatesEditor() const {
    return static_cast<bool>(DesignDialogs().templatesEditor);
}

void Tf_proj_compare::OpenTemplatesEditor() {
    if (CanOpenTemplatesEditor()) {
        DesignDialogs().templatesEditor(design_);
    }
}

QToolButton* Tf_proj_compare::ModeButton(uint8_t mode) const {
    return qobject_cast<QToolButton*>(modeButtons_->button(mode));
}

QAction* Tf_proj_compare::ModeItem(uint8_t mode) const {
    // A mode beyond the items gives nullptr, as ModeButton does for an id its group does not know.
    return mode < modeItems_->actions().size() ? modeItems_->actions()[mode] : nullptr;
}

QString Tf_proj_compare::ChooseFile() {
    // The model's own folder first: an older copy of a model usually lies beside it.
    const std::filesystem::path& model = design_.Project().FileName;
    // A model without a file name contributes an empty path as the first candidate; the settings'
    // folder and the home folder follow.
    const std::filesystem::path folder = FirstExistingFolder(
        {model.empty() ? model : model.parent_path(), global_.Settings.files, QDir::homePath().toStdString()});
    return chooseFile(this, FromUtf8(folder.string()));
}

void Tf_proj_compare::OpenOlderVersion() {
    const QString file = ChooseFile();
    // After a cancel or a failed load the tree is not rebuilt. Its items still point to the
    // session's nodes, so this relies on a failed load leaving those nodes in place.
    if (file.isEmpty() || !session_->OpenAndCompare(std::filesystem::path(file.toStdString()))) {
        return;
    }
    // A model from a file has no entry among the stored versions, so none may stay selected.
    versions_->setCurrentIndex(-1);
    Refresh();
}

void Tf_proj_compare::ChooseVersion(int index) {
    if (index >= 0 && session_->CompareWithVersion(versions_->itemData(index).toInt())) {
        Refresh();
        return;
    }
    // A version that could not be read leaves the previous choice.
    versions_->setCurrentIndex(versions_->findData(session_->ChosenVersion()));
}

// The controls are set from the session's mode afterwards, not from the argument, so they show the
// mode the session really holds.
void Tf_proj_compare::SetMode(uint8_t mode) {
    session_->SetMode(mode);
    Refresh();
}

// Must follow each session call that remakes the comparison, since the old tree items hold
// addresses of the previous nodes.
void Tf_proj_compare::Refresh() {
    BuildTree();
    UpdateModeControls();
    UpdateButtons();
}

void Tf_proj_compare::BuildTree() {
    // The node shown before is shown again where the new tree has it (by the texts of its path).
    QStringList path;
    // Climbing from the item to its root and prepending gives the path from the top down; for C
    // below B below A it is A, B, C. On the first build it is empty.
    for (const QTreeWidgetItem* item = tree_->currentItem(); item != nullptr; item = item->parent()) {
        path.prepend(item->text(0));
    }
    buildingTree_ = true;
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    for (const CompareNode& root : session_->Tree()) {
        AddNode(nullptr, root);
    }
    tree_->expandAll();
    // The search starts at the invisible root, whose children are the top-level items. With no
    // earlier selection it stays nullptr and the loop has nothing to do.
    QTreeWidgetItem* found = path.isEmpty() ? nullptr : tree_->invisibleRootItem();
    for (const QString& text : path) {
        QTreeWidgetItem* parent = found;
        found = nullptr;
        // The first child with the text wins, so among siblings of the same text the earliest one
        // is selected.
        for (int i = 0; i < parent->childCount() && found == nullptr; ++i) {
            found = parent->child(i)->text(0) == text ? parent->child(i) : nullptr;
        }
        // One missing step gives up the whole path: if C is gone from A, B, C, nothing is
        // selected, not B.
        if (found == nullptr) {
            break;
        }
    }
    tree_->setCurrentItem(found);
    tree_->setUpdatesEnabled(true);
    buildingTree_ = false;
    ShowNode();
}

void Tf_proj_compare::AddNode(QTreeWidgetItem* parent, const CompareNode& node) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, ToQString(node.text));
    item->setIcon(0, icons_.Of(node.picture));
    // Only the address is stored. The nodes must therefore live in the session and not move while
    // the items exist; a temporary copy of the tree would leave dangling pointers.
    item->setData(0, kNodeRole, QVariant::fromValue(static_cast<const void*>(&node)));
    if (const QColor colour = CompareColor(node.colour, palette()); colour.isValid()) {
        item->setBackground(0, colour);
        // The text is fixed to black along with the background, so that a dark palette's light
        // text does not fade on the bright colours.
        item->setForeground(0, QColor(Qt::black));
    }
    for (const CompareNode& child : node.children) {
        AddNode(item, child);
    }
}

void Tf_proj_compare::ShowNode() {
    const QTreeWidgetItem* current = tree_->currentItem();
    const auto* node = current != nullptr
                           ? static_cast<const CompareNode*>(current->data(0, kNodeRole).value<const void*>())
                           : nullptr;
    // Without a node a single default row is used, so the grid keeps one row below its headers.
    const std::vector<GridRow> rows =
        node != nullptr ? ComparisonGrid(*node, session_->Changes()) : std::vector<GridRow>(1);
    // The rows are made anew, so that no colour of the previous node stays.
    grid_->setRowCount(0);
    // Five rows give seven grid rows, the contents starting at grid row 2.
    grid_->SetRowCount(kCompareHeaderRows + static_cast<int>(rows.size()));
    // SetCell and SetCellColor take the column first, whereas rows below is indexed by row first.
    grid_->SetCell(1, 1, ToQString(session_->OldVersionText()));
    grid_->SetCell(2, 1, ToQString(session_->NewVersionText()));
    for (int column = 0; column < 3; ++column) {
        grid_->SetCellColor(column, 1, palette().color(QPalette::Button));
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = kCompareHeaderRows + static_cast<int>(r);
        for (int column = 0; column < 3; ++column) {
            const GridCell& cell = rows[r][column];
            grid_->SetCell(column, row, ToQString(cell.text));
            grid_->SetCellColor(column, row, CompareColor(cell.colour, palette()));
        }
    }
    FitLabelColumn();
}

void Tf_proj_compare::FitLabelColumn() {
    // A label the first column cuts ("Table customer: Role au...") widens it, up to half the grid;
    // a width the user gave it stays when it is wide enough.
    const int current = grid_->columnWidth(0);
    const QFontMetrics metrics(grid_->font());
    int wanted = current;
    for (int row = kCompareHeaderRows; row < grid_->RowCount(); ++row) {
        // Two average characters are added as a margin around the text.
        wanted = std::max(wanted, metrics.horizontalAdvance(grid_->Cell(0, row)) + 2 * metrics.averageCharWidth());
    }
    // With a column of 150 and a viewport of 600, a label needing 380 gets 300. A column already
    // 350 wide raises the limit to 350, so the result is not below the current width.
    wanted = std::min(wanted, std::max(current, grid_->viewport()->width() / 2));
    if (wanted > current) {
        grid_->setColumnWidth(0, wanted);
        grid_->ResizeColumns();
    }
}

void Tf_proj_compare::UpdateModeControls() {
    const uint8_t mode = session_->Mode();
    for (uint8_t m = 0; m < 3; ++m) {
        ModeButton(m)->setChecked(m == mode);
        ModeItem(m)->setChecked(m == mode);
    }
    // Mode 0 is the GUID comparison, so its button and menu item are enabled or disabled together.
    const bool guid = session_->GuidEnabled();
    ModeButton(0)->setEnabled(guid);
    ModeItem(0)->setEnabled(guid);
}

// A slot filled later shows in its button only at the next Refresh, as the slots are looked at
// here.
void Tf_proj_compare::UpdateButtons() {
    const bool loaded = session_->OldLoaded();
    html_->setEnabled(loaded && static_cast<bool>(ComparisonDialogs().htmlReport));
    rtf_->setEnabled(loaded && static_cast<bool>(ComparisonDialogs().rtfReport));
    run_->setEnabled(loaded && static_cast<bool>(ComparisonDialogs().alterScript));
    templates_->setEnabled(CanOpenTemplatesEditor());
}

void Tf_proj_compare::ShowDetail(int gridRow) {
    // Grid row 0 holds the column titles and is refused; row 1 with the versions' texts is
    // accepted like the rows below it.
    if (gridRow < 1 || gridRow >= grid_->RowCount()) {
        return;
    }
    Tf_ProjCompareDetail detail(global_.Settings, global_.UserSettings(), grid_->Cell(0, gridRow),
                                grid_->Cell(1, gridRow), grid_->Cell(2, gridRow), this);
    // Runs modally, so the dialog on the stack lives until the user closes it.
    detail.exec();
}

}  // namespace zentaro
