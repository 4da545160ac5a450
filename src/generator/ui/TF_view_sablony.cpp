/*
 * Runs the template editor window, with a tree of templates beside pages for editing them, their
 * variable editors and packages. The TemplateManager holds the selection and the modified state,
 * and the widgets mirror it: ShowTree and ShowNode refill them after a change, and ReadFields
 * collects their contents when an edit is to be stored. Typing reaches the manager through
 * FieldChanged, and UpdateCommands then enables the matching actions. Scripts go through the
 * TemplateScriptRunner, which shares its variables with the variable editor. View settings are
 * restored in the constructor and written back in the destructor.
 */
#include "generator/ui/TF_view_sablony.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "generator/ui/TemplateEditorEntries.h"
#include "generator/ui/TemplatePackagesPage.h"
#include "generator/ui/TemplatePropertiesForm.h"
#include "generator/ui/Tf_sablony_export.h"
#include "generator/ui/Tf_sablony_import.h"
#include "generator/ui/UserEditorsPage.h"
#include "model/common/DisplayTables.h"
#include "project/settings/TGlobal.h"
#include "scripting/ui/IVariableEditor.h"
#include "shell/common/Icons.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/forms/FormPlacement.h"
#include "shell/texteditor/ApplyEditorFont.h"
#include "shell/texteditor/FindDialog.h"
#include "shell/texteditor/HighlightLexer.h"
#include "shell/texteditor/TDataModule1.h"
#include "shell/texteditor/TextPrinter.h"

namespace zentaro {

namespace {

// The constructor reads and the destructor writes under this section name, so a different name
// would lose the saved layout.
constexpr const char* kFormSection = "TF_view_sablony";
constexpr int32_t kTemplatesHelpContext = 1230;

using EntrySlot = TemplateEditorEntries::Dialog TemplateEditorEntries::*;

// The other kinds return inside the switch, so node.templ is dereferenced for template nodes
// alone.
QIcon NodeIcon(const TemplateNode& node) {
    switch (node.kind) {
        case TemplateNode::Kind::Category:
            return ThemeIcon("folder", "tree-folder");
        case TemplateNode::Kind::Group:
            return ProgramIcon(node.level == TTemplate::kSystem || node.level == TTemplate::kDatabase ? "tree-project"
                                                                                                      : "tree-folder");
        case TemplateNode::Kind::Entity:
            return ProgramIcon("tree-entity");
        case TemplateNode::Kind::Template:
            break;
    }
    const QIcon icon = ProgramIcon(node.templ->LANGUAGE == TTemplate::kNoLanguage ? "tree-page" : "syntaxcheck");
    // The tree item of a disabled template stays enabled and would paint the normal state of an
    // icon, so the greyed pixmap itself becomes the icon.
    return node.templ->ENABLED ? icon : DisabledLook(icon).pixmap(16, QIcon::Disabled);
}

// Puts breaks between lines but none after the last: "a" and "b" become "a\nb".
QString MemoText(const StringList& lines) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << TemplateText(line);
    }
    return texts.join('\n');
}

StringList MemoLines(const QString& text) {
    return SplitLines(ModelText(text));
}

}  // namespace

// The pages and menus are built first because restoring the settings checks actions and selects
// tabs that they create. The first ShowTree and ShowNode come last, since they touch the copy
// list, the command actions and the variable editor.
TF_view_sablony::TF_view_sablony(TGlobal& program, TProjekt& model, UiPrompt& prompt, const Setup& setup)
    : TForm_predek(program.Settings),
      program_(program),
      model_(model),
      prompt_(prompt),
      setup_(setup),
      manager_(std::make_unique<TemplateManager>(program, model, [] { QApplication::beep(); })),
      runner_(std::make_unique<TemplateScriptRunner>(setup.scripting, prompt, log_)),
      splitter_(new QSplitter(this)),
      tree_(new QTreeWidget),
      pages_(new QTabWidget),
      tabs_(new QTabWidget),
      memo_(new QsciScintilla),
      note_(new QsciScintilla),
      logMemo_(new QPlainTextEdit),
      variablesArea_(new QScrollArea),
      properties_(new TemplatePropertiesForm(program.ScriptLanguages, program.GetDateFormatter())),
      copyList_(new QComboBox) {
    setWindowTitle("Templates Editor");
    SetHelpContext(kTemplatesHelpContext);
    setSizeGripEnabled(true);
    ApplyEditorFont(memo_, program.Settings);
    memo_->setUtf8(true);
    note_->setUtf8(true);
    note_->setWrapMode(QsciScintilla::WrapWord);
    logMemo_->setReadOnly(true);
    logMemo_->setObjectName("logMemo");
    copyList_->setObjectName("copyList");
    copyList_->setMinimumContentsLength(24);
    variablesArea_->setWidgetResizable(true);

    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    splitter_->addWidget(tree_);
    pages_->addTab(BuildTemplatesPage(), "Templates");
    editorsPage_ = new UserEditorsPage(*manager_, program.Settings, prompt);
    pages_->addTab(editorsPage_, "Editor of variables");
    packagesPage_ = new TemplatePackagesPage(*manager_, prompt, [] { QApplication::beep(); });
    pages_->addTab(packagesPage_, "Packages");
    // A package change can alter both templates and variable editors, so the tree, the current
    // node and the editors page are refilled together.
    connect(packagesPage_, &TemplatePackagesPage::TemplatesChanged, this, [this] {
        ShowTree();
        ShowNode();
        editorsPage_->Fill();
    });
    connect(packagesPage_, &TemplatePackagesPage::ExportRequested, this, &TF_view_sablony::ExportTemplates);
    splitter_->addWidget(pages_);
    splitter_->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar;
    layout->setMenuBar(menus);
    layout->addWidget(splitter_);
    BuildMenus();
    for (QAction* action : actions_) {
        menus->addAction(action);  // only the menus are top-level actions
    }

    connect(tree_, &QTreeWidget::currentItemChanged, this, &TF_view_sablony::OnCurrentItemChanged);
    // The signal arrives after the item has closed, so a refused collapse is undone by opening the
    // item again, with the tree's own signals held back meanwhile.
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!manager_->MayCollapse()) {
            const QSignalBlocker blocker(tree_);
            tree_->expandItem(item);
        }
    });
    // The position is relative to the viewport, not to the tree widget, hence the mapping through
    // viewport(). The unique_ptr keeps the menu alive until exec returns.
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (std::unique_ptr<QMenu> menu = ContextMenu()) {
            menu->exec(tree_->viewport()->mapToGlobal(at + QPoint(5, 5)));
        }
    });
    // These signals also fire when code fills the widgets, which is why ShowNode and ShowFields
    // hold a TemplateManager::Loading while they write.
    connect(memo_, &QsciScintilla::textChanged, this, &TF_view_sablony::FieldChanged);
    connect(note_, &QsciScintilla::textChanged, this, &TF_view_sablony::FieldChanged);
    connect(properties_, &TemplatePropertiesForm::Changed, this, &TF_view_sablony::FieldChanged);
    connect(properties_, &TemplatePropertiesForm::LanguageChanged, this, [this](int32_t language) {
        SetHighlighter(language);
        UpdateCommands();
    });
    // Replacing the whole text resets the scroll position, so the bar is moved to its maximum to
    // keep the newest lines in view.
    log_.OnChange = [this] {
        QStringList lines;
        for (const std::string& line : log_.Lines()) {
            lines << TemplateText(line);
        }
        logMemo_->setPlainText(lines.join('\n'));
        logMemo_->verticalScrollBar()->setValue(logMemo_->verticalScrollBar()->maximum());
    };

    const FormPlacement placement(program.UserSettings(), kFormSection);
    // Sets a starting size that Restore can then replace.
    resize(1000, 700);
    placement.Restore(*this);
    quickEdit_->setChecked(placement.ReadInteger("QuickEdit").value_or(0) != 0);
    sortList_->setChecked(placement.ReadInteger("SortTemplates").value_or(0) != 0);
    if (std::optional<int> width = placement.ReadInteger("TreeWidth")) {
        // QSplitter treats the sizes as proportions of the width it has. A stored 250 gives 250 to
        // 600, and a stored 800 gives 800 to 800, so the pages never get the smaller share.
        splitter_->setSizes({*width, std::max(width.value(), 600)});
    } else {
        splitter_->setSizes({300, 700});
    }
    // The clamp guards against a stored index that does not fit the five tabs: 7 becomes 4 and -1
    // becomes 0.
    tabs_->setCurrentIndex(std::clamp(placement.ReadInteger("ActiveTab").value_or(0), 0, tabs_->count() - 1));
    if (std::optional<QFont> font = placement.ReadFont("Memo")) {
        memo_->setFont(*font);
    }
    // The toggled signal fires only when the state changes, so a stored 0 would not reach the
    // manager through the handler; this line copies the state in either case.
    manager_->quickEdit = quickEdit_->isChecked();

    // Without a registered factory variableEditor_ stays empty, so later uses test it first. The
    // editor works on the runner's own variables, which is how values typed in its controls can
    // reach a script.
    if (DesignDialogs().variableEditor) {
        variableEditor_ = DesignDialogs().variableEditor(*variablesArea_, runner_->Variables());
    }
    ShowTree();
    ShowNode();
}

// The child widgets can still be read here, because Qt deletes them in the base class destructors,
// after this body has run.
TF_view_sablony::~TF_view_sablony() {
    const FormPlacement placement(program_.UserSettings(), kFormSection);
    placement.Save(*this);
    placement.WriteInteger("QuickEdit", quickEdit_->isChecked() ? 1 : 0);
    placement.WriteInteger("SortTemplates", sortList_->isChecked() ? 1 : 0);
    placement.WriteInteger("TreeWidth", splitter_->sizes().value(0));
    placement.WriteInteger("ActiveTab", tabs_->currentIndex());
    placement.WriteFont("Memo", memo_->font());
}

// Searches the children at all depths for an exact, case-sensitive text and returns the first
// match, or null. UpdateCommands finds the menu's "Ok" this way, distinct from the toolbar's "OK",
// so renaming that entry would leave its enabled state unmanaged.
QAction* TF_view_sablony::Action(const QString& text) const {
    for (QAction* action : findChildren<QAction*>()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void TF_view_sablony::BuildMenus() {
    auto* file = new QMenu("File", this);
    file->addAction(ThemeIcon("document-save", "save"), "Save", this, &TF_view_sablony::SaveUserDefinitions);
    file->addAction("Save as ...", this, &TF_view_sablony::SaveUserDefinitionsAs);
    file->addSeparator();
    file->addAction("Import templates", this, &TF_view_sablony::ImportTemplates);
    file->addAction("Export templates", this, [this] { ExportTemplates(nullptr); });
    file->addSeparator();
    file->addAction(ThemeIcon("application-exit", "exit"), "Close", this, &QWidget::close);

    auto* edit = new QMenu("Edit", this);
    edit->addAction("Ok", this, &TF_view_sablony::StoreTemplate);
    // The menu entry reverts at once, while the toolbar's Cancel passes true and lets the manager
    // ask first.
    edit->addAction("Cancel", this, [this] { CancelEdit(false); });
    edit->addSeparator();
    edit->addAction(ThemeIcon("edit-find", "find"), "Search in template", this, &TF_view_sablony::Find);
    edit->addAction("Check duplicate names", this, &TF_view_sablony::CheckDuplicity);
    edit->addAction("Clear log", this, [this] { log_.Clear(); });
    edit->addSeparator();
    quickEdit_ = edit->addAction("Quick Edit");
    quickEdit_->setCheckable(true);
    connect(quickEdit_, &QAction::toggled, this, [this](bool on) { manager_->quickEdit = on; });
    sortList_ = edit->addAction("Sort templates alphabetically");
    sortList_->setCheckable(true);
    connect(sortList_, &QAction::toggled, this, &TF_view_sablony::RefreshCopyList);

    auto* generate = new QMenu("Generate", this);
    generate_ = generate->addAction(ThemeIcon("system-run", "generate"), "SQL Script", this,
                                    [this] { DesignDialogs().scriptGeneration(*setup_.design); });
    // The handler dereferences setup_.design and calls the registered dialog, so the action must
    // stay disabled unless both exist. UpdateCommands repeats the same test.
    generate_->setEnabled(setup_.design != nullptr && DesignDialogs().scriptGeneration);
    // The slot is a pointer to member, so the dialog is looked up again at each click and a later
    // registration is the one called. The enabled state, however, is decided once, while the menu
    // is being built.
    const auto entry = [this](QMenu* menu, const QIcon& icon, const char* text, EntrySlot slot) {
        QAction* action = menu->addAction(icon, text);
        action->setEnabled(static_cast<bool>(TemplateEditorDialogs().*slot));
        connect(action, &QAction::triggered, this, [this, slot] {
            if (TemplateEditorDialogs().*slot) {
                (TemplateEditorDialogs().*slot)(this, model_);
            }
        });
    };
    entry(generate, ProgramIcon("html"), "HTML", &TemplateEditorEntries::htmlReport);
    entry(generate, ProgramIcon("rtf"), "RTF", &TemplateEditorEntries::rtfReport);

    auto* experts = new QMenu("Only for experts", this);
    experts->addAction("Save as system templates", this, &TF_view_sablony::SaveSystemTemplates);
    experts->addAction("Save system templates as ...", this, &TF_view_sablony::SaveSystemTemplatesAs);
    experts->addSeparator();
    experts->addAction("Delete package", this, [this] { packagesPage_->DetachForeign(); });
    experts->addAction("Delete all system packages", this, [this] { packagesPage_->RemoveAll(true); });
    experts->addAction("Delete all user packages", this, [this] { packagesPage_->RemoveAll(false); });
    experts->addSeparator();
    entry(experts, QIcon(), "Reverse Engineering", &TemplateEditorEntries::reverseEngineering);
    entry(experts, ProgramIcon("verify"), "Verify", &TemplateEditorEntries::verification);
    entry(experts, QIcon(), "Script console", &TemplateEditorEntries::scriptConsole);

    // The constructor puts these menu actions on the menu bar in this order.
    actions_ = {file->menuAction(), edit->menuAction(), generate->menuAction(), experts->menuAction()};
    experts->menuAction()->setVisible(manager_->Expert());
}

// Creates the toolbar actions that UpdateCommands later switches, so it has to run before the
// first ShowNode. The tab order set here also gives meaning to the stored "ActiveTab" number, so
// moving a tab changes which one is restored.
QWidget* TF_view_sablony::BuildTemplatesPage() {
    auto* page = new QWidget;
    auto* tools = new QToolBar;
    tools->setIconSize(QSize(16, 16));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ok_ = tools->addAction(ThemeIcon("dialog-ok", "properties"), "OK", this, &TF_view_sablony::StoreTemplate);
    cancel_ = tools->addAction(ThemeIcon("dialog-cancel", "exit"), "Cancel", this, [this] { CancelEdit(true); });
    tools->addSeparator();
    up_ = tools->addAction(ThemeIcon("go-up", "align-top"), "Up", this, &TF_view_sablony::MoveUp);
    down_ = tools->addAction(ThemeIcon("go-down", "align-bottom"), "Down", this, &TF_view_sablony::MoveDown);
    tools->addSeparator();
    check_ = tools->addAction(ProgramIcon("syntaxcheck"), "Check syntax", this, &TF_view_sablony::CheckScript);
    execute_ = tools->addAction(ThemeIcon("media-playback-start", "generate"), "Execute script", this,
                                &TF_view_sablony::RunScript);
    tools->addSeparator();
    for (QAction* action :
         {tools->addAction(ThemeIcon("document-print", "print"), "Print", this, &TF_view_sablony::Print),
          tools->addAction(ThemeIcon("preferences-desktop-font", "font"), "Fonts", this, &TF_view_sablony::ChooseFont),
          tools->addAction(ThemeIcon("help-contents", "help"), "Help", this, [this] { ShowHelp(); })}) {
        // The bar's style shows text beside the icons; these three buttons override it one by one,
        // through the widget the bar made for each action.
        if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action))) {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
    auto* copyBar = new QToolBar;
    copyBar->setIconSize(QSize(16, 16));
    copyBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    copyBar->addWidget(copyList_);
    copyTemplate_ = copyBar->addAction(ProgramIcon("copy"), "Copy template", this, &TF_view_sablony::CopyFromList);

    auto* variables = new QWidget;
    variablesArea_->setWidget(variables);
    tabs_->addTab(memo_, "Text");
    tabs_->addTab(properties_, "Properties");
    tabs_->addTab(note_, "Note");
    tabs_->addTab(logMemo_, "Log");
    tabs_->addTab(variablesArea_, "User-defined script variables");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(copyBar);
    layout->addWidget(tabs_);
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The caller owns the standard menu that QScintilla creates, so the unique_ptr frees it
        // after exec.
        std::unique_ptr<QMenu> menu(memo_->createStandardContextMenu());
        menu->addSeparator();
        menu->addAction("Search in template", this, &TF_view_sablony::Find);
        menu->exec(memo_->mapToGlobal(at));
    });
    return page;
}

// Rebuilds the items from the manager's tree and puts back the expanded state and the selection.
// The old node pointers serve just as keys to compare and are not dereferenced, because the nodes
// may already be gone; a node with a new address starts collapsed unless the selection lies below
// it.
void TF_view_sablony::ShowTree() {
    QSet<const TemplateNode*> expanded;
    for (auto at = items_.cbegin(); at != items_.cend(); ++at) {
        if (at.value()->isExpanded()) {
            expanded.insert(at.key());
        }
    }
    // Clearing the tree and setting the current item would otherwise emit currentItemChanged and
    // send the manager a selection the user did not make.
    const QSignalBlocker blocker(tree_);
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    items_.clear();
    nodes_.clear();
    for (const auto& root : manager_->Tree().Roots()) {
        AddItems(nullptr, *root);
    }
    for (auto at = items_.cbegin(); at != items_.cend(); ++at) {
        at.value()->setExpanded(expanded.contains(at.key()));
    }
    // The parents of the selected item are opened even if they were collapsed before, so that its
    // row can be seen.
    if (QTreeWidgetItem* selected = items_.value(manager_->Selected())) {
        for (QTreeWidgetItem* up = selected->parent(); up != nullptr; up = up->parent()) {
            up->setExpanded(true);
        }
        tree_->setCurrentItem(selected);
        tree_->scrollToItem(selected);
    }
    tree_->setUpdatesEnabled(true);
    // The copy list holds raw template pointers, so it is renewed along with the tree.
    RefreshCopyList();
}

// Fills both maps together: items_ leads from a node to its row and nodes_ from a row back to its
// node. The const_cast is there because nodes_ hands out mutable nodes, which OnCurrentItemChanged
// passes to Select.
void TF_view_sablony::AddItems(QTreeWidgetItem* parent, const TemplateNode& node) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, TemplateText(node.text));
    item->setIcon(0, NodeIcon(node));
    items_.insert(&node, item);
    nodes_.insert(item, const_cast<TemplateNode*>(&node));
    for (const auto& child : node.children) {
        AddItems(item, *child);
    }
}

void TF_view_sablony::OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // Read before Select, which may store the edit and so clear the flag.
    const bool storing = manager_->Modified();
    // The fields are passed as a callback, so the manager can read the widgets while they still
    // show the previous template. With no current item the lookup yields null.
    if (!manager_->Select(nodes_.value(current), [this] { return ReadFields(); })) {
        // A refused change puts the old row back; without the blocker this would call the handler
        // again.
        const QSignalBlocker blocker(tree_);
        tree_->setCurrentItem(previous);
        return;
    }
    if (storing) {
        // Quick Edit stored the edit, which may have moved its node; the tree is built again
        // once the view has finished changing its current item.
        QMetaObject::invokeMethod(
            this, [this] { ShowTree(); }, Qt::QueuedConnection);
    }
    ShowNode();
}

// Fills the pages from the manager's selection, or clears them when no template is selected. Text
// not yet stored is overwritten, so a pending edit has to be settled by the manager before this
// runs.
void TF_view_sablony::ShowNode() {
    TTemplate* templ = manager_->SelectedTemplate();
    {
        const TemplateManager::Loading loading(*manager_);
        // The controls are cleared before the variables they stand for.
        if (variableEditor_) {
            variableEditor_->Clear();
        }
        runner_->Variables().Clear();
        if (templ == nullptr) {
            memo_->clear();
            note_->clear();
            properties_->Clear();
            SetHighlighter(TTemplate::kNoLanguage);
        } else {
            ShowFields(manager_->FieldsOf(*templ));
        }
        const bool editable = manager_->Editable();
        properties_->SetEditable(editable);
        memo_->setReadOnly(!editable);
        note_->setReadOnly(!editable);
    }
    // Runs outside the Loading scope, when the form already shows the language that UpdateCommands
    // asks it for.
    UpdateCommands();
    // The order of the conditions matters: DefineVariables is called even without a variable
    // editor, so the runner still gets its variables, and controls are built only if it succeeded.
    if (templ != nullptr && TemplateScriptRunner::DefinesOnSelect(*templ, model_) &&
        runner_->DefineVariables(*templ, model_) && variableEditor_) {
        variableEditor_->BuildControls();
    }
}

// Holds its own Loading because CopyFromList calls it directly; under ShowNode the two are nested.
void TF_view_sablony::ShowFields(const TemplateFields& fields) {
    const TemplateManager::Loading loading(*manager_);
    properties_->Show(fields);
    memo_->setText(MemoText(fields.source));
    note_->setText(MemoText(SplitLines(fields.description)));
    SetHighlighter(fields.language);
    // Placing the caret can scroll the text, so the first visible line is set last. Both follow
    // setText, which starts the view afresh.
    memo_->setCursorPosition(fields.position[0], fields.position[1]);
    memo_->setFirstVisibleLine(fields.position[2]);
}

// Reads what the widgets show now, stored or not. The position is line, column and first visible
// line, the order in which ShowFields uses it.
TemplateFields TF_view_sablony::ReadFields() const {
    TemplateFields fields = properties_->Read();
    fields.source = MemoLines(memo_->text());
    fields.description = JoinLines(MemoLines(note_->text()));
    // The joined text ends in a two-character break: a note "abc" comes back with 5 characters and
    // is cut to 3. If the user ended the note with a newline, the break stays.
    if (!fields.description.empty() && !note_->text().endsWith('\n')) {
        fields.description.resize(fields.description.size() - 2);  // no line break the user did not type
    }
    int line = 0;
    int column = 0;
    memo_->getCursorPosition(&line, &column);
    fields.position = {line, column, memo_->firstVisibleLine()};
    return fields;
}

// Does nothing when the language is unchanged, so moving between templates of one language keeps
// the lexer. A language other than kNoLanguage and kVBScript gets the JScript definition.
void TF_view_sablony::SetHighlighter(int32_t language) {
    if (language == lexerLanguage_) {
        return;
    }
    lexerLanguage_ = language;
    const TDataModule1& module = DataModule1(program_.Settings);
    const HighlighterDef& definition = language == TTemplate::kNoLanguage ? module.hl_templ()
                                       : language == TTemplate::kVBScript ? module.hl_vbscript()
                                                                          : module.hl_jscript();
    HighlightLexer* old = lexer_;
    lexer_ = module.CreateLexer(definition, this);
    lexer_->SetBaseFont(memo_->font());
    memo_->setLexer(lexer_);
    // The old lexer is deleted only after the memo has switched to the new one, so the memo is
    // never left with a dangling lexer.
    delete old;
}

// Goes by the language chosen in the form, not the stored one, so the script commands follow a
// choice that has not been confirmed yet.
void TF_view_sablony::UpdateCommands() {
    const TemplateCommands commands = manager_->Commands(properties_->ChosenLanguage());
    ok_->setEnabled(commands.ok);
    cancel_->setEnabled(commands.ok);
    if (QAction* okItem = Action("Ok")) {
        okItem->setEnabled(commands.ok);
    }
    // The toolbar and the menu both have an action named "Cancel", so a search by text could
    // return either; the loop skips the toolbar's, which is already set.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->text() == "Cancel" && action != cancel_) {
            action->setEnabled(commands.ok);
        }
    }
    generate_->setEnabled(commands.generate && setup_.design != nullptr && DesignDialogs().scriptGeneration);
    execute_->setEnabled(commands.execute && runner_->HasHost());
    check_->setEnabled(commands.check && runner_->HasHost());
    for (QAction* action : {copyTemplate_, up_, down_}) {
        action->setEnabled(commands.editable);
    }
    copyList_->setEnabled(commands.editable);
    // Marks a pending edit with italics and " *". The text is built from the node each time, so
    // the star does not pile up and disappears once the edit is settled.
    if (QTreeWidgetItem* item = items_.value(manager_->Selected())) {
        QFont font = item->font(0);
        font.setItalic(manager_->Modified());
        item->setFont(0, font);
        item->setText(0, TemplateText(manager_->Selected()->text) + (manager_->Modified() ? " *" : ""));
    }
}

void TF_view_sablony::FieldChanged() {
    const bool was = manager_->Modified();
    manager_->FieldChanged();
    // UpdateCommands searches the window's actions, so it runs when the modified state flips and
    // not at each keystroke.
    if (manager_->Modified() != was) {
        UpdateCommands();
    }
}

// Keeps the chosen row number as far as the new list allows: row 5 of a list shrunk to 3 entries
// becomes row 2, and an empty list gives -1, no choice.
void TF_view_sablony::RefreshCopyList() {
    const int chosen = copyList_->currentIndex();
    copyList_->clear();
    for (const CopyListEntry& entry : manager_->CopyList(sortList_->isChecked())) {
        copyList_->addItem(TemplateText(entry.text), QVariant::fromValue(static_cast<void*>(entry.templ)));
    }
    copyList_->setCurrentIndex(std::min(chosen, copyList_->count() - 1));
}

// The tree comes first because ShowNode ends in UpdateCommands, which looks up the selected row in
// the rebuilt items_.
void TF_view_sablony::AfterStructureChange() {
    ShowTree();
    ShowNode();
}

void TF_view_sablony::StoreTemplate() {
    if (manager_->SelectedTemplate() == nullptr || !manager_->Modified()) {
        return;
    }
    bool lost = false;
    // The fields are collected before AfterStructureChange, which refills the widgets from the
    // stored template.
    TemplateFields fields = ReadFields();
    // ReadFields does not report characters lost in conversion, so the typed texts are converted
    // once more just for the flag. After the refill the widgets would show the converted text, and
    // the loss could no longer be found.
    for (const QString& text : QStringList{properties_->NameEdit()->text(), memo_->text(), note_->text()}) {
        ModelText(text, &lost);
    }
    manager_->Store(fields);
    AfterStructureChange();
    if (lost) {
        prompt_.Ask("Some characters have no form in the model's code page and were stored as \"?\".",
                    PromptIcon::Warning, PromptButtons::Ok);
    }
}

// With ask set, the manager puts the question and a refusal leaves the edit as it is; otherwise it
// is reverted straight away.
void TF_view_sablony::CancelEdit(bool ask) {
    if (!manager_->Modified()) {
        return;
    }
    if (ask) {
        if (!manager_->CancelAsked(prompt_)) {
            return;
        }
    } else {
        manager_->Revert();
    }
    AfterStructureChange();
}

// Builds the menu afresh for the current selection and returns null when there is nothing to
// offer, which the caller takes as no menu. The caller owns the result, although the window is
// also its Qt parent; deleting it detaches it.
std::unique_ptr<QMenu> TF_view_sablony::ContextMenu() {
    const TemplateTreeMenu shape = manager_->MenuForSelection();
    if (shape.kind == TemplateTreeMenu::Kind::None) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    if (shape.kind == TemplateTreeMenu::Kind::Add) {
        menu->addAction("Add", this, &TF_view_sablony::AddTemplate);
        return menu;
    }
    menu->addAction("Delete", this, &TF_view_sablony::DeleteTemplate)->setEnabled(shape.deleteEnabled);
    QMenu* copy = menu->addMenu("Copy template to ...");
    // The level is both the index into copyTargets and the argument of CopyTo, so the two must
    // keep the same numbering, 0 to 3.
    for (int level = 0; level < 4; ++level) {
        QAction* action =
            copy->addAction(TemplateText(std::string(TemplateKindName(level))), this, [this, level] { CopyTo(level); });
        action->setVisible(shape.copyTargets[level].visible);
        action->setEnabled(shape.copyTargets[level].enabled);
    }
    return menu;
}

// A null result means nothing was added, and the view stays untouched. Otherwise the name field
// gets the focus so the new template can be named at once.
void TF_view_sablony::AddTemplate() {
    if (manager_->Add() != nullptr) {
        AfterStructureChange();
        UpdateCommands();
        properties_->NameEdit()->setFocus();
    }
}

void TF_view_sablony::DeleteTemplate() {
    if (manager_->Delete(prompt_)) {
        AfterStructureChange();
    }
}

void TF_view_sablony::CopyTo(int level) {
    if (manager_->CopyTo(level) != nullptr) {
        AfterStructureChange();
    }
}

// With no row chosen currentData is empty and the cast yields null, which ends the method. The
// widgets' present contents go into CopyFrom, and the result is shown without calling Store, so OK
// is still needed to keep it.
void TF_view_sablony::CopyFromList() {
    auto* chosen = static_cast<TTemplate*>(copyList_->currentData().value<void*>());
    if (chosen == nullptr || manager_->SelectedTemplate() == nullptr) {
        return;
    }
    const TemplateFields fields = manager_->CopyFrom(*chosen, ReadFields());
    ShowFields(fields);
    // ShowFields fills the widgets under Loading, so the commands are refreshed here instead of
    // relying on FieldChanged.
    UpdateCommands();
}

// Moving changes the order in the tree but not the fields shown, so ShowNode is not called.
void TF_view_sablony::MoveUp() {
    if (manager_->MoveUp()) {
        ShowTree();
    }
}

void TF_view_sablony::MoveDown() {
    if (manager_->MoveDown()) {
        ShowTree();
    }
}

void TF_view_sablony::CheckDuplicity() {
    if (manager_->CheckDuplicity(log_)) {
        tabs_->setCurrentWidget(logMemo_);
    }
}

void TF_view_sablony::CheckScript() {
    const std::optional<CaretPlace> error = runner_->Check(properties_->ChosenLanguage(), ModelText(memo_->text()));
    if (error) {
        tabs_->setCurrentWidget(memo_);
        memo_->setCursorPosition(error->line - 1, error->column - 1);
        memo_->ensureCursorVisible();
        memo_->setFocus();
    }
}

void TF_view_sablony::RunScript() {
    TTemplate* templ = manager_->SelectedTemplate();
    if (templ != nullptr && manager_->Commands(properties_->ChosenLanguage()).execute) {
        if (variableEditor_) {
            // The values typed in the controls must reach the shared variables before the script
            // starts.
            variableEditor_->ReadValues();
        }
        runner_->RunMain(*templ, model_);
    }
}

void TF_view_sablony::Find() {
    // The dialog is made and connected once, then reused; connecting at each call would make one
    // request search several times.
    if (findDialog_ == nullptr) {
        findDialog_ = new FindDialog(this);
        connect(findDialog_, &FindDialog::FindRequested, this, [this] {
            // The find dialog does not block the window, so the user may have moved to another
            // page or tab by the time a search is requested.
            pages_->setCurrentIndex(0);
            tabs_->setCurrentWidget(memo_);
            memo_->setFocus();
            FindNextAndTell(*memo_, *findDialog_, prompt_);
        });
    }
    // Selected text becomes the search text; without a selection the dialog keeps the previous
    // one.
    if (memo_->hasSelectedText()) {
        findDialog_->SetText(memo_->selectedText());
    }
    findDialog_->show();
    findDialog_->raise();
}

void TF_view_sablony::Print() {
    if (pages_->currentIndex() != 0) {
        return;
    }
    TextPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        printer.Print(*memo_);
    }
}

void TF_view_sablony::ChooseFont() {
    QFontDialog dialog(memo_->font(), this);
    // While a lexer is attached the text is drawn in the lexer's fonts, so setting the memo's font
    // is not enough. Attaching the same lexer again makes the memo take over its changed styles.
    const auto apply = [this](const QFont& font) {
        memo_->setFont(font);
        if (lexer_ != nullptr) {
            lexer_->SetBaseFont(font);
            memo_->setLexer(lexer_);
        }
    };
    connect(&dialog, &QFontDialog::currentFontChanged, this, apply);
    if (dialog.exec() == QDialog::Accepted) {
        apply(dialog.selectedFont());
    }
}

// Qt does not support exceptions leaving a slot, so a failed save is turned into a message here.
// Exceptions not derived from std::exception still pass through.
void TF_view_sablony::ReportingErrors(const std::function<void()>& save) {
    try {
        save();
    } catch (const std::exception& error) {
        prompt_.ShowError(error.what());
    }
}

// Returns nothing when the user cancels. The suffix is added to a name typed without one: "base"
// with "tu2" becomes "base.tu2".
std::optional<std::filesystem::path> TF_view_sablony::AskSaveFile(const QString& title, const QString& filter,
                                                                  const QString& suffix) {
    QFileDialog dialog(this, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

void TF_view_sablony::SaveUserDefinitions() {
    ReportingErrors([this] { manager_->SaveUserDefinitions(); });
}

void TF_view_sablony::SaveUserDefinitionsAs() {
    if (const auto file = AskSaveFile("Save as", "User-defined templates (*.tu2);;All files (*)", "tu2")) {
        // ReportingErrors calls the lambda before it returns, so capturing the local path by
        // reference is enough.
        ReportingErrors([this, &file] { manager_->SaveUserDefinitionsAs(*file); });
    }
}

void TF_view_sablony::SaveSystemTemplates() {
    ReportingErrors([this] { manager_->SaveSystemTemplates(); });
}

void TF_view_sablony::SaveSystemTemplatesAs() {
    if (const auto file = AskSaveFile("Save system templates as", "System templates (*.ts2);;All files (*)", "ts2")) {
        ReportingErrors([this, &file] { manager_->SaveSystemTemplatesAs(*file); });
    }
}

// The File menu passes null for the package, while the packages page sends its own through
// ExportRequested.
void TF_view_sablony::ExportTemplates(const TPackage* package) {
    Tf_sablony_export dialog(program_, model_, package, prompt_, this);
    dialog.exec();
}

void TF_view_sablony::ImportTemplates() {
    // Rebuilding and refilling the views after an import would overwrite a pending edit, so it
    // must be stored or cancelled first.
    if (manager_->Modified()) {
        QApplication::beep();
        return;
    }
    Tf_sablony_import dialog(program_, model_, manager_->Editors(), prompt_, setup_.runScript, this);
    dialog.exec();
    if (dialog.Imported()) {
        manager_->MarkUserDefinitionsChanged();
        // The manager's tree is rebuilt before the views, because ShowTree draws from it.
        manager_->Rebuild();
        ShowTree();
        ShowNode();
        editorsPage_->Fill();
        packagesPage_->Fill();
    }
}

// Closing through closeEvent leads on to reject in QDialog, so this can be called twice for one
// close. Once the manager has agreed, closed_ answers the second call without asking the user
// again.
bool TF_view_sablony::MayClose() {
    if (closed_) {
        return true;
    }
    if (!manager_->Close(prompt_)) {
        // A pending edit kept stays as the user left it; after a revert the view follows the lists.
        if (!manager_->Modified()) {
            ShowTree();
            ShowNode();
        }
        return false;
    }
    closed_ = true;
    return true;
}

// Escape arrives here without a close event, so the same conditions as in closeEvent apply. While
// a script runs the window has to stay, since it owns the runner, the log and the variables.
void TF_view_sablony::reject() {
    if (runner_->Running() || !MayClose()) {
        return;
    }
    TForm_predek::reject();
}

void TF_view_sablony::closeEvent(QCloseEvent* event) {
    if (runner_->Running() || !MayClose()) {
        // Ignoring the event is what keeps the window open.
        event->ignore();
        return;
    }
    TForm_predek::closeEvent(event);
}

// Registers two ways to open the editor, one modal and one modeless. The program is captured by
// reference and must outlive both entries; the scripting setup and the callback are copied.
void InstallTemplatesEditor(TGlobal& program, const GeneratorScripting& scripting,
                            std::function<void(const std::string& templateName)> runScript) {
    DesignDialogs().templatesEditor = [&program, scripting, runScript](IDesignWindow& window) {
        // The modal editor lives on the stack, as exec returns only when it has closed.
        TF_view_sablony editor(program, window.Project(), program.GetPrompt(), {scripting, &window, runScript});
        editor.exec();
    };
    DesignDialogs().templatesEditorModeless = [&program, scripting, runScript](IDesignWindow& window) {
        auto* editor =
            new TF_view_sablony(program, window.Project(), program.GetPrompt(), {scripting, &window, runScript});
        // Qt::Window keeps the editor a window of its own, although the design window becomes its
        // parent and deletes it if it is still open then. setParent hides a widget, so it has to
        // come before show.
        editor->setParent(window.Widget(), Qt::Window);
        editor->setProperty(kUsesWindowModel, true);
        // Nothing else holds the pointer, so the editor deletes itself on closing.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->setModal(false);
        editor->show();
    };
}

}  // namespace zentaro
