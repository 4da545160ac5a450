#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// One trigger function shared by the triggers of two tables. Read from the database, each trigger's
// text makes the function before the trigger; a designed model holds the function once, as a text
// object of its own, and its triggers name it. Between the two forms the alter script keeps the
// function the triggers call.
namespace zentaro::testing {
namespace {

constexpr const char* kSchema =
    "CREATE FUNCTION set_updated_at() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN\n"
    "  NEW.updated_at := '2000-01-01';\n  RETURN NEW;\nEND$$;\n"
    "CREATE TABLE a (id integer PRIMARY KEY, n integer, updated_at timestamp);\n"
    "CREATE TABLE b (id integer PRIMARY KEY, n integer, updated_at timestamp);\n"
    "CREATE TRIGGER a_touch BEFORE UPDATE ON a FOR EACH ROW EXECUTE FUNCTION set_updated_at();\n"
    "CREATE TRIGGER b_touch BEFORE UPDATE ON b FOR EACH ROW EXECUTE FUNCTION set_updated_at();\n"
    "INSERT INTO a VALUES (1, 1); INSERT INTO b VALUES (1, 1);\n";

// Each table's row updated: stamped where a trigger calls the function, "-" where none does.
constexpr const char* kStamped =
    "WITH x AS (UPDATE a SET n = 2 RETURNING 'a ' || coalesce(updated_at::text, '-')), y AS (UPDATE b SET n = 2 "
    "RETURNING 'b ' || coalesce(updated_at::text, '-')) SELECT * FROM x UNION ALL SELECT * FROM y";

TTrigger& TriggerNamed(TProjekt& model, const std::string& name) {
    for (int i = 0; i < model.Triggers.Count(); ++i) {
        TTrigger* trigger = model.Triggers.GetItem(i);
        if (trigger->TYPE == TTrigger::kTrigger && trigger->NAME == name) {
            return *trigger;
        }
    }
    throw std::runtime_error("no trigger " + name);
}

// The model as designed: the function a text object, each trigger its CREATE TRIGGER alone.
std::unique_ptr<TProjekt> Designed(TProjekt& read) {
    std::unique_ptr<TProjekt> designed = ReadBack(read);
    std::string function;
    for (const char* name : {"a_touch", "b_touch"}) {
        TTrigger& trigger = TriggerNamed(*designed, name);
        const std::string text = JoinLines(trigger.SOURCE);
        const size_t at = text.find("CREATE TRIGGER");
        EXPECT_NE(at, std::string::npos) << text;
        function = text.substr(0, at);
        trigger.SOURCE = SplitLines(text.substr(at));
    }
    EXPECT_NE(function.find("CREATE OR REPLACE FUNCTION"), std::string::npos) << function;
    TTextObject& object = *designed->TextObjects.AddNew();
    object.NAME = "set_updated_at";
    object.TYPE = 3;
    object.SOURCE = SplitLines(function);
    return designed;
}

class PostgresTriggerFunction : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
        }
    }

    PostgresPlaces places_;
};

// The designed model compared with its database read back (a trigger changed there too): the function
// is gone from the text objects but the triggers' texts make it, so it is not dropped under them.
TEST_F(PostgresTriggerFunction, DesignedModelAlteredToItsReadFormKeepsTheFunction) {
    const RoundTripPlace holding = places_.Make("fn_designed");
    ASSERT_EQ(holding.run(kSchema).exitCode, 0);
    ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    const std::unique_ptr<TProjekt> designed = Designed(*read.model);
    const std::unique_ptr<TProjekt> changed = ReadBack(*read.model);
    TTrigger& b = TriggerNamed(*changed, "b_touch");
    b.SOURCE = SplitLines(ReplaceTextAll(JoinLines(b.SOURCE), "BEFORE UPDATE", "BEFORE INSERT OR UPDATE"));

    const AlterLeg leg =
        RunAlterLeg(*designed, *changed, holding, places_.Make("fn_designed_made"), {}, TProjZmeny::kByPhysicalName);
    ExpectAlteredAsMade(leg);
    EXPECT_EQ(leg.script.find("DROP FUNCTION"), std::string::npos) << leg.script;
    EXPECT_EQ(holding.query(kStamped), (std::vector<std::string>{"a 2000-01-01 00:00:00", "b 2000-01-01 00:00:00"}));
}

// The database altered to the designed model, one of the triggers dropped: the other still calls the
// function, which the text object makes; the database then reads as one made from the designed model.
TEST_F(PostgresTriggerFunction, ReadFormAlteredToTheDesignedModelKeepsTheFunction) {
    const RoundTripPlace holding = places_.Make("fn_read");
    ASSERT_EQ(holding.run(kSchema).exitCode, 0);
    ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    const std::unique_ptr<TProjekt> designed = Designed(*read.model);
    designed->Triggers.DeleteById(TriggerNamed(*designed, "a_touch").ID);

    const AlterLeg leg =
        RunAlterLeg(*read.model, *designed, holding, places_.Make("fn_read_made"), {}, TProjZmeny::kByPhysicalName);
    ASSERT_EQ(leg.applied.exitCode, 0) << leg.script;
    ASSERT_NE(leg.altered.model, nullptr);
    EXPECT_EQ(FirstDifference(leg.alteredText, leg.freshText), "") << leg.script;
    EXPECT_EQ(holding.query(kStamped), (std::vector<std::string>{"a -", "b 2000-01-01 00:00:00"}));
}

// The read form altered with triggers gone: the function their texts made goes with the last trigger
// that makes or calls it, and stays while another trigger of the new model does either.
TEST_F(PostgresTriggerFunction, AFunctionGoesWithTheLastTriggerThatMakesOrCallsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> dropped;
        const char* added;  // a trigger of the new model that only calls the function, or none
        std::vector<std::string> stamped;
        const char* functions;  // how many set_updated_at the database holds after the script
    };
    const Case cases[] = {
        {"fn_both_gone", {"a_touch", "b_touch"}, nullptr, {"a -", "b -"}, "0"},
        {"fn_one_gone", {"a_touch"}, nullptr, {"a -", "b 2000-01-01 00:00:00"}, "1"},
        {"fn_called_only",
         {"a_touch", "b_touch"},
         "CREATE TRIGGER b_stamp BEFORE UPDATE ON public.b FOR EACH ROW EXECUTE FUNCTION set_updated_at();",
         {"a -", "b 2000-01-01 00:00:00"},
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RoundTripPlace holding = places_.Make(c.name);
        ASSERT_EQ(holding.run(kSchema).exitCode, 0);
        ReadModel read = ReadPlace(holding);
        ASSERT_NE(read.model, nullptr);
        const std::unique_ptr<TProjekt> changed = ReadBack(*read.model);
        for (const std::string& name : c.dropped) {
            changed->Triggers.DeleteById(TriggerNamed(*changed, name).ID);
        }
        if (c.added != nullptr) {
            TTrigger& added = *changed->Triggers.AddNew();
            added.NAME = "b_stamp";
            added.TYPE = TTrigger::kTrigger;
            added.SOURCE = SplitLines(c.added);
            added.ENTITYID = TriggerNamed(*read.model, "b_touch").ENTITYID;
        }

        // A function the new model only calls is the user's own: made beside its create script too.
        const RoundTripPlace empty = places_.Make(std::string(c.name) + "_made");
        if (c.added != nullptr) {
            const std::string schema = kSchema;
            ASSERT_EQ(empty.run(schema.substr(0, schema.find("CREATE TABLE"))).exitCode, 0);
        }
        const AlterLeg leg = RunAlterLeg(*read.model, *changed, holding, empty, {}, TProjZmeny::kByPhysicalName);
        ASSERT_EQ(leg.applied.exitCode, 0) << leg.script;
        EXPECT_EQ(holding.query(kStamped), c.stamped) << leg.script;
        EXPECT_EQ(holding.query("SELECT count(*) FROM pg_proc WHERE proname = 'set_updated_at'"),
                  std::vector<std::string>{c.functions})
            << leg.script;
    }
}

}  // namespace
}  // namespace zentaro::testing
