#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/common/OleDate.h"
#include "reveng/access/odbc/OdbcError.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/access/odbc/OdbcSetup.h"
#include "reveng/support/OdbcBackend.h"
#include "reveng/support/OdbcTestConfig.h"

namespace zentaro::testing {

std::vector<OdbcBackend> OdbcBackends() {
    return {{.label = "Sqlite",
             .dsn = kSqliteDsn,
             .longTextType = "text",
             .longTextValue = "replace(hex(zeroblob(150000)), '0', 'x')",
             .bitType = "bit",
             .trueValue = "1",
             .paddedChar = "ab",  // kept as stored
             .checksPassword = false,
             .hasDecimal = false,  // the driver describes DECIMAL columns as texts
             .facts = ""}};
}

namespace {

using access::DbValue;

bool Listed(const StringList& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(OdbcEnvironment, ListsTheConfiguredDataSourcesOnly) {
    OdbcTestConfig& config = OdbcTestConfig::Instance();
    RefusingLoader loader;
    FakeUiPrompt prompt;
    access::TOdbcEnv env(std::make_shared<access::OdbcLibraries>(loader, prompt), prompt);

    config.WriteDataSources(true);
    env.SetActive(true);
    EXPECT_TRUE(Listed(env.DataSources(), kSqliteDsn));
    EXPECT_EQ(Listed(env.DataSources(), kPostgresDsn), config.HasPostgres());

    config.WriteDataSources(false);
    env.ListDataSources();
    EXPECT_TRUE(env.DataSources().empty());
    config.WriteDataSources(true);
    EXPECT_TRUE(prompt.shown.empty());
}

// What the data-source dialog does: list the drivers, write a data source and remove it again.
TEST(OdbcSetup, WritesAndRemovesAUserDataSource) {
    OdbcTestConfig::Instance().WriteDataSources(true);
    RefusingLoader loader;
    FakeUiPrompt prompt;
    auto odbc = std::make_shared<access::OdbcLibraries>(loader, prompt);
    const access::OdbcApi& api = odbc->Api();
    const StringList drivers = access::InstalledOdbcDrivers(api);
    EXPECT_TRUE(Listed(drivers, "ZtSqliteDriver"));

    ASSERT_TRUE(access::WriteOdbcDataSource(api, "ZtWritten", "ZtSqliteDriver"));
    ASSERT_TRUE(access::WriteOdbcProfileString(api, "ZtWritten", "Database", "/tmp/zt written.db", "odbc.ini"));
    EXPECT_EQ(access::ReadOdbcProfileString(api, "ZtWritten", "Database", "", "odbc.ini"), "/tmp/zt written.db");
    access::TOdbcEnv env(odbc, prompt);
    env.SetActive(true);
    EXPECT_TRUE(Listed(env.DataSources(), "ZtWritten"));

    ASSERT_TRUE(access::RemoveOdbcDataSource(api, "ZtWritten"));
    env.ListDataSources();
    EXPECT_FALSE(Listed(env.DataSources(), "ZtWritten"));
    EXPECT_TRUE(Listed(env.DataSources(), kSqliteDsn));
}

// The cursor face reads every class of value, through a connection string as well.
TEST(OdbcCursorFace, ReadsEachColumnClass) {
    OdbcTestConfig::Instance().WriteDataSources(true);
    RefusingLoader loader;
    FakeUiPrompt prompt;
    auto odbc = std::make_shared<access::OdbcLibraries>(loader, prompt);
    access::OdbcLink link(odbc, prompt);
    link.ConnectString("Driver=" + FindOdbcDriver("libsqlite3odbc.so") +
                           ";Database=" + OdbcTestConfig::Instance().SqliteFile().string(),
                       "", "");
    auto cursor = link.NewCursor();
    for (const char* sql :
         {"DROP TABLE IF EXISTS zt_cursor",
          "CREATE TABLE zt_cursor (i integer, b bigint, d decimal(12,2), f double, c char(4), t varchar(20), "
          "flag bit, day date, stamp timestamp, n integer)",
          "INSERT INTO zt_cursor VALUES (7, 9007199254740993, 12.25, 1.5, 'ab', 'k\xF9\xF2', 1, '2024-02-29', "
          "'2024-02-29 13:45:30', NULL)"}) {
        cursor->Open(sql);
        EXPECT_TRUE(cursor->Eof());
        EXPECT_TRUE(cursor->Columns().empty());
    }
    cursor->Open("SELECT * FROM zt_cursor");
    ASSERT_FALSE(cursor->Eof());
    const auto value = [&](const char* name) { return cursor->Value(static_cast<size_t>(cursor->FindColumn(name))); };
    EXPECT_EQ(value("i"), DbValue(int64_t{7}));
    EXPECT_EQ(value("B"), DbValue(int64_t{9007199254740993}));
    EXPECT_EQ(value("d"), DbValue(std::string("12.25")));
    EXPECT_EQ(value("f"), DbValue(1.5));
    EXPECT_EQ(value("c"), DbValue(std::string("ab")));
    EXPECT_EQ(value("t"), DbValue(std::string("k\xF9\xF2")));
    EXPECT_EQ(value("flag"), DbValue(true));
    EXPECT_EQ(value("day"), DbValue(*TryEncodeDate(2024, 2, 29)));
    EXPECT_NEAR(std::get<double>(value("stamp")), *TryEncodeDate(2024, 2, 29) + (13 * 3600 + 45 * 60 + 30) / 86400.0,
                1e-9);
    EXPECT_EQ(value("n"), DbValue());
    cursor->Next();
    EXPECT_TRUE(cursor->Eof());
    EXPECT_EQ(value("i"), DbValue(int64_t{7}));

    EXPECT_THROW(cursor->Open("SELECT nonsense FROM"), access::EOdbcError);
    EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace zentaro::testing
