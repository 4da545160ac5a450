/*
 * Checks the rules a definition applies to names. The Make methods turn a text into an allowed
 * name by replacing forbidden characters and cutting to a limit, the Check methods leave the name
 * alone and answer with a verdict and a message, and the Validate methods show that message in a
 * prompt. Each test builds a small definition in memory with its own forbidden characters. Limits
 * come from fields for tables, columns and indexes and from a variable for constraints, while the
 * SqlDialect variable decides which delimited names are accepted whole.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/common/Text.h"
#include "project/definitions/ttyp_sady.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {
namespace {

// The three limits differ, so a maker that took another kind's limit would cut at another length.
// An empty defaultChar means that forbidden characters are removed and nothing takes their place.
std::unique_ptr<ttyp_sady> Definition(std::string invalid, std::string defaultChar) {
    auto d = std::make_unique<ttyp_sady>(nullptr);
    d->INVALIDCHARACTERS = std::move(invalid);
    d->DEFAULTCHAR = std::move(defaultChar);
    d->MAXLENGTHTABLENAME = 8;
    d->MAXLENGTHCOLNAME = 30;
    d->MAXLENGTHINDEXNAME = 5;
    return d;
}

TEST(NameRules, MakersSqueezeForbiddenRunsAndCutToTheKindsLimit) {
    const auto dOwned = Definition("-", "_");
    ttyp_sady& d = *dOwned;
    std::string result;
    // The blank in front is dropped and the two hyphens become one underscore, which gives exactly
    // the 8 characters allowed.
    d.MakeTableName(" my--table", result);
    EXPECT_EQ(result, "my_table");
    d.MakeTableName("my--table-with-more", result);
    EXPECT_EQ(result, "my_table");  // cut to 8
    // Blank, hyphen and blank form one run: "ix - order" becomes "ix_order" and is then cut to 5.
    d.MakeIndexName("ix - order", result);
    EXPECT_EQ(result, "ix_or");
    d.MakeColumnName("a b", result);
    EXPECT_EQ(result, "a_b");  // a blank is forbidden in made names
    // A forbidden run at the start leaves nothing behind, so the result is not "_dom".
    d.MakeDictTypeName("--dom", result);
    EXPECT_EQ(result, "dom");
    d.MakeAlterKeyName("ak-1", result);
    EXPECT_EQ(result, "ak_1");

    const auto removingOwned = Definition("-", "");
    ttyp_sady& removing = *removingOwned;
    removing.MakeColumnName("my--ta-ble", result);
    EXPECT_EQ(result, "mytable");

    const auto noneOwned = Definition("-", "_");
    ttyp_sady& none = *noneOwned;
    // A limit of 0 is taken literally and leaves an empty name; it does not mean "no limit".
    none.MAXLENGTHTABLENAME = 0;
    none.MakeTableName("table", result);
    EXPECT_EQ(result, "");
}

TEST(NameRules, ConstraintNamesFollowTheConstraintLengthVariable) {
    const std::string name(40, 'c');
    std::string result;
    const auto dOwned = Definition("", "_");
    ttyp_sady& d = *dOwned;
    // With no ConstraintLength variable the limit is 30, so 10 of the 40 characters go.
    d.MakeConstraintName(name, result);
    EXPECT_EQ(result.size(), 30u);

    d.UserVariables().SetLines({"ConstraintLength 18"});
    EXPECT_EQ(d.GetConstraintLength(), 18);
    d.MakeConstraintName(name, result);
    EXPECT_EQ(result.size(), 18u);

    // A value that is no number counts as missing.
    d.UserVariables().SetLines({"ConstraintLength long"});
    EXPECT_EQ(d.GetConstraintLength(), 30);
}

// Where the definition counts bytes of UTF-8, a made constraint name is cut to the bytes, whole
// characters kept ("č" takes two); elsewhere to characters.
TEST(NameRules, ConstraintNamesAreCutInTheUnitTheLimitCounts) {
    // 34 characters, each a single byte in this string. In UTF-8 the 31 accented ones take two
    // bytes, so the name counts 3 + 62 = 65 bytes.
    const std::string name = "pk_" + std::string(31, '\xE8');
    struct Case {
        const char* variables;
        std::string made;
    };
    // 63 characters hold the whole name. 63 bytes hold 3 + 30 * 2 = 63. 32 bytes hold 3 + 14 * 2 =
    // 31, as one more letter would make 33. 4 bytes hold only "pk_", as the next letter would end
    // at 5.
    const Case cases[] = {
        {"ConstraintLength 63", name},
        {"ConstraintLength 63\nlNameLengthInBytes 1", "pk_" + std::string(30, '\xE8')},
        {"ConstraintLength 32\nlNameLengthInBytes 1", "pk_" + std::string(14, '\xE8')},
        {"ConstraintLength 4\nlNameLengthInBytes 1", "pk_"},
    };
    for (const Case& c : cases) {
        const auto d = Definition("", "_");
        d->UserVariables().SetLines(SplitLines(c.variables));
        std::string result;
        d->MakeConstraintName(name, result);
        EXPECT_EQ(result, c.made) << c.variables;
    }
}

// A name read from a database that keeps it only in its delimiters is the constraint's exact name.
TEST(NameRules, ConstraintNamesInTheDatabasesDelimitersStayAsTheyStand) {
    // The double quote is itself in the forbidden list, and blanks are forbidden in made names, so
    // the names in the loop survive only by being recognised as delimited names.
    const auto dOwned = Definition("!\"#%&'()*+,-./:;<=>?@[\\]^`{|}~", "_");
    ttyp_sady& d = *dOwned;
    d.UserVariables().SetLines({"SqlDialect PostgreSQL"});
    std::string result;
    for (const char* kept : {"\"Customer_pkey\"", "\"Order Items_pkey\"", "\"a\"\"b\""}) {
        d.MakeConstraintName(kept, result);
        EXPECT_EQ(result, kept);
    }
    d.MakeConstraintName("Order Items_pkey", result);
    EXPECT_EQ(result, "Order_Items_pkey");
    // The quote in the middle is not doubled, so the text is treated as a plain name: the quote in
    // front is dropped and the other two become underscores.
    d.MakeConstraintName("\"a\"b\"", result);  // no well-formed delimited name
    EXPECT_EQ(result, "a_b_");
}

TEST(NameRules, ChecksRefuseForbiddenCharactersWithTheirMessages) {
    const auto dOwned = Definition("-$", "_");
    ttyp_sady& d = *dOwned;
    struct Case {
        // A pointer to a member function lets one table drive the different checks; the loop calls
        // it on d with the .* operator.
        bool (ttyp_sady::*check)(std::string_view, std::string&) const;
        const char* name;
        bool valid;
        const char* message;
    };
    const Case cases[] = {
        {&ttyp_sady::CheckTableName, "my table", true, ""},  // blanks are no forbidden characters here
        {&ttyp_sady::CheckTableName, "", true, ""},
        {&ttyp_sady::CheckTableName, "my-table", false, "Invalid table name \"my-table\""},
        {&ttyp_sady::CheckAttributeName, "pri$e", false, "Invalid attribute name \"pri$e\""},
        {&ttyp_sady::CheckAttributeName, "100%", true, ""},
        {&ttyp_sady::CheckUserName, "a-b", false, "Invalid user name \"a-b\""},
        {&ttyp_sady::CheckIndexName, "ix-1", false, "Invalid index name \"ix-1\""},
        {&ttyp_sady::CheckUniqueName, "uq$", false, "Invalid unique name"},
        {&ttyp_sady::CheckUniqueName, "uq", true, ""},
    };
    for (const Case& c : cases) {
        // A check that passes must empty the message, so it starts with a text that would show if
        // left behind.
        std::string message = "stale";
        EXPECT_EQ((d.*c.check)(c.name, message), c.valid) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }

    // The check trims the name first, so a blank at either end passes even when blanks are forbidden.
    const auto blanksOwned = Definition(" ", "_");
    ttyp_sady& blanks = *blanksOwned;
    std::string message;
    EXPECT_TRUE(blanks.CheckTableName(" name ", message));
    EXPECT_FALSE(blanks.CheckTableName("my name", message));
}

// A model read from a database holds the names the database keeps only in its delimiters, and a
// table's name qualified by its schema; the editors' checks take them as they stand.
TEST(NameRules, ChecksTakeDelimitedNamesAndQualifiedTableNamesAsTheyStand) {
    const auto dOwned = Definition("!\"#%&'()*+,-./:;<=>?@[\\]^`{|}~", "_");
    ttyp_sady& d = *dOwned;
    struct Case {
        const char* dialect;
        bool (ttyp_sady::*check)(std::string_view, std::string&) const;
        const char* name;
        bool valid;
    };
    // The dot is forbidden, so "sales.customer" passes only because a table name is split into
    // owner and table and each part is judged alone. "sales.my-table" fails on its second part and
    // "sales..customer" has an empty one. The delimiter must be the dialect's own: a double quote
    // for PostgreSQL, a backtick for MySQL.
    const Case cases[] = {
        {"PostgreSQL", &ttyp_sady::CheckTableName, "obchod.\"Zákazník\"", true},
        {"PostgreSQL", &ttyp_sady::CheckTableName, "sales.customer", true},
        {"PostgreSQL", &ttyp_sady::CheckTableName, "\"Order Items\"", true},
        {"PostgreSQL", &ttyp_sady::CheckTableName, "\"a.b\".\"c\"\"d\"", true},
        {"PostgreSQL", &ttyp_sady::CheckTableName, "sales.my-table", false},
        {"PostgreSQL", &ttyp_sady::CheckTableName, "sales.\"a\"b\"", false},
        {"PostgreSQL", &ttyp_sady::CheckTableName, "sales..customer", false},
        {"PostgreSQL", &ttyp_sady::CheckAttributeName, "\"Jméno\"", true},
        {"PostgreSQL", &ttyp_sady::CheckAttributeName, "Číslo", true},
        {"PostgreSQL", &ttyp_sady::CheckAttributeName, "a.b", false},  // a column has no owner
        {"PostgreSQL", &ttyp_sady::CheckAttributeName, "\"a\".\"b\"", false},
        {"PostgreSQL", &ttyp_sady::CheckIndexName, "\"Položka_idx\"", true},
        {"PostgreSQL", &ttyp_sady::CheckUniqueName, "\"Zákazník_email_key\"", true},
        {"PostgreSQL", &ttyp_sady::CheckUniqueName, "`uq`", false},
        {"MySQL", &ttyp_sady::CheckTableName, "`Zákazník`", true},
        {"MySQL", &ttyp_sady::CheckAttributeName, "`váha limit`", true},
        {"MySQL", &ttyp_sady::CheckAttributeName, "\"Jméno\"", false},
        {"None", &ttyp_sady::CheckAttributeName, "\"Jméno\"", false},  // no delimited names without a dialect
        {"None", &ttyp_sady::CheckTableName, "obchod.\"Zákazník\"", false},
    };
    for (const Case& c : cases) {
        // The rows share one definition, so the dialect has to be set again for each of them.
        d.UserVariables().SetLines({std::string("SqlDialect ") + c.dialect});
        std::string message = "stale";
        EXPECT_EQ((d.*c.check)(c.name, message), c.valid) << c.dialect << " " << c.name;
        // A message is present exactly when the name is refused.
        EXPECT_EQ(message.empty(), c.valid) << c.dialect << " " << c.name;
    }
}

TEST(NameRules, UserAndRoleValidationShowTheUserNameMessage) {
    const auto dOwned = Definition("-", "_");
    ttyp_sady& d = *dOwned;
    FakeUiPrompt prompt;
    EXPECT_TRUE(d.ValidateUserName("scott", prompt));
    EXPECT_TRUE(prompt.shown.empty());
    // A role name is judged by the rule for user names, so the message speaks of a user here too.
    EXPECT_FALSE(d.ValidateRoleName("app-role", prompt));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Invalid user name \"app-role\"");
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
}

}  // namespace
}  // namespace zentaro::testing
