#include <gtest/gtest.h>

#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/SchemaHistory.h"
#include "reveng/templates/SqlitePlaces.h"
#include "versions/alter/AlterPair.h"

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
    // Migrations of everyday applications, most of them past what ALTER TABLE takes: the table is
    // made again with its rows, indexes and triggers.
    {.name = "column_renamed",
     .oldSql = "CREATE TABLE users (id INTEGER PRIMARY KEY, email TEXT, name TEXT);",
     .newSql = "CREATE TABLE users (id INTEGER PRIMARY KEY, email TEXT, full_name TEXT);",
     .rows = "INSERT INTO users VALUES (1, 'ann@example.org', 'Ann');",
     .kept = "SELECT id || ' ' || email || ' ' || coalesce(full_name, '-') FROM users",
     .keptRows = {"1 ann@example.org -"}},
    {.name = "types_changed_with_indexes_and_triggers_kept",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, title TEXT, hits INT, price NUMERIC(8, 2), changed TEXT);\n"
               "CREATE INDEX ix_t_title ON t (title);\n"
               "CREATE UNIQUE INDEX ux_t_hits ON t (hits DESC) WHERE hits > 0;\n"
               "CREATE TRIGGER t_touch AFTER UPDATE OF title ON t BEGIN\n"
               "  UPDATE t SET changed = 'it''s «new»' WHERE id = NEW.id;\nEND;",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, title VARCHAR(40), hits BIGINT, price NUMERIC(12, 4), "
               "changed TEXT);\n"
               "CREATE INDEX ix_t_title ON t (title);\n"
               "CREATE UNIQUE INDEX ux_t_hits ON t (hits DESC) WHERE hits > 0;\n"
               "CREATE TRIGGER t_touch AFTER UPDATE OF title ON t BEGIN\n"
               "  UPDATE t SET changed = 'it''s «new»' WHERE id = NEW.id;\nEND;",
     .rows = "INSERT INTO t VALUES (1, 'Hello', 5, 12.34, NULL);",
     .kept = "SELECT id || '|' || title || '|' || hits || '|' || price FROM t UNION ALL "
             "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE tbl_name = 't' AND type <> "
             "'table' ORDER BY name)",
     .keptRows = {"1|Hello|5|12.34", "ix_t_title,t_touch,ux_t_hits"}},
    {.name = "not_null_with_default_added",
     .oldSql = "CREATE TABLE orders (id INTEGER PRIMARY KEY, status TEXT, qty INTEGER);",
     .newSql = "CREATE TABLE orders (id INTEGER PRIMARY KEY, status TEXT NOT NULL DEFAULT 'new', "
               "qty INTEGER NOT NULL DEFAULT 1);",
     .rows = "INSERT INTO orders VALUES (1, 'paid', 2), (2, NULL, NULL);",
     .kept = "SELECT id || status || qty FROM orders ORDER BY id",
     .keptRows = {"1paid2", "2new1"}},
    // SQLite takes a bare word or a double-quoted word as a default's text (TRUE and FALSE as
    // truth values): the rows without a value get that text, not the value of a column of that name.
    {.name = "not_null_with_word_defaults_added",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, state TEXT, kind TEXT, active TEXT, flag INTEGER, "
               "day TEXT);",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, state TEXT NOT NULL DEFAULT active, "
               "kind TEXT NOT NULL DEFAULT \"it's\", active TEXT, flag INTEGER NOT NULL DEFAULT TRUE, "
               "day TEXT NOT NULL DEFAULT CURRENT_DATE);",
     .rows = "INSERT INTO t VALUES (1, NULL, NULL, 'yes', NULL, NULL), (2, 'on', 'k', 'no', 0, 'd');",
     .kept = "SELECT id || ' ' || state || ' ' || kind || ' ' || active || ' ' || flag || ' ' || length(day) "
             "FROM t ORDER BY id",
     .keptRows = {"1 active it's yes 1 10", "2 on k no 0 1"}},
    // Defaults of every other form a rebuild fills NULL rows with: a name in brackets or backticks is
    // text after DEFAULT as a bare word is, a literal and an expression their value.
    {.name = "not_null_with_quoted_and_literal_defaults_added",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT, c INTEGER, d BLOB, e INTEGER, f TEXT, "
               "g TEXT);",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT NOT NULL DEFAULT [x y], b TEXT NOT NULL DEFAULT `q``r`, "
               "c INTEGER NOT NULL DEFAULT -1, d BLOB NOT NULL DEFAULT X'0A0b', e INTEGER NOT NULL DEFAULT (2 * 3), "
               "f TEXT NOT NULL DEFAULT 'it''s', g TEXT NOT NULL DEFAULT abort);",
     .rows = "INSERT INTO t (id) VALUES (1); INSERT INTO t VALUES (2, 'a', 'b', 3, X'00', 4, 'f', 'g');",
     .kept = "SELECT id || ' ' || a || ' ' || b || ' ' || c || ' ' || hex(d) || ' ' || e || ' ' || f || ' ' || g "
             "FROM t ORDER BY id",
     .keptRows = {"1 x y q`r -1 0A0B 6 it's abort", "2 a b 3 00 4 f g"}},
    {.name = "column_dropped_under_view_and_index",
     .oldSql = "CREATE TABLE c (id INTEGER PRIMARY KEY, legacy TEXT, n INTEGER); "
               "CREATE INDEX ix_c_legacy ON c (legacy, n); CREATE VIEW cv AS SELECT id, legacy, n FROM c;",
     .newSql = "CREATE TABLE c (id INTEGER PRIMARY KEY, n INTEGER); CREATE VIEW cv AS SELECT id, n FROM c;",
     .rows = "INSERT INTO c VALUES (1, 'old', 5);",
     .kept = "SELECT id || '/' || n FROM cv",
     .keptRows = {"1/5"}},
    {.name = "table_split_in_two",
     .oldSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT NOT NULL, street TEXT, city TEXT);",
     .newSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT NOT NULL); "
               "CREATE TABLE address (customer_id INTEGER PRIMARY KEY REFERENCES customer (id) ON DELETE CASCADE, "
               "street TEXT, city TEXT);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', 'Main St', 'Oslo');",
     .kept = "SELECT id || name FROM customer",
     .keptRows = {"1Ann"}},
    {.name = "primary_key_of_two_columns",
     .oldSql = "CREATE TABLE member (id INTEGER PRIMARY KEY, team INTEGER NOT NULL, person INTEGER NOT NULL);",
     .newSql = "CREATE TABLE member (id INTEGER NOT NULL, team INTEGER NOT NULL, person INTEGER NOT NULL, "
               "PRIMARY KEY (team, person));",
     .rows = "INSERT INTO member VALUES (1, 10, 100), (2, 10, 101);",
     .kept = "SELECT group_concat(team || ':' || person, ',') FROM (SELECT * FROM member ORDER BY id)",
     .keptRows = {"10:100,10:101"}},
    {.name = "foreign_key_added_and_on_delete_changed",
     .oldSql = "CREATE TABLE author (id INTEGER PRIMARY KEY); "
               "CREATE TABLE book (id INTEGER PRIMARY KEY, author INTEGER, editor INTEGER "
               "CONSTRAINT fk_editor REFERENCES author (id) ON DELETE CASCADE);",
     .newSql = "CREATE TABLE author (id INTEGER PRIMARY KEY); "
               "CREATE TABLE book (id INTEGER PRIMARY KEY, author INTEGER CONSTRAINT fk_author REFERENCES author (id) "
               "ON DELETE RESTRICT ON UPDATE CASCADE, editor INTEGER "
               "CONSTRAINT fk_editor REFERENCES author (id) ON DELETE SET NULL);",
     .rows = "INSERT INTO author VALUES (1), (2); INSERT INTO book VALUES (1, 1, 2), (2, NULL, 2);",
     .kept = "SELECT id || ':' || coalesce(author, 0) || ':' || editor FROM book ORDER BY id",
     .keptRows = {"1:1:2", "2:0:2"},
     .alike = "SELECT \"table\" || ' ' || \"from\" || ' ' || on_update || ' ' || on_delete "
              "FROM pragma_foreign_key_list('book') ORDER BY 1"},
    {.name = "unique_constraint_made_a_unique_index",
     .oldSql = "CREATE TABLE account (id INTEGER PRIMARY KEY, email TEXT UNIQUE);",
     .newSql = "CREATE TABLE account (id INTEGER PRIMARY KEY, email TEXT); "
               "CREATE UNIQUE INDEX ux_account_email ON account (lower(email));",
     .rows = "INSERT INTO account VALUES (1, 'A@x.org'), (2, 'b@x.org');",
     .kept = "SELECT group_concat(email, ',') FROM (SELECT email FROM account ORDER BY id)",
     .keptRows = {"A@x.org,b@x.org"}},
    {.name = "view_and_trigger_redefined",
     .oldSql = "CREATE TABLE product (id INTEGER PRIMARY KEY, price INTEGER, note TEXT);\n"
               "CREATE VIEW priced AS SELECT id, price * 2 AS doubled FROM product;\n"
               "CREATE TRIGGER product_note AFTER INSERT ON product BEGIN\n"
               "  UPDATE product SET note = 'new' WHERE id = NEW.id;\nEND;",
     .newSql = "CREATE TABLE product (id INTEGER PRIMARY KEY, price NUMERIC(10, 2), note TEXT);\n"
               "CREATE VIEW priced AS SELECT id, price * 2 AS doubled, price > 100 AS dear FROM product;\n"
               "CREATE TRIGGER product_note AFTER INSERT ON product WHEN NEW.note IS NULL BEGIN\n"
               "  UPDATE product SET note = 'n° ' || NEW.id || ' «new»\r\nline' WHERE id = NEW.id;\nEND;",
     .rows = "INSERT INTO product VALUES (1, 60, 'x');",
     .kept = "SELECT id || ' ' || doubled || ' ' || dear FROM priced",
     .keptRows = {"1 120 0"}},
    {.name = "partial_index_predicate_changed",
     .oldSql = "CREATE TABLE job (id INTEGER PRIMARY KEY, state TEXT, due TEXT); "
               "CREATE INDEX ix_job_due ON job (due) WHERE state = 'open';",
     .newSql = "CREATE TABLE job (id INTEGER PRIMARY KEY, state TEXT, due TEXT); "
               "CREATE INDEX ix_job_due ON job (due) WHERE state IN ('open', 'held');",
     .rows = "INSERT INTO job VALUES (1, 'open', '2020-01-01');",
     .kept = "SELECT id || state FROM job",
     .keptRows = {"1open"}},
    {.name = "generated_columns",
     .oldSql = "CREATE TABLE line (id INTEGER PRIMARY KEY, qty INTEGER, price REAL, "
               "total REAL GENERATED ALWAYS AS (qty * price) STORED);",
     .newSql = "CREATE TABLE line (id INTEGER PRIMARY KEY, qty INTEGER, price REAL, "
               "total REAL GENERATED ALWAYS AS (qty * price * 1.25) STORED, "
               "label TEXT GENERATED ALWAYS AS ('n° ' || id) VIRTUAL);",
     .rows = "INSERT INTO line (id, qty, price) VALUES (1, 2, 4.0);",
     .kept = "SELECT id || ' ' || qty || ' ' || price || ' ' || total || ' ' || label FROM line",
     .keptRows = {"1 2 4.0 10.0 n° 1"}},
    // A parent rebuilt under its child's foreign key, a view and another table's trigger that read it.
    {.name = "parent_rebuilt_under_its_dependants",
     .oldSql = "CREATE TABLE author (id INTEGER PRIMARY KEY, name TEXT);\n"
               "CREATE TABLE book (id INTEGER PRIMARY KEY, author INTEGER REFERENCES author (id) ON DELETE CASCADE, "
               "title TEXT);\n"
               "CREATE VIEW shelf AS SELECT b.title, a.name FROM book b JOIN author a ON a.id = b.author;\n"
               "CREATE TRIGGER book_named BEFORE INSERT ON book BEGIN\n"
               "  SELECT RAISE(ABORT, 'no author') WHERE NOT EXISTS (SELECT 1 FROM author WHERE id = NEW.author);\n"
               "END;",
     .newSql = "CREATE TABLE author (id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT 'anonymous' "
               "CHECK (name <> ''));\n"
               "CREATE TABLE book (id INTEGER PRIMARY KEY, author INTEGER REFERENCES author (id) ON DELETE CASCADE, "
               "title TEXT);\n"
               "CREATE VIEW shelf AS SELECT b.title, a.name FROM book b JOIN author a ON a.id = b.author;\n"
               "CREATE TRIGGER book_named BEFORE INSERT ON book BEGIN\n"
               "  SELECT RAISE(ABORT, 'no author') WHERE NOT EXISTS (SELECT 1 FROM author WHERE id = NEW.author);\n"
               "END;",
     .rows = "INSERT INTO author VALUES (1, 'Ibsen'), (2, NULL); INSERT INTO book VALUES (1, 1, 'Peer Gynt'), "
             "(2, 2, 'x');",
     .kept = "SELECT * FROM (SELECT title || ' ' || name FROM shelf ORDER BY title) UNION ALL "
             "SELECT count(*) FROM pragma_foreign_key_check",
     .keptRows = {"Peer Gynt Ibsen", "x anonymous", "0"}},
    {.name = "referenced_column_dropped",
     .oldSql = "CREATE TABLE country (id INTEGER PRIMARY KEY, iso TEXT UNIQUE, name TEXT);\n"
               "CREATE TABLE city (id INTEGER PRIMARY KEY, country TEXT REFERENCES country (iso));",
     .newSql = "CREATE TABLE country (id INTEGER PRIMARY KEY, name TEXT);\n"
               "CREATE TABLE city (id INTEGER PRIMARY KEY, country TEXT);",
     .rows = "INSERT INTO country VALUES (1, 'NO', 'Norway'); INSERT INTO city VALUES (1, 'NO');",
     .kept = "SELECT c.id || c.country || n.name FROM city c, country n",
     .keptRows = {"1NONorway"}},
    // A STRICT table with a computed column and indexes on an expression and over a part of its rows
    // rebuilt for a new check; an expression index and a trigger's WHEN changed beside it.
    {.name = "strict_table_with_computed_column_rebuilt",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, n INT, twice INT GENERATED ALWAYS AS (n * 2) VIRTUAL, "
               "log TEXT) STRICT;\n"
               "CREATE INDEX ix_t_lower ON t (lower(a));\nCREATE INDEX ix_t_big ON t (n) WHERE n > 10;\n"
               "CREATE INDEX ix_t_twice ON t (twice + 1);\n"
               "CREATE TRIGGER t_log AFTER UPDATE OF n ON t WHEN NEW.n > 0 BEGIN\n"
               "  UPDATE t SET log = 'up' WHERE id = NEW.id;\nEND;",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, n INT CHECK (n >= 0), "
               "twice INT GENERATED ALWAYS AS (n * 2) VIRTUAL, log TEXT) STRICT;\n"
               "CREATE INDEX ix_t_lower ON t (lower(trim(a)));\nCREATE INDEX ix_t_big ON t (n) WHERE n > 10;\n"
               "CREATE INDEX ix_t_twice ON t (twice + 1);\n"
               "CREATE TRIGGER t_log AFTER UPDATE OF n ON t WHEN NEW.n > 1 AND OLD.n IS NOT NEW.n BEGIN\n"
               "  UPDATE t SET log = 'up' WHERE id = NEW.id;\nEND;",
     .rows = "INSERT INTO t (id, a, n) VALUES (1, ' X ', 20), (2, 'y', 3);",
     .kept = "SELECT group_concat(id || ':' || a || ':' || n || ':' || twice, ',') FROM (SELECT * FROM t ORDER BY id) "
             "UNION ALL SELECT strict FROM pragma_table_list WHERE name = 't' UNION ALL "
             "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE tbl_name = 't' AND type <> "
             "'table' ORDER BY name)",
     .keptRows = {"1: X :20:40,2:y:3:6", "1", "ix_t_big,ix_t_lower,ix_t_twice,t_log"},
     .alike = "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') ORDER BY name"},
    // A child rebuilt between its parent and its own child, its foreign keys kept and checked.
    {.name = "child_rebuilt_between_parent_and_grandchild",
     .oldSql = "CREATE TABLE p (id INTEGER PRIMARY KEY);\n"
               "CREATE TABLE c (id INTEGER PRIMARY KEY, p INTEGER NOT NULL REFERENCES p (id) ON DELETE CASCADE, "
               "note TEXT);\n"
               "CREATE TABLE g (id INTEGER PRIMARY KEY, c INTEGER REFERENCES c (id) ON DELETE SET NULL);",
     .newSql = "CREATE TABLE p (id INTEGER PRIMARY KEY);\n"
               "CREATE TABLE c (id INTEGER PRIMARY KEY, p INTEGER NOT NULL REFERENCES p (id) ON DELETE CASCADE, "
               "note TEXT NOT NULL DEFAULT '' CHECK (length(note) < 100));\n"
               "CREATE TABLE g (id INTEGER PRIMARY KEY, c INTEGER REFERENCES c (id) ON DELETE SET NULL);",
     .rows = "INSERT INTO p VALUES (1), (2); INSERT INTO c VALUES (10, 1, NULL), (20, 2, 'b'); "
             "INSERT INTO g VALUES (100, 10), (200, 20);",
     .kept = "SELECT group_concat(id || ':' || p || ':' || note, ',') FROM (SELECT * FROM c ORDER BY id) UNION ALL "
             "SELECT group_concat(id || ':' || c, ',') FROM (SELECT * FROM g ORDER BY id) UNION ALL "
             "SELECT count(*) FROM pragma_foreign_key_check",
     .keptRows = {"10:1:,20:2:b", "100:10,200:20", "0"},
     .alike = "SELECT \"table\" || ' ' || \"from\" || ' ' || on_delete FROM pragma_foreign_key_list('g') UNION ALL "
              "SELECT \"table\" || ' ' || \"from\" || ' ' || on_delete FROM pragma_foreign_key_list('c')"},
    // A column made case-blind under a unique index: the rebuilt table's index compares as its column.
    {.name = "collate_nocase_added",
     .oldSql = "CREATE TABLE tag (id INTEGER PRIMARY KEY, name TEXT NOT NULL, note TEXT COLLATE RTRIM); "
               "CREATE UNIQUE INDEX ux_tag_name ON tag (name);",
     .newSql = "CREATE TABLE tag (id INTEGER PRIMARY KEY, name TEXT NOT NULL COLLATE NOCASE, note TEXT); "
               "CREATE UNIQUE INDEX ux_tag_name ON tag (name);",
     .rows = "INSERT INTO tag VALUES (1, 'Red', 'a  '), (2, 'blue', NULL);",
     .kept = "SELECT group_concat(id, ',') FROM (SELECT id FROM tag WHERE name = 'RED' OR name = 'Blue' ORDER BY id) "
             "UNION ALL SELECT count(*) FROM tag WHERE note = 'a'",
     .keptRows = {"1,2", "0"},
     .alike = "SELECT name || ' ' || coll FROM pragma_index_xinfo('ux_tag_name') WHERE cid >= 0"},
    // A parent numbered by AUTOINCREMENT rebuilt under a child's foreign key, a view joining both, its
    // own trigger and another table's trigger writing into it: no row lost, no key broken, the count
    // kept, every dependant in place.
    {.name = "autoincrement_parent_rebuilt_under_all_it_serves",
     .oldSql = "CREATE TABLE author (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, seen INTEGER DEFAULT 0);\n"
               "CREATE TABLE book (id INTEGER PRIMARY KEY, author INTEGER NOT NULL REFERENCES author (id) "
               "ON DELETE CASCADE, title TEXT);\n"
               "CREATE TABLE inbox (name TEXT);\n"
               "CREATE VIEW shelf AS SELECT a.name, b.title FROM author a JOIN book b ON b.author = a.id;\n"
               "CREATE TRIGGER author_seen AFTER UPDATE OF name ON author BEGIN\n"
               "  UPDATE author SET seen = seen + 1 WHERE id = NEW.id;\nEND;\n"
               "CREATE TRIGGER inbox_author AFTER INSERT ON inbox BEGIN\n"
               "  INSERT INTO author (name) VALUES (NEW.name);\nEND;",
     .newSql = "CREATE TABLE author (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(80) NOT NULL DEFAULT '?', "
               "seen INTEGER DEFAULT 0 CHECK (seen >= 0));\n"
               "CREATE TABLE book (id INTEGER PRIMARY KEY, author INTEGER NOT NULL REFERENCES author (id) "
               "ON DELETE CASCADE, title TEXT);\n"
               "CREATE TABLE inbox (name TEXT);\n"
               "CREATE VIEW shelf AS SELECT a.name, b.title FROM author a JOIN book b ON b.author = a.id;\n"
               "CREATE TRIGGER author_seen AFTER UPDATE OF name ON author BEGIN\n"
               "  UPDATE author SET seen = seen + 1 WHERE id = NEW.id;\nEND;\n"
               "CREATE TRIGGER inbox_author AFTER INSERT ON inbox BEGIN\n"
               "  INSERT INTO author (name) VALUES (NEW.name);\nEND;",
     .rows = "INSERT INTO inbox VALUES ('Ibsen'), ('Undset'), ('gone'); DELETE FROM author WHERE name = 'gone'; "
             "INSERT INTO author (id, name) VALUES (7, NULL); "
             "INSERT INTO book VALUES (1, 1, 'Peer Gynt'), (2, 2, 'Kristin'), (3, 7, 'x');",
     .kept = "SELECT * FROM (SELECT name || '/' || title FROM shelf ORDER BY title) UNION ALL "
             "SELECT seq FROM sqlite_sequence WHERE name = 'author' UNION ALL "
             "SELECT count(*) FROM pragma_foreign_key_check UNION ALL "
             "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type IN ('view', 'trigger') "
             "ORDER BY name)",
     .keptRows = {"Undset/Kristin", "Ibsen/Peer Gynt", "?/x", "7", "0", "author_seen,inbox_author,shelf"}},
    // A keyed table of no row ids and a STRICT one rebuilt: a column retyped, a stored computed column
    // added (which ALTER TABLE cannot add), a partial index kept.
    {.name = "without_rowid_and_strict_tables_rebuilt",
     .oldSql = "CREATE TABLE stock (shop TEXT NOT NULL, sku TEXT NOT NULL, qty INTEGER, PRIMARY KEY (shop, sku)) "
               "WITHOUT ROWID;\n"
               "CREATE INDEX ix_stock_low ON stock (qty) WHERE qty < 5;\n"
               "CREATE TABLE price (id INTEGER PRIMARY KEY, cents INT NOT NULL, code INT) STRICT;",
     .newSql = "CREATE TABLE stock (shop TEXT NOT NULL, sku TEXT NOT NULL, qty REAL, "
               "low INTEGER GENERATED ALWAYS AS (qty < 5) STORED, PRIMARY KEY (shop, sku)) WITHOUT ROWID;\n"
               "CREATE INDEX ix_stock_low ON stock (qty) WHERE qty < 5;\n"
               "CREATE TABLE price (id INTEGER PRIMARY KEY, cents INT NOT NULL, code TEXT, "
               "euros REAL GENERATED ALWAYS AS (cents / 100.0) STORED) STRICT;",
     .rows = "INSERT INTO stock VALUES ('a', 'x', 3), ('a', 'y', 9); INSERT INTO price VALUES (1, 250, 42);",
     .kept =
         "SELECT group_concat(shop || sku || ':' || qty || ':' || low, ',') FROM (SELECT * FROM stock ORDER BY sku) "
         "UNION ALL SELECT euros || ' ' || code || ' ' || typeof(code) FROM price",
     .keptRows = {"ax:3.0:1,ay:9.0:0", "2.5 42 text"},
     .alike = "SELECT * FROM (SELECT name || ' ' || strict || ' ' || wr FROM pragma_table_list "
              "WHERE name IN ('stock', 'price') ORDER BY name) "
              "UNION ALL SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"},

    // Histories of everyday schemas, each a rebuilt table keeping its rows, indexes and triggers: index
    // columns reordered, defaults and a check changed, NOT NULL over rows all set.
    {.name = "index_reordered_default_and_check_changed",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT DEFAULT 'old', b INTEGER DEFAULT 1, "
               "n INTEGER CONSTRAINT ck_t_n CHECK (n > 0), note TEXT);\n"
               "CREATE INDEX ix_t_ab ON t (a, b);\nCREATE UNIQUE INDEX ux_t_bn ON t (b, n);\n"
               "CREATE TRIGGER t_note AFTER INSERT ON t BEGIN\n  UPDATE t SET note = 'new' WHERE id = NEW.id;\nEND;",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT NOT NULL DEFAULT 'new', b INTEGER NOT NULL, "
               "n INTEGER CONSTRAINT ck_t_n CHECK (n >= 0 AND n < 100), note TEXT);\n"
               "CREATE INDEX ix_t_ab ON t (b, a DESC);\nCREATE UNIQUE INDEX ux_t_bn ON t (n, b);\n"
               "CREATE TRIGGER t_note AFTER INSERT ON t BEGIN\n  UPDATE t SET note = 'new' WHERE id = NEW.id;\nEND;",
     .rows = "INSERT INTO t (id, a, b, n) VALUES (1, 'x', 2, 5), (2, 'y', 3, NULL);",
     .kept = "SELECT id || '|' || a || '|' || b || '|' || coalesce(n, '-') || '|' || note FROM t UNION ALL "
             "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE tbl_name = 't' AND type <> "
             "'table' ORDER BY name)",
     .keptRows = {"1|x|2|5|new", "2|y|3|-|new", "ix_t_ab,t_note,ux_t_bn"}},
    // A parent's key retyped under its child's foreign key and a view over both: the parent rebuilt,
    // the child's rows and the view kept.
    {.name = "referenced_key_retyped_under_a_view",
     .oldSql = "CREATE TABLE pa (id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, n INTEGER CHECK (n > 0));\n"
               "CREATE TABLE ch (id INTEGER PRIMARY KEY, code TEXT REFERENCES pa (code) ON UPDATE CASCADE);\n"
               "CREATE VIEW v AS SELECT ch.id, pa.code, pa.n FROM ch JOIN pa ON pa.code = ch.code;",
     .newSql = "CREATE TABLE pa (id INTEGER PRIMARY KEY, code VARCHAR(20) NOT NULL UNIQUE, n BIGINT CHECK (n > 0));\n"
               "CREATE TABLE ch (id INTEGER PRIMARY KEY, code TEXT REFERENCES pa (code) ON UPDATE CASCADE);\n"
               "CREATE VIEW v AS SELECT ch.id, pa.code, pa.n FROM ch JOIN pa ON pa.code = ch.code;",
     .rows = "PRAGMA foreign_keys = ON; INSERT INTO pa VALUES (1, 'a', 5); INSERT INTO ch VALUES (2, 'a');",
     .kept = "SELECT id || ':' || code || ':' || n FROM v UNION ALL SELECT count(*) FROM pragma_foreign_key_check",
     .keptRows = {"2:a:5", "0"}},
    // A column dropped: the rebuilt table keeps its rows, the index and trigger over its other columns,
    // the view over it, and the foreign key of a child with rows.
    {.name = "column_dropped_under_trigger_view_index_and_child",
     .oldSql = "CREATE TABLE c (id INTEGER PRIMARY KEY, legacy TEXT, n INTEGER NOT NULL DEFAULT 0, touched TEXT); "
               "CREATE INDEX ix_c_n ON c (n); CREATE TABLE k (id INTEGER PRIMARY KEY, "
               "cid INTEGER REFERENCES c (id) ON DELETE CASCADE); "
               "CREATE TRIGGER c_touch AFTER UPDATE OF n ON c BEGIN UPDATE c SET touched = 'y' WHERE id = NEW.id; END; "
               "CREATE VIEW cv AS SELECT id, n FROM c;",
     .newSql = "CREATE TABLE c (id INTEGER PRIMARY KEY, n INTEGER NOT NULL DEFAULT 0, touched TEXT); "
               "CREATE INDEX ix_c_n ON c (n); CREATE TABLE k (id INTEGER PRIMARY KEY, "
               "cid INTEGER REFERENCES c (id) ON DELETE CASCADE); "
               "CREATE TRIGGER c_touch AFTER UPDATE OF n ON c BEGIN UPDATE c SET touched = 'y' WHERE id = NEW.id; END; "
               "CREATE VIEW cv AS SELECT id, n FROM c;",
     .rows = "INSERT INTO c VALUES (1, 'old', 5, NULL), (2, 'x', 6, NULL); INSERT INTO k VALUES (10, 1), (20, 2);",
     .kept = "SELECT group_concat(id || '/' || n, ',') FROM cv UNION ALL "
             "SELECT group_concat(id || ':' || cid, ',') FROM k UNION ALL "
             "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master ORDER BY name)",
     .keptRows = {"1/5,2/6", "10:1,20:2", "c,c_touch,cv,ix_c_n,k"},
     .alike = "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger', 'view') ORDER BY name"},
    // An enum-like check widened on a column and on the table; rows that held stay.
    {.name = "status_checks_widened_over_rows",
     .oldSql = "CREATE TABLE orders (id INTEGER PRIMARY KEY, status TEXT NOT NULL CHECK (status IN ('new', 'paid')), "
               "lo INTEGER, hi INTEGER, CHECK (lo <= hi), CHECK (lo >= 0));",
     .newSql = "CREATE TABLE orders (id INTEGER PRIMARY KEY, "
               "status TEXT NOT NULL CHECK (status IN ('new', 'paid', 'shipped')), "
               "lo INTEGER, hi INTEGER, CHECK (lo <= hi), CHECK (lo >= -1));",
     .rows = "INSERT INTO orders VALUES (1, 'paid', 0, 5);",
     .kept = "SELECT id || status FROM orders",
     .keptRows = {"1paid"}},
    // A referenced table renamed: the child that stays refers to the new name, its rows kept.
    {.name = "referenced_table_renamed_under_its_foreign_keys",
     .oldSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT); "
               "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER "
               "REFERENCES customer (id) ON DELETE SET NULL);",
     .newSql = "CREATE TABLE client (id INTEGER PRIMARY KEY, name TEXT); "
               "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER "
               "REFERENCES client (id) ON DELETE SET NULL);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann'); INSERT INTO orders VALUES (10, NULL), (11, NULL);",
     .kept = "SELECT group_concat(id, ',') FROM (SELECT id FROM orders ORDER BY id)",
     .keptRows = {"10,11"}},
    // A column of two checks, one widened; a table renamed under the view that reads it.
    {.name = "column_of_two_checks_widened_and_table_renamed_under_a_view",
     .oldSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, qty INTEGER CHECK (qty > 0) CHECK (qty < 100)); "
               "CREATE TABLE old_log (id INTEGER PRIMARY KEY, note TEXT); "
               "CREATE VIEW v_log AS SELECT id, note FROM old_log;",
     .newSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, qty INTEGER CHECK (qty > 0) CHECK (qty < 1000)); "
               "CREATE TABLE log (id INTEGER PRIMARY KEY, note TEXT); "
               "CREATE VIEW v_log AS SELECT id, note FROM log;",
     .rows = "INSERT INTO item VALUES (1, 50); INSERT INTO old_log VALUES (1, 'x');",
     .kept = "SELECT id || ':' || qty FROM item UNION ALL SELECT count(*) FROM v_log",
     .keptRows = {"1:50", "0"}},
    // Generated columns added over rows: a virtual one and a stored one (which needs the table rebuilt).
    {.name = "generated_columns_added_over_rows",
     .oldSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, net REAL NOT NULL); CREATE INDEX ix_item_net ON item (net);",
     .newSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, net REAL NOT NULL, "
               "gross REAL GENERATED ALWAYS AS (net * 1.25) VIRTUAL, "
               "tax REAL GENERATED ALWAYS AS (net * 0.25) STORED); CREATE INDEX ix_item_net ON item (net);",
     .rows = "INSERT INTO item VALUES (1, 10), (2, 20);",
     .kept = "SELECT group_concat(id || ':' || gross || ':' || tax, ',') FROM (SELECT * FROM item ORDER BY id)",
     .keptRows = {"1:12.5:2.5,2:25.0:5.0"}},
    // A column named apart under the trigger and the view that name it: the rebuilt table, the
    // trigger and the view take the new name; the other columns' rows stay.
    {.name = "column_named_apart_under_a_trigger_and_a_view",
     .oldSql = "CREATE TABLE acct (id INTEGER PRIMARY KEY, bal INTEGER NOT NULL DEFAULT 0, touched TEXT); "
               "CREATE TRIGGER acct_touch AFTER UPDATE OF bal ON acct BEGIN "
               "UPDATE acct SET touched = 'y' WHERE id = NEW.id; END; CREATE VIEW v_acct AS SELECT id, bal FROM acct;",
     .newSql = "CREATE TABLE acct (id INTEGER PRIMARY KEY, balance INTEGER NOT NULL DEFAULT 0, touched TEXT); "
               "CREATE TRIGGER acct_touch AFTER UPDATE OF balance ON acct BEGIN "
               "UPDATE acct SET touched = 'y' WHERE id = NEW.id; END; "
               "CREATE VIEW v_acct AS SELECT id, balance FROM acct;",
     .rows = "INSERT INTO acct VALUES (1, 5, NULL);",
     .kept = "SELECT id || ':' || v_acct.balance || ':' || coalesce(touched, '-') FROM v_acct JOIN acct USING (id)",
     .keptRows = {"1:0:-"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, SqliteHistory, ::testing::ValuesIn(kSqliteSteps), StepName);

// A check added over rows that break it, on a parent numbered by AUTOINCREMENT under a child's
// foreign key and a trigger: the rebuild stops at the copy of the rows with SQLite's message, and the
// file keeps every table, row, trigger, key and count as it was.
TEST_F(SqliteHistory, ACheckOverRowsThatBreakItStopsTheRebuildAndLosesNothing) {
    const RoundTripPlace old = files_.Make("check_refused_old");
    const RoundTripPlace fresh = files_.Make("check_refused_new");
    const std::string child = "CREATE TABLE book (id INTEGER PRIMARY KEY, author INTEGER REFERENCES author (id) "
                              "ON DELETE CASCADE);\n"
                              "CREATE TRIGGER book_gone AFTER DELETE ON book BEGIN\n"
                              "  UPDATE author SET n = n - 1 WHERE id = OLD.author;\nEND;";
    ASSERT_EQ(old.run("CREATE TABLE author (id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER);\n" + child +
                      "\nINSERT INTO author (n) VALUES (1), (-2), (3); DELETE FROM author WHERE id = 3;"
                      "INSERT INTO book VALUES (1, 1), (2, 2);")
                  .exitCode,
              0);
    ASSERT_EQ(
        fresh.run("CREATE TABLE author (id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER CHECK (n >= 0));\n" + child)
            .exitCode,
        0);
    ReadModel oldRead = ReadPlace(old);
    ReadModel newRead = ReadPlace(fresh);
    ASSERT_NE(oldRead.model, nullptr);
    ASSERT_NE(newRead.model, nullptr);
    const std::string snapshot =
        "SELECT * FROM (SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master ORDER BY name) "
        "UNION ALL SELECT group_concat(id || ':' || n, ',') FROM author UNION ALL "
        "SELECT group_concat(id || ':' || author, ',') FROM book UNION ALL SELECT seq FROM sqlite_sequence";
    const std::vector<std::string> before = old.query(snapshot);
    AlterRun run(*oldRead.model, *newRead.model);
    run.changes.CompareMode = TProjZmeny::kByPhysicalName;
    const std::string script = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];
    const ProgramResult applied = old.run(script);
    EXPECT_NE(applied.exitCode, 0) << script;
    EXPECT_NE(applied.output.find("CHECK constraint failed"), std::string::npos) << applied.output;
    EXPECT_EQ(old.query(snapshot), before);
}

}  // namespace
}  // namespace zentaro::testing

// Letter case inside literals: the database keeps a default's and a check's text as written.
namespace zentaro::testing {
namespace {

const SchemaStep kSqliteLiteralCaseSteps[] = {
    {.name = "literal_letter_case_changed",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, code VARCHAR(10) DEFAULT 'ABC' CHECK (code <> 'X'));",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, code VARCHAR(10) DEFAULT 'abc' CHECK (code <> 'x'));",
     .rows = "INSERT INTO t (id) VALUES (1);",
     .kept = "SELECT dflt_value FROM pragma_table_info('t') WHERE name = 'code'",
     .keptRows = {"'abc'"}},
};

INSTANTIATE_TEST_SUITE_P(LiteralCase, SqliteHistory, ::testing::ValuesIn(kSqliteLiteralCaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Designed models met again by the alter script: views in making order.
namespace zentaro::testing {
namespace {

const SchemaStep kSqliteDesignedSteps[] = {
    // Views made together, one reading another that sorts after it.
    {.name = "views_made_over_one_another",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER);",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER); CREATE VIEW z_base AS SELECT id, a FROM t; "
               "CREATE VIEW m_mid AS SELECT id, a FROM z_base; CREATE VIEW a_top AS SELECT id FROM m_mid;",
     .rows = "INSERT INTO t VALUES (1, 2);",
     .kept = "SELECT id FROM a_top",
     .keptRows = {"1"}},
};

INSTANTIATE_TEST_SUITE_P(Designed, SqliteHistory, ::testing::ValuesIn(kSqliteDesignedSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Steps from the histories of shops, forums and business schemas, one migration at a time.
namespace zentaro::testing {
namespace {

const SchemaStep kSqliteMigrationSteps[] = {
    // A column renamed under the view, the index and the foreign key that use it: the renamed column is
    // new to the comparison, the other rows stay.
    {.name = "column_renamed_under_view_index_and_fk",
     .oldSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT); CREATE TABLE orders (id INTEGER PRIMARY "
               "KEY, cust INTEGER CONSTRAINT fk_orders_customer REFERENCES customer (id), placed DATE); "
               "CREATE INDEX ix_orders_placed ON orders (placed); CREATE VIEW v_orders AS SELECT o.id, o.cust, "
               "o.placed, c.name FROM orders o JOIN customer c ON c.id = o.cust;",
     .newSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT); CREATE TABLE orders (id INTEGER PRIMARY "
               "KEY, customer_id INTEGER CONSTRAINT fk_orders_customer REFERENCES customer (id), placed_on DATE); "
               "CREATE INDEX ix_orders_placed ON orders (placed_on); CREATE VIEW v_orders AS SELECT o.id, "
               "o.customer_id, o.placed_on, c.name FROM orders o JOIN customer c ON c.id = o.customer_id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann'); INSERT INTO orders VALUES (10, 1, '2024-03-01');",
     .kept = "SELECT c.id || c.name || ' ' || o.id || coalesce(o.customer_id, '-') FROM customer c, orders o",
     .keptRows = {"1Ann 10-"}},
    // A status added NOT NULL with a default over rows, a literal default made CURRENT_TIMESTAMP and the
    // column NOT NULL over a row that holds NULL, a token filled by a function call.
    {.name = "status_added_and_defaults_made_calls",
     .oldSql = "CREATE TABLE post (id INTEGER PRIMARY KEY, title TEXT NOT NULL, "
               "created TEXT DEFAULT '2000-01-01 00:00:00');",
     .newSql = "CREATE TABLE post (id INTEGER PRIMARY KEY, title TEXT NOT NULL, "
               "created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, status TEXT NOT NULL DEFAULT 'draft', "
               "token TEXT DEFAULT (lower(hex(randomblob(16)))));",
     .rows = "INSERT INTO post (id, title) VALUES (1, 'Hello'); INSERT INTO post VALUES (2, 'Old', NULL);",
     .kept = "SELECT id || status || (created IS NOT NULL) FROM post ORDER BY id",
     .keptRows = {"1draft1", "2draft1"}},
    // Declared types narrowed whose rows fit, one of them indexed and one read by a view.
    {.name = "types_narrowed_over_rows_that_fit",
     .oldSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, qty BIGINT, price NUMERIC(18, 4), sku VARCHAR(255)); "
               "CREATE INDEX ix_item_sku ON item (sku); CREATE VIEW v_item AS SELECT id, qty, price FROM item;",
     .newSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, qty INTEGER, price NUMERIC(9, 2), sku VARCHAR(12)); "
               "CREATE INDEX ix_item_sku ON item (sku); CREATE VIEW v_item AS SELECT id, qty, price FROM item;",
     .rows = "INSERT INTO item VALUES (1, 5, 12.5, 'A-1'), (2, NULL, NULL, NULL);",
     .kept = "SELECT id || ':' || coalesce(qty, '-') || ':' || coalesce(price, '-') || ':' || coalesce(sku, '-') "
             "FROM item ORDER BY id",
     .keptRows = {"1:5:12.5:A-1", "2:-:-:-"}},
    // A link table's key of two columns turned round, and the foreign key that references it with it.
    {.name = "composite_key_reordered_under_its_foreign_key",
     .oldSql = "CREATE TABLE product_tag (product_id INTEGER NOT NULL, tag_id INTEGER NOT NULL, "
               "PRIMARY KEY (product_id, tag_id)); CREATE TABLE tag_vote (id INTEGER PRIMARY KEY, product_id "
               "INTEGER, tag_id INTEGER, CONSTRAINT fk_vote_pt FOREIGN KEY (product_id, tag_id) REFERENCES "
               "product_tag (product_id, tag_id));",
     .newSql = "CREATE TABLE product_tag (product_id INTEGER NOT NULL, tag_id INTEGER NOT NULL, "
               "PRIMARY KEY (tag_id, product_id)); CREATE TABLE tag_vote (id INTEGER PRIMARY KEY, product_id "
               "INTEGER, tag_id INTEGER, CONSTRAINT fk_vote_pt FOREIGN KEY (tag_id, product_id) REFERENCES "
               "product_tag (tag_id, product_id));",
     .rows = "INSERT INTO product_tag VALUES (1, 2); INSERT INTO tag_vote VALUES (1, 1, 2);",
     .kept = "SELECT v.id || ':' || p.product_id || ':' || p.tag_id FROM tag_vote v JOIN product_tag p "
             "USING (product_id, tag_id)",
     .keptRows = {"1:1:2"},
     .alike = "SELECT name || ' ' || pk FROM pragma_table_info('product_tag') UNION ALL "
              "SELECT seq || ' ' || \"from\" || ' ' || \"to\" FROM pragma_foreign_key_list('tag_vote') ORDER BY 1"},
    // A status list of values changed (one added, one dropped that no row holds) under a column with a
    // default that a view reads.
    {.name = "status_values_changed_under_a_view_and_default",
     .oldSql = "CREATE TABLE orders (id INTEGER PRIMARY KEY, status TEXT NOT NULL DEFAULT 'new' "
               "CHECK (status IN ('new', 'paid', 'shipped'))); "
               "CREATE VIEW v_open AS SELECT id, status FROM orders WHERE status <> 'paid';",
     .newSql = "CREATE TABLE orders (id INTEGER PRIMARY KEY, status TEXT NOT NULL DEFAULT 'new' "
               "CHECK (status IN ('new', 'paid', 'sent', 'cancelled'))); "
               "CREATE VIEW v_open AS SELECT id, status FROM orders WHERE status <> 'paid';",
     .rows = "INSERT INTO orders VALUES (1, 'new'), (2, 'paid');",
     .kept = "SELECT id || status FROM v_open",
     .keptRows = {"1new"}},
    // Checks dropped: a column check and a named table check.
    {.name = "checks_dropped",
     .oldSql = "CREATE TABLE line (id INTEGER PRIMARY KEY, price NUMERIC CHECK (price >= 0), qty INTEGER, "
               "CONSTRAINT ck_line_qty_max CHECK (qty < 1000));",
     .newSql = "CREATE TABLE line (id INTEGER PRIMARY KEY, price NUMERIC, qty INTEGER);",
     .rows = "INSERT INTO line VALUES (1, 2.5, 3);",
     .kept = "SELECT id || ':' || price || ':' || qty || ':' || (SELECT instr(sql, 'CHECK') FROM sqlite_master "
             "WHERE name = 'line') FROM line",
     .keptRows = {"1:2.5:3:0"}},
    // A trigger's events and body changed together: it now fires on inserts too and writes the slug.
    {.name = "trigger_events_and_body_changed",
     .oldSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, updated TEXT); "
               "CREATE TRIGGER t_stamp AFTER UPDATE ON t BEGIN UPDATE t SET updated = 'x' WHERE id = NEW.id; END;",
     .newSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, updated TEXT); "
               "CREATE TRIGGER t_stamp AFTER INSERT ON t BEGIN UPDATE t SET slug = lower(replace(NEW.name, ' ', "
               "'-')) WHERE id = NEW.id; END;",
     .rows = "INSERT INTO t VALUES (1, 'A B', 'a b', NULL);",
     .kept = "SELECT id || slug FROM t",
     .keptRows = {"1a b"}},
    // A phone moved from the customer to the address, each with its index; the rows of both stay.
    {.name = "column_moved_between_tables",
     .oldSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT, phone VARCHAR(20)); CREATE TABLE address "
               "(id INTEGER PRIMARY KEY, customer_id INTEGER NOT NULL REFERENCES customer (id), city TEXT); "
               "CREATE INDEX ix_customer_phone ON customer (phone);",
     .newSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT); CREATE TABLE address (id INTEGER "
               "PRIMARY KEY, customer_id INTEGER NOT NULL REFERENCES customer (id), city TEXT, phone VARCHAR(20)); "
               "CREATE INDEX ix_address_phone ON address (phone);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT c.name || a.id || a.city || coalesce(a.phone, '-') FROM customer c JOIN address a "
             "ON a.customer_id = c.id",
     .keptRows = {"Ann7Oslo-"}},
    // A shop's catalogue in three steps: categories come with a foreign key and an index; later the
    // price turns NOT NULL, a stock count comes with its default, and a view joins both.
    {.name = "catalogue_in_three_steps",
     .oldSql = "CREATE TABLE product (id INTEGER PRIMARY KEY, name TEXT, price NUMERIC(9, 2));",
     .newSql = "CREATE TABLE category (id INTEGER PRIMARY KEY, name TEXT NOT NULL); CREATE TABLE product (id "
               "INTEGER PRIMARY KEY, name TEXT, price NUMERIC(9, 2), category_id INTEGER CONSTRAINT "
               "fk_product_category REFERENCES category (id)); CREATE INDEX ix_product_name ON product (name);",
     .rows = "INSERT INTO product (name, price) VALUES ('Pen', 1.5);",
     .kept = "SELECT id || name || price || stock || coalesce(category_id, '-') FROM product",
     .keptRows = {"1Pen1.50-"},
     .laterSql = {"CREATE TABLE category (id INTEGER PRIMARY KEY, name TEXT NOT NULL); CREATE TABLE product (id "
                  "INTEGER PRIMARY KEY, name TEXT, price NUMERIC(12, 2) NOT NULL, category_id INTEGER CONSTRAINT "
                  "fk_product_category REFERENCES category (id) ON DELETE SET NULL, stock INTEGER NOT NULL DEFAULT "
                  "0); CREATE INDEX ix_product_name ON product (name); CREATE VIEW v_product AS SELECT p.id, "
                  "p.name, c.name AS category FROM product p LEFT JOIN category c ON c.id = p.category_id;"}},
    // A unique key of two columns that a foreign key references, turned round with it.
    {.name = "unique_key_reordered_under_its_foreign_key",
     .oldSql = "CREATE TABLE price (id INTEGER PRIMARY KEY, sku TEXT NOT NULL, currency TEXT NOT NULL, "
               "CONSTRAINT uq_price UNIQUE (sku, currency)); CREATE TABLE quote_line (id INTEGER PRIMARY KEY, "
               "sku TEXT, currency TEXT, CONSTRAINT fk_line_price FOREIGN KEY (sku, currency) REFERENCES "
               "price (sku, currency));",
     .newSql = "CREATE TABLE price (id INTEGER PRIMARY KEY, sku TEXT NOT NULL, currency TEXT NOT NULL, "
               "CONSTRAINT uq_price UNIQUE (currency, sku)); CREATE TABLE quote_line (id INTEGER PRIMARY KEY, "
               "sku TEXT, currency TEXT, CONSTRAINT fk_line_price FOREIGN KEY (currency, sku) REFERENCES "
               "price (currency, sku));",
     .rows = "INSERT INTO price VALUES (1, 'A-1', 'EUR'); INSERT INTO quote_line VALUES (1, 'A-1', 'EUR');",
     .kept = "SELECT l.id || p.id FROM quote_line l JOIN price p USING (sku, currency)",
     .keptRows = {"11"},
     .alike = "SELECT seq || ' ' || \"from\" || ' ' || \"to\" FROM pragma_foreign_key_list('quote_line') UNION ALL "
              "SELECT ii.seqno || ' ' || ii.name FROM pragma_index_list('price') il, pragma_index_info(il.name) ii "
              "WHERE il.origin = 'u' ORDER BY 1"},
    // A phone moved from the customer to the address under the view that joins both.
    {.name = "column_moved_under_a_view_of_both_tables",
     .oldSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT, phone VARCHAR(20)); CREATE TABLE address "
               "(id INTEGER PRIMARY KEY, customer_id INTEGER NOT NULL REFERENCES customer (id), city TEXT); "
               "CREATE VIEW v_contact AS SELECT c.name, c.phone, a.city FROM customer c JOIN address a "
               "ON a.customer_id = c.id;",
     .newSql = "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT); CREATE TABLE address (id INTEGER PRIMARY "
               "KEY, customer_id INTEGER NOT NULL REFERENCES customer (id), city TEXT, phone VARCHAR(20)); "
               "CREATE VIEW v_contact AS SELECT c.name, a.phone, a.city FROM customer c JOIN address a "
               "ON a.customer_id = c.id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT name || coalesce(phone, '-') || city FROM v_contact",
     .keptRows = {"Ann-Oslo"}},
};

INSTANTIATE_TEST_SUITE_P(Migrations, SqliteHistory, ::testing::ValuesIn(kSqliteMigrationSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Changes a database meets between two releases, each over rows.
namespace zentaro::testing {
namespace {

const SchemaStep kSqliteReleaseSteps[] = {
    // A key widened to BIGINT under its own table's foreign key and two of another table, one cascading.
    {.name = "key_widened_under_three_foreign_keys",
     .oldSql = "CREATE TABLE node (id INT PRIMARY KEY, parent INT REFERENCES node (id), name TEXT); "
               "CREATE TABLE edge (a INT REFERENCES node (id) ON DELETE CASCADE, b INT REFERENCES node (id) "
               "ON UPDATE CASCADE, PRIMARY KEY (a, b));",
     .newSql = "CREATE TABLE node (id BIGINT PRIMARY KEY, parent BIGINT REFERENCES node (id), name TEXT); "
               "CREATE TABLE edge (a BIGINT REFERENCES node (id) ON DELETE CASCADE, b BIGINT REFERENCES node (id) "
               "ON UPDATE CASCADE, PRIMARY KEY (a, b));",
     .rows = "PRAGMA foreign_keys = ON; INSERT INTO node VALUES (1, NULL, 'root'), (2, 1, 'leaf'); "
             "INSERT INTO edge VALUES (1, 2);",
     .kept = "SELECT n.id || ':' || n.parent || ':' || e.a FROM node n JOIN edge e ON e.b = n.id "
             "UNION ALL SELECT count(*) FROM pragma_foreign_key_check",
     .keptRows = {"2:1:1", "0"}},
    // Plain, expression and partial indexes renamed.
    {.name = "indexes_renamed",
     .oldSql = "CREATE TABLE country (id INTEGER PRIMARY KEY, code TEXT NOT NULL, name TEXT); "
               "CREATE UNIQUE INDEX ix_country_code ON country (code); CREATE INDEX ix_country_name ON country (name); "
               "CREATE INDEX ix_country_lower ON country (lower(name)) WHERE name IS NOT NULL;",
     .newSql = "CREATE TABLE country (id INTEGER PRIMARY KEY, code TEXT NOT NULL, name TEXT); "
               "CREATE UNIQUE INDEX ux_country_code ON country (code); CREATE INDEX ix_country_by_name ON country "
               "(name); CREATE INDEX ix_country_lower_name ON country (lower(name)) WHERE name IS NOT NULL;",
     .rows = "INSERT INTO country VALUES (1, 'NO', 'Norway');",
     .kept = "SELECT id || code FROM country",
     .keptRows = {"1NO"},
     .alike = "SELECT sql FROM sqlite_schema WHERE type = 'index' ORDER BY 1"},
    // Foreign keys' actions changed both ways, one on a composite key.
    {.name = "foreign_key_actions_changed_over_rows",
     .oldSql = "CREATE TABLE account (id INTEGER PRIMARY KEY, region TEXT, no INTEGER, UNIQUE (region, no)); "
               "CREATE TABLE entry (id INTEGER PRIMARY KEY, account_id INTEGER REFERENCES account (id) ON DELETE "
               "CASCADE ON UPDATE RESTRICT, region TEXT, no INTEGER, FOREIGN KEY (region, no) REFERENCES account "
               "(region, no) ON UPDATE CASCADE ON DELETE SET NULL);",
     .newSql = "CREATE TABLE account (id INTEGER PRIMARY KEY, region TEXT, no INTEGER, UNIQUE (region, no)); "
               "CREATE TABLE entry (id INTEGER PRIMARY KEY, account_id INTEGER REFERENCES account (id) ON DELETE "
               "SET NULL ON UPDATE CASCADE, region TEXT, no INTEGER, FOREIGN KEY (region, no) REFERENCES account "
               "(region, no) ON UPDATE SET NULL ON DELETE NO ACTION);",
     .rows = "INSERT INTO account VALUES (1, 'n', 1), (2, 's', 2); INSERT INTO entry VALUES (10, 1, 'n', 1), "
             "(20, 2, NULL, NULL);",
     .kept = "SELECT \"table\" || ' ' || on_update || ' ' || on_delete FROM pragma_foreign_key_list('entry') "
             "WHERE seq = 0 UNION ALL SELECT group_concat(id || ':' || account_id, ',') FROM entry",
     .keptRows = {"account SET NULL NO ACTION", "account CASCADE SET NULL", "10:1,20:2"}},
    // A counter added to a plain row id key and one taken away, over rows.
    {.name = "counters_added_and_dropped",
     .oldSql = "CREATE TABLE a (id INTEGER PRIMARY KEY, v TEXT); "
               "CREATE TABLE b (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT);",
     .newSql = "CREATE TABLE a (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT); "
               "CREATE TABLE b (id INTEGER PRIMARY KEY, v TEXT);",
     .rows = "INSERT INTO a VALUES (1, 'x'), (7, 'y'); INSERT INTO b (v) VALUES ('x');",
     .kept = "SELECT group_concat(id || v, ',') FROM (SELECT id, v FROM a UNION ALL SELECT id, v FROM b)",
     .keptRows = {"1x,7y,1x"}},
    // A column a view reads retyped and one dropped from under the same view, which the new view no
    // longer reads.
    {.name = "view_columns_retyped_and_dropped",
     .oldSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, price NUMERIC(8,2), old_code VARCHAR(5)); "
               "CREATE VIEW v_item AS SELECT id, price, old_code FROM item WHERE price > 0;",
     .newSql = "CREATE TABLE item (id INTEGER PRIMARY KEY, price NUMERIC(12,3)); "
               "CREATE VIEW v_item AS SELECT id, price FROM item WHERE price > 0;",
     .rows = "INSERT INTO item VALUES (1, 2.5, 'x');",
     .kept = "SELECT id || ':' || price FROM v_item",
     .keptRows = {"1:2.5"}},
};

INSTANTIATE_TEST_SUITE_P(Releases, SqliteHistory, ::testing::ValuesIn(kSqliteReleaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
