/*
 * Shows one attribute in a tabbed dialog and moves its values between the controls and the form
 * held by AttributeLogic, which makes the decisions. Each action first pushes the controls into
 * the form, then calls the logic, then shows the result. Some edits may display a dictionary
 * type's value in place of the attribute's own, and three flags keep such a value from being read
 * back as the attribute's. The filling_ flag keeps changes made by code from being taken for the
 * user's. Every way of closing passes through done, where the logic may refuse.
 */
#include "editors/attribute/Tf_atribut_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/CtrlDoubleClick.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "editors/dictionary/Tf_dict.h"
#include "editors/logic/attribute/AttributeOwner.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

// Used for both restoring and saving the placement, so a changed string would no longer find the
// layout saved under the old one.
constexpr const char* kAttributeSection = "editoratr";
constexpr int kAttributeMemoLimit = 9000;

// Reads the two settings once, when the dialog is constructed; a later change to them does not
// reach an open dialog.
AttributeOptions AttributeOptionsOf(const TGlobal& program) {
    return {program.ConfirmDiscardEnabled, program.Extended.IntellisenseAttributeEditDisabled};
}

// The type choice's data: a data type's ID, a dictionary type's ID negated.
int TypeKey(int32_t dataTypeId, int32_t dictTypeId) {
    // One number must tell two kinds of ID apart, so IDs have to be positive. Data type 12 without
    // a dictionary type gives 12; dictionary type 7 gives -7, whatever the data type is. Zero
    // means neither. TypeChosen and ShowDictionary undo this by the sign.
    return dictTypeId != 0 ? -dictTypeId : dataTypeId;
}

QCheckBox* AttributeCheckBox(const char* text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

// A row whose field is a layout: its label's mnemonic focuses the buddy.
void AddBuddyRow(QFormLayout& form, const char* text, QLayout* field, QWidget* buddy) {
    // QFormLayout sets a buddy by itself for a widget field but not for a layout field, so without
    // this the mnemonic would do nothing.
    auto* label = new QLabel(text, form.parentWidget());
    label->setBuddy(buddy);
    form.addRow(label, field);
}

// The state of one control; a disabled edit shows the form colour.
void ShowState(QWidget& control, const AttributeControlState& state) {
    control.setEnabled(state.enabled);
    control.setVisible(state.visible);
}

}  // namespace

Tf_atribut_edit::Tf_atribut_edit(TGlobal& program, TProjekt& project, TAtribut& attribute,
                                 const std::string& entityName, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(std::make_unique<AttributeLogic>(project, attribute, entityName, AttributeOptionsOf(program))) {
    // Build needs logic_, which it asks for the mode, the form and the working copy, so it runs
    // after the initialisers. The other two constructors follow the same order.
    Build();
}

Tf_atribut_edit::Tf_atribut_edit(TGlobal& program, TProjekt& project, AttributeOwner& entity, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(std::make_unique<AttributeLogic>(project, entity, AttributeOptionsOf(program))) {
    Build();
}

Tf_atribut_edit::Tf_atribut_edit(TGlobal& program, TProjekt& project, TAtribut& attribute, AttributeOwner& entity,
                                 QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(std::make_unique<AttributeLogic>(project, attribute, entity, AttributeOptionsOf(program))) {
    Build();
}

// Defined here because the header merely declares TUVEdit, and destroying the unique_ptr needs the
// complete type.
Tf_atribut_edit::~Tf_atribut_edit() = default;

// Makes the controls, lays them out in rows and connects them. The signals are therefore live
// before LoadControls first fills the controls, which is why the handler of the type choice has to
// check filling_.
QWidget* Tf_atribut_edit::BuildAttributePage() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    name_ = NamedEdit(page, "e_nazev");
    name_->setToolTip("Logical Name");
    columnName_ = NamedEdit(page, "e_colname");
    columnName_->setToolTip("Physical Name");
    auto* columnRule = new QPushButton("...", page);
    columnRule->setObjectName("b_colname");
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press this button instead of OK.
    columnRule->setAutoDefault(false);
    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(columnName_);
    columnRow->addWidget(columnRule);
    type_ = new QComboBox(page);
    type_->setObjectName("c_typ");
    auto* dictionary = new QPushButton(ProgramIcon("dictionary"), "", page);
    dictionary->setObjectName("sb_dict");
    dictionary->setToolTip("Dictionary");
    dictionary->setAutoDefault(false);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(type_, 1);
    typeRow->addWidget(dictionary);
    length_ = NamedEdit(page, "e_length");
    scale_ = NamedEdit(page, "e_decim");
    // Five characters at most, so the largest plain number that fits is 99999.
    length_->setMaxLength(5);
    scale_->setMaxLength(5);
    dictType_ = new QLabel(page);
    dictType_->setObjectName("Label5");
    key_ = AttributeCheckBox("&Key", "ch_key", page);
    notNull_ = AttributeCheckBox("Not nul&l", "ch_notnull", page);
    unique_ = AttributeCheckBox("&Unique", "ch_unique", page);
    imported_ = AttributeCheckBox("Imported", "ch_importovano", page);
    auto* flags = new QHBoxLayout;
    for (QCheckBox* box : {key_, notNull_, unique_, imported_}) {
        flags->addWidget(box);
    }
    uniqueConstraint_ = NamedEdit(page, "e_constraintunique");
    default_ = NamedEdit(page, "e_default");
    overrideDefault_ = AttributeCheckBox("", "ch_DefaultExplicit", page);
    overrideDefault_->setToolTip("The attribute's own default");
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(default_);
    defaultRow->addWidget(overrideDefault_);
    defaultConstraint_ = NamedEdit(page, "e_constraintDefault");
    check_ = NamedEdit(page, "e_check");
    overrideCheck_ = AttributeCheckBox("", "ch_CheckExplicit", page);
    overrideCheck_->setToolTip("The attribute's own check");
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(check_);
    checkRow->addWidget(overrideCheck_);
    checkConstraint_ = NamedEdit(page, "e_constraintCheck");
    roleName_ = NamedEdit(page, "E_rolename");
    parent_ = new QLabel(page);
    parent_->setObjectName("l_parent");

    form->addRow("Attri&bute Name", name_);
    // Alt+C is Cancel's.
    AddBuddyRow(*form, "Colu&mn Name", columnRow, columnName_);
    AddBuddyRow(*form, "Datat&ype", typeRow, type_);
    form->addRow("Len&gth", length_);
    form->addRow("Dec&imal", scale_);
    length_->setToolTip("Length of the data type");
    scale_->setToolTip("Decimal places of the data type");
    form->addRow("", dictType_);
    form->addRow(flags);
    form->addRow("Unique Constraint Name", uniqueConstraint_);
    AddBuddyRow(*form, "De&fault", defaultRow, default_);
    form->addRow("Default Constraint Name", defaultConstraint_);
    AddBuddyRow(*form, "Ch&eck", checkRow, check_);
    form->addRow("Check Constraint Name", checkConstraint_);
    form->addRow("&Rolename", roleName_);
    form->addRow("", parent_);

    // The rule works on the form, so the name being typed is pushed first. Just the column name is
    // shown again, which leaves the other edits untouched.
    connect(columnRule, &QPushButton::clicked, this, [this] {
        PushControls();
        logic_->ApplyColumnRule();
        columnName_->setText(ToQString(logic_->Form().columnName));
    });
    connect(dictionary, &QPushButton::clicked, this, &Tf_atribut_edit::ShowDictionary);
    // Unlike textEdited and clicked, this signal also fires when code fills the list or sets the
    // index; TypeChosen ignores those cases through filling_.
    connect(type_, &QComboBox::currentIndexChanged, this, &Tf_atribut_edit::TypeChosen);
    connect(name_, &QLineEdit::textEdited, this, &Tf_atribut_edit::NameEdited);
    // Fires on Enter or when the edit loses focus, so the logic gets a finished name here, while
    // NameEdited hands it each keystroke.
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        PushControls();
        logic_->NameLeft();
        columnName_->setText(ToQString(logic_->Form().columnName));
    });
    // The logic may alter other fields when the key changes, so the whole form is shown again.
    // UpdateTypeControls has to follow, because ShowForm puts the attribute's own values even into
    // edits that should show the dictionary type's.
    connect(key_, &QCheckBox::clicked, this, [this] {
        PushControls();
        logic_->KeyClicked();
        ShowForm();
        UpdateTypeControls();
    });
    // Ticking either box can switch its edit between the dictionary type's value and the
    // attribute's own. The push comes first because the states are worked out from the form.
    for (QCheckBox* box : {overrideDefault_, overrideCheck_}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            PushControls();
            UpdateTypeControls();
        });
    }
    return page;
}

QWidget* Tf_atribut_edit::BuildSecondPage() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    def_ = NamedEdit(page, "e_def");
    def2_ = NamedEdit(page, "e_def2");
    userType_ = NamedEdit(page, "e_UserDataType");
    form->addRow("D&ef", def_);
    form->addRow("De&f 2", def2_);
    form->addRow("User type", userType_);
    def_->setToolTip("A free definition of the column, for the templates (DEF)");
    def2_->setToolTip("A second free definition of the column, for the templates (DEF2)");
    return page;
}

// Assembles the pages and buttons, restores the saved placement and loads the values, in that
// order: the placement needs the finished pages, and the user fields page must exist before
// LoadControls builds its controls.
void Tf_atribut_edit::Build() {
    setWindowTitle("Attribute");
    setObjectName("f_atribut_edit");
    pages_ = new QTabWidget(this);
    pages_->addTab(BuildAttributePage(), "&Attribute");
    // addTab returns the new tab's index, which the tool tip needs.
    pages_->setTabToolTip(pages_->addTab(BuildSecondPage(), "&2"), "Free definitions and the user type");
    userFields_ = AddUserFieldsPage(program_, *pages_, "Ad&vanced", UserEditLevel::Attribute, project_,
                                    [this]() -> TListVars& { return logic_->WorkingCopy().UserVariables(); });
    description_ = AddMemoPage(*pages_, "&Description", "m_description");
    notes_ = AddMemoPage(*pages_, "&Notes", "m_note");

    QDialogButtonBox* buttons = LayOutEditor(*this, *pages_);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    ok->setDefault(true);
    okAdd_ = NamedButton(*buttons, "OK&+Add", "b_okadd");
    // In Direct mode the dialog offers no adding of a further attribute, so the button stays
    // disabled for its whole life.
    okAdd_->setEnabled(logic_->GetMode() != AttributeLogic::Mode::Direct);
    QPushButton* cancel = NamedButton(*buttons, "&Cancel", "b_cancel");

    connect(ok, &QPushButton::clicked, this, &Tf_atribut_edit::Ok);
    connect(okAdd_, &QPushButton::clicked, this, &Tf_atribut_edit::OkAndAdd);
    // reject ends in the overridden done, so Cancel is also subject to the logic's MayClose.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    EditMemoOnCtrlDoubleClick(program_, *description_);
    EditMemoOnCtrlDoubleClick(program_, *notes_);

    // Set before the restore, so that a saved size can replace it.
    resize(520, 600);
    RestorePlacement(program_, kAttributeSection, *this, *pages_);
    LoadControls();
    // Runs after the restore, so a new attribute starts at its name and not on the page left open
    // last time.
    if (logic_->GetMode() == AttributeLogic::Mode::New) {
        ShowFirstPage(*pages_, *name_);
    }
}

// Loads the logic first, then fills the types, the fields and the states. The states come after
// ShowForm because they overwrite some of the texts it has just set.
void Tf_atribut_edit::LoadControls() {
    filling_ = true;
    logic_->Load();
    FillTypes();
    ShowForm();
    // The box can be changed by the user just for a foreign key; for others it still shows the
    // form's value.
    imported_->setEnabled(logic_->IsForeignKey());
    const std::string parent = logic_->ParentText();
    parent_->setText(ToQString(parent));
    parent_->setVisible(!parent.empty());
    UpdateTypeControls();
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
    filling_ = false;
}

void Tf_atribut_edit::FillTypes() {
    // Callers may already be filling, as LoadControls, ShowDictionary and OkAndAdd are. Restoring
    // the earlier value instead of clearing the flag keeps their guard up after this returns.
    const bool wasFilling = filling_;
    filling_ = true;
    type_->clear();
    const QIcon dictionary = ProgramIcon("dictionary");
    for (const AttributeTypeChoice& choice : logic_->TypeChoices()) {
        const int key = TypeKey(choice.dataTypeId, choice.dictTypeId);
        if (choice.dictTypeId != 0) {
            type_->addItem(dictionary, ToQString(choice.name), key);
        } else {
            type_->addItem(ToQString(choice.name), key);
        }
    }
    const AttributeForm& f = logic_->Form();
    // findData gives -1 for a type no longer in the list, and max turns that into the first entry.
    // The form is not told, since filling_ silences TypeChosen; a caller that needs the two to
    // agree must call ChooseType itself.
    type_->setCurrentIndex(std::max(0, type_->findData(TypeKey(f.dataTypeId, f.dictTypeId))));
    filling_ = wasFilling;
}

// Shows the attribute's own values and leaves the three shown flags as they were. Each call is
// therefore followed by UpdateTypeControls, which sets text and flags together again; a push in
// between could read the wrong value or skip one.
void Tf_atribut_edit::ShowForm() {
    const AttributeForm& f = logic_->Form();
    name_->setText(ToQString(f.name));
    columnName_->setText(ToQString(f.columnName));
    length_->setText(ToQString(f.length));
    scale_->setText(ToQString(f.scale));
    key_->setChecked(f.key);
    notNull_->setChecked(f.notNull);
    unique_->setChecked(f.unique);
    uniqueConstraint_->setText(ToQString(f.uniqueConstraint));
    default_->setText(ToQString(f.defaultValue));
    overrideDefault_->setChecked(f.overrideDefault);
    defaultConstraint_->setText(ToQString(f.defaultConstraint));
    check_->setText(ToQString(f.check));
    overrideCheck_->setChecked(f.overrideCheck);
    checkConstraint_->setText(ToQString(f.checkConstraint));
    roleName_->setText(ToQString(f.roleName));
    imported_->setChecked(f.imported);
    def_->setText(ToQString(f.def));
    def2_->setText(ToQString(f.def2));
    userType_->setText(ToQString(f.userType));
    description_->setPlainText(MemoText(f.description));
    notes_->setPlainText(MemoText(f.notes));
}

// Reads every input except the type, which reaches the form through ChooseType. It is called
// before each action, so it must be harmless to repeat: pushing unchanged controls again gives the
// same form.
void Tf_atribut_edit::PushControls() {
    typed_ = TypedText();  // only what the controls hold now counts
    AttributeForm& f = logic_->Form();
    f.name = typed_(name_->text());
    f.columnName = typed_(columnName_->text());
    f.length = typed_(length_->text());
    f.scale = typed_(scale_->text());
    f.key = key_->isChecked();
    f.notNull = notNull_->isChecked();
    f.unique = unique_->isChecked();
    f.uniqueConstraint = typed_(uniqueConstraint_->text());
    // While the dictionary type's default is displayed, the edit does not hold the attribute's
    // own. If the own default is 0 and the dictionary's 1 is shown, reading the edit would replace
    // 0 by 1; skipping it keeps 0 for when the override is ticked. The check and the user type
    // below follow the same rule.
    if (!defaultShown_) {
        f.defaultValue = typed_(default_->text());
    }
    f.overrideDefault = overrideDefault_->isChecked();
    f.defaultConstraint = typed_(defaultConstraint_->text());
    if (!checkShown_) {
        f.check = typed_(check_->text());
    }
    f.overrideCheck = overrideCheck_->isChecked();
    f.checkConstraint = typed_(checkConstraint_->text());
    f.roleName = typed_(roleName_->text());
    f.imported = imported_->isChecked();
    f.def = typed_(def_->text());
    f.def2 = typed_(def2_->text());
    if (!userTypeShown_) {
        f.userType = typed_(userType_->text());
    }
    // The cut is made on the QString before conversion, so it cannot split an encoded character
    // into stray bytes.
    f.description = typed_.Memo(description_->toPlainText().left(kAttributeMemoLimit));
    f.notes = typed_.Memo(notes_->toPlainText().left(kAttributeMemoLimit));
    // The user fields bypass the form and go straight into the working copy, the same variables
    // BuildControls was given.
    userFields_->StoreValues(logic_->WorkingCopy().UserVariables());
}

void Tf_atribut_edit::UpdateTypeControls() {
    // The logic sees the form and not the controls, so pending input has to be pushed before this
    // call or the states would rest on old values.
    ShowStates(logic_->UpdateTypeControls());
}

void Tf_atribut_edit::ShowStates(const AttributeControls& c) {
    const AttributeForm& f = logic_->Form();
    // What the states erased, and the dictionary type's values in place of the own ones.
    notNull_->setChecked(f.notNull);
    overrideDefault_->setChecked(f.overrideDefault);
    overrideCheck_->setChecked(f.overrideCheck);
    checkConstraint_->setText(ToQString(f.checkConstraint));
    defaultConstraint_->setText(ToQString(f.defaultConstraint));
    // The flag and the text must be set from the same state, as PushControls trusts the flag to
    // know whose value the edit holds. With a shown value of 1 and an own default of 0, the flag
    // is true and the edit reads 1; with no shown value, it reads 0.
    defaultShown_ = c.defaultValue.shown.has_value();
    default_->setText(ToQString(c.defaultValue.shown.value_or(f.defaultValue)));
    checkShown_ = c.check.shown.has_value();
    check_->setText(ToQString(c.check.shown.value_or(f.check)));
    userTypeShown_ = c.userType.shown.has_value();
    userType_->setText(ToQString(c.userType.shown.value_or(f.userType)));
    dictType_->setText(ToQString(logic_->DictTypeText()));

    // The cast holds because BuildAttributePage gives this page a QFormLayout. Length and scale
    // are hidden as whole rows, so their labels go too, which setVisible on the edit alone would
    // not do.
    auto* form = static_cast<QFormLayout*>(length_->parentWidget()->layout());
    form->setRowVisible(length_, c.length.visible);
    form->setRowVisible(scale_, c.scale.visible);
    length_->setEnabled(c.length.enabled);
    scale_->setEnabled(c.scale.enabled);
    ShowState(*name_, c.name);
    ShowState(*type_, c.type);
    ShowState(*key_, c.key);
    ShowState(*notNull_, c.notNull);
    ShowState(*unique_, c.unique);
    ShowState(*uniqueConstraint_, c.uniqueConstraint);
    ShowState(*default_, c.defaultValue);
    ShowState(*overrideDefault_, c.overrideDefault);
    ShowState(*defaultConstraint_, c.defaultConstraint);
    ShowState(*check_, c.check);
    ShowState(*overrideCheck_, c.overrideCheck);
    ShowState(*checkConstraint_, c.checkConstraint);
    ShowState(*userType_, c.userType);
    ShowState(*roleName_, c.roleName);
    ShowState(*def_, c.def);
    ShowState(*def2_, c.def2);
    // Starts from the box's own palette and changes one colour. The other branch takes the
    // dialog's text colour, which undoes a red set by an earlier call.
    QPalette palette = key_->palette();
    palette.setColor(QPalette::WindowText, c.keyRed ? Qt::red : this->palette().color(QPalette::WindowText));
    key_->setPalette(palette);
}

// Returns early while the list is being filled and for -1, which the combo box reports when
// nothing is selected.
void Tf_atribut_edit::TypeChosen(int index) {
    if (filling_ || index < 0) {
        return;
    }
    PushControls();
    const int key = type_->itemData(index).toInt();
    // The sign tells the kind: 12 becomes ChooseType(12, 0), -7 becomes ChooseType(0, 7), and 0
    // chooses neither.
    logic_->ChooseType(key > 0 ? key : 0, key < 0 ? -key : 0);
    // The choice may change both numbers in the form, and ShowStates does not write these two
    // texts. Without these lines the next push would put the old ones back.
    length_->setText(ToQString(logic_->Form().length));
    scale_->setText(ToQString(logic_->Form().scale));
    UpdateTypeControls();
}

void Tf_atribut_edit::NameEdited() {
    if (filling_) {
        return;
    }
    // Pushes everything, not just the name, so the logic works on the form as the user now sees
    // it.
    PushControls();
    logic_->NameChanged();
    columnName_->setText(ToQString(logic_->Form().columnName));
}

// Pushes the input, lets the user work in the dictionary, then rebuilds the type list, which may
// have changed meanwhile. The flag stays set throughout, so refilling does not count as a choice
// by the user.
void Tf_atribut_edit::ShowDictionary() {
    PushControls();
    filling_ = true;
    // The qualified name is needed: inside the class, ShowDictionary alone would find this method
    // and not the free function.
    zentaro::ShowDictionary(program_, this, project_, true, logic_->Form().dictTypeId);
    logic_->RefillTypes();
    FillTypes();
    filling_ = false;
    // A dictionary type deleted there leaves the first choice.
    const int key = type_->currentData().toInt();
    // Called by hand because TypeChosen was silenced during the refill. It brings the form in line
    // with whatever entry the list now stands on.
    logic_->ChooseType(key > 0 ? key : 0, key < 0 ? -key : 0);
    UpdateTypeControls();
}

// Warns about text lost in conversion before the logic takes the values over. When the logic
// refuses, the dialog stays open with the input intact; otherwise accept leads on to done.
void Tf_atribut_edit::Ok() {
    PushControls();
    typed_.WarnIfLost(project_.GetPrompt());
    if (logic_->Ok()) {
        accept();
    }
}

// Hands over the current attribute and keeps the dialog open for the next. On refusal nothing is
// refilled, so the user can correct the input.
void Tf_atribut_edit::OkAndAdd() {
    PushControls();
    typed_.WarnIfLost(project_.GetPrompt());
    if (!logic_->OkAndAdd()) {
        return;
    }
    // Repeats the filling done by LoadControls but without calling Load, as the logic already
    // holds the next attribute's form. The parent text and the Imported box are switched off
    // directly instead of being asked of the logic.
    filling_ = true;
    FillTypes();
    ShowForm();
    parent_->setVisible(false);
    imported_->setEnabled(false);
    UpdateTypeControls();
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
    filling_ = false;
    ShowFirstPage(*pages_, *name_);
}

void Tf_atribut_edit::done(int result) {
    // Pushed once more so that MayClose judges what the controls hold at this moment, including
    // input typed just before Cancel.
    PushControls();
    if (!logic_->MayClose()) {
        // Leaving before the base call keeps the dialog open, and no placement is saved.
        return;
    }
    SavePlacement(program_, kAttributeSection, *this, *pages_);
    // The argument is not used: whether the dialog counts as accepted is the logic's answer, not
    // that of the button which closed it.
    TForm_predek::done(logic_->Accepted() ? QDialog::Accepted : QDialog::Rejected);
    SetChanged(logic_->Changed());
}

}  // namespace zentaro
