#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "generator/job/ScriptLetterCase.h"
#include "project/definitions/SqlNames.h"

namespace zentaro::testing {
namespace {

using Style = SqlNames::Style;

struct LetterCaseCase {
    const char* script;
    const char* upper;
    const char* lower;
    Style dialect = Style::None;  // of the definition
};

std::ostream& operator<<(std::ostream& out, const LetterCaseCase& c) {
    return out << static_cast<int>(c.dialect) << ": " << c.script;
}

class ScriptLetterCase : public ::testing::TestWithParam<LetterCaseCase> {};

TEST_P(ScriptLetterCase, ConvertsWhatTheDatabaseFoldsAndKeepsWhatItReadsAsWritten) {
    const LetterCaseCase& c = GetParam();
    const SqlLexicon lexicon = SqlNames::LexiconOf(c.dialect);
    EXPECT_EQ(ApplyNameCase(c.script, 0, lexicon), c.script);
    EXPECT_EQ(ApplyNameCase(c.script, 1, lexicon), c.upper);
    EXPECT_EQ(ApplyNameCase(c.script, 2, lexicon), c.lower);
}

INSTANTIATE_TEST_SUITE_P(
    AnyDialect, ScriptLetterCase,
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

// What only the definition's own dialect reads as a quote or a comment keeps the rest of the script
// converted as it should be.
INSTANTIATE_TEST_SUITE_P(
    Dialects, ScriptLetterCase,
    ::testing::Values(
        // MariaDB/MySQL: backslash escapes in both quotes, "#" comments, "--" a comment only before a blank.
        LetterCaseCase{"Insert Into T Values ('it\\'s', \"it\\\"s\", 'C:\\\\', Name);",
                       "INSERT INTO T VALUES ('it\\'s', \"it\\\"s\", 'C:\\\\', NAME);",
                       "insert into t values ('it\\'s', \"it\\\"s\", 'C:\\\\', name);", Style::MySQL},
        LetterCaseCase{"# Don't\nSelect `Mixed``Name`, Name From T -- it's\n",
                       "# DON'T\nSELECT `Mixed``Name`, NAME FROM T -- IT'S\n",
                       "# don't\nselect `Mixed``Name`, name from t -- it's\n", Style::MySQL},
        LetterCaseCase{"Select 1--'Ab'\n, Name", "SELECT 1--'Ab'\n, NAME", "select 1--'Ab'\n, name", Style::MySQL},
        // PostgreSQL: nested comments, E'' escapes and dollar quotes; brackets are subscripts.
        LetterCaseCase{"/* A /* b */ don't */ Select Name From T", "/* A /* B */ DON'T */ SELECT NAME FROM T",
                       "/* a /* b */ don't */ select name from t", Style::PostgreSQL},
        LetterCaseCase{"Select Tags[Idx], E'It\\'s', $$ Kept $$ From T",
                       "SELECT TAGS[IDX], E'It\\'s', $$ Kept $$ FROM T",
                       "select tags[idx], e'It\\'s', $$ Kept $$ from t", Style::PostgreSQL},
        // SQL Server: nested comments and brackets.
        LetterCaseCase{"/* A /* b */ it's */ Select [Br]]acket], N'It''s', Name",
                       "/* A /* B */ IT'S */ SELECT [Br]]acket], N'It''s', NAME",
                       "/* a /* b */ it's */ select [Br]]acket], n'It''s', name", Style::SQLServer},
        // Oracle and Firebird: q'...' texts closing with their delimiter; no dollar quotes.
        LetterCaseCase{"Values (q'[it's]', Nq'{Don't}', Q'!A'b!', Name)",
                       "VALUES (Q'[it's]', NQ'{Don't}', Q'!A'b!', NAME)",
                       "values (q'[it's]', nq'{Don't}', q'!A'b!', name)", Style::Oracle},
        LetterCaseCase{"Select V$Session, Seq'x' From T", "SELECT V$SESSION, SEQ'x' FROM T",
                       "select v$session, seq'x' from t", Style::Oracle},
        LetterCaseCase{"Values (q'<it's>', $$Ab$$, Name)", "VALUES (Q'<it's>', $$AB$$, NAME)",
                       "values (q'<it's>', $$ab$$, name)", Style::Firebird}));

}  // namespace
}  // namespace zentaro::testing
