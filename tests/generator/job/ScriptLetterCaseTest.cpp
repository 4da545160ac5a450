#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "generator/job/ScriptLetterCase.h"

namespace zentaro::testing {
namespace {

struct LetterCaseCase {
    const char* script;
    const char* upper;
    const char* lower;
};

std::ostream& operator<<(std::ostream& out, const LetterCaseCase& c) {
    return out << c.script;
}

class ScriptLetterCase : public ::testing::TestWithParam<LetterCaseCase> {};

TEST_P(ScriptLetterCase, ConvertsWhatTheDatabaseFoldsAndKeepsWhatItReadsAsWritten) {
    const LetterCaseCase& c = GetParam();
    EXPECT_EQ(ApplyNameCase(c.script, 0), c.script);
    EXPECT_EQ(ApplyNameCase(c.script, 1), c.upper);
    EXPECT_EQ(ApplyNameCase(c.script, 2), c.lower);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLetterCase,
    ::testing::Values(
        // "Kůň" in the model's code page.
        LetterCaseCase{"create table K\xF9\xF2 (x char(3) default 'abc' check (x in ('a', 'it''s')))",
                       "CREATE TABLE K\xD9\xD2 (X CHAR(3) DEFAULT 'abc' CHECK (X IN ('a', 'it''s')))",
                       "create table k\xF9\xF2 (x char(3) default 'abc' check (x in ('a', 'it''s')))"},
        // An apostrophe in a comment opens nothing.
        LetterCaseCase{"-- Customer's orders\nCreate Table Orders (Note varchar(9) default 'Open');",
                       "-- CUSTOMER'S ORDERS\nCREATE TABLE ORDERS (NOTE VARCHAR(9) DEFAULT 'Open');",
                       "-- customer's orders\ncreate table orders (note varchar(9) default 'Open');"},
        LetterCaseCase{"/* Don't drop\n it's kept */ Drop Table T; Insert Into T Values ('Ab');",
                       "/* DON'T DROP\n IT'S KEPT */ DROP TABLE T; INSERT INTO T VALUES ('Ab');",
                       "/* don't drop\n it's kept */ drop table t; insert into t values ('Ab');"},
        LetterCaseCase{"a -- it's\r\nb 'c'", "A -- IT'S\r\nB 'c'", "a -- it's\r\nb 'c'"},
        // Delimited identifiers, with their closing character doubled.
        LetterCaseCase{"Select \"Mixed\"\"Name\", `Back``Tick`, [Br]]acket], Plain From \"It's\"",
                       "SELECT \"Mixed\"\"Name\", `Back``Tick`, [Br]]acket], PLAIN FROM \"It's\"",
                       "select \"Mixed\"\"Name\", `Back``Tick`, [Br]]acket], plain from \"It's\""},
        // Dollar-quoted bodies, tagged or not; a "$" inside a name or before a digit quotes nothing.
        LetterCaseCase{"Create Function F() As $$ Begin Return 'X'; End $$ Language Sql",
                       "CREATE FUNCTION F() AS $$ Begin Return 'X'; End $$ LANGUAGE SQL",
                       "create function f() as $$ Begin Return 'X'; End $$ language sql"},
        LetterCaseCase{"As $Body$ It's $$ Kept $Body$ Done", "AS $Body$ It's $$ Kept $Body$ DONE",
                       "as $Body$ It's $$ Kept $Body$ done"},
        LetterCaseCase{"Select V$Session, $1 From T", "SELECT V$SESSION, $1 FROM T", "select v$session, $1 from t"},
        // E'' strings read backslash escapes; plain ones do not.
        LetterCaseCase{"Values (E'It\\'s', 'C:\\', Name)", "VALUES (E'It\\'s', 'C:\\', NAME)",
                       "values (e'It\\'s', 'C:\\', name)"},
        LetterCaseCase{"Select Name'x' From T", "SELECT NAME'x' FROM T", "select name'x' from t"},
        // A quote left open keeps the rest.
        LetterCaseCase{"Select 'Open", "SELECT 'Open", "select 'Open"},
        LetterCaseCase{"Select \"Open", "SELECT \"Open", "select \"Open"},
        LetterCaseCase{"A /* Open", "A /* OPEN", "a /* open"}));

}  // namespace
}  // namespace zentaro::testing
