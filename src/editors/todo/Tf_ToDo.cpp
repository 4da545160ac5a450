#include "editors/todo/Tf_ToDo.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "diagram/qt/QtConversions.h"
#include "editors/todo/Tf_ToDoItem.h"
#include "editors/todo/Tf_ToDoMaintance.h"
#include "model/common/Services.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr const char* kToDoSection = "ToDo";
constexpr int32_t kToDoHelpContext = 1180;

struct ToDoModeText {
    const char* button;
    const char* item;
    const char* hint;
};
constexpr ToDoModeText kToDoModes[] = {
    {"O", "Object", "Only items of this object"},
    {"A", "All", "All items"},
    {"C", "Category", "Items of the same object category"},
    {"D", "Dependent", "All items dependent on this object"},
};

// A line of the list, sorted by the column's own order.
class ToDoLine : public QTreeWidgetItem {
public:
    explicit ToDoLine(ToDoRow row) : row_(std::move(row)) {
        setFlags(flags() | Qt::ItemIsUserCheckable);
        setCheckState(0, row_.note->DONE ? Qt::Checked : Qt::Unchecked);
        // Column 0 holds only the check box, so the texts are shifted by one: column 1 shows
        // texts[0], the note text, and column 6 shows texts[5], the date.
        const std::string* texts[] = {&row_.text,     &row_.category, &row_.owner,
                                      &row_.priority, &row_.object,   &row_.date};
        for (int column = 1; column <= 6; ++column) {
            setText(column, ToQString(*texts[column - 1]));
        }
    }
    TToDoItem* Note() const { return row_.note; }
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        return ToDoRowLess(row_, static_cast<const ToDoLine&>(other).row_, static_cast<ToDoColumn>(column));
    }

private:
    ToDoRow row_;
};

}  // namespace

Tf_ToDo::Tf_ToDo(TGlobal& program, TProjekt& project, ToDoBinding binding, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      binding_(binding),
      list_(new QTreeWidget(this)),
      modeButtons_(new QButtonGroup(this)),
      modeItems_(new QActionGroup(this)) {
    // AccessListDialog reads this flag and disables its To-Do button while it is set; the
    // destructor clears it.
    program_.ToDoOpen = true;
    setWindowTitle("To-Do list");
    setObjectName("f_ToDo");
    SetHelpContext(kToDoHelpContext);
    // Runs before the first fill, which SetMode does at the end of the constructor.
    project_.CheckToDoLinks();

    auto* bar = new QHBoxLayout;
    // Buttons stand in the bar in the order of the calls, since each call appends to the layout.
    auto speedButton = [this, bar](const char* text, const char* name, const char* hint) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setObjectName(name);
        button->setToolTip(hint);
        bar->addWidget(button);
        return button;
    };
    connect(speedButton("+", "sb_add", "Add"), &QToolButton::clicked, this, &Tf_ToDo::AddNote);
    connect(speedButton("-", "sb_delete", "Delete"), &QToolButton::clicked, this, &Tf_ToDo::DeleteNote);
    auto* menu = new QMenu(this);
    for (int mode = 0; mode < 4; ++mode) {
        QToolButton* button = speedButton(kToDoModes[mode].button, "", kToDoModes[mode].hint);
        button->setObjectName(QString("sb_mode%1").arg(mode));
        button->setCheckable(true);
        modeButtons_->addButton(button, mode);
        QAction* item = menu->addAction(kToDoModes[mode].item);
        item->setCheckable(true);
        item->setData(mode);
        modeItems_->addAction(item);
    }
    modeItems_->setExclusive(true);
    auto* filter = speedButton("Filter", "sb_filter", "Filter");
    filter->setMenu(menu);
    filter->setPopupMode(QToolButton::InstantPopup);
    // Both signals come from user actions only, not from setChecked, so SetMode can tick the
    // matching button and menu entry without calling itself again.
    connect(modeButtons_, &QButtonGroup::idClicked, this, [this](int id) { SetMode(static_cast<ToDoFilterMode>(id)); });
    connect(modeItems_, &QActionGroup::triggered, this,
            [this](QAction* item) { SetMode(static_cast<ToDoFilterMode>(item->data().toInt())); });
    connect(speedButton("Maintenance", "sb_maintenance", "Maintenance"), &QToolButton::clicked, this,
            &Tf_ToDo::Maintenance);
    connect(speedButton("?", "sb_help", "Help"), &QToolButton::clicked, this, &Tf_ToDo::ShowHelp);
    connect(speedButton("Close", "sb_close", "Close"), &QToolButton::clicked, this, &QDialog::accept);
    bar->addStretch(1);

    list_->setObjectName("tv_todo");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Done", "Text", "Category", "Owner", "!", "Object", "Date"});
    // All seven columns fit the dialog's first width.
    const std::array<int, 7> widths{50, 220, 90, 90, 40, 110, 80};
    // The widths add up to 680, which leaves 40 of the 720 set below for margins and frame.
    for (size_t c = 0; c < widths.size(); ++c) {
        list_->setColumnWidth(static_cast<int>(c), widths[c]);
    }
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(true);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &Tf_ToDo::SortBy);
    connect(list_, &QTreeWidget::itemChanged, this, &Tf_ToDo::ItemChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &Tf_ToDo::EditNote);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(list_, 1);
    resize(720, 380);

    const FormPlacement placement(program_.UserSettings(), kToDoSection);
    placement.Restore(*this);
    // Must come before SetMode, because FillList sorts by whatever column the list already has.
    // Without a stored value the Owner column is used, and a stored 9 becomes 6.
    const int sortColumn =
        std::clamp(placement.ReadInteger("SortColumn").value_or(static_cast<int>(ToDoColumn::Owner)), 0, 6);
    list_->sortItems(sortColumn, Qt::AscendingOrder);
    // The clamp keeps the index valid for the button and action lookups in SetMode: a stored 7
    // becomes 3, a stored -1 becomes 0.
    SetMode(static_cast<ToDoFilterMode>(std::clamp(placement.ReadInteger("tdfilter").value_or(0), 0, 3)));
}

// The sort column is not written here because SortBy has already stored it at each click.
Tf_ToDo::~Tf_ToDo() {
    FormPlacement placement(program_.UserSettings(), kToDoSection);
    placement.Save(*this);
    placement.WriteInteger("tdfilter", static_cast<int>(mode_));
    program_.ToDoOpen = false;
}

// Expects a mode from 0 to 3; the button group and the menu are looked up by that number without a
// check.
void Tf_ToDo::SetMode(ToDoFilterMode mode) {
    mode_ = mode;
    const int id = static_cast<int>(mode);
    modeButtons_->button(id)->setChecked(true);
    modeItems_->actions().at(id)->setChecked(true);
    FillList();
}

void Tf_ToDo::FillList() {
    // Raised around the whole rebuild so that ItemChanged does not take a program-made change for
    // a tick by the user.
    filling_ = true;
    list_->setUpdatesEnabled(false);
    list_->clear();
    for (ToDoRow& row : ToDoRows(project_, binding_, mode_)) {
        list_->addTopLevelItem(new ToDoLine(std::move(row)));
    }
    list_->sortItems(list_->sortColumn(), Qt::AscendingOrder);
    list_->setUpdatesEnabled(true);
    filling_ = false;
}

// Gives null when there is no current line. The note stays the project's, and the pointer is good
// only until that note is deleted.
TToDoItem* Tf_ToDo::FocusedNote() const {
    const auto* line = static_cast<const ToDoLine*>(list_->currentItem());
    return line != nullptr ? line->Note() : nullptr;
}

// Only a change in the check box column made outside a fill counts. The note is changed at once,
// with no working copy to cancel, and the line keeps its place even if the list is sorted by
// "Done".
void Tf_ToDo::ItemChanged(QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0) {
        return;
    }
    static_cast<ToDoLine*>(item)->Note()->DONE = item->checkState(0) == Qt::Checked;
    project_.SetModified(true);
}

// The order is ascending each time, so a second click on the same header does not reverse it.
void Tf_ToDo::SortBy(int column) {
    list_->sortItems(column, Qt::AscendingOrder);
    FormPlacement(program_.UserSettings(), kToDoSection).WriteInteger("SortColumn", column);
}

void Tf_ToDo::AddNote() {
    // The null note makes the editor create a new one tied to binding_.
    Tf_ToDoItem item(program_, project_, nullptr, binding_, this);
    item.exec();
    FillList();
}

void Tf_ToDo::EditNote() {
    if (TToDoItem* note = FocusedNote()) {
        Tf_ToDoItem item(program_, project_, note, binding_, this);
        item.exec();
        FillList();
    }
}

void Tf_ToDo::DeleteNote() {
    TToDoItem* note = FocusedNote();
    if (note == nullptr ||
        project_.GetPrompt().Ask("Are you sure you want to delete the To-Do item ?", PromptIcon::Question,
                                 PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return;
    }
    // The list deletes by position, hence the lookup. Afterwards neither this pointer nor the one
    // in the focused line may be used, which is why the refill has to follow.
    project_.ToDoItems.DeleteAndFree(project_.ToDoItems.IndexOf(note));
    project_.SetModified(true);
    FillList();
}

void Tf_ToDo::Maintenance() {
    Tf_ToDoMaintance maintenance(program_, project_, this);
    maintenance.exec();
    // Refills whatever way the dialog was closed, since its "Clear" button may have removed notes
    // while it stayed open.
    FillList();
}

void ShowToDoList(TGlobal& program, QWidget* owner, TProjekt& project, ToDoBinding binding) {
    Tf_ToDo list(program, project, binding, owner);
    list.exec();
}

}  // namespace zentaro
