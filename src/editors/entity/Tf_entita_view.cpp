/*
 * Edits one entity of the model in a tabbed dialog, on a working copy that EntityLogic holds.
 * Build makes and connects the controls, LoadControls fills them from the logic, and PushControls
 * takes the typed texts back. Attributes, indexes and alternate keys go another way: their
 * handlers change the logic's lists directly and refill the grid from them, so a grid row number
 * is also the index into the logic's list. OK and Cancel both end in done, where the logic may
 * still keep the dialog open.
 */
#include "editors/entity/Tf_entita_view.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "diagram/qt/QtConversions.h"
#include "editors/alterkey/Tf_AlterKey_Edit.h"
#include "editors/attribute/Tf_atribut_edit.h"
#include "editors/common/CtrlDoubleClick.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "editors/common/RowDragGrid.h"
#include "editors/index/Tf_index_edit.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/design/DesignEntries.h"
#include "shell/texteditor/ApplyEditorFont.h"
#include "shell/texteditor/HighlightLexer.h"
#include "shell/texteditor/TDataModule1.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

constexpr const char* kEntitySection = "editorentity";
constexpr int32_t kEntityToDoKind = 2;

// Push buttons in a dialog are auto-default unless told otherwise; switching that off keeps Enter
// from pressing a page's button instead of the dialog's default one.
QPushButton* PageButton(QWidget* parent, const char* text, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The up and down buttons of a grid, side by side; they move the current row by one.
QWidget* ArrowButtons(QWidget* parent, const char* prefix, const std::function<void(int by)>& move) {
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& [arrow, by] : {std::pair{Qt::UpArrow, -1}, std::pair{Qt::DownArrow, 1}}) {
        auto* button = new QToolButton(pair);
        // The prefix gives the object names: "b_atr" makes "b_atrup" and "b_atrdown".
        button->setObjectName(QString(prefix) + (by < 0 ? "up" : "down"));
        button->setArrowType(arrow);
        row->addWidget(button);
        // A plain copy for the lambda, since a structured binding cannot be captured before C++20.
        // The callback is captured by value too, because the reference parameter ends with this
        // function.
        const int step = by;
        QObject::connect(button, &QToolButton::clicked, pair, [move, step] { move(step); });
    }
    return pair;
}

// A grid beside its buttons, top-down.
QHBoxLayout* GridWithButtons(QWidget* grid, std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addWidget(grid, 1);
    auto* column = new QVBoxLayout;
    for (QWidget* button : buttons) {
        column->addWidget(button);
    }
    column->addStretch(1);
    row->addLayout(column);
    return row;
}

// One grid row of texts after its number; an empty grid keeps one blank row.
void SetGridRow(QTableWidget& grid, int row, const QStringList& texts) {
    grid.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    // Column 0 holds the number, so the texts are shifted by one: texts[0] goes to column 1. The
    // grid owns the items and deletes the one that setItem replaces.
    for (int column = 0; column < texts.size(); ++column) {
        grid.setItem(row, column + 1, new QTableWidgetItem(texts[column]));
    }
}

// Keeps the headers and drops the cells. A count of 0 still gives one row, so row 0 can be the
// current or double-clicked row while the list is empty; handlers that index the list must check
// against its size, not the grid's.
void ResetGrid(QTableWidget& grid, size_t count) {
    grid.clearContents();
    grid.setRowCount(std::max<int>(1, static_cast<int>(count)));
}

// The current row after a refill: the wanted one, within the rows.
void SelectRow(QTableWidget& grid, int row) {
    // A negative row means there was no current one, and the grid is left as it is. Row 4 in a
    // grid of three rows becomes row 2. The current column is kept, or becomes 0 when there is
    // none.
    if (row >= 0) {
        grid.setCurrentCell(std::min(row, grid.rowCount() - 1), std::max(0, grid.currentColumn()));
    }
}

// An attribute in the primary key that is also a foreign key has a picture of its own. One that is
// neither gives nullptr, so the caller must test before asking for an icon.
const char* KeyPicture(const TAtribut& attribute) {
    const bool foreign = attribute.IsForeignKey();
    if (attribute.PK) {
        return foreign ? "tree-primary-foreign-key" : "tree-primary-key";
    }
    return foreign ? "tree-foreign-key" : nullptr;
}

// The new nodes belong to the node they are put under and go with it when the tree is cleared.
void AddRelatives(QTreeWidgetItem& under, const std::vector<const TEntita*>& entities) {
    for (const TEntita* entity : entities) {
        auto* node = new QTreeWidgetItem(&under, {ToQString(entity->NAME)});
        node->setIcon(0, ProgramIcon(entity->DEPENDENT ? "tree-dependent-entity" : "tree-entity"));
    }
}

// The attribute grid's columns and the widths they start with.
constexpr std::pair<int, int> kAttributeWidths[] = {
    {Tf_entita_view::kAtrKey, 36},   {Tf_entita_view::kAtrName, 140},   {Tf_entita_view::kAtrColumn, 140},
    {Tf_entita_view::kAtrType, 110}, {Tf_entita_view::kAtrNotNull, 64}, {Tf_entita_view::kAtrUnique, 56}};

// A text column grows to show its longest text whole ("INT AUTO_INCREMENT"); it never narrows, so
// that a width the user gave it stays.
void FitTextColumn(QTableWidget& grid, int column) {
    constexpr int kCellMargins = 12;
    int width = grid.columnWidth(column);
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (const QTableWidgetItem* item = grid.item(row, column)) {
            // In pixels, margins included: in a column 140 wide, a text of 150 widens it to 162,
            // while a text of 100 needs 112 and changes nothing.
            width = std::max(width, grid.fontMetrics().horizontalAdvance(item->text()) + kCellMargins);
        }
    }
    grid.setColumnWidth(column, width);
}

}  // namespace

Tf_entita_view::Tf_entita_view(TGlobal& program, TProjekt& project, TEntita& entity, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      entity_(entity),
      logic_(std::make_unique<EntityLogic>(
          project, entity,
          EntityOptions{program.ConfirmDiscardEnabled, program.Extended.IntellisenseEntityEditDisabled})) {
    Build();
}

Tf_entita_view::~Tf_entita_view() = default;

// The arrows and dragging a row both end in AttributeMoved, so the two ways of moving cannot drift
// apart.
QWidget* Tf_entita_view::BuildAttributePage() {
    auto* page = new QWidget(pages_);
    attributes_ = new RowDragGrid({"", "Key", "Name", "Column Name", "Datatype", "Not null", "Unique", "Description"},
                                  "g_atrib", page);
    // Columns missing from the table, the number and the description, keep the width the grid gave
    // them.
    for (const auto& [column, width] : kAttributeWidths) {
        attributes_->setColumnWidth(column, width);
    }
    auto* add = PageButton(page, "&Add", "b_atradd");
    auto* edit = PageButton(page, "&Edit", "b_atredit");
    auto* remove = PageButton(page, "De&lete", "b_atrdelete");
    QWidget* arrows = ArrowButtons(page, "b_atr", [this](int by) { MoveAttribute(by); });
    quickAdd_ = NamedEdit(page, "e_quickadd");
    quickAdd_->setPlaceholderText("New attribute name");
    // No Alt key of its own: it is the default button while the name field holds a name.
    quickAddButton_ = PageButton(page, "Add", "b_quickadd");
    // The name field starts empty; QuickAddTextChanged enables the button once the logic takes the
    // name.
    quickAddButton_->setEnabled(false);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(GridWithButtons(attributes_, {add, edit, remove, arrows}));
    auto* quickRow = new QHBoxLayout;
    quickRow->addWidget(quickAdd_, 1);
    quickRow->addWidget(quickAddButton_);
    layout->addLayout(quickRow);

    connect(add, &QPushButton::clicked, this, &Tf_entita_view::NewAttribute);
    // currentRow is -1 when no row is current, which EditAttribute ignores.
    connect(edit, &QPushButton::clicked, this, [this] { EditAttribute(attributes_->currentRow()); });
    connect(remove, &QPushButton::clicked, this, &Tf_entita_view::DeleteAttribute);
    connect(attributes_, &QTableWidget::cellDoubleClicked, this, &Tf_entita_view::AttributeDoubleClicked);
    // A callback member of the grid, not a signal. The order is changed in the logic, and the grid
    // is then refilled from there.
    attributes_->onRowMoved = [this](int from, int to) { AttributeMoved(from, to); };
    connect(quickAdd_, &QLineEdit::textChanged, this, &Tf_entita_view::QuickAddTextChanged);
    connect(quickAddButton_, &QPushButton::clicked, this, &Tf_entita_view::QuickAddAttribute);
    return page;
}

// These two controls need no handlers: LoadControls sets them and PushControls reads them.
QWidget* Tf_entita_view::BuildPropertiesPage() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    pkConstraint_ = NamedEdit(page, "e_PkConstraintName");
    generate_ = new QCheckBox("Generate", page);
    generate_->setObjectName("ch_generovat");
    form->addRow("Primary Key Constraint Name", pkConstraint_);
    form->addRow("", generate_);
    return page;
}

// Built like the attribute page, with arrows and dragging joined in IndexMoved, but without a
// quick add row and with no columns that toggle on a double click.
QWidget* Tf_entita_view::BuildIndexPage() {
    auto* page = new QWidget(pages_);
    indexes_ = new RowDragGrid({"", "Name", "Index", "Unique", "Descend", "Cluster"}, "g_index", page);
    indexes_->setColumnWidth(1, 140);
    indexes_->setColumnWidth(2, 180);
    auto* add = PageButton(page, "&Add", "b_indexadd");
    auto* edit = PageButton(page, "&Edit", "b_indexedit");
    auto* remove = PageButton(page, "De&lete", "b_indexdelete");
    QWidget* arrows = ArrowButtons(page, "b_index", [this](int by) { MoveIndex(by); });
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(GridWithButtons(indexes_, {add, edit, remove, arrows}));

    connect(add, &QPushButton::clicked, this, &Tf_entita_view::NewIndex);
    connect(edit, &QPushButton::clicked, this, [this] { EditIndex(indexes_->currentRow()); });
    connect(remove, &QPushButton::clicked, this, &Tf_entita_view::DeleteIndex);
    connect(indexes_, &QTableWidget::cellDoubleClicked, this, [this](int row) { EditIndex(row); });
    indexes_->onRowMoved = [this](int from, int to) { IndexMoved(from, to); };
    return page;
}

// Unlike the attribute and index pages, this one has no arrows and sets no onRowMoved, so it
// passes no change of order to the logic.
QWidget* Tf_entita_view::BuildAlterKeyPage() {
    auto* page = new QWidget(pages_);
    keys_ = new RowDragGrid({"", "Name", "Key"}, "g_altkeys", page);
    keys_->setColumnWidth(1, 160);
    auto* add = PageButton(page, "&Add", "b_keyadd");
    auto* edit = PageButton(page, "&Edit", "b_keyedit");
    auto* remove = PageButton(page, "De&lete", "b_keydelete");
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(GridWithButtons(keys_, {add, edit, remove}));

    connect(add, &QPushButton::clicked, this, &Tf_entita_view::NewAlterKey);
    connect(edit, &QPushButton::clicked, this, [this] { EditAlterKey(keys_->currentRow()); });
    connect(remove, &QPushButton::clicked, this, &Tf_entita_view::DeleteAlterKey);
    connect(keys_, &QTableWidget::cellDoubleClicked, this, [this](int row) { EditAlterKey(row); });
    return page;
}

// The order matters: the pages are created as children of pages_, the signals are connected once
// the controls exist, and LoadControls comes last because it writes to nearly all of them.
void Tf_entita_view::Build() {
    setWindowTitle("Entity");
    setObjectName("f_entita_view");
    name_ = NamedEdit(this, "e_entita");
    tableName_ = NamedEdit(this, "e_tabulka");
    // A limit of 0 or less sets none, and the field keeps its own maximum.
    if (const int32_t limit = logic_->TableNameLimit(); limit > 0) {
        tableName_->setMaxLength(limit);
    }
    auto* tableRule = new QPushButton("...", this);
    tableRule->setObjectName("b_tablename");
    tableRule->setToolTip("The table name by the naming rule");
    tableRule->setAutoDefault(false);
    auto* names = new QFormLayout;
    // The Alt keys of the fields and page tabs differ from those of the pages' buttons (Add, Edit).
    names->addRow("Entity Na&me", name_);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(tableName_, 1);
    tableRow->addWidget(tableRule);
    auto* tableLabel = new QLabel("&Table Name", this);
    // The form layout gets a layout for this row, not a widget, so it cannot link the label
    // itself. Without the buddy, Alt+T would not reach the field.
    tableLabel->setBuddy(tableName_);
    names->addRow(tableLabel, tableRow);

    pages_ = new QTabWidget(this);
    pages_->addTab(BuildAttributePage(), "Attri&butes");
    pages_->addTab(BuildPropertiesPage(), "&Properties");
    // Tabs appear in the order they are added, so this call must stay between its neighbours. The
    // lambda asks the logic for the variables at each call instead of holding a reference to them.
    userFields_ = AddUserFieldsPage(program_, *pages_, "Ad&vanced", UserEditLevel::Entity, project_,
                                    [this]() -> TListVars& { return logic_->WorkingCopy().UserVariables(); });
    pages_->addTab(BuildIndexPage(), "&Indexes");
    pages_->addTab(BuildAlterKeyPage(), "Alternate &Keys");
    userTrigger_ = new QsciScintilla(pages_);
    userTrigger_->setObjectName("m_trigger_user");
    userTrigger_->setUtf8(true);
    userTrigger_->setLexer(
        DataModule1(program_.Settings).CreateLexer(DataModule1(program_.Settings).ExtHighlighter1(), userTrigger_));
    ApplyEditorFont(userTrigger_, program_.Settings);
    pages_->addTab(userTrigger_, "Other&s");
    relatives_ = new QTreeWidget(pages_);
    relatives_->setObjectName("tv_relace");
    relatives_->setHeaderHidden(true);
    relatives_->setItemsExpandable(false);
    relatives_->setRootIsDecorated(false);
    pages_->addTab(relatives_, "&Relationship");
    storage_ = AddMemoPage(*pages_, "Stora&ge", "M_storage");
    ApplyEditorFont(storage_, program_.Settings);
    description_ = AddMemoPage(*pages_, "&Description", "m_description");
    notes_ = AddMemoPage(*pages_, "&Notes", "m_note");

    auto* buttons = new QDialogButtonBox(this);
    ok_ = NamedButton(*buttons, "&OK", "b_ok");
    ok_->setDefault(true);
    QPushButton* cancel = NamedButton(*buttons, "&Cancel", "b_cancel");
    toDo_ = NamedButton(*buttons, "To-Do list", "b_todo");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);

    connect(ok_, &QPushButton::clicked, this, &Tf_entita_view::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(toDo_, &QPushButton::clicked, this, &Tf_entita_view::ShowToDoList);
    // The push gives the rule the names as typed, not as last loaded. The table name is then the
    // one field to read back.
    connect(tableRule, &QPushButton::clicked, this, [this] {
        PushControls();
        logic_->ApplyTableRule();
        tableName_->setText(ToQString(logic_->Form().tableName));
    });
    // textChanged also fires on setText. Without the filling_ check, setting the name in
    // LoadControls would push the controls that are not filled yet and overwrite the loaded form
    // with their old contents.
    connect(name_, &QLineEdit::textChanged, this, [this] {
        if (!filling_) {
            PushControls();
            logic_->NameChanged();
            tableName_->setText(ToQString(logic_->Form().tableName));
        }
    });
    // The tree stays fully open: a node that gets collapsed by some other way than the mouse is
    // expanded again at once.
    connect(relatives_, &QTreeWidget::itemCollapsed, relatives_, &QTreeWidget::expandItem);
    EditTextOnCtrlDoubleClick(
        program_, *userTrigger_, [this] { return userTrigger_->text(); },
        [this](const QString& text) { userTrigger_->setText(text); });
    for (QPlainTextEdit* memo : {storage_, description_, notes_}) {
        EditMemoOnCtrlDoubleClick(program_, *memo);
    }

    resize(900, 560);
    // Applied after resize, so that a stored placement wins over the starting size.
    RestorePlacement(program_, kEntitySection, *this, *pages_);
    LoadControls();
    // A new entity opens at its name, whatever page the restored placement had chosen.
    if (logic_->IsNew()) {
        ShowFirstPage(*pages_, *name_);
    }
}

// The form must be loaded before it is read. filling_ covers just the setting of the text fields,
// as that is what sets off the name handler; the grids, the tree and the user fields follow from
// the logic's lists, the project and the working copy.
void Tf_entita_view::LoadControls() {
    filling_ = true;
    logic_->Load();
    const EntityForm& f = logic_->Form();
    name_->setText(ToQString(f.name));
    tableName_->setText(ToQString(f.tableName));
    pkConstraint_->setText(ToQString(f.pkConstraint));
    generate_->setChecked(f.generate);
    toDo_->setEnabled(DesignDialogs().showToDoList && !program_.ToDoOpen);
    userTrigger_->setText(LinesText(f.userTrigger));
    storage_->setPlainText(LinesText(f.storage));
    description_->setPlainText(LinesText(f.description));
    notes_->setPlainText(LinesText(f.notes));
    filling_ = false;
    FillAttributeGrid();
    FillIndexGrid();
    FillAlterKeyGrid();
    FillRelationshipTree();
    userFields_->BuildControls(logic_->WorkingCopy().UserVariables());
    // On the first fill there is no current row to keep, so the first one is chosen here.
    SelectRow(*attributes_, 0);
}

// Covers the text fields, the Generate box and the user fields. Attributes, indexes and keys are
// left out, since their handlers have already changed them in the logic. The user fields go into
// the working copy, the rest into the form.
void Tf_entita_view::PushControls() {
    typed_ = TypedText();  // only what the controls hold now counts
    EntityForm& f = logic_->Form();
    f.name = typed_(name_->text());
    f.tableName = typed_(tableName_->text());
    f.pkConstraint = typed_(pkConstraint_->text());
    f.generate = generate_->isChecked();
    f.userTrigger = typed_.Lines(userTrigger_->text());
    f.storage = typed_.Lines(storage_->toPlainText());
    f.description = typed_.Lines(description_->toPlainText());
    f.notes = typed_.Lines(notes_->toPlainText());
    userFields_->StoreValues(logic_->WorkingCopy().UserVariables());
}

// Hands out the working copy, so a caller sees the entity with the changes made in this dialog,
// not the model's entity_.
const TEntita& Tf_entita_view::Entity() const {
    return logic_->WorkingCopy();
}

// Takes over the attribute and gives it to the logic. The grid is refilled here and the last row
// selected; NewAttribute does no refill of its own.
void Tf_entita_view::AddAttribute(std::unique_ptr<TAtribut> attribute) {
    logic_->AddAttribute(std::move(attribute));
    FillAttributeGrid();
    SelectRow(*attributes_, attributes_->rowCount() - 1);
}

void Tf_entita_view::FillAttributeGrid() {
    // Read before ResetGrid, which may shrink the grid and move the current row; it is set again
    // at the end, limited to the rows left.
    const int current = attributes_->currentRow();
    const WorkingAttributes& list = logic_->Attributes();
    ResetGrid(*attributes_, list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const TAtribut& a = *list[i];
        const int row = static_cast<int>(i);
        // The first text is empty because the Key column shows a picture only. simplified turns
        // line breaks and runs of blanks into single spaces, so a description of several lines
        // fits one row.
        SetGridRow(*attributes_, row,
                   {"", ToQString(a.GetRoleNameOrName()), ToQString(a.COLNAME), ToQString(logic_->TypeText(a)),
                    a.NOTNULL ? "Not null" : "", a.UNIQUE ? "Unique" : "", ToQString(a.DESCRIPTION).simplified()});
        if (const char* picture = KeyPicture(a)) {
            // SetGridRow has just created this item, even though its text is empty.
            attributes_->item(row, kAtrKey)->setIcon(ProgramIcon(picture));
        }
    }
    // The description is not fitted, as a long one would stretch the grid.
    for (const int column : {kAtrName, kAtrColumn, kAtrType}) {
        FitTextColumn(*attributes_, column);
    }
    SelectRow(*attributes_, current);
}

// The texts of the index columns come from the logic, so this grid must be refilled after an
// attribute edit too; EditAttribute does so.
void Tf_entita_view::FillIndexGrid() {
    const int current = indexes_->currentRow();
    const WorkingIndexes& list = logic_->Indexes();
    ResetGrid(*indexes_, list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const TIndex& index = *list[i];
        SetGridRow(*indexes_, static_cast<int>(i),
                   {ToQString(index.NAME), ToQString(logic_->IndexColumnsText(index)), index.UNIQUE ? "Unique" : "",
                    index.DESCENDING ? "Desc" : "Asc", index.CLUSTERED ? "Cluster" : ""});
    }
    SelectRow(*indexes_, current);
}

// Same pattern as the index grid: remember the row, rebuild from the logic, select again.
void Tf_entita_view::FillAlterKeyGrid() {
    const int current = keys_->currentRow();
    const WorkingAlterKeys& list = logic_->AlterKeys();
    ResetGrid(*keys_, list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const TAlterKey& key = *list[i];
        SetGridRow(*keys_, static_cast<int>(i), {ToQString(key.NAME), ToQString(logic_->AlterKeyColumnsText(key))});
    }
    SelectRow(*keys_, current);
}

// The relatives are looked up in the project by the ID of the model's entity, not in the working
// copy, so edits in this dialog do not change them and one fill on loading is enough. Expanding
// comes last, when the nodes exist.
void Tf_entita_view::FillRelationshipTree() {
    relatives_->clear();
    auto* root = new QTreeWidgetItem(relatives_, {"Relationship"});
    auto* parents = new QTreeWidgetItem(root, {"Parents"});
    auto* children = new QTreeWidgetItem(root, {"Children"});
    const EntityRelatives relatives = RelativesOf(project_, entity_.ID);
    AddRelatives(*parents, relatives.parents);
    AddRelatives(*children, relatives.children);
    relatives_->expandAll();
}

void Tf_entita_view::AttributeDoubleClicked(int row, int column) {
    // Also stops a double click on the blank row of an empty list: row 0 is not below size 0.
    if (row < 0 || row >= static_cast<int>(logic_->Attributes().size())) {
        return;
    }
    using Toggle = EntityLogic::Toggle;
    switch (column) {
        case kAtrKey:
            logic_->ToggleAttribute(row, Toggle::Key);
            break;
        case kAtrNotNull:
            logic_->ToggleAttribute(row, Toggle::NotNull);
            break;
        case kAtrUnique:
            logic_->ToggleAttribute(row, Toggle::Unique);
            break;
        default:
            // EditAttribute refills the grids itself, so this case returns instead of falling
            // through to the refill below.
            EditAttribute(row);
            return;
    }
    FillAttributeGrid();
}

// The texts are pushed before another dialog works on the same entity. A change reported by the
// editor marks this entity as changed even when the editor was not accepted at the end.
void Tf_entita_view::NewAttribute() {
    PushControls();
    Tf_atribut_edit editor(program_, project_, static_cast<AttributeOwner&>(*this), this);
    editor.exec();
    if (editor.Changed()) {
        logic_->SetChanged();
    }
}

// Changed and Accepted are handled apart: the first marks the entity, the second refills the
// attribute grid.
void Tf_entita_view::EditAttribute(int row) {
    if (row < 0 || row >= static_cast<int>(logic_->Attributes().size())) {
        return;
    }
    PushControls();
    // A reference to the logic's own attribute, not a copy, so it must stay in the list while the
    // editor is open.
    TAtribut& attribute = *logic_->Attributes()[static_cast<size_t>(row)];
    Tf_atribut_edit editor(program_, project_, attribute, static_cast<AttributeOwner&>(*this), this);
    editor.exec();
    if (editor.Changed()) {
        logic_->SetChanged();
    }
    if (editor.Accepted()) {
        FillAttributeGrid();
    }
    // Runs after a cancelled edit as well. Both grids show texts made from the attributes, so they
    // are refilled once the logic has renamed its items.
    logic_->NameItems();
    FillIndexGrid();
    FillAlterKeyGrid();
}

// The logic gets the row unchecked, -1 included, and its answer tells whether there is something
// to refill.
void Tf_entita_view::DeleteAttribute() {
    if (logic_->DeleteAttribute(attributes_->currentRow())) {
        FillAttributeGrid();
    }
}

// Does no range check: moving the first row up asks for a move from 0 to -1. The logic answers
// with the row to select.
void Tf_entita_view::MoveAttribute(int by) {
    const int row = attributes_->currentRow();
    AttributeMoved(row, row + by);
}

void Tf_entita_view::AttributeMoved(int from, int to) {
    const int at = logic_->MoveAttribute(from, to);
    FillAttributeGrid();
    // Comes after the refill, which would otherwise leave the selection on the old row number
    // instead of following the moved attribute.
    SelectRow(*attributes_, at);
}

// The default button changes hands: with a usable name, Enter adds the attribute; without one, it
// presses OK. Both flags are set together so that one of the two buttons holds the role.
void Tf_entita_view::QuickAddTextChanged() {
    const bool enabled = logic_->QuickAddEnabled(typed_(quickAdd_->text()));
    quickAddButton_->setEnabled(enabled);
    quickAddButton_->setDefault(enabled);
    ok_->setDefault(!enabled);
}

void Tf_entita_view::QuickAddAttribute() {
    // Must come before the name is converted, because it starts typed_ afresh; the warning below
    // then covers the name as well as the other fields.
    PushControls();
    const std::string name = typed_(quickAdd_->text());
    if (!logic_->QuickAddEnabled(name)) {
        return;
    }
    logic_->QuickAdd(name);
    typed_.WarnIfLost(project_.GetPrompt());
    // Clearing fires textChanged, so QuickAddTextChanged disables the button and makes OK the
    // default again, ready for the next name.
    quickAdd_->clear();
    FillAttributeGrid();
    SelectRow(*attributes_, attributes_->rowCount() - 1);
}

// The new index belongs to this method until the editor is accepted; otherwise it is destroyed on
// return. Moving the pointer does not move the object, so the editor's reference to it stays
// valid.
void Tf_entita_view::NewIndex() {
    std::unique_ptr<TIndex> index = logic_->NewIndex();
    Tf_index_edit editor(program_, project_, *index, logic_->Attributes(), logic_->IndexItems(), this);
    editor.exec();
    if (editor.Accepted()) {
        logic_->AddIndex(std::move(index));
        FillIndexGrid();
        SelectRow(*indexes_, indexes_->rowCount() - 1);
    }
}

void Tf_entita_view::EditIndex(int row) {
    if (row < 0 || row >= static_cast<int>(logic_->Indexes().size())) {
        return;
    }
    Tf_index_edit editor(program_, project_, *logic_->Indexes()[static_cast<size_t>(row)], logic_->Attributes(),
                         logic_->IndexItems(), this);
    editor.exec();
    if (editor.Accepted()) {
        // The editor worked on the logic's own index, so there is nothing to hand over; the logic
        // is just told that a part was edited.
        logic_->PartEdited();
        FillIndexGrid();
    }
}

// Refills whatever the logic decided. After the last of three indexes is deleted, the remembered
// row 2 is limited to row 1, the new last one.
void Tf_entita_view::DeleteIndex() {
    logic_->DeleteIndex(indexes_->currentRow());
    FillIndexGrid();
}

void Tf_entita_view::MoveIndex(int by) {
    const int row = indexes_->currentRow();
    IndexMoved(row, row + by);
}

// Dragging and the arrows meet here, as in AttributeMoved; the selection follows the index to the
// row the logic returns.
void Tf_entita_view::IndexMoved(int from, int to) {
    const int at = logic_->MoveIndex(from, to);
    FillIndexGrid();
    SelectRow(*indexes_, at);
}

// Works like NewIndex: the key is handed to the logic on acceptance and dropped otherwise.
void Tf_entita_view::NewAlterKey() {
    std::unique_ptr<TAlterKey> key = logic_->NewAlterKey();
    Tf_AlterKey_Edit editor(program_, project_, *key, logic_->Attributes(), logic_->AlterKeyItems(), this);
    editor.exec();
    if (editor.Accepted()) {
        logic_->AddAlterKey(std::move(key));
        FillAlterKeyGrid();
        SelectRow(*keys_, keys_->rowCount() - 1);
    }
}

void Tf_entita_view::EditAlterKey(int row) {
    // Rejects -1 for no current row and the blank row of an empty grid.
    if (row < 0 || row >= static_cast<int>(logic_->AlterKeys().size())) {
        return;
    }
    Tf_AlterKey_Edit editor(program_, project_, *logic_->AlterKeys()[static_cast<size_t>(row)], logic_->Attributes(),
                            logic_->AlterKeyItems(), this);
    editor.exec();
    if (editor.Accepted()) {
        logic_->PartEdited();
        FillAlterKeyGrid();
    }
}

// The current row goes to the logic as it is; the refill then keeps the selection within the
// remaining rows.
void Tf_entita_view::DeleteAlterKey() {
    logic_->DeleteAlterKey(keys_->currentRow());
    FillAlterKeyGrid();
}

// The warning about lost characters comes before the logic decides. If the logic refuses, the
// dialog stays open with its contents.
void Tf_entita_view::Ok() {
    PushControls();
    typed_.WarnIfLost(project_.GetPrompt());
    if (logic_->Ok()) {
        accept();
    }
}

void Tf_entita_view::ShowToDoList() {
    // Checked here too, although the button is disabled without the dialog, because this method
    // can be called without the button.
    if (DesignDialogs().showToDoList) {
        DesignDialogs().showToDoList(this, project_, kEntityToDoKind, entity_.ID);
    }
}

// The push gives MayClose the latest texts to judge, and a refusal returns before the placement is
// saved or the base class closes the dialog. The result passed in is not used: the logic's
// Accepted chooses the one reported.
void Tf_entita_view::done(int result) {
    PushControls();
    if (!logic_->MayClose()) {
        return;
    }
    SavePlacement(program_, kEntitySection, *this, *pages_);
    TForm_predek::done(logic_->Accepted() ? QDialog::Accepted : QDialog::Rejected);
    TForm_predek::SetChanged(logic_->Changed());
}

}  // namespace zentaro
