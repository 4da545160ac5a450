/*
 * Checks how names and texts are written into SQL under the shipped database definitions. A
 * definition hands out its rules through SqlNameRules: Name gives the form for a script,
 * StoredName the form the catalogue holds, and Text a string literal. Tables of expected results
 * run through ExpectForms with one column per database, and a refusal must arrive as an ESqlName.
 * Further tests take definitions that cannot delimit names, and one whose reserved words and
 * dialect change between calls. The fixture loads the definitions before each test, so a test that
 * edits one starts from a fresh load.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "project/definitions/SqlNames.h"
#include "project/definitions/ttyp_sady.h"
#include "support/project/FakeGlobal.h"

namespace zentaro::testing {
namespace {

using namespace std::string_view_literals;

// The six main shipped definitions, in the order of the columns below.
constexpr std::array<int32_t, 6> kSixDatabases = {500, 410, 4000, 520, 480, 390};
// Marks a refusal in the tables. It is compared by its text, so it must not equal a form that a
// database could really return.
constexpr const char* kRefused = "(refused)";

// A form's position is also the index into kSixDatabases, so both have to keep the same order. The
// name is a string_view because it may carry a zero byte. The forms are C strings, which end at
// the first zero byte, so an expected form cannot contain one.
struct SixForms {
    std::string_view name;
    std::array<const char*, 6> forms;  // PostgreSQL, MariaDB, SQLite, Firebird, SQL Server, Oracle
};

class ShippedSqlNames : public ::testing::Test {
protected:
    void SetUp() override { global_.LoadShippedDefinitions(); }

    // Asks the definition on each call and hands back shared ownership; the callers keep the
    // pointer in a local variable while they use the rules.
    std::shared_ptr<const SqlNames> Rules(int32_t databaseId) {
        return global_.Definitions().TypeSets.GetTypeSet(databaseId).SqlNameRules();
    }

    // Runs write over every case and database; a refused name must raise ESqlName naming it.
    template <class Write>
    void ExpectForms(const std::vector<SixForms>& cases, Write write) {
        for (size_t db = 0; db < kSixDatabases.size(); ++db) {
            const auto rules = Rules(kSixDatabases[db]);
            for (const SixForms& c : cases) {
                // Copies by the view's length, so a zero byte inside the name and what follows it
                // are kept.
                const std::string name(c.name);
                SCOPED_TRACE("database " + std::to_string(kSixDatabases[db]) + ", name [" + ShownText(name) + "]");
                if (std::string(c.forms[db]) == kRefused) {
                    // Getting past the call to write means that nothing was thrown. An exception
                    // of another type is not caught here and makes the test fail as well.
                    try {
                        write(*rules, name);
                        ADD_FAILURE() << "not refused";
                    } catch (const ESqlName& e) {
                        // The exception keeps the name byte for byte, while its message holds the
                        // form made by ShownText; the two are checked apart.
                        EXPECT_EQ(e.Name(), name);
                        // Control characters are shown escaped: a zero byte does not cut the message short.
                        EXPECT_NE(std::string(e.what()).find('"' + ShownText(name) + '"'), std::string::npos)
                            << e.what();
                    }
                } else {
                    // Compares the full text, so a missing or extra delimiter is caught as well as
                    // a wrong letter.
                    EXPECT_EQ(write(*rules, name), c.forms[db]);
                }
            }
        }
    }

    // googletest builds a new fixture object for each test, so each test has its own FakeGlobal.
    FakeGlobal global_;
};

// A name is delimited when it is reserved or not plain for that database, and a closing delimiter
// inside it is doubled: a]b[c becomes [a]]b[c] for SQL Server, where the opening bracket stays
// single. Oracle refuses a double quote inside a name. A well-formed delimited name in the
// database's own style passes unchanged, so "Customer" with its quotes stays for PostgreSQL but
// gets backticks around it for MariaDB. The literal is split between \xD7 and b because b would
// otherwise be read as one more hex digit.
TEST_F(ShippedSqlNames, WriteEveryNameAsTheirDatabaseTakesItAndPlainNamesAsTheyStand) {
    // clang-format off
    const std::vector<SixForms> cases = {
        {"customer_id", {"customer_id", "customer_id", "customer_id", "customer_id", "customer_id", "customer_id"}},
        {"Customer", {"Customer", "Customer", "Customer", "Customer", "Customer", "Customer"}},
        {"order", {"\"order\"", "`order`", "\"order\"", "\"order\"", "[order]", "\"order\""}},
        {"Group", {"\"Group\"", "`Group`", "\"Group\"", "\"Group\"", "[Group]", "\"Group\""}},
        {"key", {"key", "`key`", "key", "key", "[key]", "key"}},
        {"user", {"\"user\"", "user", "user", "\"user\"", "[user]", "\"user\""}},
        {"name", {"name", "name", "name", "name", "name", "name"}},
        // Words PostgreSQL keeps for type names name tables and columns as they stand.
        {"Money", {"Money", "Money", "Money", "Money", "Money", "Money"}},
        {"Time", {"Time", "Time", "Time", "\"Time\"", "Time", "Time"}},
        {"Date", {"Date", "Date", "Date", "\"Date\"", "Date", "\"Date\""}},
        {"Order Items", {"\"Order Items\"", "`Order Items`", "\"Order Items\"", "\"Order Items\"", "[Order Items]",
                         "\"Order Items\""}},
        {"it's", {"\"it's\"", "`it's`", "\"it's\"", "\"it's\"", "[it's]", "\"it's\""}},
        {"say \"hi\"", {"\"say \"\"hi\"\"\"", "`say \"hi\"`", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\"",
                        "[say \"hi\"]", kRefused}},
        {"a\"; DROP TABLE x; --", {"\"a\"\"; DROP TABLE x; --\"", "`a\"; DROP TABLE x; --`",
                                   "\"a\"\"; DROP TABLE x; --\"", "\"a\"\"; DROP TABLE x; --\"",
                                   "[a\"; DROP TABLE x; --]", kRefused}},
        {"back`tick", {"\"back`tick\"", "`back``tick`", "\"back`tick\"", "\"back`tick\"", "[back`tick]",
                       "\"back`tick\""}},
        {"a]b[c", {"\"a]b[c\"", "`a]b[c`", "\"a]b[c\"", "\"a]b[c\"", "[a]]b[c]", "\"a]b[c\""}},
        {"t (a int); DROP TABLE victim; CREATE TABLE t2",
         {"\"t (a int); DROP TABLE victim; CREATE TABLE t2\"", "`t (a int); DROP TABLE victim; CREATE TABLE t2`",
          "\"t (a int); DROP TABLE victim; CREATE TABLE t2\"", "\"t (a int); DROP TABLE victim; CREATE TABLE t2\"",
          "[t (a int); DROP TABLE victim; CREATE TABLE t2]", "\"t (a int); DROP TABLE victim; CREATE TABLE t2\""}},
        {"x--y", {"\"x--y\"", "`x--y`", "\"x--y\"", "\"x--y\"", "[x--y]", "\"x--y\""}},
        {"x/*y", {"\"x/*y\"", "`x/*y`", "\"x/*y\"", "\"x/*y\"", "[x/*y]", "\"x/*y\""}},
        {"a\\b", {"\"a\\b\"", "`a\\b`", "\"a\\b\"", "\"a\\b\"", "[a\\b]", "\"a\\b\""}},
        // A line break would come out of the script changed, a zero byte would end the client's line.
        {"two\r\nlines", {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        {"TAa\nDROP TABLE zt_victim", {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        {"\"delimited\nname\"", {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        {"tab\tbed", {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        {"zero\0byte"sv, {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        // Accented letters are plain where the database takes them unquoted: all but Firebird.
        {"Z\xE1kazn\xEDk", {"Z\xE1kazn\xEDk", "Z\xE1kazn\xEDk", "Z\xE1kazn\xEDk", "\"Z\xE1kazn\xEDk\"", "Z\xE1kazn\xEDk",
                           "Z\xE1kazn\xEDk"}},
        {"\xC8\xEDsla", {"\xC8\xEDsla", "\xC8\xEDsla", "\xC8\xEDsla", "\"\xC8\xEDsla\"", "\xC8\xEDsla", "\xC8\xEDsla"}},
        {"\xA3\xB9ka", {"\xA3\xB9ka", "\xA3\xB9ka", "\xA3\xB9ka", "\"\xA3\xB9ka\"", "\xA3\xB9ka",
                         "\xA3\xB9ka"}},
        {"Ma\xDF", {"Ma\xDF", "Ma\xDF", "Ma\xDF", "\"Ma\xDF\"", "Ma\xDF", "Ma\xDF"}},
        {"_\xFAroky", {"_\xFAroky", "_\xFAroky", "_\xFAroky", "\"_\xFAroky\"", "_\xFAroky", "\"_\xFAroky\""}},
        // Signs of the code page are no letters; accented hostile names stay delimited.
        {"\xB5m", {"\"\xB5m\"", "`\xB5m`", "\"\xB5m\"", "\"\xB5m\"", "[\xB5m]", "\"\xB5m\""}},
        {"a\xD7" "b", {"\"a\xD7" "b\"", "`a\xD7" "b`", "\"a\xD7" "b\"", "\"a\xD7" "b\"", "[a\xD7" "b]", "\"a\xD7" "b\""}},
        {"\xA0x", {"\"\xA0x\"", "`\xA0x`", "\"\xA0x\"", "\"\xA0x\"", "[\xA0x]", "\"\xA0x\""}},
        {"\x8A\xEDpka\x80", {"\"\x8A\xEDpka\x80\"", "`\x8A\xEDpka\x80`", "\"\x8A\xEDpka\x80\"", "\"\x8A\xEDpka\x80\"",
                              "[\x8A\xEDpka\x80]", "\"\x8A\xEDpka\x80\""}},
        {"Polo\x9Eky \xFA\xE8tu", {"\"Polo\x9Eky \xFA\xE8tu\"", "`Polo\x9Eky \xFA\xE8tu`", "\"Polo\x9Eky \xFA\xE8tu\"",
                                   "\"Polo\x9Eky \xFA\xE8tu\"", "[Polo\x9Eky \xFA\xE8tu]", "\"Polo\x9Eky \xFA\xE8tu\""}},
        {"\xC8\\\"; DROP TABLE x", {"\"\xC8\\\"\"; DROP TABLE x\"", "`\xC8\\\"; DROP TABLE x`",
                                      "\"\xC8\\\"\"; DROP TABLE x\"", "\"\xC8\\\"\"; DROP TABLE x\"",
                                      "[\xC8\\\"; DROP TABLE x]", kRefused}},
        {"1\xF8", {"\"1\xF8\"", "`1\xF8`", "\"1\xF8\"", "\"1\xF8\"", "[1\xF8]", "\"1\xF8\""}},
        {"_tmp", {"_tmp", "_tmp", "_tmp", "\"_tmp\"", "_tmp", "\"_tmp\""}},
        {"1st", {"\"1st\"", "`1st`", "\"1st\"", "\"1st\"", "[1st]", "\"1st\""}},
        // Names kept with their delimiters, as a model read from the database holds them.
        {"\"Customer\"", {"\"Customer\"", "`\"Customer\"`", "\"Customer\"", "\"Customer\"", "[\"Customer\"]",
                          "\"Customer\""}},
        {"[Customer]", {"\"[Customer]\"", "`[Customer]`", "\"[Customer]\"", "\"[Customer]\"", "[Customer]",
                        "\"[Customer]\""}},
        {"`Customer`", {"\"`Customer`\"", "`Customer`", "\"`Customer`\"", "\"`Customer`\"", "[`Customer`]",
                        "\"`Customer`\""}},
        {"\"a\"b\"", {"\"\"\"a\"\"b\"\"\"", "`\"a\"b\"`", "\"\"\"a\"\"b\"\"\"", "\"\"\"a\"\"b\"\"\"", "[\"a\"b\"]",
                      kRefused}},
        {"", {"", "", "", "", "", ""}},
    };
    // clang-format on
    ExpectForms(cases, [](const SqlNames& rules, const std::string& name) { return rules.Name(name); });

    // A domain's name folds onto none of the database's own types.
    const std::vector<SixForms> types = {
        {"amount", {"amount", "amount", "amount", "amount", "amount", "amount"}},
        {"Money", {"\"Money\"", "Money", "Money", "Money", "Money", "Money"}},
        {"money", {"\"money\"", "money", "money", "money", "money", "money"}},
        {"Time", {"\"Time\"", "Time", "Time", "\"Time\"", "Time", "Time"}},
        {"order", {"\"order\"", "`order`", "\"order\"", "\"order\"", "[order]", "\"order\""}},
    };
    // The kind changes the answer only where a type of the database is in the way: PostgreSQL
    // takes a table called Money bare in the table above, but a domain of that name needs quotes,
    // in either spelling. Calls that leave the kind out, as above, get the form for tables and
    // columns.
    ExpectForms(types,
                [](const SqlNames& rules, const std::string& name) { return rules.Name(name, SqlNames::Kind::Type); });
}

// The stored form follows from whether the name is written bare. A bare name is folded as the
// database does it: Customer becomes customer in PostgreSQL and CUSTOMER in Oracle. One that needs
// delimiters keeps its letters, so the reserved word order stays small in Oracle, and an accented
// name stays as it is in Firebird. Delimiters already on the name are taken off and doubled ones
// made single: [a]]b] is a]b in SQL Server and an ordinary name in the other five.
TEST_F(ShippedSqlNames, GiveTheNamesTheCatalogueHoldsAndTheTextsAsLiterals) {
    // clang-format off
    const std::vector<SixForms> stored = {
        {"Customer", {"customer", "Customer", "Customer", "CUSTOMER", "Customer", "CUSTOMER"}},
        // PostgreSQL folds ASCII letters only (its databases are UTF-8); Oracle folds every letter.
        {"Z\xE1kazn\xEDk", {"z\xE1kazn\xEDk", "Z\xE1kazn\xEDk", "Z\xE1kazn\xEDk", "Z\xE1kazn\xEDk", "Z\xE1kazn\xEDk",
                           "Z\xC1KAZN\xCDK"}},
        {"\xC8\xCDSLA", {"\xC8\xCDsla", "\xC8\xCDSLA", "\xC8\xCDSLA", "\xC8\xCDSLA", "\xC8\xCDSLA", "\xC8\xCDSLA"}},
        {"order", {"order", "order", "order", "order", "order", "order"}},
        {"Order Items", {"Order Items", "Order Items", "Order Items", "Order Items", "Order Items", "Order Items"}},
        {"say \"hi\"", {"say \"hi\"", "say \"hi\"", "say \"hi\"", "say \"hi\"", "say \"hi\"", kRefused}},
        {"\"Customer\"", {"Customer", "\"Customer\"", "Customer", "Customer", "\"Customer\"", "Customer"}},
        {"\"a\"\"b\"", {"a\"b", "\"a\"\"b\"", "a\"b", "a\"b", "\"a\"\"b\"", kRefused}},
        {"[a]]b]", {"[a]]b]", "[a]]b]", "[a]]b]", "[a]]b]", "a]b", "[a]]b]"}},
    };
    // An apostrophe is doubled in each column. A backslash is doubled for PostgreSQL, which then
    // needs the E prefix, and for MariaDB, which needs none; the other three leave it single. SQL
    // Server's literals carry the N prefix even when empty. Firebird loses a CR only in front of
    // an LF: the lone CR in the next row stays. A zero byte is refused throughout.
    const std::vector<SixForms> texts = {
        {"plain", {"'plain'", "'plain'", "'plain'", "'plain'", "N'plain'", "'plain'"}},
        {"it's", {"'it''s'", "'it''s'", "'it''s'", "'it''s'", "N'it''s'", "'it''s'"}},
        {"x'); DROP TABLE t; --", {"'x''); DROP TABLE t; --'", "'x''); DROP TABLE t; --'", "'x''); DROP TABLE t; --'",
                                   "'x''); DROP TABLE t; --'", "N'x''); DROP TABLE t; --'", "'x''); DROP TABLE t; --'"}},
        {"a\\'b", {"E'a\\\\''b'", "'a\\\\''b'", "'a\\''b'", "'a\\''b'", "N'a\\''b'", "'a\\''b'"}},
        // Firebird's isql makes each CR of a literal a CR LF: its lines part by LF alone. MariaDB's
        // client drops a CR that ends a line: it goes as its escape.
        {"two\r\nlines", {"'two\r\nlines'", "'two\\r\nlines'", "'two\r\nlines'", "'two\nlines'", "N'two\r\nlines'",
                          "'two\r\nlines'"}},
        {"one\rline\\r", {"E'one\rline\\\\r'", "'one\\rline\\\\r'", "'one\rline\\r'", "'one\rline\\r'",
                           "N'one\rline\\r'", "'one\rline\\r'"}},
        {"x\0; DROP TABLE victim; --"sv, {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        {"", {"''", "''", "''", "''", "N''", "''"}},
    };
    // clang-format on
    ExpectForms(stored, [](const SqlNames& rules, const std::string& name) { return rules.StoredName(name); });
    // A refused text raises the same ESqlName as a refused name, and its Name() then holds the
    // whole text.
    ExpectForms(texts, [](const SqlNames& rules, const std::string& text) { return rules.Text(text); });
}

// Definitions 80 and 1 have no delimited form, so a name is either written bare or refused; 120
// and 180 stand beside them with double quotes. What counts as plain differs too: the accented
// name is bare in 1 and 180, quoted in 120 and refused in 80. In 80 even a name that arrives in
// quotes is refused.
TEST_F(ShippedSqlNames, DatabasesWithoutDelimitedNamesRefuseAllButPlainNames) {
    struct Case {
        int32_t databaseId;
        const char* name;
        const char* written;  // nullptr: refused
    };
    const Case cases[] = {
        {80, "CUSTOMER", "CUSTOMER"},
        {80, "Customer", "Customer"},
        {80, "Order Items", nullptr},
        {80, "\"Order\"", nullptr},
        {80, "_tmp", nullptr},
        {1, "Customer", "Customer"},
        {1, "a; DROP TABLE b", nullptr},
        {120, "Order Items", "\"Order Items\""},
        {80, "Z\xE1kazn\xEDk", nullptr},
        {120, "Z\xE1kazn\xEDk", "\"Z\xE1kazn\xEDk\""},
        {1, "Z\xE1kazn\xEDk", "Z\xE1kazn\xEDk"},
        // Generic ADO writes standard SQL's delimited names.
        {180, "Order Items", "\"Order Items\""},
        {180, "Z\xE1kazn\xEDk", "Z\xE1kazn\xEDk"},
        {180, "say \"hi\"", "\"say \"\"hi\"\"\""},
        {180, "Select", "\"Select\""},
        {180, "_tmp", "\"_tmp\""},
    };
    for (const Case& c : cases) {
        // Adds the database and the name to a failure in this pass of the loop, since the checks
        // below look alike for each row.
        SCOPED_TRACE(std::to_string(c.databaseId) + " " + c.name);
        const auto rules = Rules(c.databaseId);
        if (c.written != nullptr) {
            // Rows with an expected form end here; what follows is for refusals only.
            EXPECT_EQ(rules->Name(c.name), c.written);
            continue;
        }
        try {
            // The result is dropped because the call is expected to throw.
            rules->Name(c.name);
            ADD_FAILURE() << "not refused";
        } catch (const ESqlName& e) {
            // The names in this table hold no control characters, so they are searched for as they
            // stand and not through ShownText.
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("\"") + c.name + "\""), std::string::npos) << message;
            // The message must also name the database that refused. The name is taken from the
            // loaded definition, so the test does not depend on its wording.
            EXPECT_NE(message.find(global_.Definitions().TypeSets.GetTypeSet(c.databaseId).NAME), std::string::npos)
                << message;
        }
        // A name that cannot be written has no stored form either: StoredName must refuse it and
        // not return a folded guess.
        EXPECT_THROW(rules->StoredName(c.name), ESqlName);
    }
    // Reserved words of such a database are refused too: they cannot be written at all.
    EXPECT_THROW(Rules(80)->Name("SELECT"), ESqlName);
    // No delimited name holds a zero byte.
    EXPECT_THROW(Rules(180)->Name(std::string("a\0b", 3)), ESqlName);
    // A plain name in 180 is folded to capitals, as in Firebird and Oracle above.
    EXPECT_EQ(Rules(180)->StoredName("Customer"), "CUSTOMER");
}

TEST_F(ShippedSqlNames, FollowTheDefinitionWhenItsReservedWordsOrStyleChange) {
    // Taken by reference, so the edits below reach the definition that the rules are asked from.
    ttyp_sady& postgres = global_.Definitions().TypeSets.GetTypeSet(500);
    // The starting point: the word is not reserved yet and is written bare, so the quotes further
    // down can come only from the edit.
    EXPECT_EQ(postgres.SqlNameRules()->Name("plain_word"), "plain_word");
    // Added in capitals while the name is in small letters, so the match has to ignore case.
    postgres.KEYWORDS.push_back("PLAIN_WORD");
    // The rules are asked for again after each edit. Nothing here says whether a pointer taken
    // before an edit would follow it, so code that changes a definition should fetch them anew.
    EXPECT_EQ(postgres.SqlNameRules()->Name("plain_word"), "\"plain_word\"");
    // Only the variable changes. The word is still in KEYWORDS and so still needs delimiters,
    // which are now brackets although the definition is the same one.
    postgres.UserVariables().SetString("SqlDialect", "sqlserver");
    EXPECT_EQ(postgres.SqlNameRules()->Name("plain_word"), "[plain_word]");
    // With a dialect that is not known there is no delimited form to fall back on, so the reserved
    // word is refused, as SELECT is for definition 80.
    postgres.UserVariables().SetString("SqlDialect", "something else");
    EXPECT_THROW(postgres.SqlNameRules()->Name("plain_word"), ESqlName);
}

}  // namespace
}  // namespace zentaro::testing
