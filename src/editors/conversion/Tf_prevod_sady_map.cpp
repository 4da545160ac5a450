/*
 * Edits how the data types of one database map to those of another. The two lists choose the
 * source and target in the logic, and the tree shows the logic's lines, with tree row i standing
 * for line i. Every edit goes to the logic first, through the delegate or the tick handler, and
 * ShowLine then draws the line again from what the logic holds. The filling_ flag tells the tree's
 * own updates apart from the user's ticks.
 */
#include "editors/conversion/Tf_prevod_sady_map.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "diagram/qt/QtConversions.h"
#include "editors/common/NamedControls.h"
#include "editors/logic/conversion/ConversionMapSetup.h"
#include "project/settings/TGlobal.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr int32_t kSetupHelpContext = 1160;
constexpr const char* kSetupSection = "MapDataTypes";
// The order must match the header labels set in the constructor, since the values serve as the
// tree's column numbers.
enum MapColumn { kChangeColumn, kFromColumn, kToColumn, kLengthColumn, kScaleColumn };

// Change and From have no cell, which makes them read-only for the delegate: From is never edited,
// and Change is a check box.
std::optional<ConversionMapSetup::Cell> CellOfColumn(int column) {
    switch (column) {
        case kToColumn:
            return ConversionMapSetup::Cell::To;
        case kLengthColumn:
            return ConversionMapSetup::Cell::Length;
        case kScaleColumn:
            return ConversionMapSetup::Cell::Scale;
        default:
            return std::nullopt;
    }
}

// The in-place editors: a list of the target's types for "To", a line for the sizes; what the
// setup refuses leaves the cell as it was.
class ConversionMapDelegate : public QStyledItemDelegate {
public:
    ConversionMapDelegate(ConversionMapSetup& logic, std::function<void(int line)> changed, QObject* parent)
        : QStyledItemDelegate(parent), logic_(logic), changed_(std::move(changed)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const std::optional<ConversionMapSetup::Cell> cell = CellOfColumn(index.column());
        // A null editor keeps the view from opening one. The logic is asked at each attempt, so a
        // cell can become editable or stop being so between two edits.
        if (!cell || !logic_.CanEdit(index.row(), *cell)) {
            return nullptr;
        }
        if (*cell == ConversionMapSetup::Cell::To) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName("ed_to");
            combo->setMaxVisibleItems(15);
            // The names keep the logic's order, because setModelData passes back the position in
            // this list and not the name.
            for (const std::string& name : logic_.TargetTypeNames()) {
                combo->addItem(ToQString(name));
            }
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        edit->setObjectName("ed_size");
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(logic_.TargetTypeIndex(index.row()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(index.data().toString());
            // With everything selected, the first key typed replaces the old size.
            edit->selectAll();
        }
    }
    // Writes to the logic and leaves the item model alone; the tree's text changes only through
    // the callback at the end.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            logic_.ChooseTargetType(index.row(), combo->currentIndex());
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // The cell is present here, as createEditor makes a line edit only for a column that
            // has one.
            logic_.SetSize(index.row(), *CellOfColumn(index.column()), FromQString(edit->text()));
        }
        // Runs after a refused value too, so the line shows again what the logic kept.
        changed_(index.row());
    }

private:
    ConversionMapSetup& logic_;
    std::function<void(int line)> changed_;
};

void FillDefinitionCombo(QComboBox& combo, const std::vector<DefinitionChoice>& choices, int32_t chosen) {
    for (const DefinitionChoice& choice : choices) {
        combo.addItem(ToQString(choice.name), choice.id);
    }
    // findData answers -1 for an id that is not in the list, and max(0, -1) = 0 then picks the
    // first entry.
    combo.setCurrentIndex(std::max(0, combo.findData(chosen)));
}

}  // namespace

Tf_prevod_sady_map::Tf_prevod_sady_map(TGlobal& program, int32_t targetId, int32_t sourceId, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      logic_(std::make_unique<ConversionMapSetup>(program.Definitions(), program.GetPrompt(), targetId, sourceId)),
      source_(new QComboBox(this)),
      target_(new QComboBox(this)),
      tree_(new QTreeWidget(this)) {
    setWindowTitle("Database Conversion Setup");
    setObjectName("f_prevod_sady_map");
    SetHelpContext(kSetupHelpContext);
    source_->setObjectName("cb_from");
    target_->setObjectName("cb_to");
    FillDefinitionCombo(*source_, logic_->Sources(), logic_->SourceId());
    FillDefinitionCombo(*target_, logic_->Targets(), logic_->TargetId());
    // Connected after both lists are filled, so filling them does not call the logic or build the
    // tree early. Later changes must tell the logic first, because FillTree reads its lines.
    connect(source_, &QComboBox::currentIndexChanged, this, [this] {
        logic_->ChooseSource(source_->currentData().toInt());
        FillTree();
    });
    connect(target_, &QComboBox::currentIndexChanged, this, [this] {
        logic_->ChooseTarget(target_->currentData().toInt());
        FillTree();
    });

    tree_->setObjectName("tree");
    tree_->setRootIsDecorated(false);
    tree_->setHeaderLabels({"Change", "From", "To", "Length", "Dec."});
    tree_->header()->resizeSection(kChangeColumn, 60);
    tree_->header()->resizeSection(kFromColumn, 160);
    tree_->header()->resizeSection(kToColumn, 160);
    tree_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed);
    // The tree owns the delegate, and the callback redraws just the edited line, leaving the other
    // items and the current row untouched.
    tree_->setItemDelegate(new ConversionMapDelegate(
        *logic_, [this](int line) { ShowLine(line); }, tree_));
    // itemChanged also fires when the program sets a cell, so changes made while filling_ is set
    // are ignored. Changes in the other columns come from the delegate and are already stored.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (filling_ || column != kChangeColumn) {
            return;
        }
        const int line = tree_->indexOfTopLevelItem(item);
        // Read before ShowLine, which sets the check box again from the logic.
        const bool ticked = item->checkState(kChangeColumn) == Qt::Checked;
        logic_->SetChanged(line, ticked);
        ShowLine(line);
        if (ticked) {
            // A tick leads straight to choosing the target type. The editor is opened after
            // SetChanged, since createEditor asks the logic whether the cell may be edited.
            tree_->setCurrentItem(item, kToColumn);
            tree_->editItem(item, kToColumn);
        }
    });

    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "OK", "b_ok"), &QPushButton::clicked, this, &Tf_prevod_sady_map::Ok);
    connect(NamedButton(*buttons, "Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    connect(NamedButton(*buttons, "Help", "b_help"), &QPushButton::clicked, this, [this] { ShowHelp(); });
    // Enter ends a cell's edit and must not close the dialog: no button is the default.
    for (QPushButton* button : buttons->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }

    auto* form = new QFormLayout;
    form->addRow("Convert from", source_);
    form->addRow("Convert to", target_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);
    resize(560, 440);
    // A stored placement replaces the default size set just before it.
    FormPlacement(program_.UserSettings(), kSetupSection).Restore(*this);
    FillTree();
}

Tf_prevod_sady_map::~Tf_prevod_sady_map() = default;

void Tf_prevod_sady_map::FillTree() {
    filling_ = true;
    tree_->clear();
    const std::vector<ConversionMapLine> lines = logic_->Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* item = new QTreeWidgetItem(tree_);
        // Flags hold for the whole row, so ItemIsEditable covers all its columns and the delegate
        // narrows editing down to the permitted cells.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        ShowLine(static_cast<int>(i));
    }
    filling_ = false;
}

// Takes a line number from the tree or the delegate and ignores one that has no item or no line.
// topLevelItem answers null for a negative number as well, so the index below is in range.
void Tf_prevod_sady_map::ShowLine(int line) {
    QTreeWidgetItem* item = tree_->topLevelItem(line);
    const std::vector<ConversionMapLine> lines = logic_->Lines();
    if (item == nullptr || line >= static_cast<int>(lines.size())) {
        return;
    }
    const ConversionMapLine& shown = lines[static_cast<size_t>(line)];
    // The earlier value is put back at the end instead of false: called from FillTree the flag
    // stays true for the next line, called after an edit it returns to false. Without the flag,
    // setting the check box would run the tick handler again.
    const bool filling = filling_;
    filling_ = true;
    item->setCheckState(kChangeColumn, shown.changed ? Qt::Checked : Qt::Unchecked);
    item->setText(kFromColumn, ToQString(shown.from));
    item->setText(kToColumn, ToQString(shown.to));
    item->setText(kLengthColumn, ToQString(shown.length));
    item->setText(kScaleColumn, ToQString(shown.scale));
    filling_ = filling;
}

void Tf_prevod_sady_map::Ok() {
    // A file that could not be written was reported; the choices are kept for the next save.
    logic_->Ok();
    SetChanged(true);
    accept();
}

// Both accept and reject end here, so the window's placement is saved on Cancel too.
void Tf_prevod_sady_map::done(int result) {
    FormPlacement(program_.UserSettings(), kSetupSection).Save(*this);
    TForm_predek::done(result);
}

void ShowConversionSetup(TGlobal& program, QWidget* owner) {
    // No definitions given: each list starts on its first line.
    Tf_prevod_sady_map setup(program, 0, 0, owner);
    setup.exec();
}

}  // namespace zentaro
