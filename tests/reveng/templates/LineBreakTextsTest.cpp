#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SqlitePlaces.h"
#include "support/RunProgram.h"

// A text read from a database comes into the model with every line break of its own: a lone CR, a
// lone LF and CR LF inside a comment, a default, a check, an enum label, a view's column name and
// a trigger's text. A code text's own line ends outside quoted values (LF, CR LF) part its lines;
// MariaDB's catalogue gives a default's literal with its breaks escaped (\r, \n), its trigger the
// statement as it was sent.
namespace zentaro::testing {
namespace {

// Every text of the model's tables, columns and code objects, a text list as its joined text.
std::vector<std::string> ModelTexts(const TProjekt& model) {
    std::vector<std::string> texts;
    for (int i = 0; i < model.Entities.Count(); ++i) {
        const TEntita& entity = *model.Entities.GetItem(i);
        texts.push_back(JoinLines(entity.DESCRIPTION));
        texts.push_back(JoinLines(entity.USERTRIGGER));
    }
    for (int i = 0; i < model.Attributes.Count(); ++i) {
        const TAtribut& attribute = *model.Attributes.GetItem(i);
        texts.emplace_back(attribute.DEFAULT);
        texts.emplace_back(attribute.CHECK);
        texts.emplace_back(attribute.DESCRIPTION);
    }
    for (int i = 0; i < model.Triggers.Count(); ++i) {
        texts.push_back(JoinLines(model.Triggers.GetItem(i)->SOURCE));
    }
    for (int i = 0; i < model.TextObjects.Count(); ++i) {
        texts.push_back(JoinLines(model.TextObjects.GetItem(i)->SOURCE));
    }
    return texts;
}

// The place made by the script is read; some text of the model holds each of `held` as it is.
void ExpectTextsHeld(const RoundTripPlace& place, const std::string& script, const std::vector<std::string>& held) {
    const ProgramResult made = place.run(script);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel read = ReadPlace(place);
    ASSERT_NE(read.model, nullptr) << read.log;
    const std::vector<std::string> texts = ModelTexts(*read.model);
    std::string all;
    for (const std::string& text : texts) {
        all += ShownText(text, 400) + "\n";
    }
    for (const std::string& text : held) {
        const bool found = std::any_of(texts.begin(), texts.end(),
                                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
        EXPECT_TRUE(found) << ShownText(text) << " is in no text of the model:\n" << all;
    }
}

TEST(LineBreakTexts, SqliteTextsComeIntoTheModelAsTheDatabaseKeepsThem) {
    OdbcTestConfig::Instance().WriteDataSources(true);
    SqliteFiles files;
    RoundTripPlace place = files.Make("line_breaks");
    // The shell drops the CR of a CR LF that ends an input line: the script goes in as an argument.
    place.run = [file = files.File("line_breaks")](const std::string& script) {
        return RunProgram({"sqlite3", "-bail", file, script}, "");
    };
    ExpectTextsHeld(place,
                    "CREATE TABLE t (id INTEGER PRIMARY KEY,\n"
                    "  a TEXT DEFAULT 'one\rline' CHECK (a <> 'two\nlines'),\n"
                    "  b TEXT DEFAULT 'tab\t\r' CHECK (b <> 'two\r\n\nlines'));\n"
                    "CREATE VIEW v (\"x\r\", \"y\n\") AS SELECT 1, 2;\n"
                    "CREATE TRIGGER tr AFTER INSERT ON t BEGIN\r  SELECT 'a\rb';\nEND;\n",
                    {"'one\rline'", "'two\nlines'", "'tab\t\r'", "'two\r\n\nlines'", "\"x\r\", \"y\n\"",
                     "BEGIN\r  SELECT 'a\rb';\r\nEND"});
}

TEST(LineBreakTexts, PostgresTextsComeIntoTheModelAsTheDatabaseKeepsThem) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    ExpectTextsHeld(places.Make("line_breaks"),
                    "CREATE TYPE e AS ENUM (E'two\\nlines', E'one\\rline', E'two\\r\\n\\nlines');\n"
                    "CREATE TABLE t (id integer PRIMARY KEY, a text DEFAULT E'one\\rline' CHECK (a <> E'two\\nlines'),"
                    " b e);\n"
                    "COMMENT ON TABLE t IS E'two\\r\\n\\nlines';\n"
                    "COMMENT ON COLUMN t.a IS E'tab\\t\\r';\n"
                    "CREATE VIEW v (U&\"x\\000D\", U&\"y\\000A\") AS SELECT 1, 2;\n"
                    "CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS E'BEGIN\\r  RETURN NEW;\\nEND';\n"
                    "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION f();\n",
                    {"'two\nlines'", "'one\rline'", "'two\r\n\nlines'", "two\r\n\nlines", "tab\t\r", "\"x\r\"",
                     "\"y\n\"", "BEGIN\r  RETURN NEW;\r\nEND"});
}

TEST(LineBreakTexts, MariaDbTextsComeIntoTheModelAsTheDatabaseKeepsThem) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    ExpectTextsHeld(
        places.Make("line_breaks"),
        "CREATE TABLE t (id int PRIMARY KEY, a varchar(20) DEFAULT 'one\\rline' COMMENT 'tab\\t\\r',"
        " b enum('two\\nlines', 'x\\ry') CHECK (b <> 'x\\ry'), c varchar(20) CHECK (c <> 'two\\r\\n\\nlines'))"
        " COMMENT 'two\\r\\n\\nlines';\n"
        "CREATE VIEW v AS SELECT 1 AS `x\ry`, 2 AS `y\nz`;\n"
        "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 'a\rb\nc';\n",
        {"'one\\rline'", "tab\t\r", "'x\\ry'", "two\r\n\nlines", "`x\ry`", "`y\nz`", "'a\rb\nc'"});
}

}  // namespace
}  // namespace zentaro::testing
