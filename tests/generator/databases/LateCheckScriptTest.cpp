/*
 * Gives a column of table t a CHECK whose subquery reads table u, then looks in the generated
 * script for the constraint's name. The name may occur once, below the CREATE TABLE of u, in a
 * complete ALTER TABLE line. As t is added before u, a check written with its own table could come
 * too early.
 */
#include <gtest/gtest.h>

#include <string>

#include "generator/databases/support/CreateScript.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

// A column's check that reads another table is written once, after the tables, as a statement of its
// own; a database whose script ends its batches with GO ends that one with GO too.
TEST(LateCheckScript, ACheckReadingAnotherTableComesOnceAfterTheTables) {
    struct Case {
        int32_t database;
        const char* name;
        bool go;
    };
    const Case cases[] = {{500, "PostgreSQL", false},    {520, "Firebird", false},      {10, "InterBase 4", false},
                          {80, "InterBase 5", false},    {130, "InterBase 6.1", false}, {120, "InterBase 6.3", false},
                          {480, "SQL Server", true},     {170, "SQL Server 6.5", true}, {60, "SQL Server 7", true},
                          {160, "SQL Server 2000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p(c.database);
        ASSERT_TRUE(p.loaded);
        TEntita& first = p.build.Entity("t");
        p.build.Key(first, "a").NOTNULL = true;
        TAtribut& checked = p.build.Attribute(first, "c");
        checked.CHECK = "c IN (SELECT b FROM u)";
        checked.CHECKCONSTRAINT = "ck_c";
        TEntita& second = p.build.Entity("u");
        p.build.Key(second, "b").NOTNULL = true;

        const std::string script = GenerateCreateScript(p.model).text;
        // The constraint's name marks the statement. Should CREATE TABLE u be absent, its find
        // gives npos, the largest size_t, and the order check fails too.
        const size_t check = script.find("ck_c");
        ASSERT_NE(check, std::string::npos) << script;
        EXPECT_EQ(script.find("ck_c", check + 1), std::string::npos) << script;
        EXPECT_LT(script.find("CREATE TABLE u"), check) << script;
        // On the script's first line rfind gives npos, and npos + 1 wraps to 0, the right start.
        const size_t lineStart = script.rfind('\n', check) + 1;
        const size_t lineEnd = script.find("\r\n", check);
        ASSERT_NE(lineEnd, std::string::npos);
        EXPECT_EQ(script.substr(lineStart, lineEnd - lineStart),
                  "ALTER TABLE t ADD CONSTRAINT ck_c CHECK (c IN (SELECT b FROM u));")
            << script;
        // Skips the CR LF after the statement; the length is the next CR LF's position less this
        // line's start.
        const std::string next = script.substr(lineEnd + 2, script.find("\r\n", lineEnd + 2) - lineEnd - 2);
        EXPECT_EQ(next, c.go ? "GO" : "") << script;
    }
}

}  // namespace
}  // namespace zentaro::testing
