/*
 * Generates a PostgreSQL script from a one-table model with two routines and checks where each
 * lands by comparing offsets in the text. next_code is the routine a default may call, other_code
 * the one no default names. Each case builds a new project, so nothing carries over from one to
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "generator/databases/support/CreateScript.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

// PostgreSQL: a function that a column's or a domain's default calls is made before the domains and
// tables; every other routine after the tables, as before.
TEST(DefaultRoutineScript, PostgresMakesAFunctionADefaultCallsBeforeTheTables) {
    struct Case {
        const char* what;
        bool onDomain;
        const char* defaultText;
        bool early;
        const char* written = "next_code";  // the name as the routine's text writes it
    };
    // The literal case pins that a default is read as SQL rather than searched as plain text:
    // 'next_code()' in quotes is a string, so the function stays after the table. The domain's
    // case adds a schema and changes the letter case, and the call must still be matched to the
    // routine.
    const Case cases[] = {
        {"a column's default", false, "next_code()", true},
        {"a domain's default, qualified and in other case", true, "public.NEXT_CODE()", true},
        {"a default naming it in a literal", false, "'next_code()'", false},
        {"no default", false, "", false},
        {"a function its text names by a delimited schema", false, "next_code()", true, "\"public\".\"next_code\""},
        {"a function its text names by a delimited schema, a bare name", true, "next_code()", true,
         "\"public\".next_code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(500);
        TEntita& ticket = p.build.Entity("ticket");
        KeyColumnOfType(p, ticket, "ticket_id", "integer");
        TAtribut& code = ColumnOfType(p, ticket, "code", "varchar", 20);
        if (c.onDomain) {
            TDict_item& domain = p.build.DictType("code_t", TypeByPhysicalName(p.model, "varchar"), 20);
            domain.DEFAULT = c.defaultText;
            code.DICTTYPEID = domain.ID;
        } else {
            code.DEFAULT = c.defaultText;
        }
        // The first of each pair is the label and the second the name in the routine's text. They
        // differ in the delimited cases, where the label stays next_code.
        for (const auto& [name, written] : {std::pair{"next_code", c.written}, std::pair{"other_code", "other_code"}}) {
            TTrigger& routine = p.build.Trigger(ticket, name,
                                                std::string("CREATE OR REPLACE FUNCTION ") + written +
                                                    "() RETURNS varchar AS $$ SELECT 'x' $$ LANGUAGE sql;");
            routine.TYPE = TTrigger::kProcedure;
            routine.ENTITYID = 0;
        }
        const std::string script = GenerateCreateScript(p.model).text;
        const size_t table = script.find("CREATE TABLE ticket");
        const std::string made = std::string("FUNCTION ") + c.written + "()";
        const size_t early = script.find(made);
        const size_t late = script.find("FUNCTION other_code()");
        ASSERT_NE(table, std::string::npos) << script;
        ASSERT_NE(early, std::string::npos) << script;
        EXPECT_EQ(early < table, c.early) << script;
        if (c.onDomain) {
            const size_t domain = script.find("CREATE DOMAIN code_t");
            ASSERT_NE(domain, std::string::npos) << script;
            EXPECT_LT(early, domain) << script;
        }
        EXPECT_GT(late, table) << script;
        // A routine moved ahead of the tables must not be written again in the later place.
        EXPECT_EQ(script.find(made, early + 1), std::string::npos) << script;
    }
}

}  // namespace
}  // namespace zentaro::testing
