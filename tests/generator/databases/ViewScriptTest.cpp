/*
 * Checks, for several databases, that a view's statement is closed by exactly one semicolon
 * whatever its stored text ends with. Each case builds a small model with one table and three
 * views, generates the create script without running it, strips the blanks and counts pieces of
 * the remaining text.
 */
#include <gtest/gtest.h>

#include <string>

#include "generator/databases/support/CreateScript.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

// Counts matches that do not overlap, since the search goes on behind the last match: ";;;" holds
// ";;" once. The part must not be empty, or the search would never advance.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A view's text may end with the terminator or not, as a hand-written one or one converted from
// another database does: the script ends each view with one.
TEST(ViewScript, EndsEveryViewWithOneTerminator) {
    struct Case {
        int32_t database;
        const char* name;
    };
    const Case cases[] = {{520, "Firebird"},      {10, "InterBase 4"}, {80, "InterBase 5"}, {130, "InterBase 6.1"},
                          {120, "InterBase 6.3"}, {390, "Oracle"},     {500, "PostgreSQL"}, {410, "MariaDB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p(c.database);
        ASSERT_TRUE(p.loaded);
        TEntita& table = p.build.Entity("t");
        p.build.Key(table, "a").NOTNULL = true;
        for (const char* text : {"CREATE VIEW v1 AS SELECT a FROM t;", "CREATE VIEW v2 AS SELECT a FROM t",
                                 "CREATE VIEW v3 AS SELECT a FROM t; \n"}) {
            TTrigger& view = p.build.Trigger(table, "v", text);
            // The builder makes a trigger of the table; the type turns it into a view and the zero
            // ENTITYID detaches it from the table.
            view.TYPE = TTrigger::kView;
            view.ENTITYID = 0;
        }
        std::string script = GenerateCreateScript(p.model).text;
        // Without blanks and line breaks a terminator on a line of its own still counts, and a
        // doubled one becomes visible: "t; \n;" shrinks to "t;;".
        std::erase_if(script, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
        // Three views give three matches; one left without its terminator would give two. The next
        // check catches the opposite error, a second terminator added to a text that already had
        // one.
        EXPECT_EQ(Count(script, "SELECTaFROMt;"), 3u) << script;
        EXPECT_EQ(Count(script, ";;"), 0u) << script;
    }
}

}  // namespace
}  // namespace zentaro::testing
