/*
 * Edits one dictionary type in a tabbed dialog, while DictItemLogic holds the working copy and
 * makes the decisions. Texts travel in a loop: LoadControls copies the logic's form into the
 * controls, and PushControls copies the controls back before the logic is asked to do something.
 * The handlers then show again just the fields that the logic may have changed. OK, OK+Add and
 * closing follow the same order: push first, then let the logic agree or refuse.
 */
#include "editors/dictionary/Tf_slov_edit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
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
#include "editors/dictionary/Tf_dict_pouzito.h"
#include "model/objects/TTyp.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

constexpr const char* kDictItemSection = "editordict";
constexpr int kMemoLimit = 9000;

// The two program settings the logic needs, in the field order of DictItemOptions; the three
// constructors share it.
DictItemOptions DictItemOptionsOf(const TGlobal& program) {
    return {program.ConfirmDiscardEnabled, program.Extended.IntellisenseDictTypeEditDisabled};
}

}  // namespace

// Without a list the logic gets nullptr and listChanged_ stays empty, which is why OkAndAdd tests
// it before the call.
Tf_slov_edit::Tf_slov_edit(TGlobal& program, TProjekt& project, TDict_item& type, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(std::make_unique<DictItemLogic>(project, type, nullptr, DictItemOptionsOf(program))) {
    Build();
}

Tf_slov_edit::Tf_slov_edit(TGlobal& program, TProjekt& project, DictListLogic& list, std::function<void()> listChanged,
                           QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(std::make_unique<DictItemLogic>(project, list, DictItemOptionsOf(program))),
      listChanged_(std::move(listChanged)) {
    Build();
}

Tf_slov_edit::Tf_slov_edit(TGlobal& program, TProjekt& project, TDict_item& type, DictListLogic& list,
                           std::function<void()> listChanged, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(std::make_unique<DictItemLogic>(project, type, &list, DictItemOptionsOf(program))),
      listChanged_(std::move(listChanged)) {
    Build();
}

// Defined here because the header only forward-declares TUVEdit, and the unique_ptr needs the
// complete type to delete it.
Tf_slov_edit::~Tf_slov_edit() = default;

// The shared second half of the three constructors. logic_ must exist before it runs, and the
// controls must exist before LoadControls at its end fills them.
void Tf_slov_edit::Build() {
    setWindowTitle("Dictionary item");
    setObjectName("f_slov_edit");
    pages_ = new QTabWidget(this);

    auto* itemPage = new QWidget(pages_);
    auto* form = new QFormLayout(itemPage);
    name_ = NamedEdit(itemPage, "e_name");
    physicalName_ = NamedEdit(itemPage, "e_nazev_fyz");
    dataType_ = new QComboBox(itemPage);
    dataType_->setObjectName("C_type");
    width_ = NamedEdit(itemPage, "e_length");
    scale_ = NamedEdit(itemPage, "e_decim");
    width_->setMaxLength(5);
    scale_->setMaxLength(5);
    check_ = NamedEdit(itemPage, "e_check");
    default_ = NamedEdit(itemPage, "e_default");
    def_ = NamedEdit(itemPage, "e_def");
    def2_ = NamedEdit(itemPage, "e_def2");
    userType_ = NamedEdit(itemPage, "e_UserDataType");
    auto* usedIn = new QPushButton("&Used in", itemPage);
    usedIn->setObjectName("b_pouzito_v");
    form->addRow("&Name", name_);
    form->addRow("Physical Name", physicalName_);
    form->addRow("&Datatype", dataType_);
    // The same words as the attribute dialog's for the same two numbers.
    form->addRow("Len&gth", width_);
    form->addRow("Dec&imal", scale_);
    width_->setToolTip("Length of the data type");
    scale_->setToolTip("Decimal places of the data type");
    // Alt+C is Cancel's.
    form->addRow("C&heck", check_);
    form->addRow("De&fault", default_);
    form->addRow("Def", def_);
    form->addRow("Def 2", def2_);
    def_->setToolTip("A free definition that attributes of this type inherit (DEF)");
    def2_->setToolTip("A second free definition that attributes of this type inherit (DEF2)");
    form->addRow("User type", userType_);
    form->addRow("", usedIn);
    pages_->addTab(itemPage, "Dictionary item");

    // The variables are fetched through the logic at each call, not held as a reference, because
    // OK+Add goes on to another type in the same dialog.
    userFields_ = AddUserFieldsPage(program_, *pages_, "&Advanced", UserEditLevel::Dictionary, project_,
                                    [this]() -> TListVars& { return logic_->WorkingCopy().UserVariables(); });
    description_ = AddMemoPage(*pages_, "Description", "m_description");
    notes_ = AddMemoPage(*pages_, "Notes", "m_notes");

    QDialogButtonBox* buttons = LayOutEditor(*this, *pages_);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    ok->setDefault(true);
    okAdd_ = NamedButton(*buttons, "OK&+Add", "b_okadd");
    QPushButton* cancel = NamedButton(*buttons, "&Cancel", "b_cancel");

    connect(ok, &QPushButton::clicked, this, &Tf_slov_edit::Ok);
    connect(okAdd_, &QPushButton::clicked, this, &Tf_slov_edit::OkAndAdd);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(usedIn, &QPushButton::clicked, this, &Tf_slov_edit::ShowUsedIn);
    // This signal also fires while LoadControls clears and fills the box, so DataTypeChosen checks
    // filling_.
    connect(dataType_, &QComboBox::currentIndexChanged, this, &Tf_slov_edit::DataTypeChosen);
    // textEdited reports the user's typing but not setText, so filling the field does not derive a
    // physical name.
    connect(name_, &QLineEdit::textEdited, this, &Tf_slov_edit::NameEdited);
    // Emitted on Enter or when the field loses the focus. The logic may settle the physical name
    // at that point, so that field is read back.
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        PushControls();
        logic_->NameLeft();
        physicalName_->setText(ToQString(logic_->Form().physicalName));
    });
    EditMemoOnCtrlDoubleClick(program_, *description_);
    EditMemoOnCtrlDoubleClick(program_, *notes_);

    resize(480, 500);
    // The size set above is the starting one; a stored placement is applied over it.
    RestorePlacement(program_, kDictItemSection, *this, *pages_);
    LoadControls();
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
    // A new type starts at its name, even if the restored placement had opened another page.
    if (logic_->GetMode() == DictItemLogic::Mode::New) {
        ShowFirstPage(*pages_, *name_);
    }
}

// Does not cover the user fields: its callers run BuildControls afterwards with the logic's
// working copy.
void Tf_slov_edit::LoadControls() {
    filling_ = true;
    logic_->Load();
    const DictItemForm& f = logic_->Form();
    name_->setText(ToQString(f.name));
    physicalName_->setText(ToQString(f.physicalName));
    dataType_->clear();
    for (const TTyp* type : logic_->DataTypes()) {
        dataType_->addItem(ToQString(type->NAME), type->ID);
    }
    // The box holds type IDs as item data. An ID that is not among the data types gives -1 from
    // findData, which becomes 0, so the first type is shown.
    dataType_->setCurrentIndex(std::max(0, dataType_->findData(f.dataTypeId)));
    width_->setText(ToQString(f.width));
    scale_->setText(ToQString(f.scale));
    check_->setText(ToQString(f.check));
    default_->setText(ToQString(f.defaultValue));
    def_->setText(ToQString(f.def));
    def2_->setText(ToQString(f.def2));
    userType_->setText(ToQString(f.userType));
    description_->setPlainText(MemoText(f.description));
    notes_->setPlainText(MemoText(f.notes));
    UpdateTypeControls();
    filling_ = false;
}

// Leaves out the data type, which reaches the logic through ChooseDataType. The user fields go
// straight into the working copy, not into the form.
void Tf_slov_edit::PushControls() {
    typed_ = TypedText();  // only what the controls hold now counts
    DictItemForm& f = logic_->Form();
    f.name = typed_(name_->text());
    f.physicalName = typed_(physicalName_->text());
    f.width = typed_(width_->text());
    f.scale = typed_(scale_->text());
    f.check = typed_(check_->text());
    f.defaultValue = typed_(default_->text());
    f.def = typed_(def_->text());
    f.def2 = typed_(def2_->text());
    f.userType = typed_(userType_->text());
    // Memo texts are cut before conversion: of 9500 characters the first 9000 are kept.
    f.description = typed_.Memo(description_->toPlainText().left(kMemoLimit));
    f.notes = typed_.Memo(notes_->toPlainText().left(kMemoLimit));
    userFields_->StoreValues(logic_->WorkingCopy().UserVariables());
}

void Tf_slov_edit::UpdateTypeControls() {
    const DictItemStates states = logic_->States();
    // Build put width_ on the item page, whose layout is the form layout. Hiding the row there
    // hides its label as well as its field.
    auto* form = static_cast<QFormLayout*>(width_->parentWidget()->layout());
    form->setRowVisible(width_, states.widthVisible);
    form->setRowVisible(scale_, states.scaleVisible);
    check_->setEnabled(states.checkEnabled);
    default_->setEnabled(states.defaultEnabled);
    userType_->setEnabled(states.userTypeEnabled);
    okAdd_->setEnabled(states.okAddEnabled);
}

// Clearing the box reports index -1, which is no choice. The push comes first so that length and
// decimals typed just before are in the form when the logic adapts them to the new type; both are
// then read back.
void Tf_slov_edit::DataTypeChosen(int index) {
    if (filling_ || index < 0) {
        return;
    }
    PushControls();
    logic_->ChooseDataType(dataType_->itemData(index).toInt());
    width_->setText(ToQString(logic_->Form().width));
    scale_->setText(ToQString(logic_->Form().scale));
    UpdateTypeControls();
}

// Runs at each keystroke, so the logic can let the physical name follow the name while it is being
// typed.
void Tf_slov_edit::NameEdited() {
    if (filling_) {
        return;
    }
    PushControls();
    logic_->NameChanged();
    physicalName_->setText(ToQString(logic_->Form().physicalName));
}

// When the logic refuses, the dialog stays open with the typed texts. When it agrees, accept leads
// to done, which pushes the controls once more.
void Tf_slov_edit::Ok() {
    PushControls();
    typed_.WarnIfLost(project_.GetPrompt());
    if (logic_->Ok()) {
        accept();
    }
}

// Stores the type and goes on with the next one in the same dialog. The list is refilled first;
// then the controls are loaded from the logic's new state, with the user fields rebuilt
// separately. A refusal leaves the controls untouched.
void Tf_slov_edit::OkAndAdd() {
    PushControls();
    typed_.WarnIfLost(project_.GetPrompt());
    if (!logic_->OkAndAdd()) {
        return;
    }
    if (listChanged_) {
        listChanged_();
    }
    LoadControls();
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
    ShowFirstPage(*pages_, *name_);
}

// Looks up the usage of the type being edited, by its ID, rather than of the working copy.
void Tf_slov_edit::ShowUsedIn() {
    Tf_dict_pouzito usedIn(program_, project_, logic_->EditedType(), this);
    usedIn.exec();
}

// OK, Cancel and Esc all arrive here. The push lets MayClose judge the latest texts, and returning
// without the base call keeps the dialog open. The result argument is ignored: the logic's
// Accepted decides, so a cancel after a stored OK+Add can still be reported as the logic sees it.
void Tf_slov_edit::done(int result) {
    PushControls();
    if (!logic_->MayClose()) {
        return;
    }
    SavePlacement(program_, kDictItemSection, *this, *pages_);
    TForm_predek::done(logic_->Accepted() ? QDialog::Accepted : QDialog::Rejected);
    SetChanged(logic_->Changed());
}

}  // namespace zentaro
