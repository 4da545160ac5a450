#include "model/common/SqlTextParts.h"

#include <gtest/gtest.h>

#include <set>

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
