/*
 * Shows an OdbcCatalogFrontEnd in a window: the buttons pass the typed connection to it, and its
 * state decides which controls are enabled. CatalogSessionView stands between the front end and
 * the table list and log, and is given Refresh as a callback. The connection and user name are
 * read from the program's user settings on opening and written back in done.
 */
#include "reveng/ui/OdbcCatalogDialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "project/settings/TGlobal.h"
#include "reveng/engines/odbccatalog/ConnectionText.h"
#include "reveng/ui/setup/Tf_OdbcDataSources.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

using odbccatalog::OdbcCatalogFrontEnd;

OdbcCatalogDialog::OdbcCatalogDialog(TGlobal& program, access::LibraryLoader& loader, SchemaRunHost& host,
                                     QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      frontEnd_(program, loader, program.GetPrompt(), host),
      e_alias(new QLineEdit(this)),
      sb_config(new QToolButton(this)),
      e_username(new QLineEdit(this)),
      e_password(new QLineEdit(this)),
      b_login(new QPushButton("Login", this)),
      b_logout(new QPushButton("Logout", this)),
      b_run(new QPushButton("Run", this)),
      lcb_tables(new QListWidget(this)),
      Memo1(new QPlainTextEdit(this)),
      view_(*lcb_tables, false) {
    setWindowTitle("Universal reverse engineering via ADO");
    e_alias->setObjectName("e_alias");
    e_alias->setPlaceholderText("DSN=name or Driver=...;...");
    sb_config->setObjectName("sb_config");
    sb_config->setText("...");
    sb_config->setToolTip("Data source");
    e_username->setObjectName("e_username");
    e_password->setObjectName("e_password");
    e_password->setEchoMode(QLineEdit::Password);
    b_login->setObjectName("b_login");
    b_logout->setObjectName("b_logout");
    b_run->setObjectName("b_run");
    lcb_tables->setObjectName("lcb_tables");
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* database = new QHBoxLayout;
    database->addWidget(e_alias, 1);
    database->addWidget(sb_config);
    auto* login = new QFormLayout;
    login->addRow("Database", database);
    login->addRow("User name", e_username);
    login->addRow("Password", e_password);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {b_login, b_logout, b_run}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(login, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lcb_tables, 2);
    layout->addWidget(Memo1, 1);
    resize(560, 560);

    // The default picker, a public member so that a caller can put another in its place. It
    // answers nullopt when the data-source dialog is not accepted.
    ChooseDataSource = [this]() -> std::optional<std::string> {
        reveng::Tf_OdbcDataSources sources(program_.Settings, program_.GetPrompt(),
                                           reveng::OdbcIniFiles::FromEnvironment());
        // The flags are passed along because setParent without them would clear the window flags
        // and embed the dialog in this one as a plain child.
        sources.setParent(this, sources.windowFlags());
        return sources.exec() == QDialog::Accepted ? sources.Chosen() : std::nullopt;
    };
    connect(sb_config, &QToolButton::clicked, this, &OdbcCatalogDialog::Configure);
    connect(b_login, &QPushButton::clicked, this, &OdbcCatalogDialog::Login);
    connect(b_logout, &QPushButton::clicked, this, &OdbcCatalogDialog::Logout);
    connect(b_run, &QPushButton::clicked, this, &OdbcCatalogDialog::Run);
    // Attached once the widgets exist, because both callbacks reach back into this object.
    view_.Attach(
        frontEnd_, [this](int i) { return frontEnd_.TableText(i); }, [this] { Refresh(); });
    // The stored texts go in first, then Refresh sets the enabled states and the log for the front
    // end's starting state.
    Restore();
    Refresh();
    CenterOnScreen();
}

OdbcCatalogDialog::~OdbcCatalogDialog() {
    // The view's callbacks capture this, so they are cut while the front end and the widgets still
    // exist.
    view_.Detach();
}

// Brings the controls into line with the front end: the login fields follow LoginEnabled, while
// Run, Logout and the table list follow SessionEnabled.
void OdbcCatalogDialog::Refresh() {
    const bool loggedOut = frontEnd_.LoginEnabled();
    const bool loggedIn = frontEnd_.SessionEnabled();
    for (QWidget* control : std::initializer_list<QWidget*>{e_alias, sb_config, e_username, e_password, b_login}) {
        control->setEnabled(loggedOut);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{b_run, b_logout, lcb_tables}) {
        control->setEnabled(loggedIn);
    }
    const bool busy = frontEnd_.GetState() == OdbcCatalogFrontEnd::kBusy;
    // Override cursors form a stack, so each push needs exactly one restore. Acting only on a
    // change of state keeps them paired: three calls while busy push one cursor, and the first
    // call afterwards removes it.
    if (busy != waitCursor_) {
        waitCursor_ = busy;
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    }
    view_.Show(*Memo1);
}

void OdbcCatalogDialog::Configure() {
    // Choosing the source Sales replaces the whole connection text with "DSN=Sales"; a cancelled
    // choice leaves the text as it was.
    if (const auto name = ChooseDataSource()) {
        e_alias->setText(ToQString("DSN=" + *name));
    }
}

void OdbcCatalogDialog::Login() {
    // A refused connection is in the log with the driver's text; an incomplete catalogue is said.
    frontEnd_.Login(FromQString(e_alias->text()), FromQString(e_username->text()), FromQString(e_password->text()));
    if (!frontEnd_.IncompleteText().empty()) {
        program_.GetPrompt().Ask(frontEnd_.IncompleteText(), PromptIcon::Warning, PromptButtons::Ok);
    }
}

void OdbcCatalogDialog::Logout() {
    frontEnd_.Logout();
}

void OdbcCatalogDialog::Run() {
    // Run answers an error text on failure and nothing otherwise, so a message appears only for a
    // failure.
    if (const auto error = frontEnd_.Run()) {
        program_.GetPrompt().ShowError(*error);
    }
}

// A key that was not stored leaves its field alone. No password is read, because Store writes no
// password field.
void OdbcCatalogDialog::Restore() {
    const FormStorage storage(program_.UserSettings(), Section());
    if (const auto alias = storage.Read("e_alias.Text")) {
        e_alias->setText(ToQString(*alias));
    }
    if (const auto user = storage.Read("e_username.Text")) {
        e_username->setText(ToQString(*user));
    }
}

// The connection text may carry a password of its own, so it passes through WithoutPassword before
// it is written.
void OdbcCatalogDialog::Store() {
    FormStorage(program_.UserSettings(), Section())
        .Write({{"e_alias.Text", odbccatalog::WithoutPassword(FromQString(e_alias->text()))},
                {"e_username.Text", FromQString(e_username->text())}});
}

// Both accept and reject end in done, so the fields are stored whichever way the dialog closes.
void OdbcCatalogDialog::done(int result) {
    Store();
    TForm_predek::done(result);
}

}  // namespace zentaro
