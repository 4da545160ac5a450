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
    // A trigger dropped whose function, of a quoted name in a schema of its own, no other trigger
    // calls: the function goes with it.
    {.name = "trigger_dropped_with_its_quoted_function",
     .oldSql = "CREATE SCHEMA audit; CREATE FUNCTION audit.\"Touch\"() RETURNS trigger LANGUAGE plpgsql AS "
               "$$BEGIN NEW.n := 1; RETURN NEW; END$$; CREATE TABLE t (id integer PRIMARY KEY, n integer); "
               "CREATE TRIGGER t_touch BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION audit.\"Touch\"();",
     .newSql = "CREATE SCHEMA audit; CREATE TABLE t (id integer PRIMARY KEY, n integer);",
     .rows = "INSERT INTO t VALUES (1, 5);",
     .kept = "SELECT (SELECT count(*) FROM pg_proc WHERE proname = 'Touch') || ' ' || n FROM t",
     .keptRows = {"0 1"}},
    // In a schema of its own: an index of a quoted mixed-case name whose comment alone changes keeps
    // its place; a view's options and check option change.
    {.name = "schema_index_comment_and_view_options_changed",
     .oldSql = "CREATE SCHEMA s; CREATE TABLE s.t (id integer PRIMARY KEY, a text); CREATE INDEX \"Ix_A\" ON s.t (a); "
               "COMMENT ON INDEX s.\"Ix_A\" IS 'old'; CREATE VIEW s.v WITH (security_barrier=true) AS "
               "SELECT id, a FROM s.t WHERE id > 0 WITH LOCAL CHECK OPTION;",
     .newSql = "CREATE SCHEMA s; CREATE TABLE s.t (id integer PRIMARY KEY, a text); CREATE INDEX \"Ix_A\" ON s.t (a); "
               "COMMENT ON INDEX s.\"Ix_A\" IS 'new'; CREATE VIEW s.v WITH (security_invoker=true) AS "
               "SELECT id, a FROM s.t WHERE id > 0 WITH CASCADED CHECK OPTION;",
     .rows = "INSERT INTO s.t VALUES (1, 'x');",
     .kept =
         "SELECT obj_description('s.\"Ix_A\"'::regclass, 'pg_class') || ' ' || (SELECT string_agg(o, ',' ORDER BY o) "
         "FROM pg_class c, unnest(c.reloptions) o WHERE c.oid = 's.v'::regclass) || ' ' || (SELECT count(*) FROM s.v)",
     .keptRows = {"new check_option=cascaded,security_invoker=true 1"},
     .scriptLacks = {"DROP INDEX"}},
    // Columns becoming NOT NULL over NULL rows with defaults of other kinds: a domain's (the column has
    // none of its own), a function, a literal with a quote, an expression
    // with a new type.
    {.name = "not_null_with_defaults_of_other_kinds",
     .oldSql = "CREATE DOMAIN d_code AS varchar(10) DEFAULT 'dflt'; "
               "CREATE TABLE t (id integer PRIMARY KEY, c d_code, n integer, at timestamp, q text, r text, "
               "e integer);",
     .newSql = "CREATE DOMAIN d_code AS varchar(10) DEFAULT 'dflt'; "
               "CREATE TABLE t (id integer PRIMARY KEY, c d_code NOT NULL, n integer NOT NULL DEFAULT length('a'), "
               "at timestamp NOT NULL DEFAULT now(), q text NOT NULL DEFAULT 'it''s', r text NOT NULL DEFAULT 'r', "
               "e bigint NOT NULL DEFAULT (1 + 2));",
     .rows = "INSERT INTO t VALUES (1, 'a', 5, '2020-01-01', 'x', 'y', 7), (2, NULL, NULL, NULL, NULL, NULL, NULL);",
     .kept = "SELECT id || ' ' || c || ' ' || n || ' ' || (at IS NOT NULL) || ' ' || q || ' ' || r || ' ' || e "
             "FROM t ORDER BY id",
     .keptRows = {"1 a 5 true x y 7", "2 dflt 1 true it's r 3"}},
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
    // Migrations of everyday applications. A column renamed is, to the comparison, one dropped and
    // one added, which PostgreSQL puts last: the other columns keep their rows.
    {.name = "column_renamed",
     .oldSql = "CREATE TABLE users (id integer PRIMARY KEY, email text, name text);",
     .newSql = "CREATE TABLE users (id integer PRIMARY KEY, email text, full_name text);",
     .rows = "INSERT INTO users VALUES (1, 'ann@example.org', 'Ann');",
     .kept = "SELECT id || ' ' || email || ' ' || coalesce(full_name, '-') FROM users",
     .keptRows = {"1 ann@example.org -"}},
    {.name = "types_widened_and_narrowed",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, title text, hits integer, price numeric(8, 2), "
               "code varchar(10), ratio real);",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, title varchar(40), hits bigint, price numeric(12, 4), "
               "code varchar(4), ratio double precision);",
     .rows = "INSERT INTO t VALUES (1, 'Hello', 2147483647, 12.34, 'ab', 0.5);",
     .kept = "SELECT id || '|' || title || '|' || (hits + 1) || '|' || price || '|' || code || '|' || ratio FROM t",
     .keptRows = {"1|Hello|2147483648|12.3400|ab|0.5"}},
    {.name = "not_null_with_default_added",
     .oldSql = "CREATE TABLE orders (id integer PRIMARY KEY, status text, qty integer);",
     .newSql = "CREATE TABLE orders (id integer PRIMARY KEY, status text NOT NULL DEFAULT 'new', "
               "qty integer NOT NULL DEFAULT 1);",
     .rows = "INSERT INTO orders VALUES (1, 'paid', 2), (2, NULL, NULL);",
     .kept = "SELECT id || status || qty FROM orders ORDER BY id",
     .keptRows = {"1paid2", "2new1"}},
    {.name = "column_dropped_under_view_index_and_key",
     .oldSql = "CREATE TABLE p (id integer PRIMARY KEY); "
               "CREATE TABLE c (id integer PRIMARY KEY, p integer CONSTRAINT fk_c_p REFERENCES p (id), legacy text, "
               "n integer); CREATE INDEX ix_c_legacy ON c (legacy, n); "
               "CREATE VIEW cv AS SELECT id, legacy, n FROM c;",
     .newSql = "CREATE TABLE p (id integer PRIMARY KEY); CREATE TABLE c (id integer PRIMARY KEY, n integer); "
               "CREATE VIEW cv AS SELECT id, n FROM c;",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (1, 1, 'old', 5);",
     .kept = "SELECT id || '/' || n FROM cv",
     .keptRows = {"1/5"}},
    {.name = "table_split_in_two",
     .oldSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text NOT NULL, street text, city text);",
     .newSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text NOT NULL); "
               "CREATE TABLE address (customer_id integer PRIMARY KEY REFERENCES customer (id) ON DELETE CASCADE, "
               "street text, city text);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', 'Main St', 'Oslo');",
     .kept = "SELECT id || name FROM customer",
     .keptRows = {"1Ann"}},
    {.name = "primary_key_of_two_columns",
     .oldSql = "CREATE TABLE member (team integer NOT NULL, person integer NOT NULL, id integer PRIMARY KEY); "
               "CREATE TABLE vote (member integer REFERENCES member (id), v integer);",
     .newSql = "CREATE TABLE member (team integer NOT NULL, person integer NOT NULL, id integer NOT NULL, "
               "PRIMARY KEY (team, person)); CREATE TABLE vote (member integer, v integer);",
     .rows = "INSERT INTO member VALUES (10, 100, 1), (10, 101, 2); INSERT INTO vote VALUES (1, 5);",
     .kept = "SELECT string_agg(team || ':' || person, ',' ORDER BY id) FROM member",
     .keptRows = {"10:100,10:101"}},
    {.name = "foreign_key_added_over_rows_and_on_delete_changed",
     .oldSql = "CREATE TABLE author (id integer PRIMARY KEY); "
               "CREATE TABLE book (id integer PRIMARY KEY, author integer, editor integer "
               "CONSTRAINT fk_editor REFERENCES author (id) ON DELETE CASCADE);",
     .newSql = "CREATE TABLE author (id integer PRIMARY KEY); "
               "CREATE TABLE book (id integer PRIMARY KEY, author integer CONSTRAINT fk_author REFERENCES author (id) "
               "ON DELETE RESTRICT ON UPDATE CASCADE, editor integer "
               "CONSTRAINT fk_editor REFERENCES author (id) ON DELETE SET NULL);",
     .rows = "INSERT INTO author VALUES (1), (2); INSERT INTO book VALUES (1, 1, 2), (2, NULL, 2);",
     .kept = "SELECT string_agg(id || ':' || coalesce(author, 0) || ':' || editor, ',' ORDER BY id) FROM book",
     .keptRows = {"1:1:2,2:0:2"},
     .alike = "SELECT conname || ' ' || confdeltype || confupdtype FROM pg_constraint WHERE contype = 'f' ORDER BY 1"},
    {.name = "unique_constraint_made_a_unique_index",
     .oldSql = "CREATE TABLE account (id integer PRIMARY KEY, email text CONSTRAINT account_email_key UNIQUE);",
     .newSql = "CREATE TABLE account (id integer PRIMARY KEY, email text); "
               "CREATE UNIQUE INDEX ux_account_email ON account (lower(email));",
     .rows = "INSERT INTO account VALUES (1, 'A@x.org'), (2, 'b@x.org');",
     .kept = "SELECT string_agg(email, ',' ORDER BY id) FROM account",
     .keptRows = {"A@x.org,b@x.org"}},
    {.name = "checks_added_over_rows",
     .oldSql = "CREATE TABLE item (id integer PRIMARY KEY, qty integer, price numeric(8, 2));",
     .newSql = "CREATE TABLE item (id integer PRIMARY KEY, qty integer CHECK (qty >= 0), price numeric(8, 2), "
               "CONSTRAINT item_price_positive CHECK (price > 0 OR price IS NULL));",
     .rows = "INSERT INTO item VALUES (1, 3, 9.99), (2, 0, NULL);",
     .kept = "SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM item",
     .keptRows = {"1:3,2:0"}},
    {.name = "view_redefined_over_a_changed_column",
     .oldSql = "CREATE TABLE product (id integer PRIMARY KEY, price integer); "
               "CREATE VIEW priced AS SELECT id, price * 2 AS doubled FROM product;",
     .newSql = "CREATE TABLE product (id integer PRIMARY KEY, price numeric(10, 2)); "
               "CREATE VIEW priced AS SELECT id, price * 2 AS doubled, price > 100 AS dear FROM product;",
     .rows = "INSERT INTO product VALUES (1, 60);",
     .kept = "SELECT id || ' ' || doubled || ' ' || dear FROM priced",
     .keptRows = {"1 120.00 false"}},
    {.name = "trigger_and_its_function_changed",
     .oldSql = "CREATE TABLE doc (id integer PRIMARY KEY, body text, changed timestamp); "
               "CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\r\n"
               "  NEW.changed := now();\r\n  RETURN NEW;\r\nEND$$; "
               "CREATE TRIGGER doc_touch BEFORE UPDATE ON doc FOR EACH ROW EXECUTE FUNCTION touch();",
     .newSql = "CREATE TABLE doc (id integer PRIMARY KEY, body text, changed timestamp); "
               "CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\r\n"
               "  NEW.changed := '2000-01-01';\r\n  NEW.body := coalesce(NEW.body, 'it''s «empty»');\r\n"
               "  RETURN NEW;\r\nEND$$; "
               "CREATE TRIGGER doc_touch BEFORE INSERT OR UPDATE OF body ON doc FOR EACH ROW "
               "WHEN (NEW.id > 0) EXECUTE FUNCTION touch();",
     .rows = "INSERT INTO doc VALUES (1, 'x', NULL);",
     .kept = "WITH i AS (INSERT INTO doc (id) VALUES (2) RETURNING id || body || changed) SELECT * FROM i",
     .keptRows = {"2it's «empty»2000-01-01 00:00:00"}},
    // A sequence given new options and a comment, never used yet: it begins at its new start. The
    // identity made again goes on past the rows' greatest value.
    {.name = "sequence_and_identity_given_new_starts",
     .oldSql = "CREATE SEQUENCE invoice_no; "
               "CREATE TABLE invoice (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
               "no bigint DEFAULT nextval('invoice_no'));",
     .newSql = "CREATE SEQUENCE invoice_no START 1000 INCREMENT 10; "
               "COMMENT ON SEQUENCE invoice_no IS 'the invoice''s «n°»'; "
               "CREATE TABLE invoice (id integer GENERATED ALWAYS AS IDENTITY (START WITH 500) PRIMARY KEY, "
               "no bigint DEFAULT nextval('invoice_no'));",
     .rows = "INSERT INTO invoice (no) VALUES (7);",
     .kept = "SELECT id || ':' || no FROM invoice UNION ALL SELECT nextval('invoice_no')::text",
     .keptRows = {"1:7", "1000"},
     .alike = "SELECT seqrelid::regclass || ' ' || seqstart || ' ' || seqincrement FROM pg_sequence ORDER BY 1"},
    {.name = "partial_index_predicate_changed",
     .oldSql = "CREATE TABLE job (id integer PRIMARY KEY, state text, due date); "
               "CREATE INDEX ix_job_due ON job (due) WHERE state = 'open';",
     .newSql = "CREATE TABLE job (id integer PRIMARY KEY, state text, due date); "
               "CREATE INDEX ix_job_due ON job (due) WHERE state IN ('open', 'held');",
     .rows = "INSERT INTO job VALUES (1, 'open', '2020-01-01');",
     .kept = "SELECT id || state FROM job",
     .keptRows = {"1open"},
     .alike = "SELECT pg_get_indexdef('ix_job_due'::regclass)"},
    // Comments with quotes, non-ASCII letters and line breaks changed, and comments removed.
    {.name = "comments_changed_and_removed",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a text, b text); COMMENT ON TABLE t IS 'the ''old'' one'; "
               "COMMENT ON COLUMN t.a IS 'Größe'; COMMENT ON COLUMN t.b IS 'to go'; "
               "CREATE VIEW tv AS SELECT id FROM t; COMMENT ON VIEW tv IS 'a view';",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a text, b text); "
               "COMMENT ON TABLE t IS 'the \"new\" one:\r\nit''s «better»'; "
               "COMMENT ON COLUMN t.a IS 'Größe in mm\nnot cm'; CREATE VIEW tv AS SELECT id FROM t;",
     .rows = "INSERT INTO t VALUES (1, 'x', 'y');",
     .kept = "SELECT id || a || b FROM t",
     .keptRows = {"1xy"},
     .alike = "SELECT coalesce(obj_description('t'::regclass), '-') || '|' || coalesce(col_description('t'::regclass, "
              "2), '-') || '|' || coalesce(col_description('t'::regclass, 3), '-') || '|' || "
              "coalesce(obj_description('tv'::regclass), '-')"},
    {.name = "schema_qualified_tables",
     .oldSql = "CREATE SCHEMA billing; CREATE TABLE billing.invoice (id integer PRIMARY KEY, total numeric); "
               "CREATE TABLE public.invoice (id integer PRIMARY KEY);",
     .newSql = "CREATE SCHEMA billing; CREATE TABLE billing.invoice (id integer PRIMARY KEY, total numeric, "
               "paid boolean NOT NULL DEFAULT false); CREATE TABLE public.invoice (id integer PRIMARY KEY, "
               "ref integer REFERENCES billing.invoice (id)); "
               "CREATE SCHEMA audit; CREATE TABLE audit.log (id bigint PRIMARY KEY, at timestamptz);",
     .rows = "INSERT INTO billing.invoice VALUES (1, 10); INSERT INTO public.invoice VALUES (7);",
     .kept = "SELECT id || ':' || total || ':' || paid FROM billing.invoice UNION ALL SELECT id::text FROM "
             "public.invoice",
     .keptRows = {"1:10:false", "7"}},
    {.name = "generated_columns",
     .oldSql = "CREATE TABLE line (id integer PRIMARY KEY, qty integer, price numeric(8, 2), "
               "total numeric GENERATED ALWAYS AS (qty * price) STORED);",
     .newSql = "CREATE TABLE line (id integer PRIMARY KEY, qty integer, price numeric(8, 2), "
               "total numeric GENERATED ALWAYS AS (qty * price * 1.25) STORED, "
               "label text GENERATED ALWAYS AS ('n° ' || id) STORED);",
     .rows = "INSERT INTO line (id, qty, price) VALUES (1, 2, 4.00);",
     .kept = "SELECT id || ' ' || qty || ' ' || price || ' ' || total || ' ' || label FROM line",
     .keptRows = {"1 2 4.00 10.0000 n° 1"}},
    // A value added to an enum type that a default of the same step uses.
    {.name = "enum_value_added_and_used_by_a_default",
     .oldSql = "CREATE TYPE state AS ENUM ('draft', 'paid'); "
               "CREATE TABLE invoice (id integer PRIMARY KEY, s state DEFAULT 'draft');",
     .newSql = "CREATE TYPE state AS ENUM ('draft', 'sent', 'paid', 'void'); "
               "CREATE TABLE invoice (id integer PRIMARY KEY, s state DEFAULT 'sent');",
     .rows = "INSERT INTO invoice VALUES (1, 'paid'), (2, DEFAULT);",
     .kept = "SELECT id || s::text FROM invoice ORDER BY s, id",
     .keptRows = {"2draft", "1paid"}},
    {.name = "text_made_date_and_integer",
     .oldSql = "CREATE TABLE event (id integer PRIMARY KEY, day text DEFAULT '2000-01-01', n text);",
     .newSql = "CREATE TABLE event (id integer PRIMARY KEY, day date DEFAULT CURRENT_DATE, n integer);",
     .rows = "INSERT INTO event VALUES (1, '2024-02-29', '42');",
     .kept = "SELECT id || ' ' || day || ' ' || (n + 1) FROM event",
     .keptRows = {"1 2024-02-29 43"}},
    // A parent's unique column dropped with the child's foreign key through it; an index made unique.
    {.name = "referenced_column_dropped_and_index_made_unique",
     .oldSql = "CREATE TABLE country (id integer PRIMARY KEY, iso char(2) CONSTRAINT country_iso_key UNIQUE, "
               "name text); CREATE INDEX ix_country_name ON country (name); "
               "CREATE TABLE city (id integer PRIMARY KEY, country char(2) REFERENCES country (iso));",
     .newSql = "CREATE TABLE country (id integer PRIMARY KEY, name text); "
               "CREATE UNIQUE INDEX ix_country_name ON country (name); "
               "CREATE TABLE city (id integer PRIMARY KEY, country char(2));",
     .rows = "INSERT INTO country VALUES (1, 'NO', 'Norway'); INSERT INTO city VALUES (1, 'NO');",
     .kept = "SELECT c.id || c.country || n.name FROM city c, country n",
     .keptRows = {"1NONorway"}},
    {.name = "materialized_view_redefined",
     .oldSql = "CREATE TABLE sale (id integer PRIMARY KEY, amount numeric(8, 2)); "
               "CREATE MATERIALIZED VIEW totals AS SELECT count(*) AS n FROM sale;",
     .newSql = "CREATE TABLE sale (id integer PRIMARY KEY, amount numeric(8, 2)); "
               "CREATE MATERIALIZED VIEW totals AS SELECT count(*) AS n, sum(amount) AS total FROM sale;",
     .rows = "INSERT INTO sale VALUES (1, 2.50), (2, 1.25);",
     .kept = "SELECT n || ' ' || total FROM totals",
     .keptRows = {"2 3.75"}},
    // One trigger function shared by the triggers of several tables: each trigger's text makes it, and
    // it stays while a trigger that calls it goes or changes.
    {.name = "shared_trigger_function",
     .oldSql = "CREATE FUNCTION set_updated_at() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
               "  NEW.updated_at := '2000-01-01';\n  RETURN NEW;\nEND$$; "
               "CREATE TABLE a (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TABLE b (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TABLE c (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TRIGGER a_touch BEFORE UPDATE ON a FOR EACH ROW EXECUTE FUNCTION set_updated_at(); "
               "CREATE TRIGGER b_touch BEFORE UPDATE ON b FOR EACH ROW EXECUTE FUNCTION set_updated_at(); "
               "CREATE TRIGGER c_touch BEFORE UPDATE ON c FOR EACH ROW EXECUTE FUNCTION set_updated_at();",
     .newSql = "CREATE FUNCTION set_updated_at() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
               "  NEW.updated_at := '2000-01-01';\n  RETURN NEW;\nEND$$; "
               "CREATE TABLE a (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TABLE b (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TABLE c (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TRIGGER b_touch BEFORE INSERT OR UPDATE ON b FOR EACH ROW EXECUTE FUNCTION set_updated_at(); "
               "CREATE TRIGGER c_touch BEFORE UPDATE ON c FOR EACH ROW EXECUTE FUNCTION set_updated_at();",
     .rows = "INSERT INTO a VALUES (1, 1); INSERT INTO b VALUES (1, 1); INSERT INTO c VALUES (1, 1);",
     .kept =
         "WITH u AS (UPDATE c SET n = 2 RETURNING 'c ' || updated_at), "
         "i AS (INSERT INTO b (id) VALUES (2) RETURNING 'b ' || updated_at) SELECT * FROM u UNION ALL SELECT * FROM i",
     .keptRows = {"c 2000-01-01 00:00:00", "b 2000-01-01 00:00:00"}},
    {.name = "shared_trigger_function_changed",
     .oldSql = "CREATE FUNCTION stamp() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
               "  NEW.at := '2000-01-01';\n  RETURN NEW;\nEND$$; "
               "CREATE TABLE a (id integer PRIMARY KEY, at timestamp); CREATE TABLE b (id integer PRIMARY KEY, at "
               "timestamp); "
               "CREATE TRIGGER a_stamp BEFORE INSERT ON a FOR EACH ROW EXECUTE FUNCTION stamp(); "
               "CREATE TRIGGER b_stamp BEFORE INSERT ON b FOR EACH ROW EXECUTE FUNCTION stamp(); "
               "COMMENT ON FUNCTION stamp() IS 'the time of the row';",
     .newSql = "CREATE FUNCTION stamp() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
               "  NEW.at := '2001-01-01';\n  RETURN NEW;\nEND$$; "
               "CREATE TABLE a (id integer PRIMARY KEY, at timestamp); CREATE TABLE b (id integer PRIMARY KEY, at "
               "timestamp); "
               "CREATE TRIGGER a_stamp BEFORE INSERT ON a FOR EACH ROW EXECUTE FUNCTION stamp(); "
               "CREATE TRIGGER b_stamp BEFORE INSERT ON b FOR EACH ROW WHEN (NEW.id > 0) EXECUTE FUNCTION stamp(); "
               "COMMENT ON FUNCTION stamp() IS 'the time of the row';",
     .rows = "INSERT INTO a VALUES (1); INSERT INTO b VALUES (1);",
     .kept = "WITH i AS (INSERT INTO a VALUES (2) RETURNING at::text) SELECT * FROM i UNION ALL "
             "SELECT coalesce(obj_description('stamp'::regproc), '-')",
     .keptRows = {"2001-01-01 00:00:00", "the time of the row"}},
    // Trigger functions when their triggers go or call another: one no trigger makes or calls any more
    // goes with its last trigger, one another trigger still calls stays; a function's comment (quotes
    // and a line break in it) is read with its triggers and set where it changes.
    {.name = "trigger_functions_left_by_their_triggers",
     .oldSql = "CREATE FUNCTION set_updated_at() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
               "  NEW.updated_at := '2000-01-01';\n  RETURN NEW;\nEND$$; "
               "CREATE FUNCTION log_row() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$; "
               "CREATE TABLE a (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TABLE b (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TRIGGER a_touch BEFORE UPDATE ON a FOR EACH ROW EXECUTE FUNCTION set_updated_at(); "
               "CREATE TRIGGER b_touch BEFORE UPDATE ON b FOR EACH ROW EXECUTE FUNCTION set_updated_at(); "
               "CREATE TRIGGER a_log AFTER INSERT ON a FOR EACH ROW EXECUTE FUNCTION log_row(); "
               "COMMENT ON FUNCTION set_updated_at() IS 'the time';",
     .newSql = "CREATE FUNCTION set_updated_at() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
               "  NEW.updated_at := '2000-01-01';\n  RETURN NEW;\nEND$$; "
               "CREATE FUNCTION touch_a() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
               "  NEW.updated_at := '2001-01-01';\n  RETURN NEW;\nEND$$; "
               "CREATE TABLE a (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TABLE b (id integer PRIMARY KEY, n integer, updated_at timestamp); "
               "CREATE TRIGGER a_touch BEFORE UPDATE ON a FOR EACH ROW EXECUTE FUNCTION touch_a(); "
               "CREATE TRIGGER b_touch BEFORE UPDATE ON b FOR EACH ROW EXECUTE FUNCTION set_updated_at(); "
               "COMMENT ON FUNCTION set_updated_at() IS E'the row''s \"time\",\\nset on update';",
     .rows = "INSERT INTO a VALUES (1, 1); INSERT INTO b VALUES (1, 1);",
     .kept = "WITH u AS (UPDATE a SET n = 2 RETURNING 'a ' || updated_at), v AS (UPDATE b SET n = 2 RETURNING 'b ' || "
             "updated_at) SELECT * FROM u UNION ALL SELECT * FROM v",
     .keptRows = {"a 2001-01-01 00:00:00", "b 2000-01-01 00:00:00"},
     .alike =
         "SELECT proname || ' ' || coalesce(obj_description(oid, 'pg_proc'), '-') FROM pg_proc WHERE pronamespace = "
         "current_schema()::regnamespace ORDER BY proname"},
    {.name = "trigger_function_commented",
     .oldSql = "CREATE FUNCTION stamp() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$; "
               "CREATE TABLE a (id integer PRIMARY KEY); "
               "CREATE TRIGGER a_stamp BEFORE INSERT ON a FOR EACH ROW EXECUTE FUNCTION stamp(); "
               "COMMENT ON FUNCTION stamp() IS E'it''s \"stamp\"\\nline two';",
     .alike = "SELECT coalesce(obj_description('stamp'::regproc), '-')"},
    // Columns retyped over their rows: text to JSON, an integer code to an enum type.
    {.name = "types_changed_over_rows",
     .oldSql = "CREATE TYPE state AS ENUM ('draft', 'paid'); "
               "CREATE TABLE t (id integer PRIMARY KEY, payload varchar(200), qty text);",
     .newSql = "CREATE TYPE state AS ENUM ('draft', 'paid'); "
               "CREATE TABLE t (id integer PRIMARY KEY, payload jsonb, qty integer);",
     .rows = "INSERT INTO t VALUES (1, '{\"a\": [1, 2]}', ' 7');",
     .kept = "SELECT id || ' ' || (payload -> 'a' ->> 1) || ' ' || (qty + 1) FROM t",
     .keptRows = {"1 2 8"}},
    {.name = "integer_code_made_enum",
     .oldSql = "CREATE TYPE state AS ENUM ('draft', 'paid'); CREATE TABLE t (id integer PRIMARY KEY, s integer);",
     .newSql = "CREATE TYPE state AS ENUM ('draft', 'paid'); CREATE TABLE t (id integer PRIMARY KEY, s state);",
     .rows = "INSERT INTO t VALUES (1, NULL);",
     .kept = "SELECT id || coalesce(s::text, '-') FROM t",
     .keptRows = {"1-"}},
    // A plain key made an identity, a serial one made an identity: numbers go on past the rows'.
    {.name = "identity_added_over_rows",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a text); CREATE TABLE s (id serial PRIMARY KEY, a text);",
     .newSql = "CREATE TABLE t (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, a text); "
               "CREATE TABLE s (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, a text);",
     .rows = "INSERT INTO t VALUES (5, 'x'); INSERT INTO s (a) VALUES ('y'), ('z');",
     .kept =
         "WITH i AS (INSERT INTO t (a) VALUES ('n') RETURNING id), j AS (INSERT INTO s (a) VALUES ('n') RETURNING id) "
         "SELECT id::text FROM i UNION ALL SELECT id::text FROM j UNION ALL "
         "SELECT count(*)::text FROM pg_class WHERE relkind = 'S'",
     .keptRows = {"6", "3", "2"}},
    // A domain's check tightened over rows that meet it.
    {.name = "domain_check_tightened",
     .oldSql = "CREATE DOMAIN qty AS integer CHECK (VALUE >= 0); CREATE TABLE c (id integer PRIMARY KEY, q qty);",
     .newSql = "CREATE DOMAIN qty AS integer CHECK (VALUE > 0); CREATE TABLE c (id integer PRIMARY KEY, q qty);",
     .rows = "INSERT INTO c VALUES (1, 5);",
     .kept = "SELECT id || '/' || q FROM c",
     .keptRows = {"1/5"},
     .alike = "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE contypid = 'qty'::regtype"},
    // Columns of a domain with checks of their own beside the domain's: made again with both, and one
    // column's check changed, another's added over rows.
    {.name = "domain_columns_with_their_own_checks",
     .oldSql = "CREATE DOMAIN qty AS integer CHECK (VALUE > 0); CREATE TABLE c (id integer PRIMARY KEY, "
               "q qty CONSTRAINT c_q_check CHECK (q < 100), r qty CHECK (r <> 13));",
     .alike = "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = 'c'::regclass "
              "AND contype = 'c' ORDER BY conname"},
    {.name = "domain_column_checks_changed",
     .oldSql = "CREATE DOMAIN qty AS integer CHECK (VALUE > 0); CREATE TABLE c (id integer PRIMARY KEY, "
               "q qty CONSTRAINT c_q_check CHECK (q < 100), r qty);",
     .newSql = "CREATE DOMAIN qty AS integer CHECK (VALUE > 0); CREATE TABLE c (id integer PRIMARY KEY, "
               "q qty CONSTRAINT c_q_check CHECK (q < 200), r qty CONSTRAINT c_r_check CHECK (r <> 13));",
     .rows = "INSERT INTO c VALUES (1, 50, 12);",
     .kept = "SELECT id || '/' || q || '/' || r FROM c",
     .keptRows = {"1/50/12"},
     .alike = "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = 'c'::regclass "
              "AND contype = 'c' ORDER BY conname"},
    // A stored generated column made a plain one keeps its values.
    {.name = "generated_column_made_plain",
     .oldSql = "CREATE TABLE line (id integer PRIMARY KEY, qty integer, price numeric(8, 2), "
               "total numeric GENERATED ALWAYS AS (qty * price) STORED);",
     .newSql = "CREATE TABLE line (id integer PRIMARY KEY, qty integer, price numeric(8, 2), total numeric);",
     .rows = "INSERT INTO line (id, qty, price) VALUES (1, 2, 4.00);",
     .kept = "WITH u AS (UPDATE line SET qty = 3 RETURNING id || ' ' || total) SELECT * FROM u",
     .keptRows = {"1 8.00"}},
    // Views guarding their rows: a security barrier and a check option, set and changed.
    {.name = "view_options",
     .oldSql =
         "CREATE TABLE t (id integer PRIMARY KEY, owner text); "
         "CREATE VIEW mine AS SELECT id, owner FROM t WHERE owner = current_user; "
         "CREATE VIEW open_rows WITH (security_barrier) AS SELECT id FROM t WHERE id > 0 WITH CASCADED CHECK OPTION;",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, owner text); "
               "CREATE VIEW mine WITH (security_barrier = true) AS SELECT id, owner FROM t WHERE owner = current_user "
               "WITH LOCAL CHECK OPTION; "
               "CREATE VIEW open_rows AS SELECT id FROM t WHERE id > 0;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || owner FROM t",
     .keptRows = {"1x"},
     .alike = "SELECT relname || ' ' || coalesce(array_to_string(reloptions, ','), '-') FROM pg_class "
              "WHERE relkind = 'v' AND relnamespace = current_schema()::regnamespace ORDER BY 1"},
    // Made again from the model read, the views keep their options.
    {.name = "view_options_made_again",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, owner text); "
               "CREATE VIEW mine WITH (security_barrier, check_option = local) AS SELECT id, owner FROM t "
               "WHERE owner = current_user; "
               "CREATE MATERIALIZED VIEW counted WITH (fillfactor = 70) AS SELECT count(*) AS n FROM t;",
     .alike = "SELECT relname || ' ' || coalesce(array_to_string(reloptions, ','), '-') FROM pg_class "
              "WHERE relkind IN ('v', 'm') AND relnamespace = current_schema()::regnamespace ORDER BY 1"},
    // Migrations over rows: a check over two columns added and another changed, a collation changed,
    // array and range columns retyped, a serial made bigserial (its sequence of the new type, going on).
    {.name = "orm_columns_and_checks_changed",
     .oldSql = "CREATE TABLE booking (id serial PRIMARY KEY, name text COLLATE \"C\", tags varchar(20)[], "
               "during int4range, starts integer, ends integer, lo integer, hi integer, "
               "CONSTRAINT booking_lo_hi CHECK (lo <= hi));",
     .newSql = "CREATE TABLE booking (id bigserial PRIMARY KEY, name text COLLATE \"POSIX\", tags text[], "
               "during int8range, starts integer, ends integer, lo integer, hi integer, "
               "CONSTRAINT booking_lo_hi CHECK (lo < hi), CONSTRAINT booking_ends_after CHECK (ends > starts));",
     .rows = "INSERT INTO booking (name, tags, during, starts, ends, lo, hi) "
             "VALUES ('b', '{x,y}', '[1,5)', 1, 2, 1, 2);",
     .kept = "WITH i AS (INSERT INTO booking (name) VALUES ('n') RETURNING id) SELECT id || name || tags[2] || "
             "upper(during) FROM booking UNION ALL SELECT id::text FROM i",
     .keptRows = {"1by5", "2"},
     .alike =
         "SELECT attname || ' ' || format_type(atttypid, atttypmod) || ' ' || coalesce((SELECT collname FROM "
         "pg_collation WHERE oid = attcollation), '-') FROM pg_attribute WHERE attrelid = 'booking'::regclass "
         "AND attnum > 0 UNION ALL SELECT seqrelid::regclass || ' ' || format_type(seqtypid, NULL) FROM pg_sequence "
         "UNION ALL SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'c' "
         "AND conrelid = 'booking'::regclass ORDER BY 1"},
    // A NOT VALID check over rows that break it, kept while the table changes otherwise: the model reads
    // it as a check, the script leaves it as it stands and the rows stay.
    {.name = "not_valid_check_kept_over_its_rows",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, n integer); INSERT INTO t VALUES (1, -1); "
               "ALTER TABLE t ADD CONSTRAINT t_n_positive CHECK (n > 0) NOT VALID;",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, n integer, note text); "
               "ALTER TABLE t ADD CONSTRAINT t_n_positive CHECK (n > 0) NOT VALID;",
     .kept = "SELECT id || ' ' || n || ' ' || (SELECT convalidated FROM pg_constraint WHERE conname = 't_n_positive') "
             "FROM t",
     .keptRows = {"1 -1 false"}},
    // Identities over rows: ALWAYS and BY DEFAULT swapped, one dropped to a plain column; the numbers
    // given go on where they stood.
    {.name = "identity_kinds_swapped_and_dropped",
     .oldSql = "CREATE TABLE a (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, v text); "
               "CREATE TABLE b (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, v text); "
               "CREATE TABLE c (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, v text);",
     .newSql = "CREATE TABLE a (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, v text); "
               "CREATE TABLE b (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, v text); "
               "CREATE TABLE c (id integer PRIMARY KEY, v text);",
     .rows = "INSERT INTO a (v) VALUES ('x'), ('y'); INSERT INTO b (v) VALUES ('x'), ('y'), ('z'); "
             "INSERT INTO c (v) VALUES ('x');",
     .kept = "WITH i AS (INSERT INTO a (v) VALUES ('n') RETURNING id), j AS (INSERT INTO b (v) VALUES ('n') "
             "RETURNING id) SELECT id::text FROM i UNION ALL SELECT id::text FROM j UNION ALL "
             "SELECT string_agg(id || v, ',' ORDER BY id) FROM c",
     .keptRows = {"3", "4", "1x"},
     .alike = "SELECT attrelid::regclass || '.' || attname || ' ' || attidentity FROM pg_attribute "
              "WHERE attrelid IN ('a'::regclass, 'b'::regclass, 'c'::regclass) AND attnum > 0 ORDER BY 1"},
    // A plain column made a stored generated one, and a generated one given another expression and
    // type over rows: the values are computed anew.
    {.name = "column_made_generated_and_generated_retyped",
     .oldSql = "CREATE TABLE line (id integer PRIMARY KEY, qty integer, price numeric(8, 2), total numeric, "
               "label text GENERATED ALWAYS AS ('n' || id) STORED);",
     .newSql = "CREATE TABLE line (id integer PRIMARY KEY, qty integer, price numeric(8, 2), "
               "total numeric GENERATED ALWAYS AS (qty * price) STORED, "
               "label varchar(20) GENERATED ALWAYS AS ('n° ' || id) STORED);",
     .rows = "INSERT INTO line (id, qty, price, total) VALUES (1, 2, 4.00, 99);",
     .kept = "SELECT id || ' ' || total || ' ' || label FROM line",
     .keptRows = {"1 8.00 n° 1"}},
    // Indexes as migrations change them: columns carried along (INCLUDE) added and changed, an
    // expression changed, a partial unique index's predicate and columns changed.
    {.name = "include_expression_and_partial_indexes_changed",
     .oldSql = "CREATE TABLE acc (id integer PRIMARY KEY, email text, name text, state text, org integer); "
               "CREATE UNIQUE INDEX ux_acc_email ON acc (lower(email)); "
               "CREATE INDEX ix_acc_org ON acc (org) INCLUDE (name); "
               "CREATE INDEX ix_acc_state ON acc (state); "
               "CREATE UNIQUE INDEX ux_acc_live ON acc (org, name) WHERE state = 'live';",
     .newSql = "CREATE TABLE acc (id integer PRIMARY KEY, email text, name text, state text, org integer); "
               "CREATE UNIQUE INDEX ux_acc_email ON acc (lower(trim(email))); "
               "CREATE INDEX ix_acc_org ON acc (org) INCLUDE (name, state); "
               "CREATE INDEX ix_acc_state ON acc (state) INCLUDE (email); "
               "CREATE UNIQUE INDEX ux_acc_live ON acc (org, lower(name)) WHERE state IN ('live', 'held');",
     .rows = "INSERT INTO acc VALUES (1, ' A@x.org', 'Ann', 'live', 1), (2, 'b@x.org', 'ann', 'gone', 1);",
     .kept = "SELECT string_agg(id || email, ',' ORDER BY id) FROM acc",
     .keptRows = {"1 A@x.org,2b@x.org"},
     .alike = "SELECT pg_get_indexdef(indexrelid) FROM pg_index WHERE indrelid = 'acc'::regclass ORDER BY 1"},
    // A foreign key added NOT VALID over rows that break it, as a migration does before cleaning
    // them: the model holds no such state, the key stands as it was, the rows kept.
    {.name = "not_valid_foreign_key_kept_over_its_rows",
     .oldSql = "CREATE TABLE p (id integer PRIMARY KEY); CREATE TABLE c (id integer PRIMARY KEY, p integer); "
               "INSERT INTO p VALUES (1); INSERT INTO c VALUES (1, 1), (2, 9); "
               "ALTER TABLE c ADD CONSTRAINT c_p_fkey FOREIGN KEY (p) REFERENCES p (id) NOT VALID;",
     .newSql = "CREATE TABLE p (id integer PRIMARY KEY); CREATE TABLE c (id integer PRIMARY KEY, "
               "p integer CONSTRAINT c_p_fkey REFERENCES p (id), n integer);",
     .kept = "SELECT string_agg(id || ':' || p, ',' ORDER BY id) || ' ' || (SELECT convalidated FROM pg_constraint "
             "WHERE conname = 'c_p_fkey') FROM c",
     .keptRows = {"1:1,2:9 false"}},
    // A column retyped under a view, a function of a standard body and a materialized view that read
    // it, none of them changed: each is dropped and made again around the change.
    {.name = "column_retyped_under_a_view_and_a_function",
     .oldSql = "CREATE TABLE product (id integer PRIMARY KEY, price integer); "
               "CREATE VIEW cheap AS SELECT id, price FROM product WHERE price < 100; "
               "CREATE MATERIALIZED VIEW priced AS SELECT count(*) AS n FROM product WHERE price > 0; "
               "CREATE FUNCTION dear() RETURNS TABLE (id integer) LANGUAGE sql "
               "BEGIN ATOMIC SELECT id FROM product WHERE price >= 100; END;",
     .newSql = "CREATE TABLE product (id integer PRIMARY KEY, price bigint); "
               "CREATE VIEW cheap AS SELECT id, price FROM product WHERE price < 100; "
               "CREATE MATERIALIZED VIEW priced AS SELECT count(*) AS n FROM product WHERE price > 0; "
               "CREATE FUNCTION dear() RETURNS TABLE (id integer) LANGUAGE sql "
               "BEGIN ATOMIC SELECT id FROM product WHERE price >= 100; END;",
     .rows = "INSERT INTO product VALUES (1, 60), (2, 500);",
     .kept = "SELECT id || ' ' || price || ' ' || pg_typeof(price) FROM cheap UNION ALL SELECT id::text FROM dear() "
             "UNION ALL SELECT n::text FROM priced",
     .keptRows = {"1 60 bigint", "2", "2"}},
    // Text columns retyped over their rows by a cast: to uuid, to a case-blind text type of an
    // extension, to jsonb from a text holding JSON.
    {.name = "text_made_uuid_citext_and_jsonb",
     .oldSql = "CREATE EXTENSION citext; CREATE TABLE t (id integer PRIMARY KEY, ref text, email varchar(80), "
               "meta text);",
     .newSql = "CREATE EXTENSION citext; CREATE TABLE t (id integer PRIMARY KEY, ref uuid, email citext UNIQUE, "
               "meta jsonb NOT NULL DEFAULT '{}');",
     .rows = "INSERT INTO t VALUES (1, 'A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11', 'Ann@X.org', '{\"k\": 1}'), "
             "(2, NULL, 'b@x.org', NULL);",
     .kept = "SELECT id || ' ' || coalesce(ref::text, '-') || ' ' || (email = 'ann@x.org') || ' ' || meta::text "
             "FROM t ORDER BY id",
     .keptRows = {"1 a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11 true {\"k\": 1}", "2 - false {}"}},
    // Comments with quotes and line breaks on every kind of object the model holds, read and made again.
    {.name = "comments_with_quotes_and_breaks_on_every_kind",
     .oldSql = "CREATE TYPE mood AS ENUM ('ok'); COMMENT ON TYPE mood IS E'it''s a \"mood\"\\nof two lines'; "
               "CREATE DOMAIN qty AS integer CHECK (VALUE > 0); COMMENT ON DOMAIN qty IS E'a ''qty''\\r\\nline'; "
               "CREATE SEQUENCE no_seq; COMMENT ON SEQUENCE no_seq IS E'the \"no\"\\nsequence'; "
               "CREATE TABLE t (id integer PRIMARY KEY, q qty, m mood, CONSTRAINT t_id_check CHECK (id > 0)); "
               "COMMENT ON TABLE t IS E'table ''t''\\nhere'; COMMENT ON COLUMN t.q IS E'col \"q\"\\rcr'; "

               "CREATE INDEX ix_t_q ON t (q); COMMENT ON INDEX ix_t_q IS E'index ''q''\\n2'; "
               "CREATE VIEW v AS SELECT id FROM t; COMMENT ON VIEW v IS E'view \"v\"\\n2'; "
               "CREATE MATERIALIZED VIEW mv AS SELECT id FROM t; COMMENT ON MATERIALIZED VIEW mv IS E'mv''s\\n2'; "
               "CREATE FUNCTION f() RETURNS integer LANGUAGE sql AS 'SELECT 1'; "
               "COMMENT ON FUNCTION f() IS E'f''s \"one\"\\n2'; "
               "CREATE FUNCTION tf() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$; "
               "CREATE TRIGGER t_tf BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION tf(); "
               "COMMENT ON TRIGGER t_tf ON t IS E'trigger''s\\n2'; COMMENT ON FUNCTION tf() IS E'tf \"fn\"\\n2';",
     .alike = "SELECT description FROM pg_description WHERE objoid >= 16384 ORDER BY 1"},
    // Sequences the newer schema has moved on (one counting down) go on from there over the rows; the
    // values they gave stay behind them.
    {.name = "sequence_values_moved_on",
     .oldSql = "CREATE SEQUENCE up_no; SELECT setval('up_no', 10); "
               "CREATE SEQUENCE down_no INCREMENT -1 MAXVALUE 1000 START 1000; SELECT setval('down_no', 900); "
               "CREATE TABLE t (id integer PRIMARY KEY, up bigint DEFAULT nextval('up_no'), "
               "down bigint DEFAULT nextval('down_no'));",
     .newSql = "CREATE SEQUENCE up_no; SELECT setval('up_no', 100); "
               "CREATE SEQUENCE down_no INCREMENT -1 MAXVALUE 1000 START 1000; SELECT setval('down_no', 500); "
               "CREATE TABLE t (id integer PRIMARY KEY, up bigint DEFAULT nextval('up_no'), "
               "down bigint DEFAULT nextval('down_no'));",
     .rows = "INSERT INTO t (id) VALUES (1), (2);",
     .kept = "SELECT string_agg(up || ' ' || down, ', ' ORDER BY id) FROM t UNION ALL "
             "SELECT nextval('up_no') || ' ' || nextval('down_no')",
     .keptRows = {"11 899, 12 898", "101 499"},
     .scriptHas = {"GREATEST(100, last_value)", "LEAST(500, last_value)"}},
    // Sequences standing at their starts, which the reader writes no value for, moved on by the newer
    // schema (one counting down); one set to its own start stays.
    {.name = "sequences_at_their_starts_moved_on",
     .oldSql = "CREATE SEQUENCE up_no START 100; CREATE SEQUENCE down_no INCREMENT -1 MAXVALUE 1000 START 1000; "
               "CREATE SEQUENCE same_no START 7;",
     .newSql = "CREATE SEQUENCE up_no START 100; SELECT setval('up_no', 150); "
               "CREATE SEQUENCE down_no INCREMENT -1 MAXVALUE 1000 START 1000; SELECT setval('down_no', 900); "
               "CREATE SEQUENCE same_no START 7; SELECT setval('same_no', 7, false);",
     .kept = "SELECT nextval('up_no') || ' ' || nextval('down_no') || ' ' || nextval('same_no')",
     .keptRows = {"151 899 7"}},
    // Values set as not yet given (the next one is the value set), which pg_sequence_last_value does
    // not tell: read and made again, one counting down; one at its start writes none.
    {.name = "sequences_set_but_not_yet_given",
     .oldSql = "CREATE SEQUENCE up_no START 10; SELECT setval('up_no', 500, false); "
               "CREATE SEQUENCE down_no INCREMENT -1 MAXVALUE 1000 START 1000; SELECT setval('down_no', 900, false); "
               "CREATE SEQUENCE fresh_no START 7; SELECT setval('fresh_no', 7, false);",
     .alike = "SELECT nextval('up_no') || ' ' || nextval('down_no') || ' ' || nextval('fresh_no')",
     .scriptHas = {"SELECT setval('up_no', 500, false);", "SELECT setval('down_no', 900, false);"},
     .scriptLacks = {"setval('fresh_no'"}},
    {.name = "sequences_set_but_not_yet_given_moved_on",
     .oldSql = "CREATE SEQUENCE up_no START 10; CREATE SEQUENCE down_no INCREMENT -1 MAXVALUE 1000 START 1000; "
               "SELECT setval('down_no', 950, false); CREATE SEQUENCE used_no; SELECT setval('used_no', 40);",
     .newSql = "CREATE SEQUENCE up_no START 10; SELECT setval('up_no', 500, false); "
               "CREATE SEQUENCE down_no INCREMENT -1 MAXVALUE 1000 START 1000; SELECT setval('down_no', 900, false); "
               "CREATE SEQUENCE used_no; SELECT setval('used_no', 60, false);",
     .kept = "SELECT nextval('up_no') || ' ' || nextval('down_no') || ' ' || nextval('used_no')",
     .keptRows = {"500 900 60"}},

    // Histories of everyday schemas: index columns reordered, defaults and checks changed, NOT NULL
    // over rows all set.
    {.name = "index_reordered_default_and_check_changed",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a text DEFAULT 'old', b integer DEFAULT 1, "
               "n integer CONSTRAINT t_n_check CHECK (n > 0), at date DEFAULT current_date); "
               "CREATE INDEX ix_t_ab ON t (a, b); CREATE UNIQUE INDEX ux_t_bn ON t (b, n);",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a text NOT NULL DEFAULT 'new', b integer NOT NULL, "
               "n integer CONSTRAINT t_n_check CHECK (n >= 0 AND n < 100), at date DEFAULT '2000-01-01'); "
               "CREATE INDEX ix_t_ab ON t (b, a DESC); CREATE UNIQUE INDEX ux_t_bn ON t (n, b);",
     .rows = "INSERT INTO t VALUES (1, 'x', 2, 5, '2020-01-02'), (2, 'y', 3, 7, NULL);",
     .kept = "SELECT id || a || b || n || coalesce(at::text, '-') FROM t ORDER BY id",
     .keptRows = {"1x252020-01-02", "2y37-"}},
    // A view over a column widened and made NOT NULL, its rows all set; a trigger's body changed.
    {.name = "view_over_a_widened_column_and_trigger_body_changed",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, code varchar(10), qty integer, note text); "
               "CREATE VIEW v AS SELECT id, upper(code) AS code, qty FROM t; "
               "CREATE FUNCTION t_note() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN NEW.note := 'old'; RETURN NEW; "
               "END$$; CREATE TRIGGER t_note BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION t_note();",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, code varchar(50) NOT NULL, qty bigint, note text); "
               "CREATE VIEW v AS SELECT id, upper(code) AS code, qty FROM t; "
               "CREATE FUNCTION t_note() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN NEW.note := 'it''s new'; "
               "RETURN NEW; END$$; CREATE TRIGGER t_note BEFORE INSERT OR UPDATE ON t FOR EACH ROW "
               "EXECUTE FUNCTION t_note();",
     .rows = "INSERT INTO t VALUES (1, 'ab', 2147483647);",
     .kept = "SELECT id || code || qty FROM v",
     .keptRows = {"1AB2147483647"}},
    // A key widened under the foreign key and the view that use it, a check over the widened column.
    {.name = "referenced_key_widened_under_a_view",
     .oldSql = "CREATE TABLE pa (id integer PRIMARY KEY, n smallint CONSTRAINT pa_n_check CHECK (n > 0)); "
               "CREATE TABLE ch (id integer PRIMARY KEY, pid integer REFERENCES pa (id) ON DELETE CASCADE); "
               "CREATE VIEW v AS SELECT ch.id, pa.id AS pid, pa.n FROM ch JOIN pa ON pa.id = ch.pid;",
     .newSql = "CREATE TABLE pa (id bigint PRIMARY KEY, n integer CONSTRAINT pa_n_check CHECK (n > 0)); "
               "CREATE TABLE ch (id integer PRIMARY KEY, pid bigint REFERENCES pa (id) ON DELETE CASCADE); "
               "CREATE VIEW v AS SELECT ch.id, pa.id AS pid, pa.n FROM ch JOIN pa ON pa.id = ch.pid;",
     .rows = "INSERT INTO pa VALUES (1, 5); INSERT INTO ch VALUES (2, 1);",
     .kept = "SELECT id || ':' || pid || ':' || n FROM v",
     .keptRows = {"2:1:5"}},

    // Defaults drawing from a sequence, read back cast to regclass: a sequence of a delimited name is
    // another than the one its folded name names, on a column and on a domain alike.
    {.name = "sequence_default_to_a_delimited_name",
     .oldSql = "CREATE SEQUENCE s; CREATE SEQUENCE \"S\" START 100; CREATE DOMAIN d AS integer DEFAULT nextval('s'); "
               "CREATE TABLE t (id integer PRIMARY KEY, a integer DEFAULT nextval('S'), b d);",
     .newSql = "CREATE SEQUENCE s; CREATE SEQUENCE \"S\" START 100; "
               "CREATE DOMAIN d AS integer DEFAULT nextval('\"S\"'); "
               "CREATE TABLE t (id integer PRIMARY KEY, a integer DEFAULT nextval('\"S\"'), b d);",
     .kept = "INSERT INTO t (id) VALUES (2) RETURNING a || ' ' || b",
     .keptRows = {"100 101"}},
    // An enum-like check widened: a column's unnamed check (the server names it), two unnamed table
    // checks (numbered by the server), one of them widened; rows that held and a new value put in after.
    {.name = "status_checks_widened_over_rows",
     .oldSql = "CREATE TABLE orders (id integer PRIMARY KEY, status text NOT NULL CHECK (status IN ('new', 'paid')), "
               "lo integer, hi integer, CHECK (lo <= hi), CHECK (lo >= 0));",
     .newSql = "CREATE TABLE orders (id integer PRIMARY KEY, "
               "status text NOT NULL CHECK (status IN ('new', 'paid', 'shipped')), "
               "lo integer, hi integer, CHECK (lo <= hi), CHECK (lo >= -1));",
     .rows = "INSERT INTO orders VALUES (1, 'paid', 0, 5);",
     .kept = "WITH i AS (INSERT INTO orders VALUES (2, 'shipped', -1, 0) RETURNING id, status) "
             "SELECT string_agg(id || status, ',' ORDER BY id) FROM (SELECT id, status FROM orders UNION ALL "
             "SELECT id, status FROM i) o",
     .keptRows = {"1paid,2shipped"},
     .alike = "SELECT conname FROM pg_constraint WHERE conrelid = 'orders'::regclass ORDER BY 1"},
    // A referenced table renamed: the foreign key of the table that stays goes over to the new name,
    // the child's rows stay.
    {.name = "referenced_table_renamed_under_its_foreign_keys",
     .oldSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text); "
               "CREATE TABLE orders (id integer PRIMARY KEY, customer_id integer "
               "CONSTRAINT fk_orders_customer REFERENCES customer (id) ON DELETE SET NULL);",
     .newSql = "CREATE TABLE client (id integer PRIMARY KEY, name text); "
               "CREATE TABLE orders (id integer PRIMARY KEY, customer_id integer "
               "CONSTRAINT fk_orders_customer REFERENCES client (id) ON DELETE SET NULL);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann'); INSERT INTO orders VALUES (10, NULL), (11, NULL);",
     .kept = "SELECT string_agg(id::text, ',' ORDER BY id) FROM orders",
     .keptRows = {"10,11"}},
    // A key of one column made a key of two (tenant, id) over rows, the foreign key that refers to it
    // made of two columns as well, the child's new column filled by its default.
    {.name = "key_made_of_two_columns_under_its_foreign_key",
     .oldSql = "CREATE TABLE project (tenant integer NOT NULL DEFAULT 1, id integer PRIMARY KEY, name text); "
               "CREATE TABLE task (id integer PRIMARY KEY, project_id integer NOT NULL "
               "CONSTRAINT fk_task_project REFERENCES project (id));",
     .newSql = "CREATE TABLE project (tenant integer NOT NULL DEFAULT 1, id integer NOT NULL, name text, "
               "PRIMARY KEY (tenant, id)); "
               "CREATE TABLE task (id integer PRIMARY KEY, project_id integer NOT NULL, "
               "tenant integer NOT NULL DEFAULT 1, CONSTRAINT fk_task_project FOREIGN KEY (tenant, project_id) "
               "REFERENCES project (tenant, id) "
               "ON DELETE CASCADE);",
     .rows = "INSERT INTO project VALUES (1, 7, 'p'); INSERT INTO task VALUES (70, 7), (71, 7);",
     .kept = "SELECT string_agg(t.id || ':' || p.name, ',' ORDER BY t.id) FROM task t JOIN project p "
             "ON (p.tenant, p.id) = (t.tenant, t.project_id)",
     .keptRows = {"70:p,71:p"}},
    // A unique partial index over a lower-cased expression (a soft-deleted user's address freed), a
    // plain index made partial.
    {.name = "unique_address_made_partial_over_an_expression",
     .oldSql = "CREATE TABLE users (id integer PRIMARY KEY, email text NOT NULL, deleted_at timestamp, "
               "CONSTRAINT users_email_key UNIQUE (email)); CREATE INDEX ix_users_deleted ON users (deleted_at);",
     .newSql = "CREATE TABLE users (id integer PRIMARY KEY, email text NOT NULL, deleted_at timestamp); "
               "CREATE UNIQUE INDEX ux_users_email_live ON users (lower(email)) WHERE deleted_at IS NULL; "
               "CREATE INDEX ix_users_deleted ON users (deleted_at) WHERE deleted_at IS NOT NULL;",
     .rows = "INSERT INTO users VALUES (1, 'Ann@x.org', '2020-01-01'), (2, 'ann@x.org', NULL);",
     .kept = "SELECT string_agg(id || email, ',' ORDER BY id) FROM users",
     .keptRows = {"1Ann@x.org,2ann@x.org"},
     .alike = "SELECT indexdef FROM pg_indexes WHERE tablename = 'users' ORDER BY 1"},
    // A serial key made an ALWAYS identity over rows; a stored generated column's expression changed.
    {.name = "serial_made_always_identity_and_generated_changed",
     .oldSql = "CREATE TABLE item (id serial PRIMARY KEY, net numeric(10, 2), "
               "gross numeric(10, 2) GENERATED ALWAYS AS (net * 1.2) STORED);",
     .newSql = "CREATE TABLE item (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, net numeric(10, 2), "
               "gross numeric(10, 2) GENERATED ALWAYS AS (net * 1.25) STORED);",
     .rows = "INSERT INTO item (net) VALUES (10), (20);",
     .kept = "WITH i AS (INSERT INTO item (net) VALUES (4) RETURNING id, gross) "
             "SELECT id || ':' || gross FROM (SELECT id, gross FROM item UNION ALL SELECT id, gross FROM i) o "
             "ORDER BY id",
     .keptRows = {"1:12.50", "2:25.00", "3:5.00"},
     .alike = "SELECT attname || ' ' || attidentity || ' ' || attgenerated FROM pg_attribute "
              "WHERE attrelid = 'item'::regclass AND attnum > 0 ORDER BY attnum"},
    // A column of two unnamed checks (the second numbered by the server), one of them widened; a
    // column of one check and a table check of its own.
    {.name = "column_of_two_checks_widened",
     .oldSql = "CREATE TABLE item (id integer PRIMARY KEY, qty integer CHECK (qty > 0) CHECK (qty < 100), "
               "code text CHECK (code <> ''), CHECK (code <> 'x' OR qty > 1));",
     .newSql = "CREATE TABLE item (id integer PRIMARY KEY, qty integer CHECK (qty > 0) CHECK (qty < 1000), "
               "code text CHECK (code <> ''), CHECK (code <> 'x' OR qty > 1));",
     .rows = "INSERT INTO item VALUES (1, 50, 'a');",
     .kept = "WITH i AS (INSERT INTO item VALUES (2, 500, 'b') RETURNING id) SELECT count(*)::text FROM i",
     .keptRows = {"1"},
     .alike = "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint "
              "WHERE conrelid = 'item'::regclass AND contype = 'c' ORDER BY 1"},
    // A table partitioned by range with its partitions, kept through a round trip.
    {.name = "partitioned_table",
     .oldSql = "CREATE TABLE m (id integer NOT NULL, at date NOT NULL, v text, PRIMARY KEY (id, at)) "
               "PARTITION BY RANGE (at); CREATE TABLE m_2020 PARTITION OF m FOR VALUES FROM ('2020-01-01') TO "
               "('2021-01-01'); CREATE TABLE m_2021 PARTITION OF m FOR VALUES FROM ('2021-01-01') TO ('2022-01-01');",
     .rows = "INSERT INTO m VALUES (1, '2020-05-01', 'a'), (2, '2021-05-01', 'b');",
     .alike = "SELECT c.relname || ' ' || c.relkind || ' ' || coalesce(pg_get_expr(c.relpartbound, c.oid), '-') "
              "FROM pg_class c WHERE c.relname LIKE 'm%' AND c.relkind IN ('r', 'p') ORDER BY 1"},
    // A partition added to a table partitioned by range, the rows of the one it had kept.
    {.name = "partition_added",
     .oldSql = "CREATE TABLE m (id integer NOT NULL, at date NOT NULL, v text, PRIMARY KEY (id, at)) "
               "PARTITION BY RANGE (at); CREATE TABLE m_2020 PARTITION OF m FOR VALUES FROM ('2020-01-01') TO "
               "('2021-01-01');",
     .newSql = "CREATE TABLE m (id integer NOT NULL, at date NOT NULL, v text, PRIMARY KEY (id, at)) "
               "PARTITION BY RANGE (at); CREATE TABLE m_2020 PARTITION OF m FOR VALUES FROM ('2020-01-01') TO "
               "('2021-01-01'); CREATE TABLE m_2021 PARTITION OF m FOR VALUES FROM ('2021-01-01') TO ('2022-01-01');",
     .rows = "INSERT INTO m VALUES (1, '2020-05-01', 'a');",
     .kept = "SELECT string_agg(tableoid::regclass || ':' || id, ',' ORDER BY id) FROM m",
     .keptRows = {"m_2020:1"},
     .alike = "SELECT c.relname || ' ' || c.relkind || ' ' || coalesce(pg_get_expr(c.relpartbound, c.oid), '-') "
              "FROM pg_class c WHERE c.relname LIKE 'm%' AND c.relkind IN ('r', 'p') ORDER BY 1"},
    // A table renamed under the view that reads it and a kept table's trigger that writes to it.
    {.name = "table_renamed_under_a_view_and_a_trigger",
     .oldSql = "CREATE TABLE old_log (id serial PRIMARY KEY, note text); CREATE TABLE item (id integer PRIMARY KEY, "
               "n integer); CREATE FUNCTION item_log() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN INSERT INTO old_log "
               "(note) VALUES ('item ' || NEW.id); RETURN NEW; END$$; CREATE TRIGGER item_log AFTER INSERT ON item "
               "FOR EACH ROW EXECUTE FUNCTION item_log(); CREATE VIEW v_log AS SELECT id, note FROM old_log;",
     .newSql = "CREATE TABLE log (id serial PRIMARY KEY, note text); CREATE TABLE item (id integer PRIMARY KEY, "
               "n integer); CREATE FUNCTION item_log() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN INSERT INTO log "
               "(note) VALUES ('item ' || NEW.id); RETURN NEW; END$$; CREATE TRIGGER item_log AFTER INSERT ON item "
               "FOR EACH ROW EXECUTE FUNCTION item_log(); CREATE VIEW v_log AS SELECT id, note FROM log;",
     .rows = "INSERT INTO item VALUES (1, 5);",
     .kept = "SELECT id || ':' || n || ':' || (SELECT count(*) FROM v_log) FROM item",
     .keptRows = {"1:5:0"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, PostgresHistory, ::testing::ValuesIn(kPostgresSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Letter case inside literals: the server stores a default's and a check's text as written.
namespace zentaro::testing {
namespace {

const SchemaStep kPostgresLiteralCaseSteps[] = {
    {.name = "literal_letter_case_changed",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, code varchar(10) DEFAULT 'ABC' CONSTRAINT ck_code CHECK "
               "(code <> 'X'), note text DEFAULT upper('a'));",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, code varchar(10) DEFAULT 'abc' CONSTRAINT ck_code CHECK "
               "(code <> 'x'), note text DEFAULT UPPER('a'));",
     .rows = "INSERT INTO t (id) VALUES (1);",
     .kept = "INSERT INTO t (id) VALUES (2) RETURNING code || ' ' || note",
     .keptRows = {"abc A"}},
};

INSTANTIATE_TEST_SUITE_P(LiteralCase, PostgresHistory, ::testing::ValuesIn(kPostgresLiteralCaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Designed models met again by the alter script: views in making order, a default calling a function
// the same script makes, texts of every kind.
namespace zentaro::testing {
namespace {

const SchemaStep kPostgresDesignedSteps[] = {
    // Views made together, one reading another that sorts after it.
    {.name = "views_made_over_one_another",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a integer);",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a integer); CREATE VIEW z_base AS SELECT id, a FROM t; "
               "CREATE VIEW m_mid AS SELECT id, a FROM z_base; CREATE VIEW a_top AS SELECT id FROM m_mid;",
     .rows = "INSERT INTO t VALUES (1, 2);",
     .kept = "SELECT id FROM a_top",
     .keptRows = {"1"}},
    // A new column and a new table whose defaults call a function new in the same script.
    {.name = "defaults_calling_a_new_function",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY);",
     .newSql = "CREATE FUNCTION first_code() RETURNS integer LANGUAGE sql AS 'SELECT 7'; "
               "CREATE TABLE t (id integer PRIMARY KEY, code integer DEFAULT first_code()); "
               "CREATE TABLE u (id integer PRIMARY KEY, code integer DEFAULT first_code());",
     .rows = "INSERT INTO t VALUES (1);",
     .kept = "SELECT t.id || ':' || t.code || ':' || (SELECT count(*) FROM u) FROM t",
     .keptRows = {"1:7:0"}},
    // Comments of quotes, backslashes, line breaks, letters beyond ASCII and emoji, kept as written.
    {.name = "comments_of_every_kind",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, note varchar(5)); COMMENT ON TABLE t IS 'trailing  '; "
               "COMMENT ON COLUMN t.id IS 'it''s a \\ back'; "
               "COMMENT ON COLUMN t.note IS E'one\\ntwo: \xC3\xBC\xC3\x9F \xF0\x9F\x98\x80';"},
    {.name = "comments_changed_to_every_kind",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, note varchar(5)); COMMENT ON TABLE t IS 'b';",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, note varchar(5)); "
               "COMMENT ON TABLE t IS '\xF0\x9F\x98\x80  '; COMMENT ON COLUMN t.id IS 'it''s a \\ back'; "
               "COMMENT ON COLUMN t.note IS E'one\\ntwo: \xC3\xBC\xC3\x9F \xF0\x9F\x98\x80';",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || note FROM t",
     .keptRows = {"1x"}},
};

INSTANTIATE_TEST_SUITE_P(Designed, PostgresHistory, ::testing::ValuesIn(kPostgresDesignedSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Steps from the histories of shops, forums and business schemas, one migration at a time.
namespace zentaro::testing {
namespace {

const SchemaStep kPostgresMigrationSteps[] = {
    // A column renamed under the view, the index and the foreign key that use it: the renamed column is
    // new to the comparison, the other rows stay.
    {.name = "column_renamed_under_view_index_and_fk",
     .oldSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text); CREATE TABLE orders (id integer PRIMARY "
               "KEY, cust integer CONSTRAINT fk_orders_customer REFERENCES customer (id), placed date); "
               "CREATE INDEX ix_orders_placed ON orders (placed); CREATE VIEW v_orders AS SELECT o.id, o.cust, "
               "o.placed, c.name FROM orders o JOIN customer c ON c.id = o.cust;",
     .newSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text); CREATE TABLE orders (id integer PRIMARY "
               "KEY, customer_id integer CONSTRAINT fk_orders_customer REFERENCES customer (id), placed_on date); "
               "CREATE INDEX ix_orders_placed ON orders (placed_on); CREATE VIEW v_orders AS SELECT o.id, "
               "o.customer_id, o.placed_on, c.name FROM orders o JOIN customer c ON c.id = o.customer_id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann'); INSERT INTO orders VALUES (10, 1, '2024-03-01');",
     .kept = "SELECT c.id || c.name || ' ' || o.id || coalesce(o.customer_id::text, '-') FROM customer c, orders o",
     .keptRows = {"1Ann 10-"}},
    // A status added NOT NULL with a default over rows, a literal default made now() and the column
    // NOT NULL over a row that holds NULL, a public id filled by a function call.
    {.name = "status_added_and_defaults_made_calls",
     .oldSql = "CREATE TABLE post (id integer PRIMARY KEY, title text NOT NULL, "
               "created timestamp DEFAULT '2000-01-01 00:00:00');",
     .newSql = "CREATE TABLE post (id integer PRIMARY KEY, title text NOT NULL, "
               "created timestamp NOT NULL DEFAULT now(), status varchar(10) NOT NULL DEFAULT 'draft', "
               "public_id uuid NOT NULL DEFAULT gen_random_uuid());",
     .rows = "INSERT INTO post (id, title) VALUES (1, 'Hello'); INSERT INTO post VALUES (2, 'Old', NULL);",
     .kept = "SELECT id || status || (created IS NOT NULL) || (SELECT count(DISTINCT public_id) FROM post) FROM "
             "post ORDER BY id",
     .keptRows = {"1drafttrue2", "2drafttrue2"}},
    // Types narrowed and changed whose rows fit, one of them indexed and one read by a view.
    {.name = "types_narrowed_over_rows_that_fit",
     .oldSql = "CREATE TABLE item (id bigint PRIMARY KEY, qty bigint, price numeric(18, 4), sku text, "
               "active varchar(5)); CREATE INDEX ix_item_sku ON item (sku); "
               "CREATE VIEW v_item AS SELECT id, qty, price FROM item;",
     .newSql = "CREATE TABLE item (id bigint PRIMARY KEY, qty integer, price numeric(9, 2), sku varchar(12), "
               "active boolean); CREATE INDEX ix_item_sku ON item (sku); "
               "CREATE VIEW v_item AS SELECT id, qty, price FROM item;",
     .rows = "INSERT INTO item VALUES (1, 5, 12.5, 'A-1', 'true'), (2, NULL, NULL, NULL, NULL);",
     .kept = "SELECT concat_ws(':', id, qty, price, sku, active) FROM item ORDER BY id",
     .keptRows = {"1:5:12.50:A-1:t", "2"}},
    // A link table's key of two columns turned round, and the foreign key that references it with it.
    {.name = "composite_key_reordered_under_its_foreign_key",
     .oldSql = "CREATE TABLE product_tag (product_id integer NOT NULL, tag_id integer NOT NULL, "
               "CONSTRAINT pk_product_tag PRIMARY KEY (product_id, tag_id)); CREATE TABLE tag_vote (id integer "
               "PRIMARY KEY, product_id integer, tag_id integer, CONSTRAINT fk_vote_pt FOREIGN KEY (product_id, "
               "tag_id) REFERENCES product_tag (product_id, tag_id));",
     .newSql = "CREATE TABLE product_tag (product_id integer NOT NULL, tag_id integer NOT NULL, "
               "CONSTRAINT pk_product_tag PRIMARY KEY (tag_id, product_id)); CREATE TABLE tag_vote (id integer "
               "PRIMARY KEY, product_id integer, tag_id integer, CONSTRAINT fk_vote_pt FOREIGN KEY (tag_id, "
               "product_id) REFERENCES product_tag (tag_id, product_id));",
     .rows = "INSERT INTO product_tag VALUES (1, 2); INSERT INTO tag_vote VALUES (1, 1, 2);",
     .kept = "SELECT v.id || ':' || p.product_id || ':' || p.tag_id FROM tag_vote v JOIN product_tag p "
             "USING (product_id, tag_id)",
     .keptRows = {"1:1:2"},
     .alike = "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conname IN "
              "('pk_product_tag', 'fk_vote_pt') ORDER BY 1"},
    // An enum's values changed (one added, one dropped that no row holds) under a column with a default
    // that a view reads.
    {.name = "enum_values_changed_under_a_view_and_default",
     .oldSql = "CREATE TYPE order_status AS ENUM ('new', 'paid', 'shipped'); CREATE TABLE orders (id integer "
               "PRIMARY KEY, status order_status NOT NULL DEFAULT 'new'); CREATE VIEW v_open AS SELECT id, status "
               "FROM orders WHERE status <> 'paid';",
     .newSql = "CREATE TYPE order_status AS ENUM ('new', 'paid', 'sent', 'cancelled'); CREATE TABLE orders "
               "(id integer PRIMARY KEY, status order_status NOT NULL DEFAULT 'new'); CREATE VIEW v_open AS "
               "SELECT id, status FROM orders WHERE status <> 'paid';",
     .rows = "INSERT INTO orders VALUES (1, 'new'), (2, 'paid');",
     .kept = "SELECT id || ' ' || status || ' ' || (SELECT string_agg(enumlabel, ',' ORDER BY enumsortorder) FROM "
             "pg_enum e JOIN pg_type t ON t.oid = e.enumtypid WHERE t.typname = 'order_status') FROM v_open",
     .keptRows = {"1 new new,paid,sent,cancelled"}},
    // Checks dropped: a domain's, an unnamed column check and a named table check.
    {.name = "checks_dropped",
     .oldSql = "CREATE DOMAIN d_price AS numeric(9, 2) CHECK (VALUE >= 0); CREATE TABLE line (id integer PRIMARY "
               "KEY, price d_price, qty integer CHECK (qty > 0), CONSTRAINT ck_line_qty_max CHECK (qty < 1000));",
     .newSql = "CREATE DOMAIN d_price AS numeric(9, 2); CREATE TABLE line (id integer PRIMARY KEY, price d_price, "
               "qty integer);",
     .rows = "INSERT INTO line VALUES (1, 2.5, 3);",
     .kept = "SELECT id || ':' || price || ':' || qty || ':' || (SELECT count(*) FROM pg_constraint WHERE conrelid "
             "= 'line'::regclass OR contypid = 'd_price'::regtype) FROM line",
     .keptRows = {"1:2.50:3:1"}},
    // A trigger and its function changed together: the trigger moves to a new function, fires on inserts
    // too and only when the name changes; the old function goes.
    {.name = "trigger_moved_to_a_new_function",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, name text, slug text, updated timestamp); "
               "CREATE FUNCTION stamp() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN NEW.updated := now(); "
               "RETURN NEW; END$$; CREATE TRIGGER t_stamp BEFORE UPDATE ON t FOR EACH ROW EXECUTE FUNCTION stamp();",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, name text, slug text, updated timestamp); "
               "CREATE FUNCTION set_slug() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN NEW.slug := "
               "lower(replace(NEW.name, ' ', '-')); NEW.updated := now(); RETURN NEW; END$$; "
               "CREATE TRIGGER t_stamp BEFORE INSERT OR UPDATE OF name ON t FOR EACH ROW "
               "EXECUTE FUNCTION set_slug();",
     .rows = "INSERT INTO t VALUES (1, 'A B', 'a b', NULL);",
     .kept = "SELECT id || slug || (SELECT count(*) FROM pg_proc WHERE proname = 'stamp') FROM t",
     .keptRows = {"1a b0"}},
    // A number sequence of its own given its column as owner and a new step: read, it is no serial's,
    // and keeps its name and step (the model leaves its owner out, as the run's log says); the numbers
    // given go on by the new step.
    {.name = "sequence_owned_by_its_column",
     .oldSql = "CREATE SEQUENCE invoice_no START 1000; CREATE TABLE invoice (id integer PRIMARY KEY, "
               "no integer NOT NULL DEFAULT nextval('invoice_no'));",
     .newSql = "CREATE TABLE invoice (id integer PRIMARY KEY, no integer NOT NULL); CREATE SEQUENCE invoice_no "
               "START 1000 INCREMENT 10 OWNED BY invoice.no; ALTER TABLE invoice ALTER no SET DEFAULT "
               "nextval('invoice_no'); SELECT setval('invoice_no', 1000);",
     .rows = "INSERT INTO invoice (id) VALUES (1);",
     .kept = "INSERT INTO invoice (id) VALUES (2) RETURNING no",
     .keptRows = {"1010"},
     .alike = "SELECT c.relname || ' ' || s.seqstart || ' ' || s.seqincrement || ' ' || "
              "pg_get_expr(d.adbin, d.adrelid) FROM pg_sequence s JOIN pg_class c ON c.oid = s.seqrelid, pg_attrdef d "
              "WHERE d.adrelid = 'invoice'::regclass"},
    // A serial column's sequence as serial makes it, and one whose table was renamed after it was made,
    // through a round trip: the first reads as serial, the second as a sequence of its own under its
    // name, which the column's default keeps calling.
    {.name = "renamed_tables_serial_sequence_kept",
     .oldSql = "CREATE TABLE tag (id serial PRIMARY KEY, name text); CREATE TABLE topic (id serial PRIMARY KEY, "
               "title text); ALTER TABLE topic RENAME TO thread;",
     .rows = "INSERT INTO tag (name) VALUES ('a'); INSERT INTO thread (title) VALUES ('t');",
     .alike = "SELECT relname FROM pg_class WHERE relkind = 'S' UNION ALL SELECT pg_get_expr(adbin, adrelid) FROM "
              "pg_attrdef ORDER BY 1"},
    // A phone moved from the customer to the address, each with its index; the rows of both stay.
    {.name = "column_moved_between_tables",
     .oldSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text, phone varchar(20)); CREATE TABLE address "
               "(id integer PRIMARY KEY, customer_id integer NOT NULL REFERENCES customer (id), city text); "
               "CREATE INDEX ix_customer_phone ON customer (phone);",
     .newSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text); CREATE TABLE address (id integer "
               "PRIMARY KEY, customer_id integer NOT NULL REFERENCES customer (id), city text, phone varchar(20)); "
               "CREATE INDEX ix_address_phone ON address (phone);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT c.name || a.id || a.city || coalesce(a.phone, '-') FROM customer c JOIN address a "
             "ON a.customer_id = c.id",
     .keptRows = {"Ann7Oslo-"}},
    // A shop's catalogue in three steps: categories come with a foreign key and an index; later the
    // price widens and turns NOT NULL, a stock count comes with its default, and a view joins both.
    {.name = "catalogue_in_three_steps",
     .oldSql = "CREATE TABLE product (id serial PRIMARY KEY, name text, price numeric(9, 2));",
     .newSql = "CREATE TABLE category (id serial PRIMARY KEY, name text NOT NULL); CREATE TABLE product (id serial "
               "PRIMARY KEY, name text, price numeric(9, 2), category_id integer CONSTRAINT fk_product_category "
               "REFERENCES category (id)); CREATE INDEX ix_product_name ON product (name);",
     .rows = "INSERT INTO product (name, price) VALUES ('Pen', 1.5);",
     .kept = "SELECT id || name || price || stock || coalesce(category_id::text, '-') FROM product",
     .keptRows = {"1Pen1.500-"},
     .laterSql = {"CREATE TABLE category (id serial PRIMARY KEY, name text NOT NULL); CREATE TABLE product (id "
                  "serial PRIMARY KEY, name text, price numeric(12, 2) NOT NULL, category_id integer CONSTRAINT "
                  "fk_product_category REFERENCES category (id) ON DELETE SET NULL, stock integer NOT NULL "
                  "DEFAULT 0); CREATE INDEX ix_product_name ON product (name); CREATE VIEW v_product AS SELECT "
                  "p.id, p.name, c.name AS category FROM product p LEFT JOIN category c ON c.id = p.category_id;"}},
    // A unique key of two columns that a foreign key references, turned round with it.
    {.name = "unique_key_reordered_under_its_foreign_key",
     .oldSql = "CREATE TABLE price (id integer PRIMARY KEY, sku varchar(10) NOT NULL, currency char(3) NOT NULL, "
               "CONSTRAINT uq_price UNIQUE (sku, currency)); CREATE TABLE quote_line (id integer PRIMARY KEY, "
               "sku varchar(10), currency char(3), CONSTRAINT fk_line_price FOREIGN KEY (sku, currency) REFERENCES "
               "price (sku, currency));",
     .newSql = "CREATE TABLE price (id integer PRIMARY KEY, sku varchar(10) NOT NULL, currency char(3) NOT NULL, "
               "CONSTRAINT uq_price UNIQUE (currency, sku)); CREATE TABLE quote_line (id integer PRIMARY KEY, "
               "sku varchar(10), currency char(3), CONSTRAINT fk_line_price FOREIGN KEY (currency, sku) REFERENCES "
               "price (currency, sku));",
     .rows = "INSERT INTO price VALUES (1, 'A-1', 'EUR'); INSERT INTO quote_line VALUES (1, 'A-1', 'EUR');",
     .kept = "SELECT l.id || ':' || p.id FROM quote_line l JOIN price p USING (sku, currency)",
     .keptRows = {"1:1"},
     .alike = "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conname IN "
              "('uq_price', 'fk_line_price') ORDER BY 1"},
    // A phone moved from the customer to the address under the view that joins both.
    {.name = "column_moved_under_a_view_of_both_tables",
     .oldSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text, phone varchar(20)); CREATE TABLE address "
               "(id integer PRIMARY KEY, customer_id integer NOT NULL REFERENCES customer (id), city text); "
               "CREATE VIEW v_contact AS SELECT c.name, c.phone, a.city FROM customer c JOIN address a "
               "ON a.customer_id = c.id;",
     .newSql = "CREATE TABLE customer (id integer PRIMARY KEY, name text); CREATE TABLE address (id integer PRIMARY "
               "KEY, customer_id integer NOT NULL REFERENCES customer (id), city text, phone varchar(20)); "
               "CREATE VIEW v_contact AS SELECT c.name, a.phone, a.city FROM customer c JOIN address a "
               "ON a.customer_id = c.id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT name || coalesce(phone, '-') || city FROM v_contact",
     .keptRows = {"Ann-Oslo"}},
    // A code's default made a call of a function the new schema brings, which a check calls too; a
    // retyped column takes the same default.
    {.name = "default_made_a_call_of_a_new_function",
     .oldSql = "CREATE TABLE voucher (id integer PRIMARY KEY, code text DEFAULT 'none', ref varchar(10) DEFAULT 'x');",
     .newSql = "CREATE FUNCTION new_code() RETURNS text LANGUAGE sql AS $$SELECT 'V-' || "
               "lpad((floor(random() * 1000))::int::text, 3, '0')$$; CREATE FUNCTION code_ok(c text) RETURNS "
               "boolean LANGUAGE sql IMMUTABLE AS $$SELECT c ~ '^(V-[0-9]{3}|none)$'$$; CREATE TABLE voucher (id "
               "integer PRIMARY KEY, code text DEFAULT new_code() CONSTRAINT ck_voucher_code CHECK (code_ok(code)), "
               "ref text DEFAULT new_code());",
     .rows = "INSERT INTO voucher (id) VALUES (1);",
     .kept = "INSERT INTO voucher (id) VALUES (2) RETURNING (SELECT code || ref FROM voucher WHERE id = 1) || ' ' || "
             "(code LIKE 'V-%') || ' ' || (ref LIKE 'V-%')",
     .keptRows = {"nonex true true"}},
};

INSTANTIATE_TEST_SUITE_P(Migrations, PostgresHistory, ::testing::ValuesIn(kPostgresMigrationSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Routines that defaults call, changed beside the tables and columns their bodies read; serials; keys.
namespace zentaro::testing {
namespace {

const SchemaStep kPostgresCalledRoutineSteps[] = {
    // A routine the database holds, which a kept default calls, now reads a new table: it is replaced
    // where it stands, after the table is made.
    {.name = "called_routine_kept_reads_a_new_table",
     .oldSql = "CREATE FUNCTION next_code() RETURNS integer LANGUAGE sql AS 'SELECT 1'; "
               "CREATE TABLE ticket (id integer PRIMARY KEY, code integer DEFAULT next_code());",
     .newSql = "CREATE TABLE code_counter (n integer); CREATE FUNCTION next_code() RETURNS integer LANGUAGE sql AS "
               "'SELECT coalesce(max(n), 0) + 100 FROM code_counter'; "
               "CREATE TABLE ticket (id integer PRIMARY KEY, code integer DEFAULT next_code());",
     .rows = "INSERT INTO ticket (id) VALUES (1);",
     .kept = "INSERT INTO ticket (id) VALUES (2) RETURNING (SELECT code FROM ticket WHERE id = 1) || ':' || code",
     .keptRows = {"1:100"}},
    // A new routine that reads a new column, called by a kept column's new default: the default is set
    // after the routine, which comes after the column.
    {.name = "new_routine_of_a_late_default_reads_a_new_column",
     .oldSql = "CREATE TABLE voucher (id integer PRIMARY KEY, code text DEFAULT 'none');",
     .newSql = "CREATE TABLE voucher (id integer PRIMARY KEY, code text, series text DEFAULT 'S'); "
               "CREATE FUNCTION next_voucher() RETURNS text LANGUAGE sql AS $$SELECT 'V' || count(series) FROM "
               "voucher$$; ALTER TABLE voucher ALTER COLUMN code SET DEFAULT next_voucher();",
     .rows = "INSERT INTO voucher (id) VALUES (1);",
     .kept = "INSERT INTO voucher (id) VALUES (2) RETURNING (SELECT code || series FROM voucher WHERE id = 1) || ' ' "
             "|| code",
     .keptRows = {"noneS V1"}},
    // A serial column whose table was renamed after it was made, its sequence keeping the old name,
    // altered into the designed table of that name: the column counts on from the rows it holds.
    {.name = "renamed_tables_serial_altered_into_its_design",
     .oldSql = "CREATE TABLE topic (id serial PRIMARY KEY, title text); ALTER TABLE topic RENAME TO thread;",
     .newSql = "CREATE TABLE thread (id serial PRIMARY KEY, title text);",
     .rows = "INSERT INTO thread (title) VALUES ('a'), ('b');",
     .kept = "INSERT INTO thread (title) VALUES ('c') RETURNING id",
     .keptRows = {"3"}},
    // The same with delimited names of mixed case.
    {.name = "renamed_delimited_tables_serial_altered_into_its_design",
     .oldSql = "CREATE TABLE \"Topic\" (\"Id\" serial PRIMARY KEY, title text); ALTER TABLE \"Topic\" RENAME TO "
               "\"Thread\";",
     .newSql = "CREATE TABLE \"Thread\" (\"Id\" serial PRIMARY KEY, title text);",
     .rows = "INSERT INTO \"Thread\" (title) VALUES ('a'), ('b');",
     .kept = "INSERT INTO \"Thread\" (title) VALUES ('c') RETURNING \"Id\"",
     .keptRows = {"3"}},
    // A text column retyped to a number, made NOT NULL and given a default that calls a new routine:
    // its old default, no number, goes with the old type; the rows without a value take the new one.
    {.name = "column_retyped_and_given_a_call_of_a_new_function",
     .oldSql = "CREATE TABLE ticket (id integer PRIMARY KEY, code varchar(10) DEFAULT 'none');",
     .newSql = "CREATE FUNCTION next_number() RETURNS integer LANGUAGE sql AS 'SELECT 42'; "
               "CREATE TABLE ticket (id integer PRIMARY KEY, code integer NOT NULL DEFAULT next_number());",
     .rows = "INSERT INTO ticket VALUES (1, '7'), (3, NULL);",
     .kept = "INSERT INTO ticket (id) VALUES (2) RETURNING (SELECT string_agg(code::text, ',' ORDER BY id) FROM "
             "ticket) || ':' || code",
     .keptRows = {"7,42:42"}},
    // Columns kept in their types, made NOT NULL and given defaults that call new routines: the rows
    // without a value take the new defaults, with an old default or without one.
    {.name = "columns_made_not_null_with_calls_of_new_functions",
     .oldSql = "CREATE TABLE ticket (id integer PRIMARY KEY, code integer, label text DEFAULT 'none');",
     .newSql = "CREATE FUNCTION next_number() RETURNS integer LANGUAGE sql AS 'SELECT 42'; "
               "CREATE FUNCTION next_label() RETURNS text LANGUAGE sql AS $$SELECT 'new'$$; "
               "CREATE TABLE ticket (id integer PRIMARY KEY, code integer NOT NULL DEFAULT next_number(), "
               "label text NOT NULL DEFAULT next_label());",
     .rows = "INSERT INTO ticket VALUES (1, 7, 'a'), (3, NULL, NULL);",
     .kept = "INSERT INTO ticket (id) VALUES (2) RETURNING (SELECT string_agg(code || '/' || label, ',' ORDER BY id) "
             "FROM ticket) || ':' || code || '/' || label",
     .keptRows = {"7/a,42/new:42/new"},
     .scriptLacks = {"becomes NOT NULL"}},
    // A routine a kept default calls, renamed: the default calls the new name, made before it is set,
    // and the old routine goes after the default no longer needs it.
    {.name = "called_routine_renamed",
     .oldSql = "CREATE FUNCTION old_code() RETURNS text LANGUAGE sql AS $$SELECT 'A'$$; "
               "CREATE TABLE ticket (id integer PRIMARY KEY, code text DEFAULT old_code());",
     .newSql = "CREATE FUNCTION new_code() RETURNS text LANGUAGE sql AS $$SELECT 'B'$$; "
               "CREATE TABLE ticket (id integer PRIMARY KEY, code text DEFAULT new_code());",
     .rows = "INSERT INTO ticket (id) VALUES (1);",
     .kept = "INSERT INTO ticket (id) VALUES (2) RETURNING (SELECT code FROM ticket WHERE id = 1) || code",
     .keptRows = {"AB"}},
    // A routine whose arguments change, made again, which a new table's default calls with the new ones:
    // it goes in its old form first and comes back before the table.
    {.name = "called_routine_made_again_with_other_arguments",
     .oldSql = "CREATE FUNCTION code_of(n integer) RETURNS text LANGUAGE sql AS $$SELECT 'A' || n$$; "
               "CREATE TABLE ticket (id integer PRIMARY KEY);",
     .newSql = "CREATE FUNCTION code_of(n integer, p text) RETURNS text LANGUAGE sql AS $$SELECT p || n$$; "
               "CREATE TABLE ticket (id integer PRIMARY KEY); "
               "CREATE TABLE stub (id integer PRIMARY KEY, code text DEFAULT code_of(1, 'U'));",
     .rows = "INSERT INTO ticket (id) VALUES (1);",
     .kept = "INSERT INTO stub (id) VALUES (1) RETURNING code",
     .keptRows = {"U1"}},
};

INSTANTIATE_TEST_SUITE_P(CalledRoutines, PostgresHistory, ::testing::ValuesIn(kPostgresCalledRoutineSteps), StepName);

// Keys turned round beside other changes of their tables.
const SchemaStep kPostgresKeyOrderSteps[] = {
    // A key turned round while one of its columns is renamed (to the comparison, one dropped and one
    // added) under a foreign key.
    {.name = "key_turned_round_with_a_column_renamed",
     .oldSql = "CREATE TABLE tag (id integer PRIMARY KEY); CREATE TABLE tag_map (product_id integer, tag_id integer "
               "REFERENCES tag (id), note text, PRIMARY KEY (product_id, tag_id));",
     .newSql = "CREATE TABLE tag (id integer PRIMARY KEY); CREATE TABLE tag_map (item_id integer, tag_id integer "
               "REFERENCES tag (id), note text, PRIMARY KEY (tag_id, item_id));"},
};

INSTANTIATE_TEST_SUITE_P(KeyOrder, PostgresHistory, ::testing::ValuesIn(kPostgresKeyOrderSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Changes a database meets between two releases, each over rows.
namespace zentaro::testing {
namespace {

const SchemaStep kPostgresReleaseSteps[] = {
    // A new column and a domain whose defaults call a new routine of a new schema, which reads a new
    // table: the routine and what it reads come before the column the rows fill through it.
    {.name = "new_column_defaults_call_a_new_routine_of_a_new_schema",
     .oldSql = "CREATE TABLE ticket (id integer PRIMARY KEY);",
     .newSql = "CREATE SCHEMA util; CREATE TABLE util.code_base (n integer); CREATE FUNCTION util.next_code(p text) "
               "RETURNS text LANGUAGE plpgsql AS $$BEGIN RETURN p || (SELECT coalesce(max(n), 0) + 1 FROM "
               "util.code_base); END$$; "
               "CREATE DOMAIN ticket_code AS text DEFAULT util.next_code('D'); "
               "CREATE TABLE ticket (id integer PRIMARY KEY, a text DEFAULT util.next_code('A'), b ticket_code);",
     .rows = "INSERT INTO ticket VALUES (1);",
     .kept = "INSERT INTO ticket (id) VALUES (2) RETURNING (SELECT a || coalesce(b, '-') FROM ticket WHERE id = 1) "
             "|| ' ' || a || b",
     .keptRows = {"A1D1 A1D1"}},
    // A serial key widened to bigint under three foreign keys: its own table's, a cascading one and a
    // composite key's; the sequence is widened with it and counts on.
    {.name = "serial_key_widened_under_three_foreign_keys",
     .oldSql = "CREATE TABLE node (id serial PRIMARY KEY, parent integer REFERENCES node (id), name text); "
               "CREATE TABLE edge (a integer REFERENCES node (id) ON DELETE CASCADE, b integer REFERENCES node (id) "
               "ON UPDATE CASCADE, PRIMARY KEY (a, b));",
     .newSql = "CREATE TABLE node (id bigserial PRIMARY KEY, parent bigint REFERENCES node (id), name text); "
               "CREATE TABLE edge (a bigint REFERENCES node (id) ON DELETE CASCADE, b bigint REFERENCES node (id) "
               "ON UPDATE CASCADE, PRIMARY KEY (a, b));",
     .rows = "INSERT INTO node (parent, name) VALUES (NULL, 'root'), (1, 'leaf'); INSERT INTO edge VALUES (1, 2);",
     .kept = "INSERT INTO node (parent, name) VALUES (2, 'x') RETURNING id || ':' || (SELECT count(*) FROM edge)",
     .keptRows = {"3:1"},
     .alike = "SELECT seqrelid::regclass || ' ' || seqtypid::regtype || ' ' || seqmax FROM pg_sequence UNION ALL "
              "SELECT conname || ' ' || confupdtype || confdeltype FROM pg_constraint WHERE contype = 'f' ORDER BY 1"},
    // A unique key a foreign key stands on renamed, beside a plain and a partial expression index.
    {.name = "keys_and_indexes_renamed_one_under_a_foreign_key",
     .oldSql = "CREATE TABLE country (id integer PRIMARY KEY, code char(2) NOT NULL CONSTRAINT uq_country_code UNIQUE, "
               "name text); CREATE INDEX ix_country_name ON country (name); "
               "CREATE INDEX ix_country_lower ON country (lower(name)) WHERE name IS NOT NULL; "
               "CREATE TABLE city (id integer PRIMARY KEY, country_code char(2) REFERENCES country (code));",
     .newSql = "CREATE TABLE country (id integer PRIMARY KEY, code char(2) NOT NULL CONSTRAINT ux_country_code "
               "UNIQUE, name text); CREATE INDEX ix_country_by_name ON country (name); CREATE INDEX ix_country_lower_name ON country (lower(name)) WHERE name IS NOT NULL; "
               "CREATE TABLE city (id integer PRIMARY KEY, country_code char(2) REFERENCES country (code));",
     .rows = "INSERT INTO country VALUES (1, 'NO', 'Norway'); INSERT INTO city VALUES (1, 'NO');",
     .kept = "SELECT c.id || ci.country_code FROM country c JOIN city ci ON ci.country_code = c.code",
     .keptRows = {"1NO"},
     .alike = "SELECT indexrelid::regclass || ' ' || pg_get_indexdef(indexrelid) FROM pg_index WHERE indrelid = "
              "'country'::regclass ORDER BY 1"},
    // Collations changed on a column a view and an index read and on one a check reads.
    {.name = "collations_changed_under_a_view_an_index_and_a_check",
     .oldSql = "CREATE TABLE person (id integer PRIMARY KEY, name text COLLATE \"C\", code varchar(5) CHECK (code <> "
               "'')); CREATE INDEX ix_person_name ON person (name); CREATE VIEW v_person AS SELECT id, name FROM person;",
     .newSql = "CREATE TABLE person (id integer PRIMARY KEY, name text COLLATE \"POSIX\", code varchar(5) COLLATE "
               "\"C\" CHECK (code <> '')); CREATE INDEX ix_person_name ON person (name); "
               "CREATE VIEW v_person AS SELECT id, name FROM person;",
     .rows = "INSERT INTO person VALUES (1, 'Ann', 'a1');",
     .kept = "SELECT p.id || v.name || p.code FROM person p JOIN v_person v ON v.id = p.id",
     .keptRows = {"1Anna1"},
     .alike = "SELECT attname || ' ' || coalesce(collname, '-') FROM pg_attribute LEFT JOIN pg_collation c ON c.oid = "
              "attcollation WHERE attrelid = 'person'::regclass AND attnum > 0 ORDER BY 1"},
    // Foreign keys' actions changed both ways, one on a composite key; the rows still follow the new
    // actions.
    {.name = "foreign_key_actions_changed_over_rows",
     .oldSql = "CREATE TABLE account (id integer PRIMARY KEY, region text, no integer, UNIQUE (region, no)); "
               "CREATE TABLE entry (id integer PRIMARY KEY, account_id integer REFERENCES account (id) ON DELETE "
               "CASCADE ON UPDATE RESTRICT, region text, no integer, FOREIGN KEY (region, no) REFERENCES account "
               "(region, no) ON UPDATE CASCADE ON DELETE SET NULL);",
     .newSql = "CREATE TABLE account (id integer PRIMARY KEY, region text, no integer, UNIQUE (region, no)); "
               "CREATE TABLE entry (id integer PRIMARY KEY, account_id integer REFERENCES account (id) ON DELETE "
               "SET NULL ON UPDATE CASCADE, region text, no integer, FOREIGN KEY (region, no) REFERENCES account "
               "(region, no) ON UPDATE SET NULL ON DELETE NO ACTION);",
     .rows = "INSERT INTO account VALUES (1, 'n', 1), (2, 's', 2); INSERT INTO entry VALUES (10, 1, 'n', 1), "
             "(20, 2, NULL, NULL);",
     .kept = "WITH u AS (UPDATE account SET id = 3 WHERE id = 2 RETURNING id) SELECT count(*)::text FROM u "
             "UNION ALL SELECT string_agg(id || ':' || coalesce(account_id::text, '-'), ',' ORDER BY id) FROM entry",
     .keptRows = {"1", "10:1,20:2"},
     .alike = "SELECT conname || ' ' || confupdtype || confdeltype FROM pg_constraint WHERE contype = 'f' ORDER BY 1"},
    // Identities over rows: one added to a plain key, one dropped, one given a new start and step; the
    // one added goes on past the rows, the one kept from where it stands by its new step.
    {.name = "identities_added_dropped_and_restarted",
     .oldSql = "CREATE TABLE a (id integer PRIMARY KEY, v text); "
               "CREATE TABLE b (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, v text); "
               "CREATE TABLE c (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, v text);",
     .newSql = "CREATE TABLE a (id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, v text); "
               "CREATE TABLE b (id integer PRIMARY KEY, v text); "
               "CREATE TABLE c (id bigint GENERATED BY DEFAULT AS IDENTITY (START WITH 100 INCREMENT BY 5) PRIMARY "
               "KEY, v text);",
     .rows = "INSERT INTO a VALUES (1, 'x'), (2, 'y'); INSERT INTO b (v) VALUES ('x'); "
             "INSERT INTO c (v) VALUES ('x'), ('y');",
     .kept = "WITH i AS (INSERT INTO a (v) VALUES ('n') RETURNING id), j AS (INSERT INTO c (v) VALUES ('n') "
             "RETURNING id) SELECT id::text FROM i UNION ALL SELECT id::text FROM j UNION ALL "
             "SELECT string_agg(id || v, ',' ORDER BY id) FROM b",
     .keptRows = {"3", "7", "1x"},
     .alike = "SELECT attrelid::regclass || '.' || attname || ' ' || attidentity FROM pg_attribute "
              "WHERE attrelid IN ('a'::regclass, 'b'::regclass, 'c'::regclass) AND attnum > 0 UNION ALL "
              "SELECT seqrelid::regclass || ' ' || seqstart || ' ' || seqincrement FROM pg_sequence ORDER BY 1"},
    // Foreign keys onto unique indexes that are no constraints, one of two columns in another order:
    // the indexes come back as indexes, and no constraint is made beside them.
    {.name = "foreign_keys_onto_unique_indexes_round_trip",
     .oldSql = "CREATE TABLE country (id integer PRIMARY KEY, code char(2) NOT NULL, region text NOT NULL, "
               "no integer NOT NULL); CREATE UNIQUE INDEX ix_country_code ON country (code); "
               "CREATE UNIQUE INDEX ix_country_region_no ON country (region, no); "
               "CREATE TABLE city (id integer PRIMARY KEY, country_code char(2) REFERENCES country (code), "
               "no integer, region text, FOREIGN KEY (no, region) REFERENCES country (no, region));",
     .alike = "SELECT conname || ' ' || contype FROM pg_constraint WHERE conrelid IN ('country'::regclass, "
              "'city'::regclass) UNION ALL SELECT pg_get_indexdef(indexrelid) FROM pg_index WHERE indrelid = "
              "'country'::regclass ORDER BY 1",
     .scriptHas = {"CREATE UNIQUE INDEX ix_country_code ON "},
     .scriptLacks = {"UNIQUE (code)", "CONSTRAINT ix_country"}},
    // A unique index a foreign key stands on changed and renamed, one dropped with its foreign key and
    // one added under a new foreign key; the rows stay.
    {.name = "unique_indexes_under_foreign_keys_changed_dropped_and_added",
     .oldSql = "CREATE TABLE country (id integer PRIMARY KEY, code char(2) NOT NULL, name text); "
               "CREATE UNIQUE INDEX ix_country_code ON country (code); "
               "CREATE TABLE region (id integer PRIMARY KEY, code text NOT NULL); "
               "CREATE UNIQUE INDEX ix_region_code ON region (code); "
               "CREATE TABLE city (id integer PRIMARY KEY, country_code char(2) REFERENCES country (code), "
               "region_code text REFERENCES region (code), lang text);",
     .newSql = "CREATE TABLE country (id integer PRIMARY KEY, code char(2) NOT NULL, name text); "
               "CREATE UNIQUE INDEX ix_country_iso ON country (code) INCLUDE (name); "
               "CREATE TABLE region (id integer PRIMARY KEY, code text NOT NULL); "
               "CREATE TABLE lang (id integer PRIMARY KEY, tag text NOT NULL); "
               "CREATE UNIQUE INDEX ix_lang_tag ON lang (tag); "
               "CREATE TABLE city (id integer PRIMARY KEY, country_code char(2) REFERENCES country (code), "
               "region_code text, lang text REFERENCES lang (tag));",
     .rows = "INSERT INTO country VALUES (1, 'NO', 'Norway'); INSERT INTO region VALUES (1, 'west'); "
             "INSERT INTO city VALUES (1, 'NO', 'west', NULL);",
     .kept = "SELECT c.id || ci.country_code || ci.region_code FROM country c JOIN city ci ON ci.country_code = c.code",
     .keptRows = {"1NOwest"},
     .alike = "SELECT conrelid::regclass || ' ' || pg_get_constraintdef(oid) FROM pg_constraint UNION ALL "
              "SELECT pg_get_indexdef(indexrelid) FROM pg_index WHERE indrelid IN ('country'::regclass, "
              "'region'::regclass, 'lang'::regclass) ORDER BY 1"},
    // A column a view reads retyped and one dropped from under the same view, which the new view no
    // longer reads.
    {.name = "view_columns_retyped_and_dropped",
     .oldSql = "CREATE TABLE item (id integer PRIMARY KEY, price numeric(8,2), old_code varchar(5)); "
               "CREATE VIEW v_item AS SELECT id, price, old_code FROM item WHERE price > 0;",
     .newSql = "CREATE TABLE item (id integer PRIMARY KEY, price numeric(12,3)); "
               "CREATE VIEW v_item AS SELECT id, price FROM item WHERE price > 0;",
     .rows = "INSERT INTO item VALUES (1, 2.5, 'x');",
     .kept = "SELECT id || ':' || price FROM v_item",
     .keptRows = {"1:2.500"}},
    // A column made NOT NULL without a default over a row that holds NULL: the server refuses it, the
    // run stops there and reports it; the rows stay.
    {.name = "not_null_refused_over_null_rows",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a varchar(20) NOT NULL);",
     .rows = "INSERT INTO t VALUES (1, 'x'), (2, NULL);",
     .kept = "SELECT id || ':' || coalesce(a, '-') FROM t ORDER BY id",
     .keptRows = {"1:x", "2:-"},
     .stopsWith = "contains null values"},
    // Serial columns whose sequences were given other settings: read as serial, the settings in the
    // table's Others, made again alike; one with a comment stays a sequence of its own, comment kept.
    {.name = "serials_with_their_sequences_set_apart",
     .oldSql = "CREATE TABLE invoice (id serial PRIMARY KEY, note text);"
               " ALTER SEQUENCE invoice_id_seq INCREMENT 10 START 1000 RESTART;"
               " CREATE TABLE ticket (id bigserial PRIMARY KEY);"
               " ALTER SEQUENCE ticket_id_seq CACHE 5 MAXVALUE 99999 CYCLE;"
               " CREATE TABLE label (id serial PRIMARY KEY); ALTER SEQUENCE label_id_seq START 50 RESTART;"
               " COMMENT ON SEQUENCE label_id_seq IS 'the labels'' numbers';",
     .rows = "INSERT INTO invoice (note) VALUES ('a');",
     .alike = "SELECT seqrelid::regclass || ' ' || seqstart || ' ' || seqincrement || ' ' || seqmin || ' ' || seqmax"
              " || ' ' || seqcache || ' ' || seqcycle || ' ' || coalesce(obj_description(seqrelid, 'pg_class'), '-')"
              " FROM pg_sequence ORDER BY 1",
     .scriptHas = {"ALTER SEQUENCE invoice_id_seq INCREMENT BY 10 START WITH 1000 RESTART;",
                   "ALTER SEQUENCE ticket_id_seq MAXVALUE 99999 CACHE 5 CYCLE;"}},
    // A serial's sequence given a new step over rows.
    {.name = "serials_sequence_given_a_new_step",
     .oldSql = "CREATE TABLE invoice (id serial PRIMARY KEY, note text);",
     .newSql = "CREATE TABLE invoice (id serial PRIMARY KEY, note text); ALTER SEQUENCE invoice_id_seq INCREMENT 10;",
     .rows = "INSERT INTO invoice (note) VALUES ('a');",
     .kept = "INSERT INTO invoice (note) VALUES ('b') RETURNING id",
     .keptRows = {"11"}},
    // Serial sequences set apart under names that need quotes (accented letters, capitals, blanks),
    // one starting at its own minimum, which a serial made just now stands below, and two of a type
    // narrower than their column's: made again from the model read back, each as it was.
    {.name = "serials_set_apart_under_quoted_names_made_again",
     .oldSql = "CREATE TABLE \"Faktura \xc4\x8d\" (\"\xc4\x8c\xc3\xadslo\" serial PRIMARY KEY, note text);"
               " ALTER SEQUENCE \"Faktura \xc4\x8d_\xc4\x8c\xc3\xadslo_seq\" INCREMENT 5 START 100 RESTART;"
               " CREATE TABLE \"Order\" (\"Line No\" serial PRIMARY KEY); ALTER SEQUENCE \"Order_Line No_seq\" CACHE 4;"
               " CREATE TABLE tally (id serial PRIMARY KEY); ALTER SEQUENCE tally_id_seq MINVALUE 10 START 10 RESTART;"
               " CREATE TABLE tag (id serial PRIMARY KEY); ALTER SEQUENCE tag_id_seq AS smallint;"
               " CREATE TABLE topic (id bigserial PRIMARY KEY); ALTER SEQUENCE topic_id_seq AS integer INCREMENT 2;",
     .rows = "INSERT INTO \"Faktura \xc4\x8d\" (note) VALUES ('a'); INSERT INTO tally DEFAULT VALUES;",
     .alike = "SELECT seqrelid::regclass || ' ' || seqtypid::regtype || ' ' || seqstart || ' ' || seqincrement"
              " || ' ' || seqmin || ' ' || seqmax || ' ' || seqcache || ' ' || seqcycle FROM pg_sequence ORDER BY 1"},
    // Settings a serial's sequence had and the model now leaves out go back to serial's own, over
    // rows: the numbers go on by the new step past those the first session cached (15 and 25, 105);
    // a sequence that gave no number yet begins at its new start, outside the bounds it stood in;
    // names needing quotes alike.
    {.name = "serials_sequence_settings_left_out_set_back",
     .oldSql = "CREATE TABLE invoice (id serial PRIMARY KEY, note text);"
               " ALTER SEQUENCE invoice_id_seq INCREMENT 10 MINVALUE 5 MAXVALUE 100000 START 5 CACHE 3 CYCLE RESTART;"
               " CREATE TABLE ticket (id serial PRIMARY KEY); ALTER SEQUENCE ticket_id_seq INCREMENT 5;"
               " CREATE TABLE \"Faktura \xc4\x8d\" (\"\xc4\x8c\xc3\xadslo\" serial PRIMARY KEY, note text);"
               " ALTER SEQUENCE \"Faktura \xc4\x8d_\xc4\x8c\xc3\xadslo_seq\" INCREMENT 5 START 100 CACHE 2 RESTART;",
     .newSql = "CREATE TABLE invoice (id serial PRIMARY KEY, note text); ALTER SEQUENCE invoice_id_seq INCREMENT 2;"
               " CREATE TABLE ticket (id serial PRIMARY KEY);"
               " ALTER SEQUENCE ticket_id_seq MINVALUE 100 START 100 RESTART;"
               " CREATE TABLE \"Faktura \xc4\x8d\" (\"\xc4\x8c\xc3\xadslo\" serial PRIMARY KEY, note text);"
               " ALTER SEQUENCE \"Faktura \xc4\x8d_\xc4\x8c\xc3\xadslo_seq\" INCREMENT 7 START 100 RESTART;",
     .rows = "INSERT INTO invoice (note) VALUES ('a'); INSERT INTO \"Faktura \xc4\x8d\" (note) VALUES ('a');",
     .kept = "WITH i AS (INSERT INTO invoice (note) VALUES ('b') RETURNING id), t AS (INSERT INTO ticket DEFAULT "
             "VALUES RETURNING id), f AS (INSERT INTO \"Faktura \xc4\x8d\" (note) VALUES ('b') RETURNING "
             "\"\xc4\x8c\xc3\xadslo\") SELECT i.id || ' ' || t.id || ' ' || f.\"\xc4\x8c\xc3\xadslo\" FROM i, t, f",
     .keptRows = {"27 100 112"},
     .alike = "SELECT seqrelid::regclass || ' ' || seqstart || ' ' || seqincrement || ' ' || seqmin || ' ' || seqmax"
              " || ' ' || seqcache || ' ' || seqcycle FROM pg_sequence ORDER BY 1",
     .scriptLacks = {"run them by hand"}},
    // A table added with a serial column whose sequence is set apart: it begins at its start.
    {.name = "table_added_with_its_serial_set_apart",
     .oldSql = "CREATE TABLE note (id integer PRIMARY KEY);",
     .newSql = "CREATE TABLE note (id integer PRIMARY KEY); CREATE TABLE invoice (id serial PRIMARY KEY, note text);"
               " ALTER SEQUENCE invoice_id_seq INCREMENT 10 START 1000 RESTART;",
     .rows = "INSERT INTO note VALUES (1);",
     .kept = "INSERT INTO invoice (note) VALUES ('a'), ('b') RETURNING id",
     .keptRows = {"1000", "1010"}},
};

INSTANTIATE_TEST_SUITE_P(Releases, PostgresHistory, ::testing::ValuesIn(kPostgresReleaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
