/*
 * Lists the dictionary's types and lets the user add, edit, delete, sort, load and save them.
 * Tf_dict_logic's working types are the data; the grid is rebuilt from them by FillGrid after a
 * change, with a pointer to the type kept in each row. Buttons act on the current row through
 * SelectedType. Closing goes through done, where the logic may refuse it and decides whether the
 * result counts as accepted.
 */
#include "editors/dictionary/Tf_dict.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "diagram/qt/window/SaveFileDialog.h"
#include "editors/common/NamedControls.h"
#include "editors/dictionary/Tf_slov_edit.h"
#include "model/objects/TDict_item.h"
#include "project/settings/TGlobal.h"
#include "shell/design/DesignEntries.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

// Holds the sort column alone.
constexpr const char* kDictListSection = "EditorDict";
// The list's place and size: its sort column's section is the item dialog's but for letter case,
// and the item dialog keeps its own placement there.
constexpr const char* kDictListPlacementSection = "EditorDictList";
// The to-do list of the dictionary as a whole.
constexpr int32_t kDictionaryToDoKind = 3;

}  // namespace

// The files_ pointer is taken from ownFiles_, so ownFiles_ must be declared before it in the
// class. FillGrid comes last, as it needs the sort column, the grid and the Edit and Delete
// buttons.
Tf_dict::Tf_dict(TGlobal& program, TProjekt& project, bool fromAttribute, int32_t selectId, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(project, fromAttribute, selectId, program.ConfirmDiscardEnabled),
      ownFiles_(std::make_unique<DialogFileChooser>(this)),
      files_(ownFiles_.get()),
      grid_(new QTreeWidget(this)) {
    setWindowTitle("Dictionary");
    setObjectName("f_dict");
    grid_->setObjectName("Grid1");
    grid_->setRootIsDecorated(false);
    grid_->setHeaderLabels({"Name", "Physical Name", "Data Type"});
    grid_->setColumnWidth(0, 150);
    grid_->setColumnWidth(1, 150);
    grid_->header()->setSectionsClickable(true);
    connect(grid_->header(), &QHeaderView::sectionClicked, this, &Tf_dict::SortBy);
    connect(grid_, &QTreeWidget::itemDoubleClicked, this, &Tf_dict::Edit);
    connect(grid_, &QTreeWidget::currentItemChanged, this, &Tf_dict::UpdateRowButtons);

    auto* side = new QDialogButtonBox(Qt::Vertical, this);
    connect(NamedButton(*side, "&Add", "b_add"), &QPushButton::clicked, this, &Tf_dict::Add);
    edit_ = NamedButton(*side, "&Edit", "b_edit");
    connect(edit_, &QPushButton::clicked, this, &Tf_dict::Edit);
    remove_ = NamedButton(*side, "&Delete", "b_delete");
    connect(remove_, &QPushButton::clicked, this, &Tf_dict::Delete);
    QPushButton* ok = NamedButton(*side, "&OK", "b_ok");
    connect(ok, &QPushButton::clicked, this, &Tf_dict::Ok);
    connect(NamedButton(*side, "&Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* load = NamedButton(*side, "&Load", "b_load");
    connect(load, &QPushButton::clicked, this, &Tf_dict::LoadFile);
    QPushButton* save = NamedButton(*side, "&Save", "b_save");
    connect(save, &QPushButton::clicked, this, &Tf_dict::SaveFile);
    toDo_ = NamedButton(*side, "To-Do list", "b_todo");
    connect(toDo_, &QPushButton::clicked, this, &Tf_dict::ShowToDoList);
    // Loading and saving whole files is off when the dictionary was opened from an attribute.
    for (QPushButton* button : {load, save}) {
        button->setEnabled(!fromAttribute);
    }
    // Needs a registered to-do dialog, and stays off while a to-do list is already open.
    toDo_->setEnabled(DesignDialogs().showToDoList && !program.ToDoOpen);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(side);

    resize(640, 360);
    FormPlacement(program_.UserSettings(), kDictListPlacementSection).Restore(*this);
    // The stored number is clamped to the three columns: a 7 becomes 2, a missing value 0.
    sortColumn_ = std::clamp(
        FormPlacement(program_.UserSettings(), kDictListSection).ReadInteger("SortColumn").value_or(0), 0, 2);
    FillGrid();
}

Tf_dict::~Tf_dict() = default;

// Rebuilds the rows and keeps the selection. The first call looks for the type with the initial
// selection's id; later calls stay with the row the user is on.
void Tf_dict::FillGrid() {
    // Must be read before the grid is cleared, since the pointer is kept in the current item.
    const TDict_item* selected = SelectedType();
    if (!filled_) {
        for (const auto& type : logic_.WorkingTypes()) {
            if (type->ID == logic_.InitialSelection()) {
                selected = type.get();
            }
        }
        filled_ = true;
    }
    grid_->clear();
    for (const DictRow& row : logic_.Rows(sortColumn_)) {
        auto* item =
            new QTreeWidgetItem(grid_, {ToQString(row.name), ToQString(row.physicalName), ToQString(row.dataType)});
        // SelectedType and SelectType read the pointer from this same column and role.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(row.type)));
    }
    grid_->header()->setSortIndicator(sortColumn_, Qt::AscendingOrder);
    grid_->header()->setSortIndicatorShown(true);
    SelectType(selected);
    UpdateRowButtons();
}

void Tf_dict::UpdateRowButtons() {
    const bool selected = SelectedType() != nullptr;
    edit_->setEnabled(logic_.MayEdit(selected));
    remove_->setEnabled(logic_.MayDelete(selected));
}

TDict_item* Tf_dict::SelectedType() const {
    QTreeWidgetItem* item = grid_->currentItem();
    return item != nullptr ? static_cast<TDict_item*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// The pointer is compared and not followed, so a type that is no longer listed, or null, falls
// back to the first row. An empty grid is left without a selection.
void Tf_dict::SelectType(const TDict_item* type) {
    for (int i = 0; i < grid_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = grid_->topLevelItem(i);
        if (item->data(0, Qt::UserRole).value<void*>() == type) {
            grid_->setCurrentItem(item);
            return;
        }
    }
    if (grid_->topLevelItemCount() > 0) {
        grid_->setCurrentItem(grid_->topLevelItem(0));
    }
}

// The column is saved at once, so it stays even if the dialog is cancelled. The order is ascending
// whichever header is clicked; a second click on the same one does not reverse it.
void Tf_dict::SortBy(int column) {
    sortColumn_ = column;
    FormPlacement(program_.UserSettings(), kDictListSection).WriteInteger("SortColumn", column);
    FillGrid();
}

// The item dialog gets a callback for refreshing this list while it is still open. The list is
// filled again after it closes, whether or not it reports a change.
void Tf_dict::Add() {
    Tf_slov_edit item(
        program_, project_, logic_, [this] { FillGrid(); }, this);
    item.exec();
    if (item.Changed()) {
        logic_.SetChanged();
    }
    FillGrid();
}

// Takes the current row, so a double click and the Edit button share it; without a row it does
// nothing.
void Tf_dict::Edit() {
    TDict_item* type = SelectedType();
    if (type == nullptr) {
        return;
    }
    Tf_slov_edit item(
        program_, project_, *type, logic_, [this] { FillGrid(); }, this);
    item.exec();
    if (item.Changed()) {
        logic_.SetChanged();
    }
    FillGrid();
}

// The rows are rebuilt only if the logic reports the deletion as done.
void Tf_dict::Delete() {
    if (const TDict_item* type = SelectedType(); type != nullptr && logic_.Delete(*type)) {
        FillGrid();
    }
}

// When the logic refuses, the dialog stays open with the working types as they are.
void Tf_dict::Ok() {
    if (logic_.Ok()) {
        accept();
    }
}

void Tf_dict::SaveFile() {
    const std::filesystem::path file =
        files_->ChooseSaveFile({"", "Dictionary (*.dd2);;Any file (*)", "dd2", "Dictionary.dd2"});
    if (!file.empty()) {
        logic_.SaveToFile(file);
    }
}

// An empty path or a failed load leaves the grid as it was.
void Tf_dict::LoadFile() {
    const std::filesystem::path file = files_->ChooseOpenFile({"", "Dictionaries (*.dd2);;All files (*)", "dd2", {}});
    if (!file.empty() && logic_.LoadFromFile(file)) {
        FillGrid();
    }
}

void Tf_dict::ShowToDoList() {
    if (DesignDialogs().showToDoList) {
        DesignDialogs().showToDoList(this, project_, kDictionaryToDoKind, 0);
    }
}

// QDialog's accept, reject and window close all end here, so returning early keeps the dialog
// open. The logic's Accepted decides the result, not the argument: done with Accepted still ends
// as Rejected if the logic has not accepted. The placement is saved once closing is certain, on
// Cancel too.
void Tf_dict::done(int result) {
    if (!logic_.MayClose()) {
        return;
    }
    FormPlacement(program_.UserSettings(), kDictListPlacementSection).Save(*this);
    TForm_predek::done(logic_.Accepted() ? QDialog::Accepted : QDialog::Rejected);
    // Changes count only together with an accepted close; a cancelled dialog reports none.
    SetChanged(logic_.Changed() && logic_.Accepted());
}

bool ShowDictionary(TGlobal& program, QWidget* owner, TProjekt& project, bool fromAttribute, int32_t selectId) {
    Tf_dict dictionary(program, project, fromAttribute, selectId, owner);
    dictionary.exec();
    return dictionary.Accepted();
}

}  // namespace zentaro
