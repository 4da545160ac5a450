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
    // Types widened over rows: a text, an integer and a decimal's precision.
    {.name = "types_widened",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), n integer, p numeric(9, 2));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(200), n bigint, p numeric(18, 2));",
     .rows = "INSERT INTO t VALUES (1, 'x''y', 2147483647, 1234567.89);",
     .kept = "SELECT id || '|' || a || '|' || n || '|' || p FROM t",
     .keptRows = {"1|x'y|2147483647|1234567.89"}},
    // A text column narrowed whose rows still fit.
    {.name = "text_narrowed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(200));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .rows = "INSERT INTO t VALUES (1, 'short');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1short"}},
    {.name = "collation_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20) CHARACTER SET UTF8);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20) CHARACTER SET UTF8 COLLATE UNICODE_CI);",
     .rows = "INSERT INTO t VALUES (1, 'Ärger');",
     .kept = "SELECT id || a FROM t WHERE a = 'äRGER'",
     .keptRows = {"1Ärger"}},
    // Texts of their own character set and collation widened, one added: each keeps them.
    {.name = "character_sets_kept",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(4) CHARACTER SET OCTETS, "
               "b varchar(10) CHARACTER SET WIN1252 COLLATE PXW_INTL);",
     .newSql =
         "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(8) CHARACTER SET OCTETS, "
         "b varchar(20) CHARACTER SET WIN1252 COLLATE PXW_INTL, c char(2) CHARACTER SET ISO8859_1 COLLATE DE_DE);",
     .rows = "INSERT INTO t (id, a, b) VALUES (1, x'00ff', 'Grüße');",
     .kept = "SELECT id || ' ' || octet_length(a) || ' ' || b FROM t",
     .keptRows = {"1 2 Grüße"}},
    // A column made NOT NULL with a default, over a row that holds NULL.
    {.name = "not_null_added_with_default",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20) DEFAULT 'none' NOT NULL);",
     .rows = "INSERT INTO t VALUES (1, 'x'); INSERT INTO t VALUES (2, NULL);",
     .kept = "SELECT id || a FROM t ORDER BY id",
     .keptRows = {"1x", "2none"}},
    {.name = "column_dropped_with_its_index",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer);\n"
               "CREATE INDEX ix_t_b ON t (b);\nCREATE INDEX ix_t_ab ON t (a, b);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .rows = "INSERT INTO t VALUES (1, 'x', 2);",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
    {.name = "column_dropped_that_a_view_uses",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer);\n"
               "CREATE VIEW v AS SELECT id, a, b FROM t;",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));\n"
               "CREATE VIEW v AS SELECT id, a FROM t;",
     .rows = "INSERT INTO t VALUES (1, 'x', 2);",
     .kept = "SELECT id || a FROM v",
     .keptRows = {"1x"}},
    {.name = "column_dropped_with_its_foreign_key",
     .oldSql = "CREATE TABLE p (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, pid integer, CONSTRAINT fk_c_p FOREIGN KEY (pid) "
               "REFERENCES p (id));",
     .newSql = "CREATE TABLE p (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY);",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (2, 1);",
     .kept = "SELECT p.id || c.id FROM p, c",
     .keptRows = {"12"}},
    {.name = "primary_key_of_two_columns",
     .oldSql = "CREATE TABLE t (id integer NOT NULL, lang varchar(5) NOT NULL, CONSTRAINT pk_t PRIMARY KEY (id));",
     .newSql =
         "CREATE TABLE t (id integer NOT NULL, lang varchar(5) NOT NULL, CONSTRAINT pk_t PRIMARY KEY (id, lang));",
     .rows = "INSERT INTO t VALUES (1, 'en'); INSERT INTO t VALUES (2, 'de');",
     .kept = "SELECT id || lang FROM t ORDER BY id",
     .keptRows = {"1en", "2de"}},
    // A foreign key over rows that meet it, and one whose actions change.
    {.name = "foreign_key_added_over_rows",
     .oldSql = "CREATE TABLE p (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, pid integer);",
     .newSql = "CREATE TABLE p (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, pid integer, CONSTRAINT fk_c_p FOREIGN KEY (pid) "
               "REFERENCES p (id));",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (2, 1); INSERT INTO c VALUES (3, NULL);",
     .kept = "SELECT c.id || COALESCE(c.pid, '-') FROM c ORDER BY c.id",
     .keptRows = {"21", "3-"}},
    {.name = "foreign_key_actions_changed",
     .oldSql = "CREATE TABLE p (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, pid integer, CONSTRAINT fk_c_p FOREIGN KEY (pid) "
               "REFERENCES p (id));",
     .newSql = "CREATE TABLE p (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, pid integer, CONSTRAINT fk_c_p FOREIGN KEY (pid) "
               "REFERENCES p (id) ON DELETE CASCADE ON UPDATE SET NULL);",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (2, 1);",
     .kept = "SELECT c.id || c.pid FROM c",
     .keptRows = {"21"}},
    {.name = "index_made_unique_and_check_added",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, email varchar(50), age integer);\n"
               "CREATE INDEX ix_t_email ON t (email);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, email varchar(50), age integer, "
               "CONSTRAINT ck_t_age CHECK (age >= 0));\n"
               "CREATE UNIQUE INDEX ix_t_email ON t (email);",
     .rows = "INSERT INTO t VALUES (1, 'a@b', 30); INSERT INTO t VALUES (2, 'c@d', NULL);",
     .kept = "SELECT id || email FROM t ORDER BY id",
     .keptRows = {"1a@b", "2c@d"}},
    // A view and the view upon it redefined, their texts with quotes and non-ASCII letters.
    {.name = "views_redefined",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer);\n"
               "CREATE VIEW v AS SELECT id, a FROM t;\nCREATE VIEW w AS SELECT id FROM v;",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer);\n"
               "CREATE VIEW v (id, a, b) AS SELECT id, a || '''s größe', b\nFROM t\nWHERE b > 0;\n"
               "CREATE VIEW w AS SELECT id, b FROM v;",
     .rows = "INSERT INTO t VALUES (1, 'x', 2); INSERT INTO t VALUES (3, 'y', 0);",
     .kept = "SELECT id || a || b FROM v",
     .keptRows = {"1x's größe2"}},
    {.name = "trigger_and_procedure_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(40));\n"
               "SET TERM ^ ;\n"
               "CREATE TRIGGER tr FOR t BEFORE INSERT AS BEGIN NEW.a = 'old'; END^\n"
               "CREATE PROCEDURE pr (x integer) RETURNS (y integer) AS BEGIN y = x; SUSPEND; END^\n"
               "SET TERM ; ^",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(40));\n"
               "SET TERM ^ ;\n"
               "CREATE TRIGGER tr FOR t ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS\nBEGIN\n"
               "  -- l'été\n  NEW.a = COALESCE(NEW.a, 'it''s ''new''');\nEND^\n"
               "CREATE PROCEDURE pr (x integer, z integer) RETURNS (y bigint) AS\nBEGIN\n"
               "  y = x * z; /* Müller's */\n  SUSPEND;\nEND^\n"
               "SET TERM ; ^",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1old"}},
    // A routine's parameters retyped under a view that reads it and a check that calls it.
    {.name = "routines_retyped_under_their_users",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a integer);\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p (x integer) RETURNS (y integer) AS BEGIN y = x; SUSPEND; END^\n"
               "CREATE FUNCTION f (x integer) RETURNS integer AS BEGIN RETURN x; END^\n"
               "SET TERM ; ^\n"
               "CREATE VIEW v AS SELECT t.id, (SELECT y FROM p(t.a)) AS z FROM t;\n"
               "ALTER TABLE t ADD CONSTRAINT ck_a CHECK (f(a) >= 0);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a integer);\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p (x bigint) RETURNS (y bigint) AS BEGIN y = x + 1; SUSPEND; END^\n"
               "CREATE FUNCTION f (x bigint) RETURNS bigint AS BEGIN RETURN x - 1; END^\n"
               "SET TERM ; ^\n"
               "CREATE VIEW v AS SELECT t.id, (SELECT y FROM p(t.a)) AS z FROM t;\n"
               "ALTER TABLE t ADD CONSTRAINT ck_a CHECK (f(a) >= 0);",
     .rows = "INSERT INTO t VALUES (1, 5);",
     .kept = "SELECT id || '|' || z FROM v",
     .keptRows = {"1|6"}},
    // A routine dropped that a kept one called, and a routine calling itself, changed.
    {.name = "called_routine_dropped_and_recursive_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a integer);\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE inner_p (x integer) RETURNS (y integer) AS BEGIN y = x; SUSPEND; END^\n"
               "CREATE PROCEDURE outer_p (x integer) RETURNS (y integer) AS BEGIN "
               "SELECT y FROM inner_p(:x) INTO :y; SUSPEND; END^\n"
               "CREATE FUNCTION fact (n integer) RETURNS integer AS BEGIN "
               "IF (n <= 1) THEN RETURN 1; RETURN n * fact(n - 1); END^\n"
               "SET TERM ; ^",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a integer);\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE outer_p (x integer) RETURNS (y integer) AS BEGIN y = x * 2; SUSPEND; END^\n"
               "CREATE FUNCTION fact (n bigint) RETURNS bigint AS BEGIN "
               "IF (n <= 1) THEN RETURN 1; RETURN n * fact(n - 1); END^\n"
               "SET TERM ; ^",
     .rows = "INSERT INTO t VALUES (1, 5);",
     .kept = "SELECT (SELECT y FROM outer_p(3)) || '|' || fact(5) FROM rdb$database",
     .keptRows = {"6|120"}},
    // A domain's type widened, its default and check changed; the column upon it keeps its rows.
    {.name = "domain_changed",
     .oldSql = "CREATE DOMAIN d_name AS varchar(20) DEFAULT 'a' CHECK (VALUE <> '');\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_name);",
     .newSql = "CREATE DOMAIN d_name AS varchar(60) DEFAULT 'b' CHECK (VALUE <> '' AND VALUE <> 'x');\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_name);",
     .rows = "INSERT INTO t VALUES (1, 'Zoë');",
     .kept = "SELECT id || n FROM t",
     .keptRows = {"1Zoë"}},
    // A domain added with its own character set, collation and NOT NULL, and a column upon it over rows.
    {.name = "domain_added_with_charset_collation_not_null",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE DOMAIN d_code AS varchar(10) CHARACTER SET ISO8859_1 DEFAULT 'é' NOT NULL "
               "COLLATE FR_FR;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), c d_code);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a || c FROM t",
     .keptRows = {"1xé"}},
    // A domain with its own character set widened in place; a column upon a domain given a collation
    // of its own; a domain that procedures' parameters take widened under them.
    {.name = "domain_with_charset_widened",
     .oldSql = "CREATE DOMAIN d_w AS varchar(10) CHARACTER SET WIN1250;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_w);",
     .newSql = "CREATE DOMAIN d_w AS varchar(30) CHARACTER SET WIN1250;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_w);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || n FROM t",
     .keptRows = {"1x"}},
    {.name = "column_on_domain_collated",
     .oldSql = "CREATE DOMAIN d_u AS varchar(10) CHARACTER SET UTF8;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_u);",
     .newSql = "CREATE DOMAIN d_u AS varchar(10) CHARACTER SET UTF8;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_u COLLATE UNICODE_CI);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || n FROM t",
     .keptRows = {"1x"}},
    {.name = "domain_of_procedure_parameters_widened",
     .oldSql = "CREATE DOMAIN d_p AS varchar(10);\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_p);\n"
               "SET TERM ^ ;\nCREATE PROCEDURE p (x d_p) RETURNS (y d_p) AS BEGIN y = x; SUSPEND; END^\nSET TERM ; ^",
     .newSql = "CREATE DOMAIN d_p AS varchar(40);\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_p);\n"
               "SET TERM ^ ;\nCREATE PROCEDURE p (x d_p) RETURNS (y d_p) AS BEGIN y = x; SUSPEND; END^\nSET TERM ; ^",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || n FROM t",
     .keptRows = {"1x"}},
    // Text blobs of another character set, a widened column keeping its own, a text blob added.
    {.name = "text_blob_charset_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, b BLOB SUB_TYPE TEXT CHARACTER SET WIN1250, "
               "v varchar(10) CHARACTER SET WIN1250);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, b BLOB SUB_TYPE TEXT CHARACTER SET UTF8, "
               "v varchar(20) CHARACTER SET WIN1250, w BLOB SUB_TYPE TEXT CHARACTER SET WIN1250);",
     .rows = "INSERT INTO t VALUES (1, 'x', 'y');",
     .kept = "SELECT id || CAST(b AS varchar(10)) || v FROM t",
     .keptRows = {"1xy"}},
    // A column with a collation widened in place under a computed column that reads it, keeping its
    // collation.
    {.name = "collated_column_widened_under_computed_column",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(10) CHARACTER SET WIN1252 COLLATE PXW_INTL, "
               "c COMPUTED BY (a || '!'));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20) CHARACTER SET WIN1252 COLLATE PXW_INTL, "
               "c COMPUTED BY (a || '!'));",
     .rows = "INSERT INTO t (id, a) VALUES (1, 'x');",
     .kept = "SELECT id || c FROM t",
     .keptRows = {"1x!"}},
    // Domains that change but for their type: a collation (over an indexed column), NOT NULL added
    // with a default over a NULL row, NOT NULL dropped.
    {.name = "domain_collation_and_not_null_changed",
     .oldSql = "CREATE DOMAIN d_code AS varchar(10) CHARACTER SET ISO8859_1 COLLATE FR_FR;\n"
               "CREATE DOMAIN d_qty AS integer DEFAULT 0;\nCREATE DOMAIN d_note AS varchar(20) NOT NULL;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, c d_code, q d_qty, n d_note);\n"
               "CREATE INDEX ix_t_c ON t (c);",
     .newSql = "CREATE DOMAIN d_code AS varchar(10) CHARACTER SET ISO8859_1 COLLATE DE_DE;\n"
               "CREATE DOMAIN d_qty AS integer DEFAULT 0 NOT NULL;\nCREATE DOMAIN d_note AS varchar(20);\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, c d_code, q d_qty, n d_note);\n"
               "CREATE INDEX ix_t_c ON t (c);",
     .rows = "INSERT INTO t VALUES (1, 'é', NULL, 'x');",
     .kept = "SELECT id || c || q || n FROM t",
     .keptRows = {"1é0x"},
     .scriptLacks = {"becomes NOT NULL"}},
    // Domains whose type changes under a collation, kept or changed, over rows: each is made anew
    // beside the old one and its columns are moved onto it.
    {.name = "collated_domains_retyped",
     .oldSql = "CREATE DOMAIN d_keep AS varchar(10) CHARACTER SET WIN1252 COLLATE PXW_INTL;\n"
               "CREATE DOMAIN d_move AS varchar(10) CHARACTER SET ISO8859_1 COLLATE FR_FR;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, k d_keep, m d_move);",
     .newSql = "CREATE DOMAIN d_keep AS varchar(40) CHARACTER SET WIN1252 COLLATE PXW_INTL;\n"
               "CREATE DOMAIN d_move AS varchar(30) CHARACTER SET ISO8859_1 COLLATE DE_DE;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, k d_keep, m d_move);",
     .rows = "INSERT INTO t VALUES (1, 'Grüße', 'é');",
     .kept = "SELECT id || k || m FROM t",
     .keptRows = {"1Grüßeé"},
     .scriptLacks = {"by hand"}},
    // A domain recollated that a procedure's parameters and variable, a changed procedure's parameter
    // and a trigger's variable take: they keep it from going while it is made anew, and stand on it
    // again after.
    {.name = "recollated_domain_under_procedure_and_trigger",
     .oldSql = "CREATE DOMAIN d_c AS varchar(10) CHARACTER SET UTF8 COLLATE UNICODE;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, c d_c);\nSET TERM ^ ;\n"
               "CREATE PROCEDURE p (x d_c) RETURNS (y TYPE OF d_c) AS DECLARE VARIABLE v d_c; BEGIN v = x; y = v; "
               "SUSPEND; END^\n"
               "CREATE PROCEDURE p2 (x TYPE OF d_c) RETURNS (y varchar(20)) AS BEGIN y = x; SUSPEND; END^\n"
               "CREATE TRIGGER tr FOR t BEFORE INSERT AS DECLARE VARIABLE w TYPE OF d_c; BEGIN w = NEW.c; NEW.c = w; "
               "END^\nSET TERM ; ^",
     .newSql = "CREATE DOMAIN d_c AS varchar(10) CHARACTER SET UTF8 COLLATE UNICODE_CI;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, c d_c);\nSET TERM ^ ;\n"
               "CREATE PROCEDURE p (x d_c) RETURNS (y TYPE OF d_c) AS DECLARE VARIABLE v d_c; BEGIN v = x; y = v; "
               "SUSPEND; END^\n"
               "CREATE PROCEDURE p2 (x TYPE OF d_c) RETURNS (y varchar(20)) AS BEGIN y = x || '!'; SUSPEND; END^\n"
               "CREATE TRIGGER tr FOR t BEFORE INSERT AS DECLARE VARIABLE w TYPE OF d_c; BEGIN w = NEW.c; NEW.c = w; "
               "END^\nSET TERM ; ^",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT t.id || t.c || p.y || q.y FROM t, p('Y') p, p2('z') q WHERE t.c = 'X'",
     .keptRows = {"1xYz!"},
     .alike =
         "SELECT TRIM(RDB$PROCEDURE_NAME) || ' ' || TRIM(RDB$PARAMETER_NAME) || ' ' || IIF(RDB$FIELD_SOURCE STARTING "
         "WITH 'RDB$', '-', TRIM(RDB$FIELD_SOURCE)) FROM "
         "RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME IN ('P', 'P2') ORDER BY 1"},
    // A column added over rows on a NOT NULL domain with a default: Firebird gives the rows the default.
    {.name = "column_added_on_a_not_null_domain_with_default",
     .oldSql = "CREATE DOMAIN d_flag AS smallint DEFAULT 1 NOT NULL;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE DOMAIN d_flag AS smallint DEFAULT 1 NOT NULL;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), f d_flag);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a || f FROM t",
     .keptRows = {"1x1"},
     .scriptLacks = {"NOT NULL without a default"}},
    // An identity column added to a table holding rows, which a foreign key references: Firebird
    // refuses it in place; the rows are numbered.
    {.name = "identity_column_added_over_rows",
     .oldSql = "CREATE TABLE t (code varchar(5) NOT NULL PRIMARY KEY, a varchar(20));\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, code varchar(5) REFERENCES t (code));",
     .newSql = "CREATE TABLE t (code varchar(5) NOT NULL PRIMARY KEY, a varchar(20), "
               "id integer GENERATED BY DEFAULT AS IDENTITY);\n"
               "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, code varchar(5) REFERENCES t (code));",
     .rows = "INSERT INTO t VALUES ('a', 'x'); INSERT INTO t VALUES ('b', 'y'); INSERT INTO c VALUES (1, 'b');",
     .kept = "SELECT COUNT(DISTINCT t.id) || ' ' || MIN(t.id) || ' ' || MAX(t.id) || ' ' || MAX(c.code) FROM t "
             "LEFT JOIN c ON c.code = t.code",
     .keptRows = {"2 1 2 b"}},
    // The same over a key of two columns that two unnamed foreign keys reference, one of them cascading
    // deletes, and a view and a trigger on the rebuilt table.
    {.name = "identity_column_added_under_keys_view_and_trigger",
     .oldSql =
         "CREATE TABLE t (k1 integer NOT NULL, k2 integer NOT NULL, a varchar(20), PRIMARY KEY (k1, k2));\n"
         "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, x integer, y integer, p integer, q integer, "
         "FOREIGN KEY (x, y) REFERENCES t (k1, k2) ON DELETE CASCADE, FOREIGN KEY (p, q) REFERENCES t (k1, k2));\n"
         "CREATE VIEW v AS SELECT k1, k2, a FROM t;\n"
         "SET TERM ^ ;\n"
         "CREATE TRIGGER t_bi FOR t BEFORE INSERT AS BEGIN NEW.a = COALESCE(NEW.a, 'none'); END^\n"
         "SET TERM ; ^",
     .newSql =
         "CREATE TABLE t (k1 integer NOT NULL, k2 integer NOT NULL, a varchar(20), "
         "id integer GENERATED BY DEFAULT AS IDENTITY, PRIMARY KEY (k1, k2));\n"
         "CREATE TABLE c (id integer NOT NULL PRIMARY KEY, x integer, y integer, p integer, q integer, "
         "FOREIGN KEY (x, y) REFERENCES t (k1, k2) ON DELETE CASCADE, FOREIGN KEY (p, q) REFERENCES t (k1, k2));\n"
         "CREATE VIEW v AS SELECT k1, k2, a FROM t;\n"
         "SET TERM ^ ;\n"
         "CREATE TRIGGER t_bi FOR t BEFORE INSERT AS BEGIN NEW.a = COALESCE(NEW.a, 'none'); END^\n"
         "SET TERM ; ^",
     .rows = "INSERT INTO t VALUES (1, 1, 'x'); INSERT INTO t VALUES (1, 2, 'y'); "
             "INSERT INTO c VALUES (1, 1, 1, 1, 2); INSERT INTO c VALUES (2, 1, 2, NULL, NULL);",
     .kept = "SELECT (SELECT COUNT(DISTINCT id) FROM t) || ' ' || (SELECT COUNT(*) FROM v) || ' ' || "
             "(SELECT COUNT(*) FROM c WHERE x = 1) FROM RDB$DATABASE",
     .keptRows = {"2 2 2"}},
    // Two domains given another collation in one script, the table upon them rebuilt for a new
    // identity column in the same script.
    {.name = "two_domains_recollated_under_a_rebuilt_table",
     .oldSql = "CREATE DOMAIN d_name AS varchar(20) CHARACTER SET UTF8 COLLATE UNICODE;\n"
               "CREATE DOMAIN d_code AS varchar(5) CHARACTER SET UTF8 NOT NULL COLLATE UNICODE;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_name, c d_code);",
     .newSql = "CREATE DOMAIN d_name AS varchar(20) CHARACTER SET UTF8 COLLATE UNICODE_CI;\n"
               "CREATE DOMAIN d_code AS varchar(5) CHARACTER SET UTF8 NOT NULL COLLATE UNICODE_CI;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n d_name, c d_code, "
               "k integer GENERATED BY DEFAULT AS IDENTITY);",
     .rows = "INSERT INTO t VALUES (1, 'Ab', 'X'); INSERT INTO t VALUES (2, NULL, 'y');",
     .kept = "SELECT COUNT(*) || ' ' || COUNT(DISTINCT k) FROM t WHERE n = 'AB' AND c = 'x' OR c = 'Y'",
     .keptRows = {"2 2"}},
    // Indexes whose comments alone change, one of a quoted mixed-case name and one folded: both stay.
    {.name = "index_comments_of_quoted_and_folded_names_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer);\n"
               "CREATE INDEX \"Ix_A\" ON t (a);\nCREATE INDEX ix_b ON t (b);\n"
               "COMMENT ON INDEX \"Ix_A\" IS 'old a';\nCOMMENT ON INDEX ix_b IS 'old b';",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer);\n"
               "CREATE INDEX \"Ix_A\" ON t (a);\nCREATE INDEX ix_b ON t (b);\n"
               "COMMENT ON INDEX \"Ix_A\" IS 'new a';\nCOMMENT ON INDEX ix_b IS 'new b';",
     .rows = "INSERT INTO t VALUES (1, 'x', 2);",
     .kept = "SELECT TRIM(RDB$INDEX_NAME) || ' ' || CAST(RDB$DESCRIPTION AS varchar(20)) FROM RDB$INDICES "
             "WHERE RDB$RELATION_NAME = 'T' AND RDB$DESCRIPTION IS NOT NULL ORDER BY 1",
     .keptRows = {"IX_B new b", "Ix_A new a"},
     .scriptLacks = {"DROP INDEX"}},
    // Sequences: one given a new increment keeps the value the rows used, one is added, one dropped.
    {.name = "sequences_keep_their_values",
     .oldSql = "CREATE SEQUENCE s_keep;\nCREATE SEQUENCE s_gone;\nCREATE TABLE t (id integer NOT NULL PRIMARY KEY);",
     .newSql = "CREATE SEQUENCE s_keep INCREMENT BY 10;\nCREATE SEQUENCE s_new;\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY);\nSELECT GEN_ID(s_keep, 41) FROM RDB$DATABASE;",
     .rows = "INSERT INTO t VALUES (GEN_ID(s_keep, 41));",
     .kept = "SELECT GEN_ID(s_keep, 0) || ' ' || id FROM t",
     .keptRows = {"41 41"}},
    {.name = "computed_column_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, q integer, p numeric(9, 2), "
               "total COMPUTED BY (q * p));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, q integer, p numeric(9, 2), "
               "total COMPUTED BY (q * p * 2), label COMPUTED BY ('n°' || id));",
     .rows = "INSERT INTO t VALUES (1, 3, 1.5);",
     .kept = "SELECT id || ' ' || total FROM t",
     .keptRows = {"1 9.00"}},
    // Text blobs added, and a text blob's rows with quotes, non-ASCII letters and LF kept.
    {.name = "text_blob_columns",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, body BLOB SUB_TYPE TEXT);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, body BLOB SUB_TYPE TEXT, "
               "note BLOB SUB_TYPE 1 SEGMENT SIZE 80, raw BLOB SUB_TYPE 0);",
     .rows = "INSERT INTO t (id, body) VALUES (1, 'l''été\nçà');",
     .kept = "SELECT CAST(id || body AS varchar(40)) FROM t",
     .keptRows = {"1l'été", "çà"}},
    // Descriptions changed and removed, with quotes, non-ASCII letters and LF.
    {.name = "descriptions_changed_and_removed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));\n"
               "COMMENT ON TABLE t IS 'old';\nCOMMENT ON COLUMN t.a IS 'gone';\nCOMMENT ON COLUMN t.id IS 'key';",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));\n"
               "COMMENT ON TABLE t IS 'the ''new'' one:\nGrüße';\nCOMMENT ON COLUMN t.id IS 'key';",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
    // A table with an identity column and rows gains a column; a new table with one.
    {.name = "identity_columns",
     .oldSql = "CREATE TABLE t (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, a varchar(20), b integer);\n"
               "CREATE TABLE u (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, code varchar(5));",
     .rows = "INSERT INTO t (a) VALUES ('x'); INSERT INTO t (a) VALUES ('y');",
     .kept = "SELECT id || a FROM t ORDER BY id",
     .keptRows = {"1x", "2y"}},
    // Columns a view reads, one widened and one narrowed: the view stays over them.
    {.name = "columns_under_a_view_retyped",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b varchar(200));\n"
               "CREATE VIEW v AS SELECT id, a, b FROM t;",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(100), b varchar(20));\n"
               "CREATE VIEW v AS SELECT id, a, b FROM t;",
     .rows = "INSERT INTO t VALUES (1, 'x', 'y');",
     .kept = "SELECT id || a || b FROM v",
     .keptRows = {"1xy"}},
    // An exception's message changed, and a procedure a trigger calls given a new body: the trigger stays.
    {.name = "exception_and_called_procedure_changed",
     .oldSql = "CREATE EXCEPTION e_bad 'old message';\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(40));\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p_norm (x varchar(40)) RETURNS (y varchar(40)) AS BEGIN y = x; END^\n"
               "CREATE TRIGGER tr FOR t BEFORE INSERT AS BEGIN\n"
               "  IF (NEW.a = '') THEN EXCEPTION e_bad;\n"
               "  EXECUTE PROCEDURE p_norm NEW.a RETURNING_VALUES NEW.a;\nEND^\n"
               "SET TERM ; ^",
     .newSql = "CREATE EXCEPTION e_bad 'it''s bad: Größe';\n"
               "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(40));\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p_norm (x varchar(40)) RETURNS (y varchar(40)) AS BEGIN y = upper(trim(x)); END^\n"
               "CREATE TRIGGER tr FOR t BEFORE INSERT AS BEGIN\n"
               "  IF (NEW.a = '') THEN EXCEPTION e_bad;\n"
               "  EXECUTE PROCEDURE p_norm NEW.a RETURNING_VALUES NEW.a;\nEND^\n"
               "SET TERM ; ^",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
    // A selectable procedure a view reads given a new parameter and a new output, and the view with it.
    {.name = "selectable_procedure_under_a_view_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p_rows RETURNS (id integer, a varchar(20)) AS BEGIN\n"
               "  FOR SELECT id, a FROM t INTO :id, :a DO SUSPEND;\nEND^\n"
               "SET TERM ; ^\n"
               "CREATE VIEW v AS SELECT id, a FROM p_rows;",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p_rows (least integer) RETURNS (id integer, a varchar(20), n integer) AS BEGIN\n"
               "  FOR SELECT id, a, char_length(a) FROM t WHERE id >= :least INTO :id, :a, :n DO SUSPEND;\nEND^\n"
               "SET TERM ; ^\n"
               "CREATE VIEW v AS SELECT id, a, n FROM p_rows(0);",
     .rows = "INSERT INTO t VALUES (1, 'xy');",
     .kept = "SELECT id || a || n FROM v",
     .keptRows = {"1xy2"}},
    // A view's column list changed, a view upon it too; an expression index over a computed column
    // whose expression changes finds the rows by their new values.
    {.name = "view_columns_and_indexed_computed_column_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), total COMPUTED BY (id * 2));\n"
               "CREATE INDEX ix_t_total ON t COMPUTED BY (total + 1);\n"
               "CREATE VIEW v (k, name) AS SELECT id, a FROM t;\nCREATE VIEW w AS SELECT k FROM v;",
     .newSql =
         "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), total COMPUTED BY (id * 3));\n"
         "CREATE INDEX ix_t_total ON t COMPUTED BY (total + 1);\n"
         "CREATE VIEW v (k, label, total) AS SELECT id, a, total FROM t;\nCREATE VIEW w AS SELECT k, total FROM v;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT k || label || total FROM v WHERE total + 1 = 4",
     .keptRows = {"1x3"}},
    // A text column under a computed column becomes an integer over rows, which Firebird cannot
    // convert in place.
    {.name = "column_under_computed_column_retyped",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(10), c COMPUTED BY (a || '!'));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a integer, c COMPUTED BY (a || '!'));",
     .rows = "INSERT INTO t (id, a) VALUES (1, '12');",
     .kept = "SELECT id || ' ' || (a + 1) || ' ' || c FROM t",
     .keptRows = {"1 13 12!"}},
    // A view whose text ends in a line comment, read and made again, and one changed to end so: the
    // terminator follows the comment.
    {.name = "view_ending_in_a_line_comment",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY);\nCREATE VIEW v AS SELECT id FROM t -- the ids\n;"},
    {.name = "views_changed_to_end_in_a_line_comment",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY);\nCREATE VIEW v AS SELECT id FROM t;\n"
               "CREATE VIEW w AS SELECT id FROM t;",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY);\nCREATE VIEW v AS SELECT id FROM t -- the ids\n;\n"
               "CREATE VIEW w AS SELECT id + 1 AS id FROM t -- one more\n;",
     .rows = "INSERT INTO t VALUES (1);",
     .kept = "SELECT v.id || ' ' || w.id FROM v JOIN w ON w.id = v.id + 1",
     .keptRows = {"1 2"}},
    // A procedure changed and a trigger added whose literals hold the script's terminator and a SET
    // TERM line.
    {.name = "routines_with_terminators_in_literals",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, note varchar(40));\nSET TERM # ;\n"
               "CREATE PROCEDURE p RETURNS (r varchar(40)) AS BEGIN r = 'old'; SUSPEND; END#\nSET TERM ; #",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, note varchar(40));\nSET TERM # ;\n"
               "CREATE PROCEDURE p RETURNS (r varchar(40)) AS BEGIN r = 'a ^ b'; SUSPEND; END#\n"
               "CREATE TRIGGER tr FOR t BEFORE INSERT AS BEGIN NEW.note = NEW.note || '\nSET TERM ; ^\n'; END#\n"
               "SET TERM ; #",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT r FROM p",
     .keptRows = {"a ^ b"}},

    // Names and places the server gave, read again after a change.
    // A column dropped from the middle of a table leaves a gap in the positions: read again, the
    // columns stand in their places as in a table made fresh.
    {.name = "middle_column_dropped_beside_another_table",
     .oldSql = "CREATE TABLE a (id integer NOT NULL PRIMARY KEY, x integer, y integer);\n"
               "CREATE TABLE b (id integer NOT NULL PRIMARY KEY, p integer, q integer);",
     .newSql = "CREATE TABLE a (id integer NOT NULL PRIMARY KEY, y integer);\n"
               "CREATE TABLE b (id integer NOT NULL PRIMARY KEY, p integer, q integer);",
     .rows = "INSERT INTO a VALUES (1, 2, 3);",
     .kept = "SELECT id || ' ' || y FROM a",
     .keptRows = {"1 3"}},

    // Histories of everyday schemas: index columns reordered, a unique constraint made a unique index,
    // a check changed, NOT NULL over rows all set, a table split in two.
    {.name = "index_reordered_and_unique_made_an_index",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer, email varchar(50), "
               "CONSTRAINT uq_t_email UNIQUE (email));\nCREATE INDEX ix_t_ab ON t (a, b);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b integer, email varchar(50));\n"
               "CREATE INDEX ix_t_ab ON t (b, a);\nCREATE UNIQUE INDEX ux_t_email ON t (email);",
     .rows = "INSERT INTO t VALUES (1, 'x', 2, 'a@b'); INSERT INTO t VALUES (2, 'y', 3, NULL);",
     .kept = "SELECT id || a || b || COALESCE(email, '-') FROM t ORDER BY id",
     .keptRows = {"1x2a@b", "2y3-"}},
    {.name = "check_changed_and_not_null_added_over_set_rows",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n integer, a varchar(20), "
               "CONSTRAINT ck_t_n CHECK (n > 0));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, n integer NOT NULL, a varchar(20) NOT NULL, "
               "CONSTRAINT ck_t_n CHECK (n >= 0 AND n < 100));",
     .rows = "INSERT INTO t VALUES (1, 5, 'x'); INSERT INTO t VALUES (2, 7, '');",
     .kept = "SELECT id || ':' || n || ':' || a FROM t ORDER BY id",
     .keptRows = {"1:5:x", "2:7:"}},
    {.name = "table_split_in_two",
     .oldSql = "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40) NOT NULL, "
               "street varchar(40), city varchar(40));",
     .newSql = "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40) NOT NULL);\n"
               "CREATE TABLE address (customer_id integer NOT NULL PRIMARY KEY, street varchar(40), city varchar(40), "
               "CONSTRAINT fk_address_customer FOREIGN KEY (customer_id) REFERENCES customer (id) ON DELETE CASCADE);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', 'Main St', 'Oslo');",
     .kept = "SELECT id || name FROM customer",
     .keptRows = {"1Ann"}},
    // A key widened under the foreign key and the view that use it, a check over the widened column:
    // the key's two columns both take their new type before it comes again.
    {.name = "referenced_key_widened_under_a_view",
     .oldSql = "CREATE TABLE pa (id integer NOT NULL PRIMARY KEY, n smallint, CONSTRAINT ck_pa_n CHECK (n > 0));\n"
               "CREATE TABLE ch (id integer NOT NULL PRIMARY KEY, pid integer, "
               "CONSTRAINT fk_ch_pa FOREIGN KEY (pid) REFERENCES pa (id));\n"
               "CREATE VIEW v AS SELECT ch.id, pa.id AS pid, pa.n FROM ch JOIN pa ON pa.id = ch.pid;",
     .newSql = "CREATE TABLE pa (id bigint NOT NULL PRIMARY KEY, n integer, CONSTRAINT ck_pa_n CHECK (n > 0));\n"
               "CREATE TABLE ch (id integer NOT NULL PRIMARY KEY, pid bigint, "
               "CONSTRAINT fk_ch_pa FOREIGN KEY (pid) REFERENCES pa (id));\n"
               "CREATE VIEW v AS SELECT ch.id, pa.id AS pid, pa.n FROM ch JOIN pa ON pa.id = ch.pid;",
     .rows = "INSERT INTO pa VALUES (1, 5); INSERT INTO ch VALUES (2, 1);",
     .kept = "SELECT id || ':' || pid || ':' || n FROM v",
     .keptRows = {"2:1:5"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, FirebirdHistory, ::testing::ValuesIn(kFirebirdSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Views whose last line ends in a line comment after a quote the line does not open: a literal begun on
// a line before, a quote inside a block comment. Generators' values.
namespace zentaro::testing {
namespace {

const SchemaStep kFirebirdCommentEndSteps[] = {
    {.name = "view_ending_in_a_line_comment_after_quotes",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE VIEW v (id, note) AS SELECT id, 'one\ntwo' FROM t -- the ids\n;\n"
               "CREATE VIEW w AS SELECT id FROM t /* it's */ -- the ids\n;"},
    // A generator counting down that the newer schema has moved on downwards goes on from there.
    {.name = "descending_generator_moved_on",
     .oldSql = "CREATE SEQUENCE d START WITH 1000 INCREMENT BY -1;\nSET GENERATOR d TO 900;",
     .newSql = "CREATE SEQUENCE d START WITH 1000 INCREMENT BY -1;\nSET GENERATOR d TO 500;",
     .kept = "SELECT GEN_ID(d, -1) FROM RDB$DATABASE",
     .keptRows = {"499"}},
};

INSTANTIATE_TEST_SUITE_P(CommentEnds, FirebirdHistory, ::testing::ValuesIn(kFirebirdCommentEndSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Letter case inside literals: the server stores a default's and a check's text as written.
namespace zentaro::testing {
namespace {

const SchemaStep kFirebirdLiteralCaseSteps[] = {
    {.name = "literal_letter_case_changed",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, code varchar(10) DEFAULT 'ABC' CONSTRAINT ck_code "
               "CHECK (code <> 'X'));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, code varchar(10) DEFAULT 'abc' CONSTRAINT ck_code "
               "CHECK (code <> 'x'));",
     .rows = "INSERT INTO t (id) VALUES (1);\nCOMMIT;",
     .kept = "SELECT CAST(f.RDB$DEFAULT_SOURCE AS VARCHAR(100)) FROM RDB$RELATION_FIELDS f "
             "WHERE f.RDB$RELATION_NAME = 'T' AND f.RDB$FIELD_NAME = 'CODE'",
     .keptRows = {"DEFAULT 'abc'"}},
};

INSTANTIATE_TEST_SUITE_P(LiteralCase, FirebirdHistory, ::testing::ValuesIn(kFirebirdLiteralCaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Designed models met again by the alter script: views in making order, texts of every kind.
namespace zentaro::testing {
namespace {

const SchemaStep kFirebirdDesignedSteps[] = {
    // Views made together, one reading another that sorts after it.
    {.name = "views_made_over_one_another",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a integer);",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a integer);\n"
               "CREATE VIEW z_base AS SELECT id, a FROM t;\nCREATE VIEW m_mid AS SELECT id, a FROM z_base;\n"
               "CREATE VIEW a_top AS SELECT id FROM m_mid;",
     .rows = "INSERT INTO t VALUES (1, 2);\nCOMMIT;",
     .kept = "SELECT id FROM a_top",
     .keptRows = {"1"}},
    // Comments of quotes, backslashes, line breaks, letters beyond ASCII and emoji, kept as written.
    {.name = "comments_changed_to_every_kind",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, note varchar(5));\nCOMMENT ON TABLE t IS 'b';",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, note varchar(5));\n"
               "COMMENT ON TABLE t IS '\xF0\x9F\x98\x80  ';\nCOMMENT ON COLUMN t.id IS 'it''s a \\ back';\n"
               "COMMENT ON COLUMN t.note IS 'one\ntwo: \xC3\xBC\xC3\x9F \xF0\x9F\x98\x80';",
     .rows = "INSERT INTO t VALUES (1, 'x');\nCOMMIT;",
     .kept = "SELECT id || note FROM t",
     .keptRows = {"1x"}},
};

INSTANTIATE_TEST_SUITE_P(Designed, FirebirdHistory, ::testing::ValuesIn(kFirebirdDesignedSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Steps from the histories of shops, forums and business schemas, one migration at a time.
namespace zentaro::testing {
namespace {

const SchemaStep kFirebirdMigrationSteps[] = {
    // A column renamed under the view, the index and the foreign key that use it: the renamed column is
    // new to the comparison, the other rows stay.
    {.name = "column_renamed_under_view_index_and_fk",
     .oldSql = "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40));\n"
               "CREATE TABLE orders (id integer NOT NULL PRIMARY KEY, cust integer, placed date, "
               "CONSTRAINT fk_orders_customer FOREIGN KEY (cust) REFERENCES customer (id));\n"
               "CREATE INDEX ix_orders_placed ON orders (placed);\n"
               "CREATE VIEW v_orders AS SELECT o.id, o.cust, o.placed, c.name FROM orders o "
               "JOIN customer c ON c.id = o.cust;",
     .newSql = "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40));\n"
               "CREATE TABLE orders (id integer NOT NULL PRIMARY KEY, customer_id integer, placed_on date, "
               "CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customer (id));\n"
               "CREATE INDEX ix_orders_placed ON orders (placed_on);\n"
               "CREATE VIEW v_orders AS SELECT o.id, o.customer_id, o.placed_on, c.name FROM orders o "
               "JOIN customer c ON c.id = o.customer_id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann'); INSERT INTO orders VALUES (10, 1, '2024-03-01');",
     .kept = "SELECT c.id || c.name || ' ' || o.id || COALESCE(o.customer_id, '-') FROM customer c, orders o",
     .keptRows = {"1Ann 10-"}},
    // A status added NOT NULL with a default over rows, a date's literal default made CURRENT_TIMESTAMP
    // and the column NOT NULL over a row that holds NULL, a default of the user added.
    {.name = "status_added_and_default_made_current_timestamp",
     .oldSql = "CREATE TABLE post (id integer NOT NULL PRIMARY KEY, title varchar(80) NOT NULL, "
               "created timestamp DEFAULT '2000-01-01 00:00:00');",
     .newSql = "CREATE TABLE post (id integer NOT NULL PRIMARY KEY, title varchar(80) NOT NULL, "
               "created timestamp DEFAULT CURRENT_TIMESTAMP NOT NULL, status varchar(10) DEFAULT 'draft' NOT NULL, "
               "author varchar(63) DEFAULT CURRENT_USER);",
     .rows = "INSERT INTO post (id, title) VALUES (1, 'Hello'); INSERT INTO post VALUES (2, 'Old', NULL);",
     .kept = "SELECT id || status || IIF(created IS NULL, '-', '+') FROM post ORDER BY id",
     .keptRows = {"1draft+", "2draft+"}},
    // Types narrowed whose rows fit, one of them indexed: Firebird narrows none of them in place.
    {.name = "types_narrowed_over_rows_that_fit",
     .oldSql = "CREATE TABLE item (id bigint NOT NULL PRIMARY KEY, qty bigint, price numeric(18, 4), "
               "sku varchar(40));\nCREATE INDEX ix_item_sku ON item (sku);",
     .newSql = "CREATE TABLE item (id bigint NOT NULL PRIMARY KEY, qty integer, price numeric(9, 2), "
               "sku varchar(12));\nCREATE INDEX ix_item_sku ON item (sku);",
     .rows = "INSERT INTO item VALUES (1, 5, 12.5, 'A-1'); INSERT INTO item VALUES (2, NULL, NULL, NULL);",
     .kept = "SELECT id || ':' || COALESCE(qty, '-') || ':' || COALESCE(price, '-') || ':' || COALESCE(sku, '-') "
             "FROM item ORDER BY id",
     .keptRows = {"1:5:12.50:A-1", "2:-:-:-"}},
    // A link table's key of two columns turned round, and the foreign key that references it with it.
    {.name = "composite_key_reordered_under_its_foreign_key",
     .oldSql = "CREATE TABLE product_tag (product_id integer NOT NULL, tag_id integer NOT NULL, "
               "CONSTRAINT pk_product_tag PRIMARY KEY (product_id, tag_id));\n"
               "CREATE TABLE tag_vote (id integer NOT NULL PRIMARY KEY, product_id integer, tag_id integer, "
               "CONSTRAINT fk_vote_pt FOREIGN KEY (product_id, tag_id) REFERENCES product_tag (product_id, tag_id));",
     .newSql = "CREATE TABLE product_tag (product_id integer NOT NULL, tag_id integer NOT NULL, "
               "CONSTRAINT pk_product_tag PRIMARY KEY (tag_id, product_id));\n"
               "CREATE TABLE tag_vote (id integer NOT NULL PRIMARY KEY, product_id integer, tag_id integer, "
               "CONSTRAINT fk_vote_pt FOREIGN KEY (tag_id, product_id) REFERENCES product_tag (tag_id, product_id));",
     .rows = "INSERT INTO product_tag VALUES (1, 2); INSERT INTO tag_vote VALUES (1, 1, 2);",
     .kept = "SELECT v.id || ':' || p.product_id || ':' || p.tag_id FROM tag_vote v JOIN product_tag p "
             "ON p.product_id = v.product_id AND p.tag_id = v.tag_id",
     .keptRows = {"1:1:2"},
     .alike = "SELECT TRIM(s.RDB$INDEX_NAME) || ' ' || s.RDB$FIELD_POSITION || ' ' || TRIM(s.RDB$FIELD_NAME) FROM "
              "RDB$INDEX_SEGMENTS s JOIN RDB$RELATION_CONSTRAINTS c ON c.RDB$INDEX_NAME = s.RDB$INDEX_NAME "
              "WHERE c.RDB$CONSTRAINT_NAME IN ('PK_PRODUCT_TAG', 'FK_VOTE_PT') ORDER BY 1"},
    // A status domain's list of values changed (one added, one dropped that no row holds) with its
    // default, under a column a view reads.
    {.name = "status_domain_values_changed_under_a_view",
     .oldSql = "CREATE DOMAIN d_status AS varchar(10) DEFAULT 'new' CHECK (VALUE IN ('new', 'paid', 'shipped'));\n"
               "CREATE TABLE orders (id integer NOT NULL PRIMARY KEY, status d_status);\n"
               "CREATE VIEW v_open AS SELECT id, status FROM orders WHERE status <> 'paid';",
     .newSql = "CREATE DOMAIN d_status AS varchar(12) DEFAULT 'open' "
               "CHECK (VALUE IN ('open', 'new', 'paid', 'cancelled'));\n"
               "CREATE TABLE orders (id integer NOT NULL PRIMARY KEY, status d_status);\n"
               "CREATE VIEW v_open AS SELECT id, status FROM orders WHERE status <> 'paid';",
     .rows = "INSERT INTO orders VALUES (1, 'new'); INSERT INTO orders VALUES (2, 'paid');",
     .kept = "SELECT id || status FROM v_open",
     .keptRows = {"1new"}},
    // Checks dropped: a domain's, a named column check and a named table check. (A column check
    // without a name is dropped by the name the server gave it, which the model does not hold: the
    // script leaves it to the user with a warning.)
    {.name = "checks_dropped",
     .oldSql = "CREATE DOMAIN d_price AS numeric(9, 2) CHECK (VALUE >= 0);\n"
               "CREATE TABLE line (id integer NOT NULL PRIMARY KEY, price d_price, qty integer CONSTRAINT ck_line_qty "
               "CHECK (qty > 0), CONSTRAINT ck_line_total_max CHECK (price * qty < 1000));",
     .newSql = "CREATE DOMAIN d_price AS numeric(9, 2);\n"
               "CREATE TABLE line (id integer NOT NULL PRIMARY KEY, price d_price, qty integer);",
     .rows = "INSERT INTO line VALUES (1, 2.5, 3);",
     .kept = "SELECT id || ':' || price || ':' || qty FROM line",
     .keptRows = {"1:2.50:3"},
     .alike = "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'CHECK'"},
    // A trigger moved to a new procedure and to inserts too; the procedure it called before goes.
    {.name = "trigger_moved_to_a_new_procedure",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, name varchar(40), slug varchar(40));\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p_slug_old (x varchar(40)) RETURNS (y varchar(40)) AS BEGIN y = lower(x); END^\n"
               "CREATE TRIGGER t_slug FOR t BEFORE UPDATE AS BEGIN "
               "EXECUTE PROCEDURE p_slug_old NEW.name RETURNING_VALUES NEW.slug; END^\n"
               "SET TERM ; ^",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, name varchar(40), slug varchar(40));\n"
               "SET TERM ^ ;\n"
               "CREATE PROCEDURE p_slug (x varchar(40)) RETURNS (y varchar(40)) AS BEGIN "
               "y = replace(lower(trim(x)), ' ', '-'); END^\n"
               "CREATE TRIGGER t_slug FOR t BEFORE INSERT OR UPDATE AS BEGIN "
               "EXECUTE PROCEDURE p_slug NEW.name RETURNING_VALUES NEW.slug; END^\n"
               "SET TERM ; ^",
     .rows = "INSERT INTO t VALUES (1, 'A B', 'a b');",
     .kept = "SELECT id || slug FROM t",
     .keptRows = {"1a b"}},
    // A phone moved from the customer to the address, each with its index; the rows of both stay.
    {.name = "column_moved_between_tables",
     .oldSql = "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40), phone varchar(20));\n"
               "CREATE TABLE address (id integer NOT NULL PRIMARY KEY, customer_id integer NOT NULL "
               "REFERENCES customer (id), city varchar(40));\nCREATE INDEX ix_customer_phone ON customer (phone);",
     .newSql = "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40));\n"
               "CREATE TABLE address (id integer NOT NULL PRIMARY KEY, customer_id integer NOT NULL "
               "REFERENCES customer (id), city varchar(40), phone varchar(20));\n"
               "CREATE INDEX ix_address_phone ON address (phone);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT c.name || a.id || a.city || COALESCE(a.phone, '-') FROM customer c JOIN address a "
             "ON a.customer_id = c.id",
     .keptRows = {"Ann7Oslo-"}},
    // A shop's catalogue in three steps: categories come with a foreign key and an index; later the
    // price widens and turns NOT NULL, a stock count comes with its default, and a view joins both.
    {.name = "catalogue_in_three_steps",
     .oldSql = "CREATE TABLE product (id integer NOT NULL PRIMARY KEY, name varchar(40), price numeric(9, 2));",
     .newSql = "CREATE TABLE category (id integer NOT NULL PRIMARY KEY, name varchar(40) NOT NULL);\n"
               "CREATE TABLE product (id integer NOT NULL PRIMARY KEY, name varchar(40), price numeric(9, 2), "
               "category_id integer, CONSTRAINT fk_product_category FOREIGN KEY (category_id) "
               "REFERENCES category (id));\nCREATE INDEX ix_product_name ON product (name);",
     .rows = "INSERT INTO product VALUES (1, 'Pen', 1.5);",
     .kept = "SELECT id || name || price || stock || COALESCE(category_id, '-') FROM product",
     .keptRows = {"1Pen1.500-"},
     .laterSql = {"CREATE TABLE category (id integer NOT NULL PRIMARY KEY, name varchar(40) NOT NULL);\n"
                  "CREATE TABLE product (id integer NOT NULL PRIMARY KEY, name varchar(40), "
                  "price numeric(12, 2) NOT NULL, category_id integer, stock integer DEFAULT 0 NOT NULL, "
                  "CONSTRAINT fk_product_category FOREIGN KEY (category_id) REFERENCES category (id) "
                  "ON DELETE SET NULL);\nCREATE INDEX ix_product_name ON product (name);\n"
                  "CREATE VIEW v_product AS SELECT p.id, p.name, c.name AS category FROM product p "
                  "LEFT JOIN category c ON c.id = p.category_id;"}},
    // A unique key of two columns that a foreign key references, turned round with it.
    {.name = "unique_key_reordered_under_its_foreign_key",
     .oldSql =
         "CREATE TABLE price (id integer NOT NULL PRIMARY KEY, sku varchar(10) NOT NULL, currency char(3) NOT NULL, "
         "CONSTRAINT uq_price UNIQUE (sku, currency));\n"
         "CREATE TABLE quote_line (id integer NOT NULL PRIMARY KEY, sku varchar(10), currency char(3), "
         "CONSTRAINT fk_line_price FOREIGN KEY (sku, currency) REFERENCES price (sku, currency));",
     .newSql =
         "CREATE TABLE price (id integer NOT NULL PRIMARY KEY, sku varchar(10) NOT NULL, currency char(3) NOT NULL, "
         "CONSTRAINT uq_price UNIQUE (currency, sku));\n"
         "CREATE TABLE quote_line (id integer NOT NULL PRIMARY KEY, sku varchar(10), currency char(3), "
         "CONSTRAINT fk_line_price FOREIGN KEY (currency, sku) REFERENCES price (currency, sku));",
     .rows = "INSERT INTO price VALUES (1, 'A-1', 'EUR'); INSERT INTO quote_line VALUES (1, 'A-1', 'EUR');",
     .kept = "SELECT l.id || p.id FROM quote_line l JOIN price p ON p.sku = l.sku AND p.currency = l.currency",
     .keptRows = {"11"},
     .alike = "SELECT TRIM(c.RDB$CONSTRAINT_NAME) || ' ' || s.RDB$FIELD_POSITION || ' ' || TRIM(s.RDB$FIELD_NAME) FROM "
              "RDB$INDEX_SEGMENTS s JOIN RDB$RELATION_CONSTRAINTS c ON c.RDB$INDEX_NAME = s.RDB$INDEX_NAME "
              "WHERE c.RDB$CONSTRAINT_NAME IN ('UQ_PRICE', 'FK_LINE_PRICE') ORDER BY 1"},
    // A trigger made inactive and another moved to a new place among the table's, over rows.
    {.name = "triggers_made_inactive_and_moved",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b varchar(20));\nSET TERM ^ ;\n"
               "CREATE TRIGGER t_a FOR t ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.a = 'a'; END^\n"
               "CREATE TRIGGER t_b FOR t ACTIVE BEFORE INSERT POSITION 1 AS BEGIN NEW.b = NEW.a; END^\n"
               "SET TERM ; ^",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20), b varchar(20));\nSET TERM ^ ;\n"
               "CREATE TRIGGER t_a FOR t INACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.a = 'a'; END^\n"
               "CREATE TRIGGER t_b FOR t ACTIVE BEFORE INSERT POSITION 5 AS BEGIN NEW.b = NEW.a; END^\n"
               "SET TERM ; ^",
     .rows = "INSERT INTO t (id) VALUES (1);",
     .kept = "SELECT id || a || b FROM t",
     .keptRows = {"1aa"},
     .alike = "SELECT TRIM(RDB$TRIGGER_NAME) || ' ' || RDB$TRIGGER_INACTIVE || ' ' || RDB$TRIGGER_SEQUENCE FROM "
              "RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'T' AND RDB$SYSTEM_FLAG = 0 ORDER BY 1"},
    // A stock book in three steps: quantities take decimals under a check, then the stores come apart
    // into a table of their own that the book references, and a view sums the book by store.
    {.name = "stock_book_in_three_steps",
     .oldSql = "CREATE TABLE stock (id integer NOT NULL PRIMARY KEY, item varchar(20) NOT NULL, store varchar(20), "
               "qty integer);",
     .newSql = "CREATE TABLE stock (id integer NOT NULL PRIMARY KEY, item varchar(20) NOT NULL, store varchar(20), "
               "qty numeric(12, 3), CONSTRAINT ck_stock_qty CHECK (qty >= 0));",
     .rows = "INSERT INTO stock VALUES (1, 'bolt', 'north', 5);",
     .kept = "SELECT id || item || qty || COALESCE(store_id, '-') FROM stock",
     .keptRows = {"1bolt5.000-"},
     .laterSql = {"CREATE TABLE store (id integer NOT NULL PRIMARY KEY, name varchar(20) NOT NULL);\n"
                  "CREATE TABLE stock (id integer NOT NULL PRIMARY KEY, item varchar(20) NOT NULL, qty numeric(12, 3), "
                  "store_id integer, CONSTRAINT ck_stock_qty CHECK (qty >= 0), CONSTRAINT fk_stock_store FOREIGN KEY "
                  "(store_id) REFERENCES store (id));\n"
                  "CREATE VIEW v_stock (store, qty) AS SELECT s.name, SUM(k.qty) FROM stock k JOIN store s "
                  "ON s.id = k.store_id GROUP BY s.name;"}},
    // A phone moved from the customer to the address under the view that joins both.
    {.name = "column_moved_under_a_view_of_both_tables",
     .oldSql = "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40), phone varchar(20));\n"
               "CREATE TABLE address (id integer NOT NULL PRIMARY KEY, customer_id integer NOT NULL, city varchar(40), "
               "CONSTRAINT fk_address_customer FOREIGN KEY (customer_id) REFERENCES customer (id));\n"
               "CREATE VIEW v_contact AS SELECT c.name, c.phone, a.city FROM customer c JOIN address a "
               "ON a.customer_id = c.id;",
     .newSql =
         "CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40));\n"
         "CREATE TABLE address (id integer NOT NULL PRIMARY KEY, customer_id integer NOT NULL, city varchar(40), "
         "phone varchar(20), CONSTRAINT fk_address_customer FOREIGN KEY (customer_id) REFERENCES customer (id));\n"
         "CREATE VIEW v_contact AS SELECT c.name, a.phone, a.city FROM customer c JOIN address a "
         "ON a.customer_id = c.id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT name || COALESCE(phone, '-') || city FROM v_contact",
     .keptRows = {"Ann-Oslo"}},
};

INSTANTIATE_TEST_SUITE_P(Migrations, FirebirdHistory, ::testing::ValuesIn(kFirebirdMigrationSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Changes a database meets between two releases, each over rows.
namespace zentaro::testing {
namespace {

const SchemaStep kFirebirdReleaseSteps[] = {
    // A key widened to bigint under its own table's foreign key and two of another table, one cascading.
    {.name = "key_widened_under_three_foreign_keys",
     .oldSql = "CREATE TABLE node (id integer NOT NULL PRIMARY KEY, parent integer, name varchar(20), "
               "CONSTRAINT fk_node_parent FOREIGN KEY (parent) REFERENCES node (id));\n"
               "CREATE TABLE edge (a integer NOT NULL, b integer NOT NULL, PRIMARY KEY (a, b), CONSTRAINT fk_edge_a "
               "FOREIGN KEY (a) REFERENCES node (id) ON DELETE CASCADE, CONSTRAINT fk_edge_b FOREIGN KEY (b) "
               "REFERENCES node (id) ON UPDATE CASCADE);",
     .newSql = "CREATE TABLE node (id bigint NOT NULL PRIMARY KEY, parent bigint, name varchar(20), "
               "CONSTRAINT fk_node_parent FOREIGN KEY (parent) REFERENCES node (id));\n"
               "CREATE TABLE edge (a bigint NOT NULL, b bigint NOT NULL, PRIMARY KEY (a, b), CONSTRAINT fk_edge_a "
               "FOREIGN KEY (a) REFERENCES node (id) ON DELETE CASCADE, CONSTRAINT fk_edge_b FOREIGN KEY (b) "
               "REFERENCES node (id) ON UPDATE CASCADE);",
     .rows = "INSERT INTO node VALUES (1, NULL, 'root'); INSERT INTO node VALUES (2, 1, 'leaf'); "
             "INSERT INTO edge VALUES (1, 2);",
     .kept = "SELECT n.id || ':' || n.parent || ':' || e.a FROM node n JOIN edge e ON e.b = n.id",
     .keptRows = {"2:1:1"}},
    // Plain, unique and expression indexes renamed beside a foreign key.
    {.name = "indexes_renamed",
     .oldSql = "CREATE TABLE country (id integer NOT NULL PRIMARY KEY, code char(2) NOT NULL, name varchar(40));\n"
               "CREATE UNIQUE INDEX ix_country_code ON country (code);\nCREATE INDEX ix_country_name ON country "
               "(name);\nCREATE INDEX ix_country_upper ON country COMPUTED BY (upper(name));\n"
               "CREATE TABLE city (id integer NOT NULL PRIMARY KEY, country_id integer, CONSTRAINT fk_city_country "
               "FOREIGN KEY (country_id) REFERENCES country (id));",
     .newSql = "CREATE TABLE country (id integer NOT NULL PRIMARY KEY, code char(2) NOT NULL, name varchar(40));\n"
               "CREATE UNIQUE INDEX ux_country_code ON country (code);\nCREATE INDEX ix_country_by_name ON country "
               "(name);\nCREATE INDEX ix_country_upper_name ON country COMPUTED BY (upper(name));\n"
               "CREATE TABLE city (id integer NOT NULL PRIMARY KEY, country_id integer, CONSTRAINT fk_city_country "
               "FOREIGN KEY (country_id) REFERENCES country (id));",
     .rows = "INSERT INTO country VALUES (1, 'NO', 'Norway'); INSERT INTO city VALUES (1, 1);",
     .kept = "SELECT c.code || ci.id FROM country c JOIN city ci ON ci.country_id = c.id",
     .keptRows = {"NO1"},
     .alike = "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0 AND RDB$INDEX_NAME NOT "
              "STARTING WITH 'RDB$' ORDER BY 1"},
    // Identities over rows: one given a new start, one made a plain key, one made on a new table.
    {.name = "identities_restarted_dropped_and_added",
     .oldSql = "CREATE TABLE c (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, v varchar(5));\n"
               "CREATE TABLE e (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, v varchar(5));",
     .newSql = "CREATE TABLE c (id integer GENERATED BY DEFAULT AS IDENTITY (START WITH 100) PRIMARY KEY, "
               "v varchar(5));\nCREATE TABLE e (id integer NOT NULL PRIMARY KEY, v varchar(5));\n"
               "CREATE TABLE d (id bigint GENERATED BY DEFAULT AS IDENTITY (START WITH 10) PRIMARY KEY, v varchar(5));",
     .rows = "INSERT INTO c (v) VALUES ('x'); INSERT INTO c (v) VALUES ('y'); INSERT INTO e (v) VALUES ('z');",
     .kept = "SELECT id || v FROM c UNION ALL SELECT id || v FROM e ORDER BY 1",
     .keptRows = {"1x", "1z", "2y"}},
    // A domain widened, its default and check changed, under a view, an index and a procedure's
    // parameter.
    {.name = "domain_changed_under_a_view_an_index_and_a_procedure",
     .oldSql = "CREATE DOMAIN d_amount AS numeric(8,2) DEFAULT 0 CHECK (VALUE >= 0);\n"
               "CREATE TABLE entry (id integer NOT NULL PRIMARY KEY, amount d_amount);\n"
               "CREATE INDEX ix_entry_amount ON entry (amount);\n"
               "CREATE VIEW v_entry AS SELECT id, amount FROM entry;\n"
               "SET TERM ^ ;\nCREATE PROCEDURE p_add (a d_amount) RETURNS (r d_amount) AS BEGIN r = a + 1; "
               "SUSPEND; END^\nSET TERM ; ^",
     .newSql = "CREATE DOMAIN d_amount AS numeric(12,3) DEFAULT 1 CHECK (VALUE >= -10);\n"
               "CREATE TABLE entry (id integer NOT NULL PRIMARY KEY, amount d_amount);\n"
               "CREATE INDEX ix_entry_amount ON entry (amount);\n"
               "CREATE VIEW v_entry AS SELECT id, amount FROM entry;\n"
               "SET TERM ^ ;\nCREATE PROCEDURE p_add (a d_amount) RETURNS (r d_amount) AS BEGIN r = a + 1; "
               "SUSPEND; END^\nSET TERM ; ^",
     .rows = "INSERT INTO entry VALUES (1, 2.5);",
     .kept = "SELECT v.id || ':' || v.amount || ':' || (SELECT r FROM p_add(v.amount)) FROM v_entry v",
     .keptRows = {"1:2.500:3.500"}},
    // A column a view reads retyped and one dropped from under the same view, which the new view no
    // longer reads.
    {.name = "view_columns_retyped_and_dropped",
     .oldSql = "CREATE TABLE item (id integer NOT NULL PRIMARY KEY, price numeric(8,2), old_code varchar(5));\n"
               "CREATE VIEW v_item AS SELECT id, price, old_code FROM item WHERE price > 0;",
     .newSql = "CREATE TABLE item (id integer NOT NULL PRIMARY KEY, price numeric(12,3));\n"
               "CREATE VIEW v_item AS SELECT id, price FROM item WHERE price > 0;",
     .rows = "INSERT INTO item VALUES (1, 2.5, 'x');",
     .kept = "SELECT id || ':' || price FROM v_item",
     .keptRows = {"1:2.500"}},
    // A column made NOT NULL without a default over a row that holds NULL: the server refuses it, the
    // run stops there and reports it; the rows stay.
    {.name = "not_null_refused_over_null_rows",
     .oldSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer NOT NULL PRIMARY KEY, a varchar(20) NOT NULL);",
     .rows = "INSERT INTO t VALUES (1, 'x'); INSERT INTO t VALUES (2, NULL); COMMIT;",
     .kept = "SELECT id || ':' || coalesce(a, '-') FROM t ORDER BY id",
     .keptRows = {"1:x", "2:-"},
     .stopsWith = "there are NULLs present"},
    // A foreign key on an index of its own name (USING INDEX), which the model does not hold: an alter
    // of another column of its table leaves the key and its index as they are.
    {.name = "foreign_key_on_its_own_index_kept",
     .oldSql = "CREATE TABLE country (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE city (id integer NOT NULL PRIMARY KEY, country_id integer, name varchar(20),\n"
               "  CONSTRAINT fk_city_country FOREIGN KEY (country_id) REFERENCES country (id)\n"
               "  USING INDEX ix_city_country);",
     .newSql = "CREATE TABLE country (id integer NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE city (id integer NOT NULL PRIMARY KEY, country_id integer, name varchar(40),\n"
               "  CONSTRAINT fk_city_country FOREIGN KEY (country_id) REFERENCES country (id)\n"
               "  USING INDEX ix_city_country);",
     .rows = "INSERT INTO country VALUES (1); INSERT INTO city VALUES (2, 1, 'x'); COMMIT;",
     .kept = "SELECT id || ':' || country_id || name FROM city",
     .keptRows = {"2:1x"},
     .alike = "SELECT TRIM(RDB$CONSTRAINT_NAME) || ' ' || TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS "
              "WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'",
     .scriptLacks = {"FK_CITY_COUNTRY"}},
};

INSTANTIATE_TEST_SUITE_P(Releases, FirebirdHistory, ::testing::ValuesIn(kFirebirdReleaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
