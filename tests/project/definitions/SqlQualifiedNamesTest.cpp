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

// Names that one database takes for one object: PostgreSQL and Firebird fold plain names and tell
// the stored ones apart by case; SQLite and MariaDB keep them and match them without it.
TEST(SqlQualifiedNames, AreTheSameNameWhenTheDatabaseStoresThemAsOne) {
    using S = SqlNames::Style;
    struct Case {
        S style;
        const char* a;
        const char* b;
        bool same;
    };
    const std::vector<Case> cases = {
        {S::PostgreSQL, "Z\xE1kazn\xEDk", "z\xE1kazn\xEDk", true},
        {S::PostgreSQL, "Z\xE1kazn\xEDk", "\"z\xE1kazn\xEDk\"", true},
        {S::PostgreSQL, "Z\xE1kazn\xEDk", "\"Z\xE1kazn\xEDk\"", false},
        {S::PostgreSQL, "Sales.Email ", " sales.\"email\"", true},
        {S::PostgreSQL, "sales.email", "email", false},
        {S::PostgreSQL, "Order Items", "\"Order Items\"", true},
        {S::PostgreSQL, "Order Items", "order items", false},
        {S::Firebird, "Customer", "\"CUSTOMER\"", true},
        {S::Firebird, "Customer", "\"Customer\"", false},
        {S::SQLite, "Customer", "\"customer\"", true},
        {S::MySQL, "Order Items", "`order items`", true},
        {S::MySQL, "customer", "client", false},
        {S::None, "Order Items", "ORDER ITEMS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const SqlNames rules(c.style, {"ORDER"}, "", "Test");
        EXPECT_EQ(SameSqlName(rules, c.a, c.b), c.same);
        EXPECT_EQ(SameSqlName(rules, c.b, c.a), c.same);
    }
}

// Column lists, checks and types as the database reads them: names by their stored form, literals
// and everything else as written, blanks between parts not counting.
TEST(SqlQualifiedNames, TextsAreTheSameWhenTheirNamesAreStoredAsOne) {
    using S = SqlNames::Style;
    struct Case {
        S style;
        const char* a;
        const char* b;
        bool same;
    };
    const std::vector<Case> cases = {
        {S::PostgreSQL, "Id, Email DESC", "id,\n  \"email\" desc", true},
        {S::PostgreSQL, "Cena >= 0", "cena>=0", true},
        {S::PostgreSQL, "Stav = 'Nov\xE1'", "stav = 'nov\xE1'", false},
        {S::PostgreSQL, "Email", "\"Email\"", false},
        {S::PostgreSQL, "numeric(10,2)", "NUMERIC(10, 2)", true},
        {S::PostgreSQL, "a b", "ab", false},
        {S::MySQL, "`Order Items`.Qty", "`order items`.qty", true},
        {S::SQLite, "x -- note", "x -- Note", false},
        // A key word is no name: a delimited name spelled like it names something else, and its
        // letter case never counts.
        {S::PostgreSQL, "SELECT user", "SELECT \"user\"", false},
        {S::PostgreSQL, "select user", "SELECT USER", true},
        {S::Firebird, "USER", "\"USER\"", false},
        {S::Firebird, "order by v", "ORDER BY \"V\"", true},
        {S::Firebird, "v", "\"v\"", false},
        {S::PostgreSQL, "\"V\"", "v", false},
        // Double quotes make a string on MariaDB: its letter case counts.
        {S::MySQL, "x = \"abc\"", "x = \"ABC\"", false},
        {S::MySQL, "`x` = 'a'", "X='a'", true},
        // "--" opens a comment where the dialect reads one; "#" on MariaDB.
        {S::PostgreSQL, "a - -b", "a--b", false},
        {S::MySQL, "a - -b", "a--b", true},
        {S::MySQL, "a # b", "a # B", false},
        {S::PostgreSQL, "a-b", "a - b", true},
        {S::PostgreSQL, "$f$ Select $f$", "$f$ select $f$", false},
        {S::PostgreSQL, "E'\\''", "e'\\''", true},
        // After a dot a key word is a name, as the database reads it and writes it back quoted.
        {S::PostgreSQL, "t.user", "t.\"user\"", true},
        {S::MySQL, "o.Order + 1", "`o`.`order` + 1", true},
        {S::PostgreSQL, "t.user", "t.\"User\"", false},
        {S::PostgreSQL, "x.y, user", "x.y, \"user\"", false},
        {S::PostgreSQL, "1.5E3", "1.5e3", true},
        // There it is folded as any name the database reads bare: t.USER is t."user", not t."USER".
        {S::PostgreSQL, "t.USER", "t.\"user\"", true},
        {S::PostgreSQL, "t.User", "T.user", true},
        {S::PostgreSQL, "t.USER", "t.\"USER\"", false},
        {S::Firebird, "t.order", "T.\"ORDER\"", true},
        {S::Firebird, "t.order", "T.\"order\"", false},
        {S::MySQL, "o.ORDER", "`o`.`Order`", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const SqlNames rules(c.style, {"ORDER", "BY", "SELECT", "USER"}, "", "Test");
        EXPECT_EQ(SameSqlText(rules, c.a, c.b), c.same);
    }
}

}  // namespace
}  // namespace zentaro::testing
