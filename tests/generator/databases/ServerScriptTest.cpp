/*
 * Runs generated create scripts on PostgreSQL, MariaDB and Firebird servers and compares what the
 * servers' catalogues then hold with the model. A test enters a scratch place, runs the script
 * there twice with stop-on-error, queries the catalogue and leaves the scratch place again; some
 * tests also add rows to see the keys, checks and code at work. The answer of EnterScratch goes in
 * front of scripts sent through Execute, while Query takes its statement alone. The tests written
 * for one server skip themselves without a client, and the parameterised ones take their client
 * and login from the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "generator/databases/support/HostileCatalogue.h"
#include "model/common/Cp1250.h"
#include "project/editing/ModelEditing.h"
#include "project/modelfile/ModelFile.h"
#include "support/ClientProgram.h"
#include "support/ServerClients.h"
#include "support/ServerTest.h"
#include "support/SourceFolder.h"
#include "support/project/HostileModel.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

// The fixture's create script run twice with stop-on-error in a scratch place of the server.
void RunTwice(ServerClient& db, const std::string& enter, const CreateScript& script) {
    // The second run meets everything the first one made, so it passes only if the script clears
    // away or replaces its own objects. A failed assertion leaves this function alone, not the
    // test that called it; the caller goes on unless it looks at HasFatalFailure.
    for (int run = 1; run <= 2; ++run) {
        const ProgramResult result = db.Execute(enter + script.text, true);
        ASSERT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output << "\n" << script.text;
    }
}

// The order model's create script with the test login as the role's user, run twice in a fresh
// scratch place; answers what opens a script run there.
std::string CreateOrderModel(ServerClient& db, int32_t databaseId, const char* facts) {
    // The scratch place stays open on return, as the caller still has to query it, and leaving it
    // is the caller's task. The opening text is returned even when a run failed.
    ShippedProject p(databaseId);
    BuildOrderModel(p, FactsFromEnvironment(facts).at("user"));
    const CreateScript script = GenerateCreateScript(p.model);
    const std::string enter = db.EnterScratch();
    RunTwice(db, enter, script);
    return enter;
}

// The catalogue is compared first and rows are added afterwards, to see the same objects work. The
// catalogue queries keep to the scratch schema through current_schema() or by resolving a name as
// regclass, so tables of other schemas on the server do not get into the answers.
TEST(PostgresCreateScript, RunsTwiceAndBuildsTheModel) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    const std::string login = FactsFromEnvironment("ZENTARO_TEST_PG").at("user");
    const std::string enter = CreateOrderModel(*db, 500, "ZENTARO_TEST_PG");
    // Stops the test here when a run of the script failed in the helper; otherwise the queries
    // below would report a half-built schema as many separate differences.
    ASSERT_FALSE(HasFatalFailure());

    // The type 'BASE TABLE' keeps the view v_customer_orders out of the list.
    EXPECT_EQ(db->Query("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND "
                        "table_type = 'BASE TABLE' ORDER BY 1"),
              (Lines{"category", "customer", "customer_order", "order_line", "product"}));
    // Gives one line for each column in table order: name, type, whether it is NOT NULL, and the
    // default. The left join keeps columns without a default, which show "-"; attnum above 0
    // leaves out PostgreSQL's system columns.
    const auto columns = [&](const std::string& table) {
        return db->Query(
            "SELECT attname || ' ' || format_type(atttypid, atttypmod) || ' ' || attnotnull || ' ' || "
            "coalesce(pg_get_expr(d.adbin, d.adrelid), '-') FROM pg_attribute a LEFT JOIN pg_attrdef d ON "
            "d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE a.attrelid = '" +
            table + "'::regclass AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum");
    };
    // The identity shows as a nextval default on its own sequence. The credit limit has the domain
    // amount as its type and "-" as its default, because the default belongs to the domain, which
    // is read separately below.
    EXPECT_EQ(columns("customer"), (Lines{"customer_id integer true nextval('customer_customer_id_seq'::regclass)",
                                          "name character varying(80) true -", "email character varying(120) false -",
                                          "credit_limit amount false -"}));
    // The migrated key column order_id stands after the table's own columns, yet it is part of the
    // primary key, as the constraints further down show.
    EXPECT_EQ(columns("order_line"), (Lines{"line_no integer true -", "quantity integer true -",
                                            "product_code character varying(20) true -", "order_id integer true -"}));
    // Reads the domain's base type, default and check. PostgreSQL prints a check from its parsed
    // form, which is where the extra parentheses and the cast of 0 to numeric come from.
    EXPECT_EQ(db->Query("SELECT format_type(typbasetype, typtypmod) || ' ' || typdefault || ' ' || "
                        "pg_get_constraintdef(c.oid) FROM pg_type t JOIN pg_constraint c ON c.contypid = t.oid "
                        "WHERE t.typname = 'amount' AND t.typnamespace = current_schema()::regnamespace"),
              (Lines{"numeric(12,2) 0 CHECK ((VALUE >= (0)::numeric))"}));
    // The definitions come back as PostgreSQL words them, with both referential actions of a
    // foreign key, so a lost or changed action shows as a difference in the text.
    const auto constraints = [&](const std::string& table) {
        return db->Query("SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = '" +
                         table + "'::regclass ORDER BY conname");
    };
    EXPECT_EQ(constraints("product"),
              (Lines{"ak_product_code UNIQUE (code)",
                     "fk_product_category FOREIGN KEY (category_id) REFERENCES category(category_id) ON UPDATE "
                     "RESTRICT ON DELETE SET NULL",
                     "pk_product PRIMARY KEY (product_id)"}));
    // The product reference goes to code, the column of the alternate key ak_product_code, and not
    // to the primary key product_id. It can only be made once that unique constraint exists.
    EXPECT_EQ(constraints("order_line"),
              (Lines{"ck_order_line_quantity CHECK ((quantity > 0))",
                     "fk_order_line_customer_order FOREIGN KEY (order_id) REFERENCES customer_order(order_id) ON "
                     "UPDATE RESTRICT ON DELETE CASCADE",
                     "fk_order_line_product FOREIGN KEY (product_code) REFERENCES product(code) ON UPDATE RESTRICT "
                     "ON DELETE RESTRICT",
                     "pk_order_line PRIMARY KEY (line_no, order_id)"}));
    // The category table refers to itself, so its foreign key has the same table on both sides.
    EXPECT_EQ(constraints("category"),
              (Lines{"fk_category_category FOREIGN KEY (parent_category_id) REFERENCES category(category_id) ON "
                     "UPDATE RESTRICT ON DELETE RESTRICT",
                     "pk_category PRIMARY KEY (category_id)"}));
    // An index definition names its table with the schema in front; replace takes that prefix out,
    // so that the expected texts do not depend on what the scratch schema is called. The primary
    // key is listed as well, since PostgreSQL backs it with a unique index.
    EXPECT_EQ(db->Query("SELECT replace(indexdef, current_schema() || '.', '') FROM pg_indexes WHERE schemaname = "
                        "current_schema() AND tablename = "
                        "'customer_order' ORDER BY indexname"),
              (Lines{"CREATE INDEX ix_customer_order_customer ON customer_order USING btree (customer_id, "
                     "order_date DESC)",
                     "CREATE UNIQUE INDEX pk_customer_order ON customer_order USING btree (order_id)",
                     "CREATE UNIQUE INDEX ux_customer_order_no ON customer_order USING btree (order_no)"}));
    // The query answers one row, but the table's comment holds a line break, so it arrives as two
    // lines. The "|" marks where the table's comment ends and that of column 2, the name, begins.
    EXPECT_EQ(db->Query("SELECT obj_description('customer'::regclass, 'pg_class') || '|' || "
                        "col_description('customer'::regclass, 2)"),
              (Lines{"The customer's account.", "Kept for ten years.|The customer's full name"}));

    // The identity, the trigger, the view, the procedure and the role at work.
    const ProgramResult rows = db->Execute(enter + kOrderRows, true);
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    // The identity starts at 1, and the two decimal places of the domain's numeric(12,2) print the
    // zero as 0.00.
    EXPECT_EQ(db->Query("SELECT customer_id || ' ' || credit_limit FROM customer"), (Lines{"1 0.00"}));
    EXPECT_EQ(db->Query("SELECT created_by FROM customer_order"), (Lines{"trigger"}));
    EXPECT_EQ(db->Query("SELECT order_no || ' ' || customer_name FROM v_customer_orders"), (Lines{"A1 Ann"}));
    EXPECT_EQ(db->Query("SELECT customer_order_count(1)"), (Lines{"1"}));
    // The role may read the view and insert into the table, and nothing the other way round; the
    // two false answers would catch a grant that is too wide. The last value tells whether the
    // test login is a member of the role.
    EXPECT_EQ(db->Query("SELECT has_table_privilege('order_reader', 'v_customer_orders', 'SELECT') || ' ' || "
                        "has_table_privilege('order_reader', 'v_customer_orders', 'INSERT') || ' ' || "
                        "has_table_privilege('order_reader', 'customer_order', 'INSERT') || ' ' || "
                        "has_table_privilege('order_reader', 'customer_order', 'SELECT') || ' ' || "
                        "pg_has_role('" +
                        login + "', 'order_reader', 'MEMBER')"),
              (Lines{"true false true false true"}));
    // Both statements have to fail. The domain's check refuses -1, and the customer cannot be
    // deleted while an order refers to it.
    EXPECT_NE(db->Execute(enter + "UPDATE customer SET credit_limit = -1;", true).exitCode, 0);
    EXPECT_NE(db->Execute(enter + "DELETE FROM customer;", true).exitCode, 0);
    db->LeaveScratch();
}

// Goes the same way as the PostgreSQL test, but through information_schema and the server's own
// mysql tables. The dictionary type has no domain here: its base type, default and check are
// looked for on the column itself.
TEST(MariaDbCreateScript, RunsTwiceAndBuildsTheModel) {
    const auto db = MakeMariaDbClient();
    if (!db) {
        GTEST_SKIP() << "no MariaDB server";
    }
    const std::string login = FactsFromEnvironment("ZENTARO_TEST_MARIADB").at("user");
    const std::string enter = CreateOrderModel(*db, 410, "ZENTARO_TEST_MARIADB");
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(db->Query("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND "
                        "table_type = 'BASE TABLE' ORDER BY 1"),
              (Lines{"category", "customer", "customer_order", "order_line", "product"}));
    // CONCAT_WS leaves out NULL arguments, so a missing default has to be turned into "-" or the
    // later fields would move one place to the left. Empty extras and comments become "-" for the
    // same clear reading.
    const auto columns = [&](const std::string& table) {
        return db->Query(
            "SELECT CONCAT_WS(' ', column_name, column_type, is_nullable, IFNULL(column_default, '-'), "
            "IF(extra = '', '-', extra), IF(column_comment = '', '-', column_comment)) FROM "
            "information_schema.columns WHERE table_schema = DATABASE() AND table_name = '" +
            table + "' ORDER BY ordinal_position");
    };
    // For a nullable column without a default MariaDB reports the word NULL, as for email; for a
    // NOT NULL column it reports a real NULL, which shows as "-", as for name. The credit limit
    // carries the dictionary type's default directly.
    EXPECT_EQ(columns("customer"),
              (Lines{"customer_id int(11) NO - auto_increment -", "name varchar(80) NO - - The customer's full name",
                     "email varchar(120) YES NULL - -", "credit_limit decimal(12,2) YES 0.00 - -"}));
    EXPECT_EQ(columns("order_line"), (Lines{"line_no int(11) NO - - -", "quantity int(11) NO - - -",
                                            "product_code varchar(20) NO - - -", "order_id int(11) NO - - -"}));
    // The comment's CR LF whole (the client shows a line break as \n).
    EXPECT_EQ(db->Query("SELECT REPLACE(table_comment, CHAR(13), '<CR>') FROM information_schema.tables WHERE "
                        "table_schema = DATABASE() AND table_name = 'customer'"),
              (Lines{"The customer's account.<CR>\\nKept for ten years."}));
    // Folds each index into one line: its name, 0 for unique or 1 for not, then its columns in
    // index order with A for ascending or D for descending.
    const auto indexes = [&](const std::string& table) {
        return db->Query(
            "SELECT CONCAT_WS(' ', index_name, non_unique, GROUP_CONCAT(CONCAT(column_name, ':', "
            "collation) ORDER BY seq_in_index SEPARATOR ' ')) FROM information_schema.statistics WHERE "
            "table_schema = DATABASE() AND table_name = '" +
            table + "' GROUP BY index_name ORDER BY 1");
    };
    // The foreign key to customer has no index of its own in this list; ix_customer_order_customer
    // begins with customer_id and can serve it. PRIMARY sorts between ix_ and ux_, so the order
    // ignores case.
    EXPECT_EQ(indexes("customer_order"), (Lines{"ix_customer_order_customer 1 customer_id:A order_date:D",
                                                "PRIMARY 0 order_id:A", "ux_customer_order_no 0 order_no:A"}));
    // InnoDB needs an index on the columns of a foreign key, and here it bears the constraint's
    // name, so fk_product_category belongs to the expected indexes.
    EXPECT_EQ(indexes("product"),
              (Lines{"ak_product_code 0 code:A", "fk_product_category 1 category_id:A", "PRIMARY 0 product_id:A"}));
    EXPECT_EQ(indexes("order_line"),
              (Lines{"fk_order_line_customer_order 1 order_id:A", "fk_order_line_product 1 product_code:A",
                     "PRIMARY 0 line_no:A order_id:A"}));
    // The delete and update rules come from one catalogue view and the column pairs from another.
    // Grouping by constraint gives a key one line even if it has several columns, each pair
    // written as child column, ">", parent column.
    const auto foreignKeys = [&](const std::string& table) {
        return db->Query(
            "SELECT CONCAT_WS(' ', r.constraint_name, GROUP_CONCAT(CONCAT(k.column_name, '>', "
            "k.referenced_column_name) ORDER BY k.ordinal_position), r.referenced_table_name, "
            "r.delete_rule, r.update_rule) FROM information_schema.referential_constraints r JOIN "
            "information_schema.key_column_usage k ON k.constraint_schema = r.constraint_schema AND "
            "k.constraint_name = r.constraint_name AND k.table_name = r.table_name WHERE "
            "r.constraint_schema = DATABASE() AND r.table_name = '" +
            table + "' GROUP BY r.constraint_name ORDER BY 1");
    };
    EXPECT_EQ(foreignKeys("order_line"),
              (Lines{"fk_order_line_customer_order order_id>order_id customer_order CASCADE RESTRICT",
                     "fk_order_line_product product_code>code product RESTRICT RESTRICT"}));
    EXPECT_EQ(foreignKeys("category"),
              (Lines{"fk_category_category parent_category_id>category_id category RESTRICT RESTRICT"}));
    EXPECT_EQ(foreignKeys("product"),
              (Lines{"fk_product_category category_id>category_id category SET NULL RESTRICT"}));
    // The query covers the whole scratch database, so the list also shows that no further check
    // was made. The dictionary type's check sits on the column and goes by the column's name,
    // credit_limit, while the table's check has the name from the model.
    EXPECT_EQ(
        db->Query("SELECT CONCAT_WS(' ', constraint_name, check_clause) FROM information_schema.check_constraints "
                  "WHERE constraint_schema = DATABASE() ORDER BY 1"),
        (Lines{"ck_order_line_quantity `quantity` > 0", "credit_limit `credit_limit` >= 0"}));

    const ProgramResult rows = db->Execute(enter + kOrderRows, true);
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    EXPECT_EQ(db->Query("SELECT CONCAT(customer_id, ' ', credit_limit) FROM customer"), (Lines{"1 0.00"}));
    EXPECT_EQ(db->Query("SELECT created_by FROM customer_order"), (Lines{"trigger"}));
    EXPECT_EQ(db->Query("SELECT CONCAT(order_no, ' ', customer_name) FROM v_customer_orders"), (Lines{"A1 Ann"}));
    // The procedure is called here and its result set is read; PostgreSQL selects it as a
    // function, and Firebird selects from it as from a table.
    EXPECT_EQ(db->Query("CALL customer_order_count(1)"), (Lines{"1"}));
    // MariaDB keeps a role's table grants under the role's name in the user column. Exactly two
    // rows are expected, so a privilege on a further table would show as well.
    EXPECT_EQ(db->Query("SELECT CONCAT(table_name, ' ', table_priv) FROM mysql.tables_priv WHERE user = "
                        "'order_reader' AND db = DATABASE() ORDER BY 1"),
              (Lines{"customer_order Insert", "v_customer_orders Select"}));
    // Role membership belongs to the whole server and not to a database, so this query has no
    // filter on the scratch database.
    EXPECT_EQ(
        db->Query("SELECT COUNT(*) FROM mysql.roles_mapping WHERE user = '" + login + "' AND role = 'order_reader'"),
        (Lines{"1"}));
    EXPECT_NE(db->Execute(enter + "UPDATE customer SET credit_limit = -1;", true).exitCode, 0);
    EXPECT_NE(db->Execute(enter + "DELETE FROM customer;", true).exitCode, 0);
    db->LeaveScratch();
}

// The names of an index's columns in their order, from RDB$INDEX_SEGMENTS.
std::string FirebirdSegments(const std::string& index) {
    // Returns a subquery in parentheses for use inside a larger statement. The argument is put in
    // as SQL and not as a quoted name, so callers pass a column of their outer query, such as
    // c.RDB$INDEX_NAME. The inner select sorts by position before LIST joins the names, giving for
    // example LINE_NO,ORDER_ID. Where the outer index name is NULL no segment matches and the
    // result is NULL.
    return "(SELECT CAST(LIST(TRIM(s.RDB$FIELD_NAME), ',') AS VARCHAR(200)) FROM (SELECT RDB$FIELD_NAME FROM "
           "RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = " +
           index + " ORDER BY RDB$FIELD_POSITION) s)";
}

// Goes the same way through Firebird's RDB$ tables. Unquoted names are stored there in upper case,
// hence the capitals in the expected lines, and the names are trimmed because the catalogue pads
// them with blanks.
TEST(FirebirdCreateScript, RunsTwiceAndBuildsTheModel) {
    const auto db = MakeFirebirdClient();
    if (!db) {
        GTEST_SKIP() << "no Firebird server";
    }
    const std::string login = FactsFromEnvironment("ZENTARO_TEST_FIREBIRD").at("user");
    // The opening text is not kept, as this test sends its later statements without it.
    CreateOrderModel(*db, 520, "ZENTARO_TEST_FIREBIRD");
    ASSERT_FALSE(HasFatalFailure());

    // A view has its compiled query in RDB$VIEW_BLR, so testing that for NULL leaves the tables
    // only.
    EXPECT_EQ(db->Query("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND "
                        "RDB$VIEW_BLR IS NULL ORDER BY 1"),
              (Lines{"CATEGORY", "CUSTOMER", "CUSTOMER_ORDER", "ORDER_LINE", "PRODUCT"}));
    // Name, type (8 integer, 37 varchar, 16 numeric, 12 date), length or precision, scale, not null,
    // default, domain, identity.
    const auto columns = [&](const std::string& table) {
        // Firebird stores a scale as a negative number, so 0 minus it gives 2 for two decimal
        // places. A column declared without a domain gets one made by the server whose name begins
        // with RDB$, and this shows as "-". The default is taken from the column first and from
        // its domain after that.
        return db->Query(
            "SELECT TRIM(r.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE || ' ' || COALESCE(f.RDB$CHARACTER_LENGTH, "
            "f.RDB$FIELD_PRECISION, 0) || ' ' || (0 - f.RDB$FIELD_SCALE) || ' ' || COALESCE(r.RDB$NULL_FLAG, 0) || "
            "' ' || COALESCE(CAST(COALESCE(r.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) AS VARCHAR(80)), '-') || ' ' "
            "|| IIF(r.RDB$FIELD_SOURCE STARTING WITH 'RDB$', '-', TRIM(r.RDB$FIELD_SOURCE)) || ' ' || "
            "COALESCE(r.RDB$IDENTITY_TYPE, '-') FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
            "r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = '" +
            table + "' ORDER BY r.RDB$FIELD_POSITION");
    };
    // CREDIT_LIMIT reads as type 16, precision 12, scale 2, nullable, DEFAULT 0 taken from the
    // domain AMOUNT, and no identity. The closing 1 of CUSTOMER_ID is the identity type of a
    // column GENERATED BY DEFAULT, which still accepts a value given by an insert.
    EXPECT_EQ(columns("CUSTOMER"), (Lines{"CUSTOMER_ID 8 0 0 1 - - 1", "NAME 37 80 0 1 - - -", "EMAIL 37 120 0 0 - - -",
                                          "CREDIT_LIMIT 16 12 2 0 DEFAULT 0 AMOUNT -"}));
    // ORDER_ID is an integer key like CUSTOMER_ID but ends in "-": it is no identity, so inserts
    // must supply its value.
    EXPECT_EQ(columns("CUSTOMER_ORDER"),
              (Lines{"ORDER_ID 8 0 0 1 - - -", "ORDER_NO 37 20 0 1 - - -", "ORDER_DATE 12 0 0 1 - - -",
                     "CREATED_BY 37 40 0 0 - - -", "CUSTOMER_ID 8 0 0 1 - - -"}));
    EXPECT_EQ(db->Query("SELECT f.RDB$FIELD_TYPE || ' ' || f.RDB$FIELD_PRECISION || ' ' || (0 - f.RDB$FIELD_SCALE) "
                        "|| ' ' || CAST(f.RDB$DEFAULT_SOURCE AS VARCHAR(80)) || ' ' || CAST(f.RDB$VALIDATION_SOURCE "
                        "AS VARCHAR(80)) FROM RDB$FIELDS f WHERE f.RDB$FIELD_NAME = 'AMOUNT'"),
              (Lines{"16 12 2 DEFAULT 0 CHECK (VALUE >= 0)"}));
    // Constraints with their columns; one without a name given as "-".
    const auto constraints = [&](const std::string& table) {
        // Firebird names a constraint INTEG_ and a number when the script gives it no name; that
        // number is the server's choice, so "-" stands for it. NOT NULL is left out, as it would
        // add a line for each such column. A check has no index and therefore no columns to list,
        // which COALESCE turns into "-".
        return db->Query(
            "SELECT IIF(c.RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '-', "
            "TRIM(c.RDB$CONSTRAINT_NAME)) || ' ' || TRIM(c.RDB$CONSTRAINT_TYPE) || ' ' || "
            "COALESCE(" +
            FirebirdSegments("c.RDB$INDEX_NAME") +
            ", '-') FROM RDB$RELATION_CONSTRAINTS c WHERE c.RDB$RELATION_NAME = '" + table +
            "' AND c.RDB$CONSTRAINT_TYPE <> 'NOT NULL' ORDER BY 1");
    };
    EXPECT_EQ(constraints("PRODUCT"),
              (Lines{"AK_PRODUCT_CODE UNIQUE CODE", "FK_PRODUCT_CATEGORY FOREIGN KEY CATEGORY_ID",
                     "PK_PRODUCT PRIMARY KEY PRODUCT_ID"}));
    EXPECT_EQ(constraints("ORDER_LINE"),
              (Lines{"CK_ORDER_LINE_QUANTITY CHECK -", "FK_ORDER_LINE_CUSTOMER_ORDER FOREIGN KEY ORDER_ID",
                     "FK_ORDER_LINE_PRODUCT FOREIGN KEY PRODUCT_CODE", "PK_ORDER_LINE PRIMARY KEY LINE_NO,ORDER_ID"}));
    // The unique constraint on EMAIL is the one without a name, so it shows as "-" and sorts
    // first.
    EXPECT_EQ(constraints("CUSTOMER"), (Lines{"- UNIQUE EMAIL", "PK_CUSTOMER PRIMARY KEY CUSTOMER_ID"}));
    // The indexes of no constraint: name, unique, descending, columns.
    EXPECT_EQ(db->Query("SELECT TRIM(i.RDB$INDEX_NAME) || ' ' || COALESCE(i.RDB$UNIQUE_FLAG, 0) || ' ' || "
                        "COALESCE(i.RDB$INDEX_TYPE, 0) || ' ' || " +
                        FirebirdSegments("i.RDB$INDEX_NAME") +
                        " FROM RDB$INDICES i WHERE i.RDB$RELATION_NAME = 'CUSTOMER_ORDER' AND NOT EXISTS (SELECT 1 "
                        "FROM RDB$RELATION_CONSTRAINTS c WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME) ORDER BY 1"),
              (Lines{"IX_CUSTOMER_ORDER_CUSTOMER 0 1 CUSTOMER_ID,ORDER_DATE", "UX_CUSTOMER_ORDER_NO 1 0 ORDER_NO"}));
    // RDB$REF_CONSTRAINTS leads from the foreign key to the primary or unique constraint it refers
    // to, and the index of that constraint gives the parent's columns. In this way PRODUCT(CODE)
    // proves that the reference goes to the alternate key.
    const auto foreignKeys = [&](const std::string& table) {
        return db->Query("SELECT TRIM(k.RDB$CONSTRAINT_NAME) || ' ' || " + FirebirdSegments("k.RDB$INDEX_NAME") +
                         " || '>' || TRIM(u.RDB$RELATION_NAME) || '(' || " + FirebirdSegments("u.RDB$INDEX_NAME") +
                         " || ') ' || TRIM(r.RDB$DELETE_RULE) || ' ' || TRIM(r.RDB$UPDATE_RULE) FROM "
                         "RDB$RELATION_CONSTRAINTS k JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = "
                         "k.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS u ON u.RDB$CONSTRAINT_NAME = "
                         "r.RDB$CONST_NAME_UQ WHERE k.RDB$RELATION_NAME = '" +
                         table + "' ORDER BY 1");
    };
    // The other two servers show RESTRICT in these places. Firebird's foreign key syntax has no
    // RESTRICT action, and NO ACTION is expected instead.
    EXPECT_EQ(foreignKeys("ORDER_LINE"),
              (Lines{"FK_ORDER_LINE_CUSTOMER_ORDER ORDER_ID>CUSTOMER_ORDER(ORDER_ID) CASCADE NO ACTION",
                     "FK_ORDER_LINE_PRODUCT PRODUCT_CODE>PRODUCT(CODE) NO ACTION NO ACTION"}));
    EXPECT_EQ(foreignKeys("PRODUCT"),
              (Lines{"FK_PRODUCT_CATEGORY CATEGORY_ID>CATEGORY(CATEGORY_ID) SET NULL NO ACTION"}));
    EXPECT_EQ(foreignKeys("CATEGORY"),
              (Lines{"FK_CATEGORY_CATEGORY PARENT_CATEGORY_ID>CATEGORY(CATEGORY_ID) NO ACTION NO ACTION"}));
    EXPECT_EQ(foreignKeys("CUSTOMER_ORDER"),
              (Lines{"FK_CUSTOMER_ORDER_CUSTOMER CUSTOMER_ID>CUSTOMER(CUSTOMER_ID) NO ACTION NO ACTION"}));
    // Two rows make three lines, because the table's description holds a line break.
    EXPECT_EQ(db->Query("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(200)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                        "'CUSTOMER' UNION ALL SELECT CAST(RDB$DESCRIPTION AS VARCHAR(200)) FROM RDB$RELATION_FIELDS "
                        "WHERE RDB$RELATION_NAME = 'CUSTOMER' AND RDB$FIELD_NAME = 'NAME'"),
              (Lines{"The customer's account.", "Kept for ten years.", "The customer's full name"}));
    // Type 1 is a trigger that fires before an insert. The filter on the system flag keeps out the
    // triggers with which Firebird carries out the model's check constraints.
    EXPECT_EQ(db->Query("SELECT TRIM(RDB$TRIGGER_NAME) || ' ' || TRIM(RDB$RELATION_NAME) || ' ' || RDB$TRIGGER_TYPE "
                        "FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"),
              (Lines{"TRG_CUSTOMER_ORDER_CREATED_BY CUSTOMER_ORDER 1"}));
    // Firebird records membership in a role as privilege M on a relation with the role's name, so
    // the condition looks for the role on both sides. The login's row is expected last, which
    // holds for a login that sorts after ORDER_READER and is spelled as the server stores it.
    EXPECT_EQ(db->Query("SELECT TRIM(RDB$USER) || ' ' || TRIM(RDB$RELATION_NAME) || ' ' || TRIM(RDB$PRIVILEGE) FROM "
                        "RDB$USER_PRIVILEGES WHERE RDB$USER = 'ORDER_READER' OR RDB$RELATION_NAME = 'ORDER_READER' "
                        "ORDER BY 1"),
              (Lines{"ORDER_READER CUSTOMER_ORDER I", "ORDER_READER V_CUSTOMER_ORDERS S", login + " ORDER_READER M"}));

    // The identity, the trigger, the view, the procedure and the checks at work.
    const ProgramResult rows = db->Execute(kOrderRows, true);
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    EXPECT_EQ(db->Query("SELECT customer_id || ' ' || credit_limit FROM customer"), (Lines{"1 0.00"}));
    EXPECT_EQ(db->Query("SELECT created_by FROM customer_order"), (Lines{"trigger"}));
    EXPECT_EQ(db->Query("SELECT order_no || ' ' || customer_name FROM v_customer_orders"), (Lines{"A1 Ann"}));
    // The procedure returns its count as an output column, order_count, and is read with a select.
    EXPECT_EQ(db->Query("SELECT order_count FROM customer_order_count(1)"), (Lines{"1"}));
    EXPECT_NE(db->Execute("UPDATE customer SET credit_limit = -1;", true).exitCode, 0);
    EXPECT_NE(db->Execute("DELETE FROM customer;", true).exitCode, 0);
    db->LeaveScratch();
}

// The sample model and the order model, whose credit limit is of a dictionary type with a default and
// a check, with dictionary types as domains and without: the columns are of the domain, or of its base
// type with the default and a check that names the column, whether the type's check says %value% or
// the domain's own word VALUE (as a domain read from a database says it).
TEST(PostgresCreateScript, TheSampleAndOrderModelsRunThereWithDictionaryTypesAsDomainsOrNot) {
    // Four runs of the order model come out of this, two settings times two checks, and one run of
    // the sample model for each setting. Every run has a scratch place of its own, so a domain
    // left by one setting cannot serve the next.
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    for (const bool domains : {true, false}) {
        SCOPED_TRACE(domains ? "dictionary types as domains" : "dictionary types as their base types");
        // The same choice goes into the generation of both models; the option is the only one this
        // test sets.
        const auto choose = [domains](GenerationChoices& c) { c.SetOption(GenerationBox::DictAsDomain, domains); };
        ShippedProject sample(500);
        ASSERT_TRUE(LoadFromFile(sample.model, SourceFolder() / "data/samples/sample.dm2"));
        RunTwice(*db, db->EnterScratch(), GenerateCreateScript(sample.model, choose));
        EXPECT_EQ(db->Query("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"),
                  (Lines{"4"}));
        db->LeaveScratch();

        // The second text has VALUE twice, as the word for the checked value and inside a string
        // literal. Without domains the check has to name credit_limit, because VALUE has a meaning
        // only inside a domain.
        for (const char* check : {"%value% >= 0", "VALUE >= 0 AND 'VALUE' <> ''"}) {
            SCOPED_TRACE(check);
            ShippedProject order(500);
            BuildOrderModel(order, FactsFromEnvironment("ZENTARO_TEST_PG").at("user"));
            // Changed after the model is built and before the script is generated, since the
            // script is made from the model as it then stands.
            order.model.DictTypes.FindByName("amount")->CHECK = check;
            const std::string enter = db->EnterScratch();
            RunTwice(*db, enter, GenerateCreateScript(order.model, choose));
            // The type's name alone tells the two settings apart: the domain's name, or the base
            // type with its precision and scale.
            EXPECT_EQ(db->Query("SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
                                "'customer'::regclass AND attname = 'credit_limit'"),
                      (Lines{domains ? "amount" : "numeric(12,2)"}));
            ASSERT_EQ(db->Execute(enter + kOrderRows, true).exitCode, 0);
            EXPECT_EQ(db->Query("SELECT credit_limit FROM customer"), (Lines{"0.00"}));
            // Whichever way the check was written, it must still refuse a negative limit; a check
            // lost on the way from type to column would let this update through.
            EXPECT_NE(db->Execute(enter + "UPDATE customer SET credit_limit = -1;", true).exitCode, 0);
            db->LeaveScratch();
        }
    }
}

// Tables related as users draw them, each relationship added through the model's key migration: in
// groups of five, A identifies B, B identifies C and A is C's parent too (a diamond), A identifies D,
// and D and B are parents of E (two parents sharing a grandparent); each group's C is the parent of
// the next group's A. Every key that reaches a table by two paths is one column there.
void BuildDiamonds(ShippedProject& p, int tableCount) {
    const int32_t integer = TypeByPhysicalName(p.model, "integer");
    // Pointers to the entities are kept while more entities are added, which relies on the model
    // keeping each entity at a fixed address.
    std::vector<TEntita*> tables;
    for (int t = 0; t < tableCount; ++t) {
        TEntita& table = p.build.Entity("t" + std::to_string(t));
        p.build.Key(table, "t" + std::to_string(t) + "_id", integer).NOTNULL = true;
        p.build.Attribute(table, "label", TypeByPhysicalName(p.model, "varchar")).LENGTH = 20;
        tables.push_back(&table);
    }
    // Takes table numbers and does nothing when the child lies beyond the last table. Testing the
    // child is enough, because every call below gives the parent a lower number than the child.
    const auto relate = [&](int parent, int child, uint8_t type) {
        if (child < tableCount) {
            AddRelation(p.model, tables[parent]->ID, tables[child]->ID, type);
        }
    };
    // The order matters for the diamond. In the first group t0 identifies t1 and t1 identifies t2,
    // so t0_id has already reached t2 when the direct relationship from t0 to t2 is added, and the
    // migration must use the column that is there.
    for (int a = 0; a < tableCount; a += 5) {
        relate(a, a + 1, TRelace::kIdentifying);
        relate(a + 1, a + 2, TRelace::kIdentifying);
        relate(a, a + 2, TRelace::kNonIdentifying);
        relate(a, a + 3, TRelace::kIdentifying);
        relate(a + 3, a + 4, TRelace::kNonIdentifying);
        relate(a + 1, a + 4, TRelace::kNonIdentifying);
        // Links this group's C to the next group's A. With ten tables the second group starts at 5
        // and its child would be table 10, which relate drops, so the last group has one
        // relationship fewer.
        if (a + 2 < tableCount) {
            relate(a + 2, a + 5, TRelace::kNonIdentifying);
        }
    }
}

TEST(PostgresCreateScript, KeysReachingTablesByTwoPathsRunWithStopOnError) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    // For 10 tables the query must answer "9 13", as 10 / 5 * 7 - 1 is 13; for 1000 tables it must
    // answer "999 1399". The large model also puts a long script through the client with
    // stop-on-error.
    for (const int tables : {10, 1000}) {
        SCOPED_TRACE(std::to_string(tables) + " tables");
        ShippedProject p(500);
        BuildDiamonds(p, tables);
        const std::string enter = db->EnterScratch();
        RunTwice(*db, enter, GenerateCreateScript(p.model));
        // Every table but the first is a child; seven relationships a group, the last group's C is no parent.
        EXPECT_EQ(db->Query("SELECT count(*) || ' ' || sum(c) FROM (SELECT count(*) AS c FROM pg_constraint WHERE "
                            "contype = 'f' AND connamespace = current_schema()::regnamespace GROUP BY conrelid) f"),
                  (Lines{std::to_string(tables - 1) + " " + std::to_string(tables / 5 * 7 - 1)}));
        db->LeaveScratch();
        // Asked after leaving, to show that the tables went away together with the scratch schema,
        // even a thousand of them.
        EXPECT_TRUE(db->ScratchTables().empty()) << "the tables outlived their schema";
    }
}

// Names PostgreSQL takes shortened to 63 bytes: a table of 70 bytes, a column of 64 and an index of
// 66, next to an accented table whose made key and foreign key names are cut to whole characters.
// The script is written with a warning for each long name, runs twice (its drops name the tables as
// its creates do), and the catalogue holds each name as its warning says.
TEST(PostgresCreateScript, NamesOverTheLimitRunShortenedAsTheWarningsSay) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    ShippedProject p(500);
    // The byte E8 is one accented letter in code page 1250 and takes two bytes in UTF-8. The name
    // is therefore 62 bytes long and stays whole, but "pk_" in front makes it 65: only 30 letters
    // fit, and 3 + 60 is exactly the limit of 63.
    TEntita& parent = p.build.Entity(std::string(31, '\xE8'));
    parent.PKCONSTRAINT = "pk_%tablename%";
    const TAtribut& parentKey = KeyColumnOfType(p, parent, "id", "integer");
    TEntita& child = p.build.Entity(std::string(70, 't'));
    child.PKCONSTRAINT = "pk_%tablename%";
    // Sixty letters and "_key" make 64 bytes, one too many, so the column should arrive ending in
    // "_ke".
    const TAtribut& childKey = KeyColumnOfType(p, child, std::string(60, 'c') + "_key", "integer");
    p.build.Index(child, std::string(66, 'i'), {&childKey});
    TRelace& relation = p.build.Relation(parent, child, TRelace::kNonIdentifying);
    // With both table names put in, the constraint's name is far over the limit. The cut falls
    // inside the parent's name, so neither the second underscore nor the child's name is left in
    // what the server holds.
    relation.FKCONSTRAINT = "fk_%parenttablename%_%childtablename%";
    p.build.ForeignKey(child, parentKey, relation);
    const CreateScript script = GenerateCreateScript(p.model);
    // Builds the whole line of the log, with the length before the cut and the name after it, so
    // that a search for it checks both at once.
    const auto warned = [&](const std::string& what, int bytes, const std::string& shortened) {
        return "Warning: " + what + " is " + std::to_string(bytes) +
               " bytes long; PostgreSQL 15 takes at most 63 and shortens it to \"" + shortened + "\".\n";
    };
    // The warnings quote each name as the model has it, in full, even where they mention the table
    // of a column or an index.
    EXPECT_NE(script.log.find(warned("Table name \"" + child.TABLENAME + "\"", 70, std::string(63, 't'))),
              std::string::npos)
        << script.log;
    EXPECT_NE(script.log.find(warned("Column name \"" + childKey.COLNAME + "\" of table \"" + child.TABLENAME + "\"",
                                     64, std::string(60, 'c') + "_ke")),
              std::string::npos)
        << script.log;
    EXPECT_NE(script.log.find(warned("Index name \"" + std::string(66, 'i') + "\" of table \"" + child.TABLENAME + "\"",
                                     66, std::string(63, 'i'))),
              std::string::npos)
        << script.log;
    const std::string enter = db->EnterScratch();
    RunTwice(*db, enter, script);
    const std::string accented = cp1250::ToUtf8(parent.TABLENAME);
    // Tables and indexes share pg_class, so the two primary key indexes are listed as well.
    // Collation "C" sorts by bytes, which puts the accented names behind those in plain letters
    // whatever the database's own collation is.
    EXPECT_EQ(db->Query("SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace AND relkind "
                        "IN ('r', 'i') ORDER BY relname::text COLLATE \"C\""),
              (Lines{std::string(63, 'i'), "pk_" + std::string(60, 't'),
                     "pk_" + cp1250::ToUtf8(std::string(30, '\xE8')), std::string(63, 't'), accented}));
    // The table is looked up by its 63 letters, the name it really has. The column id is the key
    // that came over from the parent.
    EXPECT_EQ(db->Query("SELECT attname FROM pg_attribute WHERE attrelid = '" + std::string(63, 't') +
                        "'::regclass AND attnum > 0 ORDER BY attnum"),
              (Lines{std::string(60, 'c') + "_ke", "id"}));
    // The foreign key's name is cut after 30 whole letters, in the same way as the accented
    // table's key name.
    EXPECT_EQ(db->Query("SELECT conname FROM pg_constraint WHERE contype = 'f' AND connamespace = "
                        "current_schema()::regnamespace"),
              (Lines{"fk_" + cp1250::ToUtf8(std::string(30, '\xE8'))}));
    db->LeaveScratch();
}

// One server for the tests with hostile names: the database id that the model is made for, the
// environment variable with the server's facts, and the function that makes its client.
struct HostileServer {
    int32_t databaseId;
    const char* facts;
    std::unique_ptr<ServerClient> (*make)();
};

// The tests use db and login without declaring them; both come from the ServerTest base, which is
// set up for the server given as the parameter.
class HostileNamesScript : public ServerTest<HostileServer> {};

// Names that would break the script or drop the canary table when written raw: the script runs
// twice, the canary keeps its row and the catalogue holds exactly the model's names.
TEST_P(HostileNamesScript, RunsTwiceKeepsTheCanaryAndMakesExactlyTheNames) {
    // The canary table is made inside the scratch place before the script runs, so that a name
    // breaking out of its quotes would find something to destroy. The login goes into the model
    // and again into the comparison, because the expected names depend on it.
    ShippedProject p(GetParam().databaseId);
    BuildHostileModel(p, login);
    const CreateScript script = GenerateCreateScript(p.model);
    const std::string enter = db->EnterScratch();
    MakeCanary(*db, enter);
    RunTwice(*db, enter, script);
    ExpectHostileCatalogue(*db, GetParam().databaseId, login, false);
    db->LeaveScratch();
}

// A zero byte ends the line for psql and isql-fb, so a literal holding one would be closed by the
// next text's quote; a line break in a name comes out of the script changed. Such a model is
// refused at generation, and nothing of it reaches the server: the canary keeps its row.
TEST_P(HostileNamesScript, AZeroByteInATextOrAControlCharacterInANameIsRefusedAndTheCanaryStays) {
    // A case is a change to a sound order model and a piece of the message with which the
    // generator must refuse the result.
    struct Case {
        const char* what;
        std::function<void(TProjekt&)> spoil;
        const char* refusal;
    };
    // Looks the table up by its present name each time. A case that renames the table therefore
    // cannot use this lookup, or the column lookup built on it, after the renaming.
    const auto customer = [](TProjekt& m) -> TEntita& { return *m.Entities.FindByName("customer"); };
    const auto column = [&](TProjekt& m, const char* name) -> TAtribut& {
        // The owner is compared as well as the name, because a migrated key such as customer_id
        // occurs in more than one table. A column that is not found raises logic_error, which the
        // handler for runtime_error below does not take for a refusal.
        for (TAtribut* a : m.Attributes.Items()) {
            if (a->ENTITYID == customer(m).ID && a->COLNAME == name) {
                return *a;
            }
        }
        throw std::logic_error("no such column");
    };
    // The length 2 has to be given, since a string made from the bare literal would end at the
    // zero byte and hold only "x". The next text begins with a semicolon and a DROP, which would
    // become a statement if the quoting slipped by one.
    const Case cases[] = {
        {"a zero byte in a table's description",
         [&](TProjekt& m) {
             customer(m).DESCRIPTION = {std::string("x\0", 2)};
             column(m, "name").DESCRIPTION = "; DROP TABLE zt_victim; --";
         },
         "it holds a zero byte"},
        {"a line feed in a table's name", [&](TProjekt& m) { customer(m).TABLENAME = "TAa\nDROP TABLE zt_victim; --"; },
         "control character"},
        {"a carriage return in a column's name",
         [&](TProjekt& m) { column(m, "email").COLNAME = "mail\r\nDROP TABLE zt_victim; --"; }, "control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(GetParam().databaseId);
        BuildOrderModel(p, login);
        c.spoil(p.model);
        const std::string enter = db->EnterScratch();
        MakeCanary(*db, enter);
        std::string refusal;
        // Generation happens while the argument for Execute is being built, so a refusal is thrown
        // before anything is sent. If nothing is thrown, refusal stays empty and the script does
        // run, without stop-on-error, so that a DROP hidden in it gets its chance and the checks
        // below notice.
        try {
            db->Execute(enter + GenerateCreateScript(p.model).text, false);
        } catch (const std::runtime_error& e) {
            refusal = e.what();
        }
        // Asked before the message is compared, and with an expectation that does not end the
        // test, so a case reports both a lost canary and a wrong refusal.
        EXPECT_EQ(db->Query("SELECT COUNT(*) FROM zt_victim"), (Lines{"1"})) << "the canary table or its row is gone";
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
        db->LeaveScratch();
    }
}

// One server for the test with labelled code. The field codeNames holds the query that lists the
// names, and made is its expected answer, in the order in which the query sorts.
struct CodeServer {
    int32_t databaseId;
    const char* facts;
    std::unique_ptr<ServerClient> (*make)();
    const char* codeNames;  // the names of the scratch place's views, triggers and routines, sorted
    Lines made;             // what the order model's texts make
};

class LabelledCodeScript : public ServerTest<CodeServer> {};

// The order model's trigger, view and procedure labelled apart from the names their texts make, the
// role granted the view and the procedure: the script drops and grants each by the name its text
// makes, so it runs twice, and the database holds each once by that name.
TEST_P(LabelledCodeScript, DropsAndGrantsEachByTheNameItsTextMakesAndRunsTwice) {
    // The labels are changed after the model is complete and before the script is generated. The
    // grant refers to the procedure by its ID, so it does not carry a name that could differ from
    // the one in the text.
    ShippedProject p(GetParam().databaseId);
    BuildOrderModel(p, login);
    LabelCodeObjectsApart(p.model);
    for (TTrigger* code : p.model.Triggers.Items()) {
        if (code->TYPE == TTrigger::kProcedure) {
            GrantToRole(p.model, *p.model.UserRoles.FindByName("order_reader"), TUserPermiss::kObjectProcedure,
                        code->ID, false, false)
                .SetExecute(true);
        }
    }
    const CreateScript script = GenerateCreateScript(p.model);
    const std::string enter = db->EnterScratch();
    // A drop that used the label would miss the object, and the create of the second run would
    // then stop on a name already taken.
    RunTwice(*db, enter, script);
    EXPECT_EQ(db->Query(GetParam().codeNames), GetParam().made);
    db->LeaveScratch();
}

// The queries join views, triggers and routines with UNION ALL, so an object made twice would be
// listed twice. PostgreSQL has one name more, fill_created_by, the function its trigger calls.
// Triggers that a server makes for its own constraints are filtered out: by tgisinternal in
// PostgreSQL, and by RDB$CHECK_CONSTRAINTS in Firebird.
INSTANTIATE_TEST_SUITE_P(
    Servers, LabelledCodeScript,
    ::testing::Values(
        CodeServer{500,
                   "ZENTARO_TEST_PG",
                   &MakePostgresClient,
                   "SELECT n FROM (SELECT viewname::text AS n FROM pg_views WHERE schemaname = current_schema() UNION "
                   "ALL SELECT t.tgname::text FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE NOT "
                   "t.tgisinternal AND c.relnamespace = current_schema()::regnamespace UNION ALL SELECT proname::text "
                   "FROM pg_proc WHERE pronamespace = current_schema()::regnamespace) k ORDER BY n COLLATE \"C\"",
                   {"customer_order_count", "fill_created_by", "trg_customer_order_created_by", "v_customer_orders"}},
        CodeServer{410,
                   "ZENTARO_TEST_MARIADB",
                   &MakeMariaDbClient,
                   "SELECT n FROM (SELECT table_name AS n FROM information_schema.views WHERE table_schema = "
                   "DATABASE() UNION ALL SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = "
                   "DATABASE() UNION ALL SELECT routine_name FROM information_schema.routines WHERE routine_schema = "
                   "DATABASE()) k ORDER BY n",
                   {"customer_order_count", "trg_customer_order_created_by", "v_customer_orders"}},
        CodeServer{520,
                   "ZENTARO_TEST_FIREBIRD",
                   &MakeFirebirdClient,
                   "SELECT TRIM(n) FROM (SELECT RDB$RELATION_NAME AS n FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                   "AND RDB$VIEW_BLR IS NOT NULL UNION ALL SELECT t.RDB$TRIGGER_NAME FROM RDB$TRIGGERS t WHERE "
                   "COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM RDB$CHECK_CONSTRAINTS c WHERE "
                   "c.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME) UNION ALL SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) k ORDER BY 1",
                   {"CUSTOMER_ORDER_COUNT", "TRG_CUSTOMER_ORDER_CREATED_BY", "V_CUSTOMER_ORDERS"}}),
    ServerCaseName());

// Both tests of the fixture run on each of the three servers, which makes six cases. Each id has
// to go with the client of the same server, because the id decides in which dialect the script is
// written.
INSTANTIATE_TEST_SUITE_P(Servers, HostileNamesScript,
                         ::testing::Values(HostileServer{500, "ZENTARO_TEST_PG", &MakePostgresClient},
                                           HostileServer{410, "ZENTARO_TEST_MARIADB", &MakeMariaDbClient},
                                           HostileServer{520, "ZENTARO_TEST_FIREBIRD", &MakeFirebirdClient}),
                         ServerCaseName());

}  // namespace
}  // namespace zentaro::testing
