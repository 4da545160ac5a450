#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlterPair.h"
#include "generator/databases/support/CreateScript.h"
#include "support/ClientProgram.h"
#include "support/ServerClients.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kAlterRows =
    "INSERT INTO category (category_id, name) VALUES (1, 'Tools');\n"
    "INSERT INTO product (product_id, code, name, category_id, price) VALUES (1, 'P1', 'Hammer', 1, 9.50);\n"
    "INSERT INTO order_line (line_no, quantity, product_code, order_id) VALUES (1, 3, 'P1', 1);\n"
    "INSERT INTO audit_entry (audit_id) VALUES (1);\n";

struct Server {
    int32_t databaseId;
    const char* facts;
    std::unique_ptr<ServerClient> (*make)();
};

class ServerAlterScript : public ::testing::TestWithParam<Server> {};

// A made by its create script with rows in every table, then altered to B: the script runs without
// an error, the rows keep their values, the changed rule acts and the new key refuses a duplicate.
TEST_P(ServerAlterScript, AltersTheOldDatabaseIntoTheNewModelKeepingItsRows) {
    const auto db = GetParam().make();
    if (!db) {
        GTEST_SKIP() << "no server for " << GetParam().facts;
    }
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, FactsFromEnvironment(GetParam().facts).at("user"));
    const CreateScript create = GenerateCreateScript(p.model);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    AlterRun run(p.model, *b);
    const std::string alter = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];

    const std::string enter = db->EnterScratch();
    ProgramResult result = db->Execute(enter + create.text + kOrderRows + kAlterRows, true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    result = db->Execute(enter + alter, true);
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << alter;

    EXPECT_EQ(db->Query("SELECT full_name FROM customer"), Lines{"Ann"});
    EXPECT_EQ(db->Query("SELECT name FROM product_category"), Lines{"Tools"});
    EXPECT_EQ(db->Query("SELECT price FROM product"), Lines{"9.50"});
    EXPECT_EQ(db->Query("SELECT quantity FROM order_line"), Lines{"3"});
    EXPECT_EQ(db->Query("SELECT status FROM customer_order"), Lines{"new"});
    EXPECT_NE(
        db->Execute(enter + "INSERT INTO product_category (category_id, name) VALUES (2, 'Tools');\n", true).exitCode,
        0)
        << "the new alternate key refuses a duplicate";
    result =
        db->Execute(enter + "DELETE FROM order_line;\nDELETE FROM product_category WHERE category_id = 1;\n", true);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(db->Query("SELECT COUNT(*) FROM product"), Lines{"0"}) << "deleting the category cascades";
    db->LeaveScratch();
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerAlterScript,
                         ::testing::Values(Server{500, "ZENTARO_TEST_PG", &MakePostgresClient},
                                           Server{410, "ZENTARO_TEST_MARIADB", &MakeMariaDbClient}));

}  // namespace
}  // namespace zentaro::testing
