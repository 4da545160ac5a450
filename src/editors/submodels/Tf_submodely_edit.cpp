/*
 * Edits one submodel on the working copy held by SubmodelEditLogic. ShowObject loads the copy into
 * the controls and StoreObject writes them back, on OK and before an unaccepted close. Entity
 * ticks are the exception: they reach the logic the moment they are made. The dialog never writes
 * to the submodel itself; whoever opened it calls Logic().Commit() afterwards.
 */
#include "editors/submodels/Tf_submodely_edit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "model/objects/TSubmodel.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

namespace {

// Restoring and saving the placement must use the same section, or the dialog would not find what
// it saved.
constexpr const char* kSubmodelSection = "editorsubmodels";

// The display switches of the "Settings" group, in their order there.
struct SettingRow {
    const char* caption;
    const char* name;
    // Pointer to member, so one loop can read or write the flag on whichever submodel it is given.
    bool TSubmodel::*field;
};
// The position in this table is also the index into settings_, for building, loading and storing
// alike. A new row needs the array size here raised and room for one more check box there.
constexpr std::array<SettingRow, 9> kSettingRows{{
    {"Straight Relationship Lines", "ch_streightlines", &TSubmodel::STRAIGHTRELATIONSHIPS},
    {"Shadow", "ch_shadowed", &TSubmodel::SHADOW},
    {"Physical View", "ch_fyzicky_pohled", &TSubmodel::PHYSICALVIEW},
    {"Full Rolenames", "ch_fullrolename", &TSubmodel::FULLROLENAME},
    {"Attributes Syntax Highlighting", "ch_TypAtrcolor", &TSubmodel::SYNTAXHIGHLIGHTING},
    {"Display Indexes", "ch_indexy", &TSubmodel::DISPLAYINDEXES},
    {"Display Relationship Names", "ch_relace", &TSubmodel::DISPLAYRELNAMES},
    {"Align in Columns", "ch_AtrAlign", &TSubmodel::ALIGNINCOLUMNS},
    {"Dictionary Types", "ch_ShowDomains", &TSubmodel::DISPLAYUSERTYPE},
}};

// The lower bound is 1, so a stored 0 shows as 1; ShowObject and StoreObject allow for that.
QSpinBox* NamedSpin(QWidget* parent, const char* name, int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(1, maximum);
    return spin;
}

}  // namespace

Tf_submodely_edit::Tf_submodely_edit(TGlobal& program, TProjekt& project, SubmodelPlacements& placements,
                                     TSubmodel& submodel, std::optional<std::vector<int32_t>> preselection,
                                     bool insideList, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(project, placements, submodel, std::move(preselection), insideList, program.ConfirmDiscardEnabled),
      pages_(new QTabWidget(this)) {
    setWindowTitle("Submodel");
    setObjectName("f_submodely_edit");
    auto* top = new QWidget(this);
    auto* nameRow = new QFormLayout(top);
    name_ = NamedEdit(top, "e_nazev");
    nameRow->addRow("Submodel Name", name_);
    pages_->addTab(BuildEntities(), "Entities");
    pages_->addTab(BuildGrid(), "Grid");
    pages_->addTab(BuildAdvanced(), "Advanced");

    QDialogButtonBox* buttons = LayOutEditor(*this, *pages_);
    // Index 0 puts the name row above the pages. The cast relies on LayOutEditor having given the
    // dialog a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, top);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tf_submodely_edit::Ok);
    connect(NamedButton(*buttons, "&Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);

    resize(460, 420);
    RestorePlacement(program_, kSubmodelSection, *this, *pages_);
    // The main model keeps its name and offers no choice of entities. The page is removed only
    // after RestorePlacement, which therefore still works on the full set of pages. removeTab does
    // not delete the page, so entities_ stays valid and FillEntities can still fill it.
    if (logic_.IsMainModel()) {
        name_->setEnabled(false);
        pages_->removeTab(0);
        pages_->setCurrentIndex(0);
    }
    ShowObject();
}

QWidget* Tf_submodely_edit::BuildEntities() {
    auto* page = new QWidget(pages_);
    auto* layout = new QHBoxLayout(page);
    entities_ = new QListWidget(page);
    entities_->setObjectName("chl_entity");
    layout->addWidget(entities_, 1);
    auto* side = new QVBoxLayout;
    struct Choice {
        const char* text;
        const char* name;
        const char* hint;
        void (SubmodelEditLogic::*act)();
    };
    for (const Choice& c :
         {Choice{"S", "sb_selectall", "Select all (tick every line)", &SubmodelEditLogic::CheckAll},
          Choice{"D", "sb_deleteselection", "Deselect all (untick every line)", &SubmodelEditLogic::UncheckAll},
          Choice{"I", "sb_invertselection", "Invert selection (swap every tick)", &SubmodelEditLogic::InvertAll}}) {
        auto* button = new QToolButton(page);
        button->setText(c.text);
        button->setObjectName(c.name);
        button->setToolTip(c.hint);
        side->addWidget(button);
        // Copied out because c refers to an element of a temporary list that is gone after the
        // loop, while the click handler runs much later.
        auto act = c.act;
        // The logic changes all ticks first and the list is then rebuilt from it, so the items are
        // not switched one by one.
        connect(button, &QToolButton::clicked, this, [this, act] {
            (logic_.*act)();
            FillEntities();
        });
    }
    side->addStretch(1);
    layout->addLayout(side);
    // The row is used as the index of the line in the logic, which holds because FillEntities
    // appends the items in the order of logic_.Lines(). Changes made during a fill are ignored,
    // since they come from the logic in the first place.
    connect(entities_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) {
            logic_.SetChecked(static_cast<size_t>(entities_->row(item)), item->checkState() == Qt::Checked);
        }
    });
    return page;
}

QWidget* Tf_submodely_edit::BuildGrid() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    snapToGrid_ = new QCheckBox("Snap to Grid", page);
    snapToGrid_->setObjectName("ch_grid_align");
    showGrid_ = new QCheckBox("Show Grid", page);
    showGrid_->setObjectName("ch_grid_show");
    form->addRow(snapToGrid_);
    form->addRow(showGrid_);
    // The order is size X, size Y, align step X, align step Y. The value array in ShowObject and
    // the setters in StoreObject follow the same order and must be changed together with it.
    gridSpins_ = {NamedSpin(page, "e_grid_roztec_x", 50), NamedSpin(page, "e_grid_roztec_y", 50),
                  NamedSpin(page, "e_aligngridstepx", 5), NamedSpin(page, "e_alignGridStepY", 5)};
    form->addRow("Horizontal in mm", gridSpins_[0]);
    form->addRow("Vertical in mm", gridSpins_[1]);
    // The align steps are kept but not offered.
    gridSpins_[2]->hide();
    gridSpins_[3]->hide();
    return page;
}

QWidget* Tf_submodely_edit::BuildAdvanced() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox("Settings", page);
    auto* rows = new QVBoxLayout(group);
    for (size_t i = 0; i < kSettingRows.size(); ++i) {
        settings_[i] = new QCheckBox(kSettingRows[i].caption, group);
        settings_[i]->setObjectName(kSettingRows[i].name);
        rows->addWidget(settings_[i]);
    }
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

// Needs all pages built, the removed one included, because it fills every control without testing
// for null.
void Tf_submodely_edit::ShowObject() {
    const TSubmodel& s = logic_.Working();
    name_->setText(ToQString(s.NAME));
    snapToGrid_->setChecked(s.SNAPTOGRID);
    showGrid_->setChecked(s.DISPLAYGRID);
    const std::array<int32_t, 4> grid{s.GRIDSIZEX, s.GRIDSIZEY, s.ALIGNGRIDSTEPX, s.ALIGNGRIDSTEPY};
    for (size_t i = 0; i < grid.size(); ++i) {
        gridSpins_[i]->setValue(grid[i]);
        // Reads back what the spin box made of the value instead of keeping the value itself. A
        // stored 0 shows as 1 and a size of 80 shows as 50; remembering 1 or 50 lets StoreObject
        // see that the user changed nothing, so 0 or 80 survives.
        shownGrid_[i] = gridSpins_[i]->value();
    }
    for (size_t i = 0; i < kSettingRows.size(); ++i) {
        settings_[i]->setChecked(s.*kSettingRows[i].field);
    }
    FillEntities();
}

// Rebuilds the list from the logic with filling_ set. Without it, setFlags would already emit
// itemChanged for an item that has no tick yet, and the handler would store the line as unchecked
// before its real state is set.
void Tf_submodely_edit::FillEntities() {
    filling_ = true;
    entities_->clear();
    for (const SubmodelEntityLine& line : logic_.Lines()) {
        auto* item = new QListWidgetItem(ToQString(line.name), entities_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

// Writes only to the working copy, so it can run again after a refused OK or close.
void Tf_submodely_edit::StoreObject() {
    TSubmodel& s = logic_.Working();
    // The text passes through typed_, which Ok() asks afterwards whether something was lost.
    s.NAME = typed_(name_->text());
    s.SNAPTOGRID = snapToGrid_->isChecked();
    s.DISPLAYGRID = showGrid_->isChecked();
    // A value the spin edit could not show (0, or above its range) stays unless the user set one.
    const std::array<void (TSubmodel::*)(int32_t), 4> setters{&TSubmodel::SetGridSizeX, &TSubmodel::SetGridSizeY,
                                                              &TSubmodel::SetAlignGridStepX,
                                                              &TSubmodel::SetAlignGridStepY};
    for (size_t i = 0; i < setters.size(); ++i) {
        if (gridSpins_[i]->value() != shownGrid_[i]) {
            (s.*setters[i])(gridSpins_[i]->value());
        }
    }
    for (size_t i = 0; i < kSettingRows.size(); ++i) {
        s.*kSettingRows[i].field = settings_[i]->isChecked();
    }
}

// The controls are stored first so that the logic judges what is on screen now. If it refuses, the
// dialog stays open with the input intact.
void Tf_submodely_edit::Ok() {
    StoreObject();
    typed_.WarnIfLost(project_.GetPrompt());
    if (logic_.Ok()) {
        accept();
    }
}

// After an accepted OK the controls are already stored and there is nothing left to ask. On any
// other way out they are stored first, so MayClose() decides on the current input; if it refuses,
// the dialog stays open and no placement is saved. The result passed on comes from the logic, not
// from the argument.
void Tf_submodely_edit::done(int result) {
    if (!logic_.Accepted()) {
        StoreObject();
        if (!logic_.MayClose()) {
            return;
        }
    }
    SavePlacement(program_, kSubmodelSection, *this, *pages_);
    TForm_predek::done(logic_.Accepted() ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace zentaro
