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
    // Checks of the table itself, renamed, added and dropped with or without a name, rebuild it.
    {.name = "table_checks_changed",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, CONSTRAINT c1 CHECK (a > b), "
               "CHECK (b > 0));",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, CONSTRAINT c2 CHECK (a > b), "
               "CHECK (b >= 0));",
     .rows = "INSERT INTO t VALUES (1, 2, 1);",
     .kept = "SELECT id || a || b FROM t",
     .keptRows = {"121"}},
    // A foreign key that becomes checked at COMMIT rebuilds its table.
    {.name = "foreign_key_deferred",
     .oldSql = "CREATE TABLE p (id INTEGER PRIMARY KEY); CREATE TABLE c (id INTEGER PRIMARY KEY, p INTEGER REFERENCES "
               "p (id));",
     .newSql = "CREATE TABLE p (id INTEGER PRIMARY KEY); "
               "CREATE TABLE c (id INTEGER PRIMARY KEY, p INTEGER REFERENCES p (id) DEFERRABLE INITIALLY DEFERRED);",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (1, 1);",
     .kept = "SELECT id || p FROM c",
     .keptRows = {"11"}},
    // A rebuilt table keeps its AUTOINCREMENT count, which stands past its highest row once the last
    // row was deleted: no number is given twice.
    {.name = "autoincrement_count_kept",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a INTEGER);",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a INTEGER CHECK (a > 0));",
     .rows = "INSERT INTO t (a) VALUES (1); INSERT INTO t (a) VALUES (2); DELETE FROM t WHERE id = 2;",
     .kept = "SELECT seq FROM sqlite_sequence WHERE name = 't'",
     .keptRows = {"2"}},
    // Tables becoming STRICT or WITHOUT ROWID, and ceasing to be, are rebuilt.
    {.name = "strict_and_without_rowid",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT); CREATE TABLE w (k TEXT PRIMARY KEY, v INTEGER); "
               "CREATE TABLE s (id INTEGER PRIMARY KEY, a TEXT) STRICT;",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT) STRICT; CREATE TABLE w (k TEXT PRIMARY KEY, v INTEGER) "
               "WITHOUT ROWID; CREATE TABLE s (id INTEGER PRIMARY KEY, a TEXT);",
     .rows = "INSERT INTO t VALUES (1, 'x'); INSERT INTO w VALUES ('k', 2); INSERT INTO s VALUES (3, 'y');",
     .kept = "SELECT id || a FROM t UNION ALL SELECT k || v FROM w UNION ALL SELECT id || a FROM s",
     .keptRows = {"1x", "k2", "3y"},
     .alike = "SELECT name || ' ' || strict || ' ' || wr FROM pragma_table_list WHERE name IN ('s', 't', 'w') "
              "ORDER BY 1"},
    // A check, a default and a computed column that end in a line comment, as SQLite keeps their
    // texts: each ends its line in the scripts.
    {.name = "line_comments_end_clauses",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER);",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER CHECK (v > 0 -- positive\n), "
               "w INTEGER DEFAULT (1 -- one\n), x INTEGER GENERATED ALWAYS AS (v * 2 -- twice\n) VIRTUAL);",
     .rows = "INSERT INTO t (id, v) VALUES (1, 2);",
     .kept = "SELECT id || v || w || x FROM t",
     .keptRows = {"1214"}},
    // CR, LF and CR LF inside a default and a check: the script writes them as they are.
    {.name = "line_breaks_in_values",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, b TEXT DEFAULT 'x\ry\nz\r\nw' CHECK (b <> 'p\rq\n'));",
     .alike = "SELECT replace(replace(dflt_value, char(13), '<CR>'), char(10), '<LF>') FROM pragma_table_info('t') "
              "WHERE name = 'b' UNION ALL SELECT instr(sql, 'p' || char(13) || 'q' || char(10) || '''') > 0 "
              "FROM sqlite_master WHERE name = 't'"},
    // A view's column name ending in CR, a trigger's text with a lone CR outside and inside a literal.
    {.name = "line_breaks_in_names_and_code",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT);\n"
               "CREATE VIEW v (\"x\r\", y) AS SELECT id, a FROM t;\n"
               "CREATE TRIGGER tr AFTER INSERT ON t BEGIN\r  SELECT 'a\rb';\nEND;",
     .alike = "SELECT replace(replace(name, char(13), '<CR>'), char(10), '<LF>') FROM pragma_table_info('v') "
              "UNION ALL SELECT instr(sql, 'BEGIN' || char(13) || '  SELECT ''a' || char(13) || 'b'';') > 0 "
              "FROM sqlite_master WHERE name = 'tr'"},
};

INSTANTIATE_TEST_SUITE_P(Steps, SqliteHistory, ::testing::ValuesIn(kSqliteSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
