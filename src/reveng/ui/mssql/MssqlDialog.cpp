#include "reveng/ui/mssql/MssqlDialog.h"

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
#include "reveng/engines/odbccatalog/ConnectionText.h"
#include "reveng/ui/CatalogWidgets.h"
#include "reveng/ui/setup/Tf_OdbcDataSources.h"
#include "reveng/wizard/OdbcDataSources.h"
#include "shell/forms/FormPlacement.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

using mssql::ReaderKind;

namespace {

constexpr int kMssqlPanelHeight = 170;
constexpr int32_t kMssqlHelpContext = 1110;

const char* MssqlCaption(ReaderKind kind) {
    switch (kind) {
        case ReaderKind::Native:
            return "MS SQL reverse engineering via native link";
        case ReaderKind::Odbc:
            return "MS SQL 6.5 reverse engineering via ODBC";
        case ReaderKind::Ado:
            break;
    }
    return "MS SQL reverse engineering via ADO";
}

}  // namespace

MssqlDialog::MssqlDialog(ReaderKind kind, TGlobal& program, SchemaRunHost& host, mssql::MssqlConnector connector,
                         QWidget* owner)
    : TForm_predek(program.Settings, owner),
      kind_(kind),
      program_(program),
      frontEnd_(kind, program, host, std::move(connector)),
      Panel3(new QWidget(this)),
      splitter_(new QSplitter(Qt::Vertical, this)),
      cb_VerzeMSSQL(new QComboBox(Panel3)),
      e_username(new QLineEdit(Panel3)),
      e_password(new QLineEdit(Panel3)),
      b_login(new QPushButton("Login", Panel3)),
      b_logout(new QPushButton("Logout", Panel3)),
      b_Run(new QPushButton("Run", Panel3)),
      b_help(new QPushButton("Help", Panel3)),
      chl_entity(new QListWidget(this)),
      sb_select(
          CatalogTickButton("sb_select", kind == ReaderKind::Native ? "V" : "S", "Select all (tick every line)", this)),
      sb_unselect(CatalogTickButton("sb_unselect", "D", "Deselect all (untick every line)", this)),
      sb_invert(CatalogTickButton("sb_invert", "I", "Invert selection (swap every tick)", this)),
      cb_users(new QComboBox(this)),
      ch_triggry(CatalogOptionBox("ch_triggry", "Load Triggers", true, this)),
      ch_procedures(CatalogOptionBox("ch_procedures", "Load Procedures", true, this)),
      ch_indexy(CatalogOptionBox("ch_indexy", "Indexes", true, this)),
      ch_views(CatalogOptionBox("ch_views", "Views", true, this)),
      ch_permiss(CatalogOptionBox("ch_permiss", "Permissions", false, this)),
      ch_zavrit(CatalogOptionBox(kind == ReaderKind::Odbc ? "ch_uzavrit" : "ch_zavrit",
                                 "Close when reverse engineering finished", false, this)),
      Memo1(new QPlainTextEdit(this)) {
    setWindowTitle(MssqlCaption(kind));
    SetHelpContext(kMssqlHelpContext);
    Panel3->setObjectName("Panel3");
    cb_VerzeMSSQL->setObjectName(kind == ReaderKind::Odbc ? "cb_verzeMSSQL" : "cb_VerzeMSSQL");
    e_username->setObjectName("e_username");
    e_password->setObjectName("e_password");
    e_password->setEchoMode(QLineEdit::Password);
    b_login->setObjectName("b_login");
    b_logout->setObjectName("b_logout");
    b_Run->setObjectName("b_Run");
    b_help->setObjectName("b_help");
    chl_entity->setObjectName("chl_entity");
    cb_users->setObjectName("cb_users");
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (const std::string& item : frontEnd_.VersionItems()) {
        cb_VerzeMSSQL->addItem(ToQString(item));
    }
    cb_VerzeMSSQL->setCurrentIndex(frontEnd_.StartVersionIndex());

    auto* login = new QFormLayout;
    auto* server = new QHBoxLayout;
    if (kind == ReaderKind::Odbc) {
        ch_aliasname = new QComboBox(Panel3);
        ch_aliasname->setObjectName("ch_aliasname");
        ch_aliasname->setEditable(true);
        server->addWidget(ch_aliasname, 1);
    } else {
        e_AliasName = new QLineEdit(Panel3);
        e_AliasName->setObjectName("e_AliasName");
        server->addWidget(e_AliasName, 1);
    }
    if (kind != ReaderKind::Native) {
        sb_config = new QToolButton(Panel3);
        sb_config->setObjectName(kind == ReaderKind::Odbc ? "sb_OdbcConfig" : "sb_setup");
        sb_config->setText("...");
        sb_config->setToolTip(kind == ReaderKind::Odbc ? "ODBC data sources" : "Data link properties");
        server->addWidget(sb_config);
    }
    const char* serverCaption = kind == ReaderKind::Native ? "Database server"
                                : kind == ReaderKind::Odbc ? "Alias"
                                                           : "Connection String";
    login->addRow(serverCaption, server);
    login->addRow(kind == ReaderKind::Ado ? "MS SQL Version" : "MS SQL version", cb_VerzeMSSQL);
    if (kind == ReaderKind::Odbc) {
        cb_verzeOdbc = new QComboBox(Panel3);
        cb_verzeOdbc->setObjectName("cb_verzeOdbc");
        cb_verzeOdbc->addItems({"Version 2", "Version 3"});
        cb_verzeOdbc->setCurrentIndex(0);
        login->addRow("ODBC Version", cb_verzeOdbc);
    }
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
    auto* tickButtons = new QHBoxLayout;
    for (QToolButton* button : {sb_select, sb_unselect, sb_invert}) {
        tickButtons->addWidget(button);
    }
    tickButtons->addWidget(cb_users, 1);
    auto* entitiesLayout = new QVBoxLayout(entities);
    entitiesLayout->addLayout(tickButtons);
    entitiesLayout->addWidget(chl_entity, 1);
    pages->addTab(entities, "Entities");
    const char* settingsCaption = kind == ReaderKind::Ado ? "Setup" : "Settings";
    auto* settings = new QWidget(pages);
    auto* group = new QGroupBox(settingsCaption, settings);
    auto* groupLayout = new QVBoxLayout(group);
    for (QCheckBox* box : {ch_triggry, ch_procedures, ch_indexy, ch_views, ch_permiss}) {
        groupLayout->addWidget(box);
    }
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->addWidget(group);
    settingsLayout->addWidget(ch_zavrit, 0, Qt::AlignTop);
    settingsLayout->addStretch();
    pages->addTab(settings, settingsCaption);

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(pages, 1);
    lowerLayout->addWidget(Memo1, 1);
    splitter_->addWidget(Panel3);
    splitter_->addWidget(lower);
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_);
    resize(580, 640);

    ChooseDataSource = [this]() -> std::optional<std::string> {
        reveng::Tf_OdbcDataSources sources(program_.Settings, program_.GetPrompt(),
                                           reveng::OdbcIniFiles::FromEnvironment());
        sources.setParent(this, sources.windowFlags());
        return sources.exec() == QDialog::Accepted ? sources.Chosen() : std::nullopt;
    };
    if (sb_config != nullptr) {
        connect(sb_config, &QToolButton::clicked, this, &MssqlDialog::ConfigureSource);
    }
    connect(b_login, &QPushButton::clicked, this, &MssqlDialog::Login);
    connect(b_logout, &QPushButton::clicked, this, &MssqlDialog::Logout);
    connect(b_Run, &QPushButton::clicked, this, &MssqlDialog::Run);
    connect(b_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(sb_select, &QToolButton::clicked, this, [this] { frontEnd_.TickAll(); });
    connect(sb_unselect, &QToolButton::clicked, this, [this] { frontEnd_.UntickAll(); });
    connect(sb_invert, &QToolButton::clicked, this, [this] { frontEnd_.InvertTicks(); });
    connect(cb_users, &QComboBox::activated, this, [this](int index) { frontEnd_.ChooseOwner(index); });
    connect(chl_entity, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) {
            frontEnd_.SetTicked(chl_entity->row(item), item->checkState() == Qt::Checked);
        }
    });
    frontEnd_.OnChanged = [this] { Refresh(); };
    frontEnd_.ProcessEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    FillDataSources();
    Restore();
    Refresh();
    CenterOnScreen();
}

MssqlDialog::~MssqlDialog() {
    frontEnd_.OnChanged = {};
    frontEnd_.ProcessEvents = {};
}

const char* MssqlDialog::Section() const {
    switch (kind_) {
        case ReaderKind::Native:
            return "RevEngNatMSSQL";
        case ReaderKind::Odbc:
            return "RevEngOdbcMSSQL";
        case ReaderKind::Ado:
            break;
    }
    return "RevEngAdoMSSQL";
}

const char* MssqlDialog::ServerKey() const {
    return ch_aliasname != nullptr ? "ch_aliasname.Text" : "e_AliasName.Text";
}

std::string MssqlDialog::ServerText() const {
    return FromQString(ch_aliasname != nullptr ? ch_aliasname->currentText() : e_AliasName->text());
}

mssql::MssqlOptions MssqlDialog::Options() const {
    mssql::MssqlOptions options;
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.indexes = ch_indexy->isChecked();
    options.views = ch_views->isChecked();
    options.permissions = ch_permiss->isChecked();
    return options;
}

void MssqlDialog::Refresh() {
    const bool loggedOut = frontEnd_.LoginEnabled();
    const bool loggedIn = frontEnd_.SessionEnabled();
    for (QWidget* control : std::initializer_list<QWidget*>{e_AliasName, ch_aliasname, sb_config, cb_VerzeMSSQL,
                                                            cb_verzeOdbc, e_username, e_password, b_login}) {
        if (control != nullptr) {
            control->setEnabled(loggedOut);
        }
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{b_Run, b_logout, sb_select, sb_unselect, sb_invert, cb_users}) {
        control->setEnabled(loggedIn);
    }
    // The ODBC window leaves its (empty) list enabled while logged out.
    chl_entity->setEnabled(loggedIn || (kind_ == ReaderKind::Odbc && loggedOut));
    FillOwners();
    FillTables();
    ShowCatalogLog(*Memo1, frontEnd_.LogLines());
}

void MssqlDialog::FillOwners() {
    const auto& owners = frontEnd_.Owners();
    bool same = cb_users->count() == static_cast<int>(owners.size());
    for (int i = 0; same && i < cb_users->count(); ++i) {
        same = FromQString(cb_users->itemText(i)) == owners[static_cast<size_t>(i)].first;
    }
    if (!same) {
        cb_users->clear();
        for (const auto& owner : owners) {
            cb_users->addItem(ToQString(owner.first));
        }
    }
    cb_users->setCurrentIndex(owners.empty() ? -1 : frontEnd_.ChosenOwner());
}

void MssqlDialog::FillTables() {
    filling_ = true;
    // The list is made again when the owner changes the tables it shows.
    bool same = chl_entity->count() == frontEnd_.TableCount();
    for (int i = 0; same && i < chl_entity->count(); ++i) {
        same = FromQString(chl_entity->item(i)->text()) == frontEnd_.TableText(i);
    }
    if (!same) {
        chl_entity->clear();
    }
    ShowCatalogTables(
        *chl_entity, frontEnd_.TableCount(), [this](int i) { return frontEnd_.TableText(i); },
        [this](int i) { return frontEnd_.IsTicked(i); });
    filling_ = false;
}

void MssqlDialog::FillDataSources() {
    if (ch_aliasname == nullptr) {
        return;
    }
    const QString current = ch_aliasname->currentText();
    ch_aliasname->clear();
    for (const reveng::OdbcDataSource& source : reveng::ListOdbcDataSources(reveng::OdbcIniFiles::FromEnvironment())) {
        ch_aliasname->addItem(ToQString(source.name));
    }
    ch_aliasname->setCurrentText(current);
}

void MssqlDialog::ConfigureSource() {
    const std::optional<std::string> name = ChooseDataSource();
    if (kind_ == ReaderKind::Odbc) {
        FillDataSources();
        if (name) {
            ch_aliasname->setCurrentText(ToQString(*name));
        }
    } else if (name && e_AliasName != nullptr) {
        e_AliasName->setText(ToQString("DSN=" + *name));
    }
}

void MssqlDialog::Login() {
    mssql::MssqlLogin login;
    login.server = ServerText();
    login.user = FromQString(e_username->text());
    login.password = FromQString(e_password->text());
    login.odbcVersion3 = cb_verzeOdbc != nullptr && cb_verzeOdbc->currentIndex() == 1;
    if (const auto error = frontEnd_.Login(login, cb_VerzeMSSQL->currentIndex())) {
        program_.GetPrompt().AskWithHelp(*error, PromptIcon::Error, PromptButtons::Ok, frontEnd_.LoginErrorHelp());
    }
}

void MssqlDialog::Logout() {
    frontEnd_.Logout();
}

void MssqlDialog::Run() {
    if (const auto error = frontEnd_.Run(Options())) {
        program_.GetPrompt().ShowError(*error);
        return;
    }
    QCoreApplication::processEvents();
    if (ch_zavrit->isChecked()) {
        accept();
    }
}

void MssqlDialog::Restore() {
    const FormStorage storage(program_.UserSettings(), Section());
    if (const auto server = storage.Read(ServerKey())) {
        if (ch_aliasname != nullptr) {
            ch_aliasname->setCurrentText(ToQString(*server));
        } else {
            e_AliasName->setText(ToQString(*server));
        }
    }
    if (const auto user = storage.Read("e_username.Text")) {
        e_username->setText(ToQString(*user));
    }
    for (QCheckBox* box : {ch_indexy, ch_procedures, ch_triggry, ch_views, ch_permiss, ch_zavrit}) {
        const int32_t stored = storage.ReadInteger(FromQString(box->objectName()) + ".Checked", -1);
        if (stored >= 0) {
            box->setChecked(stored != 0);
        }
    }
    const int32_t panelHeight = storage.ReadInteger("Panel3.Height", kMssqlPanelHeight);
    splitter_->setSizes({panelHeight, std::max(1, height() - panelHeight)});
    if (kind_ == ReaderKind::Odbc) {
        FormPlacement(program_.UserSettings(), Section()).Restore(*this);
    }
}

void MssqlDialog::Store() {
    // Whatever was typed may carry a password attribute: it is stored without it.
    const std::string server = odbccatalog::WithoutPassword(ServerText());
    FormStorage::Values values;
    values.push_back({ServerKey(), server});
    values.push_back({"e_username.Text", FromQString(e_username->text())});
    for (QCheckBox* box : {ch_indexy, ch_procedures, ch_triggry, ch_views, ch_permiss, ch_zavrit}) {
        values.push_back({FromQString(box->objectName()) + ".Checked", box->isChecked() ? "1" : "0"});
    }
    values.push_back({"Panel3.Height", std::to_string(splitter_->sizes().value(0, kMssqlPanelHeight))});
    FormStorage(program_.UserSettings(), Section()).Write(values);
    if (kind_ == ReaderKind::Odbc) {
        FormPlacement(program_.UserSettings(), Section()).Save(*this);
    }
}

void MssqlDialog::done(int result) {
    Store();
    TForm_predek::done(result);
}

}  // namespace zentaro
