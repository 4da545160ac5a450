/*
 * Runs generated alter scripts on PostgreSQL, MariaDB and Firebird servers and looks at the
 * database they leave. A test builds an old model, takes a second one from it with ReadBack,
 * changes one or both, and lets AlterRun write the script between them; the old model's create
 * script then fills a scratch place and the alter script runs over it. The parameterised tests
 * draw client, catalogue reader and queries from a Server entry, and several compare the altered
 * catalogue with the one the new model's own create script makes. The plain tests below them cover
 * one server's peculiarities and skip when it is absent. Checks have to come before LeaveScratch,
 * and a second place is entered after the first is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "AlterPair.h"
#include "generator/databases/support/CreateScript.h"
#include "generator/databases/support/HostileCatalogue.h"
#include "model/common/Cp1250.h"
#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "project/definitions/ttyp_sady.h"
#include "project/editing/ModelEditing.h"
#include "support/ClientProgram.h"
#include "support/ServerClients.h"
#include "support/ServerTest.h"
#include "support/project/HostileModel.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

// Parents come before children: the product needs category 1, and the order line names product P1.
// Order 1 is not made here, so these rows go in after kOrderRows. The names are the old model's;
// the tests look for the same values, such as 'Tools', 9.50 and 3, under the new ones.
constexpr const char* kAlterRows =
    "INSERT INTO category (category_id, name) VALUES (1, 'Tools');\n"
    "INSERT INTO product (product_id, code, name, category_id, price) VALUES (1, 'P1', 'Hammer', 1, 9.50);\n"
    "INSERT INTO order_line (line_no, quantity, product_code, order_id) VALUES (1, 3, 'P1', 1);\n"
    "INSERT INTO audit_entry (audit_id) VALUES (1);\n";

// The catalogue of the scratch place as sorted lines: tables, columns (type, nullability, default; not
// their position), keys and checks with their names and columns, indexes, foreign keys with their
// rules, views and triggers with the server's text of them, domains. Comments are left out.
Lines PostgresSnapshot(ServerClient& db) {
    // Each line opens with its kind, so a view and a table of one name stay apart. The coalesce
    // calls matter because || with a null gives null, which would lose the whole line. Dropped
    // columns stay in pg_attribute and are filtered out, or an altered table would differ from a
    // fresh one. Constraints with conrelid 0 belong to domains, which the last query reads, and
    // internal triggers are the server's own for foreign keys.
    const char* const queries[] = {
        "SELECT 'table ' || table_name FROM information_schema.tables WHERE table_schema = current_schema() AND "
        "table_type = 'BASE TABLE'",
        "SELECT 'column ' || c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) || ' ' || "
        "a.attnotnull || ' ' || coalesce(pg_get_expr(d.adbin, d.adrelid), '-') FROM pg_attribute a JOIN pg_class c ON "
        "c.oid = a.attrelid LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE "
        "c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped",
        "SELECT 'constraint ' || conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) FROM "
        "pg_constraint WHERE connamespace = current_schema()::regnamespace AND conrelid <> 0",
        "SELECT 'index ' || indexname || ' ' || indexdef FROM pg_indexes WHERE schemaname = current_schema()",
        "SELECT 'view ' || viewname || ' ' || definition FROM pg_views WHERE schemaname = current_schema()",
        "SELECT 'trigger ' || tgrelid::regclass || ' ' || tgname || ' ' || pg_get_triggerdef(t.oid) FROM pg_trigger t "
        "JOIN pg_class c ON c.oid = t.tgrelid WHERE NOT tgisinternal AND c.relnamespace = "
        "current_schema()::regnamespace",
        "SELECT 'domain ' || t.typname || ' ' || format_type(t.typbasetype, t.typtypmod) || ' ' || "
        "coalesce(t.typdefault, '-') || ' ' || coalesce(pg_get_constraintdef(c.oid), '-') FROM pg_type t LEFT JOIN "
        "pg_constraint c ON c.contypid = t.oid WHERE t.typtype = 'd' AND t.typnamespace = "
        "current_schema()::regnamespace"};
    // The parts are gathered in one list, so two databases compare with a single == and one call
    // of Difference.
    Lines all;
    for (const char* query : queries) {
        const Lines part = db.Query(query);
        all.insert(all.end(), part.begin(), part.end());
    }
    // The queries have no ORDER BY, so the server may give rows in different orders for equal
    // catalogues. Difference also needs sorted input for std::set_difference.
    std::sort(all.begin(), all.end());
    return all;
}

// The MariaDB counterpart of PostgresSnapshot, with the catalogue reached through
// information_schema and limited to the current database by DATABASE(). Its lines are compared
// with lines of the same function, so their form need not match the other servers'.
Lines MariaDbSnapshot(ServerClient& db) {
    // CONCAT gives null when one argument is null, so a missing default or collation is written as
    // '-'. Columns are limited to base tables because information_schema.columns lists those of
    // views too. An index gives one line per column with its place: an index on (a, b) yields a
    // line with 1 and a, and another with 2 and b, so a changed order of columns shows.
    const char* const queries[] = {
        "SELECT CONCAT('table ', table_name) FROM information_schema.tables WHERE table_schema = DATABASE() AND "
        "table_type = 'BASE TABLE'",
        "SELECT CONCAT('column ', table_name, '.', column_name, ' ', column_type, ' ', is_nullable, ' ', "
        "IFNULL(column_default, '-')) FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name "
        "IN "
        "(SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND table_type = 'BASE "
        "TABLE')",
        "SELECT CONCAT('index ', table_name, ' ', index_name, ' ', seq_in_index, ' ', column_name, ' ', non_unique, ' "
        "', "
        "IFNULL(collation, '-')) FROM information_schema.statistics WHERE table_schema = DATABASE()",
        "SELECT CONCAT('constraint ', table_name, ' ', constraint_name, ' ', constraint_type) FROM "
        "information_schema.table_constraints WHERE constraint_schema = DATABASE()",
        "SELECT CONCAT('fk ', k.table_name, ' ', k.constraint_name, ' ', k.column_name, ' ', k.referenced_table_name, "
        "' ', k.referenced_column_name, ' ', r.update_rule, ' ', r.delete_rule) FROM "
        "information_schema.key_column_usage "
        "k JOIN information_schema.referential_constraints r ON r.constraint_schema = k.constraint_schema AND "
        "r.constraint_name = k.constraint_name WHERE k.table_schema = DATABASE()",
        "SELECT CONCAT('check ', table_name, ' ', constraint_name, ' ', check_clause) FROM "
        "information_schema.check_constraints WHERE constraint_schema = DATABASE()",
        "SELECT CONCAT('view ', table_name, ' ', view_definition) FROM information_schema.views WHERE table_schema = "
        "DATABASE()",
        "SELECT CONCAT('trigger ', trigger_name, ' ', event_object_table, ' ', action_timing, ' ', event_manipulation, "
        "' ', action_statement) FROM information_schema.triggers WHERE trigger_schema = DATABASE()"};
    Lines all;
    for (const char* query : queries) {
        const Lines part = db.Query(query);
        all.insert(all.end(), part.begin(), part.end());
    }
    // Sorted for the same reason as the PostgreSQL lines: equal catalogues must give equal
    // vectors, whatever order the rows arrive in.
    std::sort(all.begin(), all.end());
    return all;
}

// The columns of an index in their order, from RDB$INDEX_SEGMENTS.
std::string FirebirdSegments(const std::string& index) {
    // The argument is an SQL expression such as c.RDB$INDEX_NAME, not a name in quotes, so the
    // subquery follows the row of the outer query. The inner select sorts before LIST joins: a key
    // on (A, B) gives "A,B", one on (B, A) gives "B,A". TRIM takes off the padding of the
    // catalogue's fixed-length names, and '-' stands where there is no index, as for a check,
    // since a null would swallow the whole line.
    return "COALESCE((SELECT CAST(LIST(TRIM(s.RDB$FIELD_NAME), ',') AS VARCHAR(300)) FROM (SELECT RDB$FIELD_NAME "
           "FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = " +
           index + " ORDER BY RDB$FIELD_POSITION) s), '-')";
}

// A text blob of the catalogue on one line.
std::string FirebirdText(const std::string& blob) {
    // The argument is again an SQL expression. Carriage returns vanish and line feeds become
    // blanks, so "a\r\nb" and "a\nb" both read "a b" and a result line holds one object. The cast
    // turns the blob into a string of up to 4000 characters, and a null blob reads '-'.
    return "COALESCE(REPLACE(REPLACE(CAST(" + blob +
           " AS VARCHAR(4000)), ASCII_CHAR(13), ''), ASCII_CHAR(10), ' '), '-')";
}

// The names Firebird makes (INTEG_n, RDB$n) are left out, as they count every constraint ever made;
// the texts compare with their runs of blanks as one (the create script's line ends differ).
Lines FirebirdSnapshot(ServerClient& db) {
    // RDB$RELATIONS holds tables and views alike; a view has its compiled query in RDB$VIEW_BLR, a
    // table has null there. The view query further down asks for the opposite.
    const std::string userTables = "RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL";
    // Names that the server numbers are replaced by '-' or filtered, so the fact is compared and
    // not the number. NOT NULL constraints are skipped because the column line carries the null
    // flag. A check is kept as one trigger for insert and one for update; type 1, before insert,
    // gives it a single line. Indexes and triggers that serve a constraint are left to the
    // constraint queries. Scale is stored negative, so NUMERIC(10,2) with -2 reads as 2.
    const std::string queries[] = {
        "SELECT 'table ' || TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE " + userTables,
        "SELECT 'column ' || TRIM(r.RDB$RELATION_NAME) || '.' || TRIM(r.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE || "
        "' ' || COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, 0) || ' ' || (0 - f.RDB$FIELD_SCALE) || ' ' || "
        "COALESCE(r.RDB$NULL_FLAG, 0) || ' ' || " +
            FirebirdText("COALESCE(r.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE)") +
            " || ' ' || IIF(r.RDB$FIELD_SOURCE STARTING WITH 'RDB$', '-', TRIM(r.RDB$FIELD_SOURCE)) || ' ' || "
            "COALESCE(r.RDB$IDENTITY_TYPE, '-') FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
            "r.RDB$FIELD_SOURCE JOIN RDB$RELATIONS t ON t.RDB$RELATION_NAME = r.RDB$RELATION_NAME WHERE "
            "t.RDB$SYSTEM_FLAG = 0 AND t.RDB$VIEW_BLR IS NULL",
        "SELECT 'constraint ' || TRIM(c.RDB$RELATION_NAME) || ' ' || IIF(c.RDB$CONSTRAINT_NAME STARTING WITH "
        "'INTEG_', '-', TRIM(c.RDB$CONSTRAINT_NAME)) || ' ' || TRIM(c.RDB$CONSTRAINT_TYPE) || ' ' || " +
            FirebirdSegments("c.RDB$INDEX_NAME") +
            " FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$RELATIONS t ON t.RDB$RELATION_NAME = c.RDB$RELATION_NAME WHERE "
            "t.RDB$SYSTEM_FLAG = 0 AND c.RDB$CONSTRAINT_TYPE <> 'NOT NULL'",
        "SELECT 'fk ' || TRIM(k.RDB$RELATION_NAME) || ' ' || TRIM(k.RDB$CONSTRAINT_NAME) || ' ' || " +
            FirebirdSegments("k.RDB$INDEX_NAME") + " || '>' || TRIM(u.RDB$RELATION_NAME) || '(' || " +
            FirebirdSegments("u.RDB$INDEX_NAME") +
            " || ') ' || TRIM(r.RDB$DELETE_RULE) || ' ' || TRIM(r.RDB$UPDATE_RULE) FROM RDB$RELATION_CONSTRAINTS k "
            "JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = k.RDB$CONSTRAINT_NAME JOIN "
            "RDB$RELATION_CONSTRAINTS u ON u.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ",
        "SELECT 'check ' || TRIM(c.RDB$CONSTRAINT_NAME) || ' ' || " + FirebirdText("t.RDB$TRIGGER_SOURCE") +
            " FROM RDB$CHECK_CONSTRAINTS c JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = c.RDB$TRIGGER_NAME WHERE "
            "t.RDB$TRIGGER_TYPE = 1 AND c.RDB$CONSTRAINT_NAME NOT STARTING WITH 'INTEG_'",
        "SELECT 'index ' || TRIM(i.RDB$RELATION_NAME) || ' ' || TRIM(i.RDB$INDEX_NAME) || ' ' || "
        "COALESCE(i.RDB$UNIQUE_FLAG, 0) || ' ' || COALESCE(i.RDB$INDEX_TYPE, 0) || ' ' || " +
            FirebirdSegments("i.RDB$INDEX_NAME") +
            " FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
            "RDB$RELATION_CONSTRAINTS c WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)",
        "SELECT 'view ' || TRIM(RDB$RELATION_NAME) || ' ' || " + FirebirdText("RDB$VIEW_SOURCE") +
            " FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT NULL",
        "SELECT 'trigger ' || TRIM(t.RDB$TRIGGER_NAME) || ' ' || TRIM(t.RDB$RELATION_NAME) || ' ' || "
        "t.RDB$TRIGGER_TYPE || ' ' || " +
            FirebirdText("t.RDB$TRIGGER_SOURCE") +
            " FROM RDB$TRIGGERS t WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
            "RDB$CHECK_CONSTRAINTS c WHERE c.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME)",
        "SELECT 'procedure ' || TRIM(RDB$PROCEDURE_NAME) || ' ' || " + FirebirdText("RDB$PROCEDURE_SOURCE") +
            " FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
        "SELECT 'domain ' || TRIM(RDB$FIELD_NAME) || ' ' || RDB$FIELD_TYPE || ' ' || COALESCE(RDB$FIELD_PRECISION, 0) "
        "|| ' ' || (0 - RDB$FIELD_SCALE) || ' ' || " +
            FirebirdText("RDB$DEFAULT_SOURCE") + " || ' ' || " + FirebirdText("RDB$VALIDATION_SOURCE") +
            " FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"};
    Lines all;
    for (const std::string& query : queries) {
        // The line is taken by value because it is shortened in place before it is stored.
        for (std::string line : db.Query(query)) {
            // std::unique drops a character only when it and the one before are both blanks: "a
            // b" becomes "a b", while the double letter in "address" stays. It merely moves the
            // kept characters forward, so erase has to cut off the tail.
            line.erase(std::unique(line.begin(), line.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                       line.end());
            all.push_back(line);
        }
    }
    // Sorting waits until the blanks are collapsed, as the collapse can change how two lines
    // compare.
    std::sort(all.begin(), all.end());
    return all;
}

// The lines only one of two sorted snapshots holds, marked "-" (first) and "+" (second).
std::string Difference(const Lines& first, const Lines& second) {
    // Both inputs must be sorted by the plain order of std::string, as the snapshots are. For {a,
    // b} against {b, c} the result is "- a" and "+ c"; equal snapshots give an empty text.
    // Repeated lines count: one held twice on the left and once on the right is reported once.
    Lines only;
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(only));
    std::string text;
    for (const std::string& line : only) {
        text += "- " + line + "\n";
    }
    // Without this the second pass would append to the first side's lines and print them again
    // with a "+".
    only.clear();
    std::set_difference(second.begin(), second.end(), first.begin(), first.end(), std::back_inserter(only));
    for (const std::string& line : only) {
        text += "+ " + line + "\n";
    }
    return text;
}

// What a parameterised test needs to know of one server. The entries stand at
// INSTANTIATE_TEST_SUITE_P below; a further server needs an entry there, a snapshot function, and
// a look at the places that branch on databaseId.
struct Server {
    // Selects the shipped project the models are built on. The entries below pair 500 with
    // PostgreSQL, 410 with MariaDB and 520 with Firebird, and the tests compare against these
    // numbers where a server differs.
    int32_t databaseId;
    // The name of an environment variable. The plain tests give the same names to
    // FactsFromEnvironment and read the "user" fact from it.
    const char* facts;
    // Makes the client, which the caller then owns. The plain tests call the same makers and take
    // an empty pointer as "no server" and skip.
    std::unique_ptr<ServerClient> (*make)();
    // Has to return its lines sorted, since the tests compare two results with == and pass them on
    // to Difference.
    Lines (*snapshot)(ServerClient& db);
    // Must give exactly one row of the form "orders | the number", whatever the server, as one
    // expected value serves all entries.
    const char* comments;  // customer_order's comment and its column order_no's, on one line
    // The renamed view's test reuses this text with the table's name replaced by the view's, so
    // the name may stand here only where the object is meant.
    const char* rights;    // order_reader's rights on product_category, "INSERT,SELECT"
};

// Adds nothing to ServerTest, which supplies the db and login the tests use. The type of its own
// gives the suite its name and binds the parameter to Server.
class ServerAlterScript : public ServerTest<Server> {};

// A made by its create script with rows in every table, then altered to B: the script runs without
// an error, the rows keep their values, the changed rule acts and the new key refuses a duplicate.
TEST_P(ServerAlterScript, AltersTheOldDatabaseIntoTheNewModelKeepingItsRows) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, login);
    // The create script is written from the old model while that is the only one. Later changes go
    // to b, so p.model stays the description of the database the alter script starts from.
    const CreateScript create = GenerateCreateScript(p.model);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    // The script is generated and checked before a scratch place is entered, so a generator error
    // ends the test with nothing made on the server. The streamed message is evaluated only on
    // failure, so errors[0] is not read from an empty list.
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    // The text returned here goes in front of each script this test runs in the place; the second
    // place below has a text of its own.
    const std::string enter = db->EnterScratch();
    // The rows go in between the two scripts, so the alter script meets filled tables. On empty
    // ones a table rebuilt without its rows would pass unnoticed.
    ProgramResult result = db->Execute(enter + create.text + kOrderRows + kAlterRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(enter + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;

    // The queries use the new names, full_name and product_category, so a value coming back shows
    // both that the rename took place and that the data came along.
    EXPECT_EQ(db->Query("SELECT full_name FROM customer"), Lines{"Ann"});
    EXPECT_EQ(db->Query("SELECT name FROM product_category"), Lines{"Tools"});
    EXPECT_EQ(db->Query("SELECT price FROM product"), Lines{"9.50"});
    EXPECT_EQ(db->Query("SELECT quantity FROM order_line"), Lines{"3"});
    EXPECT_EQ(db->Query("SELECT status FROM customer_order"), Lines{"new"});
    // The row has a free category_id, 2, and repeats only the name 'Tools'. The primary key
    // therefore has no ground to refuse it, and the failure must come from the key on the name.
    EXPECT_NE(
        db->Execute(enter + "INSERT INTO product_category (category_id, name) VALUES (2, 'Tools');\n", true).exitCode,
        0)
        << "the new alternate key refuses a duplicate";
    // The order lines go first so that no line still names the product when the category's
    // deletion reaches it. The category is then deleted without touching product, and the count of
    // 0 below can only come from the cascade.
    result =
        db->Execute(enter + "DELETE FROM order_line;\nDELETE FROM product_category WHERE category_id = 1;\n", true);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(db->Query("SELECT COUNT(*) FROM product"), Lines{"0"}) << "deleting the category cascades";
    // Taken while the place still exists. The rows deleted above don't matter, as a snapshot reads
    // the catalogue and no table contents.
    const Lines altered = GetParam().snapshot(*db);
    db->LeaveScratch();

    // The same place made afresh by B's create script holds the same catalogue.
    const std::string again = db->EnterScratch();
    // Runs under the text of the second place; the first one's text belongs to a place already
    // left.
    result = db->Execute(again + GenerateCreateScript(*b).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Lines made = GetParam().snapshot(*db);
    db->LeaveScratch();
    // Compared inside EXPECT_TRUE and not with EXPECT_EQ, so a failure prints just the differing
    // lines and not two whole catalogues.
    EXPECT_TRUE(altered == made) << Difference(altered, made);
    // Two empty snapshots would be equal too, so the comparison above proves nothing unless the
    // queries find something. SameText is used because Firebird holds unquoted names in upper
    // case, giving "table SHIPMENT" where PostgreSQL gives "table shipment".
    EXPECT_TRUE(std::any_of(made.begin(), made.end(), [](const std::string& line) {
        return cp1250::SameText(line, "table shipment");
    })) << "the snapshot reads the place";
    // A floor, not an exact count, since the number of lines differs by server. It catches a
    // snapshot in which most of the queries return nothing.
    EXPECT_GT(made.size(), 40u);
}

// B with every table, type and code object deleted is the old side of B: the script builds B whole.
TEST_P(ServerAlterScript, BuildsTheNewModelFromAnEmptyOne) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, login);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    // The empty side is derived from b itself, so whatever is not removed below is equal in both
    // models and gives the script nothing to do.
    std::unique_ptr<TProjekt> empty = ReadBack(*b);
    // Takes the first entity until none is left. The list shrinks with each deletion, so stepping
    // an index through it would pass over entities.
    while (empty->Entities.Count() > 0) {
        DeleteEntity(*empty, empty->Entities.GetItem(0)->ID);
    }
    empty->DictTypes.Clear();
    // Views and procedures live in this list beside the triggers, as the lookups of
    // v_customer_orders and customer_order_count show, so clearing it removes the code objects of
    // all three kinds.
    empty->Triggers.Clear();
    AlterRun run(*empty, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    // Both scripts run as one: what the emptied model still creates has to exist first, because
    // the alter script treats it as present on the old side and does not make it.
    ProgramResult result = db->Execute(enter + GenerateCreateScript(*empty).text + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    const Lines altered = GetParam().snapshot(*db);
    db->LeaveScratch();
    const std::string again = db->EnterScratch();
    result = db->Execute(again + GenerateCreateScript(*b).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Lines made = GetParam().snapshot(*db);
    db->LeaveScratch();
    // The two ways to the same model, by alteration from nothing and by direct creation, must
    // agree in each catalogue line.
    EXPECT_TRUE(altered == made) << Difference(altered, made);
}

// B's code texts (views, procedures, triggers, text objects) written without their closing ";", as a
// user may type them: built from an empty model and made by its create script, the scripts run.
TEST_P(ServerAlterScript, BuildsCodeWhoseTextsEndInNoSemicolon) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, login);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    // A sequence as a text object, its text ending in a line comment; on PostgreSQL a function too.
    std::vector<std::pair<int32_t, const char*>> texts = {{2, "CREATE SEQUENCE zt_unterminated -- a sequence"}};
    // Both added texts end in a line comment. A terminator put straight after such a text, on the
    // same line, would become part of the comment, and the statement would run on into the next
    // one.
    if (GetParam().databaseId == 500) {
        texts.emplace_back(3, "CREATE OR REPLACE FUNCTION zt_one() RETURNS integer LANGUAGE sql AS 'SELECT 1' -- one");
    }
    // The name is made from the type, zt_text2 and zt_text3, so the two objects don't collide in
    // the model.
    for (const auto& [type, text] : texts) {
        TTextObject& object = *b->TextObjects.AddNew();
        object.NAME = "zt_text" + std::to_string(type);
        object.TYPE = type;
        object.SOURCE = SplitLines(text);
    }
    // The lexicon comes from the model's own database, so WithoutClosingSemicolon reads comments
    // and quoted text by that server's rules.
    const SqlLexicon lexicon = DefinitionLexicon(b->TypeSet());
    int unterminated = 0;
    // Rewrites one source in place. The joined text has to be a named variable: kept is a view
    // that may point into it, and it must live until SplitLines has made its own strings.
    const auto cut = [&](std::vector<std::string>& source) {
        const std::string text = JoinLines(source);
        const std::string_view kept = WithoutClosingSemicolon(text, lexicon);
        // Compared with the trimmed text, so blanks at the end don't count as a cut. "SELECT 1;"
        // is kept as "SELECT 1", which differs and adds one; a text with no closing semicolon adds
        // nothing.
        unterminated += kept != TrimBlanks(text) ? 1 : 0;
        source = SplitLines(kept);
    };
    for (TTrigger* code : b->Triggers.Items()) {
        cut(code->SOURCE);
    }
    for (TTextObject* text : b->TextObjects.Items()) {
        cut(text->SOURCE);
    }
    // The other databases' texts end as their scripts end them, in no ";".
    if (GetParam().databaseId == 500) {
        // Makes sure the PostgreSQL run really tests something: if the model's texts had no
        // semicolon to lose, the scripts below would run without touching the case.
        ASSERT_GT(unterminated, 1);
    }
    // Read from b after the cut, so both sides hold the same shortened texts before the lists are
    // emptied.
    std::unique_ptr<TProjekt> empty = ReadBack(*b);
    while (empty->Entities.Count() > 0) {
        DeleteEntity(*empty, empty->Entities.GetItem(0)->ID);
    }
    empty->DictTypes.Clear();
    empty->Triggers.Clear();
    // The text objects are emptied here as well, so the alter script has to create the sequence,
    // and on PostgreSQL the function, from their unterminated texts.
    empty->TextObjects.Clear();
    AlterRun run(*empty, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + GenerateCreateScript(*empty).text + alter, true);
    // EXPECT and not ASSERT, so the create script below is still tried when the alter script
    // fails. The two join the texts on their own paths and can fail apart.
    EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    db->LeaveScratch();
    const std::string again = db->EnterScratch();
    const std::string created = GenerateCreateScript(*b).text;
    result = db->Execute(again + created, true);
    EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << created;
    db->LeaveScratch();
}

// Between two models of hostile names: the script runs, the canary keeps its row, the catalogue holds
// exactly the new model's names and is the one B's create script makes.
TEST_P(ServerAlterScript, AltersBetweenModelsOfHostileNames) {
    // The hostile model takes the place of the order model here, and ChangeHostileModel that of
    // ChangeToAlterNew; the rest follows the first test, with a canary table standing beside the
    // model's.
    ShippedProject p(GetParam().databaseId);
    BuildHostileModel(p, login);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeHostileModel(*b);
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    // Made before the scripts run, so that it is there to be hit if a name breaks out of its
    // quotes in either of them.
    MakeCanary(*db, enter);
    ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(enter + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    // Looks at the altered place alone. The freshly created one is covered by the snapshot
    // comparison at the end.
    ExpectHostileCatalogue(*db, GetParam().databaseId, login, true);
    const Lines altered = GetParam().snapshot(*db);
    db->LeaveScratch();

    const std::string again = db->EnterScratch();
    // The second place needs its own canary, since the snapshot lists that table too; without it
    // the comparison would report the canary as a difference.
    MakeCanary(*db, again);
    result = db->Execute(again + GenerateCreateScript(*b).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Lines made = GetParam().snapshot(*db);
    db->LeaveScratch();
    EXPECT_TRUE(altered == made) << Difference(altered, made);
}

// Two models that differ only in a table's comment and a column's: the script sets both.
TEST_P(ServerAlterScript, SetsTheCommentsOfACommentOnlyChange) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, login);
    // The first comments are set before ReadBack, so both models start with them and differ solely
    // in the two texts set next.
    EntityNamed(p.model, "customer_order").DESCRIPTION = {"orders"};
    AttributeNamed(p.model, "customer_order", "order_no").DESCRIPTION = CompactText("the number");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    EntityNamed(*b, "customer_order").DESCRIPTION = {"all orders"};
    // The apostrophe is there on purpose: inside an SQL literal it has to be doubled, and the
    // check below expects it back as a single one.
    AttributeNamed(*b, "customer_order", "order_no").DESCRIPTION = CompactText("the customer's number");
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Asserts the starting state, so that the later check shows a change made by the alter script
    // and not a comment the create script had already set.
    EXPECT_EQ(db->Query(GetParam().comments), Lines{"orders | the number"});
    result = db->Execute(enter + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    EXPECT_EQ(db->Query(GetParam().comments), Lines{"all orders | the customer's number"}) << alter;
    // The order's row is still there: setting comments must not cost the table its contents.
    EXPECT_EQ(db->Query("SELECT COUNT(*) FROM customer_order"), Lines{"1"});
    db->LeaveScratch();
}

// A table renamed in place keeps the rights its role holds and takes the one it gains, also where the
// database keeps rights by the table's name, which then holds none under its old name.
TEST_P(ServerAlterScript, ARenamedTableKeepsItsRightsAndTakesItsNewOnes) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, login);
    const TUserRole& reader = *p.model.UserRoles.FindByName("order_reader");
    // The right is given in the old model before ReadBack, so both sides carry it. Insert is added
    // to the new model alone, which makes the expected "INSERT,SELECT" prove two things: the old
    // right survived the rename, and the new one was granted.
    GrantToRole(p.model, reader, TUserPermiss::kObjectEntity, EntityNamed(p.model, "category").ID, true, false);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    TEntita& category = EntityNamed(*b, "category");
    // The entity keeps its ID while both its names change. That ID is what marks this as one
    // renamed table and not as a table dropped and another created.
    category.NAME = category.TABLENAME = "product_category";
    for (TUserPermiss* permission : b->UserPermiss.Items()) {
        // The ID is read together with the object type, since a permission can also refer to other
        // kinds of object, such as the view in the next test.
        if (permission->OBJECTTYPE == TUserPermiss::kObjectEntity && permission->OBJECTID == category.ID) {
            permission->SetInsert(true);
        }
    }
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows + kAlterRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(enter + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    // Asked under the new name. A script that lost the old right would give "INSERT", one that
    // forgot the new right "SELECT".
    EXPECT_EQ(db->Query(GetParam().rights), Lines{"INSERT,SELECT"}) << alter;
    EXPECT_EQ(db->Query("SELECT name FROM product_category"), Lines{"Tools"});
    // MariaDB keeps table rights in mysql.tables_priv as rows keyed by name. Renaming a table does
    // not move them, so the script must deal with them itself, and this query looks for leftovers.
    if (GetParam().databaseId == 410) {
        // Rights kept by name would pass to a new table of the old name.
        EXPECT_EQ(db->Query("SELECT COUNT(*) FROM mysql.tables_priv WHERE Db = DATABASE() AND Table_name = 'category'"),
                  Lines{"0"})
            << alter;
    }
    db->LeaveScratch();
}

// A view renamed keeps the right its role holds on it under its new name.
TEST_P(ServerAlterScript, ARenamedViewKeepsItsRights) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, login);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    // A view is renamed by its label in the Triggers list; its rights are left as ReadBack carried
    // them over, so the expected result is the old right alone.
    b->Triggers.FindByName("v_customer_orders")->NAME = "v_orders";
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(enter + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    // The same query of the view's rights, its name as the catalogue holds it.
    const std::string rights =
        ReplaceTextAll(GetParam().rights, "product_category", GetParam().databaseId == 520 ? "V_ORDERS" : "v_orders");
    // Firebird's query spells the table in upper case, so the replacement above has to match
    // without regard to case and put in V_ORDERS. "SELECT" alone also shows that the rename
    // granted nothing extra.
    EXPECT_EQ(db->Query(rights), Lines{"SELECT"}) << alter;
    if (GetParam().databaseId == 410) {
        // Rights kept by name would pass to a new view or table of the old name.
        EXPECT_EQ(db->Query("SELECT COUNT(*) FROM mysql.tables_priv WHERE Db = DATABASE() AND Table_name = "
                            "'v_customer_orders'"),
                  Lines{"0"})
            << alter;
    }
    db->LeaveScratch();
}

// The rights queries must give the same text on each server, right down to the comma. PostgreSQL
// sorts the names while joining them, CONCAT_WS skips the null of a missing right, and Firebird's
// 'INSERT,' brings its own comma, so a role with select alone reads "SELECT" everywhere.
// RDB$DATABASE has a single row, which makes it a handy source for a query of constants.
INSTANTIATE_TEST_SUITE_P(
    Servers, ServerAlterScript,
    ::testing::Values(
        Server{
            500, "ZENTARO_TEST_PG", &MakePostgresClient, &PostgresSnapshot,
            "SELECT obj_description('customer_order'::regclass, 'pg_class') || ' | ' || "
            "col_description('customer_order'::regclass, a.attnum) FROM pg_attribute a "
            "WHERE a.attrelid = 'customer_order'::regclass AND a.attname = 'order_no'",
            "SELECT string_agg(privilege_type, ',' ORDER BY privilege_type) FROM information_schema.role_table_grants "
            "WHERE table_name = 'product_category' AND grantee = 'order_reader'"},
        Server{410, "ZENTARO_TEST_MARIADB", &MakeMariaDbClient, &MariaDbSnapshot,
               "SELECT CONCAT(t.table_comment, ' | ', c.column_comment) FROM information_schema.tables t "
               "JOIN information_schema.columns c ON c.table_schema = t.table_schema AND c.table_name = t.table_name "
               "WHERE t.table_schema = DATABASE() AND t.table_name = 'customer_order' AND c.column_name = 'order_no'",
               "SELECT CONCAT_WS(',', IF(FIND_IN_SET('Insert', Table_priv), 'INSERT', NULL), "
               "IF(FIND_IN_SET('Select', Table_priv), 'SELECT', NULL)) FROM mysql.tables_priv "
               "WHERE Db = DATABASE() AND Table_name = 'product_category' AND User = 'order_reader'"},
        Server{520, "ZENTARO_TEST_FIREBIRD", &MakeFirebirdClient, &FirebirdSnapshot,
               "SELECT CAST(r.RDB$DESCRIPTION AS VARCHAR(200)) || ' | ' || CAST(f.RDB$DESCRIPTION AS VARCHAR(200)) "
               "FROM RDB$RELATIONS r JOIN RDB$RELATION_FIELDS f ON f.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
               "WHERE r.RDB$RELATION_NAME = 'CUSTOMER_ORDER' AND f.RDB$FIELD_NAME = 'ORDER_NO'",
               "SELECT IIF(EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES p WHERE p.RDB$PRIVILEGE = 'I' AND "
               "p.RDB$RELATION_NAME = 'PRODUCT_CATEGORY' AND p.RDB$USER = 'ORDER_READER'), 'INSERT,', '') || "
               "IIF(EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES p WHERE p.RDB$PRIVILEGE = 'S' AND "
               "p.RDB$RELATION_NAME = 'PRODUCT_CATEGORY' AND p.RDB$USER = 'ORDER_READER'), 'SELECT', '') "
               "FROM RDB$DATABASE"}),
    ServerCaseName());

// A table changes while both models keep a procedure whose text says CREATE FUNCTION alone, and the
// new model keeps apart the function the old model's trigger text made: the script replaces both
// where they stand, and the trigger acts after it.
TEST(PostgresAlterScript, RemakesRoutinesTheDatabaseHoldsWhateverTheirTextsSay) {
    // The plain tests have no fixture, so they make the client themselves and skip without one. A
    // skip keeps a machine without the server from reporting failures.
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    ShippedProject p(500);
    BuildAlterOld(p, FactsFromEnvironment("ZENTARO_TEST_PG").at("user"));
    TTrigger* count = static_cast<TTrigger*>(p.model.Triggers.FindByName("customer_order_count"));
    // A static_cast of a null pointer stays null, so checking after the cast still catches a name
    // that was not found.
    ASSERT_NE(count, nullptr);
    // Set before ReadBack, so both models hold the same text. PostgreSQL refuses a plain CREATE
    // FUNCTION when a function of that name and arguments exists, so the script can't just run
    // this text over the database.
    count->SOURCE = {"CREATE FUNCTION %PROCEDURENAME%(p_customer integer) RETURNS bigint AS $$",
                     "  SELECT count(*) FROM customer_order WHERE customer_id = p_customer;", "$$ LANGUAGE sql;"};
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    // The changed length gives the script a table to alter, which is the situation the kept
    // routines have to come through.
    AttributeNamed(*b, "customer", "name").LENGTH = 120;
    TTrigger* trigger = static_cast<TTrigger*>(b->Triggers.FindByName("trg_customer_order_created_by"));
    ASSERT_NE(trigger, nullptr);
    // The trigger now merely calls the function; its text no longer creates it. The function moves
    // to the procedure added next.
    trigger->SOURCE = {
        "CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename% FOR EACH ROW EXECUTE FUNCTION "
        "fill_created_by();"};
    // The list makes and keeps the object; the reference is just for filling it in.
    TTrigger& function = *b->Triggers.AddNew();
    function.NAME = "fill_created_by";
    function.TYPE = TTrigger::kProcedure;
    function.ENABLED = true;
    // The body writes 'altered', so the value in a new row tells which body the server holds.
    function.SOURCE = {"CREATE FUNCTION fill_created_by() RETURNS trigger AS $$",
                       "BEGIN",
                       "  NEW.created_by := 'altered';",
                       "  RETURN NEW;",
                       "END;",
                       "$$ LANGUAGE plpgsql;"};
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(enter + alter, true);
    EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    // The insert leaves created_by out, so its value has to come from the trigger. Customer and
    // date are taken from an existing row, which satisfies the reference to customer without
    // knowing its ID here.
    result = db->Execute(enter +
                             "INSERT INTO customer_order (order_id, order_no, customer_id, order_date) "
                             "SELECT 99, 'N99', customer_id, order_date FROM customer_order LIMIT 1;\n",
                         true);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(db->Query("SELECT created_by FROM customer_order WHERE order_id = 99"), Lines{"altered"});
    db->LeaveScratch();
}

// A routine both models keep, written in the many ways a user writes it, while a table changes: the
// script makes it again over the one the database holds, a new result or argument list included, and
// the server runs it to the end (stopping at the first error).
TEST(PostgresAlterScript, RemakesAKeptRoutineHoweverItsTextIsWritten) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    // The spellings below are put together from this body and the head, so cases of the same
    // routine differ just in the opening words, the comment or the quoting.
    const std::string body =
        " AS $$ SELECT count(*) FROM customer_order WHERE customer_id = p_customer $$ LANGUAGE sql;";
    const std::string head = "customer_order_count(p_customer integer) RETURNS bigint";
    const std::string count = "CREATE FUNCTION " + head + body;
    // Same arguments, another result. CREATE OR REPLACE can't change a function's result type in
    // PostgreSQL, so the script must drop the held function first.
    const std::string asInt =
        "CREATE FUNCTION customer_order_count(p_customer integer) RETURNS integer AS $$ SELECT "
        "count(*)::integer FROM customer_order WHERE customer_id = p_customer $$ LANGUAGE sql;";
    const std::string lineComment = "-- orders of a customer\n\n";
    const std::string blockComment = "/* orders\n   of a customer */\n";
    // A procedure needs other drop words than a function. Its update sets order_no to itself, so
    // it is a valid body that would change nothing.
    const std::string procedure =
        "CREATE PROCEDURE customer_order_count(p_customer integer) LANGUAGE sql AS $$ "
        "UPDATE customer_order SET order_no = order_no WHERE customer_id = p_customer $$;";
    // The form of the check query's lines: the kind of routine, its arguments, its result. Here
    // that is a function, "p_customer integer" and bigint.
    const std::string bigint = "f p_customer integer bigint";
    // One change of the routine: its text in the old model, its text in the new one, and the
    // catalogue line expected in the end.
    struct Case {
        std::string old;
        std::string made;
        std::string held;  // the routines of the name the database holds afterwards
    };
    // The first cases keep the text and vary its spelling, the middle ones change the result. The
    // case with a bigint argument is different: PostgreSQL treats another argument list as another
    // function, so without a drop of the old one both would remain and the query would return two
    // lines.
    const std::vector<Case> cases{
        {count, count, bigint},
        {lineComment + count, lineComment + count, bigint},
        {blockComment + count, blockComment + count, bigint},
        {"create  function " + head + body, "create  function " + head + body, bigint},
        {"CREATE FUNCTION \"customer_order_count\"(p_customer integer) RETURNS bigint" + body,
         "CREATE FUNCTION \"customer_order_count\"(p_customer integer) RETURNS bigint" + body, bigint},
        {"CREATE OR REPLACE FUNCTION " + head + body, "CREATE OR REPLACE FUNCTION " + head + body, bigint},
        {count, asInt, "f p_customer integer integer"},
        {lineComment + count, lineComment + asInt, "f p_customer integer integer"},
        {blockComment + count, blockComment + asInt, "f p_customer integer integer"},
        {count,
         "CREATE FUNCTION customer_order_count(p_customer bigint) RETURNS integer AS $$ SELECT 7 $$ LANGUAGE sql;",
         "f p_customer bigint integer"},
        {procedure, procedure, "p IN p_customer integer void"},
        {blockComment + procedure, blockComment + procedure, "p IN p_customer integer void"},
    };
    // Each case builds its own models and scratch place, so nothing a case made can help or hinder
    // the next. The trace names the pair of texts in a failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old + "\n  ->\n" + c.made);
        ShippedProject p(500);
        BuildAlterOld(p, FactsFromEnvironment("ZENTARO_TEST_PG").at("user"));
        TTrigger* routine = static_cast<TTrigger*>(p.model.Triggers.FindByName("customer_order_count"));
        ASSERT_NE(routine, nullptr);
        routine->SOURCE = SplitLines(c.old);
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        AttributeNamed(*b, "customer", "name").LENGTH = 120;
        static_cast<TTrigger*>(b->Triggers.FindByName("customer_order_count"))->SOURCE = SplitLines(c.made);
        AlterRun run(p.model, *b);
        const std::string alter = run.Run();
        ASSERT_TRUE(run.errors.empty()) << run.errors[0];

        const std::string enter = db->EnterScratch();
        ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows, true);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        result = db->Execute(enter + alter, true);
        EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
        // Returns one line per routine of that name, so the comparison with a single line fails on
        // a wrong result type as well as on an old overload left behind.
        EXPECT_EQ(db->Query("SELECT prokind::text || ' ' || pg_get_function_identity_arguments(oid) || ' ' || "
                            "prorettype::regtype::text FROM pg_proc WHERE proname = 'customer_order_count'"),
                  Lines{c.held});
        db->LeaveScratch();
    }
}

// A trigger's function, kept in its trigger's text (as the database is read back) or apart as a
// procedure, by one trigger or two: the script from either form to the other, a table changing beside
// them, leaves the server one function of the new body that both triggers call.
TEST(PostgresAlterScript, KeepsATriggersFunctionWhicheverWayTheModelHoldsIt) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    // Gives the function's text with the value it writes, opening with a plain CREATE; the shape
    // helper below relies on that opening when it changes it.
    const auto function = [](const char* value) {
        return "CREATE FUNCTION fill_created_by() RETURNS trigger AS $$\nBEGIN\n  NEW.created_by := '" +
               std::string(value) + "';\n  RETURN NEW;\nEND;\n$$ LANGUAGE plpgsql;";
    };
    const auto trigger = [](const char* name, const char* event) {
        return std::string("CREATE TRIGGER ") + name + " BEFORE " + event +
               " ON customer_order FOR EACH ROW EXECUTE FUNCTION fill_created_by();";
    };
    // One way a model can hold the trigger function. A case is a pair of these, the old model's
    // form and the new one's.
    struct Form {
        bool apart;                // the function a procedure of its own, else in each trigger's text
        bool second;               // a second trigger calls it
        const char* value;         // what the function writes
        // The default lets the cases without a leading comment leave this field out.
        const char* opening = "";  // what each trigger's text opens with before its function
    };
    // The model in that form: its trigger (and a second one) and the procedure.
    const auto shape = [&](TProjekt& model, const Form& form) {
        // Works on the trigger the order model already has, and gives a second trigger, where
        // wanted, the same entity.
        TTrigger& first = *static_cast<TTrigger*>(model.Triggers.FindByName("trg_customer_order_created_by"));
        // substr(7) takes off "CREATE ", seven characters, so "CREATE FUNCTION fill…" becomes
        // "CREATE OR REPLACE FUNCTION fill…". The replace form is needed when two triggers carry
        // the text: a plain CREATE in the second would fail on the function the first has made. A
        // function kept apart leaves this text empty.
        const std::string own =
            form.apart ? "" : form.opening + std::string("CREATE OR REPLACE ") + function(form.value).substr(7) + "\n";
        first.SOURCE = SplitLines(own + trigger("trg_customer_order_created_by", "INSERT"));
        if (form.second) {
            TTrigger& second = *model.Triggers.AddNew();
            second.NAME = "trg_customer_order_touched";
            second.TYPE = TTrigger::kTrigger;
            second.ENABLED = true;
            second.ENTITYID = first.ENTITYID;
            second.SOURCE = SplitLines(own + trigger("trg_customer_order_touched", "UPDATE"));
        }
        // Kept apart, the function is made by a single object, so here its text says plain CREATE.
        if (form.apart) {
            TTrigger& procedure = *model.Triggers.AddNew();
            procedure.NAME = "fill_created_by";
            procedure.TYPE = TTrigger::kProcedure;
            procedure.ENABLED = true;
            procedure.SOURCE = SplitLines(function(form.value));
        }
    };
    // The old side writes "trigger" and the new side "altered", so a function left in its old body
    // is found out. The pairs move the function in and out of the trigger texts, keep it where it
    // is, and add cases in which the second trigger disappears.
    const std::vector<std::pair<Form, Form>> cases{
        {{false, false, "trigger"}, {true, false, "altered"}},
        {{true, false, "trigger"}, {false, false, "altered"}},
        {{false, true, "trigger"}, {true, true, "altered"}},
        {{true, true, "trigger"}, {false, true, "altered"}},
        {{true, true, "trigger"}, {true, true, "altered"}},
        {{false, true, "trigger"}, {false, true, "altered"}},
        {{true, true, "trigger"}, {false, false, "altered"}},
        {{false, true, "trigger"}, {true, false, "altered"}},
        // The texts open with a comment, the function after it.
        {{true, false, "trigger"}, {false, false, "altered", "/* fills created_by */\n"}},
        {{false, false, "trigger", "/* fills created_by */\n"}, {true, false, "altered"}},
        {{true, true, "trigger"}, {false, true, "altered", "/* fills\n   created_by */ "}},
        {{false, true, "trigger", "/* fills created_by */\n"}, {true, true, "altered"}},
        {{false, false, "trigger", "/* one */ -- two\n"}, {false, false, "altered", "/* one */ -- two\n"}},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(std::string(before.apart ? "apart" : "in the trigger") + (before.second ? ", two" : ", one") +
                     before.opening + " -> " + (after.apart ? "apart" : "in the trigger") +
                     (after.second ? ", two" : ", one") + after.opening);
        ShippedProject p(500);
        BuildAlterOld(p, FactsFromEnvironment("ZENTARO_TEST_PG").at("user"));
        // Read back before either model is shaped, so both forms start from the same triggers and
        // the same IDs.
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        shape(p.model, before);
        shape(*b, after);
        AttributeNamed(*b, "customer", "name").LENGTH = 120;
        AlterRun run(p.model, *b);
        const std::string alter = run.Run();
        ASSERT_TRUE(run.errors.empty()) << run.errors[0];

        const std::string enter = db->EnterScratch();
        ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows, true);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        result = db->Execute(enter + alter, true);
        EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
        // The insert fires the first trigger for row 99. The update then writes 'none' to the
        // other rows, which a second trigger, if there is one, overwrites with the function's
        // value.
        result = db->Execute(enter +
                                 "INSERT INTO customer_order (order_id, order_no, customer_id, order_date) "
                                 "SELECT 99, 'N99', customer_id, order_date FROM customer_order LIMIT 1;\n"
                                 "UPDATE customer_order SET created_by = 'none' WHERE order_id <> 99;\n",
                             true);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // With a second trigger the condition ends in OR TRUE and takes in all rows; a single
        // "altered" then means both triggers call the new body. With one trigger it ends in OR
        // FALSE and leaves row 99, as the others rightly hold 'none'.
        EXPECT_EQ(db->Query("SELECT DISTINCT created_by FROM customer_order WHERE order_id = 99 OR " +
                            std::string(after.second ? "TRUE" : "FALSE")),
                  Lines{"altered"});
        // A second function of the name would mean the script made the new one beside the old and
        // did not replace it.
        EXPECT_EQ(db->Query("SELECT count(*) FROM pg_proc WHERE proname = 'fill_created_by'"), Lines{"1"});
        db->LeaveScratch();
    }
}

// The trigger goes and the function its text made stays as a procedure of another result: the
// function goes in its old form first, as no routine takes another result in its place.
TEST(PostgresAlterScript, ATriggersFunctionKeptWithAnotherResultIsMadeAgain) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    // The second opening puts a comment ahead and says OR REPLACE, which is no help here:
    // PostgreSQL refuses a replacement whose result type differs.
    for (const char* create : {"CREATE FUNCTION", "-- now a count\nCREATE OR REPLACE FUNCTION"}) {
        SCOPED_TRACE(create);
        ShippedProject p(500);
        BuildAlterOld(p, FactsFromEnvironment("ZENTARO_TEST_PG").at("user"));
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        AttributeNamed(*b, "customer", "name").LENGTH = 120;
        // Removes just the trigger from the new model. In the old one its text remains the sole
        // place that made fill_created_by.
        b->Triggers.DeleteAndFree(b->Triggers.IndexOfId(b->Triggers.FindByName("trg_customer_order_created_by")->ID));
        TTrigger& procedure = *b->Triggers.AddNew();
        procedure.NAME = "fill_created_by";
        procedure.TYPE = TTrigger::kProcedure;
        procedure.ENABLED = true;
        // The old function returns trigger, this one integer, under the same name and empty
        // argument list. The two can't stand side by side, so the old one has to go before this
        // text runs.
        procedure.SOURCE =
            SplitLines(std::string(create) + " fill_created_by() RETURNS integer AS $$ SELECT 7 $$ LANGUAGE sql;");
        AlterRun run(p.model, *b);
        const std::string alter = run.Run();
        ASSERT_TRUE(run.errors.empty()) << run.errors[0];

        const std::string enter = db->EnterScratch();
        ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows, true);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        result = db->Execute(enter + alter, true);
        EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
        // One line reading "integer" shows that the old function is gone and the new one made.
        EXPECT_EQ(db->Query("SELECT prorettype::regtype::text FROM pg_proc WHERE proname = 'fill_created_by'"),
                  Lines{"integer"});
        db->LeaveScratch();
    }
}

// A routine both models keep under another label, its text naming it as before: made again over the
// one the database holds, a new result or argument list included, whether a table changes beside it
// or not.
TEST(PostgresAlterScript, RemakesARoutineKeptUnderAnotherLabel) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    const std::string count =
        "CREATE FUNCTION customer_order_count(p_customer integer) RETURNS bigint AS $$ SELECT count(*) FROM "
        "customer_order WHERE customer_id = p_customer $$ LANGUAGE sql;";
    const std::string asInt =
        "CREATE FUNCTION customer_order_count(p_customer integer) RETURNS integer AS $$ SELECT 7 $$ LANGUAGE sql;";
    const std::string byBigint =
        "CREATE FUNCTION customer_order_count(p_customer bigint) RETURNS integer AS $$ SELECT 7 $$ LANGUAGE sql;";
    // As in the test of kept routines, with a flag for whether a table changes too, since the
    // routine must be remade in both situations.
    struct Case {
        std::string old;
        std::string made;
        bool tableChanged;
        std::string held;  // the routines of the name the database holds afterwards
    };
    // The quoted and the mixed-case spellings still mean the same routine: PostgreSQL folds an
    // unquoted Customer_Order_Count to lower case, and the quoted name is already lower case. The
    // script has to see that and drop the held function where the result or arguments differ. The
    // case with equal texts changes nothing but the label.
    const std::vector<Case> cases{
        {count, asInt, false, "f p_customer integer integer"},
        {count, asInt, true, "f p_customer integer integer"},
        {count, byBigint, false, "f p_customer bigint integer"},
        {count, count, false, "f p_customer integer bigint"},
        {"/* counts */\n" + count, "-- counts\n" + asInt, false, "f p_customer integer integer"},
        // Its name spelt otherwise in the new text.
        {count, ReplaceTextAll(asInt, "customer_order_count", "\"customer_order_count\""), false,
         "f p_customer integer integer"},
        {count, ReplaceTextAll(asInt, "customer_order_count", "Customer_Order_Count"), true,
         "f p_customer integer integer"},
        {count, ReplaceTextAll(byBigint, "customer_order_count", "\"customer_order_count\""), false,
         "f p_customer bigint integer"},
        {count, ReplaceTextAll(count, "customer_order_count", "\"customer_order_count\""), false,
         "f p_customer integer bigint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old + "\n  ->\n" + c.made + (c.tableChanged ? "\n  (a table changed)" : ""));
        ShippedProject p(500);
        BuildAlterOld(p, FactsFromEnvironment("ZENTARO_TEST_PG").at("user"));
        TTrigger* routine = static_cast<TTrigger*>(p.model.Triggers.FindByName("customer_order_count"));
        ASSERT_NE(routine, nullptr);
        routine->SOURCE = SplitLines(c.old);
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        // Without this change the routine's label and text are the sole differences between the
        // models, so the script can't remake it merely as a side effect of altering a table.
        if (c.tableChanged) {
            AttributeNamed(*b, "customer", "name").LENGTH = 120;
        }
        TTrigger* kept = static_cast<TTrigger*>(b->Triggers.FindByName("customer_order_count"));
        // From here the label no longer says what the routine is called on the server; that name
        // stands in the text alone. The check below therefore still asks for customer_order_count.
        kept->NAME = "Orders of a customer";
        kept->SOURCE = SplitLines(c.made);
        AlterRun run(p.model, *b);
        const std::string alter = run.Run();
        ASSERT_TRUE(run.errors.empty()) << run.errors[0];

        const std::string enter = db->EnterScratch();
        ProgramResult result = db->Execute(enter + GenerateCreateScript(p.model).text + kOrderRows, true);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        result = db->Execute(enter + alter, true);
        EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
        EXPECT_EQ(db->Query("SELECT prokind::text || ' ' || pg_get_function_identity_arguments(oid) || ' ' || "
                            "prorettype::regtype::text FROM pg_proc WHERE proname = 'customer_order_count'"),
                  Lines{c.held})
            << alter;
        db->LeaveScratch();
    }
}

// Firebird makes the rebuilt table before the old one goes: constraint names that do not follow the
// table's name are free again by then, and the rows come along.
TEST(FirebirdAlterScript, RebuildsARenamedTableWhoseConstraintNamesStay) {
    const auto db = MakeFirebirdClient();
    if (!db) {
        GTEST_SKIP() << "no Firebird server";
    }
    ShippedProject p(520);
    BuildAlterOld(p, FactsFromEnvironment("ZENTARO_TEST_FIREBIRD").at("user"));
    TEntita& category = *p.model.Entities.FindByName("category");
    // Firebird keeps constraint names unique across the database, not per table. With a fixed name
    // the old and the new table can't both hold it, which is the clash this test sets up.
    category.PKCONSTRAINT = "pk_cat";
    // The model keeps the attributes of its tables in one list, and other tables have a column
    // "name" as well, so the entity's ID has to match too.
    for (TAtribut* a : p.model.Attributes.Items()) {
        if (a->ENTITYID == category.ID && a->NAME == "name") {
            // The check refuses an empty name, with the placeholder standing for the column. It
            // too gets a fixed constraint name.
            a->CHECK = "%colname% <> ''";
            a->CHECKCONSTRAINT = "ck_cat_name";
        }
    }
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    // Set after ReadBack and on the new model alone, so both sides carry the constraint names
    // pk_cat and ck_cat_name while the table's name differs.
    b->Entities.FindByName("category")->TABLENAME = "product_category";
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    db->EnterScratch();
    ProgramResult result = db->Execute(GenerateCreateScript(p.model).text + kOrderRows + kAlterRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(alter, true);
    EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    // Key and name are joined into one value, so a single line shows that the row arrived whole in
    // the rebuilt table.
    EXPECT_EQ(db->Query("SELECT category_id || ' ' || name FROM product_category"), Lines{"1 Tools"});
    // Both constraints must end up under their given names on the new table; a temporary name left
    // over from the rebuild would show here. ORDER BY 1 puts CK_CAT_NAME before PK_CAT. The
    // expected list needs its outer parentheses, because the macro would otherwise split it at the
    // comma.
    EXPECT_EQ(db->Query("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                        "'PRODUCT_CATEGORY' AND RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'CHECK') ORDER BY 1"),
              (Lines{"CK_CAT_NAME", "PK_CAT"}));
    // The key 2 is free, so the refusal comes from the empty name: the check acts on the rebuilt
    // table and is not merely listed.
    EXPECT_NE(db->Execute("INSERT INTO product_category (category_id, name) VALUES (2, '');\n", true).exitCode, 0);
    db->LeaveScratch();
}

}  // namespace
}  // namespace zentaro::testing
