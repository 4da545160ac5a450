/*
 * Checks how the create script writes the source text of sequences and of PostgreSQL functions,
 * views and triggers, without a server. Each case builds a small model around one text, generates
 * the script, finds where the text starts in it and compares as many characters as the expected
 * text has. Whatever stands before or after that stretch is not compared, so the line ends and the
 * semicolon count only because the expected texts spell them out.
 */
#include <gtest/gtest.h>

#include <string>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

// A sequence's text without its ";" gets one on the next line, with no blank line between; a text
// with its own ";" is written as it stands.
TEST(SequenceTextScript, TheMissingSemicolonFollowsTheTextOnTheNextLine) {
    struct Case {
        const char* text;
        const char* written;
    };
    // The second text ends in a line feed of its own; it still gets one CR LF before the
    // semicolon, and its inner line feed comes out as CR LF too.
    const Case cases[] = {
        {"CREATE SEQUENCE order_numbers START WITH 1", "CREATE SEQUENCE order_numbers START WITH 1\r\n;\r\n"},
        {"CREATE SEQUENCE order_numbers\nSTART WITH 1\n", "CREATE SEQUENCE order_numbers\r\nSTART WITH 1\r\n;\r\n"},
        {"CREATE SEQUENCE order_numbers START WITH 1;", "CREATE SEQUENCE order_numbers START WITH 1;\r\n"},
    };
    for (const int32_t database : {500, 410, 520}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(database) + ": " + c.text);
            ShippedProject p(database);
            TTextObject& sequence = *p.model.TextObjects.AddNew();
            sequence.NAME = "order_numbers";
            sequence.TYPE = 2;
            sequence.SOURCE = SplitLines(c.text);
            const std::string script = GenerateCreateScript(p.model).text;
            // The assertion after the search has to come before substr, which throws when it is
            // given npos as its start.
            const size_t at = script.find("CREATE SEQUENCE");
            ASSERT_NE(at, std::string::npos) << script;
            EXPECT_EQ(script.substr(at, std::string(c.written).size()), c.written) << script;
        }
    }
}

// The same for PostgreSQL's routines, views and triggers: the ";" a text lacks comes on the next line.
TEST(SequenceTextScript, PostgresCodeWithoutItsSemicolonGetsItOnTheNextLine) {
    struct Case {
        uint8_t type;
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {TTrigger::kProcedure, "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1 $$ LANGUAGE sql",
         "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1 $$ LANGUAGE sql\r\n;\r\n"},
        {TTrigger::kView, "CREATE VIEW v AS SELECT 1 AS a", "CREATE VIEW v AS SELECT 1 AS a\r\n;\r\n"},
        {TTrigger::kTrigger, "CREATE TRIGGER g BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION f()",
         "CREATE TRIGGER g BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION f()\r\n;\r\n"},
        {TTrigger::kView, "CREATE VIEW v AS SELECT 1 AS a;", "CREATE VIEW v AS SELECT 1 AS a;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShippedProject p(500);
        TEntita& table = p.build.Entity("t");
        p.build.Key(table, "a").NOTNULL = true;
        TTrigger& code = p.build.Trigger(table, "code", c.text);
        code.TYPE = c.type;
        // Only a trigger stays tied to its table; a function or a view gets 0 as its owner.
        code.ENTITYID = c.type == TTrigger::kTrigger ? table.ID : 0;
        const std::string script = GenerateCreateScript(p.model).text;
        // Twenty characters reach just past the object's name, for example "CREATE FUNCTION f() ",
        // which is enough to find the text.
        const std::string head = std::string(c.text).substr(0, 20);
        const size_t at = script.find(head);
        ASSERT_NE(at, std::string::npos) << script;
        EXPECT_EQ(script.substr(at, std::string(c.written).size()), c.written) << script;
    }
}

}  // namespace
}  // namespace zentaro::testing
