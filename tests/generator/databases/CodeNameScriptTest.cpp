#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "generator/databases/support/CreateScript.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

// Whether a line of the script drops the name.
bool DropsName(const std::string& script, const std::string& name) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("DROP ") != std::string::npos && line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A trigger, a procedure and a view whose texts make names of their own, their labels other, and a
// role granted the view and the procedure: every shipped definition drops and grants each by the
// name its text makes, never by its label, which names nothing in the database.
TEST(CodeNameScript, EveryDefinitionDropsAndGrantsCodeByTheNameItsTextMakes) {
    struct Case {
        int32_t database;
        const char* name;
        bool views;       // the script makes views
        bool procedures;  // and procedures
    };
    const Case cases[] = {
        {500, "PostgreSQL", true, true},
        {410, "MariaDB", true, true},
        {4000, "SQLite", true, false},
        {520, "Firebird", true, true},
        {480, "SQL Server 2016", true, true},
        {390, "Oracle", true, true},
        {10, "InterBase 4", true, true},
        {80, "InterBase 5", true, true},
        {130, "InterBase 6 dialect 1", true, true},
        {120, "InterBase 6 dialect 3", true, true},
        {170, "SQL Server 6.5", true, true},
        {60, "SQL Server 7", true, true},
        {160, "SQL Server 2000", true, true},
        {1, "Paradox", false, false},
        {180, "Generic ADO", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p(c.database);
        ASSERT_TRUE(p.loaded);
        TEntita& table = p.build.Entity("t");
        p.build.Key(table, "a").NOTNULL = true;
        const auto code = [&](const char* label, uint8_t type, const char* text) -> TTrigger& {
            TTrigger& made = p.build.Trigger(table, label, text);
            made.TYPE = type;
            made.ENTITYID = type == TTrigger::kTrigger ? table.ID : 0;
            return made;
        };
        code("Label trigger", TTrigger::kTrigger, "CREATE TRIGGER made_trigger BEFORE INSERT ON t FOR EACH ROW");
        const TTrigger& view = code("Label view", TTrigger::kView, "CREATE VIEW made_view AS SELECT a FROM t");
        const TTrigger& procedure =
            code("Label procedure", TTrigger::kProcedure, "CREATE PROCEDURE made_procedure AS SELECT 1");
        const TUserRole& role = RoleWithLogin(p.model, "reader", "reader");
        GrantToRole(p.model, role, TUserPermiss::kObjectView, view.ID, true, false);
        GrantToRole(p.model, role, TUserPermiss::kObjectProcedure, procedure.ID, false, false).SetExecute(true);

        const std::string script = GenerateCreateScript(p.model).text;
        EXPECT_EQ(script.find("Label"), std::string::npos) << script;
        EXPECT_TRUE(DropsName(script, "made_trigger")) << script;
        EXPECT_EQ(DropsName(script, "made_view"), c.views) << script;
        EXPECT_EQ(DropsName(script, "made_procedure"), c.procedures) << script;
    }
}

}  // namespace
}  // namespace zentaro::testing
