#include <gtest/gtest.h>

#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/SchemaHistory.h"

// Steps of real schemas' histories on Firebird.
namespace zentaro::testing {
namespace {

class FirebirdHistory : public ::testing::TestWithParam<SchemaStep> {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
        }
    }

    FirebirdPlaces places_;
};

TEST_P(FirebirdHistory, TheOldDatabaseAlteredKeepsItsRowsAndBecomesTheNewOne) {
    ExpectSchemaStep([this](const std::string& suffix) { return places_.Make(suffix); }, GetParam());
}

const SchemaStep kFirebirdSteps[] = {
    {.name = "column_added",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
    // A default set anew and one dropped.
    {.name = "default_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20) DEFAULT 'old', b integer DEFAULT 1);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20) DEFAULT 'new', b integer);",
     .rows = "INSERT INTO t (id) VALUES (1);",
     .kept = "SELECT id || a || b FROM t",
     .keptRows = {"1old1"}},
    // Written as the create script writes them: by their expressions, a descending one as a whole.
    {.name = "expression_indexes_added",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));\n"
               "CREATE INDEX ix_lower ON t COMPUTED BY (lower(a));\n"
               "CREATE DESCENDING INDEX ix_upper ON t COMPUTED BY (upper(a));",
     .rows = "INSERT INTO t VALUES (1, 'X');",
     .kept = "SELECT id || a FROM t WHERE lower(a) = 'x'",
     .keptRows = {"1X"}},
    // A default, a check and a computed column that end in a line comment, as Firebird keeps their
    // texts (the check's with the comment before it): each ends its line in the scripts.
    {.name = "line_comments_end_clauses",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, v integer);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, v integer, w integer DEFAULT 1 -- one\n"
               "CHECK (w >= 0 -- not negative\n), x COMPUTED BY (v * 2 -- twice\n));",
     .rows = "INSERT INTO t (id, v) VALUES (1, 2);",
     .kept = "SELECT id || v || x FROM t",
     .keptRows = {"124"}},
    // LF inside a default and a comment: the script writes them as they are (isql itself gives every
    // CR of its input an LF after it, so a CR cannot come through it).
    {.name = "line_breaks_in_values",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, b varchar(20) DEFAULT 'x\ny\n\nz');\n"
               "COMMENT ON COLUMN t.b IS 'one\ntwo\n\nthree';",
     .alike = "SELECT CAST(REPLACE(REPLACE(RDB$DEFAULT_SOURCE || '|' || RDB$DESCRIPTION, ASCII_CHAR(13), '<CR>'), "
              "ASCII_CHAR(10), '<LF>') AS VARCHAR(200)) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'T' AND "
              "RDB$FIELD_NAME = 'B'"},
    // LF in a table comment and inside a trigger's literal (isql gives a CR an LF after it).
    {.name = "line_breaks_in_table_comment_and_code",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, b varchar(20));\n"
               "COMMENT ON TABLE t IS 'one\ntwo\n\nthree';\n"
               "SET TERM ^ ;\n"
               "CREATE TRIGGER tr FOR t BEFORE INSERT AS BEGIN NEW.b = 'a\nb'; END^\n"
               "SET TERM ; ^",
     .alike = "SELECT CAST(REPLACE(REPLACE(x, ASCII_CHAR(13), '<CR>'), ASCII_CHAR(10), '<LF>') AS VARCHAR(200)) FROM "
              "(SELECT RDB$DESCRIPTION FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T' UNION ALL SELECT "
              "RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TR') v(x) ORDER BY 1"},
};

INSTANTIATE_TEST_SUITE_P(Steps, FirebirdHistory, ::testing::ValuesIn(kFirebirdSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
