/*
 * Shows a model's text objects as a tree beside a memo, while TextObjectEditor holds the nodes,
 * the selection and the pending edit. BuildTree mirrors the editor's nodes as tree items, and
 * items_ and nodes_ map between the two, so adding and deleting must update both. A change to the
 * memo, the check box or the selected caption reaches FieldChanged; the edit ends when it is
 * stored, cancelled or settled before the selection moves. Methods that rebuild, redraw or reorder
 * items block the tree's signals, as the handlers would take those changes for the user's, and
 * then call ShowNode themselves where the memo must follow. The window closes through done(),
 * which first has MayClose settle the edit.
 */
#include "editors/textobjects/Tf_triggery_edit.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTime>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "diagram/qt/QtConversions.h"
#include "editors/common/TypedText.h"
#include "editors/textobjects/Tf_Vzory_edit.h"
#include "model/objects/TToDoItem.h"
#include "project/files/TextFile.h"
#include "project/files/TextFileCodec.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/design/DesignEntries.h"
#include "shell/forms/FormPlacement.h"
#include "shell/texteditor/ApplyEditorFont.h"
#include "shell/texteditor/FindDialog.h"
#include "shell/texteditor/HighlightLexer.h"
#include "shell/texteditor/TDataModule1.h"
#include "shell/texteditor/TextPrinter.h"

namespace zentaro {

namespace {

constexpr const char* kTextObjectsSection = "EditorTextObjects";
constexpr int32_t kTextObjectsHelpContext = 595;
constexpr const char* kTextObjectsLoadFilter = "SQL files (*.sql *.ddl);;All files (*)";
constexpr const char* kTextObjectsSaveFilter = "SQL file (*.sql *.ddl);;Text file (*.txt);;Any file (*)";

// The whole part of the date counts days and the fraction is the time of day, scaled by the
// 86400000 milliseconds of a day. For 2.75 the fraction 0.75 gives 64800000 ms, which is 18:00. A
// fraction that rounds up to a full day wraps to 00:00, because addMSecs wraps at midnight.
std::string TextObjectShortTime(double oleDate) {
    const double days = std::floor(oleDate);
    const QTime time = QTime(0, 0).addMSecs(static_cast<int>(std::llround((oleDate - days) * 86400000.0)));
    return FromQString(QLocale().toString(time, QLocale::ShortFormat));
}

// The pictures of the tree's image list by index.
QIcon TextObjectIcon(int index) {
    switch (index) {
        case 1:
            return ProgramIcon("tree-page");
        case 2:
            // The greyed picture becomes the icon's normal one, so the item looks disabled but can
            // still be selected.
            return DisabledLook(ProgramIcon("tree-page")).pixmap(16, QIcon::Disabled);
        case kPendingEditIcon:
            return ProgramIcon("properties");
        case 4:
            return ProgramIcon("new");
        case 5:
            return DisabledLook(ProgramIcon("new")).pixmap(16, QIcon::Disabled);
        case kEntityIcon:
            return ProgramIcon("tree-entity");
        default:
            return ThemeIcon("folder", "tree-folder");
    }
}

}  // namespace

// The order matters: widgets and actions first, then the signals, then the saved settings, whose
// check marks reach the editor through toggled. The tree comes last, since its ShowNode fills the
// memo and updates the commands. Widgets made without a parent get one when a layout or the
// splitter takes them in.
Tf_triggery_edit::Tf_triggery_edit(TGlobal& program, TProjekt& model, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      model_(model),
      editor_(std::make_unique<TextObjectEditor>(
          model, [] { QApplication::beep(); }, TextObjectShortTime)),
      splitter_(new QSplitter(this)),
      tree_(new QTreeWidget),
      memo_(new QsciScintilla),
      enabled_(new QCheckBox("Enabled")),
      nameNotice_(new QLabel) {
    setWindowTitle("Text objects");
    setObjectName("f_triggery_edit");
    SetHelpContext(kTextObjectsHelpContext);
    setSizeGripEnabled(true);

    auto* edit = new QMenu("Edit", this);
    okItem_ = edit->addAction("OK", this, &Tf_triggery_edit::StoreNode);
    cancelItem_ = edit->addAction("Cancel", this, &Tf_triggery_edit::CancelEdit);
    edit->addSeparator();
    edit->addAction(ThemeIcon("edit-find", "find"), "Search", this, &Tf_triggery_edit::Find);
    auto* settings = new QMenu("Settings", this);
    quickEdit_ = settings->addAction("Quick Edit");
    quickEdit_->setCheckable(true);
    connect(quickEdit_, &QAction::toggled, this, [this](bool on) { editor_->quickEdit = on; });
    enterName_ = settings->addAction("Enter name");
    enterName_->setCheckable(true);
    connect(enterName_, &QAction::toggled, this, [this](bool on) { editor_->enterName = on; });
    settings->addSeparator();
    settings->addAction("Patterns", this, [this] { ShowPatterns(program_, this, model_); });
    auto* menus = new QMenuBar;
    menus->addMenu(edit);
    menus->addMenu(settings);

    auto* tools = new QToolBar;
    tools->setIconSize(QSize(16, 16));
    ok_ = tools->addAction(ThemeIcon("dialog-ok", "properties"), "OK", this, &Tf_triggery_edit::StoreNode);
    cancel_ = tools->addAction(ThemeIcon("dialog-cancel", "exit"), "Cancel", this, &Tf_triggery_edit::CancelEdit);
    tools->addSeparator();
    up_ = tools->addAction(ThemeIcon("go-up", "align-top"), "Up", this, &Tf_triggery_edit::MoveUp);
    down_ = tools->addAction(ThemeIcon("go-down", "align-bottom"), "Down", this, &Tf_triggery_edit::MoveDown);
    tools->addSeparator();
    load_ = tools->addAction(ThemeIcon("document-open", "open"), "Load", this, &Tf_triggery_edit::LoadFile);
    save_ = tools->addAction(ThemeIcon("document-save", "save"), "Save", this, &Tf_triggery_edit::SaveFile);
    print_ = tools->addAction(ThemeIcon("document-print", "print"), "Print", this, &Tf_triggery_edit::Print);
    tools->addSeparator();
    // Undo and redo work on the memo directly. The text change they cause comes back through
    // textChanged, so they count as edits too.
    undo_ = tools->addAction(ThemeIcon("edit-undo", "undo"), "Undo", memo_, &QsciScintilla::undo);
    redo_ = tools->addAction(ThemeIcon("edit-redo", "redo"), "Redo", memo_, &QsciScintilla::redo);
    tools->addSeparator();
    tools->addAction(ThemeIcon("edit-find", "find"), "Find", this, &Tf_triggery_edit::Find);
    toDo_ = tools->addAction(ProgramIcon("todo"), "To-Do", this, &Tf_triggery_edit::ShowToDo);
    tools->addAction(ThemeIcon("help-contents", "help"), "Help", this, [this] { ShowHelp(); });
    tools->addSeparator();
    tools->addAction(ThemeIcon("application-exit", "exit"), "Close", this, &QWidget::close);
    // Decided once when the window is built; UpdateCommands does not touch this action.
    toDo_->setEnabled(DesignDialogs().showToDoList && !program.ToDoOpen);

    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // These triggers have an effect just on items that carry the editable flag, which ShowItem
    // sets or clears as the editor decides.
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    memo_->setObjectName("memo1");
    memo_->setUtf8(true);
    TDataModule1& data = DataModule1(program.Settings);
    memo_->setLexer(data.CreateLexer(data.ExtHighlighter1(), memo_));
    ApplyEditorFont(memo_, program.Settings);
    enabled_->setObjectName("ch_enabled");
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(enabled_);
    rightLayout->addWidget(memo_, 1);
    nameNotice_->setObjectName("lb_name_notice");
    nameNotice_->setWordWrap(true);
    nameNotice_->setVisible(false);
    rightLayout->addWidget(nameNotice_);
    // A hidden memo keeps its place, so "Enabled" stays at the top.
    QSizePolicy memoPolicy = memo_->sizePolicy();
    memoPolicy.setRetainSizeWhenHidden(true);
    memo_->setSizePolicy(memoPolicy);
    splitter_->addWidget(tree_);
    splitter_->addWidget(right);
    // Extra width goes to the memo's side when the window grows, so the tree keeps its width.
    splitter_->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(tools);
    layout->addWidget(splitter_, 1);

    // Keys arrive at the tree itself but mouse events at its viewport, so the filter has to sit on
    // both.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &Tf_triggery_edit::OnCurrentItemChanged);
    connect(tree_, &QTreeWidget::itemChanged, this, &Tf_triggery_edit::OnItemChanged);
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        // The signal comes after the item has collapsed, so a refused collapse is undone by
        // expanding the item again.
        if (!editor_->MayCollapse()) {
            const QSignalBlocker blocker(tree_);
            tree_->expandItem(item);
        }
    });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, &Tf_triggery_edit::ShowContextMenu);
    connect(memo_, &QsciScintilla::textChanged, this, &Tf_triggery_edit::FieldChanged);
    // clicked fires for the user but not for setChecked, so ShowNode can set the box without
    // causing an edit. The memo has no such signal; there the Loading guard in ShowNode does that
    // work.
    connect(enabled_, &QCheckBox::clicked, this, &Tf_triggery_edit::FieldChanged);

    const FormPlacement placement(program.UserSettings(), kTextObjectsSection);
    // The default size is set first, so that a stored placement can replace it.
    resize(900, 600);
    placement.Restore(*this);
    // toggled fires on a change alone: a stored 1 reaches the editor through it, while 0 or a
    // missing value leaves the editor's own setting as it was.
    quickEdit_->setChecked(placement.ReadInteger("QuickEdit").value_or(0) != 0);
    enterName_->setChecked(placement.ReadInteger("EnterName").value_or(0) != 0);
    const int treeWidth = placement.ReadInteger("TreeWidth").value_or(260);
    // With a window 900 wide and a tree of 260 the memo's side gets 640. A tree of 700 would leave
    // 200, so 400 is asked for instead, and the splitter scales both to fit.
    splitter_->setSizes({treeWidth, std::max(width() - treeWidth, 400)});
    BuildTree();
}

Tf_triggery_edit::~Tf_triggery_edit() = default;

bool Tf_triggery_edit::eventFilter(QObject* watched, QEvent* event) {
    // While the editor lets the selection move, events pass untouched. All below runs just when it
    // holds the selection back.
    if (editor_->MaySelectOther()) {
        return TForm_predek::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (watched == tree_->viewport() && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                                         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove)) {
        QTreeWidgetItem* item = tree_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A click on empty space or on the current item does not leave the edited node, so the
        // tree may handle it; clicking into the current caption goes on working.
        if (item == nullptr || item == tree_->currentItem()) {
            return TForm_predek::eventFilter(watched, event);
        }
        // The question is asked on the press alone. The tree does not get this press, so the item
        // is selected here by code once the edit is settled. Moves, releases and double clicks
        // over another item are swallowed without asking, or the tree could act on half a click.
        if (type == QEvent::MouseButtonPress && SettlePending()) {
            tree_->setCurrentItem(item);
        }
        return true;
    }
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        // A key the rename field let pass (a modifier, an arrow it cannot use) is still the
        // field's: it neither moves the item nor ends the rename.
        if (const QWidget* field = tree_->indexWidget(tree_->currentIndex()); field != nullptr && field->isVisible()) {
            return true;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Every key but these moves the current item (arrows, paging, typing a caption's start).
        static constexpr int kStaying[] = {Qt::Key_F2,      Qt::Key_Tab,     Qt::Key_Backtab,  Qt::Key_Escape,
                                           Qt::Key_Return,  Qt::Key_Enter,   Qt::Key_Right,    Qt::Key_Shift,
                                           Qt::Key_Control, Qt::Key_Alt,     Qt::Key_AltGr,    Qt::Key_Meta,
                                           Qt::Key_Super_L, Qt::Key_Super_R, Qt::Key_CapsLock, Qt::Key_NumLock};
        const bool moves = std::find(std::begin(kStaying), std::end(kStaying), key) == std::end(kStaying);
        // If the user stays with the edit, the key is eaten. Once the edit is settled, the key
        // goes on to the tree and moves the item as usual.
        if (moves && !SettlePending()) {
            return true;
        }
    }
    return TForm_predek::eventFilter(watched, event);
}

// The fields are passed as a callback, so the editor can fetch the memo, check box and caption at
// the moment it needs them. On false nothing in the view has been touched, and the caller must
// drop the event that asked.
bool Tf_triggery_edit::SettlePending() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!editor_->SettlePending(model_.GetPrompt(), [this, item] { return Fields(item); })) {
        return false;
    }
    // Redraws the item from its node: a caption typed in place but not stored gives way to the
    // node's own, and the icon follows the settled state.
    if (const TextObjectNode* node = editor_->Selected()) {
        ShowItem(*node);
    }
    UpdateCommands();
    return true;
}

// Matches the text exactly and returns the first action found, or null. "OK" and "Cancel" exist
// both in the menu and on the toolbar; either will do, since each pair shares its slot and is
// enabled together.
QAction* Tf_triggery_edit::Action(const QString& text) const {
    for (QAction* action : findChildren<QAction*>()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void Tf_triggery_edit::BuildTree() {
    {
        // Clearing and refilling the tree would otherwise send current-item changes to the editor
        // while the maps are half built.
        const QSignalBlocker blocker(tree_);
        tree_->clear();
        items_.clear();
        nodes_.clear();
        for (const auto& root : editor_->Tree().Roots()) {
            AddItems(nullptr, *root);
        }
        // The hash gives the items in no set order, which does no harm as each one's state is set
        // by itself.
        for (auto at = items_.cbegin(); at != items_.cend(); ++at) {
            at.value()->setExpanded(editor_->WasExpanded(*at.key()));
        }
        // With no node selected the lookup gives null, which leaves the tree without a current
        // item.
        tree_->setCurrentItem(items_.value(editor_->Selected()));
    }
    // The blocked signals kept OnCurrentItemChanged from running, so the selected node is shown
    // here.
    ShowNode();
}

// Appends one item and enters it in both maps. They go by address, so a node has to stay in place
// for as long as its item exists.
QTreeWidgetItem* Tf_triggery_edit::AddItem(QTreeWidgetItem* parent, const TextObjectNode& node) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, ToQString(node.caption));
    item->setIcon(0, TextObjectIcon(node.icon));
    // Items start out not editable; ShowItem gives the flag to those whose caption the editor lets
    // the user change.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    items_.insert(&node, item);
    nodes_.insert(item, const_cast<TextObjectNode*>(&node));
    return item;
}

void Tf_triggery_edit::AddItems(QTreeWidgetItem* parent, const TextObjectNode& node) {
    QTreeWidgetItem* item = AddItem(parent, node);
    for (const auto& child : node.children) {
        AddItems(item, *child);
    }
}

// The memo and check box belong to whichever node was shown last, so the item passed must be that
// node's. During a selection change this is the previous item, because ShowNode has not run yet. A
// null item gives an empty caption.
TextNodeFields Tf_triggery_edit::Fields(QTreeWidgetItem* item) {
    TypedText typed;
    TextNodeFields fields{typed.Lines(memo_->text()), enabled_->isChecked(),
                          item != nullptr ? typed(item->text(0)) : std::string()};
    // Asked after both the memo and the caption are converted, so one warning covers a loss in
    // either.
    typed.WarnIfLost(model_.GetPrompt());
    return fields;
}

void Tf_triggery_edit::OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    TextObjectNode* left = nodes_.value(previous);
    // The editor gets the fields of the item being left, so it can store them before it moves on.
    // By now the tree has already moved; on a refusal the previous item is made current again,
    // with signals blocked so that this handler does not run a second time.
    if (!editor_->Select(nodes_.value(current), [this, previous] { return Fields(previous); })) {
        const QSignalBlocker blocker(tree_);
        tree_->setCurrentItem(previous);
        return;
    }
    if (left != nullptr) {
        ShowItem(*left);  // Quick Edit may have stored it
    }
    ShowNode();
}

void Tf_triggery_edit::OnItemChanged(QTreeWidgetItem* item) {
    const TextObjectNode* node = nodes_.value(item);
    // itemChanged also fires for icons and flags. Just a caption of the selected node that differs
    // from the stored one counts as an edit.
    if (node != nullptr && node == editor_->Selected() && item->text(0) != ToQString(node->caption)) {
        FieldChanged();
    }
}

void Tf_triggery_edit::ShowItem(const TextObjectNode& node, bool caption) {
    QTreeWidgetItem* item = items_.value(&node);
    if (item == nullptr) {
        return;
    }
    // Text, icon and flags would each raise itemChanged and lead back into OnItemChanged.
    const QSignalBlocker blocker(tree_);
    if (caption) {
        item->setText(0, ToQString(node.caption));
    }
    // The pending icon belongs to the selected node while its edit is open; any other node shows
    // its own icon.
    const bool pending = &node == editor_->Selected() && editor_->Modified();
    item->setIcon(0, TextObjectIcon(pending ? kPendingEditIcon : node.icon));
    Qt::ItemFlags flags = item->flags() & ~Qt::ItemIsEditable;
    if (editor_->MayEditCaption(node)) {
        flags |= Qt::ItemIsEditable;
    }
    item->setFlags(flags);
}

void Tf_triggery_edit::ShowNode() {
    {
        // setText raises textChanged and with it FieldChanged, so the guard marks the change as
        // loading, not editing. The block ends it before ShowItem and UpdateCommands ask for the
        // state.
        const TextObjectEditor::Loading loading(*editor_);
        const TextNodeView view = editor_->Show();
        memo_->setText(LinesText(view.text));
        // Without this, Undo could bring the previously shown node's text into this one.
        memo_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        enabled_->setEnabled(view.enabledUsable);
        enabled_->setChecked(view.enabledChecked);
        memo_->setVisible(view.editable);
    }
    if (const TextObjectNode* node = editor_->Selected()) {
        ShowItem(*node);
    }
    ShowNameNotice();
    UpdateCommands();
}

void Tf_triggery_edit::ShowNameNotice() {
    const QTreeWidgetItem* item = tree_->currentItem();
    // The caption is read from the tree, not from the node, so a name typed but not yet stored
    // counts. This runs on each change of a field, so lost characters are not reported here;
    // Fields does that when the values are taken.
    TypedText typed;
    const std::string notice =
        editor_->NameNotice(typed(memo_->text()), item != nullptr ? typed(item->text(0)) : std::string());
    nameNotice_->setText(ToQString(notice));
    nameNotice_->setVisible(!notice.empty());
}

// Makes the node's item current and visible by opening its ancestors; null clears the current
// item. Signals are blocked, so the editor is not told and the memo stays as it was: callers run
// ShowNode afterwards.
void Tf_triggery_edit::SelectNode(const TextObjectNode* node) {
    QTreeWidgetItem* item = items_.value(node);
    const QSignalBlocker blocker(tree_);
    for (QTreeWidgetItem* up = item != nullptr ? item->parent() : nullptr; up != nullptr; up = up->parent()) {
        up->setExpanded(true);
    }
    tree_->setCurrentItem(item);
    if (item != nullptr) {
        tree_->scrollToItem(item);
    }
}

void Tf_triggery_edit::FieldChanged() {
    const bool was = editor_->Modified();
    editor_->FieldChanged();
    // The item is redrawn just when the edit starts or stops being pending, not on each key typed.
    if (editor_->Modified() != was) {
        if (const TextObjectNode* node = editor_->Selected()) {
            ShowItem(*node, false);  // a caption edited in place stays
        }
    }
    ShowNameNotice();
    UpdateCommands();
}

void Tf_triggery_edit::UpdateCommands() {
    const bool pending = editor_->Modified();
    for (QAction* action : {ok_, cancel_, okItem_, cancelItem_}) {
        action->setEnabled(pending);
    }
    const TextObjectNode* node = editor_->Selected();
    // Tells objects from other nodes and does not look at the position. At the end of its list an
    // object keeps both commands, and MoveItem leaves the tree alone when the editor refuses.
    const bool movable = node != nullptr && node->IsObject();
    up_->setEnabled(movable);
    down_->setEnabled(movable);
    const bool editable = editor_->Editable();
    for (QAction* action : {load_, save_, print_}) {
        action->setEnabled(editable);
    }
    // The memo is asked each time, and FieldChanged comes here after each text change, so both
    // buttons follow the undo history while the user types.
    undo_->setEnabled(editable && memo_->isUndoAvailable());
    redo_->setEnabled(editable && memo_->isRedoAvailable());
}

// Stores the pending edit and stays on the node. The memo is not loaded again, so its cursor and
// undo history survive. Selected() is used without a check, which relies on a modified state
// meaning that a node is selected.
void Tf_triggery_edit::StoreNode() {
    if (!editor_->Modified()) {
        return;
    }
    editor_->Store(Fields(tree_->currentItem()));
    ShowItem(*editor_->Selected());
    UpdateCommands();
}

void Tf_triggery_edit::CancelEdit() {
    // The editor may ask before it drops the edit. On agreement ShowNode loads text, check box and
    // caption back from the node.
    if (editor_->Modified() && editor_->Cancel(model_.GetPrompt())) {
        ShowNode();
    }
}

void Tf_triggery_edit::ShowContextMenu(const QPoint& at) {
    if (QTreeWidgetItem* item = tree_->itemAt(at)) {
        // Goes through OnCurrentItemChanged, so the editor's selection matches the clicked item
        // before the menu is chosen. If the change is refused, or the click hits empty space, the
        // menu is the one for the node still selected.
        tree_->setCurrentItem(item);
    }
    QMenu menu;
    switch (editor_->MenuForSelection()) {
        case TextObjectMenu::Add:
        case TextObjectMenu::AddTextObject:
            menu.addAction("Add", this, &Tf_triggery_edit::AddObject);
            break;
        case TextObjectMenu::AddTrigger:
            menu.addAction("Add Trigger", this, &Tf_triggery_edit::AddObject);
            break;
        case TextObjectMenu::Object:
            menu.addAction("Delete", this, &Tf_triggery_edit::DeleteObject);
            menu.addAction("Rename", this, &Tf_triggery_edit::RenameObject);
            break;
        case TextObjectMenu::None:
            return;
    }
    menu.exec(tree_->viewport()->mapToGlobal(at + QPoint(5, 5)));
}

void Tf_triggery_edit::AddObject() {
    // The editor calls back for a name if it wants one. Cancelling gives nullopt, which stays
    // distinct from an empty name confirmed with OK.
    TextObjectNode* node = editor_->Add([this]() -> std::optional<std::string> {
        bool ok = false;
        const QString name = QInputDialog::getText(this, "Enter name", "Name:", QLineEdit::Normal, QString(), &ok);
        if (!ok) {
            return std::nullopt;
        }
        TypedText typed;
        std::string text = typed(name);
        typed.WarnIfLost(model_.GetPrompt());
        return text;
    });
    if (node == nullptr) {
        return;
    }
    {
        const QSignalBlocker blocker(tree_);
        // Adds the one new item and leaves the rest of the tree, with its expanded state, alone. A
        // node without a parent looks up null and lands at the top level.
        AddItem(items_.value(node->parent), *node);
    }
    SelectNode(node);
    ShowNode();
}

void Tf_triggery_edit::DeleteObject() {
    // Item and node are fetched before Delete, because afterwards Selected() may name another
    // node. From then on the old node pointer serves as a map key and is not followed.
    QTreeWidgetItem* item = items_.value(editor_->Selected());
    const TextObjectNode* node = editor_->Selected();
    if (item == nullptr || !editor_->Delete(model_.GetPrompt())) {
        return;
    }
    {
        // Deleting the current item makes the tree choose another one; unblocked, that choice
        // would reach the editor as a selection by the user. The node to show next comes from the
        // editor below.
        const QSignalBlocker blocker(tree_);
        items_.remove(node);
        nodes_.remove(item);
        delete item;
    }
    SelectNode(editor_->Selected());
    ShowNode();
}

void Tf_triggery_edit::RenameObject() {
    const TextObjectNode* node = editor_->Selected();
    if (node == nullptr || !node->IsObject()) {
        return;
    }
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, "Enter new name", "Name:", QLineEdit::Normal, ToQString(node->caption), &ok);
    if (!ok) {
        return;
    }
    TypedText typed;
    const std::string text = typed(name);
    typed.WarnIfLost(model_.GetPrompt());
    // When the editor turns the name down, the item keeps its caption.
    if (editor_->Rename(text)) {
        ShowItem(*node);
    }
}

void Tf_triggery_edit::MoveUp() {
    MoveItem(-1);
}

void Tf_triggery_edit::MoveDown() {
    MoveItem(1);
}

void Tf_triggery_edit::MoveItem(int by) {
    TextObjectNode* node = editor_->Selected();
    // The editor moves the node first; the tree follows just on success, so both keep the same
    // order.
    if (node == nullptr || !(by < 0 ? editor_->MoveUp() : editor_->MoveDown())) {
        return;
    }
    QTreeWidgetItem* item = items_.value(node);
    // Used without a check, so a node the editor agrees to move must have a parent item.
    QTreeWidgetItem* parent = item->parent();
    // Taking out the current item makes the tree pick another, which must not reach the editor as
    // a selection. The moved item is made current again at the end.
    const QSignalBlocker blocker(tree_);
    const int at = parent->indexOfChild(item);
    parent->takeChild(at);
    // The position counts after the removal. From 2, moving up inserts at 1. Moving down inserts
    // at 3: the next sibling has slipped to 2, so the item lands right behind it.
    parent->insertChild(at + by, item);
    tree_->setCurrentItem(item);
}

void Tf_triggery_edit::LoadFile() {
    const QString file = QFileDialog::getOpenFileName(this, "Load", QString(), kTextObjectsLoadFilter);
    if (file.isEmpty()) {
        return;
    }
    LoadFrom(file.toStdString());
}

void Tf_triggery_edit::LoadFrom(const std::filesystem::path& file) {
    try {
        const DecodedText text = LoadTextFile(file);
        // Outside a Loading guard, unlike in ShowNode, so the new text counts as the user's edit
        // and waits to be stored or cancelled. Reading comes first, so a failed load leaves the
        // memo as it was.
        memo_->setText(QString::fromStdString(text.utf8));
    } catch (const EFileError& error) {
        model_.GetPrompt().ShowError(error.what());
    }
}

void Tf_triggery_edit::SaveFile() {
    const QTreeWidgetItem* item = tree_->currentItem();
    // Just a suggestion for the file name, so characters lost in the conversion are not reported.
    const std::string shown = item != nullptr ? TypedText()(item->text(0)) : std::string();
    QFileDialog dialog(this, "Save", ToQString(editor_->SaveFileName(shown)), kTextObjectsSaveFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "orders" becomes "orders.sql".
    dialog.setDefaultSuffix("sql");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    SaveTo(dialog.selectedFiles().front().toStdString());
}

void Tf_triggery_edit::SaveTo(const std::filesystem::path& file) {
    try {
        // Writes the memo as it stands, including an edit not yet stored; the node and its pending
        // state stay unchanged.
        SaveTextFile(file, memo_->text().toStdString(), TextEncoding::Utf8);
    } catch (const EFileError& error) {
        model_.GetPrompt().ShowError(error.what());
    }
}

void Tf_triggery_edit::Print() {
    TextPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        printer.Print(*memo_);
    }
}

void Tf_triggery_edit::Find() {
    // Made on first use and kept for the window's life, so the search text stays and the signal is
    // connected just once.
    if (findDialog_ == nullptr) {
        findDialog_ = new FindDialog(this);
        connect(findDialog_, &FindDialog::FindRequested, this,
                [this] { FindNextAndTell(*memo_, *findDialog_, model_.GetPrompt()); });
    }
    if (memo_->hasSelectedText()) {
        findDialog_->SetText(memo_->selectedText());
    }
    findDialog_->show();
    findDialog_->raise();
}

void Tf_triggery_edit::ShowToDo() {
    // The entry can be empty, so it is tested here as well as when the button is enabled.
    if (DesignDialogs().showToDoList) {
        DesignDialogs().showToDoList(this, model_, TToDoItem::kTextObjects, 0);
    }
}

// Settles the edit first, since the editor can refuse to close; nothing is saved before that. The
// expanded state goes to the editor, where BuildTree asks for it through WasExpanded, and the
// window settings go to the keys the constructor reads.
bool Tf_triggery_edit::MayClose() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!editor_->Close(model_.GetPrompt(), [this, item] { return Fields(item); })) {
        return false;
    }
    editor_->SaveExpandedState([this](const TextObjectNode& node) {
        const QTreeWidgetItem* item = items_.value(&node);
        // A node without an item counts as collapsed.
        return item != nullptr && item->isExpanded();
    });
    const FormPlacement placement(program_.UserSettings(), kTextObjectsSection);
    placement.Save(*this);
    placement.WriteInteger("QuickEdit", quickEdit_->isChecked() ? 1 : 0);
    placement.WriteInteger("EnterName", enterName_->isChecked() ? 1 : 0);
    placement.WriteInteger("TreeWidth", splitter_->sizes().value(0));
    return true;
}

void Tf_triggery_edit::done(int result) {
    // Leaving without the base call keeps the dialog open. The Close button and the window frame
    // come through here too, as QDialog turns a close into a reject.
    if (!MayClose()) {
        return;
    }
    TForm_predek::done(result);
}

void ShowTextObjects(TGlobal& program, QWidget* owner, TProjekt& model) {
    Tf_triggery_edit dialog(program, model, owner);
    dialog.exec();
}

}  // namespace zentaro
