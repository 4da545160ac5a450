/*
 * Puts a VersionManager on screen: the tree of versions, the details and notes of the selected
 * one, and the commands to check versions out and in. User input goes to the manager, which
 * decides and answers through VersionManagerHost; TreeChanged, NodeChanged and DetailsChanged then
 * copy its state into the widgets. The flags buildingTree_ and fillingDetails_ keep that copying
 * from being taken for user input. Versions open as design windows in the main window, with a hook
 * that asks the manager before they close. When this window closes, the manager is asked first and
 * the layout and options are stored after that.
 */
#include "versions/ui/Tf_verze.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "diagram/qt/window/tf_design.h"
#include "project/settings/TGlobal.h"
#include "shell/common/HelpViewer.h"
#include "shell/common/Icons.h"
#include "shell/common/UiConversions.h"
#include "shell/design/IDesignWindow.h"
#include "shell/forms/FormPlacement.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "versions/ui/Tf_VerConfirm.h"

namespace zentaro {

namespace {

constexpr int32_t kManagerHelp = 615;
// Holds the item's version id. SelectedId returns 0 for no selection, so 0 cannot serve as the id
// of a real version.
constexpr int kIdRole = Qt::UserRole;

// The node's picture with its state picture in front, as one icon.
QIcon NodeIcon(VersionPicture picture, VersionPicture state) {
    static const auto pictureName = [](VersionPicture p) -> const char* {
        switch (p) {
            case VersionPicture::LineStart:
                return "version-line-start";
            case VersionPicture::CheckedOut:
                return "version-checked-out";
            case VersionPicture::Modified:
                return "version-modified";
            default:
                return "version";
        }
    };
    // Two 16-pixel cells: the state picture at x = 0 and the node's own at x = 16. Without a state
    // the left cell stays transparent, so the node pictures still line up. The tree's icon size in
    // CreateControls must match this 32 x 16.
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (state != VersionPicture::None) {
        painter.drawPixmap(0, 0, ProgramIcon(pictureName(state)).pixmap(16, 16));
    }
    painter.drawPixmap(16, 0, ProgramIcon(pictureName(picture)).pixmap(16, 16));
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

QString DateText(const std::string& text) {
    return ToQString(text);
}

}  // namespace

// The manager receives this window as its host while the widget pointers are still null, so its
// constructor must not cause a callback that touches them. CreateControls comes before
// RestoreSettings, which sets the controls and relies on their connections.
Tf_verze::Tf_verze(TGlobal& global, Tf_mdimain& main)
    : global_(global),
      main_(main),
      manager_(std::make_unique<VersionManager>(global, global.Settings, static_cast<VersionManagerHost&>(*this))) {
    setWindowTitle("Versioning");
    setFont(ToUiFont(global.Settings.GlobalFont));
    // Closing destroys the window, while the version windows it opened can stay; hence the
    // QPointer in their close hooks and the clean-up in the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    askCheckIn = [this](const CheckInQuestion& question) {
        Tf_VerConfirm dialog(global_.Settings, question, this);
        dialog.exec();
        return dialog.Choice();
    };
    CreateControls();
    RestoreSettings();
}

Tf_verze::~Tf_verze() {
    // The versions' windows lose their close hook with the manager.
    for (IDesignWindow* window : main_.DesignWindows()) {
        // A window belongs to this manager if its document points to this very version list; other
        // design windows keep their hooks. The manager is still alive here, as members are
        // destroyed after the destructor's body.
        if (auto* design = dynamic_cast<tf_design*>(window->Widget());
            design != nullptr && design->Document().VersionList() == &manager_->Versions()) {
            design->Document().SetVersionCloseQuery({});
        }
    }
}

void Tf_verze::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu("&Version Manager");
    QAction* checkIn = menu->addAction("Check In");
    QAction* checkOut = menu->addAction("Check Out");
    menu->addSeparator();
    openOnDoubleClick_ = menu->addAction("Open on double click");
    openOnDoubleClick_->setCheckable(true);
    enableCollapse_ = menu->addAction("Enable tree encollapsing");
    enableCollapse_->setCheckable(true);
    layout->setMenuBar(menuBar);

    auto* buttons = new QHBoxLayout;
    const auto toolButton = [this, buttons](const QString& text, const char* tip) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        buttons->addWidget(button);
        return button;
    };
    out_ = toolButton("Out", "Check out the version into a diagram window");
    in_ = toolButton("In", "Check the version in");
    out_->setEnabled(false);
    in_->setEnabled(false);
    buttons->addSpacing(12);
    sortButtons_ = new QButtonGroup(this);
    const char* sortTexts[] = {"Chronologically incremented", "Chronologically decremented", "By version number"};
    const char* sortCaptions[] = {"1 2 3", "3 2 1", "1.1"};
    // The mode is at once the index into both arrays, the button's id and the menu item's data,
    // and it is cast to VersionSortMode. The texts must therefore stand in the order of that
    // enum's values.
    for (int mode = 0; mode < 3; ++mode) {
        QToolButton* button = toolButton(sortCaptions[mode], sortTexts[mode]);
        button->setCheckable(true);
        sortButtons_->addButton(button, mode);
    }
    auto* sortMenuButton = toolButton("Sort", "Sort");
    sortMenuButton->setPopupMode(QToolButton::InstantPopup);
    auto* sortMenu = new QMenu(sortMenuButton);
    sortItems_ = new QActionGroup(this);
    for (int mode = 0; mode < 3; ++mode) {
        QAction* item = sortMenu->addAction(sortTexts[mode]);
        item->setCheckable(true);
        item->setData(mode);
        sortItems_->addAction(item);
    }
    sortMenu->addSeparator();
    newBranch_ = sortMenu->addAction("New version into a new branch");
    newBranch_->setCheckable(true);
    sortMenuButton->setMenu(sortMenu);
    buttons->addStretch();
    QToolButton* help = toolButton("", "Help");
    help->setIcon(ThemeIcon("help-contents", "help"));
    layout->addLayout(buttons);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(splitter_);
    tree_->setHeaderHidden(true);
    tree_->setIconSize(QSize(32, 16));
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setContextMenuPolicy(Qt::NoContextMenu);
    // The window takes the keyboard at its list of versions.
    setFocusProxy(tree_);

    auto* pages = new QTabWidget(splitter_);
    auto* details = new QWidget(pages);
    auto* form = new QFormLayout(details);
    version_ = new QLineEdit(details);
    created_ = new QLineEdit(details);
    modified_ = new QLineEdit(details);
    // Read-only rather than disabled, so the text can still be selected and copied.
    for (QLineEdit* edit : {version_, created_, modified_}) {
        edit->setReadOnly(true);
    }
    name_ = new QLineEdit(details);
    file_ = new QLabel(details);
    apply_ = new QPushButton("Apply", details);
    apply_->setEnabled(false);
    form->addRow("Version", version_);
    form->addRow("Created", created_);
    form->addRow("Modified", modified_);
    form->addRow("Name", name_);
    form->addRow("File", file_);
    form->addRow(QString(), apply_);
    pages->addTab(details, "Details");
    notes_ = new QPlainTextEdit(pages);
    pages->addTab(notes_, "Notes");
    // Extra width goes to the details when the window grows; the tree keeps its own.
    splitter_->setStretchFactor(1, 1);
    layout->addWidget(splitter_, 1);

    connect(out_, &QToolButton::clicked, this, [this] {
        if (TVerze* version = manager_->Current()) {
            manager_->CheckOut(*version);
        }
    });
    connect(in_, &QToolButton::clicked, this, [this] {
        if (TVerze* version = manager_->Current()) {
            manager_->CheckInAndClose(*version);
        }
    });
    // The menu entries click the tool buttons. click() does nothing on a disabled button, so the
    // entries need no enabling of their own.
    connect(checkOut, &QAction::triggered, out_, &QToolButton::click);
    connect(checkIn, &QAction::triggered, in_, &QToolButton::click);
    connect(sortButtons_, &QButtonGroup::idClicked, this,
            [this](int mode) { manager_->SetSortMode(static_cast<VersionSortMode>(mode)); });
    connect(sortItems_, &QActionGroup::triggered, this,
            [this](QAction* item) { manager_->SetSortMode(static_cast<VersionSortMode>(item->data().toInt())); });
    // Sorting and the branch option listen to clicked and triggered signals, which setChecked does
    // not send, so UpdateSortControls can mark them without calling the manager again. The two
    // options below use toggled, so that RestoreSettings reaches the manager just by checking
    // them.
    connect(newBranch_, &QAction::triggered, this, [this](bool on) { manager_->SetNewVersionNewBranch(on); });
    connect(enableCollapse_, &QAction::toggled, this, [this](bool on) { manager_->SetCollapseEnabled(on); });
    connect(openOnDoubleClick_, &QAction::toggled, this, [this](bool on) { manager_->SetOpenOnDoubleClick(on); });
    connect(help, &QToolButton::clicked, this, [] { ShowHelpContext(kManagerHelp); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        // Clearing and refilling the tree also moves the current item; without the flag the
        // manager would take that for a choice by the user.
        if (!buildingTree_) {
            manager_->Select(SelectedId());
        }
    });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { manager_->DoubleClick(item->data(0, kIdRole).toInt()); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!buildingTree_) {
            manager_->SetExpanded(item->data(0, kIdRole).toInt(), true);
        }
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        // When the manager refuses the collapse, the item is opened again. That fires
        // itemExpanded, so the manager is also told that the node is open.
        if (!buildingTree_ && !manager_->SetExpanded(item->data(0, kIdRole).toInt(), false)) {
            item->setExpanded(true);
        }
    });
    // textEdited reports typing only, so filling the name from DetailsChanged does not come back
    // as an edit. The notes' textChanged also fires for setPlainText and needs fillingDetails_.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { manager_->EditName(FromQString(text)); });
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        if (!fillingDetails_) {
            manager_->EditNotes(SplitLines(FromQString(notes_->toPlainText())));
        }
    });
    connect(apply_, &QPushButton::clicked, this, [this] { manager_->Apply(); });
}

// Settings.

void Tf_verze::RestoreSettings() {
    const FormPlacement placement(global_.UserSettings(), "verman");
    // A missing, zero or negative width falls back to 250 and 350. The details get what is left of
    // 600 but at least 200: a stored 300 gives 300 and 300, a stored 500 gives 500 and 200.
    if (const std::optional<int> width = placement.ReadInteger("TreeWidth"); width && *width > 0) {
        splitter_->setSizes({*width, std::max(200, 600 - *width)});
    } else {
        splitter_->setSizes({250, 350});
    }
    // The action starts unchecked, so a missing or zero value changes nothing and sends no
    // toggled; the manager then keeps its own starting value.
    enableCollapse_->setChecked(placement.ReadInteger("EnableCollapse").value_or(0) != 0);
    openOnDoubleClick_->setChecked(placement.ReadInteger("OpenDblClick").value_or(0) != 0);
    // The clamp keeps a damaged setting within the three modes: 7 becomes 2 and -1 becomes 0.
    // UpdateSortControls needs this, since it looks up a button by the mode and uses it without a
    // null test.
    const int mode = std::clamp(placement.ReadInteger("fs1").value_or(0), 0, 2);
    manager_->SetSortMode(static_cast<VersionSortMode>(mode));
    manager_->SetNewVersionNewBranch(placement.ReadInteger("fs2").value_or(0) != 0);
}

// Runs from closeEvent, so a failed write must not escape: the exception ends the storing and the
// window still closes.
void Tf_verze::StoreSettings() {
    try {
        const FormPlacement placement(global_.UserSettings(), "verman");
        // A tree pane dragged shut is stored as 0, which RestoreSettings treats as no width, so
        // the tree comes back at 250.
        placement.WriteInteger("TreeWidth", splitter_->sizes().value(0));
        placement.WriteInteger("EnableCollapse", enableCollapse_->isChecked() ? 1 : 0);
        placement.WriteInteger("OpenDblClick", openOnDoubleClick_->isChecked() ? 1 : 0);
        placement.WriteInteger("fs1", static_cast<int>(manager_->SortMode()));
        placement.WriteInteger("fs2", manager_->NewVersionNewBranch() ? 1 : 0);
    } catch (const std::exception&) {
        // The window's layout stays as stored before.
    }
}

// Brings the buttons and the menu items into line with the manager, whichever of the two the user
// clicked.
void Tf_verze::UpdateSortControls() {
    const int mode = static_cast<int>(manager_->SortMode());
    sortButtons_->button(mode)->setChecked(true);
    sortItems_->actions().value(mode)->setChecked(true);
    newBranch_->setChecked(manager_->NewVersionNewBranch());
    newBranch_->setEnabled(manager_->NewBranchEnabled());
}

// Closing.

bool Tf_verze::QueryClose() {
    return manager_->QueryClose();
}

// Inside the main window the surrounding MDI frame has to close, or it would be left behind empty.
// The close still reaches closeEvent, so the manager is asked there too.
void Tf_verze::CloseNow() {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr ? parentWidget() : this;
    frame->close();
}

// The settings are stored only once the manager has agreed; a refused close leaves the window open
// and the stored values untouched.
void Tf_verze::closeEvent(QCloseEvent* event) {
    if (!manager_->QueryClose()) {
        event->ignore();
        return;
    }
    StoreSettings();
    event->accept();
}

void Tf_verze::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpContext(kManagerHelp);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The versions' windows.

tf_design* Tf_verze::DesignOf(const TProjekt& model) const {
    // The model's address identifies its window, so a copy of the model would not be found. The
    // result is null if no window shows the model or its widget is not a tf_design; the callers
    // then do nothing.
    for (IDesignWindow* window : main_.DesignWindows()) {
        if (&window->Project() == &model) {
            return dynamic_cast<tf_design*>(window->Widget());
        }
    }
    return nullptr;
}

// Returns the opened window's model, by which the manager names the window in later calls, or null
// if no window was opened. The version and the close hook are set before the window joins the main
// window.
TProjekt* Tf_verze::OpenVersionWindow(const std::filesystem::path& file, TVerze& version, TListVerze& list) {
    IDesignWindow* window = OpenModelFile(&main_, main_.Environment(), file.string());
    if (window == nullptr) {
        return nullptr;
    }
    TProjekt& model = window->Project();
    if (auto* design = dynamic_cast<tf_design*>(window->Widget())) {
        ModelDocument& document = design->Document();
        document.SetVersionManagerMode(true);
        document.SetVersion(version.GetDispatch(), &list);
        // The hook can outlive this window. The QPointer then turns null and the hook answers
        // true, so the version's window may close without a manager. The model is captured by
        // reference, so the hook must not run after the model is gone.
        QPointer<Tf_verze> self(this);
        document.SetVersionCloseQuery([self, &model] { return !self || self->manager_->QueryVersionClose(model); });
    }
    main_.AddDesignWindow(window);
    return &model;
}

void Tf_verze::SetWindowCaption(TProjekt& model, const std::string&) {
    if (tf_design* design = DesignOf(model)) {
        design->Document().RefreshCaption();
    }
}

void Tf_verze::BringToFront(TProjekt& model) {
    if (tf_design* design = DesignOf(model)) {
        if (auto* child = qobject_cast<QMdiSubWindow*>(design->parentWidget())) {
            main_.Frame().setActiveSubWindow(child);
        }
    }
}

// The manager itself wants this close, so the call leaves out the query, which would only lead
// back to QueryVersionClose.
void Tf_verze::CloseWindow(TProjekt& model) {
    if (tf_design* design = DesignOf(model)) {
        design->Document().CloseWithoutQuery();
    }
}

// Calling an empty std::function throws, so a replacement for askCheckIn must be callable.
CheckInChoice Tf_verze::AskCheckIn(const CheckInQuestion& question) {
    return askCheckIn(question);
}

// An empty path means that the user cancelled. The default suffix completes a name typed without
// one: "plan" becomes "plan.dp2".
std::filesystem::path Tf_verze::ChooseProjectFile() {
    QFileDialog dialog(this, "Save", FromUtf8(main_.Environment().FilesFolder().string()), "File (*.dp2)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("dp2");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles()[0].toStdString();
}

void Tf_verze::AddRecentFile(const std::filesystem::path& file) {
    main_.Environment().AddRecentFile(file);
}

void Tf_verze::SetCaption(const std::string& caption) {
    setWindowTitle(FromUtf8(caption));
}

// The tree and the details.

void Tf_verze::TreeChanged() {
    // The flag covers the whole rebuild, because clearing, expanding and moving the current item
    // all send signals that would otherwise reach the manager as user actions.
    buildingTree_ = true;
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    AddItems(nullptr, manager_->Tree());
    // The rebuilt tree starts without a selection; DetailsChanged marks the manager's current
    // version again.
    tree_->setCurrentItem(nullptr);
    tree_->setUpdatesEnabled(true);
    buildingTree_ = false;
    UpdateSortControls();
}

// Adds the nodes depth first; a null parent means the top level. setExpanded works through the
// view, so it comes after the item is in the tree, and its children are already there by then.
void Tf_verze::AddItems(QTreeWidgetItem* parent, const std::vector<VersionNode>& nodes) {
    for (const VersionNode& node : nodes) {
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setData(0, kIdRole, node.versionId);
        ShowNode(*item, node);
        AddItems(item, node.children);
        item->setExpanded(node.expanded);
    }
}

void Tf_verze::ShowNode(QTreeWidgetItem& item, const VersionNode& node) {
    item.setText(0, ToQString(node.text));
    item.setIcon(0, NodeIcon(node.picture, node.state));
}

// Searches the whole tree item by item and returns null for an id that it does not show.
QTreeWidgetItem* Tf_verze::ItemOf(int32_t versionId) const {
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
        if ((*it)->data(0, kIdRole).toInt() == versionId) {
            return *it;
        }
    }
    return nullptr;
}

int32_t Tf_verze::SelectedId() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    return item != nullptr ? item->data(0, kIdRole).toInt() : 0;
}

// Refreshes the text and icon of one item in place, so selection and folding survive, unlike in
// TreeChanged. The local tree must outlive ShowNode, because node points into it. An id missing
// from the manager's tree or from the widget is ignored.
void Tf_verze::NodeChanged(int32_t versionId) {
    std::vector<VersionNode> tree = manager_->Tree();
    const VersionNode* node = FindNode(tree, versionId);
    QTreeWidgetItem* item = ItemOf(versionId);
    if (node != nullptr && item != nullptr) {
        ShowNode(*item, *node);
    }
}

void Tf_verze::DetailsChanged() {
    fillingDetails_ = true;
    const VersionManager::Details& details = manager_->ShownDetails();
    version_->setText(ToQString(details.version));
    created_->setText(DateText(details.created));
    modified_->setText(DateText(details.modified));
    // Written only when different: setText moves the cursor to the end, which would disturb the
    // user if this call answers an edit in the same field. The notes below are compared for the
    // same reason, as joined text: the lines "a" and "b" against "a\nb".
    if (const QString name = ToQString(details.name); name_->text() != name) {
        name_->setText(name);
    }
    file_->setText(ToQString(details.fileName));
    QStringList lines;
    for (const std::string& line : details.notes) {
        lines.append(ToQString(line));
    }
    if (const QString notes = lines.join('\n'); notes_->toPlainText() != notes) {
        notes_->setPlainText(notes);
    }
    name_->setEnabled(manager_->Current() != nullptr);
    notes_->setEnabled(manager_->Current() != nullptr);
    apply_->setEnabled(manager_->ApplyEnabled());
    out_->setEnabled(manager_->OutEnabled());
    in_->setEnabled(manager_->InEnabled());
    // A version selected by the manager (a new revision) shows as selected.
    const int32_t current = manager_->Current() != nullptr ? manager_->Current()->ID : 0;
    // If the tree marks version 3 while the manager's current one is 7, the mark moves to 7, with
    // buildingTree_ set so that the move is not sent back as a selection. With no current version,
    // or one without an item yet, the tree is left as it is.
    if (current != 0 && SelectedId() != current) {
        if (QTreeWidgetItem* item = ItemOf(current)) {
            buildingTree_ = true;
            tree_->setCurrentItem(item);
            buildingTree_ = false;
        }
    }
    fillingDetails_ = false;
}

}  // namespace zentaro
