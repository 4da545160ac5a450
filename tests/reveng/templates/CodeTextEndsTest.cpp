#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SqlitePlaces.h"
#include "support/project/OrderModel.h"

// Code texts that end in a comment, in blanks after their ";" or in a ";" that a comment holds: the
// create script ends each one's statement so that the next does not run into it, and the database's
// own client runs it stopping at the first error.
namespace zentaro::testing {
namespace {

struct CodeTextCase {
    const char* name;  // as the text makes it
    uint8_t kind;      // TTrigger::Kind, or kCodeTextObject with the text object's type
    const char* text;
    uint8_t textObjectType = 0;
};
constexpr uint8_t kCodeTextObject = 255;

struct CodeTextDatabase {
    int32_t id;
    const char* integer;
    std::vector<CodeTextCase> texts;
};

// A table t (id) and the texts, in order, each on t where it is a trigger.
void BuildCodeTexts(ShippedProject& p, const CodeTextDatabase& database) {
    TEntita& table = p.build.Entity("t");
    KeyColumnOfType(p, table, "id", database.integer);
    for (const CodeTextCase& code : database.texts) {
        if (code.kind == kCodeTextObject) {
            TTextObject& object = *p.model.TextObjects.AddNew();
            object.NAME = code.name;
            object.TYPE = code.textObjectType;
            object.SOURCE = SplitLines(code.text);
            continue;
        }
        TTrigger& made = p.build.Trigger(table, code.name, code.text);
        made.TYPE = code.kind;
        if (code.kind != TTrigger::kTrigger) {
            made.ENTITYID = 0;
        }
    }
}

bool SameNameAnyCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

void ExpectCodeTextsMade(const CodeTextDatabase& database, const RoundTripPlace& place) {
    ShippedProject p(database.id);
    BuildCodeTexts(p, database);
    const std::string script = GenerateCreateScript(p.model).text;
    const ProgramResult made = place.run(script);
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
    const ReadModel read = ReadPlace(place);
    ASSERT_NE(read.model, nullptr) << read.log;
    for (const CodeTextCase& code : database.texts) {
        bool found = false;
        if (code.kind == kCodeTextObject) {
            for (const TTextObject* object : read.model->TextObjects.Items()) {
                found = found || SameNameAnyCase(object->NAME, code.name);
            }
        } else {
            for (const TTrigger* trigger : read.model->Triggers.Items()) {
                found = found || (trigger->TYPE == code.kind && SameNameAnyCase(trigger->NAME, code.name));
            }
        }
        EXPECT_TRUE(found) << code.name << " is not in the database read back:\n" << script;
    }
}

// Views of every ending, one after another: the last runs into no comment.
std::vector<CodeTextCase> ViewsOfEveryEnd(const char* from) {
    return {
        {"v_comment", TTrigger::kView, "CREATE VIEW v_comment AS SELECT id FROM t -- done;"},
        {"v_plain_comment", TTrigger::kView, "CREATE VIEW v_plain_comment AS SELECT id FROM t -- done"},
        {"v_closed", TTrigger::kView, "CREATE VIEW v_closed AS SELECT id FROM t; -- closed\n\n  "},
        {"v_block", TTrigger::kView, "CREATE VIEW v_block AS SELECT id FROM t /* last; */"},
        {"v_after", TTrigger::kView, from},
    };
}

template <class Places>
void ExpectCodeTextsOnServer(Places& places, const CodeTextDatabase& database, const char* variable) {
    if (!places.Available()) {
        GTEST_SKIP() << variable << " is not set: start the servers with scripts/test-services.sh";
    }
    ExpectCodeTextsMade(database, places.Make("code_ends"));
}

TEST(CodeTextEnds, PostgresRunsEachTextAsItsOwnStatement) {
    CodeTextDatabase database{500, "integer", ViewsOfEveryEnd("CREATE VIEW v_after AS SELECT id FROM t")};
    database.texts.push_back({"f_comment", TTrigger::kProcedure,
                              "CREATE FUNCTION f_comment() RETURNS integer LANGUAGE sql AS $$ SELECT 1; $$ -- done;"});
    database.texts.push_back(
        {"f_after", TTrigger::kProcedure, "CREATE FUNCTION f_after() RETURNS integer LANGUAGE sql AS $$ SELECT 2 $$;"});
    database.texts.push_back({"s_comment", kCodeTextObject, "CREATE SEQUENCE s_comment -- done;", 2});
    database.texts.push_back({"s_after", kCodeTextObject, "CREATE SEQUENCE s_after", 2});
    PostgresPlaces places;
    ExpectCodeTextsOnServer(places, database, "ZENTARO_TEST_PG");
}

TEST(CodeTextEnds, MariaDbRunsEachTextAsItsOwnStatement) {
    CodeTextDatabase database{410, "INT", ViewsOfEveryEnd("CREATE VIEW v_after AS SELECT id FROM t")};
    database.texts.push_back(
        {"p_comment", TTrigger::kProcedure, "CREATE PROCEDURE p_comment() BEGIN SELECT 1; END; -- done;"});
    database.texts.push_back({"p_after", TTrigger::kProcedure, "CREATE PROCEDURE p_after() SELECT 2"});
    database.texts.push_back({"t_comment", TTrigger::kTrigger,
                              "CREATE TRIGGER t_comment BEFORE INSERT ON t FOR EACH ROW SET NEW.id = NEW.id -- done;"});
    database.texts.push_back({"s_comment", kCodeTextObject, "CREATE SEQUENCE s_comment -- done;", 2});
    database.texts.push_back({"s_after", kCodeTextObject, "CREATE SEQUENCE s_after", 2});
    MariaDbPlaces places;
    ExpectCodeTextsOnServer(places, database, "ZENTARO_TEST_MARIADB");
}

TEST(CodeTextEnds, FirebirdRunsEachTextAsItsOwnStatement) {
    CodeTextDatabase database{520, "INTEGER", ViewsOfEveryEnd("CREATE VIEW v_after AS SELECT id FROM t")};
    database.texts.push_back(
        {"t_comment", TTrigger::kTrigger, "CREATE TRIGGER t_comment FOR t BEFORE INSERT AS BEGIN END -- done;"});
    database.texts.push_back({"s_comment", kCodeTextObject, "CREATE SEQUENCE s_comment -- done;", 2});
    database.texts.push_back({"s_after", kCodeTextObject, "CREATE SEQUENCE s_after", 2});
    FirebirdPlaces places;
    ExpectCodeTextsOnServer(places, database, "ZENTARO_TEST_FIREBIRD");
}

TEST(CodeTextEnds, SqliteRunsEachTextAsItsOwnStatement) {
    CodeTextDatabase database{4000, "INTEGER", ViewsOfEveryEnd("CREATE VIEW v_after AS SELECT id FROM t")};
    database.texts.push_back(
        {"t_comment", TTrigger::kTrigger, "CREATE TRIGGER t_comment AFTER INSERT ON t BEGIN SELECT 1; END -- done;"});
    SqliteFiles files;
    ExpectCodeTextsMade(database, files.Make("code_ends"));
}

}  // namespace
}  // namespace zentaro::testing
