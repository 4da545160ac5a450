/*
 * Edits one index through an IndexLogic object that holds the form values, the working copy and
 * the column list. Build creates the pages and then calls LoadControls, which has the logic load
 * and copies its form into the controls; PushControls carries the values the other way. Column
 * changes and the switch between fields and expression go to the logic at once, and the controls
 * concerned are then refreshed from it. Which controls are enabled is decided by the logic's
 * states, not here.
 */
#include "editors/index/Tf_index_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "diagram/qt/QtConversions.h"
#include "editors/common/ConnectColumns.h"
#include "editors/common/CtrlDoubleClick.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "model/objects/TIndex.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

constexpr const char* kIndexSection = "editorindex";
// Counted in QString's 16-bit units and applied to the description and the notes, not to the
// storage text.
constexpr int kIndexMemoLimit = 9000;

QCheckBox* IndexCheckBox(const char* text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

Tf_index_edit::Tf_index_edit(TGlobal& program, TProjekt& project, TIndex& index, const WorkingAttributes& attributes,
                             WorkingIndexItems& items, QWidget* owner)
    : KeyPartDialog(program, project, kIndexSection, owner),
      logic_(std::make_unique<IndexLogic>(project, index, attributes, items)) {
    Build();
}

Tf_index_edit::~Tf_index_edit() = default;

void Tf_index_edit::Build() {
    setWindowTitle("Index");
    setObjectName("f_index_edit");

    auto* indexPage = new QWidget(&Pages());
    auto* form = new QFormLayout(indexPage);
    name_ = NamedEdit(indexPage, "e_nazev");
    unique_ = IndexCheckBox("&Unique", "ch_unique", indexPage);
    descending_ = IndexCheckBox("&Descend", "ch_descend", indexPage);
    caseSensitive_ = IndexCheckBox("&Case sensitive", "ch_casesensitive", indexPage);
    clustered_ = IndexCheckBox("C&lustered", "ch_clustered", indexPage);
    filter_ = NamedEdit(indexPage, "e_filter");
    expression_ = NamedEdit(indexPage, "e_expr");
    mode_ = new QPushButton(indexPage);
    mode_->setObjectName("sb_indextype");
    // A push button in a QDialog is an auto-default button unless told otherwise, and Enter could
    // then switch the mode while it has the focus.
    mode_->setAutoDefault(false);
    columns_ = new ColumnPicker({"Key", "Name"}, {"Index field", "A/D"}, {"grid1", "grid2", "e_vyraz"}, indexPage);
    auto* flags = new QHBoxLayout;
    for (QCheckBox* box : {unique_, descending_, caseSensitive_, clustered_}) {
        flags->addWidget(box);
    }
    form->addRow("&Index name", name_);
    form->addRow(flags);
    form->addRow("&Filter", filter_);
    form->addRow("&Expression", expression_);
    form->addRow("", mode_);
    form->addRow(columns_);
    Pages().addTab(indexPage, "Index");

    userFields_ = AddUserFieldsPage(Program(), Pages(), "Advanced", UserEditLevel::Index, Project(),
                                    [this]() -> TListVars& { return logic_->WorkingCopy().UserVariables(); });
    storage_ = AddMemoPage(Pages(), "Storage", "m_storage");
    description_ = AddMemoPage(Pages(), "Description", "m_description");
    notes_ = AddMemoPage(Pages(), "Notes", "m_note");

    // ToggleMode changes only the logic; ShowMode then brings the caption and the enabled controls
    // into line. Text already typed in the filter and expression fields stays there.
    connect(mode_, &QPushButton::clicked, this, [this] {
        logic_->ToggleMode();
        ShowMode();
    });
    // The first callback adds an attribute to the index by its row among the choices. The second
    // refills both grids and passes on the row that is to be current.
    ConnectColumns(
        *columns_, logic_->Columns(), [this](int row) { logic_->AddColumn(row); }, [this](int row) { FillGrids(row); });
    EditMemoOnCtrlDoubleClick(Program(), *storage_);

    FinishBuild(560, 520);
    // Comes last, as it writes to controls made on every page above.
    LoadControls();
}

void Tf_index_edit::LoadControls() {
    // Load has to run before the form and the states are read, since the controls are filled from
    // what they hold afterwards.
    logic_->Load();
    const IndexForm& f = logic_->Form();
    // This is a copy for the settings made once per load. ShowMode asks for the states again,
    // because those it uses can change with the mode.
    const IndexStates states = logic_->States();
    name_->setText(ToQString(f.name));
    unique_->setChecked(f.unique);
    descending_->setChecked(f.descending);
    caseSensitive_->setChecked(f.caseSensitive);
    clustered_->setChecked(f.clustered);
    unique_->setEnabled(states.uniqueEnabled);
    descending_->setEnabled(states.descendingEnabled);
    caseSensitive_->setEnabled(states.caseSensitiveEnabled);
    clustered_->setEnabled(states.clusteredEnabled);
    filter_->setText(ToQString(f.filter));
    expression_->setText(ToQString(f.expression));
    storage_->setPlainText(LinesText(f.storage));
    description_->setPlainText(MemoText(f.description));
    notes_->setPlainText(MemoText(f.notes));
    mode_->setVisible(states.modeButtonVisible);
    columns_->SetDescendingVisible(states.descendingColumnVisible);
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
    ShowMode();
    FillGrids(0);
}

// Shows everything that depends on the mode, after loading and after each toggle. The caption
// names the mode in force, so in column mode the button reads "Index field".
void Tf_index_edit::ShowMode() {
    const IndexStates states = logic_->States();
    mode_->setText(logic_->Form().columnMode ? "Index field" : "Index expression");
    filter_->setEnabled(states.filterEnabled);
    expression_->setEnabled(states.expressionEnabled);
    columns_->setEnabled(states.columnsEnabled);
}

// Rebuilds both grids from the logic: the attributes to choose from on the left list, the index's
// own columns on the other. A descending item named CODE becomes the row "CODE", "Desc". The
// joined text of the columns is passed along, so it is renewed together with the grids.
void Tf_index_edit::FillGrids(int currentColumn) {
    std::vector<QStringList> choices;
    for (const std::unique_ptr<TAtribut>& attribute : logic_->Columns().Attributes()) {
        choices.push_back(
            {ToQString(IndexLogic::AttributeKey(*attribute)), ToQString(IndexLogic::AttributeText(*attribute))});
    }
    std::vector<QStringList> columns;
    for (const std::unique_ptr<TIndex_item>& item : logic_->Columns().Items()) {
        columns.push_back({ToQString(item->NAME), item->DESCENDING ? "Desc" : "Asc"});
    }
    columns_->Fill(choices, columns, ToQString(logic_->ColumnsText()), currentColumn);
}

void Tf_index_edit::PushControls() {
    // Each push starts with a new TypedText, so nothing noted during an earlier push carries over.
    Typed() = TypedText();
    // The reference leads into the logic's own form, so each assignment takes effect there
    // directly. The mode is not set here, because ToggleMode has already changed it in the logic.
    IndexForm& f = logic_->Form();
    f.name = Typed()(name_->text());
    f.unique = unique_->isChecked();
    f.descending = descending_->isChecked();
    f.caseSensitive = caseSensitive_->isChecked();
    f.clustered = clustered_->isChecked();
    f.filter = Typed()(filter_->text());
    f.expression = Typed()(expression_->text());
    f.storage = Typed().Lines(storage_->toPlainText());
    // The text is cut before it is converted: of 9500 units the first 9000 are kept.
    f.description = Typed().Memo(description_->toPlainText().left(kIndexMemoLimit));
    f.notes = Typed().Memo(notes_->toPlainText().left(kIndexMemoLimit));
    // The user fields bypass the form and go straight into the working copy, the same place
    // LoadControls built them from.
    userFields_->StoreValues(logic_->WorkingCopy().UserVariables());
}

}  // namespace zentaro
