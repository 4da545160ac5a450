#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/RoundTrip.h"
#include "support/RunProgram.h"
#include "versions/alter/AlterPair.h"

// Triggers, procedures and functions designed in a model meet their own MariaDB database read back:
// the server keeps a trigger's statement as it was sent and a routine's parameters and body so, and
// the reader gives them so. The client keeps CR LF with --binary-mode; it drops comments unless told
// --comments, which the generated script's blank lines (CR LF) keep from taking its DELIMITER lines.
namespace zentaro::testing {
namespace {

// Windows-1250 texts as a user types them: literals holding CR LF and umlauts, bodies of several
// statements, a header over several lines.
constexpr const char* kTrigger =
    "CREATE TRIGGER trg_orders_note BEFORE INSERT ON orders\r\n"
    "FOR EACH ROW\r\n"
    "BEGIN\r\n"
    "  SET NEW.note = CONCAT('neu\r\nangelegt ''x'' \xFC ', NEW.note);\r\n"
    "  SET NEW.id = NEW.id + 0;\r\n"
    "END";
constexpr const char* kProcedure =
    "CREATE PROCEDURE p_count(IN a INT, OUT b VARCHAR(40))\r\n"
    "COMMENT 'z\xE4hlt'\r\n"
    "BEGIN\r\n"
    "  SELECT COUNT(*) INTO a FROM orders;\r\n"
    "  SET b = CONCAT('\xF6\r\n', a);\r\n"
    "END";
constexpr const char* kFunction =
    "CREATE FUNCTION f_label(a INT) RETURNS VARCHAR(30) DETERMINISTIC\r\n"
    "BEGIN\r\n"
    "  RETURN CONCAT('\xE4\r\n', a);\r\n"
    "END";

// A place whose scripts the client runs with that option beside the connection's.
RoundTripPlace ClientPlace(MariaDbPlaces& places, const std::string& suffix, const std::string& option) {
    RoundTripPlace place = places.Make(suffix);
    place.run = [database = place.name, option](const std::string& script) {
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_MARIADB");
        return RunProgram({"mariadb", "--no-defaults", option, "-h", v.host, "-P", v.port, "-u", v.user, database},
                          script, {{"MYSQL_PWD", v.password}});
    };
    return place;
}

void AddCode(TProjekt& model, TEntita& table, const std::string& label, const char* text, uint8_t kind) {
    TTrigger& code = *model.Triggers.AddNew();
    code.NAME = label;
    code.SOURCE = SplitLines(text);
    code.TYPE = kind;
    code.ENTITYID = kind == TTrigger::kTrigger ? table.ID : 0;
}

TEST(MariaDbCodeTexts, DesignedTriggersAndRoutinesComeBackAsWrittenAndAlterOverRows) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    const RoundTripPlace start = ClientPlace(places, "code_start", "--binary-mode");
    ASSERT_EQ(start.run("CREATE TABLE orders (id INT PRIMARY KEY, note TEXT);").exitCode, 0);
    ReadModel table = ReadPlace(start);
    ASSERT_NE(table.model, nullptr);
    TProjekt& designed = *table.model;
    TEntita& orders = *designed.Entities.GetItem(0);
    AddCode(designed, orders, "trg_orders_note", kTrigger, TTrigger::kTrigger);
    AddCode(designed, orders, "p_count", kProcedure, TTrigger::kProcedure);
    AddCode(designed, orders, "f_label", kFunction, TTrigger::kProcedure);

    const RoundTripPlace holding = ClientPlace(places, "code_made", "--binary-mode");
    const std::string script = GenerateCreateScript(designed).text;
    const ProgramResult made = holding.run(script + "\nINSERT INTO orders (id, note) VALUES (1, 'eins');\n");
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
    const ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(ComparisonChanges(designed, *read.model), std::vector<std::string>{})
        << ModelText(designed) << "read back:\n"
        << ModelText(*read.model);
    // CR LF and umlauts reach the rows as written.
    EXPECT_EQ(holding.query("SELECT HEX(note) FROM orders"),
              std::vector<std::string>{"6E65750D0A616E67656C6567742027782720C3BC2065696E73"});

    const std::unique_ptr<TProjekt> changed = ReadBack(designed);
    ReplaceInCode(*changed, "trg_orders_note", "'neu\r\nangelegt", "'neu (v2)\r\nangelegt");
    ReplaceInCode(*changed, "p_count", "SET b = CONCAT(", "SET b = CONCAT('z\xE4hler: ', ");
    const AlterLeg leg = RunAlterLeg(designed, *changed, holding, ClientPlace(places, "code_fresh", "--binary-mode"));
    ExpectAlteredAsMade(leg);
    ASSERT_EQ(holding.run("INSERT INTO orders (id, note) VALUES (2, 'zwei');").exitCode, 0);
    EXPECT_EQ(holding.query("SELECT CONCAT(id, ' ', HEX(note)) FROM orders ORDER BY id"),
              (std::vector<std::string>{"1 6E65750D0A616E67656C6567742027782720C3BC2065696E73",
                                        "2 6E657520287632290D0A616E67656C6567742027782720C3BC207A776569"}));
}

// Comments inside a trigger's and a routine's body, and a trigger's own layout, come into the model as
// they were sent; a routine's header is the server's (the name delimited, each clause on a line).
TEST(MariaDbCodeTexts, CommentsAndLayoutSentComeIntoTheModel) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    const RoundTripPlace place = ClientPlace(places, "code_comments", "--comments");
    const ProgramResult made = place.run(
        "CREATE TABLE t (id INT PRIMARY KEY, a TEXT);\n"
        "DELIMITER //\n"
        "CREATE DEFINER = CURRENT_USER trigger  tr_a\n  BEFORE INSERT ON t FOR EACH ROW\nBEGIN\n"
        "  -- Gr\xC3\xBC\xC3\x9F"
        "e\n  SET NEW.a = 'x'; /* zwei */ SET NEW.id = NEW.id;\nEND//\n"
        "CREATE PROCEDURE p(IN n INT)\n  COMMENT 'z\xC3\xA4hlt' DETERMINISTIC\nBEGIN\n  # eins\n  SELECT n;\nEND//\n"
        "DELIMITER ;\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel read = ReadPlace(place);
    ASSERT_NE(read.model, nullptr);
    std::vector<std::string> texts;
    for (const TTrigger* code : read.model->Triggers.Items()) {
        texts.push_back(JoinLines(code->SOURCE));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "CREATE trigger  tr_a\r\n  BEFORE INSERT ON t FOR EACH ROW\r\nBEGIN\r\n  -- Gr\xFC\xDF"
                         "e\r\n  SET NEW.a = 'x'; /* zwei */ SET NEW.id = NEW.id;\r\nEND\r\n",
                         "CREATE PROCEDURE `p`(IN n INT)\r\n    DETERMINISTIC\r\n    COMMENT 'z\xE4hlt'\r\n"
                         "BEGIN\r\n  # eins\r\n  SELECT n;\r\nEND\r\n"}));
}

// An account that may run a routine but not see its text (SHOW CREATE gives NULL) reads the routine
// rebuilt from the catalogue as before, its head without a body; one that may not read the grant
// tables reads the rest, and the log says what it left.
TEST(MariaDbCodeTexts, ARoutineWhoseTextTheAccountMayNotSeeIsRebuilt) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    RoundTripPlace place = places.Make("code_hidden");
    ASSERT_EQ(place.run("CREATE TABLE t (id INT PRIMARY KEY);\nCREATE PROCEDURE p(IN n INT) COMMENT 'c' SELECT n;\n")
                  .exitCode,
              0);
    const std::string account = "DROP USER IF EXISTS zt_code_runner;\n";
    ASSERT_EQ(
        places.Admin()
            .Execute(account + "CREATE USER zt_code_runner IDENTIFIED BY 'zt_Runner1';\nGRANT SELECT ON " + place.name +
                         ".* TO zt_code_runner;\nGRANT EXECUTE ON PROCEDURE " + place.name + ".p TO zt_code_runner;\n",
                     true)
            .exitCode,
        0);
    place.session = [database = place.name] {
        auto s = std::make_unique<TemplateSession>("MariaDB");
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_MARIADB");
        s->Login(0, "ConString=" + v.host + ":" + database + "\nPort=" + v.port, "zt_code_runner", "zt_Runner1");
        return s;
    };
    const ReadModel read = ReadPlace(place);
    places.Admin().Execute(account, false);
    ASSERT_NE(read.model, nullptr) << read.log;
    ASSERT_EQ(read.model->Triggers.Count(), 1);
    EXPECT_NE(read.log.find("Not in the model: roles, users and privileges: "), std::string::npos) << read.log;
    const std::string text = JoinLines(read.model->Triggers.GetItem(0)->SOURCE);
    EXPECT_EQ(text.rfind("CREATE PROCEDURE `p`(IN `n` int(11))\r\nCONTAINS SQL COMMENT 'c'", 0), 0u) << text;
}

}  // namespace
}  // namespace zentaro::testing
