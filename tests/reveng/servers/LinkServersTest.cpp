#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "model/common/OleDate.h"
#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/access/mariadb/MariaDbLink.h"
#include "reveng/access/odbc/OdbcError.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/access/postgres/PostgresLink.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/support/ServerScripts.h"
#include "support/ServiceFakes.h"

// Each client link against its real server.
namespace zentaro::testing {
namespace {

using access::ColumnClass;
using access::ConnectValues;
using access::DbLink;
using access::DbValue;
using access::EAccessError;

// A password that any pasting into a connection text would break.
const std::string kOddPassword = "a;b= c'd\"e{f}g";
const std::string kOddPasswordSql = "'a;b= c''d\"e{f}g'";

struct LinkBackend {
    std::string label;
    std::string facts;
    std::function<std::unique_ptr<DbLink>(access::LibraryLoader&, const ConnectValues&)> connect;
    std::string sessionId;      // a query giving the link's own session (also a probe that always works)
    std::string endSession;     // a script ending the session with the id "%ID%"
    std::string createOddUser;  // the user zt_odd with kOddPassword
    std::string odbcDsn;        // the server's test data source, empty when none
};

void PrintTo(const LinkBackend& backend, std::ostream* os) {
    *os << backend.label;
}

std::vector<LinkBackend> Backends() {
    return {
        {"Postgres", "ZENTARO_TEST_PG", access::ConnectPostgres, "SELECT pg_backend_pid() AS id",
         "SELECT pg_terminate_backend(%ID%);\n",
         "DROP ROLE IF EXISTS zt_odd;\nCREATE ROLE zt_odd LOGIN PASSWORD " + kOddPasswordSql + ";\n", kPostgresDsn},
        {"MariaDb", "ZENTARO_TEST_MARIADB", access::ConnectMariaDb, "SELECT CONNECTION_ID() AS id",
         "KILL CONNECTION %ID%;\n",
         "DROP USER IF EXISTS 'zt_odd'@'%';\nCREATE USER 'zt_odd'@'%' IDENTIFIED BY " + kOddPasswordSql +
             ";\nGRANT SELECT ON *.* TO 'zt_odd'@'%';\n",
         kMariaDbDsn},
        {"Firebird", "ZENTARO_TEST_FIREBIRD", access::ConnectFirebird,
         "SELECT CURRENT_CONNECTION AS id FROM RDB$DATABASE",
         "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %ID%;\nCOMMIT;\n",
         "CREATE OR ALTER USER zt_odd PASSWORD " + kOddPasswordSql + ";\nCOMMIT;\n", ""},
    };
}

class LinkServers : public ::testing::TestWithParam<LinkBackend> {
protected:
    void SetUp() override {
        if (std::getenv(GetParam().facts.c_str()) == nullptr) {
            GTEST_SKIP() << GetParam().facts << " is not set: start the servers with scripts/test-services.sh";
        }
        values = ServerValues(GetParam().facts.c_str());
    }

    void RunScript(const std::string& script) {
        const ProgramResult result = RunServerScript(GetParam().facts, script);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    // The first value of a one-row query on the link.
    DbValue First(DbLink& link, const std::string& sql) {
        auto cursor = link.NewCursor();
        cursor->Open(sql);
        return cursor->Eof() ? DbValue() : cursor->Value(0);
    }

    RefusingLoader loader;
    ConnectValues values;
};

TEST_P(LinkServers, ReadsARowOfEveryClass) {
    RunScript(EveryClassTableScript(GetParam().facts));
    auto link = GetParam().connect(loader, values);
    auto cursor = link->NewCursor();
    cursor->Open("SELECT i, b, n, f, c, v, t, flag, d, ts, z FROM zt_link");
    ASSERT_FALSE(cursor->Eof());

    const ColumnClass classes[] = {ColumnClass::Integer,  ColumnClass::BigInt,    ColumnClass::Decimal,
                                   ColumnClass::Float,    ColumnClass::FixedText, ColumnClass::Text,
                                   ColumnClass::Text,     ColumnClass::Boolean,   ColumnClass::DateTime,
                                   ColumnClass::DateTime, ColumnClass::Integer};
    const double day = *TryEncodeDate(2024, 2, 29);
    const DbValue expected[] = {int64_t{7},
                                int64_t{3000000000},
                                std::string("1234.50"),
                                1.5,
                                std::string("ab"),
                                std::string("\xE8u1F600"),
                                std::string(300000, 'x'),
                                true,
                                day,
                                day + (13 * 3600 + 45 * 60 + 30) / 86400.0,
                                DbValue()};
    ASSERT_EQ(cursor->Columns().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(cursor->Columns()[i].type, classes[i]) << cursor->Columns()[i].name;
        if (std::holds_alternative<double>(expected[i])) {
            EXPECT_NEAR(std::get<double>(cursor->Value(i)), std::get<double>(expected[i]), 1e-8)
                << cursor->Columns()[i].name;
        } else {
            EXPECT_EQ(cursor->Value(i), expected[i]) << cursor->Columns()[i].name;
        }
    }
    EXPECT_EQ(link->Replacements(), 1u);
    cursor->Next();
    EXPECT_TRUE(cursor->Eof());
}

TEST_P(LinkServers, WrongPasswordGivesTheServersTextWithoutIt) {
    ConnectValues wrong = values;
    wrong.password = "Wr0ng-" + values.password;
    try {
        GetParam().connect(loader, wrong);
        FAIL() << "connected";
    } catch (const EAccessError& e) {
        const std::string text = e.what();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(wrong.password), std::string::npos) << text;
    }
}

TEST_P(LinkServers, PasswordWithSeparatorsLogsInAsIs) {
    RunScript(GetParam().createOddUser);
    ConnectValues odd = values;
    odd.user = "zt_odd";
    odd.password = kOddPassword;
    auto link = GetParam().connect(loader, odd);
    EXPECT_EQ(First(*link, GetParam().sessionId).index(), 1u);  // a whole number

    if (!GetParam().odbcDsn.empty()) {
        OdbcTestConfig::Instance().WriteDataSources(true);
        FakeUiPrompt prompt;
        access::OdbcLink odbc(std::make_shared<access::OdbcLibraries>(loader, prompt), prompt);
        EXPECT_NO_THROW(odbc.ConnectDataSource(GetParam().odbcDsn, odd.user, odd.password));
    }
}

TEST_P(LinkServers, SessionEndedByTheServerFailsTheNextStatement) {
    auto link = GetParam().connect(loader, values);
    const DbValue id = First(*link, GetParam().sessionId);
    ASSERT_EQ(id.index(), 1u);
    ASSERT_EQ(First(*link, GetParam().sessionId), id);
    std::string script = GetParam().endSession;
    script.replace(script.find("%ID%"), 4, std::to_string(std::get<int64_t>(id)));
    RunScript(script);

    auto cursor = link->NewCursor();
    try {
        cursor->Open(GetParam().sessionId);
        FAIL() << "the ended session still answers";
    } catch (const EAccessError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    cursor.reset();
    link.reset();  // closing after the loss is clean
}

// A statement sent ahead answers at its Open as an Open alone would, errors included, whatever
// other statements the link runs meanwhile; one sent and then left behind leaves the link usable.
TEST(PostgresLink, AStatementSentAheadAnswersAtItsOpen) {
    if (std::getenv("ZENTARO_TEST_PG") == nullptr) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    RefusingLoader loader;
    auto link = access::ConnectPostgres(loader, ServerValues("ZENTARO_TEST_PG"));
    const auto rows = [](access::DbCursor& cursor) {
        std::vector<DbValue> values;
        for (; !cursor.Eof(); cursor.Next()) {
            values.push_back(cursor.Value(0));
        }
        return values;
    };
    const std::string series = "SELECT generate_series(1, 3) AS n";
    auto sent = link->NewCursor();
    auto other = link->NewCursor();
    sent->Send(series);
    other->Open("SELECT 10 AS n");  // while the server answers the one sent
    EXPECT_EQ(rows(*other), std::vector<DbValue>{int64_t{10}});
    sent->Open(series);
    EXPECT_EQ(rows(*sent), (std::vector<DbValue>{int64_t{1}, int64_t{2}, int64_t{3}}));

    sent->Send("SELECT 1 / 0 AS n");  // refused only at Open
    other->Send("SELECT 20 AS n");
    try {
        sent->Open("SELECT 1 / 0 AS n");
        FAIL() << "the refused statement opened";
    } catch (const EAccessError& e) {
        EXPECT_NE(std::string(e.what()).find("division by zero"), std::string::npos) << e.what();
    }
    other->Open("SELECT 20 AS n");
    EXPECT_EQ(rows(*other), std::vector<DbValue>{int64_t{20}});

    sent->Send(series);
    sent->Open("SELECT 30 AS n");  // another text than the one sent runs as it is
    EXPECT_EQ(rows(*sent), std::vector<DbValue>{int64_t{30}});
    sent->Send(series);
    sent.reset();  // never opened
    other->Open("SELECT 40 AS n");
    EXPECT_EQ(rows(*other), std::vector<DbValue>{int64_t{40}});
}

INSTANTIATE_TEST_SUITE_P(Servers, LinkServers, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace zentaro::testing
