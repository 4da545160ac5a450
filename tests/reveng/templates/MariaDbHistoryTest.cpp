#include <gtest/gtest.h>

#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/SchemaHistory.h"

// Steps of real schemas' histories on MariaDB.
namespace zentaro::testing {
namespace {

class MariaDbHistory : public ::testing::TestWithParam<SchemaStep> {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
        }
    }

    MariaDbPlaces places_;
};

TEST_P(MariaDbHistory, TheOldDatabaseAlteredKeepsItsRowsAndBecomesTheNewOne) {
    ExpectSchemaStep([this](const std::string& suffix) { return places_.Make(suffix); }, GetParam());
}

const SchemaStep kMariaDbSteps[] = {
    {.name = "column_added",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a varchar(20), b integer);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT CONCAT(id, a) FROM t",
     .keptRows = {"1x"}},
    {.name = "index_comment_with_prefix_part",
     .oldSql = "CREATE TABLE p (id int PRIMARY KEY, flatname varchar(100), flatvalue text,"
               " INDEX ix_flat (flatname, flatvalue(255)) COMMENT 'by name and value');",
     .rows = "INSERT INTO p VALUES (1, 'a', 'b');",
     .scriptHas = {"COMMENT 'by name and value'"}},
    {.name = "unique_key_keeps_its_name",
     .oldSql = "CREATE TABLE k (id int PRIMARY KEY);",
     .newSql = "CREATE TABLE k (id int PRIMARY KEY, rid int NOT NULL, UNIQUE INDEX idx_k_rid (rid));"
               "CREATE TABLE g (id int PRIMARY KEY, rid int NOT NULL, UNIQUE INDEX idx_g_rid (rid));",
     .rows = "INSERT INTO k VALUES (1);",
     .kept = "SELECT CONCAT(id, ':', rid) FROM k",
     .keptRows = {"1:0"},
     .scriptHas = {"ADD CONSTRAINT idx_g_rid UNIQUE (rid)", "ADD CONSTRAINT idx_k_rid UNIQUE (rid)"}},
    {.name = "column_added_in_its_place",
     .oldSql = "CREATE TABLE c (b varchar(5), y int);",
     .newSql = "CREATE TABLE c (a int, b varchar(5), m int, y int, z int);",
     .rows = "INSERT INTO c VALUES ('x', 1);",
     .kept = "SELECT CONCAT(b, y) FROM c",
     .keptRows = {"x1"},
     .scriptHas = {"ADD COLUMN a INT FIRST", "ADD COLUMN m INT AFTER b"}},
    {.name = "not_null_column_filled_with_its_type_default",
     .oldSql = "CREATE TABLE n (id int PRIMARY KEY);",
     .newSql = "CREATE TABLE n (id int PRIMARY KEY, e ENUM('on', 'off') NOT NULL, v varchar(5) NOT NULL);",
     .rows = "INSERT INTO n VALUES (1), (2);",
     .kept = "SELECT CONCAT(id, ':', e, ':', v) FROM n ORDER BY id",
     .keptRows = {"1:on:", "2:on:"},
     .scriptHas = {"n.e is NOT NULL without a default: MariaDB gives the rows the table holds"}},
    {.name = "identity_column_added_with_its_key",
     .oldSql = "CREATE TABLE d (u int NOT NULL, lang varchar(5) NOT NULL, UNIQUE KEY uq (u, lang));",
     .newSql = "CREATE TABLE d (id int UNSIGNED NOT NULL AUTO_INCREMENT, u int NOT NULL, lang varchar(5) NOT NULL,"
               " PRIMARY KEY (id), UNIQUE KEY uq (u, lang));",
     .rows = "INSERT INTO d VALUES (1, 'en'), (1, 'de');",
     .kept = "SELECT CONCAT(GROUP_CONCAT(id ORDER BY id), ' ', GROUP_CONCAT(lang ORDER BY lang)) FROM d",
     .keptRows = {"1,2 de,en"},
     .scriptHas = {"ADD COLUMN id INT UNSIGNED NOT NULL AUTO_INCREMENT FIRST, ADD PRIMARY KEY (id);"}},
    {.name = "table_options_changed",
     .oldSql = "CREATE TABLE o (id int PRIMARY KEY, a varchar(10)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;"
               "CREATE TABLE m (id int PRIMARY KEY) ENGINE=MyISAM;",
     .newSql = "CREATE TABLE o (id int PRIMARY KEY, a varchar(10))"
               " DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;"
               "CREATE TABLE m (id int PRIMARY KEY) ENGINE=InnoDB;",
     .rows = "INSERT INTO o VALUES (1, 'x'); INSERT INTO m VALUES (2);",
     .kept = "SELECT CONCAT(o.id, o.a, m.id) FROM o, m",
     .keptRows = {"1x2"},
     .scriptHas = {"ALTER TABLE m ENGINE = InnoDB", "CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"}},
    {.name = "column_unique_dropped_by_its_name",
     .oldSql =
         "CREATE TABLE u (id int PRIMARY KEY, rid int, sid int, UNIQUE KEY uq_u_rid (rid), UNIQUE KEY uq_old (sid));",
     .newSql = "CREATE TABLE u (id int PRIMARY KEY, rid int, sid int, UNIQUE KEY uq_new (sid));",
     .rows = "INSERT INTO u VALUES (1, 2, 3);",
     .kept = "SELECT CONCAT(id, rid, sid) FROM u",
     .keptRows = {"123"}},
    {.name = "unique_added_to_a_column_named_as_a_key_word",
     .oldSql = "CREATE TABLE w (id int PRIMARY KEY, `order` int);",
     .newSql = "CREATE TABLE w (id int PRIMARY KEY, `order` int, UNIQUE KEY uq_order (`order`));",
     .rows = "INSERT INTO w VALUES (1, 2);",
     .kept = "SELECT CONCAT(id, `order`) FROM w",
     .keptRows = {"12"}},
    {.name = "column_made_auto_increment_with_its_key",
     .oldSql = "CREATE TABLE a (id int NOT NULL, v varchar(5));",
     .newSql = "CREATE TABLE a (id int NOT NULL AUTO_INCREMENT PRIMARY KEY, v varchar(5));",
     .rows = "INSERT INTO a VALUES (5, 'x'), (7, 'y');",
     .kept = "SELECT GROUP_CONCAT(id, v ORDER BY id) FROM a",
     .keptRows = {"5x,7y"},
     .scriptHas = {"MODIFY COLUMN id INT AUTO_INCREMENT NOT NULL, ADD PRIMARY KEY (id);"}},
    {.name = "key_of_an_auto_increment_column_widened",
     .oldSql = "CREATE TABLE r (id int NOT NULL AUTO_INCREMENT, lang varchar(5) NOT NULL, PRIMARY KEY (id));",
     .newSql = "CREATE TABLE r (id int NOT NULL AUTO_INCREMENT, lang varchar(5) NOT NULL, PRIMARY KEY (id, lang));",
     .rows = "INSERT INTO r (lang) VALUES ('en'), ('de');",
     .kept = "SELECT GROUP_CONCAT(id, lang ORDER BY id) FROM r",
     .keptRows = {"1en,2de"},
     .scriptHas = {"ALTER TABLE r DROP PRIMARY KEY, ADD PRIMARY KEY (id, lang);"}},
    {.name = "referenced_key_widened",
     .oldSql =
         "CREATE TABLE pa (id int PRIMARY KEY);"
         "CREATE TABLE ch (id int PRIMARY KEY, pid int, CONSTRAINT fk_ch_pa FOREIGN KEY (pid) REFERENCES pa (id));",
     .newSql =
         "CREATE TABLE pa (id bigint PRIMARY KEY);"
         "CREATE TABLE ch (id int PRIMARY KEY, pid bigint, CONSTRAINT fk_ch_pa FOREIGN KEY (pid) REFERENCES pa (id));",
     .rows = "INSERT INTO pa VALUES (1); INSERT INTO ch VALUES (2, 1);",
     .kept = "SELECT CONCAT(ch.id, pa.id) FROM ch JOIN pa ON pa.id = ch.pid",
     .keptRows = {"21"}},
    {.name = "auto_increment_with_display_width",
     .oldSql = "CREATE TABLE t (id int(10) NOT NULL AUTO_INCREMENT, a int, PRIMARY KEY (id));"
               "CREATE TABLE u (id bigint(21) NOT NULL AUTO_INCREMENT PRIMARY KEY);",
     .alike = "SELECT CONCAT(TABLE_NAME, ' ', COLUMN_TYPE, ' ', EXTRA) FROM information_schema.COLUMNS"
              " WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"},
    {.name = "auto_increment_with_display_width_added",
     .oldSql = "CREATE TABLE k (id int PRIMARY KEY);",
     .newSql =
         "CREATE TABLE k (id int PRIMARY KEY); CREATE TABLE u (id bigint(21) NOT NULL AUTO_INCREMENT PRIMARY KEY);",
     .alike = "SELECT CONCAT(TABLE_NAME, ' ', COLUMN_TYPE, ' ', EXTRA) FROM information_schema.COLUMNS"
              " WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"},
    {.name = "text_types_kept_through_convert",
     .oldSql = "CREATE TABLE x (id int PRIMARY KEY, t text, m mediumtext) DEFAULT CHARSET=utf8mb3;",
     .newSql = "CREATE TABLE x (id int PRIMARY KEY, t text, m mediumtext)"
               " DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;",
     .rows = "INSERT INTO x VALUES (1, 'a', 'b');",
     .kept = "SELECT CONCAT(id, t, m) FROM x",
     .keptRows = {"1ab"}},
    // CR, LF and CR LF inside a default, a check and a comment: the script writes them as they are.
    {.name = "line_breaks_in_values",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, b varchar(20) DEFAULT 'x\ry\nz\r\nw' "
               "COMMENT 'one\rtwo\nthree\r\nfour' CHECK (b <> 'p\rq\n'));",
     .alike = "SELECT REPLACE(REPLACE(x, CHAR(13), '<CR>'), CHAR(10), '<LF>') FROM (SELECT CONCAT(COLUMN_DEFAULT, '|', "
              "COLUMN_COMMENT) AS x FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
              "TABLE_NAME = 't' AND COLUMN_NAME = 'b' UNION ALL SELECT CHECK_CLAUSE FROM "
              "information_schema.CHECK_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = DATABASE()) v ORDER BY 1"},
    // A column with a comment and a check: MariaDB takes the check after the comment only.
    {.name = "column_with_comment_and_check_added",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY);",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, b int COMMENT 'positive' CHECK (b > 0));",
     .rows = "INSERT INTO t VALUES (1);",
     .kept = "SELECT id FROM t",
     .keptRows = {"1"}},
    // CR, LF and CR LF in a table comment; a lone CR in a trigger's text outside and inside a literal.
    {.name = "line_breaks_in_table_comment_and_code",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, b varchar(20)) COMMENT 'one\rtwo\nthree\r\nfour';\n"
               "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW\rSET NEW.b = 'a\rb\nc';",
     .alike = "SELECT REPLACE(REPLACE(x, CHAR(13), '<CR>'), CHAR(10), '<LF>') FROM (SELECT TABLE_COMMENT AS x FROM "
              "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 't' UNION ALL SELECT "
              "ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()) v ORDER BY 1"},
    // Types widened and narrowed over rows that fit: a text, an integer, a decimal's precision.
    {.name = "types_widened_and_narrowed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20), b varchar(255), n int, p decimal(8, 2));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(191), b varchar(40), n bigint, p decimal(12, 4));",
     .rows = "INSERT INTO t VALUES (1, 'x''y', 'short', 2147483647, 123456.78);",
     .kept = "SELECT CONCAT_WS('|', id, a, b, n, p) FROM t",
     .keptRows = {"1|x'y|short|2147483647|123456.7800"}},
    // A column's character set and collation changed, its rows converted.
    {.name = "column_charset_and_collation_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20) CHARACTER SET latin1) DEFAULT CHARSET=utf8mb4;",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20) COLLATE utf8mb4_bin) DEFAULT CHARSET=utf8mb4;",
     .rows = "INSERT INTO t VALUES (1, 'Ärger');",
     .kept = "SELECT CONCAT(id, a, HEX(a)) FROM t",
     .keptRows = {"1ÄrgerC38472676572"}},
    // A column made NOT NULL with a default, over a row that holds NULL.
    {.name = "not_null_added_with_default",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20) NOT NULL DEFAULT 'none');",
     .rows = "INSERT INTO t VALUES (1, 'x'), (2, NULL);",
     .kept = "SELECT CONCAT(id, a) FROM t ORDER BY id",
     .keptRows = {"1x", "2none"}},
    // NOT NULL with a default in the same change as a wider type: the NULL rows take the default.
    {.name = "not_null_added_with_default_and_type_widened",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, n int NULL, a varchar(5));",
     .newSql =
         "CREATE TABLE t (id int PRIMARY KEY, n bigint NOT NULL DEFAULT 0, a varchar(40) NOT NULL DEFAULT 'none');",
     .rows = "INSERT INTO t VALUES (1, 7, 'x'), (2, NULL, NULL);",
     .kept = "SELECT CONCAT(id, n, a) FROM t ORDER BY id",
     .keptRows = {"17x", "20none"}},
    // NOT NULL with a default over retyped columns of other kinds: text made a date and time of an
    // expression default, a column with a comment, one under a unique key, one of its own collation.
    {.name = "not_null_with_default_over_retyped_kinds",
     .oldSql =
         "CREATE TABLE t (id int PRIMARY KEY, at varchar(30) NULL, k varchar(5) NULL COMMENT 'the k', "
         "u varchar(5) NULL, UNIQUE KEY ux_u (u), s varchar(5) CHARACTER SET latin1 COLLATE latin1_german1_ci NULL);",
     .newSql =
         "CREATE TABLE t (id int PRIMARY KEY, at datetime NOT NULL DEFAULT current_timestamp(), "
         "k varchar(9) NOT NULL DEFAULT 'it''s' COMMENT 'the k', u varchar(9) NOT NULL DEFAULT 'u', "
         "UNIQUE KEY ux_u (u), s varchar(9) CHARACTER SET latin1 COLLATE latin1_german1_ci NOT NULL DEFAULT 'ß');",
     .rows = "INSERT INTO t VALUES (1, '2020-01-02 03:04:05', 'x', 'a', 'y'), (2, NULL, NULL, NULL, NULL);",
     .kept = "SELECT CONCAT(id, ' ', at IS NOT NULL, ' ', k, ' ', u, ' ', s) FROM t ORDER BY id",
     .keptRows = {"1 1 x a y", "2 1 it's u ß"}},
    {.name = "column_dropped_under_index_view_fk",
     .oldSql = "CREATE TABLE p (id int PRIMARY KEY);"
               "CREATE TABLE c (id int PRIMARY KEY, a varchar(20), b int, pid int, INDEX ix_ab (a, b),"
               " CONSTRAINT fk_c_p FOREIGN KEY (pid) REFERENCES p (id));"
               "CREATE VIEW v AS SELECT id, a, b FROM c;",
     .newSql = "CREATE TABLE p (id int PRIMARY KEY);"
               "CREATE TABLE c (id int PRIMARY KEY, a varchar(20), INDEX ix_ab (a));"
               "CREATE VIEW v AS SELECT id, a FROM c;",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (2, 'x', 3, 1);",
     .kept = "SELECT CONCAT(id, a) FROM v",
     .keptRows = {"2x"}},
    {.name = "primary_key_of_two_columns",
     .oldSql = "CREATE TABLE t (id int NOT NULL, lang varchar(5) NOT NULL, PRIMARY KEY (id));",
     .newSql = "CREATE TABLE t (id int NOT NULL, lang varchar(5) NOT NULL, PRIMARY KEY (id, lang));",
     .rows = "INSERT INTO t VALUES (1, 'en'), (2, 'de');",
     .kept = "SELECT CONCAT(id, lang) FROM t ORDER BY id",
     .keptRows = {"1en", "2de"}},
    // A foreign key over rows that meet it, and one whose actions change.
    {.name = "foreign_keys_added_and_changed",
     .oldSql = "CREATE TABLE p (id int PRIMARY KEY);"
               "CREATE TABLE c (id int PRIMARY KEY, pid int, qid int,"
               " CONSTRAINT fk_c_q FOREIGN KEY (qid) REFERENCES p (id));",
     .newSql = "CREATE TABLE p (id int PRIMARY KEY);"
               "CREATE TABLE c (id int PRIMARY KEY, pid int, qid int,"
               " CONSTRAINT fk_c_p FOREIGN KEY (pid) REFERENCES p (id),"
               " CONSTRAINT fk_c_q FOREIGN KEY (qid) REFERENCES p (id) ON DELETE CASCADE ON UPDATE SET NULL);",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (2, 1, 1), (3, NULL, NULL);",
     .kept = "SELECT CONCAT_WS(',', id, pid, qid) FROM c ORDER BY id",
     .keptRows = {"2,1,1", "3"}},
    {.name = "index_made_unique_and_check_added",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, email varchar(50), age int, INDEX ix_email (email));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, email varchar(50), age int, UNIQUE INDEX ix_email (email),"
               " CONSTRAINT ck_age CHECK (age >= 0));",
     .rows = "INSERT INTO t VALUES (1, 'a@b', 30), (2, 'c@d', NULL);",
     .kept = "SELECT CONCAT(id, email) FROM t ORDER BY id",
     .keptRows = {"1a@b", "2c@d"}},
    // A view and the view upon it redefined, their texts with quotes and non-ASCII letters.
    {.name = "views_redefined",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20), b int);"
               "CREATE VIEW v AS SELECT id, a FROM t; CREATE VIEW w AS SELECT id FROM v;",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20), b int);"
               "CREATE VIEW v AS SELECT id, CONCAT(a, '''s größe') AS a, b FROM t WHERE b > 0;"
               "CREATE VIEW w AS SELECT id, b FROM v;",
     .rows = "INSERT INTO t VALUES (1, 'x', 2), (3, 'y', 0);",
     .kept = "SELECT CONCAT(id, a, b) FROM v",
     .keptRows = {"1x's größe2"}},
    {.name = "trigger_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(40));"
               "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 'old';",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(40));\nDELIMITER $$\n"
               "CREATE TRIGGER tr BEFORE UPDATE ON t FOR EACH ROW\nBEGIN\n  -- l'été\n"
               "  SET NEW.a = COALESCE(NEW.a, 'it''s \"new\"');\nEND $$\nDELIMITER ;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT CONCAT(id, a) FROM t",
     .keptRows = {"1old"}},
    // An ENUM extended and reordered, a SET extended: the rows keep their labels.
    {.name = "enum_and_set_extended",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, s enum('draft', 'published'), f set('a', 'b'));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, s enum('published', 'draft', 'archived'), f set('a', 'b', 'c'));",
     .rows = "INSERT INTO t VALUES (1, 'draft', 'a,b'), (2, 'published', '');",
     .kept = "SELECT CONCAT(id, s, f) FROM t ORDER BY id",
     .keptRows = {"1drafta,b", "2published"}},
    // The table's next AUTO_INCREMENT value is the database's own: the rows' ids go on.
    {.name = "auto_increment_start",
     .oldSql = "CREATE TABLE t (id int NOT NULL AUTO_INCREMENT PRIMARY KEY, a varchar(5)) AUTO_INCREMENT=100;",
     .newSql = "CREATE TABLE t (id int NOT NULL AUTO_INCREMENT PRIMARY KEY, a varchar(5), b int)"
               " AUTO_INCREMENT=1000;",
     .rows = "INSERT INTO t (a) VALUES ('x');",
     .kept = "SELECT CONCAT(id, a) FROM t",
     .keptRows = {"100x"}},
    // Columns a view reads, one widened and one narrowed: the view stays over them.
    {.name = "columns_under_a_view_retyped",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20), b varchar(200));"
               "CREATE VIEW v AS SELECT id, a, b FROM t;",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(100), b varchar(20));"
               "CREATE VIEW v AS SELECT id, a, b FROM t;",
     .rows = "INSERT INTO t VALUES (1, 'x', 'y');",
     .kept = "SELECT CONCAT(id, a, b) FROM v",
     .keptRows = {"1xy"}},
    // A stored generated column redefined and a virtual one added.
    {.name = "generated_columns",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, q int, p decimal(9, 2), total decimal(12, 2) AS (q * p) STORED);",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, q int, p decimal(9, 2), total decimal(12, 2) AS (q * p * 2) STORED,"
               " label varchar(20) AS (CONCAT('n°', id)) VIRTUAL);",
     .rows = "INSERT INTO t (id, q, p) VALUES (1, 3, 1.5);",
     .kept = "SELECT CONCAT(id, ' ', total) FROM t",
     .keptRows = {"1 9.00"}},
    // A procedure a trigger calls given a body of several statements, the trigger kept; another
    // trigger's timing and event changed.
    {.name = "procedure_a_trigger_calls_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(40), b varchar(40));\n"
               "CREATE PROCEDURE p_norm (INOUT x varchar(40)) SET x = TRIM(x);\n"
               "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW CALL p_norm(NEW.a);\n"
               "CREATE TRIGGER tb BEFORE INSERT ON t FOR EACH ROW SET NEW.b = 'ins';",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(40), b varchar(40));\nDELIMITER $$\n"
               "CREATE PROCEDURE p_norm (INOUT x varchar(40))\nBEGIN\n  DECLARE n int DEFAULT 0;\n"
               "  SET x = UPPER(TRIM(x)); -- l'été\n  IF x = '' THEN\n    SET x = 'none';\n  END IF;\nEND $$\n"
               "DELIMITER ;\n"
               "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW CALL p_norm(NEW.a);\n"
               "CREATE TRIGGER tb AFTER UPDATE ON t FOR EACH ROW SET @zt_seen = NEW.b;",
     .rows = "INSERT INTO t (id, a) VALUES (1, ' x ');",
     .kept = "SELECT CONCAT(id, a, b) FROM t",
     .keptRows = {"1xins"}},
    // A function a view uses changed together with the view.
    {.name = "function_under_a_view_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, p decimal(9, 2));\n"
               "CREATE FUNCTION f_gross (x decimal(9, 2)) RETURNS decimal(9, 2) DETERMINISTIC RETURN x * 1.2;\n"
               "CREATE VIEW v AS SELECT id, f_gross(p) AS g FROM t;",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, p decimal(9, 2));\nDELIMITER $$\n"
               "CREATE FUNCTION f_gross (x decimal(9, 2), r decimal(4, 2)) RETURNS decimal(12, 2) DETERMINISTIC\n"
               "BEGIN\n  IF x IS NULL THEN\n    RETURN 0;\n  END IF;\n  RETURN x * (1 + r);\nEND $$\nDELIMITER ;\n"
               "CREATE VIEW v AS SELECT id, f_gross(p, 0.5) AS g FROM t;",
     .rows = "INSERT INTO t VALUES (1, 10), (2, NULL);",
     .kept = "SELECT CONCAT(id, ' ', g) FROM v ORDER BY id",
     .keptRows = {"1 15.00", "2 0.00"}},
    // FULLTEXT and SPATIAL indexes added and dropped over rows, an index's prefix length changed and a
    // descending index.
    {.name = "index_kinds_changed",
     .oldSql = "CREATE TABLE d (id int PRIMARY KEY, title varchar(100), body text, place point NOT NULL,"
               " spot point NOT NULL, FULLTEXT INDEX ft_title (title), SPATIAL INDEX sp_spot (spot),"
               " INDEX ix_body (body(10))) ENGINE=InnoDB;",
     .newSql = "CREATE TABLE d (id int PRIMARY KEY, title varchar(100), body text, place point NOT NULL,"
               " spot point NOT NULL, FULLTEXT INDEX ft_body (body), SPATIAL INDEX sp_place (place),"
               " INDEX ix_body (body(40)), INDEX ix_title_desc (title DESC, id)) ENGINE=InnoDB;",
     .rows = "INSERT INTO d VALUES (1, 'a title', 'the quick fox', POINT(1, 2), POINT(3, 4));",
     .kept = "SELECT CONCAT(id, ST_AsText(place)) FROM d WHERE MATCH (body) AGAINST ('quick')",
     .keptRows = {"1POINT(1 2)"},
     .alike = "SELECT CONCAT_WS(' ', INDEX_NAME, COLUMN_NAME, SUB_PART, COLLATION, INDEX_TYPE)"
              " FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"},
    // ON UPDATE CURRENT_TIMESTAMP added to one column and taken from another, a default of
    // CURRENT_TIMESTAMP(6), a DATETIME's precision widened over rows and one's narrowed (the
    // script warns of that one only).
    {.name = "timestamps_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, made timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE "
               "CURRENT_TIMESTAMP, seen datetime DEFAULT NULL, at datetime, fr datetime(6));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, made timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP,"
               " seen datetime DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP, at datetime(3), fr datetime,"
               " fine datetime(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6));",
     .rows = "INSERT INTO t VALUES (1, '2001-02-03 04:05:06', '2002-03-04 05:06:07', '2003-04-05 06:07:08',"
             " '2004-05-06 07:08:09.123456');",
     .kept = "SELECT CONCAT(id, ' ', made, ' ', seen, ' ', at, ' ', fr) FROM t",
     .keptRows = {"1 2001-02-03 04:05:06 2002-03-04 05:06:07 2003-04-05 06:07:08.000 2004-05-06 07:08:09"},
     .alike = "SELECT CONCAT_WS(' ', COLUMN_NAME, COLUMN_TYPE, COLUMN_DEFAULT, EXTRA) FROM information_schema.COLUMNS"
              " WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1",
     .scriptHas = {"The column t.fr changes from"},
     .scriptLacks = {"The column t.at changes from"}},
    // A unique key over a column whose rows hold several NULLs, an invisible column added, checks of
    // the table and of a column changed; indexed columns made from VIRTUAL to STORED, from VIRTUAL
    // to values of their own (kept), from values of their own to VIRTUAL.
    {.name = "unique_invisible_checks_and_generated_kinds",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, code varchar(5), q int CHECK (q > 0), p int,"
               " twice int AS (q * 2) VIRTUAL, v int AS (q + 100) VIRTUAL, w int, INDEX ix_t_vw (v, w),"
               " INDEX ix_t_twice (twice), CONSTRAINT ck_t_qp CHECK (q < p));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, code varchar(5), q int CHECK (q >= 0), p int,"
               " twice int AS (q * 2) STORED, v int NOT NULL DEFAULT 0, w int AS (p * 10) VIRTUAL,"
               " note varchar(20) INVISIBLE DEFAULT 'n', INDEX ix_t_vw (v, w), INDEX ix_t_twice (twice),"
               " CONSTRAINT ck_t_qp CHECK (q <= p), UNIQUE KEY uq_t_code (code));",
     .rows = "INSERT INTO t (id, code, q, p, w) VALUES (1, NULL, 1, 2, 7), (2, NULL, 2, 3, 8), (3, 'a', 3, 4, 9);",
     .kept = "SELECT CONCAT_WS(' ', id, COALESCE(code, '-'), twice, v, w, note) FROM t ORDER BY id",
     .keptRows = {"1 - 2 101 20 n", "2 - 4 102 30 n", "3 a 6 103 40 n"},
     .alike = "SELECT CONCAT_WS(' ', COLUMN_NAME, EXTRA) FROM information_schema.COLUMNS"
              " WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"},
    // Columns that checks name made from VIRTUAL to plain and back, in a table holding a column of
    // the name a plain column's values pass through; a sequence that a column's default draws from,
    // given a negative increment (the new one stands where the old one goes on from).
    {.name = "generated_kinds_under_checks",
     .oldSql = "CREATE SEQUENCE s_id; CREATE TABLE t (id int PRIMARY KEY DEFAULT NEXTVAL(s_id), q int,"
               " v int AS (q + 100) VIRTUAL, w int, `zt$kept` int, CONSTRAINT ck_t_v CHECK (v < 1000),"
               " CONSTRAINT ck_t_vq CHECK (v > q), CONSTRAINT ck_t_wq CHECK (w >= q));",
     .newSql = "CREATE SEQUENCE s_id INCREMENT BY -1 MINVALUE -100000 MAXVALUE 100000 START WITH 500;"
               " DO SETVAL(s_id, 3, 0);"
               " CREATE TABLE t (id int PRIMARY KEY DEFAULT NEXTVAL(s_id), q int, v int, w int AS (q * 3) VIRTUAL,"
               " `zt$kept` int, CONSTRAINT ck_t_v CHECK (v < 1000), CONSTRAINT ck_t_vq CHECK (v > q),"
               " CONSTRAINT ck_t_wq CHECK (w >= q));",
     .rows = "INSERT INTO t (q, w, `zt$kept`) VALUES (1, 3, 7), (2, 6, 8);",
     .kept = "SELECT CONCAT_WS(' ', id, v, w, `zt$kept`) FROM t ORDER BY id",
     .keptRows = {"1 101 3 7", "2 102 6 8"}},
    // A virtual column becoming one of its own values in a table that has a column of the name the
    // values are kept in meanwhile: that column keeps its own.
    {.name = "helper_column_name_taken",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, q int, v int AS (q + 100) VIRTUAL, `zt$kept` varchar(10),"
               " INDEX ix_t_v (v));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, q int, v int, `zt$kept` varchar(10), INDEX ix_t_v (v));",
     .rows = "INSERT INTO t (id, q, `zt$kept`) VALUES (1, 1, 'mine'), (2, 2, NULL);",
     .kept = "SELECT CONCAT_WS(' ', id, v, COALESCE(`zt$kept`, '-')) FROM t ORDER BY id",
     .keptRows = {"1 101 mine", "2 102 -"}},
    // Checks of the table naming a column that becomes virtual, or stops being: MariaDB refuses to drop
    // a column a check over several columns names, and drops with it a check naming it alone.
    {.name = "checks_over_columns_made_virtual_and_plain",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, q int, v int AS (q + 1) VIRTUAL, w int,"
               " CONSTRAINT ck_w CHECK (w < 100), CONSTRAINT ck_vq CHECK (v > q), CONSTRAINT ck_wq CHECK (w >= q));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, q int, v int, w int AS (q * 10) VIRTUAL,"
               " CONSTRAINT ck_w CHECK (w < 100), CONSTRAINT ck_vq CHECK (v > q), CONSTRAINT ck_wq CHECK (w >= q));",
     .rows = "INSERT INTO t (id, q, w) VALUES (1, 1, 5), (2, 2, 50);",
     .kept = "SELECT CONCAT_WS(' ', id, q, v, w) FROM t ORDER BY id",
     .keptRows = {"1 1 2 10", "2 2 3 20"},
     .alike = "SELECT CONCAT_WS(' ', CONSTRAINT_NAME, CHECK_CLAUSE) FROM information_schema.CHECK_CONSTRAINTS"
              " WHERE CONSTRAINT_SCHEMA = DATABASE() ORDER BY 1"},
    // Sequences given a new increment and bounds, a start above and one below the value they stand
    // at (past the values they held cached): they keep the values rows took from them, moving up to
    // a higher start only; one added, one dropped. The new ones that the rows used stand where the
    // old ones go on from.
    {.name = "sequences_changed",
     .oldSql = "CREATE SEQUENCE s_keep; CREATE SEQUENCE s_moved; CREATE SEQUENCE s_back START WITH 100;"
               " CREATE SEQUENCE s_gone; CREATE TABLE t (id int PRIMARY KEY);",
     .newSql = "CREATE SEQUENCE s_keep INCREMENT BY 10 MAXVALUE 100000; CREATE SEQUENCE s_new START WITH 5;"
               " CREATE SEQUENCE s_moved START WITH 5000; CREATE SEQUENCE s_back START WITH 10;"
               " DO SETVAL(s_keep, 3, 0), SETVAL(s_back, 102, 0); CREATE TABLE t (id int PRIMARY KEY);",
     .rows = "INSERT INTO t VALUES (NEXTVAL(s_keep)), (NEXTVAL(s_keep)); DO NEXTVAL(s_moved), NEXTVAL(s_back),"
             " NEXTVAL(s_back);",
     .kept = "SELECT CONCAT_WS(' ', GROUP_CONCAT(id ORDER BY id), NEXTVAL(s_keep) > 2, NEXTVAL(s_new),"
             " NEXTVAL(s_moved), NEXTVAL(s_back) > 101) FROM t",
     .keptRows = {"1,2 1 5 5000 1"}},
    // Bounds narrowed below the end of the numbers the server cached and widened past a sequence run
    // out: each goes on from the value it was to give next (where the new ones stand).
    {.name = "sequence_bounds_narrowed_and_widened",
     .oldSql = "CREATE SEQUENCE s_narrowed CACHE 1000; CREATE SEQUENCE s_widened MAXVALUE 2;"
               " CREATE TABLE t (id int PRIMARY KEY);",
     .newSql = "CREATE SEQUENCE s_narrowed MAXVALUE 1000 CACHE 1000; CREATE SEQUENCE s_widened MAXVALUE 5;"
               " DO SETVAL(s_narrowed, 3, 0), SETVAL(s_widened, 3, 0); CREATE TABLE t (id int PRIMARY KEY);",
     .rows = "INSERT INTO t VALUES (NEXTVAL(s_narrowed)), (NEXTVAL(s_narrowed)); DO NEXTVAL(s_widened), "
             "NEXTVAL(s_widened);",
     .kept = "SELECT CONCAT_WS(' ', NEXTVAL(s_narrowed), NEXTVAL(s_widened))",
     .keptRows = {"3 3"}},
    // Used sequences read and made again: each goes on past the numbers it gave (and had cached), one
    // counting down, one run out, one come round again; one never used begins at its start.
    {.name = "used_sequences_made_again",
     .oldSql = "CREATE SEQUENCE s_up; CREATE SEQUENCE s_down INCREMENT BY -1 NOCACHE; CREATE SEQUENCE s_out MAXVALUE 2;"
               " CREATE SEQUENCE s_round MAXVALUE 2 CYCLE NOCACHE; CREATE SEQUENCE s_fresh START WITH 7;",
     .rows = "DO NEXTVAL(s_up), NEXTVAL(s_up), NEXTVAL(s_down), NEXTVAL(s_down), NEXTVAL(s_out), NEXTVAL(s_out),"
             " NEXTVAL(s_round), NEXTVAL(s_round), NEXTVAL(s_round);",
     .alike = "SELECT CONCAT_WS(' ', NEXTVAL(s_up) > 2, NEXTVAL(s_down), NEXTVAL(s_round), NEXTVAL(s_fresh))",
     .scriptHas = {"SELECT SETVAL(`s_up`, 1001, 0);", "SELECT SETVAL(`s_down`, -3, 0);",
                   "SELECT SETVAL(`s_out`, 3, 0);", "SELECT SETVAL(`s_round`, 2, 0, 1);"},
     .scriptLacks = {"SETVAL(`s_fresh`"}},
    // Used sequences that the new schema has moved on (one counting down, one with new options too)
    // go on from there over the rows.
    {.name = "used_sequences_moved_on",
     .oldSql = "CREATE SEQUENCE s_up; CREATE SEQUENCE s_down INCREMENT BY -1; CREATE SEQUENCE s_wider MAXVALUE 1000;"
               " CREATE TABLE t (id int PRIMARY KEY, up bigint DEFAULT NEXTVAL(s_up), down bigint DEFAULT"
               " NEXTVAL(s_down), wider bigint DEFAULT NEXTVAL(s_wider));",
     .newSql = "CREATE SEQUENCE s_up; CREATE SEQUENCE s_down INCREMENT BY -1; CREATE SEQUENCE s_wider MAXVALUE 100000;"
               " DO SETVAL(s_up, 5000, 0), SETVAL(s_down, -5000, 0), SETVAL(s_wider, 2000, 0);"
               " CREATE TABLE t (id int PRIMARY KEY, up bigint DEFAULT NEXTVAL(s_up), down bigint DEFAULT"
               " NEXTVAL(s_down), wider bigint DEFAULT NEXTVAL(s_wider));",
     .rows = "INSERT INTO t (id) VALUES (1), (2);",
     .kept = "SELECT CONCAT_WS(' ', GROUP_CONCAT(CONCAT_WS(' ', up, down, wider) ORDER BY id), NEXTVAL(s_up),"
             " NEXTVAL(s_down), NEXTVAL(s_wider)) FROM t",
     .keptRows = {"1 -1 1,2 -2 2 5000 -5000 2000"},
     .scriptHas = {"DO SETVAL(`s_up`, 5000, 0);", "DO SETVAL(`s_down`, -5000, 0);", "DO SETVAL(`s_wider`, 2000, 0);"}},
    // A table's engine and character set changed over rows of non-ASCII text, a column's character
    // set changed over such rows.
    {.name = "engine_and_charsets_changed_over_text",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20), b varchar(20) CHARACTER SET latin1)"
               " ENGINE=MyISAM DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20), b varchar(20))"
               " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;",
     .rows = "INSERT INTO t VALUES (1, 'Größe č', 'Ärger');",
     .kept = "SELECT CONCAT(id, a, HEX(a), b, HEX(b)) FROM t",
     .keptRows = {"1Größe č4772C3B6C39F6520C48DÄrgerC38472676572"}},
    // An ENUM value added in the middle and one no row holds renamed (the script warns of the value
    // it drops), a SET's value dropped; a foreign key's ON DELETE changed.
    {.name = "enum_values_changed_and_fk_on_delete",
     .oldSql = "CREATE TABLE p (id int PRIMARY KEY);"
               "CREATE TABLE c (id int PRIMARY KEY, s enum('new', 'done', 'void'), f set('a', 'b', 'it''s'), pid int,"
               " CONSTRAINT fk_c_p FOREIGN KEY (pid) REFERENCES p (id) ON DELETE CASCADE);",
     .newSql = "CREATE TABLE p (id int PRIMARY KEY);"
               "CREATE TABLE c (id int PRIMARY KEY, s enum('new', 'running', 'done', 'cancelled'), f set('a', 'b'),"
               " pid int, CONSTRAINT fk_c_p FOREIGN KEY (pid) REFERENCES p (id) ON DELETE SET NULL);",
     .rows = "INSERT INTO p VALUES (1); INSERT INTO c VALUES (1, 'done', 'a,b', 1), (2, 'new', '', 1);",
     .kept = "SELECT CONCAT(id, s, s + 0, f) FROM c ORDER BY id",
     .keptRows = {"1done3a,b", "2new1"},
     .scriptHas = {"-- Warning: The column c.s loses 'void' from its values",
                   "-- Warning: The column c.f loses 'it''s' from its values"}},
    // A procedure changed and a trigger added whose literals hold the script's delimiter and a
    // DELIMITER line.
    {.name = "routines_with_delimiters_in_literals",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, note varchar(40));\nDELIMITER //\n"
               "CREATE PROCEDURE p()\nBEGIN\n  SELECT 'old';\nEND //\nDELIMITER ;",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, note varchar(40));\nDELIMITER //\n"
               "CREATE PROCEDURE p()\nBEGIN\n  SELECT 'a $$ b', '\nDELIMITER ;\n' AS d;\nEND //\n"
               "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.note = CONCAT(NEW.note, ' $$')//\n"
               "DELIMITER ;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT CONCAT(ROUTINE_NAME, ':', ROUTINE_DEFINITION LIKE '%DELIMITER ;%') FROM "
             "information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()",
     .keptRows = {"p:1"}},
    // Sequences standing at their starts, which the reader writes no value for, moved on by the newer
    // schema (one counting down); one set to its own start stays.
    {.name = "sequences_at_their_starts_moved_on",
     .oldSql = "CREATE SEQUENCE s_up START WITH 100; CREATE SEQUENCE s_down INCREMENT BY -1;"
               " CREATE SEQUENCE s_same START WITH 7;",
     .newSql =
         "CREATE SEQUENCE s_up START WITH 100; CREATE SEQUENCE s_down INCREMENT BY -1;"
         " CREATE SEQUENCE s_same START WITH 7; DO SETVAL(s_up, 150), SETVAL(s_down, -900, 0), SETVAL(s_same, 7, 0);",
     .kept = "SELECT CONCAT_WS(' ', NEXTVAL(s_up), NEXTVAL(s_down), NEXTVAL(s_same))",
     .keptRows = {"151 -900 7"}},

    // Histories of everyday schemas: index columns reordered, a unique constraint made a unique index,
    // defaults and checks changed, NOT NULL over rows all set, types narrowed where the rows fit.
    {.name = "index_reordered_default_and_check_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20) DEFAULT 'old', b int DEFAULT 1, n int, "
               "email varchar(50), CONSTRAINT ck_n CHECK (n > 0), INDEX ix_ab (a, b), "
               "CONSTRAINT uq_email UNIQUE (email));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20) NOT NULL DEFAULT 'new', b int NOT NULL, n int, "
               "email varchar(50), CONSTRAINT ck_n CHECK (n >= 0 AND n < 100), INDEX ix_ab (b, a), "
               "UNIQUE INDEX ux_email (email));",
     .rows = "INSERT INTO t VALUES (1, 'x', 2, 5, 'a@b'), (2, 'y', 3, NULL, NULL);",
     .kept = "SELECT CONCAT_WS('|', id, a, b, n, email) FROM t ORDER BY id",
     .keptRows = {"1|x|2|5|a@b", "2|y|3"}},
    {.name = "not_null_added_and_narrowed_over_set_rows",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(50), n bigint, p decimal(12, 4));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(10) NOT NULL, n int NOT NULL, p decimal(8, 2));",
     .rows = "INSERT INTO t VALUES (1, 'short', 2147483647, 12.5), (2, '', -1, NULL);",
     .kept = "SELECT CONCAT_WS('|', id, a, n, p) FROM t ORDER BY id",
     .keptRows = {"1|short|2147483647|12.50", "2||-1"}},
    {.name = "table_split_in_two",
     .oldSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40) NOT NULL, street varchar(40), "
               "city varchar(40));",
     .newSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40) NOT NULL); "
               "CREATE TABLE address (customer_id int PRIMARY KEY, street varchar(40), city varchar(40), "
               "CONSTRAINT fk_address_customer FOREIGN KEY (customer_id) REFERENCES customer (id) ON DELETE CASCADE);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', 'Main St', 'Oslo');",
     .kept = "SELECT CONCAT(id, name) FROM customer",
     .keptRows = {"1Ann"}},

    // Defaults of a character column are texts, of a number column values: '0.00' becomes '0' in the
    // VARCHAR, while 1e3 and 1000.00 are one value of the DECIMAL.
    {.name = "text_default_of_a_number_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, code varchar(10) DEFAULT '0.00', price decimal(10,2) DEFAULT 1e3);",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, code varchar(10) DEFAULT '0', price decimal(10,2) DEFAULT 1000);",
     .rows = "INSERT INTO t (id) VALUES (1);",
     .kept = "SELECT column_default FROM information_schema.columns WHERE table_schema = DATABASE() AND "
             "table_name = 't' AND column_name <> 'id' ORDER BY column_name",
     .keptRows = {"'0'", "1000.00"}},
    // An enum-like check widened: a column's check (named after its column by the server), an unnamed
    // table check (numbered by the server) widened beside another; a new value put in after.
    {.name = "status_checks_widened_over_rows",
     .oldSql =
         "CREATE TABLE orders (id int PRIMARY KEY, status varchar(10) NOT NULL CHECK (status IN ('new', 'paid')), "
         "lo int, hi int, CHECK (lo <= hi), CHECK (lo >= 0));",
     .newSql = "CREATE TABLE orders (id int PRIMARY KEY, "
               "status varchar(10) NOT NULL CHECK (status IN ('new', 'paid', 'shipped')), "
               "lo int, hi int, CHECK (lo <= hi), CHECK (lo >= -1));",
     .rows = "INSERT INTO orders VALUES (1, 'paid', 0, 5);",
     .kept = "SELECT GROUP_CONCAT(CONCAT(id, status) ORDER BY id) FROM orders",
     .keptRows = {"1paid"},
     .alike = "SELECT CONCAT(CONSTRAINT_NAME, ' ', CHECK_CLAUSE) FROM information_schema.CHECK_CONSTRAINTS "
              "WHERE CONSTRAINT_SCHEMA = DATABASE() ORDER BY 1"},
    // A referenced table renamed: the foreign key of the table that stays goes over to the new name.
    {.name = "referenced_table_renamed_under_its_foreign_keys",
     .oldSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40)); "
               "CREATE TABLE orders (id int PRIMARY KEY, customer_id int, CONSTRAINT fk_orders_customer "
               "FOREIGN KEY (customer_id) REFERENCES customer (id) ON DELETE SET NULL);",
     .newSql = "CREATE TABLE client (id int PRIMARY KEY, name varchar(40)); "
               "CREATE TABLE orders (id int PRIMARY KEY, customer_id int, CONSTRAINT fk_orders_customer "
               "FOREIGN KEY (customer_id) REFERENCES client (id) ON DELETE SET NULL);",
     .rows = "INSERT INTO customer VALUES (1, 'Ann'); INSERT INTO orders VALUES (10, NULL), (11, NULL);",
     .kept = "SELECT GROUP_CONCAT(id ORDER BY id) FROM orders",
     .keptRows = {"10,11"}},
    // A key of one column made a key of two over rows, the foreign key that refers to it made of two
    // columns as well, the child's new column filled by its default.
    {.name = "key_made_of_two_columns_under_its_foreign_key",
     .oldSql = "CREATE TABLE project (tenant int NOT NULL DEFAULT 1, id int PRIMARY KEY, name varchar(20)); "
               "CREATE TABLE task (id int PRIMARY KEY, project_id int NOT NULL, CONSTRAINT fk_task_project "
               "FOREIGN KEY (project_id) REFERENCES project (id));",
     .newSql = "CREATE TABLE project (tenant int NOT NULL DEFAULT 1, id int NOT NULL, name varchar(20), "
               "PRIMARY KEY (tenant, id)); "
               "CREATE TABLE task (id int PRIMARY KEY, project_id int NOT NULL, tenant int NOT NULL DEFAULT 1, "
               "CONSTRAINT fk_task_project FOREIGN KEY (tenant, project_id) REFERENCES project (tenant, id) "
               "ON DELETE CASCADE);",
     .rows = "INSERT INTO project VALUES (1, 7, 'p'); INSERT INTO task VALUES (70, 7), (71, 7);",
     .kept = "SELECT GROUP_CONCAT(CONCAT(t.id, ':', p.name) ORDER BY t.id) FROM task t JOIN project p "
             "ON p.tenant = t.tenant AND p.id = t.project_id",
     .keptRows = {"70:p,71:p"}},
    // A table's collation changed (its text columns with it) and a stored generated column's
    // expression changed over rows; a virtual one added.
    {.name = "collation_and_generated_changed_over_rows",
     .oldSql = "CREATE TABLE item (id int PRIMARY KEY, name varchar(20), net decimal(10, 2), "
               "gross decimal(10, 2) AS (net * 1.2) PERSISTENT) DEFAULT CHARSET=utf8mb4 "
               "COLLATE=utf8mb4_general_ci;",
     .newSql = "CREATE TABLE item (id int PRIMARY KEY, name varchar(20), net decimal(10, 2), "
               "gross decimal(10, 2) AS (net * 1.25) PERSISTENT, label varchar(30) AS (CONCAT(name, '!')) VIRTUAL) "
               "DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;",
     .rows = "INSERT INTO item (id, name, net) VALUES (1, 'Größe', 10), (2, 'b', 20);",
     .kept = "SELECT CONCAT_WS('|', id, name, gross, label, COLLATION(name)) FROM item ORDER BY id",
     .keptRows = {"1|Größe|12.50|Größe!|utf8mb4_unicode_ci", "2|b|25.00|b!|utf8mb4_unicode_ci"}},
    // An auto-increment key made a key of two columns (tenant, id) over rows, the column keeping a
    // unique key of its own (the server wants it a key throughout): the counter goes on.
    {.name = "auto_increment_key_made_of_two_columns",
     .oldSql = "CREATE TABLE doc (tenant int NOT NULL DEFAULT 1, id int NOT NULL AUTO_INCREMENT PRIMARY KEY, "
               "title varchar(20));",
     .newSql = "CREATE TABLE doc (tenant int NOT NULL DEFAULT 1, id int NOT NULL AUTO_INCREMENT, title varchar(20), "
               "PRIMARY KEY (tenant, id), UNIQUE KEY uq_doc_id (id));",
     .rows = "INSERT INTO doc (title) VALUES ('a'), ('b');",
     .kept = "SELECT GROUP_CONCAT(CONCAT(tenant, ':', id, title) ORDER BY id) FROM doc",
     .keptRows = {"1:1a,1:2b"}},
    // A MyISAM table made InnoDB under a new foreign key to it, its rows kept.
    {.name = "engine_changed_under_a_new_foreign_key",
     .oldSql = "CREATE TABLE p (id int PRIMARY KEY, n varchar(10)) ENGINE=MyISAM; "
               "CREATE TABLE c (id int PRIMARY KEY, pid int) ENGINE=InnoDB;",
     .newSql = "CREATE TABLE p (id int PRIMARY KEY, n varchar(10)) ENGINE=InnoDB; "
               "CREATE TABLE c (id int PRIMARY KEY, pid int, CONSTRAINT fk_c_p FOREIGN KEY (pid) REFERENCES p (id)) "
               "ENGINE=InnoDB;",
     .rows = "INSERT INTO p VALUES (1, 'a'); INSERT INTO c VALUES (10, 1);",
     .kept = "SELECT CONCAT(c.id, p.n, (SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = 'p')) FROM c JOIN p ON p.id = c.pid",
     .keptRows = {"10aInnoDB"}},
    // A column of two checks of its own, one widened.
    {.name = "column_of_two_checks_widened",
     .oldSql = "CREATE TABLE item (id int PRIMARY KEY, qty int, CONSTRAINT ck_qty_low CHECK (qty > 0), "
               "CONSTRAINT ck_qty_high CHECK (qty < 100), code varchar(5) CHECK (code <> ''));",
     .newSql = "CREATE TABLE item (id int PRIMARY KEY, qty int, CONSTRAINT ck_qty_low CHECK (qty > 0), "
               "CONSTRAINT ck_qty_high CHECK (qty < 1000), code varchar(5) CHECK (code <> ''));",
     .rows = "INSERT INTO item VALUES (1, 50, 'a');",
     .kept = "SELECT CONCAT(id, qty, code) FROM item",
     .keptRows = {"150a"}},
    // A FULLTEXT index added over rows, a table's row format changed.
    {.name = "fulltext_index_added_and_row_format_changed",
     .oldSql = "CREATE TABLE article (id int PRIMARY KEY, title varchar(80), body text) ROW_FORMAT=COMPACT;",
     .newSql = "CREATE TABLE article (id int PRIMARY KEY, title varchar(80), body text, "
               "FULLTEXT KEY ft_article (title, body)) ROW_FORMAT=DYNAMIC;",
     .rows = "INSERT INTO article VALUES (1, 'Hello', 'world of text');",
     .kept = "SELECT CONCAT(id, ':', (SELECT ROW_FORMAT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = 'article')) FROM article WHERE MATCH (title, body) AGAINST ('world')",
     .keptRows = {"1:Dynamic"}},
    // A column named apart under the trigger and the view that name it.
    {.name = "column_named_apart_under_a_trigger_and_a_view",
     .oldSql = "CREATE TABLE acct (id int PRIMARY KEY, bal int NOT NULL DEFAULT 0, touched varchar(1)); "
               "CREATE TRIGGER acct_touch BEFORE UPDATE ON acct FOR EACH ROW SET NEW.touched = IF(NEW.bal <> OLD.bal, "
               "'y', NEW.touched); CREATE VIEW v_acct AS SELECT id, bal FROM acct;",
     .newSql = "CREATE TABLE acct (id int PRIMARY KEY, balance int NOT NULL DEFAULT 0, touched varchar(1)); "
               "CREATE TRIGGER acct_touch BEFORE UPDATE ON acct FOR EACH ROW SET NEW.touched = "
               "IF(NEW.balance <> OLD.balance, 'y', NEW.touched); CREATE VIEW v_acct AS SELECT id, balance FROM acct;",
     .rows = "INSERT INTO acct VALUES (1, 5, NULL);",
     .kept = "SELECT CONCAT(id, ':', balance) FROM v_acct",
     .keptRows = {"1:0"}},
    // An AUTO_INCREMENT key led by the counted column made of two columns, the counter going on.
    {.name = "auto_increment_key_widened_after_its_column",
     .oldSql = "CREATE TABLE doc (id int NOT NULL AUTO_INCREMENT PRIMARY KEY, rev int NOT NULL DEFAULT 1, "
               "title varchar(20));",
     .newSql = "CREATE TABLE doc (id int NOT NULL AUTO_INCREMENT, rev int NOT NULL DEFAULT 1, title varchar(20), "
               "PRIMARY KEY (id, rev));",
     .rows = "INSERT INTO doc (title) VALUES ('a'), ('b');",
     .kept = "SELECT GROUP_CONCAT(CONCAT(id, ':', rev, title) ORDER BY id) FROM doc",
     .keptRows = {"1:1a,2:1b"}},
    // A table renamed under the view that reads it and a kept table's trigger that writes to it.
    {.name = "table_renamed_under_a_view_and_a_trigger",
     .oldSql = "CREATE TABLE old_log (id int AUTO_INCREMENT PRIMARY KEY, note varchar(20)); "
               "CREATE TABLE item (id int PRIMARY KEY, n int); CREATE TRIGGER item_log AFTER INSERT ON item "
               "FOR EACH ROW INSERT INTO old_log (note) VALUES (CONCAT('item ', NEW.id)); "
               "CREATE VIEW v_log AS SELECT id, note FROM old_log;",
     .newSql = "CREATE TABLE log (id int AUTO_INCREMENT PRIMARY KEY, note varchar(20)); "
               "CREATE TABLE item (id int PRIMARY KEY, n int); CREATE TRIGGER item_log AFTER INSERT ON item "
               "FOR EACH ROW INSERT INTO log (note) VALUES (CONCAT('item ', NEW.id)); "
               "CREATE VIEW v_log AS SELECT id, note FROM log;",
     .rows = "INSERT INTO item VALUES (1, 5);",
     .kept = "SELECT CONCAT(id, ':', n, ':', (SELECT COUNT(*) FROM v_log)) FROM item",
     .keptRows = {"1:5:0"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, MariaDbHistory, ::testing::ValuesIn(kMariaDbSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Letter case inside literals: the server stores a default's and a check's text as written.
namespace zentaro::testing {
namespace {

const SchemaStep kMariaDbLiteralCaseSteps[] = {
    {.name = "literal_letter_case_changed",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, code varchar(10) DEFAULT 'ABC', note varchar(10) DEFAULT "
               "(upper('a')), CONSTRAINT ck_code CHECK (code <> 'X'));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, code varchar(10) DEFAULT 'abc', note varchar(10) DEFAULT "
               "(UPPER('a')), CONSTRAINT ck_code CHECK (code <> 'x'));",
     .rows = "INSERT INTO t (id) VALUES (1);",
     .kept = "SELECT column_default FROM information_schema.columns WHERE table_schema = DATABASE() "
             "AND table_name = 't' AND column_name = 'code'",
     .keptRows = {"'abc'"}},
};

INSTANTIATE_TEST_SUITE_P(LiteralCase, MariaDbHistory, ::testing::ValuesIn(kMariaDbLiteralCaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Designed models met again by the alter script: an AUTO_INCREMENT column's own index, views in
// making order, texts of every kind.
namespace zentaro::testing {
namespace {

const SchemaStep kMariaDbDesignedSteps[] = {
    // The counted column goes second in a key of two columns and takes a plain index of its own.
    {.name = "counter_second_in_its_key_with_an_index",
     .oldSql = "CREATE TABLE doc (tenant int NOT NULL DEFAULT 1, id int NOT NULL AUTO_INCREMENT PRIMARY KEY, "
               "title varchar(20));",
     .newSql = "CREATE TABLE doc (tenant int NOT NULL DEFAULT 1, id int NOT NULL AUTO_INCREMENT, title varchar(20), "
               "PRIMARY KEY (tenant, id), KEY ix_doc_id (id, title));",
     .rows = "INSERT INTO doc (title) VALUES ('a'), ('b');",
     .kept = "SELECT GROUP_CONCAT(CONCAT(tenant, ':', id, title) ORDER BY id) FROM doc",
     .keptRows = {"1:1a,1:2b"}},
    // New tables whose counted column is second in the key, led by an index or a unique key.
    {.name = "tables_made_with_the_counter_second_in_key",
     .oldSql = "CREATE TABLE a (id int PRIMARY KEY);",
     .newSql = "CREATE TABLE a (id int PRIMARY KEY); "
               "CREATE TABLE doc (tenant int NOT NULL, id int NOT NULL AUTO_INCREMENT, PRIMARY KEY (tenant, id), "
               "KEY ix_doc_id (id)); "
               "CREATE TABLE note (tenant int NOT NULL, id int NOT NULL AUTO_INCREMENT, PRIMARY KEY (tenant, id), "
               "UNIQUE KEY uq_note_id (id));",
     .rows = "INSERT INTO a VALUES (1);",
     .kept = "SELECT COUNT(*) FROM doc JOIN note ON note.id = doc.id",
     .keptRows = {"0"}},
    // Views made together, one reading another that sorts after it.
    {.name = "views_made_over_one_another",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a int);",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a int); CREATE VIEW z_base AS SELECT id, a FROM t; "
               "CREATE VIEW m_mid AS SELECT id, a FROM z_base; CREATE VIEW a_top AS SELECT id FROM m_mid;",
     .rows = "INSERT INTO t VALUES (1, 2);",
     .kept = "SELECT id FROM a_top",
     .keptRows = {"1"}},
    // Comments of quotes, backslashes, line breaks and letters beyond ASCII, kept as written (MariaDB keeps
    // table and column comments in utf8mb3: an emoji comes back as '?').
    {.name = "comments_of_every_kind",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY COMMENT 'it''s a \\\\ back', "
               "note varchar(5) COMMENT 'one\\ntwo: \xC3\xBC\xC3\x9F') COMMENT 'trailing  ';"},
    {.name = "comments_changed_to_every_kind",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY COMMENT 'a', note varchar(5)) COMMENT 'b';",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY COMMENT 'it''s a \\\\ back', "
               "note varchar(5) COMMENT 'one\\ntwo: \xC3\xBC\xC3\x9F') COMMENT '\xC3\xA9t\xC3\xA9  ';",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT CONCAT(id, note) FROM t",
     .keptRows = {"1x"}},
};

INSTANTIATE_TEST_SUITE_P(Designed, MariaDbHistory, ::testing::ValuesIn(kMariaDbDesignedSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Steps from the histories of shops, forums and business schemas, one migration at a time.
namespace zentaro::testing {
namespace {

const SchemaStep kMariaDbMigrationSteps[] = {
    // A column renamed under the view, the index and the foreign key that use it: the renamed column is
    // new to the comparison, the other rows stay.
    {.name = "column_renamed_under_view_index_and_fk",
     .oldSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40)); CREATE TABLE orders (id int PRIMARY "
               "KEY, cust int, placed date, KEY ix_orders_placed (placed), CONSTRAINT fk_orders_customer FOREIGN "
               "KEY (cust) REFERENCES customer (id)); CREATE VIEW v_orders AS SELECT o.id, o.cust, o.placed, "
               "c.name FROM orders o JOIN customer c ON c.id = o.cust;",
     .newSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40)); CREATE TABLE orders (id int PRIMARY "
               "KEY, customer_id int, placed_on date, KEY ix_orders_placed (placed_on), CONSTRAINT "
               "fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customer (id)); CREATE VIEW v_orders AS "
               "SELECT o.id, o.customer_id, o.placed_on, c.name FROM orders o JOIN customer c ON c.id = "
               "o.customer_id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann'); INSERT INTO orders VALUES (10, 1, '2024-03-01');",
     .kept = "SELECT CONCAT(c.id, c.name, ' ', o.id, COALESCE(o.customer_id, '-')) FROM customer c, orders o",
     .keptRows = {"1Ann 10-"}},
    // A status added NOT NULL with a default over rows, a literal default made current_timestamp() and
    // the column NOT NULL over a row that holds NULL, a token filled by a function call.
    {.name = "status_added_and_defaults_made_calls",
     .oldSql = "CREATE TABLE post (id int PRIMARY KEY, title varchar(80) NOT NULL, "
               "created datetime DEFAULT '2000-01-01 00:00:00');",
     .newSql = "CREATE TABLE post (id int PRIMARY KEY, title varchar(80) NOT NULL, "
               "created datetime NOT NULL DEFAULT current_timestamp(), status varchar(10) NOT NULL DEFAULT 'draft', "
               "token char(36) DEFAULT (uuid()));",
     .rows = "INSERT INTO post (id, title) VALUES (1, 'Hello'); INSERT INTO post VALUES (2, 'Old', NULL);",
     .kept = "SELECT CONCAT(id, status, created IS NOT NULL, (SELECT COUNT(DISTINCT token) FROM post)) FROM post "
             "ORDER BY id",
     .keptRows = {"1draft12", "2draft12"}},
    // Types narrowed and changed whose rows fit, one of them indexed and one read by a view.
    {.name = "types_narrowed_over_rows_that_fit",
     .oldSql = "CREATE TABLE item (id bigint PRIMARY KEY, qty bigint, price decimal(18, 4), sku varchar(255), "
               "note text, KEY ix_item_sku (sku)); CREATE VIEW v_item AS SELECT id, qty, price FROM item;",
     .newSql = "CREATE TABLE item (id bigint PRIMARY KEY, qty int, price decimal(9, 2), sku varchar(12), "
               "note varchar(100), KEY ix_item_sku (sku)); CREATE VIEW v_item AS SELECT id, qty, price FROM item;",
     .rows = "INSERT INTO item VALUES (1, 5, 12.5, 'A-1', 'n'), (2, NULL, NULL, NULL, NULL);",
     .kept = "SELECT CONCAT_WS(':', id, qty, price, sku, note) FROM item ORDER BY id",
     .keptRows = {"1:5:12.50:A-1:n", "2"}},
    // A link table's key of two columns turned round, and the foreign key that references it with it.
    {.name = "composite_key_reordered_under_its_foreign_key",
     .oldSql = "CREATE TABLE product_tag (product_id int NOT NULL, tag_id int NOT NULL, PRIMARY KEY (product_id, "
               "tag_id)); CREATE TABLE tag_vote (id int PRIMARY KEY, product_id int, tag_id int, CONSTRAINT "
               "fk_vote_pt FOREIGN KEY (product_id, tag_id) REFERENCES product_tag (product_id, tag_id));",
     .newSql = "CREATE TABLE product_tag (product_id int NOT NULL, tag_id int NOT NULL, PRIMARY KEY (tag_id, "
               "product_id)); CREATE TABLE tag_vote (id int PRIMARY KEY, product_id int, tag_id int, CONSTRAINT "
               "fk_vote_pt FOREIGN KEY (tag_id, product_id) REFERENCES product_tag (tag_id, product_id));",
     .rows = "INSERT INTO product_tag VALUES (1, 2); INSERT INTO tag_vote VALUES (1, 1, 2);",
     .kept = "SELECT CONCAT_WS(':', v.id, p.product_id, p.tag_id) FROM tag_vote v JOIN product_tag p "
             "USING (product_id, tag_id)",
     .keptRows = {"1:1:2"},
     .alike = "SELECT CONCAT_WS(' ', constraint_name, ordinal_position, column_name) FROM "
              "information_schema.key_column_usage WHERE table_schema = DATABASE() ORDER BY 1"},
    // An enum's values changed (one added, one dropped that no row holds) under a column with a default
    // that a view reads.
    {.name = "enum_values_changed_under_a_view_and_default",
     .oldSql = "CREATE TABLE orders (id int PRIMARY KEY, status enum('new', 'paid', 'shipped') NOT NULL DEFAULT "
               "'new'); CREATE VIEW v_open AS SELECT id, status FROM orders WHERE status <> 'paid';",
     .newSql = "CREATE TABLE orders (id int PRIMARY KEY, status enum('new', 'paid', 'sent', 'cancelled') NOT NULL "
               "DEFAULT 'new'); CREATE VIEW v_open AS SELECT id, status FROM orders WHERE status <> 'paid';",
     .rows = "INSERT INTO orders VALUES (1, 'new'), (2, 'paid');",
     .kept = "SELECT CONCAT(id, status) FROM v_open",
     .keptRows = {"1new"}},
    // Checks dropped: a column check and a named table check.
    {.name = "checks_dropped",
     .oldSql = "CREATE TABLE line (id int PRIMARY KEY, price decimal(9, 2) CHECK (price >= 0), qty int, "
               "CONSTRAINT ck_line_qty_max CHECK (qty < 1000));",
     .newSql = "CREATE TABLE line (id int PRIMARY KEY, price decimal(9, 2), qty int);",
     .rows = "INSERT INTO line VALUES (1, 2.5, 3);",
     .kept = "SELECT CONCAT_WS(':', id, price, qty, (SELECT COUNT(*) FROM information_schema.check_constraints "
             "WHERE constraint_schema = DATABASE())) FROM line",
     .keptRows = {"1:2.50:3:0"}},
    // A trigger moved to a new procedure and to inserts too; the procedure it called before goes.
    {.name = "trigger_moved_to_a_new_procedure",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, name varchar(40), slug varchar(40));\nDELIMITER $$\n"
               "CREATE PROCEDURE p_slug_old (IN x varchar(40), OUT y varchar(40)) BEGIN SET y = lower(x); END$$\n"
               "CREATE TRIGGER t_slug BEFORE UPDATE ON t FOR EACH ROW BEGIN CALL p_slug_old(NEW.name, @s); "
               "SET NEW.slug = @s; END$$\nDELIMITER ;",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, name varchar(40), slug varchar(40));\nDELIMITER $$\n"
               "CREATE PROCEDURE p_slug (IN x varchar(40), OUT y varchar(40)) BEGIN "
               "SET y = replace(lower(trim(x)), ' ', '-'); END$$\n"
               "CREATE TRIGGER t_slug BEFORE INSERT ON t FOR EACH ROW BEGIN CALL p_slug(NEW.name, @s); "
               "SET NEW.slug = @s; END$$\nDELIMITER ;",
     .rows = "INSERT INTO t VALUES (1, 'A B', 'a b');",
     .kept = "SELECT CONCAT(id, slug, (SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = "
             "DATABASE())) FROM t",
     .keptRows = {"1a b1"}},
    // A phone moved from the customer to the address, each with its index; the rows of both stay.
    {.name = "column_moved_between_tables",
     .oldSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40), phone varchar(20), "
               "KEY ix_customer_phone (phone)); CREATE TABLE address (id int PRIMARY KEY, customer_id int NOT NULL, "
               "city varchar(40), CONSTRAINT fk_address_customer FOREIGN KEY (customer_id) REFERENCES customer (id));",
     .newSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40)); CREATE TABLE address (id int PRIMARY "
               "KEY, customer_id int NOT NULL, city varchar(40), phone varchar(20), KEY ix_address_phone (phone), "
               "CONSTRAINT fk_address_customer FOREIGN KEY (customer_id) REFERENCES customer (id));",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT CONCAT(c.name, a.id, a.city, COALESCE(a.phone, '-')) FROM customer c JOIN address a "
             "ON a.customer_id = c.id",
     .keptRows = {"Ann7Oslo-"}},
    // A shop's catalogue in three steps: categories come with a foreign key and an index; later the
    // price widens and turns NOT NULL, a stock count comes with its default, and a view joins both.
    {.name = "catalogue_in_three_steps",
     .oldSql = "CREATE TABLE product (id int AUTO_INCREMENT PRIMARY KEY, name varchar(40), price decimal(9, 2));",
     .newSql = "CREATE TABLE category (id int AUTO_INCREMENT PRIMARY KEY, name varchar(40) NOT NULL); CREATE TABLE "
               "product (id int AUTO_INCREMENT PRIMARY KEY, name varchar(40), price decimal(9, 2), category_id int, "
               "KEY ix_product_name (name), CONSTRAINT fk_product_category FOREIGN KEY (category_id) REFERENCES "
               "category (id));",
     .rows = "INSERT INTO product (name, price) VALUES ('Pen', 1.5);",
     .kept = "SELECT CONCAT(id, name, price, stock, COALESCE(category_id, '-')) FROM product",
     .keptRows = {"1Pen1.500-"},
     .laterSql = {"CREATE TABLE category (id int AUTO_INCREMENT PRIMARY KEY, name varchar(40) NOT NULL); CREATE "
                  "TABLE product (id int AUTO_INCREMENT PRIMARY KEY, name varchar(40), price decimal(12, 2) NOT "
                  "NULL, category_id int, stock int NOT NULL DEFAULT 0, KEY ix_product_name (name), CONSTRAINT "
                  "fk_product_category FOREIGN KEY (category_id) REFERENCES category (id) ON DELETE SET NULL); "
                  "CREATE VIEW v_product AS SELECT p.id, p.name, c.name AS category FROM product p LEFT JOIN "
                  "category c ON c.id = p.category_id;"}},
    // A unique key of two columns that a foreign key references, turned round with it.
    {.name = "unique_key_reordered_under_its_foreign_key",
     .oldSql = "CREATE TABLE price (id int PRIMARY KEY, sku varchar(10) NOT NULL, currency char(3) NOT NULL, "
               "CONSTRAINT uq_price UNIQUE (sku, currency)); CREATE TABLE quote_line (id int PRIMARY KEY, "
               "sku varchar(10), currency char(3), CONSTRAINT fk_line_price FOREIGN KEY (sku, currency) REFERENCES "
               "price (sku, currency));",
     .newSql = "CREATE TABLE price (id int PRIMARY KEY, sku varchar(10) NOT NULL, currency char(3) NOT NULL, "
               "CONSTRAINT uq_price UNIQUE (currency, sku)); CREATE TABLE quote_line (id int PRIMARY KEY, "
               "sku varchar(10), currency char(3), CONSTRAINT fk_line_price FOREIGN KEY (currency, sku) REFERENCES "
               "price (currency, sku));",
     .rows = "INSERT INTO price VALUES (1, 'A-1', 'EUR'); INSERT INTO quote_line VALUES (1, 'A-1', 'EUR');",
     .kept = "SELECT CONCAT(l.id, p.id) FROM quote_line l JOIN price p USING (sku, currency)",
     .keptRows = {"11"},
     .alike = "SELECT CONCAT_WS(' ', constraint_name, ordinal_position, column_name) FROM "
              "information_schema.key_column_usage WHERE table_schema = DATABASE() AND constraint_name IN "
              "('uq_price', 'fk_line_price') ORDER BY 1"},
    // A phone moved from the customer to the address under the view that joins both.
    {.name = "column_moved_under_a_view_of_both_tables",
     .oldSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40), phone varchar(20)); CREATE TABLE address "
               "(id int PRIMARY KEY, customer_id int NOT NULL, city varchar(40), CONSTRAINT fk_address_customer "
               "FOREIGN KEY (customer_id) REFERENCES customer (id)); CREATE VIEW v_contact AS SELECT c.name, c.phone, "
               "a.city FROM customer c JOIN address a ON a.customer_id = c.id;",
     .newSql = "CREATE TABLE customer (id int PRIMARY KEY, name varchar(40)); CREATE TABLE address (id int PRIMARY "
               "KEY, customer_id int NOT NULL, city varchar(40), phone varchar(20), CONSTRAINT fk_address_customer "
               "FOREIGN KEY (customer_id) REFERENCES customer (id)); CREATE VIEW v_contact AS SELECT c.name, a.phone, "
               "a.city FROM customer c JOIN address a ON a.customer_id = c.id;",
     .rows = "INSERT INTO customer VALUES (1, 'Ann', '555'); INSERT INTO address VALUES (7, 1, 'Oslo');",
     .kept = "SELECT CONCAT(name, COALESCE(phone, '-'), city) FROM v_contact",
     .keptRows = {"Ann-Oslo"}},
};

INSTANTIATE_TEST_SUITE_P(Migrations, MariaDbHistory, ::testing::ValuesIn(kMariaDbMigrationSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Keys turned round beside other changes of their tables.
namespace zentaro::testing {
namespace {

const SchemaStep kMariaDbKeyOrderSteps[] = {
    // A key turned round while one of its columns is renamed (to the comparison, one dropped and one
    // added), its counter column kept, under a foreign key.
    {.name = "key_turned_round_with_a_column_renamed",
     .oldSql = "CREATE TABLE tag (id int PRIMARY KEY); CREATE TABLE tag_map (product_id int NOT NULL, tag_id int NOT "
               "NULL, note text, PRIMARY KEY (product_id, tag_id), CONSTRAINT fk_map_tag FOREIGN KEY (tag_id) "
               "REFERENCES tag (id));",
     .newSql = "CREATE TABLE tag (id int PRIMARY KEY); CREATE TABLE tag_map (item_id int NOT NULL, tag_id int NOT "
               "NULL, note text, PRIMARY KEY (tag_id, item_id), CONSTRAINT fk_map_tag FOREIGN KEY (tag_id) "
               "REFERENCES tag (id));"},
};

INSTANTIATE_TEST_SUITE_P(KeyOrder, MariaDbHistory, ::testing::ValuesIn(kMariaDbKeyOrderSteps), StepName);

}  // namespace
}  // namespace zentaro::testing

// Changes a database meets between two releases, each over rows.
namespace zentaro::testing {
namespace {

const SchemaStep kMariaDbReleaseSteps[] = {
    // A counter key widened to bigint under its own table's foreign key and two of another table,
    // one cascading: the counter counts on.
    {.name = "counter_key_widened_under_three_foreign_keys",
     .oldSql = "CREATE TABLE node (id int AUTO_INCREMENT PRIMARY KEY, parent int, name varchar(20), CONSTRAINT "
               "fk_node_parent FOREIGN KEY (parent) REFERENCES node (id)); CREATE TABLE edge (a int NOT NULL, b int "
               "NOT NULL, PRIMARY KEY (a, b), CONSTRAINT fk_edge_a FOREIGN KEY (a) REFERENCES node (id) ON DELETE "
               "CASCADE, CONSTRAINT fk_edge_b FOREIGN KEY (b) REFERENCES node (id) ON UPDATE CASCADE);",
     .newSql = "CREATE TABLE node (id bigint AUTO_INCREMENT PRIMARY KEY, parent bigint, name varchar(20), CONSTRAINT "
               "fk_node_parent FOREIGN KEY (parent) REFERENCES node (id)); CREATE TABLE edge (a bigint NOT NULL, b "
               "bigint NOT NULL, PRIMARY KEY (a, b), CONSTRAINT fk_edge_a FOREIGN KEY (a) REFERENCES node (id) ON "
               "DELETE CASCADE, CONSTRAINT fk_edge_b FOREIGN KEY (b) REFERENCES node (id) ON UPDATE CASCADE);",
     .rows = "INSERT INTO node (parent, name) VALUES (NULL, 'root'), (1, 'leaf'); INSERT INTO edge VALUES (1, 2);",
     .kept = "SELECT CONCAT(COUNT(*), ':', (SELECT AUTO_INCREMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA "
             "= DATABASE() AND TABLE_NAME = 'node')) FROM edge",
     .keptRows = {"1:3"}},
    // The index a foreign key stands on renamed, beside a plain one.
    {.name = "indexes_renamed_one_under_a_foreign_key",
     .oldSql = "CREATE TABLE country (id int PRIMARY KEY, name varchar(40), KEY ix_country_name (name)); "
               "CREATE TABLE city (id int PRIMARY KEY, country_id int, KEY ix_city_country (country_id), "
               "CONSTRAINT fk_city_country FOREIGN KEY (country_id) REFERENCES country (id));",
     .newSql = "CREATE TABLE country (id int PRIMARY KEY, name varchar(40), KEY ix_country_by_name (name)); "
               "CREATE TABLE city (id int PRIMARY KEY, country_id int, KEY ix_city_country_id (country_id), "
               "CONSTRAINT fk_city_country FOREIGN KEY (country_id) REFERENCES country (id));",
     .rows = "INSERT INTO country VALUES (1, 'Norway'); INSERT INTO city VALUES (1, 1);",
     .kept = "SELECT CONCAT(c.name, ci.id) FROM country c JOIN city ci ON ci.country_id = c.id",
     .keptRows = {"Norway1"},
     .alike = "SELECT CONCAT(TABLE_NAME, '.', INDEX_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
              "DATABASE() ORDER BY 1"},
    // Foreign keys onto unique indexes made with CREATE UNIQUE INDEX, one of two columns, round trip: on
    // this server such an index is the key.
    {.name = "foreign_keys_onto_unique_indexes_round_trip",
     .oldSql = "CREATE TABLE country (id int PRIMARY KEY, code char(2) NOT NULL, region varchar(20) NOT NULL, "
               "no int NOT NULL); CREATE UNIQUE INDEX ix_country_code ON country (code); "
               "CREATE UNIQUE INDEX ix_country_region_no ON country (region, no); "
               "CREATE TABLE city (id int PRIMARY KEY, country_code char(2), no int, region varchar(20), "
               "CONSTRAINT fk_city_country FOREIGN KEY (country_code) REFERENCES country (code), "
               "CONSTRAINT fk_city_region FOREIGN KEY (region, no) REFERENCES country (region, no));",
     .alike = "SELECT CONCAT(TABLE_NAME, '.', INDEX_NAME, ' ', NON_UNIQUE, ' ', COLUMN_NAME) FROM "
              "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"},
    // A column's character set and collation changed under a view, an index and a foreign key of another
    // table's column, which follows.
    {.name = "charsets_changed_under_view_index_and_fk",
     .oldSql = "CREATE TABLE country (code varchar(2) CHARACTER SET latin1 COLLATE latin1_swedish_ci PRIMARY KEY, "
               "name varchar(40) CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci, KEY ix_country_name (name)); "
               "CREATE TABLE city (id int PRIMARY KEY, country_code varchar(2) CHARACTER SET latin1 COLLATE "
               "latin1_swedish_ci, CONSTRAINT fk_city_country FOREIGN KEY (country_code) REFERENCES country (code)); "
               "CREATE VIEW v_country AS SELECT code, name FROM country;",
     .newSql = "CREATE TABLE country (code varchar(2) CHARACTER SET ascii COLLATE ascii_bin PRIMARY KEY, "
               "name varchar(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci, KEY ix_country_name (name)); "
               "CREATE TABLE city (id int PRIMARY KEY, country_code varchar(2) CHARACTER SET ascii COLLATE "
               "ascii_bin, CONSTRAINT fk_city_country FOREIGN KEY (country_code) REFERENCES country (code)); "
               "CREATE VIEW v_country AS SELECT code, name FROM country;",
     .rows = "INSERT INTO country VALUES ('NO', 'Norge \xC3\xB8'); INSERT INTO city VALUES (1, 'NO');",
     .kept = "SELECT CONCAT(v.code, v.name, ci.id) FROM v_country v JOIN city ci ON ci.country_code = v.code",
     .keptRows = {"NONorge \xC3\xB8" "1"},
     .alike = "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME, ' ', COALESCE(COLLATION_NAME, '-')) FROM "
              "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"},
    // Foreign keys' actions changed both ways; the rows follow the new actions.
    {.name = "foreign_key_actions_changed_over_rows",
     .oldSql = "CREATE TABLE account (id int PRIMARY KEY, region varchar(5), no int, UNIQUE KEY uq_account (region, "
               "no)); CREATE TABLE entry (id int PRIMARY KEY, account_id int, region varchar(5), no int, CONSTRAINT "
               "fk_entry_account FOREIGN KEY (account_id) REFERENCES account (id) ON DELETE CASCADE ON UPDATE "
               "RESTRICT, CONSTRAINT fk_entry_no FOREIGN KEY (region, no) REFERENCES account (region, no) ON UPDATE "
               "CASCADE ON DELETE SET NULL);",
     .newSql = "CREATE TABLE account (id int PRIMARY KEY, region varchar(5), no int, UNIQUE KEY uq_account (region, "
               "no)); CREATE TABLE entry (id int PRIMARY KEY, account_id int, region varchar(5), no int, CONSTRAINT "
               "fk_entry_account FOREIGN KEY (account_id) REFERENCES account (id) ON DELETE SET NULL ON UPDATE "
               "CASCADE, CONSTRAINT fk_entry_no FOREIGN KEY (region, no) REFERENCES account (region, no) ON UPDATE "
               "SET NULL ON DELETE NO ACTION);",
     .rows = "INSERT INTO account VALUES (1, 'n', 1), (2, 's', 2); INSERT INTO entry VALUES (10, 1, 'n', 1), "
             "(20, 2, NULL, NULL);",
     .kept = "SELECT CONCAT(CONSTRAINT_NAME, ' ', UPDATE_RULE, ' ', DELETE_RULE) FROM "
             "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = DATABASE() ORDER BY 1",
     .keptRows = {"fk_entry_account CASCADE SET NULL", "fk_entry_no SET NULL NO ACTION"}},
    // Counters over rows: one added to a plain key, one dropped, one given a new start, which the one
    // in use leaves where it stands.
    {.name = "counters_added_dropped_and_restarted",
     .oldSql = "CREATE TABLE a (id int PRIMARY KEY, v varchar(5)); "
               "CREATE TABLE b (id int AUTO_INCREMENT PRIMARY KEY, v varchar(5)); "
               "CREATE TABLE c (id bigint AUTO_INCREMENT PRIMARY KEY, v varchar(5));",
     .newSql = "CREATE TABLE a (id int AUTO_INCREMENT PRIMARY KEY, v varchar(5)); "
               "CREATE TABLE b (id int PRIMARY KEY, v varchar(5)); "
               "CREATE TABLE c (id bigint AUTO_INCREMENT PRIMARY KEY, v varchar(5)) AUTO_INCREMENT = 100;",
     .rows = "INSERT INTO a VALUES (1, 'x'), (2, 'y'); INSERT INTO b (v) VALUES ('x'); "
             "INSERT INTO c (v) VALUES ('x'), ('y');",
     .kept = "SELECT CONCAT(TABLE_NAME, ' ', COALESCE(AUTO_INCREMENT, '-')) FROM information_schema.TABLES WHERE "
             "TABLE_SCHEMA = DATABASE() ORDER BY 1",
     .keptRows = {"a 3", "b -", "c 3"}},
    // A column a view reads retyped and one dropped from under the same view, which the new view no
    // longer reads.
    {.name = "view_columns_retyped_and_dropped",
     .oldSql = "CREATE TABLE item (id int PRIMARY KEY, price decimal(8,2), old_code varchar(5)); "
               "CREATE VIEW v_item AS SELECT id, price, old_code FROM item WHERE price > 0;",
     .newSql = "CREATE TABLE item (id int PRIMARY KEY, price decimal(12,3)); "
               "CREATE VIEW v_item AS SELECT id, price FROM item WHERE price > 0;",
     .rows = "INSERT INTO item VALUES (1, 2.5, 'x');",
     .kept = "SELECT CONCAT(id, ':', price) FROM v_item",
     .keptRows = {"1:2.500"}},
    // A column made NOT NULL without a default over a row that holds NULL: the server refuses it, the
    // run stops there and reports it; the rows stay.
    {.name = "not_null_refused_over_null_rows",
     .oldSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id int PRIMARY KEY, a varchar(20) NOT NULL);",
     .rows = "INSERT INTO t VALUES (1, 'x'), (2, NULL);",
     .kept = "SELECT CONCAT(id, ':', COALESCE(a, '-')) FROM t ORDER BY id",
     .keptRows = {"1:x", "2:-"},
     .stopsWith = "Data truncated for column 'a'"},
    // Defaults of expressions read back (the server keeps them bracketed) and made again from the model;
    // one changed to an expression over a row.
    {.name = "expression_defaults_made_again_and_changed",
     .oldSql = "CREATE TABLE d (id int PRIMARY KEY, due date DEFAULT (curdate() + interval 1 day),"
               " total int DEFAULT ((2 + 3) * abs(-4)), code varchar(10) DEFAULT (concat('a', 'b')),"
               " n int DEFAULT 5);",
     .newSql = "CREATE TABLE d (id int PRIMARY KEY, due date DEFAULT (curdate() + interval 2 day),"
               " total int DEFAULT ((2 + 3) * abs(-4)), code varchar(10) DEFAULT (concat('a', 'b')),"
               " n int DEFAULT (5 * 2));",
     .rows = "INSERT INTO d (id) VALUES (1);",
     .kept = "SELECT CONCAT(id, ' ', due > curdate(), ' ', total, ' ', code, ' ', n) FROM d",
     .keptRows = {"1 1 20 ab 5"},
     .alike = "SELECT CONCAT(COLUMN_NAME, ' ', COLUMN_DEFAULT) FROM information_schema.COLUMNS"
              " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'd' ORDER BY 1"},
    // The expression of a virtual column under an index changed over rows: the index follows.
    {.name = "indexed_virtual_column_expression_changed",
     .oldSql = "CREATE TABLE p (id int PRIMARY KEY, email varchar(60),"
               " email_key varchar(60) AS (lower(email)) VIRTUAL, INDEX ix_email_key (email_key));",
     .newSql = "CREATE TABLE p (id int PRIMARY KEY, email varchar(60),"
               " email_key varchar(60) AS (lower(trim(email))) VIRTUAL, INDEX ix_email_key (email_key));",
     .rows = "INSERT INTO p (id, email) VALUES (1, ' A@B.org ');",
     .kept = "SELECT CONCAT(id, '[', email_key, ']') FROM p FORCE INDEX (ix_email_key) WHERE email_key = 'a@b.org'",
     .keptRows = {"1[a@b.org]"}},
};

INSTANTIATE_TEST_SUITE_P(Releases, MariaDbHistory, ::testing::ValuesIn(kMariaDbReleaseSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
