#include <gtest/gtest.h>

#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/SchemaHistory.h"

// Steps of real schemas' histories on PostgreSQL where the rights on kept tables, views and routines
// change. Roles are the server's: each step has its own two roles and a login, made by the old schema
// and dropped after the step.
namespace zentaro::testing {
namespace {

std::string PostgresAccount(const std::string& step, const char* which) {
    return "zt_" + step + "_" + which;
}

// The step's roles a and b and its login u, made unless a run stopped midway left them.
std::string MakeAccounts(const std::string& step) {
    std::string sql = "DO $$ BEGIN ";
    for (const char* which : {"a", "b", "u"}) {
        const std::string name = PostgresAccount(step, which);
        sql += "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + name + "') THEN CREATE ROLE " + name +
               (std::string(which) == "u" ? " LOGIN" : " NOLOGIN") + "; END IF; ";
    }
    return sql + "END $$;\n";
}

const char* const kPostgresObjects =
    "CREATE TABLE t (id integer PRIMARY KEY, a text); CREATE VIEW v AS SELECT id, a FROM t; "
    "CREATE FUNCTION f(x integer) RETURNS integer LANGUAGE sql AS 'SELECT x + 1';\n";

class PostgresGrantHistory : public ::testing::TestWithParam<SchemaStep> {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
        }
        const std::string& name = GetParam().name;
        places_.DropAtEnd({PostgresAccount(name, "a"), PostgresAccount(name, "b"), PostgresAccount(name, "u")});
    }

    PostgresPlaces places_;
};

TEST_P(PostgresGrantHistory, TheOldDatabaseAlteredTakesTheNewRights) {
    SchemaStep step = GetParam();
    step.oldSql = MakeAccounts(step.name) + step.oldSql;
    ExpectSchemaStep([this](const std::string& suffix) { return places_.Make(suffix); }, step);
}

// Roles are named zt_<step>_a, zt_<step>_b, the login zt_<step>_u.
const SchemaStep kPostgresGrantSteps[] = {
    {.name = "gr_granted",
     .oldSql = kPostgresObjects,
     .newSql = std::string(kPostgresObjects) +
               "GRANT SELECT, UPDATE ON t TO zt_gr_granted_a; GRANT SELECT ON v TO zt_gr_granted_u; "
               "GRANT EXECUTE ON FUNCTION f(integer) TO zt_gr_granted_b;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"},
     .scriptHas = {"GRANT SELECT, UPDATE ON TABLE t TO zt_gr_granted_a;", "GRANT EXECUTE ON ROUTINE f TO"}},
    // One right of several revoked, a role's and a login's rights all gone (as when the role goes).
    {.name = "gr_revoked",
     .oldSql = std::string(kPostgresObjects) +
               "GRANT SELECT, UPDATE, DELETE ON t TO zt_gr_revoked_a; GRANT SELECT, INSERT ON v TO zt_gr_revoked_b; "
               "GRANT REFERENCES ON t TO zt_gr_revoked_u; GRANT EXECUTE ON FUNCTION f(integer) TO zt_gr_revoked_b;",
     .newSql = std::string(kPostgresObjects) + "GRANT SELECT, DELETE ON t TO zt_gr_revoked_a;",
     .scriptHas = {"REVOKE UPDATE ON TABLE t FROM zt_gr_revoked_a;", "REVOKE REFERENCES ON TABLE t FROM"},
     .scriptLacks = {"GRANT "}},
    // The rights move from one role to another.
    {.name = "gr_moved",
     .oldSql = std::string(kPostgresObjects) +
               "GRANT SELECT ON t TO zt_gr_moved_a; GRANT SELECT ON v TO zt_gr_moved_a; "
               "GRANT EXECUTE ON FUNCTION f(integer) TO zt_gr_moved_a;",
     .newSql = std::string(kPostgresObjects) +
               "GRANT SELECT ON t TO zt_gr_moved_b; GRANT SELECT ON v TO zt_gr_moved_b; "
               "GRANT EXECUTE ON FUNCTION f(integer) TO zt_gr_moved_b;"},
    // The table changes, so its view is made again; the view's new rights come with it, the table's
    // change in place.
    {.name = "gr_changed_table",
     .oldSql = std::string(kPostgresObjects) + "GRANT SELECT ON v TO zt_gr_changed_table_a; "
                                               "GRANT INSERT ON t TO zt_gr_changed_table_a;",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a text, b integer); CREATE VIEW v AS SELECT id, a, b FROM t; "
               "CREATE FUNCTION f(x integer) RETURNS integer LANGUAGE sql AS 'SELECT x + 2'; "
               "GRANT SELECT ON v TO zt_gr_changed_table_b; GRANT INSERT, SELECT ON t TO zt_gr_changed_table_a; "
               "GRANT EXECUTE ON FUNCTION f(integer) TO zt_gr_changed_table_u;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id || a FROM t",
     .keptRows = {"1x"}},
    // What the model does not hold (a grant option, a column's rights, PUBLIC's rights) is neither
    // granted nor revoked.
    {.name = "gr_unheld",
     .oldSql = std::string(kPostgresObjects) +
               "GRANT SELECT ON t TO zt_gr_unheld_a; GRANT UPDATE (a) ON t TO zt_gr_unheld_b;",
     .newSql = std::string(kPostgresObjects) +
               "GRANT SELECT ON t TO zt_gr_unheld_a WITH GRANT OPTION; GRANT SELECT ON v TO PUBLIC;",
     .kept = "SELECT (SELECT string_agg(grantee || ' ' || privilege_type || ' ' || is_grantable, ',' ORDER BY grantee) "
             "FROM information_schema.role_table_grants WHERE table_name = 't' AND grantee LIKE 'zt_gr_unheld_%') || ' "
             "' || "
             "(SELECT count(*) FROM information_schema.column_privileges WHERE table_name = 't' "
             "AND grantee = 'zt_gr_unheld_b')",
     .keptRows = {"zt_gr_unheld_a SELECT NO 1"},
     .scriptLacks = {"GRANT ", "REVOKE "}},
};

INSTANTIATE_TEST_SUITE_P(Steps, PostgresGrantHistory, ::testing::ValuesIn(kPostgresGrantSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
