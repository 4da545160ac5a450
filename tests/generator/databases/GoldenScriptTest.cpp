#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generator/databases/support/CreateScript.h"
#include "project/files/TextFile.h"
#include "support/TempFolder.h"
#include "support/project/OrderModel.h"

// tests/generator/golden/*.sql are written by this test with ZENTARO_WRITE_SAMPLES=1.
namespace zentaro::testing {
namespace {

struct Golden {
    int32_t databaseId;
    const char* file;
};

class GoldenScript : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenScript, IsWhatTheDefinitionGenerates) {
    ShippedProject p(GetParam().databaseId);
    BuildOrderModel(p);
    const std::string text = GenerateCreateScript(p.model).text;
    const std::filesystem::path file =
        std::filesystem::path(std::getenv("ZENTARO_SOURCE_DIR")) / "tests/generator/golden" / GetParam().file;
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        SaveFileAtomically(file, text);
    }
    EXPECT_TRUE(ReadFile(file) == text) << file << " differs; the script now is:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Definitions, GoldenScript,
                         ::testing::Values(Golden{500, "postgresql.sql"}, Golden{4000, "sqlite.sql"},
                                           Golden{410, "mariadb.sql"}, Golden{520, "firebird.sql"},
                                           Golden{480, "sqlserver.sql"}, Golden{390, "oracle.sql"}));

}  // namespace
}  // namespace zentaro::testing
