#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AlterPair.h"
#include "model/objects/TAtribut.h"
#include "project/files/TextFile.h"
#include "support/SourceFolder.h"

// tests/versions/golden/*.sql are written by this test with ZENTARO_WRITE_SAMPLES=1.
namespace zentaro::testing {
namespace {

struct Golden {
    int32_t databaseId;
    const char* file;
};

class GoldenAlterScript : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenAlterScript, IsWhatTheDefinitionWrites) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, "zentaro_tester");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    AlterRun run(p.model, *b);
    const std::string text = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    const std::filesystem::path file = SourceFolder() / "tests/versions/golden" / GetParam().file;
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        SaveFileAtomically(file, text);
    }
    EXPECT_TRUE(ReadFile(file) == text) << file << " differs; the script now is:\n" << text;
    ASSERT_GE(run.log.size(), 2u);
    EXPECT_EQ(run.log[run.log.size() - 2], "The alter script was written to " + run.File().string() + ".");
    EXPECT_EQ(run.log.back().rfind("Statements: ", 0), 0u) << run.log.back();
}

// Without a file named by the model the user chooses one, and the log names it.
TEST(AlterScript, TheLogNamesTheFileChosenInTheSaveDialog) {
    ShippedProject p(4000);
    BuildAlterOld(p, "zentaro_tester");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    AlterRun run(p.model, *b);
    run.chooseFile = true;
    EXPECT_NE(run.Run(), "");
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    ASSERT_EQ(run.ui.requests.size(), 1u);
    ASSERT_GE(run.log.size(), 2u);
    EXPECT_EQ(run.log[run.log.size() - 2], "The alter script was written to " + run.File().string() + ".");
}

INSTANTIATE_TEST_SUITE_P(Definitions, GoldenAlterScript,
                         ::testing::Values(Golden{500, "postgresql.sql"}, Golden{410, "mariadb.sql"},
                                           Golden{4000, "sqlite.sql"}, Golden{520, "firebird.sql"}));

// The model against itself, and an entity left unticked.
TEST(AlterScript, WritesNothingForWhatDidNotChangeOrWasNotTicked) {
    for (const int32_t database : {500, 410, 4000, 520}) {
        ShippedProject p(database);
        BuildAlterOld(p, "zentaro_tester");
        std::unique_ptr<TProjekt> same = ReadBack(p.model);
        AlterRun unchanged(p.model, *same);
        const std::string empty = unchanged.Run();
        EXPECT_TRUE(unchanged.errors.empty()) << unchanged.errors[0];
        EXPECT_EQ(unchanged.log.back(), "No statements: the models match.");
        EXPECT_EQ(empty.find("ALTER"), std::string::npos) << empty;

        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        ChangeToAlterNew(*b);
        AlterRun partial(p.model, *b);
        const std::string text = partial.Run([](const std::string& table) { return table != "customer"; });
        EXPECT_EQ(text.find("ALTER TABLE customer "), std::string::npos) << text;
        EXPECT_NE(text.find("ALTER TABLE customer_order "), std::string::npos) << text;
        EXPECT_NE(std::find(partial.log.begin(), partial.log.end(), "Not ticked, left as it is: customer"),
                  partial.log.end());
    }
}

// Firebird drops a check by its name: a changed check that has none is left to the user, with a
// comment in the script and a warning in the log, and the new check is still added.
TEST(AlterScript, ACheckWithoutANameThatFirebirdCannotDropIsAWarning) {
    ShippedProject p(520);
    BuildOrderModel(p, "zentaro_tester");
    TAtribut* quantity = nullptr;
    for (TAtribut* a : p.model.Attributes.Items()) {
        if (a->NAME == "quantity") {
            quantity = a;
        }
    }
    ASSERT_NE(quantity, nullptr);
    quantity->CHECKCONSTRAINT.clear();
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    for (TAtribut* a : b->Attributes.Items()) {
        if (a->NAME == "quantity") {
            a->CHECK = "%colname% > 0 AND %colname% < 1000";
        }
    }
    AlterRun run(p.model, *b);
    const std::string text = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    const std::string warning = "Warning: the check of order_line.quantity has no name: drop it by hand.";
    EXPECT_NE(text.find("\n-- " + warning + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ALTER TABLE order_line ADD CHECK (quantity > 0 AND quantity < 1000);"), std::string::npos)
        << text;
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), warning), run.log.end());
}

}  // namespace
}  // namespace zentaro::testing
