/*
 * Builds and runs the part that the login windows share: controls, layout, enabling by session
 * state, and stored fields. A derived constructor calls MakeServerField, Arrange, Attach and then
 * Open, because each step uses what the one before it set up. After that, every session change
 * comes back through Refresh, which enables the controls and redraws tables and log. Button clicks
 * go to the derived window's Login, Logout and Run, or to the tick functions set by Attach.
 * Closing the dialog passes through done, which writes the fields that Restore reads next time.
 */
#include "reveng/ui/CatalogLoginDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "diagram/qt/QtConversions.h"
#include "project/settings/TGlobal.h"
#include "reveng/common/CatalogSession.h"
#include "reveng/ui/CatalogWidgets.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

// Members are initialised in the order the header declares them, so Panel3 exists before the
// controls parented to it, and chl_entity before view_, which keeps a reference to it. Nothing
// here may call Section, Login or ShowState: they are pure virtual, and the derived part does not
// exist yet.
CatalogLoginDialog::CatalogLoginDialog(TGlobal& program, const CatalogFrame& frame, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      Panel3(new QWidget(this)),
      splitter_(new QSplitter(Qt::Vertical, this)),
      typeBox_(new QComboBox(Panel3)),
      e_username(new QLineEdit(Panel3)),
      e_password(new QLineEdit(Panel3)),
      b_login(new QPushButton("Login", Panel3)),
      b_logout(new QPushButton("Logout", Panel3)),
      b_Run(new QPushButton("Run", Panel3)),
      b_help(new QPushButton("Help", Panel3)),
      chl_entity(new QListWidget(this)),
      sb_select(CatalogTickButton("sb_select", frame.selectCaption, "Select all (tick every line)", this)),
      sb_unselect(CatalogTickButton("sb_unselect", "D", "Deselect all (untick every line)", this)),
      sb_invert(CatalogTickButton("sb_invert", "I", "Invert selection (swap every tick)", this)),
      storedBoxes_(frame.storedBoxes),
      panelHeight_(frame.panelHeight),
      view_(*chl_entity, frame.ownerList) {
    // Created in this order, the controls are tabbed through in it.
    if (frame.ownerList) {
        cb_users = new QComboBox(this);
    }
    // The position in options_ is the index TickedOptions uses, so frame.options must follow the
    // order of the option fields. The close box is kept out of the vector and shifts no index.
    for (const CatalogOption& option : frame.options) {
        options_.push_back(CatalogOptionBox(option.name, option.caption, option.on, this));
    }
    closeBox_ = CatalogOptionBox(frame.closeBox.name, frame.closeBox.caption, frame.closeBox.on, this);
    Memo1 = new QPlainTextEdit(this);
    Panel3->setObjectName("Panel3");
    typeBox_->setObjectName(frame.typeName);
    e_username->setObjectName("e_username");
    e_password->setObjectName("e_password");
    e_password->setEchoMode(QLineEdit::Password);
    b_login->setObjectName("b_login");
    b_logout->setObjectName("b_logout");
    b_Run->setObjectName("b_Run");
    b_help->setObjectName("b_help");
    chl_entity->setObjectName("chl_entity");
    if (cb_users != nullptr) {
        cb_users->setObjectName("cb_users");
    }
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    connect(b_login, &QPushButton::clicked, this, [this] { Login(); });
    connect(b_logout, &QPushButton::clicked, this, [this] { Logout(); });
    connect(b_Run, &QPushButton::clicked, this, [this] { Run(); });
    connect(b_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // ticks_ is read at the click, not now, so Attach can fill it later. Until then its functions
    // are empty, and calling one would throw std::bad_function_call.
    connect(sb_select, &QToolButton::clicked, this, [this] { ticks_.all(); });
    connect(sb_unselect, &QToolButton::clicked, this, [this] { ticks_.none(); });
    connect(sb_invert, &QToolButton::clicked, this, [this] { ticks_.invert(); });
}

// Does not call Detach: a front end that is a member of the derived window is already destroyed
// here, so the derived destructor has to do it.
CatalogLoginDialog::~CatalogLoginDialog() = default;

// Sets exactly one of serverLine_ and serverCombo_; the other stays null, and the rest of the
// class tells the two kinds apart by that. The name also becomes the settings key, so
// "e_aliasname" is stored as "e_aliasname.Text". Call it before Open, since Restore uses the field
// without a null check.
QWidget* CatalogLoginDialog::MakeServerField(bool list, const char* name) {
    QWidget* field = nullptr;
    if (list) {
        serverCombo_ = new QComboBox(Panel3);
        serverCombo_->setEditable(true);
        field = serverCombo_;
    } else {
        serverLine_ = new QLineEdit(Panel3);
        field = serverLine_;
    }
    field->setObjectName(name);
    return field;
}

// Call once, after the window has put its own rows into login, because user name and password are
// appended below them. The login layout has no parent until it is added to the panel's layout,
// which then owns it.
void CatalogLoginDialog::Arrange(QFormLayout* login, const char* settingsCaption, bool closeBesideOptions, int width,
                                 int height) {
    login->addRow("User Name", e_username);
    login->addRow("Password", e_password);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {b_login, b_logout, b_Run, b_help}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* panelLayout = new QHBoxLayout(Panel3);
    panelLayout->addLayout(login, 1);
    panelLayout->addLayout(buttons);

    auto* pages = new QTabWidget(this);
    auto* entities = new QWidget(pages);
    // The owners list needs width, so with it the tick buttons form a row above the tables;
    // without it they form a column at the side.
    if (cb_users != nullptr) {
        auto* tickButtons = new QHBoxLayout;
        for (QToolButton* button : {sb_select, sb_unselect, sb_invert}) {
            tickButtons->addWidget(button);
        }
        tickButtons->addWidget(cb_users, 1);
        auto* entitiesLayout = new QVBoxLayout(entities);
        entitiesLayout->addLayout(tickButtons);
        entitiesLayout->addWidget(chl_entity, 1);
    } else {
        auto* tickButtons = new QVBoxLayout;
        for (QToolButton* button : {sb_select, sb_unselect, sb_invert}) {
            tickButtons->addWidget(button);
        }
        tickButtons->addStretch();
        auto* entitiesLayout = new QHBoxLayout(entities);
        entitiesLayout->addWidget(chl_entity, 1);
        entitiesLayout->addLayout(tickButtons);
    }
    pages->addTab(entities, "Entities");
    auto* settings = new QWidget(pages);
    auto* group = new QGroupBox(settingsCaption, settings);
    auto* groupLayout = new QVBoxLayout(group);
    for (QCheckBox* box : options_) {
        groupLayout->addWidget(box);
    }
    if (closeBesideOptions) {
        auto* settingsLayout = new QHBoxLayout(settings);
        settingsLayout->addWidget(group);
        settingsLayout->addWidget(closeBox_, 0, Qt::AlignTop);
        settingsLayout->addStretch();
    } else {
        auto* settingsLayout = new QVBoxLayout(settings);
        settingsLayout->addWidget(group);
        settingsLayout->addWidget(closeBox_);
        settingsLayout->addStretch();
    }
    pages->addTab(settings, settingsCaption);

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(pages, 1);
    lowerLayout->addWidget(Memo1, 1);
    splitter_->addWidget(Panel3);
    splitter_->addWidget(lower);
    // Neither half can be dragged shut, so the panel height that Store saves does not come from a
    // collapsed panel.
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_);
    resize(width, height);
}

void CatalogLoginDialog::Detach() {
    view_.Detach();
}

// Restore comes first so that Refresh works on the restored controls. Attach must have run,
// because Refresh dereferences the session.
void CatalogLoginDialog::Open() {
    Restore();
    Refresh();
    CenterOnScreen();
}

// Takes the two states from the session each time instead of remembering them, so it can be called
// after any change. Attach installs it as the session's change callback.
void CatalogLoginDialog::Refresh() {
    const bool loggedOut = view_.Session().LoginEnabled();
    const bool loggedIn = view_.Session().SessionEnabled();
    // One of the two server fields is null, hence the check in the loop; cb_users below may be
    // null as well.
    std::vector<QWidget*> loginControls{serverLine_, serverCombo_, typeBox_, e_username, e_password, b_login};
    loginControls.insert(loginControls.end(), moreLoginControls_.begin(), moreLoginControls_.end());
    for (QWidget* control : loginControls) {
        if (control != nullptr) {
            control->setEnabled(loggedOut);
        }
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{b_Run, b_logout, sb_select, sb_unselect, sb_invert, cb_users}) {
        if (control != nullptr) {
            control->setEnabled(loggedIn);
        }
    }
    ShowState(loggedOut, loggedIn);
    view_.Show(*Memo1);
}

void CatalogLoginDialog::ShowLoginError(const std::optional<std::string>& error, int32_t helpContext) {
    if (error) {
        program_.GetPrompt().AskWithHelp(*error, PromptIcon::Error, PromptButtons::Ok, helpContext);
    }
}

// An error leaves the window open even when the close box is ticked, so the log can still be read.
void CatalogLoginDialog::Finished(const std::optional<std::string>& error) {
    if (error) {
        program_.GetPrompt().ShowError(*error);
        return;
    }
    // While the session works, its event hook holds back user input. This call delivers what has
    // waited, so a click on the close box made during the run counts before the box is read.
    QCoreApplication::processEvents();
    if (closeBox_->isChecked()) {
        accept();
    }
}

// Without a list the line must exist, so MakeServerField has to come first.
std::string CatalogLoginDialog::ServerText() const {
    return FromQString(serverCombo_ != nullptr ? serverCombo_->currentText() : serverLine_->text());
}

// Store saves this text instead of calling ServerText directly, so a window can override what is
// kept without changing what it logs in with.
std::string CatalogLoginDialog::StoredServerText() const {
    return ServerText();
}

// Compares object names, which CatalogOptionBox sets from the frame. With the name "ch_uzavrit",
// which is no option in InterbaseFrame, the search runs to the end and yields closeBox_. A
// misspelt name ends there too.
QCheckBox* CatalogLoginDialog::Box(const char* name) const {
    // Any other name is the close box's.
    const auto found = std::find_if(options_.begin(), options_.end(),
                                    [name](const QCheckBox* box) { return box->objectName() == QLatin1String(name); });
    return found != options_.end() ? *found : closeBox_;
}

// An index past the last box throws std::out_of_range.
bool CatalogLoginDialog::OptionTicked(size_t index) const {
    return options_.at(index)->isChecked();
}

// A field with no stored value keeps what the constructor gave it. The password is neither stored
// nor restored.
void CatalogLoginDialog::Restore() {
    const FormStorage storage(program_.UserSettings(), Section());
    // The cast gives both branches one type; QComboBox* and QLineEdit* have no common type of
    // their own.
    const QWidget* server = serverCombo_ != nullptr ? static_cast<QWidget*>(serverCombo_) : serverLine_;
    if (const auto text = storage.Read(FromQString(server->objectName()) + ".Text")) {
        if (serverCombo_ != nullptr) {
            serverCombo_->setCurrentText(ToQString(*text));
        } else {
            serverLine_->setText(ToQString(*text));
        }
    }
    if (const auto user = storage.Read("e_username.Text")) {
        e_username->setText(ToQString(*user));
    }
    // Here -1 stands for "nothing stored" and leaves the box at the frame's default; 0 unticks it
    // and a positive number ticks it.
    for (const char* name : storedBoxes_) {
        const int32_t stored = storage.ReadInteger(std::string(name) + ".Checked", -1);
        if (stored >= 0) {
            Box(name)->setChecked(stored != 0);
        }
    }
    // Needs the splitter filled and the window sized by Arrange. At height 620 with a panel of 150
    // the sizes are 150 and 470; a stored 700 would leave -80, which max raises to 1.
    const int32_t panelHeight = storage.ReadInteger("Panel3.Height", panelHeight_);
    splitter_->setSizes({panelHeight, std::max(1, height() - panelHeight)});
}

// Uses the same keys as Restore; a key changed in one must be changed in the other, or the stored
// value is no longer found.
void CatalogLoginDialog::Store() {
    const QWidget* server = serverCombo_ != nullptr ? static_cast<QWidget*>(serverCombo_) : serverLine_;
    FormStorage::Values values;
    values.push_back({FromQString(server->objectName()) + ".Text", StoredServerText()});
    values.push_back({"e_username.Text", FromQString(e_username->text())});
    for (const char* name : storedBoxes_) {
        values.push_back({std::string(name) + ".Checked", Box(name)->isChecked() ? "1" : "0"});
    }
    // The first size is Panel3's, as it was added to the splitter first; the frame's height stands
    // in if the list is empty.
    values.push_back({"Panel3.Height", std::to_string(splitter_->sizes().value(0, panelHeight_))});
    FormStorage(program_.UserSettings(), Section()).Write(values);
}

// QDialog sends both accept and reject through done, so the fields are stored on cancel as well.
// They are stored before the base class closes the window, while the splitter still has its sizes.
void CatalogLoginDialog::done(int result) {
    Store();
    TForm_predek::done(result);
}

}  // namespace zentaro
