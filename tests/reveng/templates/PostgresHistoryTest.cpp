#include <gtest/gtest.h>

#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/SchemaHistory.h"

// Steps of real schemas' histories on PostgreSQL.
namespace zentaro::testing {
namespace {

class PostgresHistory : public ::testing::TestWithParam<SchemaStep> {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
        }
    }

    PostgresPlaces places_;
};

TEST_P(PostgresHistory, TheOldDatabaseAlteredKeepsItsRowsAndBecomesTheNewOne) {
    ExpectSchemaStep([this](const std::string& suffix) { return places_.Make(suffix); }, GetParam());
}

const SchemaStep kPostgresSteps[] = {
    {.name = "column_added",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a text);",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a text, b integer);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
    {.name = "routine_result_changed",
     .oldSql = "CREATE FUNCTION f(bigint) RETURNS timestamp with time zone AS 'SELECT to_timestamp($1)' LANGUAGE sql;",
     .newSql = "CREATE FUNCTION f(bigint) RETURNS timestamp AS 'SELECT to_timestamp($1) AT TIME ZONE ''UTC''' "
               "LANGUAGE sql;",
     .kept = "SELECT f(0)::text",
     .keptRows = {"1970-01-01 00:00:00"}},
    {.name = "enum_reordered",
     .oldSql = "CREATE TYPE e AS ENUM ('a', 'b'); CREATE TABLE t (id integer PRIMARY KEY, v e DEFAULT 'a'); "
               "CREATE VIEW tv AS SELECT id, v FROM t;",
     .newSql = "CREATE TYPE e AS ENUM ('b', 'a'); CREATE TABLE t (id integer PRIMARY KEY, v e DEFAULT 'a'); "
               "CREATE VIEW tv AS SELECT id, v FROM t;",
     .rows = "INSERT INTO t VALUES (1, 'a'), (2, 'b');",
     .kept = "SELECT id || v::text FROM t ORDER BY v",
     .keptRows = {"2b", "1a"}},
    {.name = "enum_value_removed",
     .oldSql = "CREATE TYPE e AS ENUM ('a', 'b', 'c'); "
               "CREATE TABLE t (id integer PRIMARY KEY, v e NOT NULL DEFAULT 'c', w e[]);",
     .newSql = "CREATE TYPE e AS ENUM ('a', 'b'); "
               "CREATE TABLE t (id integer PRIMARY KEY, v e NOT NULL DEFAULT 'a', w e[]);",
     .rows = "INSERT INTO t VALUES (1, 'a', '{b,a}'), (2, 'b', NULL);",
     .kept = "SELECT id || v::text || coalesce(w::text, '') FROM t ORDER BY id",
     .keptRows = {"1a{b,a}", "2b"},
     .scriptHas = {"-- Warning: e loses 'c': rows holding it stop the script where their column is converted."}},
    {.name = "expression_and_partial_indexes_added",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a text);",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a text); CREATE INDEX ix_lower ON t (lower(a)); "
               "CREATE INDEX ix_part ON t (a) WHERE id > 10; CREATE INDEX ix_hash ON t USING hash (a);",
     .rows = "INSERT INTO t VALUES (1, 'x'), (11, 'y');",
     .kept = "SELECT id || a FROM t ORDER BY id",
     .keptRows = {"1x", "11y"}},
    {.name = "index_comments",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a text); CREATE INDEX ix_a ON t (a); "
               "COMMENT ON INDEX ix_a IS 'by a';",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a text); CREATE INDEX ix_a ON t (a); "
               "COMMENT ON INDEX ix_a IS 'by a, for the search'; CREATE INDEX ix_id_a ON t (id DESC, a); "
               "COMMENT ON INDEX ix_id_a IS 'newest first';",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
    {.name = "domain_column_owns_its_sequence",
     .oldSql = "CREATE DOMAIN uint AS bigint CHECK (VALUE >= 0); CREATE SEQUENCE s_id_seq; "
               "CREATE TABLE s (id uint NOT NULL DEFAULT nextval('s_id_seq'), PRIMARY KEY (id)); "
               "ALTER SEQUENCE s_id_seq OWNED BY s.id;",
     .rows = "INSERT INTO s DEFAULT VALUES;"},
    {.name = "domain_check_named",
     .oldSql = "CREATE DOMAIN uint AS bigint CHECK (VALUE >= 0); CREATE TABLE s (id uint PRIMARY KEY);",
     .newSql = "CREATE DOMAIN uint AS bigint CONSTRAINT uint_not_negative CHECK (VALUE >= 0); "
               "CREATE TABLE s (id uint PRIMARY KEY);",
     .rows = "INSERT INTO s VALUES (7);",
     .kept = "SELECT conname || ' ' || (SELECT min(id) FROM s) FROM pg_constraint WHERE contypid = 'uint'::regtype",
     .keptRows = {"uint_not_negative 7"}},
    {.name = "foreign_key_deferrable_and_commented",
     .oldSql = "CREATE TABLE p (id integer PRIMARY KEY); "
               "CREATE TABLE c (id integer PRIMARY KEY, p integer, q integer, "
               "CONSTRAINT fk_c_p FOREIGN KEY (p) REFERENCES p (id));",
     .newSql = "CREATE TABLE p (id integer PRIMARY KEY); "
               "CREATE TABLE c (id integer PRIMARY KEY, p integer, q integer, "
               "CONSTRAINT fk_c_p FOREIGN KEY (p) REFERENCES p (id) DEFERRABLE INITIALLY DEFERRED, "
               "CONSTRAINT fk_c_q FOREIGN KEY (q) REFERENCES p (id) DEFERRABLE); "
               "COMMENT ON CONSTRAINT fk_c_q ON c IS 'the other parent';",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (1, 1, 1);",
     .kept = "SELECT id || '/' || p || '/' || q FROM c",
     .keptRows = {"1/1/1"}},
    {.name = "domain_not_null_and_commented",
     .oldSql = "CREATE DOMAIN code AS varchar(5); CREATE TABLE t (id integer PRIMARY KEY, c code);",
     .newSql = "CREATE DOMAIN code AS varchar(5) NOT NULL; COMMENT ON DOMAIN code IS 'a short code'; "
               "CREATE DOMAIN amount AS numeric NOT NULL DEFAULT 0; COMMENT ON DOMAIN amount IS 'money'; "
               "CREATE TABLE t (id integer PRIMARY KEY, c code, a amount);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || c || a FROM t",
     .keptRows = {"1x0"}},
    {.name = "keys_renamed_under_foreign_keys",
     .oldSql = "CREATE TABLE p (id integer PRIMARY KEY, code integer CONSTRAINT p_code_key UNIQUE); "
               "CREATE TABLE c (id integer PRIMARY KEY, p integer REFERENCES p (id), code integer "
               "REFERENCES p (code));",
     .newSql = "CREATE TABLE p (id integer CONSTRAINT pk_p PRIMARY KEY, code integer CONSTRAINT uq_p_code UNIQUE); "
               "CREATE TABLE c (id integer PRIMARY KEY, p integer REFERENCES p (id), code integer "
               "REFERENCES p (code));",
     .rows = "INSERT INTO p VALUES (1, 5); INSERT INTO c VALUES (1, 1, 5);",
     .kept = "SELECT id || '/' || p || '/' || code FROM c",
     .keptRows = {"1/1/5"}},
    {.name = "table_added_with_storage_parameters",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY);",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY); "
               "CREATE TABLE hot (id integer PRIMARY KEY, n integer) WITH (fillfactor = 70);",
     .rows = "INSERT INTO t VALUES (1);",
     .kept = "SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = 'hot'::regclass",
     .keptRows = {"fillfactor=70"}},
    {.name = "domain_retyped",
     .oldSql = "CREATE DOMAIN code AS varchar(5) CHECK (VALUE <> ''); "
               "CREATE TABLE t (id integer PRIMARY KEY, c code DEFAULT 'x'); CREATE VIEW tv AS SELECT id, c FROM t;",
     .newSql = "CREATE DOMAIN code AS varchar(10) CHECK (VALUE <> ''); "
               "CREATE TABLE t (id integer PRIMARY KEY, c code DEFAULT 'x'); CREATE VIEW tv AS SELECT id, c FROM t;",
     .rows = "INSERT INTO t VALUES (1, 'abcde');",
     .kept = "SELECT id || c FROM tv",
     .keptRows = {"1abcde"}},
    // serial and identity columns widened, an integer made serial: the column and its sequence take the
    // integer type, the sequence is the column's default and owned by it.
    {.name = "serial_and_identity_widened",
     .oldSql = "CREATE TABLE r (id serial PRIMARY KEY, a int); "
               "CREATE TABLE q (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, a int); "
               "CREATE TABLE n (id integer PRIMARY KEY);",
     .newSql = "CREATE TABLE r (id bigserial PRIMARY KEY, a int); "
               "CREATE TABLE q (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, a int); "
               "CREATE TABLE n (id serial PRIMARY KEY);",
     .rows = "INSERT INTO r (a) VALUES (1), (2); INSERT INTO q (a) VALUES (3); INSERT INTO n VALUES (5);",
     .kept = "SELECT string_agg(id || ':' || a, ',' ORDER BY id) FROM r "
             "UNION ALL SELECT nextval(pg_get_serial_sequence('r', 'id'))::text "
             "UNION ALL SELECT nextval(pg_get_serial_sequence('q', 'id'))::text "
             "UNION ALL SELECT nextval(pg_get_serial_sequence('n', 'id'))::text",
     .keptRows = {"1:1,2:2", "3", "2", "6"},
     .alike = "SELECT c.relname || ' ' || format_type(s.seqtypid, NULL) || ' ' || d.refobjid::regclass || ' ' || "
              "d.deptype FROM pg_sequence s JOIN pg_class c ON c.oid = s.seqrelid JOIN pg_depend d ON d.objid = "
              "s.seqrelid AND d.refobjsubid > 0 ORDER BY 1",
     .scriptHas = {"ALTER TABLE r ALTER COLUMN id TYPE bigint USING id::bigint;"}},
    // Time types without a precision keep none: the catalogue holds no typmod.
    {.name = "time_types_without_precision",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a timestamp, b timestamptz, c time, d interval, "
               "e timestamp(3), f time(0), g interval(2), h timetz);",
     .rows = "INSERT INTO t VALUES (1, '2020-01-02 03:04:05.123456');",
     .alike = "SELECT string_agg(attname || ' ' || format_type(atttypid, atttypmod), ', ' ORDER BY attnum) "
              "FROM pg_attribute WHERE attrelid = 't'::regclass AND attnum > 0"},
    // Storage parameters of a kept table changed, set and reset.
    {.name = "storage_parameters_changed",
     .oldSql = "CREATE TABLE a (id integer PRIMARY KEY) WITH (fillfactor = 70); CREATE TABLE b (id integer); "
               "CREATE TABLE c (id integer) WITH (fillfactor = 80, autovacuum_enabled = false);",
     .newSql = "CREATE TABLE a (id integer PRIMARY KEY) WITH (fillfactor = 90); "
               "CREATE TABLE b (id integer) WITH (fillfactor = 60); CREATE TABLE c (id integer);",
     .rows = "INSERT INTO a VALUES (1);",
     .kept = "SELECT id::text FROM a",
     .keptRows = {"1"},
     .alike = "SELECT relname || ' ' || coalesce(array_to_string(reloptions, ','), '-') FROM pg_class "
              "WHERE relname IN ('a', 'b', 'c') ORDER BY 1"},
    // CR, LF and CR LF inside a default, a check and a comment: the script writes them as they are.
    {.name = "line_breaks_in_values",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, b text DEFAULT 'x\ry\nz\r\nw' CHECK (b <> 'p\rq\n')); "
               "COMMENT ON COLUMN t.b IS 'one\rtwo\nthree\r\nfour';",
     .alike = "SELECT replace(replace(x, chr(13), '<CR>'), chr(10), '<LF>') FROM (SELECT pg_get_expr(adbin, adrelid) "
              "FROM pg_attrdef WHERE adrelid = 't'::regclass UNION ALL SELECT col_description('t'::regclass, 2) "
              "UNION ALL SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = 't'::regclass AND "
              "contype = 'c') v(x) ORDER BY 1"},
    // CR, LF and CR LF in enum labels and a table comment, a lone CR in a routine's text outside and
    // inside a literal (its lines end in CR LF, as the scripts write them): read into the model as
    // they are and made again byte for byte.
    {.name = "line_breaks_in_labels_comments_and_code",
     .oldSql = "CREATE TYPE e AS ENUM ('two\nlines', 'one\rline', 'x\r\ny'); "
               "CREATE TABLE t (id integer PRIMARY KEY, b e); "
               "COMMENT ON TABLE t IS 'one\rtwo\nthree\r\nfour'; "
               "CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\r  RAISE NOTICE 'a\rb\nc';\r\n"
               "  RETURN NEW;\r\nEND$$; "
               "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION f();",
     .alike = "SELECT replace(replace(x, chr(13), '<CR>'), chr(10), '<LF>') FROM (SELECT enumlabel::text FROM pg_enum "
              "UNION ALL SELECT obj_description('t'::regclass, 'pg_class') UNION ALL SELECT prosrc FROM pg_proc "
              "WHERE proname = 'f') v(x) ORDER BY 1"},
};

INSTANTIATE_TEST_SUITE_P(Steps, PostgresHistory, ::testing::ValuesIn(kPostgresSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
