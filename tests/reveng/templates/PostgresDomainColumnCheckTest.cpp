#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// A column of a domain with a check of its own beside the domain's. A model read before held that
// check's text without the override mark (the form that generated the domain's check only); such a
// saved model compared with a fresh read of the same database (another project, as the program's
// reads are) is unchanged, and altered to a fresh read whose column check changed drops the old check
// where it is before adding the new one.
namespace zentaro::testing {
namespace {

constexpr const char* kQtyDomain = "CREATE DOMAIN qty AS integer CHECK (VALUE > 0);\n";
constexpr const char* kQtyTable = "CREATE TABLE c (id integer PRIMARY KEY, q qty CONSTRAINT c_q_check CHECK (q < %s));\n";
constexpr const char* kQtyRows = "INSERT INTO c VALUES (1, 5), (2, 50);\n";
constexpr const char* kQtyChecks =
    "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = 'c'::regclass AND "
    "contype = 'c' ORDER BY conname";

std::string QtySchema(const char* limit) {
    return std::string(kQtyDomain) + ReplaceTextAll(kQtyTable, "%s", limit);
}

// The model saved as the reader made it before: the column's check held, not marked as its own.
std::unique_ptr<TProjekt> SavedUnmarked(TProjekt& read) {
    std::unique_ptr<TProjekt> saved = ReadBack(read);
    int unmarked = 0;
    for (int i = 0; i < saved->Attributes.Count(); ++i) {
        TAtribut& column = *saved->Attributes.GetItem(i);
        if (column.DICTTYPEID > 0 && column.OVERRIDECHECK) {
            column.OVERRIDECHECK = false;
            ++unmarked;
        }
    }
    EXPECT_EQ(unmarked, 1);
    return saved;
}

class PostgresDomainColumnCheck : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
        }
    }

    PostgresPlaces places_;
};

// Both ways between the unmarked saved model and a fresh read: no change, and the script, whatever
// it writes, leaves the check as it is.
TEST_F(PostgresDomainColumnCheck, SavedUnmarkedModelIsItsDatabaseReadAgain) {
    const RoundTripPlace holding = places_.Make("dcheck_same");
    ASSERT_EQ(holding.run(QtySchema("100") + kQtyRows).exitCode, 0);
    ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    const std::unique_ptr<TProjekt> saved = SavedUnmarked(*read.model);
    ReadModel fresh = ReadPlace(WithGuidsApart(holding));
    ASSERT_NE(fresh.model, nullptr);
    EXPECT_EQ(ComparisonChanges(*fresh.model, *saved), std::vector<std::string>{});
    EXPECT_EQ(ComparisonChanges(*saved, *fresh.model), std::vector<std::string>{});

    const AlterLeg leg =
        RunAlterLeg(*saved, *fresh.model, holding, places_.Make("dcheck_same_made"), {}, TProjZmeny::kByPhysicalName);
    ASSERT_EQ(leg.applied.exitCode, 0) << leg.script;
    EXPECT_EQ(leg.script.find("c_q_check"), std::string::npos) << leg.script;
    EXPECT_EQ(holding.query(kQtyChecks), (std::vector<std::string>{"c_q_check CHECK (((q)::integer < 100))"}));
}

// The column's check widened in the database the saved model is altered to: the old check dropped
// where it stands, the new one added over the rows.
TEST_F(PostgresDomainColumnCheck, SavedUnmarkedModelAlteredToAChangedColumnCheck) {
    const RoundTripPlace holding = places_.Make("dcheck_old");
    ASSERT_EQ(holding.run(QtySchema("100") + kQtyRows).exitCode, 0);
    const RoundTripPlace changed = places_.Make("dcheck_new");
    ASSERT_EQ(changed.run(QtySchema("200")).exitCode, 0);
    ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    const std::unique_ptr<TProjekt> saved = SavedUnmarked(*read.model);
    ReadModel now = ReadPlace(WithGuidsApart(changed));
    ASSERT_NE(now.model, nullptr);

    const AlterLeg leg =
        RunAlterLeg(*saved, *now.model, holding, places_.Make("dcheck_made"), {}, TProjZmeny::kByPhysicalName);
    ExpectAlteredAsMade(leg);
    EXPECT_EQ(holding.query(kQtyChecks), (std::vector<std::string>{"c_q_check CHECK (((q)::integer < 200))"}));
    EXPECT_EQ(holding.query("SELECT count(*) FROM c"), std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace zentaro::testing
