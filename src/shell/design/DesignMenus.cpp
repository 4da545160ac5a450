#include "shell/design/DesignMenus.h"

#include <QActionGroup>
#include <QMenu>

#include "diagram/controller/LineCommands.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"
#include "diagram/shapes/tgraph_relace.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/objects/TRelace.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/DesignWindow.h"

namespace zentaro {

namespace {

// The scroll step of Ctrl and an arrow key, in pixels.
constexpr int kKeyScrollStep = 15;

struct InsertTool {
    const char* caption;
    const char* key;
    ToolCode tool;
};

constexpr InsertTool kInsertTools[] = {
    {"Pointer", "X", ToolCode::Pointer},
    {"Entity", "E", ToolCode::Entity},
    {"Identifying Relationship", "R", ToolCode::Identifying},
    {"Non-Identifying Relationship", "O", ToolCode::NonIdentifying},
    {"Relationship M:N", "M", ToolCode::ManyToMany},
    {"Informative Relationship", "I", ToolCode::Informative},
    {"Stamp", "S", ToolCode::Stamp},
    {"Note", "N", ToolCode::Note},
    {"Terminator", "T", ToolCode::Terminator},
    {"Process", "P", ToolCode::Process},
    {"Data Flow", "F", ToolCode::DataFlow},
    {"Data Store", "D", ToolCode::DataStore},
};

struct ViewSwitchItem {
    const char* caption;
    ViewFlag flag;
};

constexpr ViewSwitchItem kViewItems[] = {
    {"Straight Relationship Lines", ViewFlag::StraightLines},
    {"&Shadow", ViewFlag::Shadow},
    {"Physical View", ViewFlag::PhysicalView},
    {"Display Indexes", ViewFlag::DisplayIndexes},
    {"Display Relationship Names", ViewFlag::RelationshipNames},
    {"Full Rolenames", ViewFlag::FullRoleNames},
    {"Attributes Syntax Highlighting", ViewFlag::AttributeHighlighting},
    {"Align In Columns", ViewFlag::AlignInColumns},
    {"Dictionary Types", ViewFlag::DictionaryTypes},
};

}  // namespace

DesignMenus::DesignMenus(DesignWindow& window)
    : QObject(&window),
      window_(window),
      edit_(new QMenu("&Edit")),
      align_(new QMenu("Align")),
      model_(new QMenu("&Model")),
      dictionary_(new QMenu("&Dictionary")),
      beta_(new QMenu("Beta Version")) {
    MakeEditMenu();
    MakeAlignMenu();
    MakeModelMenu();
    MakeDictionaryAndBetaMenus();
    MakeScrollKeys();
    MakePopups();
    for (QMenu* menu : {edit_, align_, model_, dictionary_, beta_}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { Refresh(); });
    }
    Refresh();
}

DesignMenus::~DesignMenus() {
    // The menus live in the main window's menu bar while the window is active; they go with it.
    for (QMenu* menu : {edit_, align_, model_, dictionary_, beta_}) {
        delete menu;
    }
    for (QMenu* popup : popups_) {
        delete popup;
    }
}

std::vector<QMenu*> DesignMenus::MainMenus() const {
    std::vector<QMenu*> menus{edit_, align_, model_, dictionary_};
    if (window_.Document().Environment().Program().Beta()) {
        menus.push_back(beta_);
    }
    return menus;
}

QAction* DesignMenus::Add(QMenu* menu, const char* caption, const char* key, Run run, Enabled enabled) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    if (key != nullptr) {
        item->setShortcut(QKeySequence(QString::fromUtf8(key)));
        // The keys work while the window (or a control in it) has the focus.
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window_.addAction(item);
    }
    connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (enabled) {
        enabling_.emplace_back(item, std::move(enabled));
    }
    return item;
}

QAction* DesignMenus::AddAction(QMenu* menu, const char* caption, const char* key, DesignAction action) {
    return Add(
        menu, caption, key, [this, action] { window_.Run(action); }, [this, action] { return window_.CanRun(action); });
}

DesignMenus::Run DesignMenus::OnFocused(const std::function<void(TGraph_Base& shape)>& command) {
    return [this, command] {
        if (TGraph_Base* focused = window_.Controller().Selection().Focused()) {
            command(*focused);
            window_.Controller().InvalidateView();
        }
    };
}

void DesignMenus::MakeEditMenu() {
    Add(edit_, "Delete", "Del", [this] { window_.DeleteSelected(); });
    Add(edit_, "Select All", "Ctrl+A", [this] { window_.Document().SelectAll(); });
    cut_ = AddAction(edit_, "Cut", "Ctrl+X", DesignAction::Cut);
    copy_ = AddAction(edit_, "Copy", "Ctrl+C", DesignAction::Copy);
    paste_ = AddAction(edit_, "Paste", "Ctrl+V", DesignAction::Paste);
    Add(edit_, "Redraw", "F5", [this] { window_.RefreshDiagram(); });
}

void DesignMenus::MakeScrollKeys() {
    QMenu* hidden = edit_->addMenu("Actions");
    hidden->menuAction()->setVisible(false);
    Add(hidden, "Left", "Ctrl+Left", [this] { window_.ScrollBy(-kKeyScrollStep, 0); });
    Add(hidden, "Right", "Ctrl+Right", [this] { window_.ScrollBy(kKeyScrollStep, 0); });
    Add(hidden, "Top", "Ctrl+Up", [this] { window_.ScrollBy(0, -kKeyScrollStep); });
    Add(hidden, "Bottom", "Ctrl+Down", [this] { window_.ScrollBy(0, kKeyScrollStep); });
}

void DesignMenus::MakeAlignMenu() {
    AddAction(align_, "Align Tops", nullptr, DesignAction::AlignTop);
    AddAction(align_, "Align Bottoms", nullptr, DesignAction::AlignBottom);
    AddAction(align_, "Align Left Sides", nullptr, DesignAction::AlignLeft);
    AddAction(align_, "Align Right Sides", nullptr, DesignAction::AlignRight);
}

void DesignMenus::MakeInsertMenu(QMenu* model) {
    QMenu* insert = model->addMenu("Insert");
    auto* group = new QActionGroup(insert);
    for (const InsertTool& entry : kInsertTools) {
        const ToolCode tool = entry.tool;
        QAction* item = insert->addAction(entry.caption);
        item->setCheckable(true);
        group->addAction(item);
        // Keys of the drawing panel: typed into the overview tree they find its nodes.
        item->setShortcut(QKeySequence(entry.key));
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window_.Panel().addAction(item);
        connect(item, &QAction::triggered, this, [this, tool] { window_.SelectTool(tool, false); });
        tools_.emplace_back(item, tool);
    }
}

void DesignMenus::MakeModelMenu() {
    MakeInsertMenu(model_);
    AddAction(model_, "Model Explorer", "Ctrl+E", DesignAction::ShowModelExplorer);
    AddAction(model_, "Data Flow Table", nullptr, DesignAction::ShowDataFlowTable);
    AddAction(model_, "Model Verification", "Ctrl+F9", DesignAction::ShowVerification);
    AddAction(model_, "Model Properties", nullptr, DesignAction::EditModelProperties);
    AddAction(model_, "Submodels", nullptr, DesignAction::ShowSubmodels);
    AddAction(model_, "Entity order", nullptr, DesignAction::ShowEntityOrder);
    AddAction(model_, "Generate script", "F9", DesignAction::ShowScriptGenerator);
    AddAction(model_, "Text objects", "Ctrl+T", DesignAction::ShowTextObjects);
    AddAction(model_, "Database Conversion", nullptr, DesignAction::ConvertDatabase);
    Add(model_, "Last Report", nullptr, [this] { window_.ShowLastReport(); });
    versionManager_ =
        AddAction(model_, "Insert Model into Version Manager", nullptr, DesignAction::CreateVersionedProject);
    AddAction(model_, "Compare Versions", nullptr, DesignAction::ShowVersionCompare);
    AddAction(model_, "Edit Templates", "Ctrl+L", DesignAction::ShowTemplatesEditor);
    AddAction(model_, "Templates Editor - non modal", nullptr, DesignAction::ShowTemplatesEditorModeless)
        ->setVisible(window_.Document().Environment().Program().ExpertsOnly());
    AddAction(model_, "Script console", nullptr, DesignAction::ShowScriptConsole);
    QMenu* layout = model_->addMenu("Layout");
    Add(layout, "Load...", nullptr, [this] { window_.Document().LoadLayout(); });
    Add(layout, "Save...", nullptr, [this] { window_.Document().SaveLayout(); });
    AddAction(layout, "Autolayout", "F6", DesignAction::Autolayout);
    AddAction(model_, "Users", nullptr, DesignAction::ShowUsers);
    AddAction(model_, "Users Roles", nullptr, DesignAction::ShowUserRoles);
    AddAction(model_, "To-Do List", "Ctrl+Alt+T", DesignAction::ShowToDoList);
}

void DesignMenus::MakeDictionaryAndBetaMenus() {
    AddAction(dictionary_, "User Types", "Ctrl+U", DesignAction::ShowDictionary);
    // F11 is the main window's key for the same gallery.
    Add(
        dictionary_, "Gallery", nullptr, [this] { window_.ShowGallery(); },
        [this] { return window_.CanShowGallery(); });
    Add(beta_, "Changes in Submodel", nullptr, [this] { window_.ShowEverySubmodel(); });
}

QMenu* DesignMenus::NewPopup(DiagramPopup popup) {
    auto* menu = new QMenu;
    menu->setObjectName(QString("popup%1").arg(static_cast<int>(popup)));
    connect(menu, &QMenu::aboutToShow, this, [this] { Refresh(); });
    popups_[static_cast<size_t>(popup)] = menu;
    return menu;
}

void DesignMenus::MakeDiagramPopup(DiagramPopup popup, bool dfd) {
    QMenu* menu = NewPopup(popup);
    AddAction(menu, dfd ? "Fonts" : "Font", nullptr, DesignAction::ChooseFont);
    AddAction(menu, dfd ? "Background Colors" : "Background Color", nullptr, DesignAction::ChooseBackgroundColor);
    Add(menu, "Overview tree", nullptr, [this] { window_.SetTreeVisible(!window_.TreeVisible()); });
    for (const ViewSwitchItem& entry : kViewItems) {
        const ViewFlag flag = entry.flag;
        QAction* item = Add(menu, entry.caption, nullptr,
                            [this, flag] { window_.ChangeViewFlag(flag, !window_.Document().ViewFlagOn(flag)); });
        item->setCheckable(true);
        connect(menu, &QMenu::aboutToShow, item,
                [this, item, flag] { item->setChecked(window_.Document().ViewFlagOn(flag)); });
    }
    QMenu* level = menu->addMenu("Display Level");
    auto* group = new QActionGroup(level);
    const char* levels[] = {"Entities", "Primary Keys", "All Keys", "Attributes"};
    for (int i = 0; i < 4; ++i) {
        const auto value = static_cast<DisplayLevel>(i);
        QAction* item = Add(level, levels[i], nullptr, [this, value] { window_.ChangeDisplayLevel(value); });
        item->setCheckable(true);
        group->addAction(item);
        connect(menu, &QMenu::aboutToShow, item, [this, item, value] { item->setChecked(window_.Level() == value); });
    }
    QMenu* options = menu->addMenu("Options");
    AddAction(options, "Model Properties", nullptr, DesignAction::EditModelProperties);
    ModelDocument& document = window_.Document();
    Add(
        menu, "New Submodel", nullptr, [&document] { document.NewSubmodel(false); },
        [] { return static_cast<bool>(DesignDialogs().newSubmodel); });
    Add(
        menu, "Submodel Properties", nullptr, [&document] { document.EditSubmodel(); },
        [] { return static_cast<bool>(DesignDialogs().editSubmodel); });
    Add(
        menu, "Visible Relationships in Submodel", nullptr, [&document] { document.EditVisibleRelationships(); },
        [] { return static_cast<bool>(DesignDialogs().visibleRelationships); });
    if (dfd) {
        AddAction(menu, "Recalculate Process Numbers", nullptr, DesignAction::ShowProcessOrder);
    }
}

void DesignMenus::MakeErdPopups() {
    tgraphcontext2& c = window_.Controller();
    ModelDocument& document = window_.Document();
    const auto recalc = [this, &c](QMenu* menu) {
        Add(menu, "Recalculate Size", nullptr, [this, &c] {
            c.RecalcSelection();
            c.InvalidateView();
        });
    };
    const auto remove = [this](QMenu* menu, const char* caption) {
        Add(menu, caption, nullptr, [this] { window_.DeleteSelected(); });
    };
    const auto gallery = [this](QMenu* menu) {
        AddAction(menu, "Add To Gallery", nullptr, DesignAction::AddGalleryItem);
    };

    QMenu* entity = NewPopup(DiagramPopup::Entity);
    Add(entity, "Edit Entity", nullptr,
        OnFocused([&c](TGraph_Base& s) { c.EditEntity(static_cast<tgraph_entita&>(s)); }));
    remove(entity, "Delete Entity");
    Add(entity, "Remove entity from submodel", nullptr, OnFocused([&c](TGraph_Base& s) { c.RemoveFromSubmodel(&s); }));
    Add(entity, "Add Self-Relationship", nullptr, OnFocused([&c](TGraph_Base& s) {
            const int32_t id = static_cast<tgraph_entita&>(s).EntityId();
            c.AddRelationGraphic(id, id, TRelace::kNonIdentifying);
            c.SetModified(true);
            c.RefreshDiagram();
        }));
    Add(entity, "Background Color", nullptr, [&document] { document.ChooseColor(ColorTarget::Entity); });
    gallery(entity);
    Add(
        entity, "New Submodel", nullptr, [&document] { document.NewSubmodel(true); },
        [] { return static_cast<bool>(DesignDialogs().newSubmodel); });
    Add(
        entity, "To-Do List", nullptr, [this] { window_.ShowFocusedToDo(); },
        [this] { return window_.CanRun(DesignAction::ShowToDoList); });
    recalc(entity);

    QMenu* stamp = NewPopup(DiagramPopup::TitleBlock);
    Add(stamp, "Edit Stamp", nullptr,
        OnFocused([&c](TGraph_Base& s) { c.EditStamp(static_cast<tgraph_razitko&>(s)); }));
    remove(stamp, "Delete Stamp");

    QMenu* relation = NewPopup(DiagramPopup::Relationship);
    Add(relation, "Edit Relationship", nullptr,
        OnFocused([&c](TGraph_Base& s) { c.EditRelationship(static_cast<tgraph_relace&>(s)); }));
    remove(relation, "Delete Relationship");
    Add(relation, "Remove relationship from submodel", nullptr,
        OnFocused([&c](TGraph_Base& s) { c.RemoveFromSubmodel(&s); }));
    Add(
        relation, "To-Do List", nullptr, [this] { window_.ShowFocusedToDo(); },
        [this] { return window_.CanRun(DesignAction::ShowToDoList); });
    Add(relation, "Foreign keys", nullptr,
        OnFocused([&c](TGraph_Base& s) { c.EditRelationshipKeys(static_cast<tgraph_relace&>(s)); }));
    Add(relation, "Color", nullptr, [&document] { document.ChooseColor(ColorTarget::Relationship); });
    Add(relation, "Remove break-points", nullptr, [&document] { document.RemoveBreakPoints(); });

    QMenu* note = NewPopup(DiagramPopup::Note);
    Add(note, "Edit Text Block", nullptr,
        OnFocused([&c](TGraph_Base& s) { c.EditNote(static_cast<tgraph_freetext&>(s)); }));
    remove(note, "Delete Text Block");
    gallery(note);
    Add(note, "Background Color", nullptr, [&document] { document.ChooseColor(ColorTarget::Note); });
    recalc(note);
}

void DesignMenus::MakeDfdPopups() {
    tgraphcontext2& c = window_.Controller();
    ModelDocument& document = window_.Document();
    const auto states = [&c] { return PopupStatesOfFocused(c); };
    const auto recalc = [this, &c](QMenu* menu, Enabled enabled) {
        Add(
            menu, "Recalculate Size", nullptr,
            [&c] {
                c.RecalcSelection();
                c.InvalidateView();
            },
            std::move(enabled));
    };
    const auto edit = OnFocused([&c](TGraph_Base& s) { c.EditDfdObject(static_cast<tgraph_shape_dfd&>(s)); });
    const auto removeFromLevel = [&c] {
        c.RemoveFromProcessLevel();
        c.InvalidateView();
    };
    const Enabled master = [states] { return states().masterProcess; };
    const Enabled image = [states] { return states().image; };

    QMenu* process = NewPopup(DiagramPopup::Process);
    Add(process, "Edit Process", nullptr, edit);
    Add(
        process, "Delete Process", nullptr, [this] { window_.DeleteSelected(); }, master);
    recalc(process, master);
    Add(
        process, "Color", nullptr, [&document] { document.ChooseColor(ColorTarget::Process); }, master);

    QMenu* store = NewPopup(DiagramPopup::DataStore);
    Add(store, "Edit Data Store", nullptr, edit);
    Add(store, "Delete Data Store", nullptr, [this] { window_.DeleteSelected(); });
    Add(store, "Remove Data Store From This Process", nullptr, removeFromLevel, image);
    recalc(store, {});
    Add(store, "Color", nullptr, [&document] { document.ChooseColor(ColorTarget::DataStore); });

    QMenu* terminator = NewPopup(DiagramPopup::Terminator);
    Add(terminator, "Edit Terminator", nullptr, edit);
    Add(terminator, "Delete Terminator", nullptr, [this] { window_.DeleteSelected(); });
    Add(terminator, "Remove Terminator From This Process", nullptr, removeFromLevel, image);
    recalc(terminator, {});
    Add(terminator, "Color", nullptr, [&document] { document.ChooseColor(ColorTarget::Terminator); });

    QMenu* flow = NewPopup(DiagramPopup::DataFlow);
    Add(flow, "Edit Data Flow", nullptr,
        OnFocused([&c](TGraph_Base& s) { c.EditDataFlow(static_cast<tgraph_dataflow&>(s)); }));
    Add(flow, "Delete Data Flow", nullptr, [this] { window_.DeleteSelected(); });
    Add(
        flow, "Disconnect From Source", nullptr, [&document] { document.DisconnectFlow(true); },
        [states] { return states().disconnectSource; });
    Add(
        flow, "Disconnect Form Target", nullptr, [&document] { document.DisconnectFlow(false); },
        [states] { return states().disconnectTarget; });
    Add(flow, "Color", nullptr, [&document] { document.ChooseColor(ColorTarget::DataFlow); });
    Add(flow, "Remove break-points", nullptr, [&document] { document.RemoveBreakPoints(); });
}

void DesignMenus::MakeSelectionPopups() {
    tgraphcontext2& c = window_.Controller();
    ModelDocument& document = window_.Document();
    for (const bool dfd : {false, true}) {
        QMenu* menu = NewPopup(dfd ? DiagramPopup::SelectedDfd : DiagramPopup::Selected);
        Add(menu, "Delete Selected Objects", nullptr, [this] { window_.DeleteSelected(); });
        if (!dfd) {
            Add(
                menu, "New Submodel", nullptr, [&document] { document.NewSubmodel(true); },
                [] { return static_cast<bool>(DesignDialogs().newSubmodel); });
            AddAction(menu, "Add To Gallery", nullptr, DesignAction::AddGalleryItem);
        }
        AddAction(menu, "Align Tops", nullptr, DesignAction::AlignTop);
        AddAction(menu, "Align Bottoms", nullptr, DesignAction::AlignBottom);
        AddAction(menu, "Align Left Sides", nullptr, DesignAction::AlignLeft);
        AddAction(menu, "Align Right Sides", nullptr, DesignAction::AlignRight);
        Add(menu, "Recalculate Size", nullptr, [&c] {
            c.RecalcSelection();
            c.InvalidateView();
        });
        Add(menu, "Align To Grid", nullptr, [&c] {
            c.SnapSelection();
            c.InvalidateView();
        });
        const ColorTarget target = dfd ? ColorTarget::DfdSelection : ColorTarget::Selection;
        Add(menu, "Color", nullptr, [&document, target] { document.ChooseColor(target); });
        if (!dfd) {
            popupCut_ = AddAction(menu, "Cut", nullptr, DesignAction::Cut);
            popupCopy_ = AddAction(menu, "Copy", nullptr, DesignAction::Copy);
        }
    }
}

void DesignMenus::MakePopups() {
    MakeDiagramPopup(DiagramPopup::Diagram, false);
    MakeDiagramPopup(DiagramPopup::DiagramDfd, true);
    MakeErdPopups();
    MakeDfdPopups();
    MakeSelectionPopups();
}

void DesignMenus::Refresh() {
    for (const auto& [item, enabled] : enabling_) {
        item->setEnabled(enabled());
    }
    for (const auto& [item, tool] : tools_) {
        item->setEnabled(window_.Document().InsertToolEnabled(tool));
        item->setChecked(window_.Tool() == tool);
    }
    const auto apply = [](QAction* item, const std::optional<bool>& state) {
        if (item != nullptr && state && item->isEnabled()) {
            item->setEnabled(*state);
        }
    };
    apply(cut_, states_.cut);
    apply(copy_, states_.copy);
    apply(paste_, states_.paste);
    apply(popupCut_, states_.popupCut);
    apply(popupCopy_, states_.popupCopy);
    apply(versionManager_, states_.insertIntoVersionManager);
}

void DesignMenus::SetMenuStates(const DesignMenuStates& states) {
    states_ = states;
    Refresh();
}

QAction* DesignMenus::FindItem(const QString& caption) const {
    std::vector<QMenu*> menus{edit_, align_, model_, dictionary_, beta_};
    menus.insert(menus.end(), popups_.begin(), popups_.end());
    for (size_t i = 0; i < menus.size(); ++i) {
        for (QAction* item : menus[i]->actions()) {
            if (item->text() == caption) {
                return item;
            }
            if (item->menu() != nullptr) {
                menus.push_back(item->menu());
            }
        }
    }
    return nullptr;
}

}  // namespace zentaro
