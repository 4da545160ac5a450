/*
 * Checks the connection setup dialogs, each of which turns a list of "Name=value" lines into
 * fields and back. The fixture creates a form, gives it a login and loads the lines; the tests
 * then edit widgets and look at the same list after Apply, OK or Cancel. The forms write into the
 * fixture's list, so a change there is the proof that something was applied. The last test also
 * covers the data source dialog, which works on ODBC ini files in a temporary folder, and the way
 * its choice reaches the ADO form.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <tuple>

#include "project/settings/GlobalSettings.h"
#include "reveng/connections/CommaText.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/ui/setup/Tf_ConSetUp.h"
#include "reveng/ui/setup/Tf_ConSetUpOther.h"
#include "reveng/ui/setup/Tf_ConSetUpServers.h"
#include "reveng/ui/setup/Tf_OdbcDataSources.h"
#include "support/ServiceFakes.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using namespace reveng;

class SetUpFormsTest : public ::testing::Test {
protected:
    // Order matters to the tests: the form is created on the fixture's list, then gets the
    // database id and login, then loads the current lines. Set params before calling this, because
    // later changes to the list are not loaded into the fields.
    std::unique_ptr<Tf_ConSetUp> Make(SetUpForm kind, int32_t databaseId = 0) {
        std::unique_ptr<Tf_ConSetUp> form = CreateSetUpForm(kind, services, params);
        form->PrepareSetUp({databaseId, "user", "secret"});
        form->LoadParams(params);
        return form;
    }
    template <class W>
    static W* Find(QWidget& form, const char* name) {
        W* found = form.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    GlobalSettings settings;
    FakeUiPrompt prompt;
    RefusingLoader loader;
    // Must stay below settings, prompt and loader, since members are initialised in declaration
    // order and this one is built from them.
    SetUpServices services{settings, prompt, loader, {}};
    StringList params{"ConType=0"};
};

TEST_F(SetUpFormsTest, EachFormOpensWithItsCaptionAndAChangeIsAppliedOnlyByApplyOrOk) {
    // One form per case: the text typed into the named field must come out as the written line.
    struct Case {
        SetUpForm kind;
        const char* caption;
        const char* edit;
        const char* typed;
        const char* written;
    };
    // The written line is not always the typed text. Interbase joins server and file, so an empty
    // server leaves a leading colon, ":/d/e.gdb"; Informix puts the protocol before the database;
    // Dao and DbisamRemote write a name of their own instead of ConString.
    const Case cases[] = {
        {SetUpForm::Nat, "Native connection setup", "EdConString", "db1", "ConString=db1"},
        {SetUpForm::NatPort, "Native connection setup", "EdConString", "db1", "ConString=db1"},
        {SetUpForm::Interbase, "Interbase 7", "EdFileName", "/d/e.gdb", "ConString=:/d/e.gdb"},
        {SetUpForm::Db2, "DB2", "EdDatabaseName", "sample", "ConString=sample"},
        {SetUpForm::Informix, "Informix", "EdDatabaseName", "db", "ConString=PROTOCOL=olsoctcp;DATABASE=db;"},
        {SetUpForm::Odac, "ODAC connection setup", "EdConString", "orcl", "ConString=orcl"},
        {SetUpForm::Dao, "MS Access native connection setup", "EdDatabaseName", "/d/a.mdb", "DbName=/d/a.mdb"},
        {SetUpForm::DbisamRemote, "Remote connection setup", "EdHost", "srv", "Host=srv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        params = {"ConType=0"};
        // Database id 270 decides the "Interbase 7" caption; id 10 gives "Interbase 4" in a later
        // test.
        std::unique_ptr<Tf_ConSetUp> form = Make(c.kind, 270);
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_FALSE(form->ApplyButton()->isEnabled());
        Find<QLineEdit>(*form, c.edit)->setText(c.typed);
        EXPECT_TRUE(form->ApplyButton()->isEnabled());
        // Cancelling leaves the typed text in the field, so the same form can be confirmed
        // afterwards and must then write it.
        form->reject();
        EXPECT_EQ(params, StringList{"ConType=0"}) << "Cancel writes nothing";
        Find<QPushButton>(*form, "BbOk")->click();
        // Searches for the line instead of comparing the whole list, because a form may write
        // further lines beside it.
        EXPECT_NE(std::find(params.begin(), params.end(), c.written), params.end()) << ToCommaText(params);
        EXPECT_FALSE(form->ApplyButton()->isEnabled());
    }
}

// The ADO form's connection string is typed (an ODBC connection string) or made by the data link button.
TEST_F(SetUpFormsTest, TheAdoConnectionStringTakesTyping) {
    // Only the first equals sign separates name from value, so the loaded connection string is
    // "DSN=old".
    params = {"AdoConString=DSN=old"};
    std::unique_ptr<Tf_ConSetUp> form = Make(SetUpForm::Ado);
    auto* edit = Find<QLineEdit>(*form, "EdConString");
    EXPECT_EQ(edit->text().toStdString(), "DSN=old");
    edit->selectAll();
    QTest::keyClicks(edit, "Driver={PostgreSQL};Server=localhost");
    EXPECT_EQ(edit->text().toStdString(), "Driver={PostgreSQL};Server=localhost");
    EXPECT_TRUE(form->ApplyButton()->isEnabled());
    Find<QPushButton>(*form, "BbOk")->click();
    EXPECT_EQ(ValueOfName(params, "AdoConString"), "Driver={PostgreSQL};Server=localhost");
}

// Return in a field closes each form as OK does.
TEST_F(SetUpFormsTest, ReturnInAFieldClosesTheFormWithOk) {
    for (const auto& [kind, field, typed, written] :
         {std::tuple{SetUpForm::Ado, "EdConString", "Driver=SQLite3;Database=/tmp/a.db",
                     "AdoConString=Driver=SQLite3;Database=/tmp/a.db"},
          std::tuple{SetUpForm::Nat, "EdConString", "db1", "ConString=db1"},
          std::tuple{SetUpForm::DbisamRemote, "EdHost", "srv", "Host=srv"}}) {
        SCOPED_TRACE(field);
        params = {"ConType=0"};
        std::unique_ptr<Tf_ConSetUp> form = Make(kind, 270);
        // The form has to be really visible first, or the check that Return has hidden it would
        // prove nothing.
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        auto* edit = Find<QLineEdit>(*form, field);
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
        // Being hidden is not enough, as Cancel closes the form too; Accepted tells the two apart.
        EXPECT_TRUE(form->Accepted());
        EXPECT_NE(std::find(params.begin(), params.end(), written), params.end()) << ToCommaText(params);
    }
}

TEST_F(SetUpFormsTest, PortVersionAndOracleHomeAreWrittenAsTheConnectionReadsThem) {
    // A stored port means that the default is not in use, so the check box must come up cleared
    // with 5433 in the spin box.
    params = {"Port=5433"};
    std::unique_ptr<Tf_ConSetUp> natPort = Make(SetUpForm::NatPort);
    EXPECT_FALSE(Find<QCheckBox>(*natPort, "ChDefPort")->isChecked());
    EXPECT_EQ(Find<QSpinBox>(*natPort, "EdPort")->value(), 5433);
    Find<QCheckBox>(*natPort, "ChDefPort")->setChecked(true);
    natPort->Apply();
    // The default is expressed by the absence of the line, not by writing a port number.
    EXPECT_EQ(params, StringList{}) << "the default port removes the line";

    // A missing or unreadable version selects version 3 and counts as a change.
    for (const StringList& stored : {StringList{}, StringList{"Version=x"}}) {
        // Assigned before Make, which loads the list; the form from the previous round is already
        // gone.
        params = stored;
        std::unique_ptr<Tf_ConSetUp> odbc = Make(SetUpForm::OdbcKv);
        EXPECT_EQ(Find<QComboBox>(*odbc, "CbVerze")->currentText().toStdString(), "Version 3");
        // The fallback differs from what is stored, so the form can be applied at once without any
        // edit, and OK then makes version 3 explicit.
        EXPECT_TRUE(odbc->ApplyButton()->isEnabled());
        Find<QPushButton>(*odbc, "BbOk")->click();
        EXPECT_EQ(ValueOfName(params, "Version"), "3");
    }
    params = {"Version=2"};
    // The temporary form lives until the end of the full expression, long enough for the text to
    // be copied out of its combo box.
    EXPECT_EQ(Find<QComboBox>(*Make(SetUpForm::OdbcKv), "CbVerze")->currentText().toStdString(), "Version 2");

    params = {};
    std::unique_ptr<Tf_ConSetUp> odac = Make(SetUpForm::Odac);
    // Without a stored home the box cannot be used, yet Apply still writes both lines, with
    // "Default" and -1.
    EXPECT_FALSE(Find<QComboBox>(*odac, "CbHome")->isEnabled());
    odac->Apply();
    EXPECT_EQ(ValueOfName(params, "Home"), "Default");
    EXPECT_EQ(ValueOfName(params, "HomeId"), "-1");
}

TEST_F(SetUpFormsTest, InterbaseRulesFollowTheDatabaseAndFirebirdListsTheAliasesOfItsConfiguration) {
    std::unique_ptr<Tf_ConSetUp> ib7 = Make(SetUpForm::Interbase, 270);
    EXPECT_FALSE(Find<QAbstractButton>(*ib7, "Rb2")->isEnabled()) << "no SPX/IPX for InterBase 7";
    EXPECT_TRUE(Find<QCheckBox>(*ib7, "CbPort")->isEnabled());
    // Server, port and file are combined as server, slash, port, colon, file: "h", 3051 and "f"
    // give "h/3051:f".
    Find<QLineEdit>(*ib7, "EdServer")->setText("h");
    Find<QCheckBox>(*ib7, "CbPort")->setChecked(true);
    Find<QLineEdit>(*ib7, "EdPort")->setText("3051");
    Find<QLineEdit>(*ib7, "EdFileName")->setText("f");
    EXPECT_EQ(Find<QLineEdit>(*ib7, "EdConString")->text().toStdString(), "h/3051:f");
    // The older database reverses the rules: the Rb2 protocol can be chosen, but a port cannot.
    std::unique_ptr<Tf_ConSetUp> ib4 = Make(SetUpForm::Interbase, 10);
    EXPECT_EQ(ib4->windowTitle().toStdString(), "Interbase 4");
    EXPECT_TRUE(Find<QAbstractButton>(*ib4, "Rb2")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(*ib4, "CbPort")->isEnabled());

    TempFolder folder;
    // The temporary stream is flushed and closed at the end of this statement, so the form below
    // finds the complete file. The comment line must yield no alias, and blanks around the equals
    // sign must not end up in the name or path.
    std::ofstream(folder / "databases.conf") << "# aliases\nemployee = /srv/db/employee.fdb\nsales=/srv/db/s.fdb\n";
    Tf_ConSetUpIB firebird(services, params, true, folder.Path());
    auto* aliases = Find<QComboBox>(firebird, "CbAlias");
    ASSERT_EQ(aliases->count(), 2);
    EXPECT_EQ(aliases->itemText(1).toStdString(), "sales");
    // The first alias fills in the file without any click, and with no server given the connection
    // string uses localhost.
    EXPECT_EQ(Find<QLineEdit>(firebird, "EdFileName")->text().toStdString(), "/srv/db/employee.fdb");
    EXPECT_EQ(Find<QLineEdit>(firebird, "EdConString")->text().toStdString(), "localhost:/srv/db/employee.fdb");
    // The string is split at the first colon into server "db1" and the file; the file is then
    // looked up among the aliases and matches "sales", index 1.
    firebird.LoadParams({"ConString=db1:/srv/db/s.fdb"});
    EXPECT_EQ(aliases->currentIndex(), 1) << "the alias of the loaded file";
    EXPECT_EQ(Find<QLineEdit>(firebird, "EdServer")->text().toStdString(), "db1");
}

TEST_F(SetUpFormsTest, FoldersAreListedOnceAndTheRemoteTestSaysThatTheEngineIsMissing) {
    params = {"Paths=/a"};
    std::unique_ptr<Tf_ConSetUp> form = Make(SetUpForm::Dbisam);
    auto& local = static_cast<Tf_ConSetUpDBISAM&>(*form);
    EXPECT_FALSE(Find<QPushButton>(local, "SbDelete")->isEnabled());
    local.AddPath("/b");
    // The second addition of the same folder must change nothing, hence "/a,/b" and not
    // "/a,/b,/b".
    local.AddPath("/b");
    local.Apply();
    EXPECT_EQ(ValueOfName(params, "Paths"), "/a,/b");

    std::unique_ptr<Tf_ConSetUp> remote = Make(SetUpForm::DbisamRemote);
    // The list holds no user here; the value comes from the login that Make passes to
    // PrepareSetUp.
    EXPECT_EQ(Find<QLineEdit>(*remote, "EdUser")->text().toStdString(), "user");
    // TestConnect is not reached through the base class, so the cast relies on CreateSetUpForm
    // returning this type for DbisamRemote.
    static_cast<Tf_ConSetUpDBISAMRemote&>(*remote).TestConnect();
    // Stops the test if nothing was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().text, "The DBISAM engine is not available on this system.");
    EXPECT_EQ(Find<QLabel>(*remote, "LaStav")->text(), QString::fromStdString(prompt.shown.back().text));
}

}  // namespace
}  // namespace zentaro::testing

namespace zentaro::testing {
namespace {

TEST_F(SetUpFormsTest, TheDataSourceDialogListsAndAddsSourcesAndTheAdoFormTakesTheChosenOne) {
    TempFolder root;
    // Only the first of the three files gets created; the dialog must cope with the other two
    // being absent and list the single source.
    const OdbcIniFiles files{root / "odbc.ini", root / "none.ini", root / "odbcinst.ini"};
    std::ofstream(files.user) << "[Local]\nDriver=SQLite3\nDatabase=/tmp/a.db\n";
    Tf_OdbcDataSources dialog(settings, prompt, files);
    ASSERT_EQ(dialog.List()->rowCount(), 1);
    EXPECT_FALSE(dialog.Chosen().has_value());
    // Saving a new source also selects it, whereas right after opening nothing was chosen.
    ASSERT_TRUE(dialog.Save({"Added", "SQLite3", {"Database=/tmp/b.db"}}));
    ASSERT_EQ(dialog.List()->rowCount(), 2);
    EXPECT_EQ(dialog.Chosen(), "Added") << "the new source is the chosen one";
    // A source name becomes a section header in the ini file, and a closing bracket would end that
    // header early. The save must return false and tell the user.
    EXPECT_FALSE(dialog.Save({"Bad]", "SQLite3", {}}));
    EXPECT_FALSE(prompt.shown.empty()) << "the refusal is shown";
    ASSERT_TRUE(dialog.Remove("Local"));
    EXPECT_EQ(dialog.List()->rowCount(), 1);

    // Stands in for the user picking a source in the dialog; the ADO form turns the returned name
    // into "DSN=Added".
    services.manageDataSources = [](QWidget*) { return std::optional<std::string>("Added"); };
    std::unique_ptr<Tf_ConSetUp> ado = Make(SetUpForm::Ado);
    EXPECT_EQ(ado->windowTitle().toStdString(), "Connection via ADO");
    Find<QPushButton>(*ado, "SbProperties")->click();
    ado->Apply();
    EXPECT_EQ(ValueOfName(params, "AdoConString"), "DSN=Added");
}

}  // namespace
}  // namespace zentaro::testing
