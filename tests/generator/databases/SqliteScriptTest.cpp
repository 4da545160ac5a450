#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "generator/databases/support/HostileCatalogue.h"
#include "generator/job/ScriptGenerationJob.h"
#include "support/ServerClients.h"
#include "support/TempFolder.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/HostileModel.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(SqliteCreateScript, RunsTwiceOnANewFileAndBuildsTheModel) {
    ShippedProject p(4000);
    BuildOrderModel(p);
    const CreateScript script = GenerateCreateScript(p.model);
    TempFolder folder;
    const auto db = MakeSqliteClient(folder.Path().string());
    // Both runs go to the same database, so run 2 starts with the tables, indexes, trigger and
    // view of run 1. A CREATE without a matching drop before it would fail there with a name that
    // already exists.
    for (int run = 1; run <= 2; ++run) {
        const ProgramResult result = db->Execute(script.text, true);
        ASSERT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output << "\n" << script.text;
    }

    // SQLite keeps its own tables under names starting with sqlite_, such as sqlite_sequence for
    // AUTOINCREMENT; the NOT LIKE keeps them out of the comparison.
    EXPECT_EQ(
        db->Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"),
        (Lines{"category", "customer", "customer_order", "order_line", "product"}));
    // Gives one string per column: name, type, not-null flag, default, position in the primary
    // key. "order_id INTEGER 1 - 2" reads as not null, no default, second key column; a 0 at the
    // end means outside the key. The coalesce is needed because joining a NULL default with ||
    // would make the whole string NULL. "notnull" is quoted since NOTNULL is also an SQLite
    // operator.
    const auto columns = [&](const std::string& table) {
        return db->Query(
            "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || coalesce(dflt_value, '-') || ' ' "
            "|| pk FROM pragma_table_info('" +
            table + "') ORDER BY cid");
    };
    EXPECT_EQ(columns("category"),
              (Lines{"category_id INTEGER 1 - 1", "name VARCHAR(60) 1 - 0", "parent_category_id INTEGER 0 - 0"}));
    EXPECT_EQ(columns("customer"), (Lines{"customer_id INTEGER 1 - 1", "name VARCHAR(80) 1 - 0",
                                          "email VARCHAR(120) 0 - 0", "credit_limit NUMERIC(12,2) 0 0 0"}));
    EXPECT_EQ(columns("order_line"), (Lines{"line_no INTEGER 1 - 1", "quantity INTEGER 1 - 0",
                                            "product_code VARCHAR(20) 1 - 0", "order_id INTEGER 1 - 2"}));
    // The alternate key and the column UNIQUE as unique constraints, the indexes with their items (a
    // single integer key is the row id and has none).
    const auto indexes = [&](const std::string& table) {
        // The origin is "u" for a UNIQUE constraint, "pk" for the primary key and "c" for a CREATE
        // INDEX; then come the unique flag and the columns with 1 for descending. So "c 0
        // customer_id:0 order_date:1" is a plain, non-unique index with the date descending. The
        // condition x.key = 1 leaves out the row id or key columns that SQLite adds behind the
        // indexed ones. Sorting by the text keeps the result independent of the names SQLite gives
        // its automatic indexes.
        return db->Query(
            "SELECT l.origin || ' ' || l.\"unique\" || ' ' || group_concat(x.name || ':' || x.\"desc\", ' ') "
            "FROM pragma_index_list('" +
            table +
            "') l, pragma_index_xinfo(l.name) x WHERE x.key = 1 "
            "GROUP BY l.name ORDER BY 1");
    };
    EXPECT_EQ(indexes("product"), (Lines{"u 1 code:0"}));
    EXPECT_EQ(indexes("customer"), (Lines{"u 1 email:0"}));
    EXPECT_EQ(indexes("customer_order"), (Lines{"c 0 customer_id:0 order_date:1", "c 1 order_no:0"}));
    EXPECT_EQ(indexes("order_line"), (Lines{"pk 1 line_no:0 order_id:0"}));
    // Gives the parent table, child column>parent column, then the delete and the update action.
    // "category category_id>category_id SET NULL RESTRICT" clears the product's category when the
    // category is deleted, but refuses a change of the category's key.
    const auto foreignKeys = [&](const std::string& table) {
        return db->Query(
            "SELECT \"table\" || ' ' || \"from\" || '>' || \"to\" || ' ' || on_delete || ' ' || on_update "
            "FROM pragma_foreign_key_list('" +
            table + "') ORDER BY id, seq");
    };
    EXPECT_EQ(foreignKeys("order_line"), (Lines{"product product_code>code RESTRICT RESTRICT",
                                                "customer_order order_id>order_id CASCADE RESTRICT"}));
    EXPECT_EQ(foreignKeys("category"), (Lines{"category parent_category_id>category_id RESTRICT RESTRICT"}));
    EXPECT_EQ(foreignKeys("product"), (Lines{"category category_id>category_id SET NULL RESTRICT"}));

    // The identity, the trigger, the check of the dictionary type, the view and the foreign keys at work.
    const ProgramResult rows = db->Execute(std::string("PRAGMA foreign_keys = ON;\n") + kOrderRows, true);
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    // The insert gives only the name, so the 1 comes from the identity and the 0 from the column's
    // default.
    EXPECT_EQ(db->Query("SELECT customer_id || ' ' || credit_limit FROM customer"), (Lines{"1 0"}));
    // The inserted order names no created_by; the value can only come from the trigger.
    EXPECT_EQ(db->Query("SELECT created_by FROM customer_order"), (Lines{"trigger"}));
    EXPECT_EQ(db->Query("SELECT order_no || ' ' || customer_name FROM v_customer_orders"), (Lines{"A1 Ann"}));
    EXPECT_NE(db->Execute("UPDATE customer SET credit_limit = -1;", true).exitCode, 0);
    EXPECT_NE(db->Execute("PRAGMA foreign_keys = ON; DELETE FROM customer;", true).exitCode, 0);
}

// A new model's own generation choices, untouched, make a create script that builds the model.
TEST(SqliteCreateScript, ANewModelsOwnChoicesMakeAWholeScript) {
    ShippedProject p(4000);
    // The defaults are applied before the order model is built, and the job is set up by hand
    // instead of through GenerateCreateScript, because that helper calls ChooseEverything and
    // would replace the very choices under test. Only the file name is set here.
    p.model.ApplyDatabaseDefaults();
    ApplyGenerationDefaults(p.model);
    BuildOrderModel(p);
    TempFolder folder;
    p.model.FileName = folder / "model.dm2";
    FakeGeneratorHost host;
    ScriptGenerationJob job(p.model, host, ScriptJobServices{});
    GenerationScripts scripts(p.model);
    job.Generator().SetScripting(scripts.Scripting());
    job.Choices().FileName = "script.sql";
    ASSERT_EQ(job.Generate(), ScriptGenerationJob::Outcome::Written) << host.log.written;
    const std::string script = ReadFile(job.WrittenFile());
    const auto db = MakeSqliteClient(folder.Path().string());
    const ProgramResult result = db->Execute(script, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << script;
    // The trigger's name is read back from the database, so this comparison does not fix the name,
    // only that there is exactly one trigger: a second would make the list longer, and with none
    // at(0) throws. Indexes are left out by type.
    EXPECT_EQ(
        db->Query("SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite%' AND type != 'index' "
                  "ORDER BY type, name"),
        (Lines{"table category", "table customer", "table customer_order", "table order_line", "table product",
               "trigger " + db->Query("SELECT name FROM sqlite_master WHERE type = 'trigger'").at(0),
               "view v_customer_orders"}));
    const ProgramResult rows = db->Execute(std::string("PRAGMA foreign_keys = ON;\n") + kOrderRows, true);
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    EXPECT_NE(db->Execute("PRAGMA foreign_keys = ON; DELETE FROM customer;", true).exitCode, 0);
}

// The order model's trigger and view labelled apart from the names their texts make: the script
// drops each by the name its text makes, so it runs twice, and the file holds each once by that name.
TEST(SqliteCreateScript, CodeLabelledApartIsDroppedByTheNameItsTextMakesAndRunsTwice) {
    ShippedProject p(4000);
    BuildOrderModel(p);
    LabelCodeObjectsApart(p.model);
    const CreateScript script = GenerateCreateScript(p.model);
    TempFolder folder;
    const auto db = MakeSqliteClient(folder.Path().string());
    // A drop by the label would miss the object made in run 1, and the CREATE of run 2 would then
    // fail on the existing name.
    for (int run = 1; run <= 2; ++run) {
        const ProgramResult result = db->Execute(script.text, true);
        ASSERT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output << "\n" << script.text;
    }
    // The whole list is compared, so an additional trigger or view under its label would fail the
    // test too.
    EXPECT_EQ(db->Query("SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY 1"),
              (Lines{"trigger trg_customer_order_created_by", "view v_customer_orders"}));
}

// The canary is a table outside the model, made before the first run: if a name broke out of its
// quoting and its text ran as SQL, the table or its row could be lost. The catalogue check then
// compares the stored names with the model's. It gets an empty login because the SQLite queries
// have no role check, and false because no change script has run.
TEST(SqliteCreateScript, HostileNamesRunTwiceKeepTheCanaryAndAreExactlyTheNames) {
    ShippedProject p(4000);
    BuildHostileModel(p);
    const CreateScript script = GenerateCreateScript(p.model);
    TempFolder folder;
    const auto db = MakeSqliteClient(folder.Path().string());
    MakeCanary(*db, "");
    for (int run = 1; run <= 2; ++run) {
        const ProgramResult result = db->Execute(script.text, true);
        ASSERT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output << "\n" << script.text;
    }
    ExpectHostileCatalogue(*db, 4000, "", false);
}

}  // namespace
}  // namespace zentaro::testing
