#include <gtest/gtest.h>

#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/SchemaHistory.h"

// Steps of real schemas' histories on MariaDB where the rights on kept tables, views and routines
// change. Accounts are the server's: each step has its own two roles and a user, made by the old schema
// and dropped after the step.
namespace zentaro::testing {
namespace {

std::string MariaDbAccount(const std::string& step, const char* which) {
    return "zt_" + step + "_" + which;
}

class MariaDbGrantHistory : public ::testing::TestWithParam<SchemaStep> {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
        }
        places_.Admin().Execute(Accounts("CREATE ROLE IF NOT EXISTS", "CREATE USER IF NOT EXISTS"), false);
    }
    void TearDown() override {
        if (places_.Available()) {
            places_.Admin().Execute(Accounts("DROP ROLE IF EXISTS", "DROP USER IF EXISTS"), false);
        }
    }

    std::string Accounts(const std::string& role, const std::string& user) const {
        const std::string& name = GetParam().name;
        return role + " " + MariaDbAccount(name, "a") + "; " + role + " " + MariaDbAccount(name, "b") + "; " + user +
               " '" + MariaDbAccount(name, "u") + "'@'%';";
    }

    MariaDbPlaces places_;
};

TEST_P(MariaDbGrantHistory, TheOldDatabaseAlteredTakesTheNewRights) {
    ExpectSchemaStep([this](const std::string& suffix) { return places_.Make(suffix); }, GetParam());
}

const char* const kMariaDbObjects =
    "CREATE TABLE t (id int PRIMARY KEY, a varchar(20)); CREATE VIEW v AS SELECT id, a FROM t; "
    "CREATE PROCEDURE p(x int) SELECT x + 1; CREATE FUNCTION f(x int) RETURNS int DETERMINISTIC RETURN x + 1;\n";

// Roles are named zt_<step>_a, zt_<step>_b, the user zt_<step>_u.
const SchemaStep kMariaDbGrantSteps[] = {
    {.name = "mg_granted",
     .oldSql = kMariaDbObjects,
     .newSql = std::string(kMariaDbObjects) +
               "GRANT SELECT, UPDATE ON t TO zt_mg_granted_a; GRANT SELECT ON v TO zt_mg_granted_u; "
               "GRANT EXECUTE ON PROCEDURE p TO zt_mg_granted_b; GRANT EXECUTE ON FUNCTION f TO zt_mg_granted_u;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT CONCAT(id, a) FROM t",
     .keptRows = {"1x"},
     .scriptHas = {"GRANT SELECT, UPDATE ON TABLE t TO zt_mg_granted_a;", "GRANT EXECUTE ON FUNCTION `f` TO"}},
    // One right of several revoked; a role's and a user's rights all gone.
    {.name = "mg_revoked",
     .oldSql = std::string(kMariaDbObjects) +
               "GRANT SELECT, UPDATE, DELETE ON t TO zt_mg_revoked_a; GRANT SELECT, INSERT ON v TO zt_mg_revoked_b; "
               "GRANT REFERENCES ON t TO zt_mg_revoked_u; GRANT EXECUTE ON PROCEDURE p TO zt_mg_revoked_b;",
     .newSql = std::string(kMariaDbObjects) + "GRANT SELECT, DELETE ON t TO zt_mg_revoked_a;",
     .scriptHas = {"REVOKE UPDATE ON TABLE t FROM zt_mg_revoked_a;",
                   "REVOKE REFERENCES ON TABLE t FROM 'zt_mg_revoked_u';"},
     .scriptLacks = {"GRANT "}},
    {.name = "mg_moved",
     .oldSql = std::string(kMariaDbObjects) + "GRANT SELECT ON t TO zt_mg_moved_a; GRANT SELECT ON v TO zt_mg_moved_a; "
                                              "GRANT EXECUTE ON PROCEDURE p TO zt_mg_moved_a;",
     .newSql = std::string(kMariaDbObjects) + "GRANT SELECT ON t TO zt_mg_moved_b; GRANT SELECT ON v TO zt_mg_moved_b; "
                                              "GRANT EXECUTE ON PROCEDURE p TO zt_mg_moved_b;"},
    // The table changes (a column goes, one comes), so its view and routine are made again: the view
    // keeps its rights by name, the routine takes its new ones.
    {.name = "mg_changed_table",
     .oldSql = std::string(kMariaDbObjects) +
               "GRANT SELECT ON v TO zt_mg_changed_table_a; GRANT INSERT ON t TO zt_mg_changed_table_a; "
               "GRANT EXECUTE ON PROCEDURE p TO zt_mg_changed_table_a;",
     .newSql =
         "CREATE TABLE t (id int PRIMARY KEY, b int); CREATE VIEW v AS SELECT id, b FROM t; "
         "CREATE PROCEDURE p(x int) SELECT x + 2; CREATE FUNCTION f(x int) RETURNS int DETERMINISTIC RETURN x + 1; "
         "GRANT SELECT ON v TO zt_mg_changed_table_b; GRANT INSERT, SELECT ON t TO zt_mg_changed_table_a; "
         "GRANT EXECUTE ON PROCEDURE p TO zt_mg_changed_table_b;",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT id FROM t",
     .keptRows = {"1"}},
    // What the model does not hold (a grant option, a column's rights) is neither granted nor revoked.
    {.name = "mg_unheld",
     .oldSql =
         std::string(kMariaDbObjects) + "GRANT SELECT ON t TO zt_mg_unheld_a; GRANT UPDATE (a) ON t TO zt_mg_unheld_b;",
     .newSql = std::string(kMariaDbObjects) + "GRANT SELECT ON t TO zt_mg_unheld_a WITH GRANT OPTION;",
     .kept = "SELECT CONCAT(GROUP_CONCAT(CONCAT(User, ' ', Table_priv, ' ', Column_priv) ORDER BY User), ' ', "
             "(SELECT COUNT(*) FROM mysql.columns_priv c WHERE c.Db = DATABASE() AND c.User = 'zt_mg_unheld_b')) "
             "FROM mysql.tables_priv WHERE Db = DATABASE() AND User = 'zt_mg_unheld_a'",
     .keptRows = {"zt_mg_unheld_a Select  1"},
     .scriptLacks = {"GRANT ", "REVOKE "}},
    // A role holding no rights here, one of them held by a user: both are the server's, read and made
    // again, so that a later script granting to them finds them.
    {.name = "mg_rightless_roles",
     .oldSql = std::string(kMariaDbObjects) + "GRANT zt_mg_rightless_roles_b TO 'zt_mg_rightless_roles_u'@'%';",
     .scriptHas = {"CREATE ROLE IF NOT EXISTS zt_mg_rightless_roles_a;",
                   "CREATE ROLE IF NOT EXISTS zt_mg_rightless_roles_b;", "GRANT zt_mg_rightless_roles_b TO"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, MariaDbGrantHistory, ::testing::ValuesIn(kMariaDbGrantSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
