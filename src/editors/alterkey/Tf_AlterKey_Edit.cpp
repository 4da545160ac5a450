/*
 * Shows one alternate key in a tabbed dialog and carries text between its controls and
 * AlterKeyLogic, which makes the decisions. The constructor creates the logic, builds the controls
 * and then loads them. On a user's edit the controls are first pushed into the logic's form, the
 * logic reacts, and just the affected controls are written back. The filling_ flag marks the time
 * when the controls are being loaded by code.
 */
#include "editors/alterkey/Tf_AlterKey_Edit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "diagram/qt/QtConversions.h"
#include "editors/common/ConnectColumns.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "model/objects/TAlterKey.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

constexpr const char* kAlterKeySection = "EditAlterKey";
// Counted in QString characters and applied before the text is converted, so it is not a byte
// limit.
constexpr int kAlterKeyMemoLimit = 9000;

}  // namespace

Tf_AlterKey_Edit::Tf_AlterKey_Edit(TGlobal& program, TProjekt& project, TAlterKey& key,
                                   const WorkingAttributes& attributes, WorkingAlterKeyItems& items, QWidget* owner)
    : KeyPartDialog(program, project, kAlterKeySection, owner),
      logic_(std::make_unique<AlterKeyLogic>(project, key, attributes, items,
                                             AlterKeyOptions{program.Extended.IntellisenseAlterKeyEditDisabled})) {
    // Runs in the constructor body because Build already connects to the logic's columns and loads
    // its form.
    Build();
}

Tf_AlterKey_Edit::~Tf_AlterKey_Edit() = default;

void Tf_AlterKey_Edit::Build() {
    setWindowTitle("Alternate Keys");
    setObjectName("f_AlterKey_Edit");

    auto* keyPage = new QWidget(&Pages());
    auto* form = new QFormLayout(keyPage);
    name_ = NamedEdit(keyPage, "e_name");
    physicalName_ = NamedEdit(keyPage, "e_NamePh");
    columns_ = new ColumnPicker({"Name"}, {"Name", "A/D"}, {"g1", "g2", "e_vyraz"}, keyPage);
    form->addRow("Name", name_);
    form->addRow("Physical Name", physicalName_);
    form->addRow(columns_);
    Pages().addTab(keyPage, "Alternate key");

    // The callback asks for the working copy when it is called, so no reference to its variables
    // is kept here.
    userFields_ = AddUserFieldsPage(Program(), Pages(), "Advanced", UserEditLevel::AlterKey, Project(),
                                    [this]() -> TListVars& { return logic_->WorkingCopy().UserVariables(); });
    description_ = AddMemoPage(Pages(), "Description", "m_description");
    notes_ = AddMemoPage(Pages(), "Notes", "m_notes");

    // The form must hold the typed name before NameChanged runs, as the logic sees the form and
    // not the edits. Writing the physical name back cannot loop, since textEdited is not emitted
    // by setText.
    connect(name_, &QLineEdit::textEdited, this, [this] {
        if (!filling_) {
            PushControls();
            logic_->NameChanged();
            physicalName_->setText(ToQString(logic_->Form().physicalName));
        }
    });
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        PushControls();
        logic_->NameLeft();
        physicalName_->setText(ToQString(logic_->Form().physicalName));
    });
    ConnectColumns(
        *columns_, logic_->Columns(), [this](int row) { logic_->AddColumn(row); }, [this](int row) { FillGrids(row); });

    FinishBuild(520, 480);
    // Comes last, as it writes into the controls and pages made above.
    LoadControls();
}

void Tf_AlterKey_Edit::LoadControls() {
    filling_ = true;
    // Must come before the form is read, since the controls below are filled from what it loads.
    logic_->Load();
    const AlterKeyForm& f = logic_->Form();
    name_->setText(ToQString(f.name));
    physicalName_->setText(ToQString(f.physicalName));
    description_->setPlainText(MemoText(f.description));
    notes_->setPlainText(MemoText(f.notes));
    columns_->SetDescendingVisible(logic_->DescendingColumnVisible());
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
    FillGrids(0);
    filling_ = false;
}

// Rebuilds both lists and the columns' text from the logic's working lists instead of patching
// rows. An item with DESCENDING set gives a row such as its column text and "Desc".
void Tf_AlterKey_Edit::FillGrids(int currentColumn) {
    std::vector<QStringList> choices;
    for (const std::unique_ptr<TAtribut>& attribute : logic_->Columns().Attributes()) {
        choices.push_back({ToQString(attribute->GetRoleNameOrName())});
    }
    std::vector<QStringList> columns;
    for (const std::unique_ptr<TAlterKeyItem>& item : logic_->Columns().Items()) {
        columns.push_back({ToQString(logic_->ColumnText(*item)), item->DESCENDING ? "Desc" : "Asc"});
    }
    columns_->Fill(choices, columns, ToQString(logic_->ColumnsText()), currentColumn);
}

void Tf_AlterKey_Edit::PushControls() {
    // Starts a fresh converter, so what it records concerns this push and not earlier ones.
    Typed() = TypedText();
    AlterKeyForm& f = logic_->Form();
    f.name = Typed()(name_->text());
    f.physicalName = Typed()(physicalName_->text());
    f.description = Typed().Memo(description_->toPlainText().left(kAlterKeyMemoLimit));
    f.notes = Typed().Memo(notes_->toPlainText().left(kAlterKeyMemoLimit));
    userFields_->StoreValues(logic_->WorkingCopy().UserVariables());
}

}  // namespace zentaro
