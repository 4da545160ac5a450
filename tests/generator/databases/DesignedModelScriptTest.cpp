#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "project/editing/ModelEditing.h"
#include "support/ClientProgram.h"
#include "support/ServerClients.h"
#include "support/TempFolder.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

// Each database's types and texts the designs use.
struct DesignTexts {
    const char* integer;
    const char* identity;  // in a two-column key; SQLite has none there
    const char* varchar;
    const char* timestamp;
    const char* nowDefault;
    const char* callDefault;  // a default calling a function, as users write it
};

struct DesignServer {
    int32_t databaseId;
    const char* name;
    std::unique_ptr<ServerClient> (*make)(const std::string& folder);
    DesignTexts texts;
};

struct Design {
    const char* what;
    std::function<void(ShippedProject&, const DesignTexts&)> build;
    const char* rows;     // run after the script, with stop-on-error
    const char* refused;  // a row the design refuses
    const char* query;    // answers expected
    Lines expected;
};

TAtribut& Column(ShippedProject& p, TEntita& table, const char* name, const char* type, int32_t length = 0) {
    return ColumnOfType(p, table, name, type, length);
}

TAtribut& MigratedColumn(TProjekt& model, const TRelace& relation) {
    for (TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID == relation.CHILDENTITYID && a->ReferencesRelation(relation.ID)) {
            return *a;
        }
    }
    throw std::logic_error("no migrated column");
}

const Design kDesigns[] = {
    {"an identity as the second column of a two-column key, with an index of its own",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& item = p.build.Entity("tenant_item");
         KeyColumnOfType(p, item, "tenant", t.integer);
         const TAtribut& id = KeyColumnOfType(p, item, "item_id", t.identity);
         Column(p, item, "label", t.varchar, 20);
         p.build.Index(item, "ix_tenant_item_id", {&id});
     },
     "INSERT INTO tenant_item (tenant, item_id, label) VALUES (1, 5, 'a');\n"
     "INSERT INTO tenant_item (tenant, item_id, label) VALUES (2, 5, 'b');\n",
     "INSERT INTO tenant_item (tenant, item_id, label) VALUES (1, 5, 'c');\n",
     "SELECT COUNT(*) FROM tenant_item",
     {"2"}},
    {"foreign keys in a cycle between two tables",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& department = p.build.Entity("department");
         KeyColumnOfType(p, department, "dept_id", t.integer);
         TEntita& employee = p.build.Entity("employee");
         KeyColumnOfType(p, employee, "emp_id", t.integer);
         for (TRelace* r : {AddRelation(p.model, department.ID, employee.ID, TRelace::kNonIdentifying),
                            AddRelation(p.model, employee.ID, department.ID, TRelace::kNonIdentifying)}) {
             MigratedColumn(p.model, *r).NOTNULL = false;
         }
     },
     "INSERT INTO department (dept_id) VALUES (1);\n"
     "INSERT INTO employee (emp_id, dept_id) VALUES (7, 1);\n"
     "UPDATE department SET emp_id = 7 WHERE dept_id = 1;\n",
     "UPDATE department SET emp_id = 8 WHERE dept_id = 1;\n",
     "SELECT COUNT(*) FROM department WHERE emp_id = 7",
     {"1"}},
    {"an alternate key over a nullable column",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& account = p.build.Entity("account");
         KeyColumnOfType(p, account, "account_id", t.integer);
         ColumnOfType(p, account, "region", t.varchar, 10, true);
         TAtribut& alias = Column(p, account, "alias", t.varchar, 20);
         p.build.AlterKey(account, "ak_account_alias", {&alias});
     },
     "INSERT INTO account (account_id, region) VALUES (1, 'eu');\n"
     "INSERT INTO account (account_id, region) VALUES (2, 'eu');\n"
     "INSERT INTO account (account_id, region, alias) VALUES (3, 'eu', 'x');\n",
     "INSERT INTO account (account_id, region, alias) VALUES (4, 'eu', 'x');\n",
     "SELECT COUNT(*) FROM account",
     {"3"}},
    {"a column check naming another column",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& period = p.build.Entity("period");
         KeyColumnOfType(p, period, "period_id", t.integer);
         ColumnOfType(p, period, "first_day", t.integer, 0, true);
         ColumnOfType(p, period, "last_day", t.integer, 0, true).CHECK = "%colname% >= first_day";
     },
     "INSERT INTO period (period_id, first_day, last_day) VALUES (1, 3, 5);\n",
     "INSERT INTO period (period_id, first_day, last_day) VALUES (2, 5, 3);\n",
     "SELECT COUNT(*) FROM period",
     {"1"}},
    {"defaults calling a function",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& entry = p.build.Entity("log_entry");
         KeyColumnOfType(p, entry, "entry_id", t.integer);
         Column(p, entry, "made_at", t.timestamp).DEFAULT = t.nowDefault;
         Column(p, entry, "made_by", t.varchar, 40).DEFAULT = t.callDefault;
     },
     "INSERT INTO log_entry (entry_id) VALUES (1);\n",
     "INSERT INTO log_entry (entry_id) VALUES (1);\n",
     "SELECT COUNT(*) FROM log_entry WHERE made_at IS NOT NULL AND made_by IS NOT NULL",
     {"1"}},
};

class DesignedModelScript : public ::testing::TestWithParam<DesignServer> {
protected:
    void SetUp() override {
        db = GetParam().make(folder.Path().string());
        if (!db) {
            GTEST_SKIP() << "no " << GetParam().name << " server";
        }
    }

    TempFolder folder;
    std::unique_ptr<ServerClient> db;
};

// Designs users make, each alone in a model: the script runs twice with stop-on-error, the rows
// the design takes go in and the row it refuses does not.
TEST_P(DesignedModelScript, RunsTwiceAndTakesItsRows) {
    for (const Design& design : kDesigns) {
        SCOPED_TRACE(design.what);
        ShippedProject p(GetParam().databaseId);
        design.build(p, GetParam().texts);
        const CreateScript script = GenerateCreateScript(p.model);
        const std::string enter = db->EnterScratch();
        for (int run = 1; run <= 2; ++run) {
            const ProgramResult result = db->Execute(enter + script.text, true);
            ASSERT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output << "\n" << script.text;
        }
        // SQLite checks foreign keys only when asked to.
        const std::string on = GetParam().databaseId == 4000 ? "PRAGMA foreign_keys = ON;\n" : "";
        const ProgramResult rows = db->Execute(enter + on + design.rows, true);
        EXPECT_EQ(rows.exitCode, 0) << rows.output;
        EXPECT_NE(db->Execute(enter + on + design.refused, true).exitCode, 0) << design.refused;
        EXPECT_EQ(db->Query(design.query), design.expected);
        db->LeaveScratch();
    }
}

std::unique_ptr<ServerClient> Postgres(const std::string&) {
    return MakePostgresClient();
}
std::unique_ptr<ServerClient> MariaDb(const std::string&) {
    return MakeMariaDbClient();
}
std::unique_ptr<ServerClient> Firebird(const std::string&) {
    return MakeFirebirdClient();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, DesignedModelScript,
    ::testing::Values(
        DesignServer{
            500, "Postgres", &Postgres, {"integer", "serial", "varchar", "timestamp", "now()", "upper(current_user)"}},
        DesignServer{
            410,
            "MariaDb",
            &MariaDb,
            {"INT", "INT AUTO_INCREMENT", "VARCHAR", "DATETIME", "CURRENT_TIMESTAMP", "UPPER(CURRENT_USER())"}},
        DesignServer{520,
                     "Firebird",
                     &Firebird,
                     {"INTEGER", "INTEGER GENERATED BY DEFAULT AS IDENTITY", "VARCHAR", "TIMESTAMP",
                      "CURRENT_TIMESTAMP", "CURRENT_USER"}},
        DesignServer{4000,
                     "Sqlite",
                     &MakeSqliteClient,
                     {"INTEGER", "INTEGER", "VARCHAR", "DATETIME", "CURRENT_TIMESTAMP", "upper('made')"}}),
    [](const ::testing::TestParamInfo<DesignServer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentaro::testing
