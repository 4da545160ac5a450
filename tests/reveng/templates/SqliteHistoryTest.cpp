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
    // A check added rebuilds the table: its columns keep the types they were declared with, an
    // untyped one stays untyped, and INT PRIMARY KEY never becomes the row id, which takes no text.
    {.name = "declared_types_kept",
     .oldSql = "CREATE TABLE t (id INT PRIMARY KEY, flag bool, tiny tinyint, raw bytea, loose, n NUMERIC);",
     .newSql = "CREATE TABLE t (id INT PRIMARY KEY, flag bool, tiny tinyint CHECK (tiny >= 0), raw bytea, loose, "
               "n NUMERIC);",
     .rows = "INSERT INTO t VALUES ('a1', 1, 2, x'00', 'free', 3);",
     .kept = "SELECT id || typeof(loose) FROM t UNION ALL "
             "SELECT group_concat(name || ':' || type, ' ') FROM pragma_table_info('t')",
     .keptRows = {"a1text", "id:INT flag:bool tiny:tinyint raw:bytea loose: n:NUMERIC"}},
    // A virtual table is made as it was declared, without the tables its module keeps beside it.
    {.name = "virtual_table",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT); CREATE VIRTUAL TABLE s USING fts4(a, b);",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT); CREATE VIRTUAL TABLE s USING fts4(a, b); "
               "CREATE VIRTUAL TABLE v USING fts5(x);",
     .rows = "INSERT INTO t VALUES (1, 'x'); INSERT INTO s VALUES ('hello world', 'b');",
     .kept = "SELECT a FROM s WHERE s MATCH 'hello' UNION ALL SELECT count(*) FROM v WHERE v MATCH 'x' UNION ALL "
             "SELECT count(*) FROM sqlite_master WHERE name LIKE 's\\_%' ESCAPE '\\'",
     .keptRows = {"hello world", "0", "5"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, SqliteHistory, ::testing::ValuesIn(kSqliteSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
