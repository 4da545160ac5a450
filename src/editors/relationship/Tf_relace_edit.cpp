/*
 * Edits one relationship through RelationLogic. Build makes the pages, and LoadControls fills them
 * from the logic's form; PushControls copies the controls back and runs before each step that
 * needs current values: a new type or partiality, OK and closing. ShowKind then refreshes what
 * depends on the kind of relationship: the cardinality prefix, the picture and the key grid.
 * filling_ keeps the parent key list from triggering a refresh while it is being loaded.
 */
#include "editors/relationship/Tf_relace_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/CtrlDoubleClick.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "editors/relationship/RelationPictureView.h"
#include "model/objects/TRelace.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/design/DesignEntries.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

constexpr const char* kRelationSection = "editorrel";
// Counted in QString characters: PushControls cuts each memo to this length before converting it,
// so of 9500 characters the first 9000 are kept.
constexpr int kRelationMemoLimit = 9000;
constexpr int32_t kRelationToDoKind = 5;

// A group of radio buttons with the captions, ids 0, 1, ...; the box is named after the control.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& captions,
                      QButtonGroup*& group) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        // The name joins the group's name and the id, so "r_typ" gives r_typ_0, r_typ_1 and
        // r_typ_2.
        button->setObjectName(QString("%1_%2").arg(name).arg(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

QComboBox* NamedCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

// An id without a button leaves the group as it is. Checking a button from code does not emit
// idClicked, so the handlers of the type and partiality groups do not run.
void CheckButton(QButtonGroup& group, int id) {
    if (QAbstractButton* button = group.button(id)) {
        button->setChecked(true);
    }
}

}  // namespace

Tf_relace_edit::Tf_relace_edit(TGlobal& program, TProjekt& project, TRelace& relation, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      relation_(relation),
      logic_(std::make_unique<RelationLogic>(project, relation, RelationOptions{program.ConfirmDiscardEnabled})) {
    Build();
}

Tf_relace_edit::~Tf_relace_edit() = default;

// Builds the first page and wires the controls that affect others. The parent key list and the
// cardinality prefix stay empty here; LoadControls and ShowKind fill them.
QWidget* Tf_relace_edit::BuildTypePage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout();
    name_ = NamedEdit(page, "e_name");
    // Alt+N is the Notes page's.
    form->addRow("Na&me", name_);
    layout->addLayout(form);

    auto* choices = new QHBoxLayout();
    choices->addWidget(
        RadioGroup(page, "r_typ", "Relationship Type", {"Identifying", "Non-Identifying", "Informative"}, type_));
    parentPartialityBox_ =
        RadioGroup(page, "r_parc1", "Partiality parent", {"Mandatory", "Optional"}, parentPartiality_);
    choices->addWidget(parentPartialityBox_);
    choices->addWidget(RadioGroup(page, "r_parc2", "Partiality child", {"Mandatory", "Optional"}, childPartiality_));
    layout->addLayout(choices);

    auto* lower = new QFormLayout();
    auto* cardinalityRow = new QHBoxLayout();
    cardinalityPrefix_ = new QLabel(page);
    cardinalityPrefix_->setObjectName("l_CardinalityN");
    cardinality_ = NamedEdit(page, "e_cardinalityNvalue");
    cardinalityRow->addWidget(cardinalityPrefix_);
    cardinalityRow->addWidget(cardinality_, 1);
    lower->addRow("Cardinality", cardinalityRow);
    parentKey_ = NamedCombo(page, "cb_pkparent", {});
    lower->addRow("Linking method", parentKey_);
    generate_ = new QCheckBox("Generate", page);
    generate_->setObjectName("ch_gener");
    lower->addRow("", generate_);
    layout->addLayout(lower);
    picture_ = new RelationPictureView(page);
    layout->addWidget(picture_, 1);

    // idClicked reports user clicks only, so loading the form does not come through here.
    connect(type_, &QButtonGroup::idClicked, this, &Tf_relace_edit::TypeChosen);
    for (QButtonGroup* group : {parentPartiality_, childPartiality_}) {
        connect(group, &QButtonGroup::idClicked, this, [this] {
            // The form has to take the new partiality first, because ShowKind draws from the form
            // and not from the buttons.
            PushControls();
            ShowKind();
        });
    }
    // currentIndexChanged also fires when code changes the list. LoadControls clears and refills
    // it, and without the guard the grid would be rebuilt on the way with the list half filled.
    connect(parentKey_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) {
            FillKeyGrid();
        }
    });
    return page;
}

QWidget* Tf_relace_edit::BuildIntegrityPage() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    // The edit must stay a direct child of the page: LoadControls finds this tab through its
    // parentWidget() in order to show or hide it.
    constraintName_ = NamedEdit(page, "e_fname");
    form->addRow("Constraint Name", constraintName_);
    // The form stores the list index, so the order counts: Cascade is 2 for the parent actions.
    // The child lists share only the first two entries, None 0 and Restrict 1.
    const QStringList parentItems = {"None", "Restrict", "Cascade", "Set NULL", "Set default"};
    const QStringList childItems = {"None", "Restrict"};
    parentUpdate_ = NamedCombo(page, "c_parent_update", parentItems);
    parentDelete_ = NamedCombo(page, "c_parent_delete", parentItems);
    childInsert_ = NamedCombo(page, "c_child_insert", childItems);
    childUpdate_ = NamedCombo(page, "c_child_update", childItems);
    form->addRow("Parent update", parentUpdate_);
    form->addRow("Parent delete", parentDelete_);
    form->addRow("Child insert", childInsert_);
    form->addRow("Child update", childUpdate_);
    return page;
}

QWidget* Tf_relace_edit::BuildGeneratePage() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    for (int i = 0; i < kGenerationActionCount; ++i) {
        const GenerationAction& action = kGenerationActions[i];
        // "Default" is a placeholder at index 0; LoadControls replaces its text with the logic's
        // caption for the action.
        generation_[i] = NamedCombo(page, action.controlName, {"Default", "Declarative", "Trigger"});
        form->addRow(action.caption, generation_[i]);
    }
    return page;
}

// Puts the dialog together in a fixed order: pages, buttons, placement, then values. LoadControls
// touches controls on several pages, so it cannot run before they exist.
void Tf_relace_edit::Build() {
    setWindowTitle("Relationship");
    setObjectName("f_relace_edit");
    pages_ = new QTabWidget(this);
    pages_->addTab(BuildTypePage(), "Type");
    pages_->addTab(BuildIntegrityPage(), "Referential Integrity");
    // The lambda asks the logic for the working copy at each call, so the page gets that copy's
    // own variables and not those of relation_.
    userFields_ = AddUserFieldsPage(program_, *pages_, "Advanced", UserEditLevel::Relationship, project_,
                                    [this]() -> TListVars& { return logic_->WorkingCopy().UserVariables(); });
    keys_ = new QTableWidget(0, 3, pages_);
    keys_->setObjectName("sg1");
    keys_->setHorizontalHeaderLabels({"", "Primary Key", "Foreign key"});
    keys_->verticalHeader()->hide();
    keys_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then moves on to the next control instead of from cell to cell.
    keys_->setTabKeyNavigation(false);
    keys_->horizontalHeader()->setStretchLastSection(true);
    keys_->setColumnWidth(0, 40);
    pages_->addTab(keys_, "Keys");
    description_ = new QPlainTextEdit(pages_);
    description_->setObjectName("m_description");
    notes_ = new QPlainTextEdit(pages_);
    notes_->setObjectName("m_note");
    pages_->addTab(description_, "Description");
    pages_->addTab(notes_, "&Notes");
    pages_->addTab(BuildGeneratePage(), "Generate");

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    ok->setDefault(true);
    QPushButton* cancel = NamedButton(*buttons, "&Cancel", "b_cancel");
    toDo_ = NamedButton(*buttons, "To-Do list", "b_todo");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &Tf_relace_edit::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(toDo_, &QPushButton::clicked, this, &Tf_relace_edit::ShowToDoList);
    EditMemoOnCtrlDoubleClick(program_, *description_);
    EditMemoOnCtrlDoubleClick(program_, *notes_);

    resize(560, 480);
    RestorePlacement(program_, kRelationSection, *this, *pages_);
    LoadControls();
    // Comes after LoadControls, which has called the logic's Load by then.
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
}

// Loads the logic and copies its form and states to the controls. Load comes first, as the form,
// the states, the captions and the parent keys are read after it.
void Tf_relace_edit::LoadControls() {
    filling_ = true;
    logic_->Load();
    const RelationForm& f = logic_->Form();
    const RelationStates states = logic_->States();
    name_->setText(ToQString(f.name));
    description_->setPlainText(MemoText(f.description));
    notes_->setPlainText(MemoText(f.notes));
    generate_->setChecked(f.generate);
    CheckButton(*type_, f.type);
    CheckButton(*parentPartiality_, f.parentPartiality);
    CheckButton(*childPartiality_, f.childPartiality);
    // The button works only if a to-do list opener is registered and no to-do list is open, as
    // seen at loading time.
    toDo_->setEnabled(DesignDialogs().showToDoList && !program_.ToDoOpen);
    cardinality_->setText(ToQString(f.cardinality));
    cardinality_->setEnabled(states.cardinalityEnabled);
    for (int i = 0; i < kGenerationActionCount; ++i) {
        generation_[i]->setItemText(0, ToQString(logic_->DefaultCaption(i)));
        generation_[i]->setEnabled(states.generationEnabled[i]);
        generation_[i]->setCurrentIndex(f.generation[i]);
    }
    parentUpdate_->setCurrentIndex(f.parentUpdate);
    parentDelete_->setCurrentIndex(f.parentDelete);
    childInsert_->setCurrentIndex(f.childInsert);
    childUpdate_->setCurrentIndex(f.childUpdate);
    constraintName_->setText(ToQString(f.constraintName));
    // The entries must be in the list before the index is set, since QComboBox cannot select a row
    // it does not have.
    parentKey_->clear();
    for (const ParentKeyEntry& entry : logic_->ParentKeys()) {
        parentKey_->addItem(ToQString(entry.caption));
    }
    parentKey_->setCurrentIndex(f.parentKey);
    pages_->setTabVisible(pages_->indexOf(constraintName_->parentWidget()), states.integrityPageVisible);
    // The flag is lifted before ShowKind, whose FillKeyGrid call then builds the grid once for the
    // finished controls.
    filling_ = false;
    ShowKind();
}

// Copies the controls to the form and the user fields to the working copy. It can run many times
// while the dialog is open, so it starts with a fresh typed_; a loss the user has since corrected
// is then not reported by Ok.
void Tf_relace_edit::PushControls() {
    typed_ = TypedText();  // only what the controls hold now counts
    RelationForm& f = logic_->Form();
    f.name = typed_(name_->text());
    f.type = type_->checkedId();
    f.parentPartiality = parentPartiality_->checkedId();
    f.childPartiality = childPartiality_->checkedId();
    f.cardinality = typed_(cardinality_->text());
    // An empty list has the index -1, which is stored as 0.
    f.parentKey = std::max(0, parentKey_->currentIndex());
    f.constraintName = typed_(constraintName_->text());
    f.parentUpdate = parentUpdate_->currentIndex();
    f.parentDelete = parentDelete_->currentIndex();
    f.childInsert = childInsert_->currentIndex();
    f.childUpdate = childUpdate_->currentIndex();
    for (int i = 0; i < kGenerationActionCount; ++i) {
        f.generation[i] = generation_[i]->currentIndex();
    }
    f.generate = generate_->isChecked();
    f.description = typed_.Memo(description_->toPlainText().left(kRelationMemoLimit));
    f.notes = typed_.Memo(notes_->toPlainText().left(kRelationMemoLimit));
    userFields_->StoreValues(logic_->WorkingCopy().UserVariables());
}

// Refreshes what follows from type and partialities. It reads the form only, so callers that react
// to a click run PushControls first.
void Tf_relace_edit::ShowKind() {
    const RelationForm& f = logic_->Form();
    parentPartialityBox_->setEnabled(logic_->States().parentPartialityEnabled);
    cardinalityPrefix_->setText(ToQString(logic_->CardinalityPrefix()));
    // The view puts in its own width and height when it paints, so zeros do for the size. A
    // partiality of 1 is the "Optional" button, passed on as true; "Mandatory" is 0 and gives
    // false.
    picture_->SetInput({0, 0, static_cast<uint8_t>(f.type), f.parentPartiality == 1, f.childPartiality == 1,
                        logic_->ParentName(), logic_->ChildName()});
    FillKeyGrid();
}

// The controls are pushed first so that ChooseType works on current values. It may set another
// parent partiality, so that button is read back from the form before ShowKind; otherwise the next
// push would store the old choice again.
void Tf_relace_edit::TypeChosen(int type) {
    PushControls();
    logic_->ChooseType(type);
    CheckButton(*parentPartiality_, logic_->Form().parentPartiality);
    ShowKind();
}

void Tf_relace_edit::FillKeyGrid() {
    const std::vector<KeyPairRow> rows = logic_->KeyRows();
    // setRowCount keeps the items of the rows that remain. Going from three pairs to none leaves
    // one row, and without clearing it would still show the first old pair.
    keys_->clearContents();
    // With no key pairs the grid still has one blank row.
    keys_->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        // Row numbers are shown from 1, so index 0 reads "1". The table takes ownership of the
        // items and deletes them when they are cleared.
        keys_->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        keys_->setItem(r, 1, new QTableWidgetItem(ToQString(rows[i].parentName)));
        keys_->setItem(r, 2, new QTableWidgetItem(ToQString(rows[i].childName)));
    }
}

// The warning comes straight after the push, because typed_ then describes exactly the text being
// stored. If the logic refuses, the dialog stays open for corrections; if it agrees, accept leads
// to done, which pushes the controls once more.
void Tf_relace_edit::Ok() {
    PushControls();
    typed_.WarnIfLost(project_.GetPrompt());
    if (logic_->Ok()) {
        accept();
    }
}

void Tf_relace_edit::ShowToDoList() {
    // The opener is checked again here because the button's state dates from LoadControls, and an
    // empty one must not be called.
    if (DesignDialogs().showToDoList) {
        DesignDialogs().showToDoList(this, project_, kRelationToDoKind, relation_.ID);
    }
}

// Each way of closing passes here, OK included. The push lets MayClose judge what the controls
// hold now; if it says no, returning without the base call keeps the dialog open and saves no
// placement. The result comes from the logic, and its change state is handed to SetChanged after
// the base has finished.
void Tf_relace_edit::done(int result) {
    PushControls();
    if (!logic_->MayClose()) {
        return;
    }
    SavePlacement(program_, kRelationSection, *this, *pages_);
    TForm_predek::done(logic_->Accepted() ? QDialog::Accepted : QDialog::Rejected);
    SetChanged(logic_->Changed());
}

}  // namespace zentaro
