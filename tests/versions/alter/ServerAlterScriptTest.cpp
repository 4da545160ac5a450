#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlterPair.h"
#include "generator/databases/support/CreateScript.h"
#include "project/editing/ModelEditing.h"
#include "support/ClientProgram.h"
#include "support/ServerClients.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kAlterRows =
    "INSERT INTO category (category_id, name) VALUES (1, 'Tools');\n"
    "INSERT INTO product (product_id, code, name, category_id, price) VALUES (1, 'P1', 'Hammer', 1, 9.50);\n"
    "INSERT INTO order_line (line_no, quantity, product_code, order_id) VALUES (1, 3, 'P1', 1);\n"
    "INSERT INTO audit_entry (audit_id) VALUES (1);\n";

// The catalogue of the scratch place as sorted lines: tables, columns (type, nullability, default; not
// their position), keys and checks with their names and columns, indexes, foreign keys with their
// rules, views and triggers with the server's text of them, domains. Comments are left out.
Lines PostgresSnapshot(ServerClient& db) {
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
    Lines all;
    for (const char* query : queries) {
        const Lines part = db.Query(query);
        all.insert(all.end(), part.begin(), part.end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

Lines MariaDbSnapshot(ServerClient& db) {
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
    std::sort(all.begin(), all.end());
    return all;
}

struct Server {
    int32_t databaseId;
    const char* facts;
    std::unique_ptr<ServerClient> (*make)();
    Lines (*snapshot)(ServerClient& db);
};

class ServerAlterScript : public ::testing::TestWithParam<Server> {};

// A made by its create script with rows in every table, then altered to B: the script runs without
// an error, the rows keep their values, the changed rule acts and the new key refuses a duplicate.
TEST_P(ServerAlterScript, AltersTheOldDatabaseIntoTheNewModelKeepingItsRows) {
    const auto db = GetParam().make();
    if (!db) {
        GTEST_SKIP() << "no server for " << GetParam().facts;
    }
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, FactsFromEnvironment(GetParam().facts).at("user"));
    const CreateScript create = GenerateCreateScript(p.model);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + create.text + kOrderRows + kAlterRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(enter + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;

    EXPECT_EQ(db->Query("SELECT full_name FROM customer"), Lines{"Ann"});
    EXPECT_EQ(db->Query("SELECT name FROM product_category"), Lines{"Tools"});
    EXPECT_EQ(db->Query("SELECT price FROM product"), Lines{"9.50"});
    EXPECT_EQ(db->Query("SELECT quantity FROM order_line"), Lines{"3"});
    EXPECT_EQ(db->Query("SELECT status FROM customer_order"), Lines{"new"});
    EXPECT_NE(
        db->Execute(enter + "INSERT INTO product_category (category_id, name) VALUES (2, 'Tools');\n", true).exitCode,
        0)
        << "the new alternate key refuses a duplicate";
    result =
        db->Execute(enter + "DELETE FROM order_line;\nDELETE FROM product_category WHERE category_id = 1;\n", true);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(db->Query("SELECT COUNT(*) FROM product"), Lines{"0"}) << "deleting the category cascades";
    const Lines altered = GetParam().snapshot(*db);
    db->LeaveScratch();

    // The same place made afresh by B's create script holds the same catalogue.
    const std::string again = db->EnterScratch();
    result = db->Execute(again + GenerateCreateScript(*b).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Lines made = GetParam().snapshot(*db);
    db->LeaveScratch();
    EXPECT_EQ(altered, made);
    EXPECT_NE(std::find(made.begin(), made.end(), "table shipment"), made.end()) << "the snapshot reads the place";
    EXPECT_GT(made.size(), 40u);
}

// B with every table, type and code object deleted is the old side of B: the script builds B whole.
TEST_P(ServerAlterScript, BuildsTheNewModelFromAnEmptyOne) {
    const auto db = GetParam().make();
    if (!db) {
        GTEST_SKIP() << "no server for " << GetParam().facts;
    }
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, FactsFromEnvironment(GetParam().facts).at("user"));
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    std::unique_ptr<TProjekt> empty = ReadBack(*b);
    while (empty->Entities.Count() > 0) {
        DeleteEntity(*empty, empty->Entities.GetItem(0)->ID);
    }
    empty->DictTypes.Clear();
    empty->Triggers.Clear();
    AlterRun run(*empty, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + GenerateCreateScript(*empty).text + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    const Lines altered = GetParam().snapshot(*db);
    db->LeaveScratch();
    const std::string again = db->EnterScratch();
    result = db->Execute(again + GenerateCreateScript(*b).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Lines made = GetParam().snapshot(*db);
    db->LeaveScratch();
    EXPECT_EQ(altered, made);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerAlterScript,
                         ::testing::Values(Server{500, "ZENTARO_TEST_PG", &MakePostgresClient, &PostgresSnapshot},
                                           Server{410, "ZENTARO_TEST_MARIADB", &MakeMariaDbClient, &MariaDbSnapshot}));

}  // namespace
}  // namespace zentaro::testing
