#include <gtest/gtest.h>

#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/SchemaHistory.h"

// Steps of real schemas' histories on MariaDB.
namespace zentaro::testing {
namespace {

class MariaDbHistory : public ::testing::TestWithParam<SchemaStep> {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
        }
    }

    MariaDbPlaces places_;
};

TEST_P(MariaDbHistory, TheOldDatabaseAlteredKeepsItsRowsAndBecomesTheNewOne) {
    ExpectSchemaStep([this](const std::string& suffix) { return places_.Make(suffix); }, GetParam());
}

const SchemaStep kMariaDbSteps[] = {
    {.name = "column_added",
     .oldSql = "CREATE TABLE t (id integer PRIMARY KEY, a varchar(20));",
     .newSql = "CREATE TABLE t (id integer PRIMARY KEY, a varchar(20), b integer);",
     .rows = "INSERT INTO t VALUES (1, 'x');",
     .kept = "SELECT CONCAT(id, a) FROM t",
     .keptRows = {"1x"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, MariaDbHistory, ::testing::ValuesIn(kMariaDbSteps), StepName);

}  // namespace
}  // namespace zentaro::testing
