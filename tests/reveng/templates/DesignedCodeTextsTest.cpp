#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTextObject.h"
#include "project/projekt/TProjekt.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SchemaHistory.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// Code texts designed in a model meet their own database read back, which gives them in the form
// the server keeps: a sequence with every option and the value it stands at, a PostgreSQL function
// rebuilt clause by clause, a view rebuilt from its parse or with its columns listed. Changed in the database behind
// the model's back, exactly that object differs; for a code object, the alter script from the
// database to the model runs and makes it the model's again.
namespace zentaro::testing {
namespace {

struct Server {
    int32_t id;
    std::vector<std::string> kinds;  // of the changes this proves ("text object ")
    std::string sequenceDrift;       // SQL changing the sequence in the database
    std::string sequenceDrifted;     // the change it makes
    std::string codeDrift;           // SQL changing a code object
    std::string codeDrifted;
};

void BuildDesigned(ShippedProject& p) {
    BuildOrderModel(p);
    // The server holds the role and its login once for all its databases.
    p.model.UserPermiss.Clear();
    p.model.UserRoleUsers.Clear();
    p.model.Users.Clear();
    p.model.UserRoles.Clear();
    TTextObject& sequence = *p.model.TextObjects.AddNew();
    sequence.NAME = "order_no_seq";
    sequence.TYPE = 2;
    sequence.SOURCE = {"CREATE SEQUENCE order_no_seq START WITH 100;"};
}

std::vector<std::string> Proven(const Server& server, const std::vector<std::string>& changes) {
    std::vector<std::string> kept;
    for (const std::string& change : changes) {
        for (const std::string& kind : server.kinds) {
            if (change.rfind(kind, 0) == 0) {
                kept.push_back(change);
                break;
            }
        }
    }
    return kept;
}

// The designed model made on a place of its own, read back: no change; then changed by `drift`: that
// change alone.
ReadModel MadeAndDrifted(const Server& server, ShippedProject& p, const RoundTripPlace& holding,
                         const std::string& drift, const std::string& drifted) {
    const std::string create = GenerateCreateScript(p.model).text;
    const ProgramResult made = holding.run(create);
    if (made.exitCode != 0) {
        ADD_FAILURE() << made.output << "\n" << create;
        return {};
    }
    const ReadModel read = ReadPlace(holding);
    if (read.model == nullptr) {
        return {};
    }
    EXPECT_EQ(Proven(server, ComparisonChanges(*read.model, p.model)), std::vector<std::string>{});
    const ProgramResult changed = holding.run(drift);
    if (changed.exitCode != 0) {
        ADD_FAILURE() << changed.output;
        return {};
    }
    ReadModel again = ReadPlace(holding);
    if (again.model != nullptr) {
        EXPECT_EQ(Proven(server, ComparisonChanges(*again.model, p.model)), std::vector<std::string>{drifted});
    }
    return again;
}

void ExpectCodeTextsMeetTheirDatabase(const Server& server, const PlaceMaker& make) {
    ShippedProject p(server.id);
    BuildDesigned(p);
    MadeAndDrifted(server, p, make("sequence"), server.sequenceDrift, server.sequenceDrifted);

    const RoundTripPlace holding = make("code");
    const ReadModel changed = MadeAndDrifted(server, p, holding, server.codeDrift, server.codeDrifted);
    ASSERT_NE(changed.model, nullptr);
    const std::unique_ptr<TProjekt> model = ReadBack(p.model);
    const AlterLeg leg =
        RunAlterLeg(*changed.model, *model, holding, make("code_made"), {}, TProjZmeny::kByPhysicalName);
    ASSERT_NE(leg.altered.model, nullptr);
    EXPECT_EQ(Proven(server, leg.changes), std::vector<std::string>{}) << leg.script;
}

TEST(DesignedCodeTexts, MeetTheirPostgresDatabaseAndItsChanges) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    ExpectCodeTextsMeetTheirDatabase(
        {.id = 500,
         .kinds = {"text object ", "trigger ", "procedure ", "view "},
         .sequenceDrift = "ALTER SEQUENCE order_no_seq INCREMENT BY 5;\n",
         .sequenceDrifted = "text object order_no_seq: changed",
         .codeDrift = "CREATE OR REPLACE FUNCTION customer_order_count(p_customer integer) RETURNS bigint AS $$\n"
                      "  SELECT count(*) + 1 FROM customer_order WHERE customer_id = p_customer;\n"
                      "$$ LANGUAGE sql;\n",
         .codeDrifted = "procedure customer_order_count: changed"},
        [&](const std::string& suffix) { return places.Make(suffix); });
}

TEST(DesignedCodeTexts, MeetTheirMariaDbDatabaseAndItsChanges) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    ExpectCodeTextsMeetTheirDatabase(
        {.id = 410,
         .kinds = {"text object ", "trigger ", "procedure ", "view "},
         .sequenceDrift = "ALTER SEQUENCE order_no_seq INCREMENT BY 5;\n",
         .sequenceDrifted = "text object order_no_seq: changed",
         .codeDrift = "DROP PROCEDURE customer_order_count;\n"
                      "CREATE PROCEDURE customer_order_count(IN p_customer INT)\n"
                      "SELECT COUNT(*) + 1 FROM customer_order WHERE customer_id = p_customer;\n",
         .codeDrifted = "procedure customer_order_count: changed"},
        [&](const std::string& suffix) { return places.Make(suffix); });
}

TEST(DesignedCodeTexts, MeetTheirFirebirdDatabaseAndItsChanges) {
    FirebirdPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
    }
    ExpectCodeTextsMeetTheirDatabase(
        {.id = 520,
         .kinds = {"text object ", "trigger ", "procedure ", "view "},
         .sequenceDrift = "ALTER SEQUENCE order_no_seq INCREMENT BY 5;\nCOMMIT;\n",
         .sequenceDrifted = "text object ORDER_NO_SEQ: changed",
         .codeDrift = "CREATE OR ALTER VIEW v_customer_orders AS\n"
                      "SELECT o.order_id, o.order_no, c.name AS customer_name\n"
                      "FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id WHERE o.order_id > 0;\n"
                      "COMMIT;\n",
         .codeDrifted = "view V_CUSTOMER_ORDERS: changed"},
        [&](const std::string& suffix) { return places.Make(suffix); });
}

// Written in lower case, the trigger without the ACTIVE and POSITION 0 Firebird assumes, the others
// by CREATE OR ALTER and RECREATE: read back, each is the one designed.
TEST(DesignedCodeTexts, FirebirdHeadsWrittenShortOrToReplaceMeetTheirDatabase) {
    FirebirdPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
    }
    ShippedProject p(520);
    BuildDesigned(p);
    p.model.Triggers.FindByName("trg_customer_order_created_by")->SOURCE = SplitLines(
        "create trigger %TRIGGERNAME% for %tablename%\nbefore insert as\nbegin\n"
        "  new.created_by = 'trigger';\nend");
    p.model.Triggers.FindByName("v_customer_orders")->SOURCE =
        SplitLines("create or alter view %VIEWNAME% as\nselect o.order_id, o.order_no from customer_order o");
    p.model.Triggers.FindByName("customer_order_count")->SOURCE = SplitLines(
        "recreate procedure %PROCEDURENAME% (p_customer integer) returns (order_count bigint) as\n"
        "begin\n  select count(*) from customer_order where customer_id = :p_customer into :order_count;\n"
        "  suspend;\nend");
    const RoundTripPlace holding = places.Make("short_heads");
    const std::string create = GenerateCreateScript(p.model).text;
    const ProgramResult made = holding.run(create);
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << create;
    const ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    const Server kinds{.id = 520,
                       .kinds = {"trigger ", "procedure ", "view "},
                       .sequenceDrift = "",
                       .sequenceDrifted = "",
                       .codeDrift = "",
                       .codeDrifted = ""};
    EXPECT_EQ(Proven(kinds, ComparisonChanges(*read.model, p.model)), std::vector<std::string>{});
    EXPECT_EQ(Proven(kinds, ComparisonChanges(p.model, *read.model)), std::vector<std::string>{});
}

// A serial column whose sequence the design sets apart in its table's Others (another start and
// step), however the statement is written, with its type's greatest value named or not, under names
// needing quotes, meets its database read back; the numbers follow the settings, and a new step goes
// through the alter script over the rows.
TEST(DesignedSerialSettings, PostgresSerialWithItsSequenceSetMeetsItsDatabase) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    struct Designed {
        std::string table;
        std::string column;
        std::string type;
        std::string statement;  // %s for the sequence's name
    };
    const std::string quoted = "\"Faktura \xc4\x8d_\xc4\x8c\xc3\xadslo_seq\"";
    const std::vector<Designed> designed = {
        {"invoice", "id", "serial", "ALTER SEQUENCE %s START WITH 1000 RESTART INCREMENT BY 10;"},
        {"invoice", "id", "serial", "alter sequence %s increment 10 minvalue 1 start 1000 restart with 1000;"},
        {"invoice", "id", "serial", "ALTER SEQUENCE %s INCREMENT BY 10 MAXVALUE 2147483647 START 1000 RESTART;"},
        {"invoice", "id", "bigserial",
         "ALTER SEQUENCE %s INCREMENT BY 10 MAXVALUE 9223372036854775807 START 1000 RESTART;"},
        {"Faktura \xc4\x8d", "\xc4\x8c\xc3\xadslo", "serial",
         "ALTER SEQUENCE %s INCREMENT 10 START WITH 1000 MAXVALUE 2147483647 RESTART;"},
    };
    for (size_t i = 0; i < designed.size(); ++i) {
        const Designed& d = designed[i];
        const std::string sequence = d.table == "invoice" ? "invoice_id_seq" : quoted;
        SCOPED_TRACE(d.statement + " " + d.type);
        ShippedProject p(500);
        TEntita& invoice = p.build.Entity(cp1250::FromUtf8(d.table));
        KeyColumnOfType(p, invoice, cp1250::FromUtf8(d.column), d.type.c_str());
        ColumnOfType(p, invoice, "note", "varchar", 20);
        invoice.USERTRIGGER = {cp1250::FromUtf8(ReplaceTextAll(d.statement, "%s", sequence))};
        const std::string table = "\"" + d.table + "\"";
        const std::string column = "\"" + d.column + "\"";
        const RoundTripPlace holding = places.Make("serial_set_" + std::to_string(i));
        const std::string script = GenerateCreateScript(p.model).text;
        const ProgramResult made = holding.run(script);
        ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
        ASSERT_EQ(holding.run("INSERT INTO " + table + " (note) VALUES ('a'), ('b');").exitCode, 0);
        EXPECT_EQ(holding.query("SELECT string_agg(" + column + "::text, ' ' ORDER BY 1) FROM " + table),
                  std::vector<std::string>{"1000 1010"});
        const ReadModel read = ReadPlace(holding);
        ASSERT_NE(read.model, nullptr);
        EXPECT_EQ(ComparisonChanges(*read.model, p.model), std::vector<std::string>{}) << ModelText(*read.model);
        EXPECT_EQ(ComparisonChanges(p.model, *read.model), std::vector<std::string>{}) << ModelText(*read.model);

        const std::unique_ptr<TProjekt> stepped = ReadBack(*read.model);
        (*stepped->Entities.Items().begin())->USERTRIGGER = {
            cp1250::FromUtf8("ALTER SEQUENCE " + sequence + " START WITH 1000 INCREMENT BY 5;")};
        const AlterLeg leg = RunAlterLeg(*read.model, *stepped, holding, places.Make("serial_set_made"));
        ExpectAlteredAsMade(leg);
        EXPECT_EQ(holding.query("INSERT INTO " + table + " (note) VALUES ('c') RETURNING " + column),
                  std::vector<std::string>{"1015"})
            << leg.script;
    }
}

}  // namespace
}  // namespace zentaro::testing
