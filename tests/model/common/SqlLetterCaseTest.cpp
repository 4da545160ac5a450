#include "model/common/SqlLetterCase.h"

#include <gtest/gtest.h>

using namespace zentaro;

// Letter case counts in what the server stores as written: a literal's value, a dollar-quoted body,
// a delimited name where asked; words, a literal's prefix and comments are read without it.
TEST(SqlLetterCase, CountsInsideLiteralsAndNowhereElse) {
    struct Case {
        const char* a;
        const char* b;
        bool namesCased;
        bool same;
    };
    const Case cases[] = {
        {"'ABC'", "'abc'", true, false},
        {"upper('abc')", "UPPER('abc')", true, true},
        {"  Cena >= 0 ", "cena >= 0", true, true},
        {"E'a\\n'", "e'a\\n'", true, true},
        {"E'a\\n'", "E'A\\n'", true, false},
        {"$$abc$$", "$$ABC$$", true, false},
        {"$T$abc$T$", "$t$abc$t$", true, false},
        {"'it''s'", "'IT''S'", true, false},
        {"x -- Note", "X -- NOTE", true, true},
        {"\"Cena\" > 0", "\"cena\" > 0", true, false},
        {"\"Cena\" > 0", "\"cena\" > 0", false, true},
        {"'nov\xE1'", "'NOV\xC1'", true, false},
        {"nov\xE1", "NOV\xC1", true, true},
        {"'abc", "'ABC", true, false},
        {"'a' || 'b'", "'a' ||  'b'", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameSqlButLetterCase(c.a, c.b, SqlLexicon{}, c.namesCased), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameSqlButLetterCase(c.b, c.a, SqlLexicon{}, c.namesCased), c.same) << c.b << " / " << c.a;
    }
}

// MariaDB reads a double-quoted text as a string where it is no name: a string in backticks' stead.
TEST(SqlLetterCase, ADoubleQuotedStringOfMariaDbKeepsItsCase) {
    SqlLexicon mysql;
    mysql.backslashQuotes = true;
    mysql.hashComments = true;
    EXPECT_FALSE(SameSqlButLetterCase("\"Ab\"", "\"ab\"", mysql, true));
    EXPECT_FALSE(SameSqlButLetterCase("'A\\'b'", "'a\\'b'", mysql, true));
    EXPECT_TRUE(SameSqlButLetterCase("CONCAT('a', `B`)", "concat('a', `B`)", mysql, true));
}
