/*
 * Runs the InterBase front end against databases created with isql on the Firebird test server and
 * checks the models that come out. Two databases, one of dialect 3 and one of dialect 1, are made
 * once for the suite and shared through static file names, while global, loader and host are new
 * for each test. Reverse logs in, runs and answers the model that host keeps; CodeScript or
 * GenerateCreateScript turns a model back into SQL for another new database. The last test covers
 * logins that fail, both at the start and while the catalogue is being read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTrigger.h"
#include "project/global/TListModels.h"
#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/engines/interbase/InterbaseFrontEnd.h"
#include "reveng/engines/interbase/InterbaseTypes.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/support/ServerScripts.h"
#include "reveng/templates/RoundTrip.h"
#include "support/project/FakeGlobal.h"
#include "support/project/FullModelText.h"

// The InterBase reverse engineering against databases built on the Firebird test server.
namespace zentaro::testing {
namespace {

using interbase::CatalogReader;
using interbase::InterbaseFrontEnd;

// The foreign keys cover three cases: to a primary key from a column of the child's own primary
// key (FK_ORDERS_CUSTOMER), to a unique column (FK_ORDERS_CODE), and to a unique constraint over
// two columns (FK_REF_NOTE). SET TERM changes the terminator to ^ because the trigger and
// procedure bodies contain semicolons. The tests check names, counts and values from this text, so
// a change here needs a change there.
const char* const kDialect3Schema = R"(
CREATE DOMAIN D_MONEY AS NUMERIC(9,2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0);
CREATE DOMAIN D_NAME AS VARCHAR(40);
CREATE DOMAIN D_CODE AS VARCHAR(10) NOT NULL;
CREATE EXCEPTION E_NEGATIVE 'Can''t be negative';
CREATE GENERATOR G_ID;
SET GENERATOR G_ID TO 41;
CREATE TABLE CUSTOMER (ID INTEGER NOT NULL, CODE D_CODE, NAME D_NAME, BORN DATE, CALLED TIME,
  BIG BIGINT, PRICE DECIMAL(9,2), LABEL COMPUTED BY (CODE || ' ' || NAME), SCORES INTEGER [0:2, 1:3],
  TAGS VARCHAR(10) [3],
  CONSTRAINT PK_CUSTOMER PRIMARY KEY (ID), CONSTRAINT UQ_CUSTOMER_CODE UNIQUE (CODE));
CREATE TABLE ORDERS (CUSTOMER_ID INTEGER NOT NULL, ORDER_NO INTEGER NOT NULL, TOTAL D_MONEY, CUSTOMER_CODE VARCHAR(10),
  CONSTRAINT PK_ORDERS PRIMARY KEY (CUSTOMER_ID, ORDER_NO),
  CONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID) REFERENCES CUSTOMER (ID) ON DELETE CASCADE,
  CONSTRAINT FK_ORDERS_CODE FOREIGN KEY (CUSTOMER_CODE) REFERENCES CUSTOMER (CODE),
  CONSTRAINT CK_ORDERS_NO CHECK (ORDER_NO > 0));
CREATE TABLE NOTE_KEY (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT UQ_NOTE_KEY UNIQUE (A, B));
CREATE TABLE REF_NOTE (A INTEGER, B INTEGER, CONSTRAINT FK_REF_NOTE FOREIGN KEY (A, B) REFERENCES NOTE_KEY (A, B));
CREATE DESCENDING INDEX IX_CUSTOMER_NAME ON CUSTOMER (NAME);
CREATE VIEW V_ORDERS (CUSTOMER, TOTAL) AS SELECT C.NAME, O.TOTAL FROM ORDERS O JOIN CUSTOMER C ON C.ID = O.CUSTOMER_ID;
CREATE ROLE R_READER;
COMMIT;
GRANT SELECT ON CUSTOMER TO ROLE R_READER;
GRANT R_READER TO ZT_ANN;
GRANT INSERT ON ORDERS TO ZT_ANN;
SET TERM ^ ;
CREATE TRIGGER TR_CUSTOMER_BI FOR CUSTOMER ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(G_ID, 1);
END^
CREATE TRIGGER TR_ORDERS_BIU FOR ORDERS ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  IF (NEW.TOTAL < 0) THEN EXCEPTION E_NEGATIVE;
END^
CREATE PROCEDURE P_TOTAL (CUSTOMER_ID INTEGER, FACTOR NUMERIC(9,2)) RETURNS (TOTAL NUMERIC(18,2), N INTEGER) AS
BEGIN
  SELECT SUM(TOTAL), COUNT(*) FROM ORDERS WHERE CUSTOMER_ID = :CUSTOMER_ID INTO :TOTAL, :N;
  TOTAL = TOTAL * FACTOR;
  SUSPEND;
END^
SET TERM ; ^
GRANT EXECUTE ON PROCEDURE P_TOTAL TO ROLE R_READER;
COMMIT;
)";

// In dialect 1 a DATE also holds the time, and double quotes enclose strings, not names. BORN and
// the trigger are here to check both.
const char* const kDialect1Schema = R"(
CREATE DOMAIN D_MONEY AS NUMERIC(9,2) DEFAULT 0;
CREATE EXCEPTION E_NEGATIVE 'Negative';
CREATE GENERATOR G_ID;
CREATE TABLE CUSTOMER (ID INTEGER NOT NULL, NAME VARCHAR(40), BORN DATE, CONSTRAINT PK_CUSTOMER PRIMARY KEY (ID));
CREATE TABLE ORDERS (CUSTOMER_ID INTEGER NOT NULL, TOTAL D_MONEY,
  CONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID) REFERENCES CUSTOMER (ID));
SET TERM ^ ;
CREATE TRIGGER TR_CUSTOMER_BI FOR CUSTOMER BEFORE INSERT AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(G_ID, 1);
END^
SET TERM ; ^
COMMIT;
)";

// Tables the generated code objects of the dialect-3 database need.
const char* const kDialect3Tables = R"(
CREATE TABLE CUSTOMER (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(10) NOT NULL UNIQUE, NAME VARCHAR(40));
CREATE TABLE ORDERS (CUSTOMER_ID INTEGER NOT NULL, ORDER_NO INTEGER NOT NULL, TOTAL NUMERIC(9,2),
  CUSTOMER_CODE VARCHAR(10));
CREATE TABLE NOTE_KEY (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT UQ_NOTE_KEY UNIQUE (A, B));
CREATE TABLE REF_NOTE (A INTEGER, B INTEGER);
COMMIT;
)";

// Ends each line with a line break, the last one too, so a search text may run over two lines.
std::string Joined(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class InterbaseServer : public ::testing::Test {
protected:
    // Runs once before the first test. Without the variable it creates nothing and the file names
    // stay empty; SetUp then skips each test.
    static void SetUpTestSuite() {
        if (std::getenv("ZENTARO_TEST_FIREBIRD") == nullptr) {
            return;
        }
        dialect3_ = CreateDatabase("zt_ib3", 3, kDialect3Schema);
        dialect1_ = CreateDatabase("zt_ib1", 1, kDialect1Schema);
    }
    static void TearDownTestSuite() {
        for (const std::string* file : {&dialect3_, &dialect1_, &generated_}) {
            // A name is empty when its database was not created, for instance when the test that
            // sets generated_ was not run.
            if (!file->empty()) {
                std::filesystem::remove(*file);
            }
        }
    }

    void SetUp() override {
        if (std::getenv("ZENTARO_TEST_FIREBIRD") == nullptr) {
            GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
        }
        // Needed in each test, because gtest builds a new fixture, and with it a new global, every
        // time.
        global.LoadShippedDefinitions();
    }

    static std::string Fact(const char* key) { return FactOf(FactsFromEnvironment("ZENTARO_TEST_FIREBIRD"), key); }
    // Firebird's form for a database on a server: host/port:file.
    static std::string Address(const std::string& file) { return Fact("host") + "/" + Fact("port") + ":" + file; }

    // Runs the script with isql on a new database of that dialect in the server's data folder;
    // answers its file.
    static std::string CreateDatabase(const std::string& stem, int dialect, const std::string& script) {
        // The process id keeps test runs at the same time apart: with id 4711, "zt_ib3" becomes
        // zt_ib3_4711.fdb. The folder is that of the configured database, where the server is able
        // to write.
        const std::string file =
            (std::filesystem::path(Fact("database")).parent_path() / (stem + "_" + std::to_string(getpid()) + ".fdb"))
                .string();
        // CREATE DATABASE fails on a file that exists, so one left by an earlier process with the
        // same id is removed first; if there is none, remove just answers false.
        std::filesystem::remove(file);
        // The dialect has to be set before CREATE DATABASE, since the new database takes it over
        // from the session.
        const ProgramResult result =
            RunIsql("SET SQL DIALECT " + std::to_string(dialect) + ";\nCREATE DATABASE '" + Address(file) + "' USER '" +
                    Fact("user") + "' PASSWORD '" + Fact("password") + "' DEFAULT CHARACTER SET UTF8;\n" + script);
        // Doesn't stop the caller: the name is answered even if the script failed, and the tests
        // that use the database then fail as well.
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return file;
    }
    static ProgramResult RunIsql(const std::string& script, const std::string& database = {}) {
        // With -bail isql stops at the first error and ends with an exit code other than 0, which
        // is what the callers check. Without it a failed statement could be followed by others and
        // go unnoticed.
        std::vector<std::string> argv = {"isql-fb", "-q", "-bail", "-ch", "UTF8"};
        // Without a database the script has to create or connect to one itself, as CreateDatabase
        // does.
        if (!database.empty()) {
            argv.push_back(Address(database));
        }
        return RunProgram(argv, script, {{"ISC_USER", Fact("user")}, {"ISC_PASSWORD", Fact("password")}});
    }

    // Logs in with every table ticked; the login's error text.
    std::optional<std::string> Login(InterbaseFrontEnd& front, const std::string& file, int typeIndex) {
        return front.Login(Address(file), Fact("user"), Fact("password"), typeIndex);
    }
    // Logs in and runs with every option; the model built.
    TProjekt& Reverse(InterbaseFrontEnd& front, const std::string& file, int typeIndex) {
        const auto login = Login(front, file, typeIndex);
        // gtest evaluates the streamed text only if the check fails, so *login is read only when
        // there is an error text.
        EXPECT_FALSE(login.has_value()) << *login;
        interbase::InterbaseOptions options;
        options.permissions = true;
        const auto run = front.Run(options, typeIndex);
        EXPECT_FALSE(run.has_value()) << *run;
        if (host.models.empty()) {
            // Throws because ASSERT macros work only in functions that return void; gtest reports
            // the exception as a failure of the test.
            throw std::runtime_error("no model");
        }
        // Refers to the model held by host, so it is valid as long as host keeps it. A second call
        // adds another model, and a test may go on using the first.
        return *host.models.back();
    }
    static TEntita& Entity(const TProjekt& model, const std::string& name) {
        TEntita* entity = model.Entities.FindByName(name);
        if (entity == nullptr) {
            throw std::runtime_error("no entity " + name);
        }
        return *entity;
    }
    static const TAtribut& Column(const TProjekt& model, const std::string& table, const std::string& column) {
        // The table's ID is part of the search because column names repeat: A and B are in both
        // NOTE_KEY and REF_NOTE.
        const int32_t id = Entity(model, table).ID;
        for (const TAtribut* a : model.Attributes.Items()) {
            if (a->ENTITYID == id && a->COLNAME == column) {
                return *a;
            }
        }
        throw std::runtime_error("no column " + column);
    }
    // Every SQL text of the model, in the order a script would run them.
    static std::string CodeScript(const TProjekt& model) {
        // Exceptions and generators come first, since the triggers use E_NEGATIVE and G_ID. The
        // tables are written by hand because this script covers only the model's code texts, and
        // they must exist before the constraints in USERTRIGGER are added to them.
        std::string script = Joined(model.SCRIPTBEFORE) + kDialect3Tables;
        for (const TEntita* entity : model.Entities.Items()) {
            script += Joined(entity->USERTRIGGER);
        }
        // The sources contain semicolons, so each is ended with ^ and the usual terminator comes
        // back at the end.
        script += "SET TERM ^ ;\n";
        // Goes through the whole list once for each kind, so procedures, views and triggers are
        // grouped whatever their order in the model.
        for (const uint8_t kind : {TTrigger::kProcedure, TTrigger::kView, TTrigger::kTrigger}) {
            for (const TTrigger* code : model.Triggers.Items()) {
                if (code->TYPE == kind) {
                    script += Joined(code->SOURCE) + "^\n";
                }
            }
        }
        return script + "SET TERM ; ^\nCOMMIT;\n";
    }

    // Static because the suite's set-up and tear-down are static and the tests share the files. An
    // empty name means that there is no database to remove.
    static inline std::string dialect3_;
    static inline std::string dialect1_;
    static inline std::string generated_;
    FakeGlobal global;
    RefusingLoader loader;
    KeepingRunHost host;
};

TEST_F(InterbaseServer, DialectThreeBecomesAModelWhoseCodeRunsOnANewDatabase) {
    InterbaseFrontEnd front(CatalogReader::Native, global, loader, host);
    TProjekt& model = Reverse(front, dialect3_, 3);
    EXPECT_EQ(model.TypeSet()->ID, 120);
    EXPECT_EQ(model.Entities.Count(), 4);

    const TAtribut& big = Column(model, "CUSTOMER", "BIG");
    // Declared as BIGINT, expected as a NUMERIC of 18 digits.
    EXPECT_EQ(big.DATATYPEID, interbase::kNumeric);
    EXPECT_EQ(big.LENGTH, 18);
    EXPECT_EQ(Column(model, "CUSTOMER", "CALLED").DATATYPEID, interbase::kTime);
    EXPECT_EQ(Column(model, "CUSTOMER", "BORN").DATATYPEID, interbase::kDate);
    const TAtribut& total = Column(model, "ORDERS", "TOTAL");
    ASSERT_NE(total.FindDictType(), nullptr);
    EXPECT_EQ(total.FindDictType()->NAME, "D_MONEY");
    EXPECT_EQ(total.FindDictType()->CHECK, "VALUE >= 0");
    EXPECT_EQ(total.FindDictType()->DEFAULT, "0");

    const TRelace* byKey = model.Relations.FindByName("FK_ORDERS_CUSTOMER");
    ASSERT_NE(byKey, nullptr);
    // Identifying, because the foreign key column CUSTOMER_ID is also part of the primary key of
    // ORDERS; that makes ORDERS a dependent table too.
    EXPECT_EQ(byKey->TYPE, TRelace::kIdentifying);
    // The value expected for the schema's ON DELETE CASCADE.
    EXPECT_EQ(byKey->PARENTDELETEINTEGRITY, 3);
    EXPECT_TRUE(Entity(model, "ORDERS").DEPENDENT);
    const TRelace* byCode = model.Relations.FindByName("FK_ORDERS_CODE");
    ASSERT_NE(byCode, nullptr);
    EXPECT_EQ(byCode->KEYTYPE, TRelace::kUniqueAttribute);
    // A foreign key to a unique constraint over two columns becomes no relationship. It is kept as
    // SQL text with its child table, as the CHECK constraint of ORDERS is.
    EXPECT_EQ(model.Relations.FindByName("FK_REF_NOTE"), nullptr);
    EXPECT_NE(Joined(Entity(model, "REF_NOTE").USERTRIGGER).find("foreign key (\"A\", \"B\")"), std::string::npos);
    EXPECT_NE(Joined(Entity(model, "ORDERS").USERTRIGGER).find("\"CK_ORDERS_NO\" CHECK (ORDER_NO > 0)"),
              std::string::npos);
    // Only the constraint over two columns becomes an alternate key; the one on CODE alone is kept
    // as the name in that column's UNIQUECONSTRAINT.
    ASSERT_EQ(model.AlterKeys.Count(), 1);
    EXPECT_EQ(model.AlterKeys.GetItem(0)->NAME, "UQ_NOTE_KEY");
    EXPECT_EQ(Column(model, "CUSTOMER", "CODE").UNIQUECONSTRAINT, "UQ_CUSTOMER_CODE");
    // One index only: those that the server makes for primary, unique and foreign keys must not
    // appear as indexes of the model.
    ASSERT_EQ(model.Indexes.Count(), 1);
    EXPECT_TRUE(model.Indexes.GetItem(0)->DESCENDING);

    const TTrigger* both = model.Triggers.FindByNameAndType("TR_ORDERS_BIU", TTrigger::kTrigger);
    ASSERT_NE(both, nullptr);
    // The line break in the search text comes from Joined, so this also checks that the position
    // stands on the line after the events.
    EXPECT_NE(Joined(both->SOURCE).find("Before Insert or Update\n Position 5"), std::string::npos);
    EXPECT_NE(model.Triggers.FindByNameAndType("P_TOTAL", TTrigger::kProcedure), nullptr);
    EXPECT_NE(model.Triggers.FindByNameAndType("V_ORDERS", TTrigger::kView), nullptr);
    EXPECT_NE(Joined(model.SCRIPTBEFORE).find("create exception \"E_NEGATIVE\" 'Can''t be negative' ;"),
              std::string::npos);
    EXPECT_NE(Joined(model.SCRIPTBEFORE).find("set generator \"G_ID\" to 41 ;"), std::string::npos);
    EXPECT_EQ(Column(model, "CUSTOMER", "SCORES").DEF, "[0:2, 3]");  // a lower bound of 1 goes unsaid
    EXPECT_EQ(Column(model, "CUSTOMER", "LABEL").USERDATATYPE, "Computed by (CODE || ' ' || NAME) ");
    EXPECT_NE(model.Users.FindByName("ZT_ANN"), nullptr);
    EXPECT_EQ(model.UserRoleUsers.Count(), 1);
    // Roles are read by the native link for InterBase 5 only; this one comes from its grants.
    EXPECT_EQ(front.Engine().Roles.Count(), 0);
    EXPECT_NE(model.UserRoles.FindByName("R_READER"), nullptr);

    // Kept in the static name, so the tear-down removes the file even if a check below fails.
    generated_ = CreateDatabase("zt_ib3_code", 3, "");
    const ProgramResult run = RunIsql(CodeScript(model), generated_);
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n" << CodeScript(model);
}

TEST_F(InterbaseServer, DialectThreeReadAgainFromItsCreateScriptGivesTheSameModel) {
    InterbaseFrontEnd front(CatalogReader::Native, global, loader, host);
    TProjekt& first = Reverse(front, dialect3_, 3);
    // Closes the circle: the first model's script builds a new database, and reading that has to
    // give the same model again.
    const std::string script = GenerateCreateScript(first).text;
    const std::string made = CreateDatabase("zt_ib3_made", 3, "");
    const ProgramResult run = RunIsql(script, made);
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << script;
    InterbaseFrontEnd again(CatalogReader::Native, global, loader, host);
    TProjekt& second = Reverse(again, made, 3);
    // Each run makes its GUIDs anew.
    const auto withoutGuids = [](TProjekt& model) {
        std::string text;
        for (const std::string& line : SplitLines(FullModelText(model))) {
            // Leaves out each line with a GUID value, which would differ between two runs over the
            // same database.
            if (line.find("GUID>{") == std::string::npos) {
                text += line + "\n";
            }
        }
        return text;
    };
    EXPECT_EQ(FirstDifference(withoutGuids(first), withoutGuids(second)), "") << script;
    // A second check beside the text, through the model comparison, which must find no change. The
    // streamed changes.front() is evaluated only on failure, when the list has an entry.
    const std::vector<std::string> changes = ComparisonChanges(second, first);
    EXPECT_TRUE(changes.empty()) << changes.front() << "\n"
                                 << Joined(first.Triggers.GetItem(0)->SOURCE) << "\n"
                                 << Joined(second.Triggers.GetItem(0)->SOURCE);
    std::filesystem::remove(made);
}

TEST_F(InterbaseServer, DialectOneQuotesNothingAndReadsDatesAsTimestamps) {
    InterbaseFrontEnd front(CatalogReader::Native, global, loader, host);
    // The dialect-1 database is read with type index 2 and gives type set 130, where index 3 gave
    // 120 for dialect 3.
    TProjekt& model = Reverse(front, dialect1_, 2);
    EXPECT_EQ(model.TypeSet()->ID, 130);
    EXPECT_EQ(Column(model, "CUSTOMER", "BORN").DATATYPEID, interbase::kTimeStamp);
    EXPECT_EQ(model.Relations.Count(), 1);
    std::string texts = Joined(model.SCRIPTBEFORE);
    for (const TTrigger* code : model.Triggers.Items()) {
        texts += Joined(code->SOURCE);
    }
    EXPECT_NE(texts.find("create trigger TR_CUSTOMER_BI"), std::string::npos) << texts;
    // Searches the script before the tables and the code objects together, so one quoted name
    // anywhere in them fails the test.
    EXPECT_EQ(texts.find('"'), std::string::npos) << texts;
}

TEST_F(InterbaseServer, UntickedTablesLeaveGapsAndASecondLoginStartsEmpty) {
    InterbaseFrontEnd front(CatalogReader::Native, global, loader, host);
    ASSERT_FALSE(Login(front, dialect3_, 3).has_value());
    const int tables = front.TableCount();
    ASSERT_EQ(tables, 4);
    // Remembered for the second login: if rows of the first were left in the lists, this count
    // would grow.
    const size_t fields = static_cast<size_t>(front.Engine().RelationFields.Count());
    front.Logout();
    EXPECT_EQ(front.TableCount(), 0);
    EXPECT_EQ(front.Engine().Fields.Count(), 0);
    ASSERT_FALSE(Login(front, dialect3_, 3).has_value());
    EXPECT_EQ(front.TableCount(), tables);
    // Equal to the first login's count, so the catalogue was read again in full and not added to
    // old rows.
    EXPECT_EQ(static_cast<size_t>(front.Engine().RelationFields.Count()), fields);

    // Tables are ticked by their index in the front end's list, which must not change between the
    // login and the run.
    front.SetTicked(1, false);  // NOTE_KEY
    ASSERT_FALSE(front.Run({}, 3).has_value());
    const TProjekt& model = *host.models.back();
    EXPECT_EQ(model.Entities.FindByName("NOTE_KEY"), nullptr);
    // ORDERS keeps the place it has when NOTE_KEY is there too; the tables after an unticked one
    // don't move up.
    EXPECT_EQ(Entity(model, "ORDERS").POSITION, (Point{210, 80}));
    EXPECT_EQ(model.Relations.FindByName("FK_REF_NOTE"), nullptr);
}

TEST_F(InterbaseServer, TheAliasFormReadsRolesForEveryItemAndKeepsTheRules) {
    InterbaseFrontEnd front(CatalogReader::Alias, global, loader, host);
    TProjekt& model = Reverse(front, dialect3_, 3);
    bool reader = false;
    // Looks for the role by name, because the list may hold others as well.
    for (int i = 0; i < front.Engine().Roles.Count(); ++i) {
        reader = reader || front.Engine().Roles.As<interbase::Role>(i).roleName == "R_READER";
    }
    EXPECT_TRUE(reader);
    EXPECT_EQ(model.Relations.FindByName("FK_ORDERS_CUSTOMER")->PARENTDELETEINTEGRITY, 3);

    InterbaseFrontEnd native(CatalogReader::Native, global, loader, host);
    // With type index 1 the native reader fills Roles too, while with index 3 it left them empty
    // in the dialect-3 test.
    ASSERT_FALSE(Login(native, dialect3_, 1).has_value());
    EXPECT_GT(native.Engine().Roles.Count(), 0);
}

TEST_F(InterbaseServer, FailedLoginsEndLoggedOutWithTheServersMessageAndNoTables) {
    // The login is an argument of the call, so it has ended before the state is checked here. An
    // empty part is found in every text and asks only that there be an error. The ASSERT leaves
    // this lambda alone, and the test goes on with the next case.
    const auto expectFailed = [](InterbaseFrontEnd& front, const std::optional<std::string>& error, const char* part) {
        ASSERT_TRUE(error.has_value()) << part;
        EXPECT_NE(error->find(part), std::string::npos) << *error;
        EXPECT_EQ(front.GetState(), InterbaseFrontEnd::kLoggedOut);
        EXPECT_EQ(front.TableCount(), 0);
        EXPECT_EQ(front.Engine().Fields.Count(), 0);
    };
    InterbaseFrontEnd front(CatalogReader::Native, global, loader, host);
    expectFailed(front, front.Login(Address(dialect3_), Fact("user"), "wrong", 3), "password");
    // Uses the same front end again, so a failed login must leave it able to try another.
    expectFailed(front, Login(front, dialect3_ + ".missing", 3), "");

    // This loader refuses the Firebird client library, so the login ends before any server is
    // reached and the message has to name the library.
    RefusingLoader refusing({access::kFirebirdLibrary});
    InterbaseFrontEnd noClient(CatalogReader::Native, global, refusing, host);
    expectFailed(noClient, Login(noClient, dialect3_, 3), "Error loading library 'libfbclient.so.2'!");

    // The server ends the session while the catalogue is read.
    bool ended = false;
    // The front end calls this while it reads, which gives the test a moment to end the session
    // from a second connection. The DELETE spares that connection itself and the server's own
    // attachments, and the flag makes sure that it runs once only.
    front.ProcessEvents = [&] {
        if (!ended) {
            ended = true;
            const ProgramResult kill = RunIsql(
                "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0;\n"
                "COMMIT;\n",
                dialect3_);
            EXPECT_EQ(kill.exitCode, 0) << kill.output;
        }
    };
    expectFailed(front, Login(front, dialect3_, 3), "");
    // Shows that the handler did run; otherwise the login could have failed for another reason and
    // still passed the check above.
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace zentaro::testing
