#include "reveng/ui/mssql/MssqlDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "diagram/qt/QtConversions.h"
#include "project/settings/TGlobal.h"
#include "reveng/engines/odbccatalog/ConnectionText.h"
#include "reveng/ui/setup/Tf_OdbcDataSources.h"
#include "reveng/wizard/OdbcDataSources.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

using mssql::ReaderKind;

namespace {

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

using mssql::MssqlOptions;
// The fields of the settings page's boxes, in its order.
constexpr bool MssqlOptions::*kMssqlOptionFields[] = {&MssqlOptions::triggers, &MssqlOptions::procedures,
                                                      &MssqlOptions::indexes, &MssqlOptions::views,
                                                      &MssqlOptions::permissions};

CatalogFrame MssqlFrame(ReaderKind kind) {
    const char* closeName = kind == ReaderKind::Odbc ? "ch_uzavrit" : "ch_zavrit";
    return {.typeName = kind == ReaderKind::Odbc ? "cb_verzeMSSQL" : "cb_VerzeMSSQL",
            .selectCaption = kind == ReaderKind::Native ? "V" : "S",
            .ownerList = true,
            .options = {{"ch_triggry", "Load Triggers", true},
                        {"ch_procedures", "Load Procedures", true},
                        {"ch_indexy", "Indexes", true},
                        {"ch_views", "Views", true},
                        {"ch_permiss", "Permissions", false}},
            .closeBox = {closeName, "Close when reverse engineering finished", false},
            .storedBoxes = {"ch_indexy", "ch_procedures", "ch_triggry", "ch_views", "ch_permiss", closeName},
            .panelHeight = 170};
}

}  // namespace

MssqlDialog::MssqlDialog(ReaderKind kind, TGlobal& program, SchemaRunHost& host, mssql::MssqlConnector connector,
                         QWidget* owner)
    : CatalogLoginDialog(program, MssqlFrame(kind), owner),
      kind_(kind),
      frontEnd_(kind, program, host, std::move(connector)) {
    setWindowTitle(MssqlCaption(kind));
    SetHelpContext(kMssqlHelpContext);
    for (const std::string& item : frontEnd_.VersionItems()) {
        typeBox_->addItem(ToQString(item));
    }
    typeBox_->setCurrentIndex(frontEnd_.StartVersionIndex());

    auto* login = new QFormLayout;
    auto* server = new QHBoxLayout;
    server->addWidget(
        MakeServerField(kind == ReaderKind::Odbc, kind == ReaderKind::Odbc ? "ch_aliasname" : "e_AliasName"), 1);
    if (kind != ReaderKind::Native) {
        sb_config = new QToolButton(Panel3);
        sb_config->setObjectName(kind == ReaderKind::Odbc ? "sb_OdbcConfig" : "sb_setup");
        sb_config->setText("...");
        sb_config->setToolTip(kind == ReaderKind::Odbc ? "ODBC data sources" : "Data link properties");
        server->addWidget(sb_config);
        moreLoginControls_.push_back(sb_config);
    }
    const char* serverCaption = kind == ReaderKind::Native ? "Database server"
                                : kind == ReaderKind::Odbc ? "Alias"
                                                           : "Connection String";
    login->addRow(serverCaption, server);
    login->addRow(kind == ReaderKind::Ado ? "MS SQL Version" : "MS SQL version", typeBox_);
    if (kind == ReaderKind::Odbc) {
        cb_verzeOdbc = new QComboBox(Panel3);
        cb_verzeOdbc->setObjectName("cb_verzeOdbc");
        cb_verzeOdbc->addItems({"Version 2", "Version 3"});
        cb_verzeOdbc->setCurrentIndex(0);
        login->addRow("ODBC Version", cb_verzeOdbc);
        moreLoginControls_.push_back(cb_verzeOdbc);
    }
    Arrange(login, kind == ReaderKind::Ado ? "Setup" : "Settings", true, 580, 640);

    ChooseDataSource = [this]() -> std::optional<std::string> {
        reveng::Tf_OdbcDataSources sources(program_.Settings, program_.GetPrompt(),
                                           reveng::OdbcIniFiles::FromEnvironment());
        sources.setParent(this, sources.windowFlags());
        return sources.exec() == QDialog::Accepted ? sources.Chosen() : std::nullopt;
    };
    if (sb_config != nullptr) {
        connect(sb_config, &QToolButton::clicked, this, &MssqlDialog::ConfigureSource);
    }
    connect(cb_users, &QComboBox::activated, this, [this](int index) { frontEnd_.ChooseOwner(index); });
    Attach(frontEnd_, [this](int i) { return frontEnd_.TableText(i); });
    FillDataSources();
    Open();
}

MssqlDialog::~MssqlDialog() {
    Detach();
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

mssql::MssqlOptions MssqlDialog::Options() const {
    return TickedOptions(kMssqlOptionFields);
}

void MssqlDialog::ShowState(bool loggedOut, bool loggedIn) {
    // The ODBC window leaves its (empty) list enabled while logged out.
    chl_entity->setEnabled(loggedIn || (kind_ == ReaderKind::Odbc && loggedOut));
    FillOwners();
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

void MssqlDialog::FillDataSources() {
    if (serverCombo_ == nullptr) {
        return;
    }
    const QString current = serverCombo_->currentText();
    serverCombo_->clear();
    for (const reveng::OdbcDataSource& source : reveng::ListOdbcDataSources(reveng::OdbcIniFiles::FromEnvironment())) {
        serverCombo_->addItem(ToQString(source.name));
    }
    serverCombo_->setCurrentText(current);
}

void MssqlDialog::ConfigureSource() {
    const std::optional<std::string> name = ChooseDataSource();
    if (kind_ == ReaderKind::Odbc) {
        FillDataSources();
        if (name) {
            serverCombo_->setCurrentText(ToQString(*name));
        }
    } else if (name && serverLine_ != nullptr) {
        serverLine_->setText(ToQString("DSN=" + *name));
    }
}

void MssqlDialog::Login() {
    mssql::MssqlLogin login;
    login.server = ServerText();
    login.user = FromQString(e_username->text());
    login.password = FromQString(e_password->text());
    login.odbcVersion3 = cb_verzeOdbc != nullptr && cb_verzeOdbc->currentIndex() == 1;
    const auto error = frontEnd_.Login(login, typeBox_->currentIndex());
    ShowLoginError(error, frontEnd_.LoginErrorHelp());
}

void MssqlDialog::Logout() {
    frontEnd_.Logout();
}

void MssqlDialog::Run() {
    Finished(frontEnd_.Run(Options()));
}

// Whatever was typed may carry a password attribute: it is stored without it.
std::string MssqlDialog::StoredServerText() const {
    return odbccatalog::WithoutPassword(ServerText());
}

void MssqlDialog::Restore() {
    CatalogLoginDialog::Restore();
    if (kind_ == ReaderKind::Odbc) {
        FormPlacement(program_.UserSettings(), Section()).Restore(*this);
    }
}

void MssqlDialog::Store() {
    CatalogLoginDialog::Store();
    if (kind_ == ReaderKind::Odbc) {
        FormPlacement(program_.UserSettings(), Section()).Save(*this);
    }
}

}  // namespace zentaro
