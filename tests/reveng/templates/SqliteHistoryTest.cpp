#include <gtest/gtest.h>

#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/SchemaHistory.h"
#include "reveng/templates/SqlitePlaces.h"

// Steps of real schemas' histories on SQLite files.
namespace zentaro::testing {
namespace {

class SqliteHistory : public ::testing::TestWithParam<SchemaStep> {
protected:
    void SetUp() override { OdbcTestConfig::Instance().WriteDataSources(true); }

    SqliteFiles files_;
};

TEST_P(SqliteHistory, TheOldDatabaseAlteredKeepsItsRowsAndBecomesTheNewOne) {
    ExpectSchemaStep([this](const std::string& suffix) { return files_.Make(suffix); }, GetParam());
}

const SchemaStep kSqliteSteps[] = {
    {.name = "column_added",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT);",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b INTEGER);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, SqliteHistory, ::testing::ValuesIn(kSqliteSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
