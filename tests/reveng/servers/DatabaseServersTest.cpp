#include <gtest/gtest.h>

#include <cstdlib>

#include "model/common/OleDate.h"
#include "reveng/connections/CommaText.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ScriptCalls.h"
#include "reveng/support/ServerScripts.h"

// The "Database" object on the real servers, walked as a script walks it.
namespace zentaro::testing {
namespace {

using RowValues = std::vector<std::vector<Variant>>;

const std::vector<std::string> kColumns{"i", "b", "n", "f", "c", "v", "t", "flag", "d", "ts", "z"};

bool ServerUp(const std::string& facts) {
    return std::getenv(facts.c_str()) != nullptr;
}

// Through the servers' own links (type 0) and the cursor face of ODBC (type 3).
RowValues DatasetRow() {
    const double day = *TryEncodeDate(2024, 2, 29);
    return {{I4(7), Str("3000000000"), Variant::FromDecimal(1234.5), Variant::FromR8(1.5), Str("ab"), Str("\xE8u1F600"),
             Str(std::string(300000, 'x')), Variant::FromBool(true), Variant::FromDate(day),
             Variant::FromDate(day + (13 * 3600 + 45 * 60 + 30) / 86400.0), Variant::MakeNull()}};
}

// Through the own ODBC layer (type 4): no floats or dates, decimals as text, NULL as the empty cache.
RowValues OwnOdbcRow() {
    return {{I4(7), Str("3000000000"), Str("1234.50"), Variant(), Str("ab"), Str("\xE8u1F600"),
             Str(std::string(300000, 'x')), Variant::FromBool(true), Variant(), Variant(), I4(0)}};
}

struct Walkthrough {
    std::string label;
    std::string facts;
    int32_t type;
    int32_t databaseId;
    std::string params;  // "%PORT%", "%HOST%" and "%DB%" stand for the server's facts
    RowValues expected;
};

void PrintTo(const Walkthrough& w, std::ostream* os) {
    *os << w.label;
}

std::vector<Walkthrough> Walkthroughs() {
    return {
        {"PostgresNative", "ZENTARO_TEST_PG", 0, 500, "ConString=%HOST%:%DB%,Port=%PORT%", DatasetRow()},
        {"MariaDbNative", "ZENTARO_TEST_MARIADB", 0, 410, "ConString=%HOST%:%DB%,Port=%PORT%", DatasetRow()},
        {"FirebirdNative", "ZENTARO_TEST_FIREBIRD", 0, 520, "ConString=%DB%", DatasetRow()},
        {"InterBaseNative", "ZENTARO_TEST_FIREBIRD", 0, 120, "ConString=%DB%", DatasetRow()},
        {"PostgresOdbcDataset", "ZENTARO_TEST_PG", 3, 0, std::string("DSN=") + kPostgresDsn, DatasetRow()},
        {"MariaDbOdbcDataset", "ZENTARO_TEST_MARIADB", 3, 0, std::string("DSN=") + kMariaDbDsn, DatasetRow()},
        {"PostgresOwnOdbc", "ZENTARO_TEST_PG", 4, 0, std::string("DSN=") + kPostgresDsn + ",Version=3", OwnOdbcRow()},
        {"MariaDbOwnOdbc", "ZENTARO_TEST_MARIADB", 4, 0, std::string("DSN=") + kMariaDbDsn, OwnOdbcRow()},
    };
}

std::string Fill(std::string params, const access::ConnectValues& v) {
    for (const auto& [key, value] : {std::pair{"%HOST%", v.host}, {"%PORT%", v.port}, {"%DB%", v.database}}) {
        const size_t at = params.find(key);
        if (at != std::string::npos) {
            params.replace(at, std::string(key).size(), value);
        }
    }
    return params;
}

// Connects a fixture's object as the walkthrough says.
void ConnectAs(DatabaseFixture& f, const Walkthrough& w) {
    OdbcTestConfig::Instance().WriteDataSources(true);
    const access::ConnectValues values = ServerValues(w.facts.c_str());
    StringList lines;
    for (const std::string& line : SplitLines(ReplaceTextAll(w.params, ",", "\n"))) {
        lines.push_back(Fill(line, values));
    }
    Configure(f.db, w.type, w.databaseId, reveng::ToCommaText(lines), values.user, values.password);
    const DispResult connected = CallMethod(f.db, "Connect", {});
    ASSERT_EQ(connected.value, Variant::FromBool(true)) << connected.excepInfo.description;
}

class DatabaseServers : public ::testing::TestWithParam<Walkthrough> {
protected:
    void SetUp() override {
        if (!ServerUp(GetParam().facts)) {
            GTEST_SKIP() << GetParam().facts << " is not set: start the servers with scripts/test-services.sh";
        }
        const ProgramResult created = RunServerScript(GetParam().facts, EveryClassTableScript(GetParam().facts));
        ASSERT_EQ(created.exitCode, 0) << created.output;
    }
};

TEST_P(DatabaseServers, ScriptWalksARowOfEveryClass) {
    DatabaseFixture f;
    ConnectAs(f, GetParam());
    TZNAO& q = DefineQuery(f.db, "SELECT i, b, n, f, c, v, t, flag, d, ts, z FROM zt_link");
    const RowValues rows = Walk(q, kColumns);
    const RowValues& expected = GetParam().expected;
    ASSERT_EQ(rows.size(), 1u);
    for (size_t i = 0; i < kColumns.size(); ++i) {
        const Variant& got = rows[0][i];
        if (expected[0][i].Type() == VariantType::Date) {
            ASSERT_EQ(got.Type(), VariantType::Date) << kColumns[i];
            EXPECT_NEAR(got.AsDouble(), expected[0][i].AsDouble(), 1e-8) << kColumns[i];
        } else {
            EXPECT_EQ(got, expected[0][i]) << kColumns[i];
        }
    }
    if (GetParam().type == 4) {
        ASSERT_TRUE(CallMethod(q, "Open", {}).Succeeded());
        const std::string padded = GetParam().facts == "ZENTARO_TEST_PG" ? "ab  " : "ab";
        EXPECT_EQ(CallMethod(q, "GetFieldValue2", {Str("c")}).value, Str(padded));
    }
    EXPECT_TRUE(CallProcedure(f.db, "Disconnect", {}).Succeeded());
    EXPECT_TRUE(f.prompt.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DatabaseServers, ::testing::ValuesIn(Walkthroughs()),
                         [](const auto& info) { return info.param.label; });

// Two objects of their own sessions, read in turns.
TEST(DatabaseServersAtOnce, TwoObjectsReadAtOnce) {
    if (!ServerUp("ZENTARO_TEST_PG")) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set";
    }
    DatabaseFixture native, odbc;
    ConnectAs(native, Walkthroughs()[0]);
    ConnectAs(odbc, Walkthroughs()[6]);
    const std::string sql = "SELECT n FROM generate_series(1, 3) AS n";
    TZNAO& a = DefineQuery(native.db, sql);
    TZNAO& b = DefineQuery(odbc.db, sql);
    ASSERT_TRUE(CallMethod(a, "Open", {}).Succeeded());
    ASSERT_TRUE(CallMethod(b, "Open", {}).Succeeded());
    for (int32_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(CallMethod(a, "GetFieldValue", {Str("n")}).value, I4(n));
        EXPECT_EQ(CallMethod(b, "GetFieldValue", {Str("n")}).value, I4(n));
        CallProcedure(a, "Next", {});
        CallProcedure(b, "Next", {});
    }
    EXPECT_EQ(GetProp(a, "Eof").value, Variant::FromBool(true));
    EXPECT_EQ(GetProp(b, "Eof").value, Variant::FromBool(true));
}

// The server ends the session; the next Open gives the link's message, and Disconnect still works.
TEST(DatabaseServersAtOnce, SessionEndedByTheServerDuringOpen) {
    if (!ServerUp("ZENTARO_TEST_PG")) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set";
    }
    for (const size_t walkthrough : {size_t{0}, size_t{6}}) {
        DatabaseFixture f;
        ConnectAs(f, Walkthroughs()[walkthrough]);
        const Variant pid = Walk(DefineQuery(f.db, "SELECT pg_backend_pid() AS pid"), {"pid"}).at(0).at(0);
        ASSERT_EQ(pid.Type(), VariantType::I4);
        const ProgramResult ended =
            RunServerScript("ZENTARO_TEST_PG", "SELECT pg_terminate_backend(" + std::to_string(pid.AsInt()) + ");\n");
        ASSERT_EQ(ended.exitCode, 0) << ended.output;

        TZNAO& q = DefineQuery(f.db, "SELECT 1 AS one");
        const DispResult opened = CallMethod(q, "Open", {});
        EXPECT_EQ(opened.status, DispStatus::Exception) << walkthrough;
        EXPECT_FALSE(opened.excepInfo.description.empty());
        EXPECT_EQ(opened.excepInfo.source, "OPEN");
        EXPECT_TRUE(CallProcedure(f.db, "Disconnect", {}).Succeeded()) << walkthrough;
        EXPECT_EQ(GetProp(f.db, "Connected").value, Variant::FromBool(false));
    }
}

}  // namespace
}  // namespace zentaro::testing
