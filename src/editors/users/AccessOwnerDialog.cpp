/*
 * Edits one user or role together with its permissions and memberships. All data passes through
 * edit_: ShowObject loads it from the working copy and fills the controls, and ReadControls brings
 * the controls back. Permissions are the exception, as clicks change the rows in edit_ directly.
 * On acceptance CanAccept reads and checks the form, StoreObject writes it to the working copy,
 * and Commit lets edit_ finish after the base form.
 */
#include "editors/users/AccessOwnerDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "editors/common/TypedText.h"
#include "editors/logic/users/PermissionGrid.h"
#include "editors/users/PermissionDelegate.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

namespace {

// Counted in QString characters before conversion: of a text with 9500, the first 9000 are kept
// and the rest is dropped.
constexpr int kOwnerMemoLimit = 9000;

// A line edit that reports when it gets the focus.
class FocusEdit : public QLineEdit {
public:
    std::function<void()> onFocus;
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        // The callback runs before the normal focus handling, so when the user tabs into the
        // field, the text it has just filled in is what gets selected. It may be unset.
        if (onFocus) {
            onFocus();
        }
        QLineEdit::focusInEvent(event);
    }
};

}  // namespace

// edit_ must be initialised before section_, which asks it whether a user or a role is being
// edited.
AccessOwnerDialog::AccessOwnerDialog(TGlobal& program, TProjekt& project, AccessLists& lists, QWidget* owner)
    : TForm_predek_edit(program, owner),
      program_(program),
      edit_(project, lists),
      section_(edit_.IsUser() ? "EditorUser" : "EditorRole"),
      pages_(new QTabWidget(this)),
      name_(new QLineEdit(this)),
      generate_(new QCheckBox("Generate", this)),
      permissions_(new TImpGrid(this)),
      members_(new QListWidget(this)),
      description_(new QPlainTextEdit(this)),
      notes_(new QPlainTextEdit(this)) {
    const bool user = edit_.IsUser();
    setWindowTitle(user ? "User Editing" : "Users Role");
    setObjectName(user ? "f_UsersEdit" : "f_UserRoleEdit");
    auto* physical = new FocusEdit(this);
    // FillBlankPhysicalName works on the form and not on the controls, so both names are copied in
    // first and the result is copied back. This happens on entering the field, when the name has
    // usually been typed already.
    physical->onFocus = [this, physical] {
        edit_.form.name = FromQString(name_->text());
        edit_.form.physicalName = FromQString(physical->text());
        edit_.FillBlankPhysicalName();
        physical->setText(ToQString(edit_.form.physicalName));
    };
    physicalName_ = physical;
    name_->setObjectName("e_nazev");
    physicalName_->setObjectName("e_nazev_fyz");
    generate_->setObjectName("cb_generate");
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    form->addRow(user ? "User" : "Name", name_);
    form->addRow("Physical Name", physicalName_);
    form->addRow(generate_);
    pages_->addTab(page, user ? "User" : "Role");

    permissions_->setObjectName("g_permiss");
    permissions_->SetColCount(kPermissionColumns);
    permissions_->SetHeaderCol({"N", "Obj. Type", "Name", "Sel", "Ins", "Upd", "Del", "Exec", "DRI", "All"});
    permissions_->ApplyHeaderCol();
    permissions_->SetColWidth({"30", "80", "150", "40", "40", "40", "40", "40", "40", "40"});
    permissions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate looks a row up each time instead of keeping pointers, since the rows can be
    // replaced when an object is shown. A table row without a permission behind it gives null.
    permissions_->setItemDelegate(new PermissionDelegate(
        [this](int row) -> const TUserPermiss* {
            return row >= 0 && row < static_cast<int>(edit_.rows.size()) ? edit_.rows[row].get() : nullptr;
        },
        permissions_));
    // Key events reach the grid itself but wheel events reach its viewport, so the filter has to
    // be installed on both.
    permissions_->installEventFilter(this);
    permissions_->viewport()->installEventFilter(this);
    connect(permissions_, &QTableWidget::cellClicked, this, [this](int row, int column) { ToggleCell(row, column); });
    pages_->addTab(permissions_, "Permissions");
    members_->setObjectName(user ? "chl_role" : "ch_Users");
    pages_->addTab(members_, user ? "Users Roles" : "Users");
    description_->setObjectName("m_description");
    notes_->setObjectName("m_notes");
    pages_->addTab(description_, "Description");
    pages_->addTab(notes_, "Notes");

    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "&OK", "b_ok"), &QPushButton::clicked, this, &AccessOwnerDialog::Accept);
    connect(NamedButton(*buttons, "&Cancel", "b_cancel"), &QPushButton::clicked, this, &AccessOwnerDialog::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    resize(620, 440);
    RestorePlacement(program_, section_, *this, *pages_);
}

AccessOwnerDialog::~AccessOwnerDialog() {
    SavePlacement(program_, section_, *this, *pages_);
}

void AccessOwnerDialog::ShowObject() {
    // Must come first, because everything below is filled from edit_.
    edit_.Show(*WorkingCopy());
    name_->setText(ToQString(edit_.form.name));
    physicalName_->setText(ToQString(edit_.form.physicalName));
    generate_->setChecked(edit_.form.generate);
    description_->setPlainText(MemoText(edit_.form.description));
    notes_->setPlainText(MemoText(edit_.form.notes));
    members_->clear();
    // Items are added in the order of edit_.lines. ReadControls matches them by index, so this
    // list must not be sorted or filtered on its own.
    for (const MembershipLine& line : edit_.lines) {
        auto* item = new QListWidgetItem(ToQString(line.name), members_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
    FillPermissions();
}

void AccessOwnerDialog::FillPermissions() {
    // The count is one more than the permissions and at least 2: none or one gives 2, three give
    // 4.
    permissions_->SetRowCount(std::max<int>(2, static_cast<int>(edit_.rows.size()) + 1));
    // The header row is a row of cells too.
    permissions_->ClearCells();
    // ClearCells wipes the header texts as well, so they are written again before the rows.
    permissions_->ApplyHeaderCol();
    for (size_t i = 0; i < edit_.rows.size(); ++i) {
        const TUserPermiss& row = *edit_.rows[i];
        std::string typeName;
        row.GetObjectTypeName(typeName);
        const int r = static_cast<int>(i);
        // Only number, type and name get cell items; the columns for the rights are left to the
        // delegate, which fetches the row through its lookup.
        permissions_->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        permissions_->setItem(r, 1, new QTableWidgetItem(ToQString(typeName)));
        permissions_->setItem(r, 2, new QTableWidgetItem(ToQString(row.NAME)));
    }
}

// Clicks below the last permission are ignored. The column goes on unchecked, so TogglePermission
// has to cope with the first three columns too.
void AccessOwnerDialog::ToggleCell(int row, int column) {
    if (row < 0 || row >= static_cast<int>(edit_.rows.size())) {
        return;
    }
    TogglePermission(*edit_.rows[row], column);
    SetChanged(true);
    // No cell item changes when a right is toggled, so the repaint has to be requested here.
    permissions_->viewport()->update();
}

// Permissions are not read here, as ToggleCell has already changed them in edit_. The other fields
// share one converter, so one warning call covers them all.
void AccessOwnerDialog::ReadControls() {
    TypedText typed;
    edit_.form.name = typed(name_->text());
    edit_.form.physicalName = typed(physicalName_->text());
    edit_.form.generate = generate_->isChecked();
    edit_.form.description = typed.Memo(description_->toPlainText().left(kOwnerMemoLimit));
    edit_.form.notes = typed.Memo(notes_->toPlainText().left(kOwnerMemoLimit));
    typed.WarnIfLost(Project()->GetPrompt());
    // Both bounds are checked so that a list and lines of different length cannot be read past the
    // end.
    for (int i = 0; i < members_->count() && i < static_cast<int>(edit_.lines.size()); ++i) {
        edit_.lines[i].checked = members_->item(i)->checkState() == Qt::Checked;
    }
}

// The controls are read first because Check looks at edit_ and not at the widgets.
bool AccessOwnerDialog::CanAccept() {
    ReadControls();
    const AccessOwnerField refused = edit_.Check(Project()->GetPrompt());
    if (refused == AccessOwnerField::None) {
        return true;
    }
    // Both name fields are on the first page, so it is brought to the front before the refused one
    // gets the focus.
    pages_->setCurrentIndex(0);
    (refused == AccessOwnerField::Name ? name_ : physicalName_)->setFocus();
    return false;
}

void AccessOwnerDialog::StoreObject() {
    // Reads the controls again, so what is stored matches them without relying on an earlier
    // CanAccept.
    ReadControls();
    edit_.Store(*WorkingCopy());
}

// edit_ commits after the base and still needs the working copy at that point.
void AccessOwnerDialog::Commit() {
    TForm_predek_edit::Commit();
    edit_.Commit(*WorkingCopy());
}

// Swallows keys and the wheel by event type alone, without looking at the watched object.
// Installing this filter on another widget would therefore block typing there as well.
bool AccessOwnerDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return true;
        default:
            return TForm_predek_edit::eventFilter(watched, event);
    }
}

}  // namespace zentaro
