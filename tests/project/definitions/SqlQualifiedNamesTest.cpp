#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/definitions/SqlQualifiedNames.h"

namespace zentaro::testing {
namespace {

struct QualifiedCase {
    SqlNames::Style style;
    const char* name;
    const char* written;
    const char* owner;
};

// Names with an owner are written part by part; a "." inside a delimited part, or one that leaves a
// part empty, splits nothing.
TEST(SqlQualifiedNames, WriteEachPartAndGiveTheOwnerAsTheNameHoldsIt) {
    using S = SqlNames::Style;
    const std::vector<QualifiedCase> cases = {
        {S::PostgreSQL, "customer", "customer", ""},
        {S::PostgreSQL, "sales.customer", "sales.customer", "sales"},
        {S::PostgreSQL, "sales.Order Items", "sales.\"Order Items\"", "sales"},
        {S::PostgreSQL, "\"Sales\".\"Customer\"", "\"Sales\".\"Customer\"", "\"Sales\""},
        {S::PostgreSQL, "\"a.b\"", "\"a.b\"", ""},
        {S::PostgreSQL, "\"my.schema\".\"x\"\"y\"", "\"my.schema\".\"x\"\"y\"", "\"my.schema\""},
        {S::PostgreSQL, "sales.\"a.b\".c", "sales.\"a.b\".c", "sales.\"a.b\""},
        {S::PostgreSQL, "order.user", "\"order\".\"user\"", "order"},
        {S::PostgreSQL, "a..b", "\"a..b\"", ""},
        {S::PostgreSQL, ".a", "\".a\"", ""},
        {S::PostgreSQL, "a.", "\"a.\"", ""},
        {S::MySQL, "shop.`Order Items`", "shop.`Order Items`", "shop"},
        {S::SQLServer, "dbo.[a]]b.c]", "dbo.[a]]b.c]", "dbo"},
        {S::SQLServer, "[x.y].t", "[x.y].t", "[x.y]"},
    };
    for (const QualifiedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SqlNames rules(c.style, {"ORDER", "USER"}, "!\"#%&'()*+,-./:;<=>?@[\\]^`{|}~", "Test");
        EXPECT_EQ(SqlQualifiedName(rules, c.name), c.written);
        EXPECT_EQ(SqlOwnerOf(rules, c.name), c.owner);
    }
}

// A domain's name in its schema: only the last part is a type's name.
TEST(SqlQualifiedNames, KeepTheLastPartOfATypeNameApartFromTheDatabasesTypes) {
    const SqlNames rules(SqlNames::Style::PostgreSQL, {"ORDER", "money"}, "", "Test");
    EXPECT_EQ(SqlQualifiedName(rules, "money.Money", SqlNames::Kind::Type), "money.\"Money\"");
    EXPECT_EQ(SqlQualifiedName(rules, "Money", SqlNames::Kind::Type), "\"Money\"");
    EXPECT_EQ(SqlQualifiedName(rules, "order.amount", SqlNames::Kind::Type), "\"order\".amount");
    EXPECT_EQ(SqlQualifiedName(rules, "money.Money"), "money.Money");
}

TEST(SqlQualifiedNames, RefuseAPartTheDatabaseCannotWrite) {
    const SqlNames rules(SqlNames::Style::None, {}, "", "Test SQL");
    EXPECT_EQ(SqlQualifiedName(rules, "sales.customer"), "sales.customer");
    EXPECT_THROW(SqlQualifiedName(rules, "sales.Order Items"), ESqlName);
}

}  // namespace
}  // namespace zentaro::testing
