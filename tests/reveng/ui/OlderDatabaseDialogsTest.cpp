#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "project/global/TListModels.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "reveng/ui/OdbcCatalogDialog.h"
#include "reveng/ui/ParadoxDialog.h"
#include "reveng/ui/setup/Tf_OdbcDataSources.h"
#include "shell/logic/forms/FormStorage.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {
namespace {

// A table written by the independent writer, from the fuzz target's seeds.
std::filesystem::path SeedTable(const char* name) {
    return SourceFolder() / "fuzz" / "corpus" / "paradox_table" / name;
}

std::string SqliteDriver() {
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc"}) {
        const std::filesystem::path driver = std::filesystem::path(folder) / "libsqlite3odbc.so";
        if (std::filesystem::exists(driver)) {
            return driver.string();
        }
    }
    return {};
}

class OlderDatabaseDialogsTest : public MainWindowFixture {
protected:
    template <class W>
    static W* Find(QWidget& dialog, const char* name) {
        return dialog.findChild<W*>(name);
    }
    static std::map<std::string, bool> Enabled(QWidget& dialog) {
        std::map<std::string, bool> enabled;
        for (const char* name :
             {"e_alias", "sb_config", "e_username", "e_password", "b_login", "b_logout", "b_run", "lcb_tables"}) {
            enabled[name] = dialog.findChild<QWidget*>(name)->isEnabled();
        }
        return enabled;
    }
    static std::map<std::string, bool> LoggedIn(bool in) {
        return {{"e_alias", !in}, {"sb_config", !in}, {"e_username", !in}, {"e_password", !in},
                {"b_login", !in}, {"b_logout", in},   {"b_run", in},       {"lcb_tables", in}};
    }

    Tf_mdimain main{*global, Tf_mdimain::Options{{}, false}};
    MainWindowSchemaHost host{main};
};

TEST_F(OlderDatabaseDialogsTest, ParadoxListsTicksRunsAndKeepsItsDirectoriesAndOptions) {
    const std::filesystem::path tables = root / "tables";
    std::filesystem::create_directories(tables);
    std::filesystem::copy_file(SeedTable("orders_valid.db"), tables / "ORDERS.DB");
    std::filesystem::copy_file(SeedTable("kinds_valid.db"), tables / "kinds.db");
    {
        ParadoxDialog dialog(*global, host);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Paradox reverse engineering via BDE");
        dialog.ChooseTableFile = [&] { return std::optional(tables / "kinds.db"); };
        Find<QToolButton>(dialog, "b_add")->click();
        EXPECT_EQ(Find<QPlainTextEdit>(dialog, "m_paths")->toPlainText().toStdString(), tables.string() + "/");
        auto* files = Find<QListWidget>(dialog, "chl_soubory");
        ASSERT_EQ(files->count(), 2);
        EXPECT_EQ(files->item(0)->text().toStdString(), (tables / "ORDERS.DB").string());
        files->item(0)->setCheckState(Qt::Unchecked);
        Find<QToolButton>(dialog, "b_synchronize")->click();
        EXPECT_EQ(files->item(0)->checkState(), Qt::Unchecked) << "a refresh keeps the ticks";
        Find<QCheckBox>(dialog, "ch_indexy")->setChecked(false);

        const int before = global->OpenModels().Count();
        Find<QToolButton>(dialog, "sb_start")->click();
        ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
        EXPECT_EQ(global->OpenModels().Count(), before + 1);
        dialog.reject();
    }
    ParadoxDialog again(*global, host);
    EXPECT_EQ(Find<QPlainTextEdit>(again, "m_paths")->toPlainText().toStdString(), tables.string() + "/");
    EXPECT_FALSE(Find<QCheckBox>(again, "ch_indexy")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(again, "ch_cestydostorage")->isChecked());
    EXPECT_EQ(Find<QListWidget>(again, "chl_soubory")->count(), 0) << "the file list is not stored";
}

TEST_F(OlderDatabaseDialogsTest, ParadoxShowsTheFileThatCannotBeRead) {
    const std::filesystem::path tables = root / "cut";
    std::filesystem::create_directories(tables);
    std::filesystem::copy_file(SeedTable("kinds_cut_in_names.db"), tables / "CUT.DB");
    ParadoxDialog dialog(*global, host);
    Find<QPlainTextEdit>(dialog, "m_paths")->setPlainText(QString::fromStdString(tables.string()));
    Find<QToolButton>(dialog, "b_synchronize")->click();
    const int before = global->OpenModels().Count();
    Find<QToolButton>(dialog, "sb_start")->click();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("CUT.DB"), std::string::npos) << prompt.shown[0].text;
    EXPECT_EQ(global->OpenModels().Count(), before);
}

TEST_F(OlderDatabaseDialogsTest, CatalogueDialogChoosesThroughTheDataSourceDialog) {
    const std::filesystem::path user = root / "odbc.ini";
    std::ofstream(user) << "[Sales]\nDriver=SQLite3\nDatabase=/tmp/sales.db\n";
    const char* before = std::getenv("ODBCINI");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("ODBCINI", user.c_str(), 1);
    RefusingLoader loader;
    OdbcCatalogDialog dialog(*global, loader, host);
    std::string offered;
    QTimer::singleShot(0, [&offered] {
        auto* sources = qobject_cast<reveng::Tf_OdbcDataSources*>(QApplication::activeModalWidget());
        if (sources == nullptr || sources->List()->rowCount() == 0) {
            if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();
            }
            return;
        }
        offered = sources->List()->item(0, 0)->text().toStdString();
        sources->List()->selectRow(0);
        sources->accept();
    });
    Find<QToolButton>(dialog, "sb_config")->click();
    before != nullptr ? ::setenv("ODBCINI", kept.c_str(), 1) : ::unsetenv("ODBCINI");
    EXPECT_EQ(offered, "Sales");
    EXPECT_EQ(Find<QLineEdit>(dialog, "e_alias")->text().toStdString(), "DSN=Sales");
}

TEST_F(OlderDatabaseDialogsTest, CatalogueDialogFollowsItsStatesAndStoresNoPassword) {
    RefusingLoader loader;
    const std::string driver = SqliteDriver();
    if (driver.empty()) {
        GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    }
    {
        OdbcCatalogDialog dialog(*global, loader, host);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Universal reverse engineering via ADO");
        EXPECT_EQ(Enabled(dialog), LoggedIn(false));
        dialog.ChooseDataSource = [] { return std::optional<std::string>("Sales"); };
        Find<QToolButton>(dialog, "sb_config")->click();
        EXPECT_EQ(Find<QLineEdit>(dialog, "e_alias")->text().toStdString(), "DSN=Sales");

        // A refused connection: back to the logged-out state, the driver's text in the log, no box.
        Find<QLineEdit>(dialog, "e_alias")->setText("Driver=/nonexistent/driver.so");
        Find<QPushButton>(dialog, "b_login")->click();
        EXPECT_EQ(Enabled(dialog), LoggedIn(false));
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_GT(Find<QPlainTextEdit>(dialog, "Memo1")->toPlainText().count('\n'), 2);

        const std::string database = (root / "shop.db").string();
        Find<QLineEdit>(dialog, "e_alias")
            ->setText(QString::fromStdString("Driver=" + driver + ";Database=" + database + ";PWD=secret"));
        Find<QPushButton>(dialog, "b_login")->click();
        EXPECT_EQ(Enabled(dialog), LoggedIn(true));
        const int before = global->OpenModels().Count();
        Find<QPushButton>(dialog, "b_run")->click();
        ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
        EXPECT_EQ(global->OpenModels().Count(), before + 1);
        EXPECT_EQ(Enabled(dialog), LoggedIn(true));
        Find<QPushButton>(dialog, "b_logout")->click();
        EXPECT_EQ(Enabled(dialog), LoggedIn(false));
        Find<QLineEdit>(dialog, "e_username")->setText("ann");
        dialog.reject();
    }
    const FormStorage stored(global->UserSettings(), OdbcCatalogDialog::Section());
    const std::string alias = stored.Read("e_alias.Text").value_or("");
    EXPECT_EQ(alias.find("secret"), std::string::npos) << alias;
    EXPECT_NE(alias.find("Database="), std::string::npos) << alias;
    EXPECT_EQ(stored.Read("e_username.Text"), std::optional<std::string>("ann"));
}

}  // namespace
}  // namespace zentaro::testing
