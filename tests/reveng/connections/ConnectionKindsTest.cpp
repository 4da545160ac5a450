/*
 * Exercises how each connection type of the scripted database object turns its parameters into a
 * session or a refusal. Small helpers that map ids, split server text and build connect strings
 * are checked directly against tables. The rest goes through script calls: Configure sets the
 * connection type, database id, parameters and login, Connect runs, and then the return value, the
 * boxes shown and the connected state are compared. Failure has two forms worth keeping apart:
 * Connect answers False after showing a box, or it raises a script error. Fakes take the place of
 * the prompt, the DB-Library client and the DBISAM engine, so what reaches them can be inspected.
 */
#include <gtest/gtest.h>

#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/access/mariadb/MariaDbLink.h"
#include "reveng/access/postgres/PostgresLink.h"
#include "reveng/access/sqlserver/SqlServerLink.h"
#include "reveng/connections/NativeServers.h"
#include "reveng/connections/TConAdo.h"
#include "reveng/connections/TConDAO.h"
#include "reveng/connections/TConKvOdbc.h"
#include "reveng/connections/TConODAC.h"
#include "reveng/connections/TConSd.h"
#include "reveng/support/FakeDbLibrary.h"
#include "reveng/support/FakeDbisam.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ScriptCalls.h"

namespace zentaro::testing {
namespace {

using reveng::ServerType;

TEST(ConnectionKinds, ServerFamilyOfEveryDatabaseId) {
    const struct {
        std::vector<int32_t> ids;
        ServerType type;
    } families[] = {
        {{30, 200, 390}, ServerType::Oracle},
        {{40, 210, 380, 490}, ServerType::Sybase},
        {{50, 280, 350, 430, 500}, ServerType::PostgreSQL},
        {{60, 160, 480}, ServerType::SQLServer},
        {{90, 310, 450}, ServerType::Informix},
        {{10, 80, 120, 130, 270}, ServerType::InterBase},
        {{140, 240, 400, 410}, ServerType::MySQL},
        {{190, 290}, ServerType::DB2},
        {{330, 520}, ServerType::Firebird},
    };
    for (const auto& family : families) {
        for (int32_t id : family.ids) {
            EXPECT_EQ(reveng::NativeServerOf(id), family.type) << id;
        }
    }
    // Ids outside the table give an empty result instead of some default family, zero and negative
    // ones included. The id is streamed into the message because a failure inside the loop would
    // not otherwise say which one broke.
    for (int32_t id : {0, 1, 20, 9999, -1}) {
        EXPECT_FALSE(reveng::NativeServerOf(id)) << id;
    }
}

TEST(ConnectionKinds, PortGoesOnlyToPostgresAndMySql) {
    // Each row is called with the same port, 5433, and the last column tells whether it survives.
    // "db.example.org:sales" splits at the colon into host and database, and a bare "sales" for
    // MySQL becomes the database on localhost. Firebird and InterBase keep the whole text as the
    // database with an empty host, so a port for them has to be written inside the text, as in
    // "/3051:".
    const struct {
        ServerType type;
        const char* remote;
        const char* host;
        const char* database;
        const char* port;
    } cases[] = {
        {ServerType::PostgreSQL, "db.example.org:sales", "db.example.org", "sales", "5433"},
        {ServerType::MySQL, "sales", "localhost", "sales", "5433"},
        {ServerType::Firebird, "db.example.org/3051:/srv/sales.fdb", "", "db.example.org/3051:/srv/sales.fdb", ""},
        {ServerType::InterBase, "/srv/sales.gdb", "", "/srv/sales.gdb", ""},
        {ServerType::SQLServer, "db.example.org\\SHOP:sales", "db.example.org\\SHOP", "sales", "5433"},
    };
    for (const auto& c : cases) {
        const access::ConnectValues values = reveng::NativeConnectValues(c.type, c.remote, "5433", "u", "p");
        EXPECT_EQ(values.host, c.host) << c.remote;
        EXPECT_EQ(values.database, c.database) << c.remote;
        EXPECT_EQ(values.port, c.port) << c.remote;
        EXPECT_EQ(values.user, "u");
        EXPECT_EQ(values.password, "p");
    }
    // Without a Port parameter the value stays empty here; no default number is filled in.
    EXPECT_EQ(reveng::NativeConnectValues(ServerType::PostgreSQL, "db", "", "u", "p").port, "");
    // A port written with the SQL Server host counts when the Port parameter is not given.
    const access::ConnectValues sqlServer =
        reveng::NativeConnectValues(ServerType::SQLServer, " h , 1444 ", "", "u", "p");
    // Blanks around both parts are trimmed, so " h , 1444 " gives "h" and "1444". Text without a
    // colon is read as the host for SQL Server, whereas PostgreSQL and MySQL read it as the
    // database.
    EXPECT_EQ(sqlServer.host, "h");
    EXPECT_EQ(sqlServer.port, "1444");
    EXPECT_EQ(sqlServer.database, "");
}

TEST(ConnectionKinds, Db2AndInformixAddTheLoginAsAttributesOfTheirOwn) {
    // DB2 gets the login added when the text contains HOSTNAME, while Informix gets it even on
    // empty text, which is why that result begins with a semicolon. PostgreSQL text comes back
    // unchanged.
    const struct {
        ServerType type;
        const char* conString;
        const char* expected;
    } cases[] = {
        {ServerType::DB2, "DATABASE=sales", "DATABASE=sales"},
        {ServerType::DB2, "DATABASE=sales;HOSTNAME=h", "DATABASE=sales;HOSTNAME=h;UID=scott;PWD={a;b}}c}"},
        {ServerType::DB2, "hostname=h", "hostname=h"},  // the word in exact case only
        {ServerType::Informix, "", ";UID=scott;PWD={a;b}}c}"},
        {ServerType::PostgreSQL, "h:db", "h:db"},
    };
    for (const auto& c : cases) {
        // The password "a;b}c" holds both characters that need care in an ODBC string. Braces
        // around it keep the semicolon from ending the attribute, and the closing brace inside is
        // doubled, giving {a;b}}c}.
        EXPECT_EQ(reveng::NativeRemoteDatabase(c.type, c.conString, "scott", "a;b}c"), c.expected) << c.conString;
    }
}

TEST(ConnectionKinds, MissingClientLibraryShowsItsBoxOnceAndAbandons) {
    // The help number follows the server family, not the library: 520 and 120 both miss
    // libfbclient.so.2 but open 1260 and 1280, and 480 and 210 share libsybdb.so.5 with 1300 and
    // 1310.
    const struct {
        int32_t databaseId;
        const char* text;
        int32_t help;
    } cases[] = {
        {500, "Error loading library 'libpq.so.5'!", 1250},
        {410, "Error loading library 'libmariadb.so.3'!", 1240},
        {520, "Error loading library 'libfbclient.so.2'!", 1260},
        {120, "Error loading library 'libfbclient.so.2'!", 1280},
        {480, "Error loading library 'libsybdb.so.5'!", 1300},
        {210, "Error loading library 'libsybdb.so.5'!", 1310},
        // No link on this system: the box says which client and why, whatever the loader has.
        {390,
         "Error loading library 'libclntsh.so'!\r\nThe client library of Oracle is not part of Debian, so this system "
         "has no link to it. Reach the server through ODBC with its vendor's driver instead.",
         0},
        {310,
         "Error loading library 'libifcli.so'!\r\nThe client library of Informix is not part of Debian, so this "
         "system has no link to it. Reach the server through ODBC with its vendor's driver instead.",
         1290},
        {290,
         "Error loading library 'libdb2.so.1'!\r\nThe client library of DB2 is not part of Debian, so this system "
         "has no link to it. Reach the server through ODBC with its vendor's driver instead.",
         1270},
    };
    for (const auto& c : cases) {
        // The fixture is given the libraries whose loading must fail, so the outcome does not
        // depend on what the machine has installed. A fresh one for each row keeps the box count
        // at exactly one.
        DatabaseFixture f(
            {access::kPostgresLibrary, access::kMariaDbLibrary, access::kFirebirdLibrary, access::kSybdbLibrary});
        Configure(f.db, 0, c.databaseId, "ConString=host:db");
        const DispResult result = CallMethod(f.db, "Connect", {});
        // A missing client is not a script error: the call itself succeeds and its value is False.
        // Scripts that test the return value rely on this difference.
        ASSERT_TRUE(result.Succeeded()) << c.databaseId << ": " << result.excepInfo.description;
        EXPECT_EQ(result.value, Variant::FromBool(false));
        // Must be an ASSERT, since the lines below index the first box and would read past an
        // empty list.
        ASSERT_EQ(f.prompt.shown.size(), 1u) << c.databaseId;
        EXPECT_EQ(f.prompt.shown[0].text, c.text);
        EXPECT_EQ(f.prompt.shown[0].helpContext, c.help);
        EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_FALSE(f.db.Connected());
    }
}

// SQL Server and Sybase share the DB-Library client: the server text, the login and the rows go the
// same way, and a Sybase server is spoken to in its own protocol.
TEST(ConnectionKinds, SqlServerAndSybaseConnectThroughTheDbLibraryClient) {
    const struct {
        int32_t databaseId;
        const char* protocol;
    } cases[] = {{480, ""}, {60, ""}, {210, "5.0"}, {40, "5.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.databaseId);
        // The fakes are declared before the connection, so they are destroyed after it. New ones
        // in each round keep logins and batches from adding up across ids.
        FakeDbLibrary fake;
        // Any batch gets the same answer: one result with a single column "name" and two rows.
        fake.answer = [](const std::string&) {
            return std::vector<FakeSybResult>{{{{"name", FakeSybType::VarChar}}, {{"orders"}, {"items"}}}};
        };
        FakeUiPrompt prompt;
        reveng::TZNAO_Connection db({fake, prompt});
        Configure(db, 0, c.databaseId, "ConString=db1\\SHOP:sales,Port=5000", "sa", "pw");
        ASSERT_EQ(CallMethod(db, "Connect", {}).value, Variant::FromBool(true));
        ASSERT_EQ(fake.logins.size(), 1u);
        // The port moves from one place to another: the comma first separates Port=5000 from
        // ConString, the colon then splits "db1\SHOP" from "sales", and the port is joined to the
        // server again as "db1\SHOP:5000".
        EXPECT_EQ(fake.logins[0].server, "db1\\SHOP:5000");
        EXPECT_EQ(fake.logins[0].database, "sales");
        EXPECT_EQ(fake.logins[0].user, "sa");
        EXPECT_EQ(fake.logins[0].password, "pw");
        EXPECT_EQ(fake.logins[0].protocol, c.protocol);
        EXPECT_EQ(Walk(DefineQuery(db, "select name from sysobjects"), {"name"}),
                  (std::vector<std::vector<Variant>>{{Str("orders")}, {Str("items")}}));
        // Exactly one batch is expected, with a line break added after the query text. Reading the
        // rows must not send the query again.
        EXPECT_EQ(fake.batches, std::vector<std::string>{"select name from sysobjects\r\n"});
        ASSERT_TRUE(CallProcedure(db, "Disconnect", {}).Succeeded());
        // Disconnect has to close what the login opened; a count above zero would mean a leaked
        // server process.
        EXPECT_EQ(fake.openProcesses, 0);
        EXPECT_TRUE(prompt.shown.empty());
    }
}

TEST(ConnectionKinds, EmptyConnectionStringIsToldAndAbandoned) {
    DatabaseFixture f;
    // Port is given but ConString is not, so there is nothing to connect to even though the id is
    // known.
    Configure(f.db, 0, 500, "Port=5432", "scott", "tiger");
    EXPECT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(false));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "Connection string is empty. Connection to database could't be established.");
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_FALSE(f.db.Connected());
    // The abandoned attempt leaves the parameters as they were, so they can be completed and tried
    // again.
    EXPECT_EQ(GetProp(f.db, "Params").value, Str("Port=5432"));
}

TEST(ConnectionKinds, OracleServerTextAndHome) {
    EXPECT_EQ(reveng::OdacServerText("h", "1521", "orcl"), "h:1521:orcl");
    EXPECT_EQ(reveng::OdacHome("0"), reveng::OracleHome::Home0);
    EXPECT_EQ(reveng::OdacHome("5"), reveng::OracleHome::Home5);
    // Numbers outside the known homes, such as 9 and -1, fall back to Default, but text that is
    // not a number gives no home at all. Callers have to handle that empty result separately.
    EXPECT_EQ(reveng::OdacHome("9"), reveng::OracleHome::Default);
    EXPECT_EQ(reveng::OdacHome("-1"), reveng::OracleHome::Default);
    EXPECT_EQ(reveng::OdacHome("x"), std::nullopt);

    DatabaseFixture f;
    Configure(f.db, 2, 390, "ConString=orcl,Net=-1,Host=h,Port=1521");
    EXPECT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(false));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    // Compared with the helper's text instead of a copy, so connection types 0 and 2 cannot drift
    // apart in what they tell the user about Oracle.
    EXPECT_EQ(f.prompt.shown[0].text, reveng::LibraryErrorOf(ServerType::Oracle).text) << "the box of type 0";
    EXPECT_EQ(f.prompt.shown[0].helpContext, 0);
}

TEST(ConnectionKinds, OwnOdbcRunsTheEnvironmentAtTheAskedVersion) {
    // Has to run before Connect, because the DSN is looked up among the data sources written here.
    OdbcTestConfig::Instance().WriteDataSources(true);
    for (const auto& [params, verze] :
         {std::pair{std::string("DSN=") + kSqliteDsn + ",Version=3", access::TOdbcVerze::OdbcVer3},
          std::pair{std::string("DSN=") + kSqliteDsn, access::TOdbcVerze::OdbcVer2}}) {
        DatabaseFixture f;
        Configure(f.db, 4, 0, params);
        ASSERT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(true)) << params;
        // The cast to a reference throws if type 4 ever produces another session class, so it also
        // checks the kind. Version=3 selects OdbcVer3, and leaving Version out selects OdbcVer2.
        EXPECT_EQ(dynamic_cast<reveng::TConKvOdbc&>(*f.db.Session()).Env().Verze(), verze) << params;
    }
}

TEST(ConnectionKinds, OwnOdbcWithoutDriverManagerFailsClearly) {
    DatabaseFixture f({access::kOdbcLibrary});
    Configure(f.db, 4, 0, std::string("DSN=") + kSqliteDsn);
    const DispResult result = CallMethod(f.db, "Connect", {});
    // Unlike a missing native client, a missing driver manager both shows a box and raises a
    // script error.
    ExpectScriptError(result, "Cannot load library 'libodbc.so.2'.", "CONNECT");
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "Nenactena libodbc.so.2");
    EXPECT_FALSE(f.db.Connected());
}

TEST(ConnectionKinds, ConnectionStringKindRefusesProvidersAndSparesSybaseTheTransaction) {
    // The keyword counts in any case and with blanks around it, but as a key: "providers" inside
    // the file path of the third string must not match.
    EXPECT_TRUE(reveng::NamesOleDbProvider("Provider=MSDASQL;DSN=x"));
    EXPECT_TRUE(reveng::NamesOleDbProvider("DSN=x; provider = SQLOLEDB"));
    EXPECT_FALSE(reveng::NamesOleDbProvider("Driver=SQLite3;Database=/tmp/providers.db"));
    // "Microsoft SQL Server" and "Sybase SQL Server" share their last words and need opposite
    // answers, so a match on "SQL Server" alone would be wrong.
    const struct {
        const char* name;
        bool none;
    } names[] = {{"Adaptive Server Enterprise", true},
                 {"Sybase SQL Server", true},
                 {"PostgreSQL", false},
                 {"SQLite", false},
                 {"Microsoft SQL Server", false}};
    for (const auto& n : names) {
        EXPECT_EQ(reveng::StartsNoTransaction(n.name), n.none) << n.name;
    }
    DatabaseFixture f;
    // The quotes enclose the whole item because Params is comma text, where the blank in "Data
    // Source" would otherwise split it in two.
    Configure(f.db, 5, 0, "\"AdoConString=Provider=SQLOLEDB;Data Source=x\"");
    // The byte \x85 is the ellipsis in code page 1250. A hex escape takes in all hex digits that
    // follow it, so the next character has to be something else, here a blank or a parenthesis.
    ExpectScriptError(
        CallMethod(f.db, "Connect", {}),
        "OLE DB providers are not available here; give an ODBC connection string (DSN=\x85 or Driver=\x85).",
        "CONNECT");
    EXPECT_FALSE(f.db.Connected());
}

TEST(ConnectionKinds, AccessDatabaseKindsCheckTheirParametersThenRefuse) {
    EXPECT_EQ(reveng::DaoConnectString("s3cret"), ";pwd=s3cret");
    // No password means no text at all, not an empty ";pwd=" attribute.
    EXPECT_EQ(reveng::DaoConnectString(""), "");
    for (int32_t type : {6, 7}) {
        DatabaseFixture f;
        // DbName is left out on purpose: the missing database is reported with a box and False
        // before the absence of DAO comes up.
        Configure(f.db, type, 0, "DbPwd=s3cret", "admin", "pw");
        EXPECT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(false));
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text,
                  "Connection doesn't succseed!\r\nDatabase for reverese engineering wasn't selected.");
        EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::Cancel);
        EXPECT_EQ(f.prompt.shown[0].helpContext, 1700);

        ASSERT_TRUE(PutProp(f.db, "Params", Str("DbName=/srv/a.mdb,DbPwd=s3cret")).Succeeded());
        const DispResult refused = CallMethod(f.db, "Connect", {});
        ExpectScriptError(refused, "DAO is not available on this system.", "CONNECT");
        // The error text may reach a log or the screen, so the database password must not appear
        // in it.
        EXPECT_EQ(refused.excepInfo.description.find("s3cret"), std::string::npos);
        EXPECT_FALSE(f.db.Connected());
    }
}

TEST(ConnectionKinds, DbisamKindsNeedAnEngineAndAnswerFalseToEveryCommand) {
    for (int32_t type : {8, 9}) {
        DatabaseFixture f;
        Configure(f.db, type, 0, "Paths=/tmp");
        ExpectScriptError(CallMethod(f.db, "Connect", {}), "The DBISAM engine is not available on this system.",
                          "CONNECT");

        // The engine is handed in by pointer and stays owned by the test, which is why its state
        // can still be read after Disconnect.
        FakeDbisamEngine engine;
        RefusingLoader loader;
        FakeUiPrompt prompt;
        reveng::TZNAO_Connection db({loader, prompt, &engine});
        Configure(db, type, 0, "Host=srv,Database=sales", "scott", "tiger");
        ASSERT_EQ(CallMethod(db, "Connect", {}).value, Variant::FromBool(true));
        EXPECT_TRUE(engine.sessionOpen);
        // Both types get the same Host and Database here, so the local flag must come from the
        // type: 8 is local, 9 is not.
        EXPECT_EQ(engine.settings.local, type == 8);
        for (const char* command : {"Pack", "anything"}) {
            EXPECT_EQ(CallMethod(db, "Execute", {Str(command)}).value, Variant::FromBool(false));
        }
        ASSERT_TRUE(CallProcedure(db, "Disconnect", {}).Succeeded());
        EXPECT_FALSE(engine.sessionOpen);
    }
}

}  // namespace
}  // namespace zentaro::testing
