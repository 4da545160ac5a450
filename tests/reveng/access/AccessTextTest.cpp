#include <gtest/gtest.h>

#include "model/common/OleDate.h"
#include "reveng/access/ServerAddress.h"
#include "reveng/access/TextBridge.h"
#include "reveng/access/Transliteration.h"
#include "reveng/access/ValueText.h"
#include "reveng/access/firebird/FirebirdAliases.h"
#include "reveng/access/odbc/OdbcConnString.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using namespace access;

TEST(ServerAddress, SplitsHostAndDatabase) {
    const struct {
        const char* text;
        const char* host;
        const char* database;
    } cases[] = {
        {"db.example.org:sales", "db.example.org", "sales"},
        {"sales", "localhost", "sales"},
        {"[::1]:sales", "::1", "sales"},
        {":sales", "localhost", "sales"},
        {"host:db:with:colons", "host", "db:with:colons"},
        {"", "localhost", ""},
    };
    for (const auto& c : cases) {
        const HostAndDatabase parts = ParseHostAndDatabase(c.text);
        EXPECT_EQ(parts.host, c.host) << c.text;
        EXPECT_EQ(parts.database, c.database) << c.text;
    }
}

TEST(ValueText, ReadsTheServersForms) {
    const double day = *TryEncodeDate(2024, 2, 29);
    const double noon = 0.5;
    EXPECT_EQ(ParseDateTimeText("2024-02-29"), day);
    EXPECT_EQ(ParseDateTimeText("2024-02-29 12:00:00"), day + noon);
    EXPECT_EQ(ParseDateTimeText("2024-02-29T12:00:00.000000+01"), day + noon);
    EXPECT_EQ(ParseDateTimeText("12:00:00"), noon);
    EXPECT_FALSE(ParseDateTimeText("2023-02-29"));
    EXPECT_FALSE(ParseDateTimeText("infinity"));

    EXPECT_EQ(ParseIntegerText("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(ParseIntegerText("12.0"));
    EXPECT_FALSE(ParseIntegerText(""));
    EXPECT_EQ(ParseFloatText("1.5e3"), 1500.0);

    const struct {
        int64_t value;
        int scale;
        const char* text;
    } scaled[] = {{-105, -2, "-1.05"},
                  {5, -3, "0.005"},
                  {1234500, -2, "12345.00"},
                  {INT64_MIN, -1, "-922337203685477580.8"},
                  {12, 0, "12"}};
    for (const auto& c : scaled) {
        EXPECT_EQ(ScaledIntegerText(c.value, c.scale), c.text);
    }
    EXPECT_EQ(TrimPadBlanks("ab  "), "ab");
    EXPECT_EQ(TrimPadBlanks(" a b "), " a b");
}

TEST(OdbcConnString, BracesValuesThatWouldSplit) {
    EXPECT_EQ(OdbcAttribute("PWD", "plain"), "PWD=plain");
    EXPECT_EQ(OdbcAttribute("PWD", "a;b}c"), "PWD={a;b}}c}");
    EXPECT_EQ(OdbcAttribute("UID", "two words"), "UID={two words}");
    EXPECT_EQ(OdbcAttribute("PWD", "{x"), "PWD={{x}");
}

// Connection strings as the driver manager reads them: no password survives in the stored text,
// and each one taken is the value the driver would read, in their order (the driver reads the
// first of each key; the others are kept so that the string can be put together again).
TEST(OdbcConnString, TakesOutEveryPasswordWhateverItsBracesSpellingAndPlace) {
    const struct {
        const char* text;
        const char* stored;
        std::vector<std::pair<std::string, std::string>> taken;  // key, value
    } cases[] = {
        {"DSN=s;UID=u;PASSWORD={SecretPwd;Braced3}", "DSN=s;UID=u", {{"Password", "SecretPwd;Braced3"}}},
        {"PWD={a=b;c}}d};DSN=s", "DSN=s", {{"PWD", "a=b;c}d"}}},
        {"Driver={PostgreSQL Unicode};Server=h;Password={a;b}}c};Database=d",
         "Driver={PostgreSQL Unicode};Server=h;Database=d",
         {{"Password", "a;b}c"}}},
        {" pwd = { with blanks } ;DSN=s", "DSN=s", {{"PWD", " with blanks "}}},
        {"DSN=s;Pwd=first;password=second;PWD=again;UID=u",
         "DSN=s;UID=u",
         {{"PWD", "first"}, {"Password", "second"}, {"PWD", "again"}}},
        {"DSN=s;pAsSwOrD=x", "DSN=s", {{"Password", "x"}}},
        {"DSN=s;PWD={never closed;UID=u", "DSN=s", {{"PWD", "never closed;UID=u"}}},
        {"DSN=s;PWD=", "DSN=s", {{"PWD", ""}}},
        {"DSN=s;PWDX=kept;MyPassword=kept;Extra={PWD=x}", "DSN=s;PWDX=kept;MyPassword=kept;Extra={PWD=x}", {}},
        {"sales", "sales", {}},
    };
    for (const auto& c : cases) {
        std::vector<TakenPassword> taken;
        EXPECT_EQ(WithoutPasswordAttributes(c.text, &taken), c.stored) << c.text;
        std::vector<std::pair<std::string, std::string>> got;
        for (const TakenPassword& t : taken) {
            got.emplace_back(t.key, t.value);
        }
        EXPECT_EQ(got, c.taken) << c.text;
    }
    // A braced value comes back whole through the attribute writer.
    const std::vector<OdbcConnAttribute> parsed = ParseOdbcConnString(OdbcAttribute("PWD", "a;b}=c{"));
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].value, "a;b}=c{");
}

// Texts that Windows-1250 cannot hold are read in forms of letters and digits that stay apart
// from each other and from texts read before, and go back to the server as they were.
TEST(TextBridge, SpellsLossyTextsApartAndSendsThemBackAsTheyWere) {
    const struct {
        const char* utf8;
        const char* form;
    } cases[] = {
        {"Name", "Name"},                            // as it is: kept as read
        {"\xE5\xAE\xA2\xE6\x88\xB7", "u5BA2u6237"},  // Chinese by code
        {"\xC3\x91\x61me", "Name_2"},                // Latin without its mark, apart from Name
        {"\xC5\x85\x61me", "Name_3"},                // another text with the same spelling
        {"\xD0\x98\xD0\xBC\xD1\x8F \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "Imya Yolka"},  // Cyrillic transliterated
        {"\xC4\x8D\xF0\x9F\x98\x80", "\xE8u1F600"},  // in the code page, and beyond the first plane
        {"\xC3\x86sir\xFF", "AEsir?"},               // no UTF-8 at the end
        {"\xC3\x91\x61me", "Name_2"},                // read again: the same form
    };
    TextBridge bridge;
    for (const auto& c : cases) {
        EXPECT_EQ(bridge.FromServer(c.utf8), c.form) << c.utf8;
    }
    EXPECT_EQ(bridge.Replacements(), 15u);
    ASSERT_EQ(bridge.LossyTexts().size(), 6u);
    EXPECT_EQ(bridge.LossyTexts()[1].original, "\xC3\x91\x61me");
    for (const auto& c : cases) {
        if (std::string(c.utf8) != "\xC3\x86sir\xFF") {
            EXPECT_EQ(bridge.ToServer(c.form), c.utf8) << c.form;
        }
    }
    EXPECT_EQ(bridge.ToServer("\xE8"), "\xC4\x8D");
    // Named in a statement, between quotes of any kind.
    EXPECT_EQ(bridge.ToServer("sp_pkeys 'u5BA2u6237', 'Name_2', [Name_3] \"Imya Yolka\" u5BA2u6237 'x"),
              "sp_pkeys '\xE5\xAE\xA2\xE6\x88\xB7', '\xC3\x91\x61me', [\xC5\x85\x61me] "
              "\"\xD0\x98\xD0\xBC\xD1\x8F \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0\" u5BA2u6237 'x");
    // Backticks delimit names too; inside a comment a form stays as written.
    EXPECT_EQ(bridge.ToServer("SELECT `Name_2` -- 'Name_2'\nFROM t /* [Name_3] */ WHERE a = 'it''s'"),
              "SELECT `\xC3\x91\x61me` -- 'Name_2'\nFROM t /* [Name_3] */ WHERE a = 'it''s'");
    EXPECT_EQ(EscapedOriginal("\xE5\xAE\xA2x\xC4\x8D\xF0\x9F\x98\x80"), "\\u5BA2x\xE8\\U0001F600");
}

// The fields of a row read as one text (split by a separator character) are each a text read as it
// was: a later form stays apart from every one of them, and a lossy field is spelled on its own.
TEST(TextBridge, EachFieldOfAJoinedRowIsATextOfItsOwn) {
    TextBridge bridge;
    EXPECT_EQ(bridge.FromServer("<\x1fName\x1f"
                                "1\x1f>"),
              "<\x1fName\x1f"
              "1\x1f>");
    EXPECT_EQ(bridge.FromServer("\xC3\x91\x61me"), "Name_2");
    EXPECT_EQ(bridge.FromServer("a\x1e\xC5\x85\x61me\x1e"
                                "b"),
              "a\x1eName_3\x1e"
              "b");
    EXPECT_EQ(bridge.ToServer("Name_3"), "\xC5\x85\x61me");
}

// A text that would spell to nothing is spelled by its codes, never empty; a text of the code page
// that equals a form given before it is read in a form of its own. Each goes back to the server as
// it was, so that statements for the one never reach the other.
TEST(TextBridge, FormsAreNeverEmptyAndStayApartFromTextsReadAfterThem) {
    const struct {
        const char* utf8;
        const char* form;
    } cases[] = {
        {"\xC3\x91\x61me", "Name"},          // Ñame first
        {"Name", "Name_2"},                  // then Name itself
        {"Name\x1fx", "Name_2\x1fx"},        // and as a field of a row
        {"\xD1\x8A", "u044A"},               // a lone hard sign
        {"\xD1\x8A\xD0\xAC", "u044Au042C"},  // hard and soft sign
        {" \xD1\x8C ", " u044C "},           // between blanks
        {"\xD1\x8A\x61", "a"},               // before a letter: as transliterated
        {"u044A", "u044A_2"},                // a text equal to a form by code
        {"Name_2", "Name_2_2"},              // and one equal to a form of a text of the code page
        {"\xE5\xAE\xA2", "u5BA2"},           // by code as before
    };
    TextBridge bridge;
    for (const auto& c : cases) {
        EXPECT_EQ(bridge.FromServer(c.utf8), c.form) << c.utf8;
    }
    for (const auto& c : cases) {
        EXPECT_EQ(bridge.ToServer(c.form), c.utf8) << c.form;
    }
    EXPECT_EQ(bridge.ToServer("SELECT 1 FROM [Name] WHERE x = 'Name_2'"),
              "SELECT 1 FROM [\xC3\x91\x61me] WHERE x = 'Name'");
    EXPECT_EQ(bridge.Replacements(), 7u);
    EXPECT_EQ(bridge.LossyTexts().size(), 9u);
}

TEST(FirebirdAliases, ReadsAliasesOutsideBlocks) {
    TempFolder folder;
    WriteFile(folder / "databases.conf",
              "# aliases\n"
              "employee = $(dir_sampleDb)/employee.fdb\n"
              "security.db = $(dir_secDb)/security3.fdb\n"
              "{\n"
              "\tRemoteAccess = false\n"
              "}\n"
              "sales=\"/srv/db/sales 2024.fdb\"   # quoted\n"
              "inline = /srv/x.fdb {\n"
              "  DefaultDbCachePages = 50\n"
              "}\n");
    const auto aliases = ReadFirebirdAliases(folder.Path());
    ASSERT_EQ(aliases.size(), 4u);
    EXPECT_EQ(aliases[0].alias, "employee");
    EXPECT_EQ(aliases[0].path, "$(dir_sampleDb)/employee.fdb");
    EXPECT_EQ(aliases[1].alias, "security.db");
    EXPECT_EQ(aliases[2].path, "/srv/db/sales 2024.fdb");
    EXPECT_EQ(aliases[3].alias, "inline");
    EXPECT_EQ(aliases[3].path, "/srv/x.fdb");
    EXPECT_TRUE(ReadFirebirdAliases(folder / "missing").empty());
}

}  // namespace
}  // namespace zentaro::testing
