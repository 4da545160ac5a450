#include <gtest/gtest.h>

#include "model/common/OleDate.h"
#include "reveng/connections/TConAdo.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ScriptCalls.h"

// A script's walk through a row of every class on SQLite, by each kind that reaches it.
namespace zentaro::testing {
namespace {

using RowValues = std::vector<std::vector<Variant>>;

const std::vector<std::string> kColumns{"i", "b", "f", "t", "flag", "day", "z"};

std::string SqliteDriverString() {
    return "Driver=" + FindOdbcDriver("libsqlite3odbc.so") +
           ";Database=" + OdbcTestConfig::Instance().SqliteFile().string();
}

void CreateRow(TZNAO& db) {
    Walk(DefineQuery(db, "DROP TABLE IF EXISTS zt_kinds"), {});
    Walk(DefineQuery(db,
                     "CREATE TABLE zt_kinds (i integer, b bigint, f double, t varchar(20), flag bit, day date, "
                     "z integer)"),
         {});
    Walk(DefineQuery(db, "INSERT INTO zt_kinds VALUES (7, 5000000000, 1.5, 'k\xF9\xF2', 1, '2024-02-29', NULL)"), {});
}

TEST(SqliteKinds, EachKindReadsTheRowByItsRules) {
    OdbcTestConfig::Instance().WriteDataSources(true);
    const double day = *TryEncodeDate(2024, 2, 29);
    const RowValues dataset{{I4(7), Str("5000000000"), Variant::FromR8(1.5), Str("k\xF9\xF2"), Variant::FromBool(true),
                             Variant::FromDate(day), Variant::MakeNull()}};
    // The own layer: no floats or dates, NULL as the empty cache.
    const RowValues own{
        {I4(7), Str("5000000000"), Variant(), Str("k\xF9\xF2"), Variant::FromBool(true), Variant(), I4(0)}};
    const struct {
        int32_t type;
        std::string params;
        const RowValues& expected;
        const char* queryClass;
    } kinds[] = {
        {3, std::string("DSN=") + kSqliteDsn, dataset, "TZNAO_QuerySd"},
        {4, std::string("DSN=") + kSqliteDsn + ",Version=3", own, "TZNAO_QueryKvOdbc"},
        {5, "\"AdoConString=" + SqliteDriverString() + "\"", dataset, "TZNAO_QueryAdo"},
    };
    for (const auto& kind : kinds) {
        DatabaseFixture f;
        Configure(f.db, kind.type, 0, kind.params);
        ASSERT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(true)) << kind.type;
        CreateRow(f.db);
        TZNAO& q = DefineQuery(f.db, "SELECT * FROM zt_kinds");
        EXPECT_EQ(GetProp(q, "InterfaceName").value, Str(kind.queryClass));
        EXPECT_EQ(Walk(q, kColumns), kind.expected) << kind.type;
        EXPECT_TRUE(CallProcedure(f.db, "Disconnect", {}).Succeeded());
        EXPECT_TRUE(f.prompt.shown.empty()) << kind.type;
    }
}

TEST(SqliteKinds, ConnectionStringKindCommitsAtDisconnect) {
    OdbcTestConfig::Instance().WriteDataSources(true);
    DatabaseFixture reader;
    Configure(reader.db, 3, 0, std::string("DSN=") + kSqliteDsn);
    ASSERT_EQ(CallMethod(reader.db, "Connect", {}).value, Variant::FromBool(true));
    Walk(DefineQuery(reader.db, "DROP TABLE IF EXISTS zt_commit"), {});
    Walk(DefineQuery(reader.db, "CREATE TABLE zt_commit (n integer)"), {});
    const auto rows = [&] { return Walk(DefineQuery(reader.db, "SELECT count(*) AS c FROM zt_commit"), {"c"}); };

    DatabaseFixture writer;
    Configure(writer.db, 5, 0, "\"AdoConString=" + SqliteDriverString() + "\"");
    ASSERT_EQ(CallMethod(writer.db, "Connect", {}).value, Variant::FromBool(true));
    EXPECT_TRUE(dynamic_cast<reveng::TConAdo&>(*writer.db.Session()).InTransaction());
    Walk(DefineQuery(writer.db, "INSERT INTO zt_commit VALUES (1)"), {});
    EXPECT_EQ(rows(), (RowValues{{I4(0)}}));
    ASSERT_TRUE(CallProcedure(writer.db, "Disconnect", {}).Succeeded());
    EXPECT_EQ(rows(), (RowValues{{I4(1)}}));
}

}  // namespace
}  // namespace zentaro::testing
