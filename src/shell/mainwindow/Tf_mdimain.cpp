/*
 * Builds the program's main window around an MDI frame and keeps its commands in step with the
 * active model window. One action is made for each listed command and stored in actions_ by
 * command number; the menus and toolbars then place those actions, so the creation steps depend on
 * their order. Afterwards CurrentState takes a snapshot, zentaro::UpdateCommands turns it into
 * control states and ApplyStates writes them to the actions. That round runs when another child is
 * activated, when a model window reports a change, after a handled wheel turn and on the timer.
 * The flag updating_ marks changes the window makes to its own controls, and closing_ stops the
 * refreshes during shutdown.
 */
#include "shell/mainwindow/Tf_mdimain.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "diagram/qt/QtConversions.h"
#include "diagram/qt/window/DesignCursors.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/HelpViewer.h"
#include "shell/common/Icons.h"
#include "shell/common/ShippedData.h"
#include "shell/common/UiConversions.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/widgets/TMarkButton.h"

namespace zentaro {

// Pairs a command with the member pointer of the entry that serves it. CurrentState applies the
// pointer to the live table on each refresh, so an entry set after the window was built still
// enables its command.
const std::vector<std::pair<Command, SubsystemEntries::Dialog SubsystemEntries::*>>& SubsystemCommands() {
    using E = SubsystemEntries;
    static const std::vector<std::pair<Command, E::Dialog E::*>> commands{
        {Command::UniversalReverseEngineering, &E::universalReverseEngineering},
        {Command::UnsupportedDatabases, &E::unsupportedDatabases},
        {Command::InterbaseNative, &E::interbaseNative},
        {Command::InterbaseBde, &E::interbaseBde},
        {Command::MssqlNative, &E::mssqlNative},
        {Command::MssqlAdo, &E::mssqlAdo},
        {Command::MssqlOdbc, &E::mssqlOdbc},
        {Command::Paradox, &E::paradox},
        {Command::ConversionBetweenDatabases, &E::conversionBetweenDatabases},
        {Command::PrintSetup, &E::printSetup},
        {Command::DisplayGallery, &E::showGallery},
    };
    return commands;
}

// Set by the constructor and cleared by the destructor, there only if it still points to the
// window being destroyed. It is null before the first window exists, so users must test it.
Tf_mdimain* f_mdimain = nullptr;

namespace {

using enum Command;

constexpr int kHelpContext = 5;
// SaveToolbarLayout and RestoreToolbarLayout share this key; changing it leaves layouts saved
// earlier unread.
constexpr const char* kToolbarKey = "software\\kelvora\\zentaro2\\desktop\\tb";

// Theme icon and our own picture of every command that shows one.
struct IconOf {
    Command command;
    // Empty, never null, where only our own picture is used: CommandIcon reads the first character
    // without a null test.
    const char* theme;
    const char* own;
};

constexpr IconOf kIcons[] = {
    {BtnNewModel, "document-new", "new"},
    {BtnOpenModel, "document-open", "open"},
    {BtnSaveModel, "document-save", "save"},
    {BtnPrint, "document-print", "print"},
    {BtnEnvironmentSetup, "preferences-system", "settings"},
    {BtnExplorer, "", "explorer"},
    {BtnModelVerification, "", "verify"},
    {BtnGenerateScript, "", "generate"},
    {BtnModelProperties, "document-properties", "properties"},
    {BtnRecentFiles, "document-open-recent", "recent"},
    {BtnDictionary, "", "dictionary"},
    {BtnExit, "application-exit", "exit"},
    {BtnHelp, "help-contents", "help"},
    {BtnCut, "edit-cut", "cut"},
    {BtnCopy, "edit-copy", "copy"},
    {BtnPaste, "edit-paste", "paste"},
    {BtnFonts, "preferences-desktop-font", "font"},
    {BtnSetupColors, "", "colors"},
    {BtnOverviewTree, "", "tree"},
    {BtnZoomMenu, "zoom-in", "zoom"},
    {BtnAutolayout, "", "autolayout"},
    {BtnSubmodels, "", "submodels"},
    {BtnCompareVersions, "", "compare"},
    {BtnTextObjects, "", "textobjects"},
    {BtnUsersRoles, "", "roles"},
    {BtnUsers, "", "users"},
    {BtnToDoList, "", "todo"},
    {BtnEditTemplates, "", "templates"},
    {BtnPointerErd, "", "pointer"},
    {BtnEntity, "", "entity"},
    {BtnIdentifying, "", "rel-identifying"},
    {BtnNonIdentifying, "", "rel-nonidentifying"},
    {BtnManyToMany, "", "rel-mn"},
    {BtnNote, "", "note"},
    {BtnStamp, "", "stamp"},
    {BtnInformative, "", "rel-informative"},
    {BtnPhysicalView, "", "physical"},
    {BtnDisplayIndexes, "", "indexes"},
    {BtnAlignTops, "", "align-top"},
    {BtnAlignBottoms, "", "align-bottom"},
    {BtnAlignLeft, "", "align-left"},
    {BtnAlignRight, "", "align-right"},
    {BtnDataFlowDiagram, "", "dfd"},
    {BtnEntityRelationshipDiagram, "", "erd"},
    {BtnProcess, "", "process"},
    {BtnDataStore, "", "datastore"},
    {BtnTerminator, "", "terminator"},
    {BtnDataFlow, "", "dataflow"},
    {BtnPointerDfd, "", "pointer"},
    {BtnHtmlReport, "text-html", "html"},
    {BtnRtfReport, "x-office-document", "rtf"},
    {Open, "document-open", "open"},
    {Command::NewModel, "document-new", "new"},
    {Save, "document-save", "save"},
    {Print, "document-print", "print"},
    {Exit, "application-exit", "exit"},
};

QIcon CommandIcon(Command command) {
    for (const IconOf& icon : kIcons) {
        if (icon.command == command) {
            return *icon.theme != '\0' ? ThemeIcon(icon.theme, icon.own) : ProgramIcon(icon.own);
        }
    }
    // A command without a row gets a null icon, and its action shows its text alone.
    return {};
}

// A hint as the toolbar shows it; "\r\n" breaks the line.
QString HintText(const char* text) {
    return QString::fromUtf8(text).replace("\r\n", "\n");
}

}  // namespace

// The order of the steps matters. The actions must exist before the menus and toolbars that place
// them, the menus before the toolbars that connect to the "Toolbars" items, and the toolbars
// before their saved layout is restored. The first UpdateCommands comes last because it reads and
// writes all of these.
Tf_mdimain::Tf_mdimain(TGlobal& global, Options options)
    : global_(global), options_(std::move(options)), environment_(global), frame_(new QMdiArea(this)) {
    f_mdimain = this;
    setObjectName("mdi");
    setWindowTitle("Zentaro 2");
    setWindowIcon(ProgramIcon("zentaro"));
    setCentralWidget(frame_);
    frame_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frame_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Closing the active window activates the one used before it; the lists of windows the
    // program walks (menus, desktop, arrangement) keep the order they were opened in.
    frame_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Wheel events over the bare frame arrive at its viewport, not at the frame itself, so the
    // filter has to sit there.
    frame_->viewport()->installEventFilter(this);
    global_.HelpFile = DataFilePath("help/index.html").toStdString();

    recentFiles_ = std::make_unique<THistoryStringList>(global_.Settings.MaxRecentMenu);
    recentFiles_->OnAdd = [this](THistoryStringList&, const std::string& fileName, int index) {
        AddRecentFileItem(fileName, index);
    };
    // A borrowed pointer: recentFiles_ owns the list, and the destructor resets this one to null
    // before the list is freed.
    global_.RecentFiles = recentFiles_.get();

    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreateStatusBar();
    ConnectCommands();
    recentFiles_->LoadFromRegistry(global_.UserSettings());
    connect(frame_, &QMdiArea::subWindowActivated, this, [this] {
        if (!closing_) {
            UpdateCommands();
            UpdateStatus();
            // Deferred to the event loop, so that the focus is moved after the activation in
            // progress has finished. With this window as the context object, the call is dropped
            // if the window is gone by then.
            QTimer::singleShot(0, this, &Tf_mdimain::FocusActiveChild);
        }
    });

    // The first timeout, about a second after the event loop can serve it, runs the start-up
    // steps. Each later one refreshes the commands, which picks up changes that were not reported.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Tf_mdimain::Tick);
    timer_.start();
    InstallCursors([](const std::string& name) { return DataFilePath("cursors/" + name + ".svg"); });
    if (options_.startedByAutomation) {
        CreateTrayIcon();
    }
    RestoreToolbarLayout();
    Action(SettingsForExperts)->setVisible(global_.Settings.ExpertsOnly);
    // The model windows' "Gallery" item shows the same gallery window.
    DesignDialogs().showGallery = [](QWidget* owner) {
        // Looked up at the moment of the click, not now, because the gallery may register its
        // entry after this window has been built.
        if (Subsystems().showGallery) {
            Subsystems().showGallery(owner);
        }
    };
    UpdateCommands();
}

Tf_mdimain::~Tf_mdimain() {
    // Raised first, so that an activation or a tick during the teardown no longer refreshes
    // controls that are about to go.
    closing_ = true;
    timer_.stop();
    // Must run before anything is deleted, as saveState reads the toolbars of the living window.
    SaveToolbarLayout();
    // The model windows go first, while everything they report to is still there.
    frame_->disconnect(this);
    for (QMdiSubWindow* child : frame_->subWindowList(QMdiArea::CreationOrder)) {
        child->disconnect(this);
    }
    delete frame_;
    // eventFilter and FocusActiveChild test this pointer for null before they use the frame.
    frame_ = nullptr;
    global_.RecentFiles = nullptr;
    if (f_mdimain == this) {
        f_mdimain = nullptr;
    }
}

// Creates the action and stores it in the slot numbered by its command. Only a command that
// belongs to a toolbar gets a tooltip of its own; the status tip is set for each one, with line
// breaks turned into spaces because the status panel shows a single line.
QAction* Tf_mdimain::MakeAction(Command command, const QIcon& icon) {
    const CommandInfo& info = InfoOf(command);
    auto* action = new QAction(icon, HintText(info.text), this);
    if (info.toolbar) {
        action->setToolTip(HintText(HintOf(command)));
    }
    // The status line shows the hint while the pointer rests on the item.
    action->setStatusTip(HintText(HintOf(command)).replace('\n', ' '));
    actions_[static_cast<size_t>(command)] = action;
    return action;
}

// ApplyStates dereferences each slot up to kCommandCount without a null test. A new command
// therefore needs a row in AllCommands, or an action put into its slot by other means before the
// first refresh.
void Tf_mdimain::CreateActions() {
    for (const CommandInfo& info : AllCommands()) {
        MakeAction(info.command, CommandIcon(info.command));
    }
    Action(Command::NewModel)->setShortcut(QKeySequence("Ctrl+N"));
    Action(Open)->setShortcut(QKeySequence("Ctrl+O"));
    Action(Save)->setShortcut(QKeySequence("Ctrl+S"));
    Action(Close)->setShortcut(QKeySequence("Ctrl+W"));
    Action(Print)->setShortcut(QKeySequence("Ctrl+P"));
    Action(DisplayGallery)->setShortcut(QKeySequence("F11"));

    const Command checkable[] = {ModelTypeErd,    ModelTypeDfd,          LevelEntities,    LevelPrimaryKeys,
                                 LevelAllKeys,    LevelAttributes,       OverviewTree,     StraightLines,
                                 Shadow,          PhysicalView,          DisplayIndexes,   RelationshipNames,
                                 FullRoleNames,   AttributeHighlighting, AlignInColumns,   DictionaryTypes,
                                 BtnOverviewTree, BtnPhysicalView,       BtnDisplayIndexes};
    // ApplyStates skips the check mark of an action that is not checkable, so a toggle missing
    // from this list would not show its state.
    for (Command c : checkable) {
        Action(c)->setCheckable(true);
    }
    for (const ToolButton& tool : ToolButtons()) {
        Action(tool.button)->setCheckable(true);
    }
    Action(BtnDataFlowDiagram)->setCheckable(true);
    Action(BtnEntityRelationshipDiagram)->setCheckable(true);
    // The three groups in which exactly one button is down.
    auto* erdGroup = new QActionGroup(this);
    // QActionGroup is exclusive by default: checking one action clears the others of its group.
    // The object tools of the two diagram kinds are kept in separate groups, so each kind has its
    // own pressed button.
    for (Command c : {BtnPointerErd, BtnEntity, BtnIdentifying, BtnNonIdentifying, BtnManyToMany, BtnNote, BtnStamp,
                      BtnInformative}) {
        erdGroup->addAction(Action(c));
    }
    auto* dfdGroup = new QActionGroup(this);
    for (Command c : {BtnProcess, BtnDataStore, BtnTerminator, BtnDataFlow, BtnPointerDfd}) {
        dfdGroup->addAction(Action(c));
    }
    auto* kindGroup = new QActionGroup(this);
    kindGroup->addAction(Action(BtnDataFlowDiagram));
    kindGroup->addAction(Action(BtnEntityRelationshipDiagram));
}

void Tf_mdimain::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(ToUiFont(global_.Settings.GlobalFont));
    QMenu* file = bar->addMenu("&File");
    file->addAction(Action(Command::NewModel));
    file->addAction(Action(Open));
    reopenMenu_ = file->addMenu("Reopen");
    file->addAction(Action(Save));
    file->addAction(Action(SaveAs));
    file->addAction(Action(Export));
    file->addAction(Action(Close));
    file->addSeparator();
    file->addAction(Action(UniversalReverseEngineering));
    file->addAction(Action(UnsupportedDatabases));
    QMenu* older = file->addMenu("Older databases");
    for (Command c : {InterbaseNative, InterbaseBde, MssqlNative, MssqlAdo, MssqlOdbc, Paradox}) {
        older->addAction(Action(c));
    }
    file->addSeparator();
    for (Command c : {Print, PrintSetup, ExportToImage, HtmlReport, RtfReport}) {
        file->addAction(Action(c));
    }
    file->addSeparator();
    for (Command c : {EnvironmentSetup, SettingsForExperts, ConversionBetweenDatabases, EnabledDatabases, Patterns}) {
        file->addAction(Action(c));
    }
    file->addSeparator();
    file->addAction(Action(Exit));

    QMenu* view = bar->addMenu("&View");
    QMenu* toolbars = view->addMenu("Toolbars");
    for (int i = 0; i < kToolbarCount; ++i) {
        // Only created here; CreateToolbars connects the item to its toolbar, which does not exist
        // yet. The item's index is the number of the toolbar.
        toolbarItems_[i] = toolbars->addAction(InfoOf(static_cast<Toolbar>(i)).menuItem);
        toolbarItems_[i]->setCheckable(true);
    }
    QMenu* modelType = view->addMenu(InfoOf(ModelTypeMenu).text);
    // The submenu's own action replaces the one CreateActions put into this slot, so that enabling
    // or disabling the command affects the whole submenu. DisplayLevelMenu is handled the same way
    // below.
    actions_[static_cast<size_t>(ModelTypeMenu)] = modelType->menuAction();
    modelType->addAction(Action(ModelTypeErd));
    modelType->addAction(Action(ModelTypeDfd));
    QMenu* level = view->addMenu(InfoOf(DisplayLevelMenu).text);
    actions_[static_cast<size_t>(DisplayLevelMenu)] = level->menuAction();
    auto* levelGroup = new QActionGroup(this);
    for (Command c : {LevelEntities, LevelPrimaryKeys, LevelAllKeys, LevelAttributes}) {
        level->addAction(Action(c));
        levelGroup->addAction(Action(c));
    }
    for (Command c : {BackgroundColor, Command::Font, OverviewTree, StraightLines, Shadow, PhysicalView, DisplayIndexes,
                      RelationshipNames, FullRoleNames, AttributeHighlighting, AlignInColumns, DictionaryTypes}) {
        view->addAction(Action(c));
    }
    view->addSeparator();
    view->addAction(Action(DisplayGallery));

    addInsMenu_ = bar->addMenu("&Add ins");
    // Even while hidden, this menu's action marks the place in front of which MergeDesignMenus
    // inserts the menus of the active model window.
    addInsMenu_->menuAction()->setVisible(false);

    QMenu* window = bar->addMenu("&Window");
    for (Command c : {Tile, Cascade, ArrangeIcons, MinimizeAll, CloseAll}) {
        window->addAction(Action(c));
    }
    // The frame's list of child windows follows the fixed items.
    window->addSeparator();
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        const QList<QAction*> items = window->actions();
        // Five commands and the separator fill positions 0 to 5, so the window entries start at 6.
        // Adding or removing a fixed item means changing this number, or a fixed item would be
        // deleted or an old entry kept.
        for (int i = 6; i < items.size(); ++i) {
            window->removeAction(items[i]);
            // removeAction only detaches the item from the menu; without this the items of each
            // earlier opening would pile up until the menu is destroyed.
            items[i]->deleteLater();
        }
        const QList<QMdiSubWindow*> children = frame_->subWindowList(QMdiArea::CreationOrder);
        for (int i = 0; i < children.size(); ++i) {
            QMdiSubWindow* child = children[i];
            // Numbered from 1 in the order of opening: the second window opened, titled "Orders",
            // reads "2 Orders" as long as the first is still there.
            QAction* item = window->addAction(QString("%1 %2").arg(i + 1).arg(child->windowTitle()));
            item->setCheckable(true);
            item->setChecked(child == frame_->activeSubWindow());
            // The child is captured as a plain pointer. The entries are rebuilt each time the menu
            // opens, so they stand for the windows present at that moment.
            connect(item, &QAction::triggered, this, [this, child] { frame_->setActiveSubWindow(child); });
        }
    });

    QMenu* help = bar->addMenu("&Help");
    for (Command c : {HelpIndex, Support, Tips, About}) {
        help->addAction(Action(c));
    }
}

// Settings value 1 gives 16 pixels and 2 gives 24; any other value keeps the size the current
// style asks for. It is also called after the settings dialog closes, so a new choice takes effect
// without a restart.
void Tf_mdimain::ApplyToolbarIconSize() {
    int pixels = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    if (global_.Settings.ToolbarIcons == 1) {
        pixels = 16;
    } else if (global_.Settings.ToolbarIcons == 2) {
        pixels = 24;
    }
    for (QToolBar* toolbar : toolbars_) {
        toolbar->setIconSize(QSize(pixels, pixels));
    }
}

void Tf_mdimain::CreateToolbars() {
    for (int i = 0; i < kToolbarCount; ++i) {
        const ToolbarInfo& info = InfoOf(static_cast<Toolbar>(i));
        QToolBar* toolbar = addToolBar(info.caption);
        // saveState and restoreState recognise a toolbar by this name. Renumbering the toolbars
        // would apply a saved position to a different one.
        toolbar->setObjectName(QString("toolbar%1").arg(i));
        toolbars_[i] = toolbar;
        // Keeps the menu item right when the toolbar is shown or hidden by other means, such as
        // the window's context menu or a restored layout.
        connect(toolbar, &QToolBar::visibilityChanged, this,
                [this, i](bool visible) { toolbarItems_[i]->setChecked(visible); });
        // Goes by the toolbar's real visibility, not by the check mark, which has already flipped
        // when the item is clicked. The signal triggered is not sent by setChecked, so this and
        // the connection above do not call each other in a loop.
        connect(toolbarItems_[i], &QAction::triggered, this,
                [toolbar](bool) { toolbar->setVisible(!toolbar->isVisible()); });
    }

    ApplyToolbarIconSize();

    // The recent files and the zoom: drop-down buttons.
    recentPopup_ = new QMenu(this);
    connect(recentPopup_, &QMenu::aboutToShow, this, &Tf_mdimain::FillRecentPopup);
    zoomMenu_ = new QMenu(this);
    auto* zoomGroup = new QActionGroup(this);
    // The steps cover the same 10 to 140 as the range of the spin box below; a change to one needs
    // a change to the other.
    for (const char* item :
         {"140", "130", "120", "110", "100", " 90", " 80", " 70", " 60", " 50", " 40", " 30", " 20", " 10"}) {
        QAction* action = zoomMenu_->addAction(item);
        action->setCheckable(true);
        zoomGroup->addAction(action);
        zoomItems_.push_back(action);
    }
    zoomSpin_ = new QSpinBox(this);
    zoomSpin_->setRange(10, 140);
    zoomSpin_->setSingleStep(10);
    zoomSpin_->setValue(100);
    zoomSpin_->setToolTip("Zoom Level");
    // Changed by the arrows and the drop-down only.
    zoomSpin_->setKeyboardTracking(false);
    zoomSpin_->findChild<QLineEdit*>()->setReadOnly(true);
    submodels_ = new QComboBox(this);
    submodels_->setToolTip("Submodels");
    submodels_->setMinimumContentsLength(14);
    displayLevel_ = new QComboBox(this);
    displayLevel_->setToolTip("Display Level");
    // The order must follow the numbers of the display level values, because UpdateStatus uses the
    // level of the model window directly as the index here.
    displayLevel_->addItems({"Entities only", "Primary Keys", "Keys", "Attributes"});

    // The order of AllCommands is also the order of the buttons within each toolbar.
    for (const CommandInfo& info : AllCommands()) {
        if (!info.toolbar) {
            continue;
        }
        QToolBar* toolbar = ToolBarOf(*info.toolbar);
        QAction* action = Action(info.command);
        switch (info.command) {
            case BtnRecentFiles:
            case BtnZoomMenu: {
                auto* button = new QToolButton(toolbar);
                button->setDefaultAction(action);
                button->setMenu(info.command == BtnRecentFiles ? recentPopup_ : zoomMenu_);
                button->setPopupMode(QToolButton::InstantPopup);
                // The slot now holds the toolbar's action for the embedded widget instead of the
                // plain one, so ApplyStates enables or disables the button as a whole. The zoom
                // box and the two lists below are stored the same way for the same reason.
                actions_[static_cast<size_t>(info.command)] = toolbar->addWidget(button);
                break;
            }
            case ZoomLevel:
                actions_[static_cast<size_t>(ZoomLevel)] = toolbar->addWidget(zoomSpin_);
                break;
            case SubmodelList:
                actions_[static_cast<size_t>(SubmodelList)] = toolbar->addWidget(submodels_);
                break;
            case DisplayLevelList:
                actions_[static_cast<size_t>(DisplayLevelList)] = toolbar->addWidget(displayLevel_);
                break;
            default:
                if (IsStickyCapable(info.command)) {
                    // The button shares the command's action, so an ordinary click and the pressed
                    // state work as for any other button. ClickShift is the additional route: it
                    // finds the tool belonging to the command and selects it with true as the
                    // second argument.
                    auto* button = new TMarkButton(toolbar);
                    button->setDefaultAction(action);
                    toolbar->addWidget(button);
                    const Command command = info.command;
                    connect(button, &TMarkButton::ClickShift, this, [this, command] {
                        for (const ToolButton& tool : ToolButtons()) {
                            if (tool.button == command) {
                                WithActive([&](IDesignWindow& w) { w.SelectTool(tool.tool, true); });
                            }
                        }
                    });
                } else {
                    toolbar->addAction(action);
                }
                break;
        }
    }
    // The object and kind toolbars start on the left edge.
    for (Toolbar t : {Toolbar::ErdObjects, Toolbar::DfdObjects}) {
        // For a toolbar the window already has, addToolBar moves it to the given area and does not
        // add it a second time.
        addToolBar(Qt::LeftToolBarArea, ToolBarOf(t));
    }
    // The break starts a new row in front of the submodel toolbar.
    insertToolBarBreak(ToolBarOf(Toolbar::Submodels));
}

void Tf_mdimain::CreateStatusBar() {
    statusHint_ = new QLabel(this);
    statusHint_->setMinimumWidth(300);
    statusDefinition_ = new QLabel(this);
    statusDefinition_->setMinimumWidth(200);
    statusBar()->addWidget(statusHint_);
    statusBar()->addWidget(statusDefinition_);
}

bool Tf_mdimain::event(QEvent* event) {
    // The hints of menu items and buttons go to the first panel; the other panels stay in view.
    if (event->type() == QEvent::StatusTip) {
        // Qt sends an empty tip when the pointer leaves an item. That goes through hint_ too, and
        // the panel shows whatever Text returns afterwards.
        hint_.Hover(static_cast<QStatusTipEvent*>(event)->tip().toStdString());
        statusHint_->setText(QString::fromStdString(hint_.Text()));
        return true;
    }
    return QMainWindow::event(event);
}

void Tf_mdimain::CreateTrayIcon() {
    tray_ = new QSystemTrayIcon(ProgramIcon("zentaro"), this);
    tray_->setToolTip("Zentaro 2");
    // setContextMenu does not take ownership of the menu, so the window is made its parent.
    auto* menu = new QMenu(this);
    menu->addAction("Zentaro")->setEnabled(false);
    menu->addSeparator();
    connect(menu->addAction("&Show"), &QAction::triggered, this, &Tf_mdimain::ShowMainWindow);
    connect(menu->addAction("&Hide"), &QAction::triggered, this, &Tf_mdimain::HideMainWindow);
    tray_->setContextMenu(menu);
    // Without a system tray the icon object still exists but is not shown; closeEvent tests only
    // whether the object is there.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_->show();
    }
}

void Tf_mdimain::SaveToolbarLayout() {
    // saveState returns binary data, and base64 makes it a plain string that the settings can
    // hold.
    const std::string state = saveState().toBase64().toStdString();
    try {
        global_.UserSettings().Update([&](SettingsHive& user) { user.Write(kToolbarKey, "State", state); });
    } catch (const std::exception&) {
        // The layout is a convenience; a settings file that cannot be written keeps the old one.
    }
}

void Tf_mdimain::RestoreToolbarLayout() {
    // With nothing saved, as on a first start, the arrangement made by CreateToolbars stays.
    if (const std::optional<std::string> state = global_.UserSettings().Read(kToolbarKey, "State")) {
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*state)));
    }
}

// Gives null when the active child is some other kind of window, such as one of the version
// manager's, so callers must test the result.
IDesignWindow* Tf_mdimain::ActiveDesign() const {
    return DesignWindowOf(frame_->activeSubWindow());
}

// The pointers are borrowed from the frame's children and hold only as long as those windows stay
// open; ask again after anything that may close one.
std::vector<IDesignWindow*> Tf_mdimain::DesignWindows() const {
    std::vector<IDesignWindow*> windows;
    for (QMdiSubWindow* child : frame_->subWindowList(QMdiArea::CreationOrder)) {
        if (IDesignWindow* window = DesignWindowOf(child)) {
            windows.push_back(window);
        }
    }
    return windows;
}

// Does nothing, without any message, when no model window is active.
void Tf_mdimain::WithActive(const std::function<void(IDesignWindow&)>& f) {
    if (IDesignWindow* window = ActiveDesign()) {
        f(*window);
    }
}

// Collects what the command rules need into one snapshot and changes nothing itself. The design
// part is filled in only while a model window is active; the unavailable set holds commands that
// nothing can carry out at the moment.
ProgramState Tf_mdimain::CurrentState() const {
    ProgramState state;
    state.hasChildWindows = !frame_->subWindowList(QMdiArea::CreationOrder).isEmpty();
    state.hasActiveChild = frame_->activeSubWindow() != nullptr;
    for (int i = 0; i < kToolbarCount; ++i) {
        state.toolbarVisible[i] = toolbars_[i]->isVisible();
    }
    // What no part of the program can do yet.
    for (const auto& [command, entry] : SubsystemCommands()) {
        if (!(Subsystems().*entry)) {
            state.unavailable.set(static_cast<size_t>(command));
        }
    }
    if (IDesignWindow* w = ActiveDesign()) {
        ActiveDesignState d;
        d.hasProject = true;
        // An empty type set name counts as having no definition.
        d.hasDefinition = !w->GetTypeSetName().empty();
        d.diagramKind = w->Kind();
        d.tool = w->Tool();
        d.zoom = w->Zoom();
        d.displayLevel = w->Level();
        d.flags = w->Flags();
        d.overviewTree = w->TreeVisible();
        d.selectionCount = w->GetSelectionCount();
        d.clipboardEmpty = w->IsClipboardEmpty();
        state.design = d;
        // The window's own dialogs, where it has them.
        for (const ForwardedCommand& item : ForwardedCommands()) {
            if (!w->CanRun(item.action)) {
                state.unavailable.set(static_cast<size_t>(item.command));
            }
        }
    } else {
        // With no model window there is no CanRun to ask, so this command is marked directly.
        state.unavailable.set(static_cast<size_t>(Patterns));
    }
    return state;
}

void Tf_mdimain::ApplyStates(const CommandStates& states) {
    // Setting the controls from code emits the same change signals as a user's action, and this
    // flag tells the two apart. It is a plain flag and not a counter: anything called before the
    // end of this method that lowers it would end the marking early.
    updating_ = true;
    for (int i = 0; i < kCommandCount; ++i) {
        QAction* action = actions_[i];
        const ControlState& state = states.controls[i];
        // An empty value means that the rules have no opinion, and the control keeps the state it
        // has. The check mark below works the same way.
        if (state.enabled) {
            action->setEnabled(*state.enabled);
        }
        if (state.checked && action->isCheckable()) {
            action->setChecked(*state.checked);
        }
    }
    // A tool code that presses both pointers: the groups keep one button each.
    for (int i = 0; i < kToolbarCount; ++i) {
        toolbarItems_[i]->setChecked(states.toolbarItemChecked[i]);
    }
    if (states.zoom && zoomSpin_->value() != *states.zoom) {
        zoomSpin_->setValue(*states.zoom);
    }
    if (states.clearSubmodels) {
        submodels_->clear();
    }
    updating_ = false;
}

void Tf_mdimain::MergeDesignMenus(IDesignWindow* active) {
    std::vector<QPointer<QMenu>> menus;
    if (active != nullptr) {
        for (QMenu* menu : active->Menus()) {
            menus.emplace_back(menu);
        }
    }
    // UpdateCommands comes through here on each timer tick, so an unchanged list must leave the
    // menu bar alone. A menu deleted in the meantime has turned null in mergedMenus_, which makes
    // the lists differ and leads to a rebuild.
    if (menus == mergedMenus_) {
        return;
    }
    for (const QPointer<QMenu>& menu : mergedMenus_) {
        // The action of a deleted menu went with it and has already left the menu bar.
        if (!menu.isNull()) {
            menuBar()->removeAction(menu->menuAction());
        }
    }
    for (const QPointer<QMenu>& menu : menus) {
        // Each menu goes directly in front of "Add ins", so two menus A and B end up in the order
        // A, B, "Add ins".
        menuBar()->insertMenu(addInsMenu_->menuAction(), menu);
    }
    mergedMenus_ = std::move(menus);
}

void Tf_mdimain::UpdateCommands() {
    IDesignWindow* active = ActiveDesign();
    if (active != nullptr) {
        // The handler ignores which window reports: the commands are worked out for the window
        // that is active at that moment.
        active->SetChangeNotification([this](IDesignWindow&) { DesignChanged(); });
    }
    MergeDesignMenus(active);
    // The qualification is needed: inside the class the plain name means this method, which hides
    // the free function holding the rules.
    const CommandStates states = zentaro::UpdateCommands(CurrentState());
    ApplyStates(states);
    if (active != nullptr) {
        active->SetMenuStates(states.design);
    }
}

// A timer tick refreshes the commands alone; a reported change also rebuilds the submodel list and
// the definition panel, since either may have changed.
void Tf_mdimain::DesignChanged() {
    UpdateCommands();
    UpdateStatus();
}

void Tf_mdimain::UpdateStatus() {
    IDesignWindow* active = ActiveDesign();
    if (active == nullptr) {
        // Only the definition text is cleared here; emptying the submodel list is left to
        // ApplyStates, through clearSubmodels.
        statusDefinition_->clear();
        return;
    }
    // Refilling the lists changes their current entry several times; the flag marks these changes
    // as not made by the user.
    updating_ = true;
    displayLevel_->setCurrentIndex(static_cast<int>(active->Level()));
    submodels_->clear();
    TProjekt& model = active->Project();
    for (int i = 0; i < model.Submodels.Count(); ++i) {
        const TSubmodel* sub = model.Submodels.GetItem(i);
        // The ID travels with the entry, so the current submodel is found by number even when two
        // have the same name.
        submodels_->addItem(ToQString(sub->NAME), sub->ID);
    }
    // findData returns -1 when no entry has the ID, and the box then shows no selection.
    submodels_->setCurrentIndex(submodels_->findData(active->CurrentSubmodelId()));
    statusDefinition_->setText(ToQString(active->GetTypeSetName()));
    updating_ = false;
}

void Tf_mdimain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Back from a dialog: the keys of the model window work again at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Waits for the event loop, so that Qt's own focus handling for the activation is finished
        // before the focus is checked.
        QTimer::singleShot(0, this, &Tf_mdimain::FocusActiveChild);
    }
}

void Tf_mdimain::FocusActiveChild() {
    // This runs from zero timers, so the frame, the active child or the window's activation may be
    // gone by the time it is called. While a dialog is the active window, the focus is left to the
    // dialog.
    QMdiSubWindow* child = frame_ != nullptr ? frame_->activeSubWindow() : nullptr;
    if (child == nullptr || !isActiveWindow()) {
        return;
    }
    // The focus stays where it is in the active window and in a field of the tool bars (the zoom);
    // anywhere else (a button, the child's frame) a key would not reach the model.
    QWidget* focused = QApplication::focusWidget();
    // qobject_cast gives null for a null pointer, so having no focus widget at all is covered and
    // counts as not taking text.
    const bool takesText = qobject_cast<QLineEdit*>(focused) != nullptr ||
                           qobject_cast<QAbstractSpinBox*>(focused) != nullptr ||
                           qobject_cast<QComboBox*>(focused) != nullptr;
    if (focused != nullptr && (child->widget()->isAncestorOf(focused) || takesText)) {
        return;
    }
    IDesignWindow* design = DesignWindowOf(child);
    // The diagram is preferred because the keys are meant for it; a child that is no model window,
    // or one without a surface, gets the focus on its main widget.
    QWidget* target =
        design != nullptr && design->DiagramSurface() != nullptr ? design->DiagramSurface() : child->widget();
    if (target != nullptr) {
        target->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool Tf_mdimain::eventFilter(QObject* watched, QEvent* event) {
    if (frame_ == nullptr || event->type() != QEvent::Wheel) {
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == frame_->viewport()) {
        // Over the empty part of the frame the wheel acts on the active model window. Returning
        // true ends the event here, while false lets the viewport handle it as usual.
        return WheelOver(ActiveDesign(), *static_cast<QWheelEvent*>(event));
    }
    // A model window's diagram: that window, active or not.
    for (IDesignWindow* window : DesignWindows()) {
        if (window->DiagramSurface() == watched) {
            return WheelOver(window, *static_cast<QWheelEvent*>(event));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Despite its name, the window passed in may be inactive: eventFilter hands over the one whose
// diagram lies under the pointer. The result says whether the event was used up.
bool Tf_mdimain::WheelOver(IDesignWindow* active, QWheelEvent& event) {
    if (active == nullptr) {
        return false;
    }
    // Some platforms report a wheel turned with Alt held as horizontal movement, so x stands in
    // when y is 0: (0, 120) gives 120 and (-120, 0) gives -120.
    const int delta = event.angleDelta().y() != 0 ? event.angleDelta().y() : event.angleDelta().x();
    const Qt::KeyboardModifiers m = event.modifiers();
    const WheelAction action = DecideWheel(delta, {m.testFlag(Qt::ControlModifier), m.testFlag(Qt::ShiftModifier),
                                                   m.testFlag(Qt::AltModifier), m.testFlag(Qt::MetaModifier)});
    // The direction is already contained in the action, so only the size is kept: a delta of 120
    // that means ScrollUp becomes ScrollBy(0, -120).
    const int amount = std::abs(delta);
    switch (action) {
        case WheelAction::None:
            return false;
        case WheelAction::ZoomIn:
            active->Run(DesignAction::ZoomIn);
            break;
        case WheelAction::ZoomOut:
            active->Run(DesignAction::ZoomOut);
            break;
        case WheelAction::ScrollUp:
            active->ScrollBy(0, -amount);
            break;
        case WheelAction::ScrollDown:
            active->ScrollBy(0, amount);
            break;
        case WheelAction::ScrollLeft:
            active->ScrollBy(-amount, 0);
            break;
        case WheelAction::ScrollRight:
            active->ScrollBy(amount, 0);
            break;
    }
    // Shows a new zoom in the toolbar at once instead of at the next timer tick.
    UpdateCommands();
    return true;
}

void Tf_mdimain::keyPressEvent(QKeyEvent* event) {
    // Checked before the model window is asked, so F1 opens the help whichever child is active.
    if (event->key() == Qt::Key_F1) {
        ShowHelpContext(kHelpContext);
        return;
    }
    if (IDesignWindow* active = ActiveDesign()) {
        active->KeyPressed(*event);
        // Qt delivers key events with the accepted flag already set. A model window must therefore
        // call ignore() on a key it does not use, or the key will not reach the base class below.
        if (event->isAccepted()) {
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace zentaro
