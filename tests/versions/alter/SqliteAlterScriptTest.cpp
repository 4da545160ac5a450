#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "AlterPair.h"
#include "generator/databases/support/CreateScript.h"
#include "generator/databases/support/HostileCatalogue.h"
#include "project/convert/ConversionRun.h"
#include "project/definitions/DefinitionStore.h"
#include "project/editing/ModelEditing.h"
#include "support/ServerClients.h"
#include "support/TempFolder.h"
#include "support/project/HostileModel.h"

// The SQLite alter script run by sqlite3 on new database files.
namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int32_t kSqlite = 4000;

constexpr const char* kAlterRows =
    "INSERT INTO category (category_id, name) VALUES (1, 'Tools');\n"
    "INSERT INTO product (product_id, code, name, category_id, price) VALUES (1, 'P1', 'Hammer', 1, 9.50);\n"
    "INSERT INTO order_line (line_no, quantity, product_code, order_id) VALUES (1, 3, 'P1', 1);\n"
    "INSERT INTO audit_entry (audit_id) VALUES (1);\n";

// The named checks of a CREATE TABLE text, each with the text between its parentheses.
Lines ChecksOf(const std::string& table, const std::string& sql) {
    Lines checks;
    static const std::regex check(R"((?:CONSTRAINT\s+(\w+)\s+)?CHECK\s*\()", std::regex::icase);
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), check); it != std::sregex_iterator(); ++it) {
        size_t end = static_cast<size_t>(it->position() + it->length());
        const size_t start = end;
        for (int depth = 1; end < sql.size() && depth > 0; ++end) {
            depth += sql[end] == '(' ? 1 : sql[end] == ')' ? -1 : 0;
        }
        checks.push_back("check " + table + " " + (*it)[1].str() + " " + sql.substr(start, end - 1 - start));
    }
    return checks;
}

// The catalogue as sorted lines: tables, columns (declared type, NOT NULL, default, key position),
// indexes by their own name or their origin with their columns, foreign keys with their rules,
// named checks, views and triggers by their text. Positions and the names SQLite makes are left out.
Lines Snapshot(ServerClient& db) {
    const std::string kTables = " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'";
    const std::string queries[] = {
        "SELECT 'table ' || m.name FROM sqlite_master m" + kTables,
        std::string("SELECT 'column ' || m.name || '.' || c.name || ' ' || c.type || ' ' || c.\"notnull\" || ' ' || "
                    "coalesce(c.dflt_value, '-') || ' ' || c.pk FROM sqlite_master m, pragma_table_info(m.name) c") +
            kTables,
        std::string("SELECT 'index ' || m.name || ' ' || CASE WHEN l.origin = 'c' THEN l.name ELSE l.origin END || ' "
                    "' || l.\"unique\" || ' ' || (SELECT group_concat(x.name || ':' || x.\"desc\", ',') FROM "
                    "pragma_index_xinfo(l.name) x WHERE x.key = 1) FROM sqlite_master m, pragma_index_list(m.name) l") +
            kTables,
        std::string("SELECT 'fk ' || m.name || ' ' || f.\"table\" || ' ' || f.\"from\" || '>' || f.\"to\" || ' ' || "
                    "f.on_update || ' ' || f.on_delete FROM sqlite_master m, pragma_foreign_key_list(m.name) f") +
            kTables,
        "SELECT m.type || ' ' || m.name || ' ' || m.tbl_name || ' ' || replace(m.sql, char(10), ' ') FROM "
        "sqlite_master m WHERE m.type IN ('view', 'trigger')"};
    Lines all;
    for (const std::string& query : queries) {
        const Lines part = db.Query(query);
        all.insert(all.end(), part.begin(), part.end());
    }
    for (const std::string& table : db.Query("SELECT m.name FROM sqlite_master m" + kTables)) {
        const Lines sql = db.Query(
            "SELECT replace(sql, char(10), ' ') FROM sqlite_master WHERE type = 'table' AND name = '" + table + "'");
        const Lines checks = ChecksOf(table, sql.empty() ? "" : sql[0]);
        all.insert(all.end(), checks.begin(), checks.end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

struct SqlitePair {
    SqlitePair() {
        BuildAlterOld(a, "zentaro_tester");
        b = ReadBack(a.model);
        ChangeToAlterNew(*b);
    }
    ShippedProject a{kSqlite};
    std::unique_ptr<TProjekt> b;
    TempFolder folder;
    std::unique_ptr<ServerClient> db = MakeSqliteClient(folder.Path().string());
};

// The create script of the model, and the alter script from a model of no table to it, each run by
// sqlite3 with -bail on a new file; the declared type of column item.c in both.
std::vector<std::string> DeclaredTypesOfScripts(TProjekt& model) {
    TempFolder folder;
    std::vector<std::string> declared;
    std::unique_ptr<ServerClient> db = MakeSqliteClient(folder.Path().string());
    const std::string create = GenerateCreateScript(model).text;
    ProgramResult result = db->Execute(create, true);
    EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << create;
    const Lines created = db->Query("SELECT type FROM pragma_table_info('item') WHERE name = 'c'");
    declared.push_back(created.empty() ? "<none>" : created[0]);

    std::unique_ptr<TProjekt> empty = ReadBack(model);
    while (empty->Entities.Count() > 0) {
        DeleteEntity(*empty, empty->Entities.GetItem(0)->ID);
    }
    AlterRun run(*empty, model);
    const std::string alter = run.Run();
    EXPECT_TRUE(run.errors.empty()) << (run.errors.empty() ? "" : run.errors[0]);
    db->EnterScratch();
    result = db->Execute(alter, true);
    EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    const Lines altered = db->Query("SELECT type FROM pragma_table_info('item') WHERE name = 'c'");
    declared.push_back(altered.empty() ? "<none>" : altered[0]);
    return declared;
}

// Models of other databases with the user types their readers keep, converted to SQLite: the
// conversion clears each user type and says so, and both scripts run, declaring the converted
// type. A model converted before, which kept the user type, gives the same scripts; a declared
// type kept from SQLite itself is written as it stands.
TEST(SqliteAlterScript, UserTypesOfOtherDatabasesNeverReachTheScripts) {
    struct Case {
        int32_t source;
        const char* type;
        int32_t length;
        const char* userType;
        const char* declared;  // in SQLite after the conversion
    };
    const Case cases[] = {
        {410, "INT UNSIGNED", 0, "int(5) unsigned zerofill", "BIGINT"},
        {410, "VARCHAR", 20, "varchar(20) character set latin2", "VARCHAR(20)"},
        {500, "timestamptz", 0, "timestamp(3) with time zone", "DATETIME"},
        {500, "varchar", 10, "platba_t", "VARCHAR(10)"},
        {520, "NUMERIC", 10, "COMPUTED BY (price * 2)", "NUMERIC(10,2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userType);
        ShippedProject source(c.source);
        ASSERT_TRUE(source.loaded);
        TEntita& item = source.build.Entity("item");
        KeyColumnOfType(source, item, "id", c.source == 410 ? "INT" : "INTEGER");
        ColumnOfType(source, item, "c", c.type, c.length).USERDATATYPE = c.userType;
        ttyp_sady& sqlite = source.global.Definitions().TypeSets.GetTypeSet(kSqlite);
        const std::unique_ptr<TProjekt> converted = ConvertModel(source.model, sqlite, ConversionParts{});
        TAtribut& column = AttributeNamed(*converted, "item", "c");
        EXPECT_EQ(column.USERDATATYPE, "");
        const std::string said = std::string("Attribute \"c\" of entity \"item\": the user type \"") + c.userType +
                                 "\" is cleared (SQLite 3 does not take " + source.model.TypeSet()->NAME +
                                 "'s types); its type is " + c.declared;
        EXPECT_NE(std::find(converted->MessageLines.begin(), converted->MessageLines.end(), said),
                  converted->MessageLines.end())
            << JoinLines(converted->MessageLines);
        EXPECT_EQ(DeclaredTypesOfScripts(*converted), (Lines{c.declared, c.declared}));

        column.USERDATATYPE = c.userType;  // as the previous conversion left it
        EXPECT_EQ(DeclaredTypesOfScripts(*converted), (Lines{c.declared, c.declared}));
    }

    ShippedProject own(kSqlite);
    TEntita& item = own.build.Entity("item");
    KeyColumnOfType(own, item, "id", "INTEGER");
    ColumnOfType(own, item, "c", "TEXT").USERDATATYPE = "VARCHAR(20)";
    EXPECT_EQ(DeclaredTypesOfScripts(own.model), (Lines{"VARCHAR(20)", "VARCHAR(20)"}));
}

// A made by its create script with rows in every table, then altered to B: the rows keep their
// values in the rebuilt tables too, the changed rule acts, the new key refuses a duplicate, and the
// catalogue is that of a file made by B's create script.
TEST(SqliteAlterScript, AltersTheOldDatabaseIntoTheNewModelKeepingItsRows) {
    SqlitePair pair;
    AlterRun run(pair.a.model, *pair.b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];
    for (const char* table : {"product_category", "product", "order_line"}) {
        EXPECT_NE(std::find(run.log.begin(), run.log.end(), std::string("Rebuilt, its rows copied: ") + table),
                  run.log.end())
            << table;
    }

    ServerClient& db = *pair.db;
    ProgramResult result = db.Execute(GenerateCreateScript(pair.a.model).text + kOrderRows + kAlterRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db.Execute(alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;

    EXPECT_EQ(db.Query("SELECT full_name FROM customer"), Lines{"Ann"});
    EXPECT_EQ(db.Query("SELECT category_id || ' ' || name FROM product_category"), Lines{"1 Tools"});
    EXPECT_EQ(db.Query("SELECT code || ' ' || name || ' ' || category_id || ' ' || price FROM product"),
              Lines{"P1 Hammer 1 9.5"});
    EXPECT_EQ(db.Query("SELECT quantity || ' ' || product_code FROM order_line"), Lines{"3 P1"});
    EXPECT_EQ(db.Query("SELECT status FROM customer_order"), Lines{"new"});
    EXPECT_EQ(db.Query("PRAGMA foreign_key_check"), Lines{});
    EXPECT_NE(db.Execute("INSERT INTO product_category (category_id, name) VALUES (2, 'Tools');\n", true).exitCode, 0)
        << "the new alternate key refuses a duplicate";
    result = db.Execute(
        "PRAGMA foreign_keys = ON;\nDELETE FROM order_line;\nDELETE FROM product_category WHERE category_id = 1;\n",
        true);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM product"), Lines{"0"}) << "deleting the category cascades";
    const Lines altered = Snapshot(db);

    db.EnterScratch();
    result = db.Execute(GenerateCreateScript(*pair.b).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Lines made = Snapshot(db);
    EXPECT_EQ(altered, made);
    EXPECT_NE(std::find(made.begin(), made.end(), "table shipment"), made.end()) << "the snapshot reads the file";
    EXPECT_GT(made.size(), 40u);
}

// B with every table and code object deleted is the old side of B: the script builds B whole.
TEST(SqliteAlterScript, BuildsTheNewModelFromAnEmptyOne) {
    SqlitePair pair;
    std::unique_ptr<TProjekt> empty = ReadBack(*pair.b);
    while (empty->Entities.Count() > 0) {
        DeleteEntity(*empty, empty->Entities.GetItem(0)->ID);
    }
    empty->Triggers.Clear();
    AlterRun run(*empty, *pair.b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    ProgramResult result = pair.db->Execute(alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    const Lines altered = Snapshot(*pair.db);
    pair.db->EnterScratch();
    result = pair.db->Execute(GenerateCreateScript(*pair.b).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(altered, Snapshot(*pair.db));
}

// Rows the new alternate key refuses stop the rebuild: the script ends at that statement with
// SQLite's message and the transaction leaves the file as it was, run with -bail or, as users run
// it, without (sqlite3 db < script goes on after an error: the guard leaves out every later statement).
TEST(SqliteAlterScript, AFailingStatementLeavesTheDatabaseAsItWas) {
    for (const bool bail : {true, false}) {
        SCOPED_TRACE(bail ? "with -bail" : "without -bail");
        SqlitePair pair;
        AlterRun run(pair.a.model, *pair.b);
        const std::string alter = run.Run();
        ASSERT_TRUE(run.errors.empty()) << run.errors[0];
        ServerClient& db = *pair.db;
        ProgramResult result =
            db.Execute(GenerateCreateScript(pair.a.model).text + kOrderRows + kAlterRows +
                           "INSERT INTO category (category_id, name, parent_category_id) VALUES (2, 'Tools', 1);\n",
                       true);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const Lines before = Snapshot(db);

        result = db.Execute(alter, bail);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.output.find("UNIQUE constraint failed: product_category_rebuild.name"), std::string::npos)
            << result.output;
        EXPECT_EQ(Snapshot(db), before);
        EXPECT_EQ(db.Query("SELECT COUNT(*) FROM category"), Lines{"2"});
    }
}

// A row whose foreign key points at nothing (written while keys were not enforced) stops the script
// before COMMIT, with the check's name in the message; the file stays as it was, with -bail or without.
TEST(SqliteAlterScript, ARowWithABrokenForeignKeyStopsTheScript) {
    for (const bool bail : {true, false}) {
        SCOPED_TRACE(bail ? "with -bail" : "without -bail");
        SqlitePair pair;
        AlterRun run(pair.a.model, *pair.b);
        const std::string alter = run.Run();
        ASSERT_TRUE(run.errors.empty()) << run.errors[0];
        ServerClient& db = *pair.db;
        ProgramResult result = db.Execute(GenerateCreateScript(pair.a.model).text + kOrderRows + kAlterRows +
                                              "PRAGMA foreign_keys = OFF;\n"
                                              "INSERT INTO order_line (line_no, quantity, product_code, order_id) "
                                              "VALUES (2, 1, 'none', 1);\n",
                                          true);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const Lines before = Snapshot(db);

        result = db.Execute(alter, bail);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.output.find("rows whose foreign key points at nothing"), std::string::npos) << result.output;
        EXPECT_EQ(Snapshot(db), before);
        EXPECT_EQ(db.Query("SELECT count(*) FROM order_line"), Lines{"2"});
    }
}

TEST(SqliteAlterScript, AltersBetweenModelsOfHostileNames) {
    ShippedProject p(kSqlite);
    BuildHostileModel(p);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeHostileModel(*b);
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    TempFolder folder;
    const auto db = MakeSqliteClient(folder.Path().string());
    MakeCanary(*db, "");
    ProgramResult result = db->Execute(GenerateCreateScript(p.model).text, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;
    ExpectHostileCatalogue(*db, kSqlite, "", true);
}

}  // namespace
}  // namespace zentaro::testing
