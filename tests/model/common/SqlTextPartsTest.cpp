#include "model/common/SqlTextParts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace zentaro;

// A domain's word VALUE as a column's check takes it: only the bare word, in any letter case.
TEST(SqlTextParts, AWordIsReplacedOutsideLiteralsQuotedNamesCommentsAndPlaceholders) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"VALUE >= 0", "%colname% >= 0"},
        {"value BETWEEN 0 AND 9 OR Value IS NULL", "%colname% BETWEEN 0 AND 9 OR %colname% IS NULL"},
        {"VALUE IN ('VALUE', 'it''s VALUE')", "%colname% IN ('VALUE', 'it''s VALUE')"},
        {"\"VALUE\" > VALUES_MAX + MAX_VALUE + value1", "\"VALUE\" > VALUES_MAX + MAX_VALUE + value1"},
        {"`value` > [value] -- VALUE\n AND VALUE /* VALUE */ > 0",
         "`value` > [value] -- VALUE\n AND %colname% /* VALUE */ > 0"},
        {"%value% > 0 AND E'\\'VALUE' <> VALUE", "%value% > 0 AND E'\\'VALUE' <> %colname%"},
        {"f($$VALUE$$) AND $1 = VALUE", "f($$VALUE$$) AND $1 = %colname%"},
        {"VALUE > 'open", "%colname% > 'open"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceSqlWord(c.text, "value", "%colname%"), c.expected) << c.text;
    }
}

TEST(SqlTextParts, NamesAreWordsAndTheInsidesOfDelimitedNamesInUpperCase) {
    const std::unordered_set<std::string> names =
        SqlNamesIn("x IN (SELECT \"Id\" FROM sales.\"odd \"\"Name\" WHERE [a b] = 'table2') -- table3");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"X", "IN", "SELECT", "ID", "FROM", "SALES", "ODD \"NAME", "WHERE", "A B"}));
    EXPECT_EQ(SqlNameKey("`a``b`"), "A`B");
    EXPECT_EQ(SqlNameKey("\"open"), "\"OPEN");
}

// A script's statements end at semicolons outside literals, delimited names, dollar-quoted bodies
// and comments, as the lexicon reads them; blank statements are left out.
TEST(SqlTextParts, StatementsEndAtSemicolonsOutsideQuotesAndComments) {
    SqlLexicon backslashes;  // as MariaDB reads its literals
    backslashes.backslashQuotes = true;
    struct Case {
        const char* text;
        std::vector<std::string> statements;
        SqlLexicon lexicon = {};
    };
    const Case cases[] = {
        {" a = 1;\n\tb; c ", {"a = 1", "b", "c"}},
        {";; \n;", {}},
        {"x = 'a;\nb';y = \"c;\"; z = [d;]", {"x = 'a;\nb'", "y = \"c;\"", "z = [d;]"}},
        {"-- it's; a comment\nx /* y; */; z", {"-- it's; a comment\nx /* y; */", "z"}},
        {"CREATE FUNCTION f() AS $body$ BEGIN; END; $body$; SELECT 1",
         {"CREATE FUNCTION f() AS $body$ BEGIN; END; $body$", "SELECT 1"}},
        {"x = 'it\\'s;'; y", {"x = 'it\\'s;'", "y"}, backslashes},
        {"x = 'it\\'s;'; y", {"x = 'it\\'s", "'; y"}},
        {"x = 'open; y", {"x = 'open; y"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> found = SqlStatements(c.text, c.lexicon);
        EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), c.statements) << c.text;
    }
}

// A code text's closing ";" (with the blanks around it and the comments after it) is no part of
// it; a ";" inside a quote or a comment is, and so is a comment before the last statement's end.
TEST(SqlTextParts, AClosingSemicolonAndWhatFollowsItAreCutOff) {
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"SELECT 1 ; \r\n", "SELECT 1"},
        {"SELECT 1; -- done\n/* all */\n", "SELECT 1"},
        {"SELECT 1 -- done\n;", "SELECT 1 -- done"},
        {"SELECT 1 -- done;", "SELECT 1 -- done;"},
        {"SELECT 1 /* ; */", "SELECT 1 /* ; */"},
        {"SELECT ';'", "SELECT ';'"},
        {"CREATE TRIGGER t BEGIN\n  SELECT 1;\nEND;\n", "CREATE TRIGGER t BEGIN\n  SELECT 1;\nEND"},
        {"CREATE FUNCTION f() AS $$ SELECT 1; $$", "CREATE FUNCTION f() AS $$ SELECT 1; $$"},
        {"SELECT 1;; SELECT 2;", "SELECT 1;; SELECT 2"},
        {" ;\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutClosingSemicolon(c.text), c.kept) << c.text;
    }
}

// A code text ends its statement where a ";" stands last outside quotes and comments, or where it
// has no statement at all; a ";" that a comment or a quote holds ends nothing.
TEST(SqlTextParts, ATextEndsItsStatementOnlyByASemicolonOutsideQuotesAndComments) {
    SqlLexicon mariaDb;
    mariaDb.hashComments = true;
    mariaDb.dashNeedsBlank = true;
    const SqlLexicon plain;
    struct Case {
        const char* text;
        const SqlLexicon* lexicon;
        bool ended;
    };
    const Case cases[] = {
        {"SELECT 1;", &plain, true},
        {"SELECT 1;\r\n\r\n  ", &plain, true},
        {"SELECT 1; -- done", &plain, true},
        {"SELECT 1; /* c */\r\n", &plain, true},
        {"SELECT 1 -- done;", &plain, false},
        {"SELECT 1 -- done;\r\n", &plain, false},
        {"SELECT 1 /* c; */", &plain, false},
        {"SELECT 1 /* c */", &plain, false},
        {"SELECT ';'", &plain, false},
        {"SELECT 1 AS \";\"", &plain, false},
        {"CREATE FUNCTION f() AS $$ SELECT 1; $$", &plain, false},
        {"SELECT 1 # done;", &mariaDb, false},
        {"SELECT 1 # done;", &plain, true},
        {"SELECT 1 --;", &mariaDb, true},
        {"-- only a comment;", &plain, true},
        {"/* only */ -- comments", &plain, true},
        {"", &plain, true},
        {"SELECT 1", &plain, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndsItsStatement(c.text, *c.lexicon), c.ended) << c.text;
    }
}

// A quote or comment that the text ends inside is reported open, so that a caller leaves it alone.
TEST(SqlTextParts, PartsTheTextEndsInsideAreReportedOpen) {
    struct Case {
        const char* text;
        SqlPart kind;
        bool closed;
    };
    const Case cases[] = {
        {"'a''", SqlPart::Literal, false},          {"'a'''", SqlPart::Literal, true},
        {"\"a\"\"", SqlPart::DelimitedName, false}, {"[a]", SqlPart::DelimitedName, true},
        {"/* a *", SqlPart::Comment, false},        {"-- a", SqlPart::Comment, true},
        {"$x$ a $x", SqlPart::DollarQuoted, false}, {"abc", SqlPart::Word, true},
    };
    for (const Case& c : cases) {
        std::vector<SqlPartAt> parts;
        ForEachSqlPart(c.text, [&](const SqlPartAt& part) { parts.push_back(part); });
        ASSERT_EQ(parts.size(), 1u) << c.text;
        EXPECT_EQ(parts[0].kind, c.kind) << c.text;
        EXPECT_EQ(parts[0].to, std::string_view(c.text).size()) << c.text;
        EXPECT_EQ(parts[0].closed, c.closed) << c.text;
    }
}

// A text ends inside a line comment only where "--" (or "#" where the database reads it) opens one
// and no line break follows: what a script writes after such a text needs a line of its own.
TEST(SqlTextParts, ATextEndingInALineCommentGetsItsLineBreak) {
    SqlLexicon mariaDb;
    mariaDb.hashComments = true;
    mariaDb.dashNeedsBlank = true;
    struct Case {
        const char* text;
        const SqlLexicon* lexicon;
        bool open;
    };
    const SqlLexicon plain;
    const Case cases[] = {
        {"v > 0 -- positive", &plain, true},
        {"v > 0 -- positive  ", &plain, true},
        {"v > 0 -- positive\n", &plain, false},
        {"v > 0 -- positive\r", &plain, false},
        {"v > 0 -- one\nAND v < 9", &plain, false},
        {"v > 0 /* -- */", &plain, false},
        {"v = '-- no'", &plain, false},
        {"v = \"--\"", &plain, false},
        {"v = '-- open", &plain, false},
        {"v > 0 --", &plain, true},
        {"v > 0 --x", &mariaDb, false},
        {"v > 0 -- x", &mariaDb, true},
        {"v > 0 # x", &mariaDb, true},
        {"v > 0 # x", &plain, false},
        {"", &plain, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndsInLineComment(c.text, *c.lexicon), c.open) << c.text;
        EXPECT_EQ(WithCommentEnded(c.text, *c.lexicon), std::string(c.text) + (c.open ? "\n" : "")) << c.text;
    }
}
