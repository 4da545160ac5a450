#include "reveng/ui/mssql/MssqlDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "project/projekt/TProjekt.h"
#include "reveng/access/sqlserver/SqlServerLink.h"
#include "reveng/engines/MssqlFixture.h"
#include "reveng/engines/mssql/MssqlConnections.h"
#include "reveng/support/ClosedPort.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "reveng/ui/setup/Tf_OdbcDataSources.h"
#include "shell/logic/forms/FormStorage.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro::testing {
namespace {

using mssql::ReaderKind;

// A connection to a recorded catalogue of two owners.
class RecordedMssqlConnection : public mssql::MssqlConnection {
public:
    explicit RecordedMssqlConnection(std::string failOn) {
        reader.failOn = std::move(failOn);
        reader.catalog = [this](mssql::TRevBdeMSSQL& engine) {
            MssqlCatalogRows rows(engine, reader);
            rows.Table(1, "orders").type = "U";
            rows.Table(2, "customer").type = "U";
            rows.Table(3, "invoice", true, "sales").type = "U";
            rows.Object(4, "v_orders", "V");
            rows.Column(1, 1, "id");
        };
    }
    mssql::Tdma& Reader() override { return reader; }
    RecordedCatalog reader;
};

class MssqlDialogTest : public MainWindowFixture {
protected:
    template <class W>
    static W* Find(QWidget& dialog, const char* name) {
        return dialog.findChild<W*>(name);
    }
    static std::vector<std::string> Items(QComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.count(); ++i) {
            items.push_back(combo.itemText(i).toStdString());
        }
        return items;
    }
    static std::vector<std::string> Listed(QListWidget& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.count(); ++i) {
            items.push_back(list.item(i)->text().toStdString() +
                            (list.item(i)->checkState() == Qt::Checked ? " +" : " -"));
        }
        return items;
    }
    mssql::MssqlConnector Recorded(std::string failOn = {}) {
        return [failOn](ReaderKind, const mssql::MssqlLogin&) {
            return std::make_unique<RecordedMssqlConnection>(failOn);
        };
    }
    static std::string Log(QWidget& dialog) {
        return Find<QPlainTextEdit>(dialog, "Memo1")->toPlainText().toStdString();
    }

    Tf_mdimain main{*global, Tf_mdimain::Options{{}, false}};
    MainWindowSchemaHost host{main};
};

TEST_F(MssqlDialogTest, EachWindowOpensWithItsCaptionVersionsAndLoginControls) {
    struct Case {
        ReaderKind kind;
        const char* title;
        const char* version;
        std::vector<std::string> items;
        int chosen;
        const char* server;
        const char* select;
        bool listEnabled;
    };
    const Case cases[] = {
        {ReaderKind::Native,
         "MS SQL reverse engineering via native link",
         "cb_VerzeMSSQL",
         {"6.5", "7"},
         0,
         "e_AliasName",
         "V",
         false},
        {ReaderKind::Odbc,
         "MS SQL 6.5 reverse engineering via ODBC",
         "cb_verzeMSSQL",
         {"6.5", "7", "2000 (obsolete)"},
         0,
         "ch_aliasname",
         "S",
         true},
        {ReaderKind::Ado,
         "MS SQL reverse engineering via ADO",
         "cb_VerzeMSSQL",
         {"7", "2000 (obsolete)"},
         1,
         "e_AliasName",
         "S",
         false},
    };
    for (const Case& c : cases) {
        MssqlDialog dialog(c.kind, *global, host, Recorded());
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
        EXPECT_EQ(dialog.HelpContext(), 1110);
        auto* version = Find<QComboBox>(dialog, c.version);
        ASSERT_NE(version, nullptr) << c.title;
        EXPECT_EQ(Items(*version), c.items);
        EXPECT_EQ(version->currentIndex(), c.chosen);
        EXPECT_NE(dialog.findChild<QWidget*>(c.server), nullptr) << c.title;
        EXPECT_EQ(Find<QToolButton>(dialog, "sb_select")->text().toStdString(), c.select);
        EXPECT_EQ(Find<QListWidget>(dialog, "chl_entity")->isEnabled(), c.listEnabled) << c.title;
        EXPECT_FALSE(Find<QPushButton>(dialog, "b_Run")->isEnabled());
        EXPECT_FALSE(Find<QComboBox>(dialog, "cb_users")->isEnabled());
        EXPECT_TRUE(Find<QCheckBox>(dialog, "ch_views")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "ch_permiss")->isChecked());
        EXPECT_EQ(Find<QLineEdit>(dialog, "e_password")->echoMode(), QLineEdit::Password);
    }
}

TEST_F(MssqlDialogTest, LoginListsTheTablesOfTheChosenOwnerAndEachRunOpensAModelWindow) {
    MssqlDialog dialog(ReaderKind::Odbc, *global, host, Recorded());
    Find<QComboBox>(dialog, "ch_aliasname")->setCurrentText("shop");
    Find<QPushButton>(dialog, "b_login")->click();
    ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    auto* list = Find<QListWidget>(dialog, "chl_entity");
    EXPECT_EQ(Listed(*list),
              (std::vector<std::string>{"shop.dbo.customer +", "shop.dbo.orders +", "shop.sales.invoice +"}));
    auto* owners = Find<QComboBox>(dialog, "cb_users");
    EXPECT_EQ(Items(*owners), (std::vector<std::string>{"All users", "dbo", "sales"}));
    EXPECT_TRUE(Find<QPushButton>(dialog, "b_Run")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dialog, "b_login")->isEnabled());

    owners->setCurrentIndex(2);
    emit owners->activated(2);
    EXPECT_EQ(Listed(*list), (std::vector<std::string>{"shop.sales.invoice +"}));
    Find<QPushButton>(dialog, "b_Run")->click();
    emit owners->activated(0);
    Find<QToolButton>(dialog, "sb_invert")->click();
    list->item(0)->setCheckState(Qt::Checked);
    Find<QPushButton>(dialog, "b_Run")->click();
    ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    ASSERT_EQ(main.DesignWindows().size(), 2u);
    EXPECT_EQ(global->OpenModels().Count(), 2);
    EXPECT_NE(Log(dialog).find("Processing finished"), std::string::npos);

    Find<QPushButton>(dialog, "b_logout")->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(Find<QPushButton>(dialog, "b_login")->isEnabled());
}

TEST_F(MssqlDialogTest, AReaderFailingDuringRunLeavesNoModelInAnyWindow) {
    for (const ReaderKind kind : {ReaderKind::Native, ReaderKind::Odbc, ReaderKind::Ado}) {
        prompt.shown.clear();
        MssqlDialog dialog(kind, *global, host, Recorded("LoadPrimaryKeys"));
        Find<QPushButton>(dialog, "b_login")->click();
        const int before = global->OpenModels().Count();
        Find<QPushButton>(dialog, "b_Run")->click();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "[FreeTDS][SQL Server]Connection lost during LoadPrimaryKeys");
        EXPECT_EQ(global->OpenModels().Count(), before);
        EXPECT_TRUE(main.DesignWindows().empty());
        EXPECT_TRUE(Find<QPushButton>(dialog, "b_Run")->isEnabled());
        EXPECT_NE(Log(dialog).find("Connection lost"), std::string::npos);
    }
}

TEST_F(MssqlDialogTest, TheNativeLinkSaysWhenItsClientIsMissingAndWhatTheClientAnswersOtherwise) {
    {
        RefusingLoader loader({access::kSybdbLibrary});
        MssqlDialog dialog(ReaderKind::Native, *global, host, mssql::SystemMssqlConnector(loader, prompt));
        Find<QLineEdit>(dialog, "e_AliasName")->setText("db.example");
        Find<QPushButton>(dialog, "b_login")->click();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "Error loading library 'libsybdb.so.5'!");
        EXPECT_EQ(prompt.shown[0].helpContext, 1300);
        EXPECT_TRUE(Find<QPushButton>(dialog, "b_login")->isEnabled());
        EXPECT_EQ(dialog.FrontEnd().GetState(), CatalogSession::kLoggedOut);
    }
    prompt.shown.clear();
    RefusingLoader client;  // the installed client, on a port where nothing listens
    MssqlDialog dialog(ReaderKind::Native, *global, host, mssql::SystemMssqlConnector(client, prompt));
    Find<QLineEdit>(dialog, "e_AliasName")
        ->setText(QString::fromStdString("127.0.0.1," + ClosedLoopbackPort() + ":shop"));
    Find<QPushButton>(dialog, "b_login")->click();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("connect"), std::string::npos) << prompt.shown[0].text;
    EXPECT_EQ(prompt.shown[0].helpContext, 0);
    EXPECT_NE(Log(dialog).find(prompt.shown[0].text), std::string::npos);
    EXPECT_TRUE(Find<QPushButton>(dialog, "b_login")->isEnabled());
    EXPECT_EQ(dialog.FrontEnd().GetState(), CatalogSession::kLoggedOut);
}

// The FreeTDS driver against a loopback port nobody listens on.
TEST_F(MssqlDialogTest, TheRealDriverRefusesAClosedPortWithItsOwnText) {
    const std::string driver = "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so";
    if (!std::filesystem::exists(driver)) {
        GTEST_SKIP() << "tdsodbc is not installed: scripts/deps.sh";
    }
    const std::filesystem::path user = root / "odbc.ini";
    std::ofstream(user) << "[ZtClosed]\nDriver=" << driver << "\nServer=127.0.0.1\nPort=9\nTDS_Version=7.0\n";
    const char* before = std::getenv("ODBCINI");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("ODBCINI", user.c_str(), 1);
    RefusingLoader loader;
    {
        MssqlDialog odbc(ReaderKind::Odbc, *global, host, mssql::SystemMssqlConnector(loader, prompt));
        Find<QComboBox>(odbc, "ch_aliasname")->setCurrentText("ZtClosed");
        Find<QLineEdit>(odbc, "e_username")->setText("sa");
        Find<QLineEdit>(odbc, "e_password")->setText("secret");
        Find<QPushButton>(odbc, "b_login")->click();
        ASSERT_EQ(prompt.shown.size(), 1u);
        const std::string text = prompt.shown[0].text;
        EXPECT_NE(text.find("FreeTDS"), std::string::npos) << text;
        EXPECT_NE(Log(odbc).find(text.substr(0, 20)), std::string::npos) << Log(odbc);
        EXPECT_EQ(odbc.FrontEnd().GetState(), CatalogSession::kLoggedOut);
        EXPECT_TRUE(Find<QPushButton>(odbc, "b_login")->isEnabled());
        odbc.reject();
    }
    prompt.shown.clear();
    {
        MssqlDialog ado(ReaderKind::Ado, *global, host, mssql::SystemMssqlConnector(loader, prompt));
        Find<QLineEdit>(ado, "e_AliasName")
            ->setText(QString::fromStdString("Driver=" + driver + ";Server=127.0.0.1;Port=9;PWD={se;cret}"));
        Find<QLineEdit>(ado, "e_password")->setText("secret");
        Find<QPushButton>(ado, "b_login")->click();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_NE(prompt.shown[0].text.find("FreeTDS"), std::string::npos) << prompt.shown[0].text;
        EXPECT_EQ(ado.FrontEnd().GetState(), CatalogSession::kLoggedOut);
        ado.reject();
    }
    before != nullptr ? ::setenv("ODBCINI", kept.c_str(), 1) : ::unsetenv("ODBCINI");
    for (const char* section : {"RevEngOdbcMSSQL", "RevEngAdoMSSQL"}) {
        const FormStorage stored(global->UserSettings(), section);
        for (const char* key : {"ch_aliasname.Text", "e_AliasName.Text", "e_username.Text"}) {
            const std::string value = stored.Read(key).value_or("");
            EXPECT_EQ(value.find("secret"), std::string::npos) << section << " " << key;
            EXPECT_EQ(value.find("se;cret"), std::string::npos) << section << " " << key;
            EXPECT_EQ(value.find("PWD"), std::string::npos) << section << " " << key;
        }
        EXPECT_FALSE(stored.Read("e_password.Text").has_value());
    }
    EXPECT_EQ(FormStorage(global->UserSettings(), "RevEngOdbcMSSQL").Read("ch_aliasname.Text").value_or(""),
              "ZtClosed");
}

TEST_F(MssqlDialogTest, TheSetupButtonsOpenTheDataSourceDialog) {
    for (const ReaderKind kind : {ReaderKind::Odbc, ReaderKind::Ado}) {
        MssqlDialog dialog(kind, *global, host, Recorded());
        int asked = 0;
        dialog.ChooseDataSource = [&asked]() -> std::optional<std::string> {
            ++asked;
            return "Sales";
        };
        Find<QToolButton>(dialog, kind == ReaderKind::Odbc ? "sb_OdbcConfig" : "sb_setup")->click();
        EXPECT_EQ(asked, 1);
        if (kind == ReaderKind::Odbc) {
            EXPECT_EQ(Find<QComboBox>(dialog, "ch_aliasname")->currentText().toStdString(), "Sales");
        } else {
            EXPECT_EQ(Find<QLineEdit>(dialog, "e_AliasName")->text().toStdString(), "DSN=Sales");
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
