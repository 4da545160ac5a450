/*
 * Edits a single to-do note through the working copy kept by the base form. ShowObject moves the
 * copy into the controls and StoreObject moves the controls back, while CopyToWorking ties a new
 * note to its object. The constructor builds all controls first and starts the edit last, because
 * these overrides use them. The owner and category combos also serve as the store of recent
 * values, read from the user settings at the start and written back when a note is stored.
 */
#include "editors/todo/Tf_ToDoItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "editors/common/TypedText.h"
#include "editors/logic/todo/ToDoNotes.h"
#include "model/common/DayText.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/logic/forms/FormStorage.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

constexpr const char* kToDoItemSection = "ToDoItem";

}  // namespace

Tf_ToDoItem::Tf_ToDoItem(TGlobal& program, TProjekt& project, TToDoItem* note, ToDoBinding binding, QWidget* owner)
    : TForm_predek_edit(program, owner),
      program_(program),
      binding_(binding),
      pages_(new QTabWidget(this)),
      text_(new QPlainTextEdit(this)),
      priority_(new QDoubleSpinBox(this)),
      owner_(new QComboBox(this)),
      category_(new QComboBox(this)),
      date_(new QLabel(this)),
      done_(new QCheckBox("Done", this)) {
    setWindowTitle("To-Do Item");
    setObjectName("f_ToDoItem");
    text_->setObjectName("m_text");
    priority_->setObjectName("se_priority");
    // The spin box clamps what it is given: a note with priority 1500 would show 1000, and storing
    // the form would then write 1000.
    priority_->setRange(0, 1000);
    priority_->setDecimals(0);
    owner_->setObjectName("cb_owner");
    category_->setObjectName("cb_category");
    done_->setObjectName("cb_done");
    for (QComboBox* combo : {owner_, category_}) {
        combo->setEditable(true);
        // Pressing Enter in a combo adds nothing to its list; new values get in through RememberIn
        // only.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    // Adding the first item to an empty combo also selects it, so the recent values are loaded
    // before ShowObject sets the note's own owner and category.
    LoadRecent(*owner_, "Owner");
    LoadRecent(*category_, "Category");

    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    form->addRow(text_);
    form->addRow("Priority", priority_);
    form->addRow("Owner", owner_);
    form->addRow("Category", category_);
    form->addRow("Date", date_);
    form->addRow(done_);
    pages_->addTab(page, "To-Do");
    // The page gets a function instead of a reference because the working copy is set up only by
    // the Create call at the end.
    userFields_ = AddUserFieldsPage(program_, *pages_, "Advanced", UserEditLevel::ToDoItem, project,
                                    [this]() -> TListVars& { return Working().UserVariables(); });

    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "OK", "b_ok"), &QPushButton::clicked, this, &Tf_ToDoItem::Accept);
    connect(NamedButton(*buttons, "Cancel", "b_cancel"), &QPushButton::clicked, this, &Tf_ToDoItem::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    resize(420, 380);
    // Comes after both tabs have been added, so that the saved page can be selected.
    RestorePlacement(program_, kToDoItemSection, *this, *pages_);

    // These calls stay last: overrides reached from here already run as Tf_ToDoItem's own and need
    // the finished controls and binding_.
    if (note == nullptr) {
        CreateNew(&project.ToDoItems, &project.ToDoItems, &project);
    } else {
        CreateEdit(note, &project.ToDoItems, &project.ToDoItems, &project);
    }
}

Tf_ToDoItem::~Tf_ToDoItem() {
    SavePlacement(program_, kToDoItemSection, *this, *pages_);
}

// Needs an existing working copy, as the pointer is not checked. The cast relies on the edit
// having been started with a to-do note or the to-do list.
TToDoItem& Tf_ToDoItem::Working() const {
    return static_cast<TToDoItem&>(*WorkingCopy());
}

// The base must go first, since the note is attached to the working copy it prepares. A note
// opened for editing keeps the object it already has, whatever object the list was opened for.
void Tf_ToDoItem::CopyToWorking() {
    TForm_predek_edit::CopyToWorking();
    if (GetEditMode() == EditMode::New) {
        AttachToDoNote(Working(), binding_);
    }
}

void Tf_ToDoItem::ShowObject() {
    const ToDoNoteForm note = ReadToDoNote(Working());
    text_->setPlainText(MemoText(JoinLines(note.text)));
    priority_->setValue(note.priority);
    owner_->setCurrentText(ToQString(note.owner));
    category_->setCurrentText(ToQString(note.category));
    done_->setChecked(note.done);
    // The date is a label and only shown; StoreObject does not write it back.
    date_->setText(ToQString(DateToDayText(Working().DATE, Project()->GetClock(), Project()->GetDateFormatter())));
    userFields_->BuildControls(Working().UserVariables());
}

void Tf_ToDoItem::StoreObject() {
    // One converter handles all four texts, so a single WarnIfLost call after the last of them
    // covers the whole form.
    TypedText typed;
    ToDoNoteForm note;
    note.text = SplitLines(typed.Memo(text_->toPlainText()));
    note.priority = priority_->value();
    note.owner = typed(owner_->currentText());
    note.category = typed(category_->currentText());
    note.done = done_->isChecked();
    typed.WarnIfLost(Project()->GetPrompt());
    StoreToDoNote(note, Working());
    userFields_->StoreValues(Working().UserVariables());
    // Recent values are updated only on storing, so owners and categories typed before a cancel
    // are not remembered.
    RememberIn(*owner_, "Owner", note.owner);
    RememberIn(*category_, "Category", note.category);
}

void Tf_ToDoItem::RememberIn(QComboBox& combo, const std::string& prefix, const std::string& value) {
    std::vector<std::string> values;
    for (int i = 0; i < combo.count(); ++i) {
        values.push_back(FromQString(combo.itemText(i)));
    }
    RememberRecentValue(values, value);
    // Clearing the combo drops its edit text and the first added item would become the current
    // one, so the typed text is kept aside and put back after the rebuild.
    const QString current = combo.currentText();
    combo.clear();
    for (const std::string& recent : values) {
        combo.addItem(ToQString(recent));
    }
    combo.setCurrentText(current);
    SaveRecent(combo, prefix);
}

// Slots are stored under numbered keys: "Owner0", "Owner1" and so on. Missing or empty slots are
// skipped, so the combo shows no gaps.
void Tf_ToDoItem::LoadRecent(QComboBox& combo, const std::string& prefix) {
    const FormStorage storage(program_.UserSettings(), kToDoItemSection);
    for (size_t i = 0; i < kRecentValues; ++i) {
        if (std::optional<std::string> value = storage.Read(prefix + std::to_string(i)); value && !value->empty()) {
            combo.addItem(ToQString(*value));
        }
    }
}

void Tf_ToDoItem::SaveRecent(const QComboBox& combo, const std::string& prefix) const {
    FormStorage::Values values;
    // Writes every slot, also those past the end of the combo, so that entries left from an
    // earlier, longer list do not come back.
    for (size_t i = 0; i < kRecentValues; ++i) {
        values.push_back({prefix + std::to_string(i),
                          static_cast<int>(i) < combo.count() ? FromQString(combo.itemText(static_cast<int>(i))) : ""});
    }
    FormStorage(program_.UserSettings(), kToDoItemSection).Write(values);
}

}  // namespace zentaro
