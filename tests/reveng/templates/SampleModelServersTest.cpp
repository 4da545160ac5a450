#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "project/convert/ConversionRun.h"
#include "project/definitions/DefinitionStore.h"
#include "project/modelfile/ModelFile.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SchemaHistory.h"
#include "reveng/templates/SqlitePlaces.h"
#include "support/SourceFolder.h"
#include "support/project/OrderModel.h"

// The shipped sample model meets the database its create script made, read back: generated with the
// model's own generation switches (what the generation dialog offers it), filled with rows, read by
// the shipped template and compared by physical names, nothing has changed; nor where its scripts
// write no key names and the database names the keys itself. On PostgreSQL as shipped, on the other
// databases as the conversion makes it theirs.
namespace zentaro::testing {
namespace {

// Explicit keys: a converted model's counters need not count by themselves.
constexpr const char* kSampleRows =
    "INSERT INTO customer (CustomerId, Name, Email) VALUES (1, 'Eva', 'eva@example.cz');\n"
    "INSERT INTO product (ProductId, Name, Price) VALUES (1, 'Pen', 1.50);\n"
    "INSERT INTO purchase_order (OrderId, OrderDate, CustomerId) VALUES (1, '2026-01-02', 1);\n"
    "INSERT INTO order_line (OrderId, LineNo, ProductId, Quantity) VALUES (1, 1, 1, 2);\n";

// The generation dialog's choices as the model stores them.
void ChooseAsStored(TProjekt& model, GenerationChoices& choices) {
    const GenerationChoices stored(model);
    for (int i = 0; i < kGenerationBoxCount; ++i) {
        const auto box = static_cast<GenerationBox>(i);
        choices.SetOption(box, stored.Option(box).checked);
    }
    for (int i = 0; i < kIntegrityComboCount; ++i) {
        choices.SetDeclarative(i, stored.Declarative(i));
    }
    choices.NameCase = stored.NameCase;
}

void ExpectSampleMeetsItsDatabase(TProjekt& model, const PlaceMaker& make, const std::string& rows,
                                  const std::vector<bool>& keyNamesWritten = {true, false}) {
    for (const bool keyNames : keyNamesWritten) {
        SCOPED_TRACE(keyNames ? "key names written" : "keys named by the database");
        model.Generation.LPKASCONSTRAINTGENER = keyNames && model.GetConstraintPkSupp();
        model.Generation.LFKASCONSTRAINTGENER = keyNames && model.GetConstraintFkSupp();
        const RoundTripPlace place = make(keyNames ? "sample" : "sample_unnamed");
        const std::string script =
            GenerateCreateScript(model, [&model](GenerationChoices& c) { ChooseAsStored(model, c); }).text;
        const ProgramResult made = place.run(script + "\n" + rows);
        ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
        EXPECT_EQ(place.query("SELECT Quantity FROM order_line"), std::vector<std::string>{"2"});
        ReadModel read = ReadPlace(place);
        ASSERT_NE(read.model, nullptr);
        // Either model may be the old one.
        EXPECT_EQ(ComparisonChanges(*read.model, model), std::vector<std::string>{})
            << script << ModelText(model) << "read back:\n"
            << ModelText(*read.model);
        EXPECT_EQ(ComparisonChanges(model, *read.model), std::vector<std::string>{});
    }
}

// The shipped sample, loaded as the program opens it.
struct Sample {
    Sample() : shipped(kPostgres) { loaded = LoadFromFile(shipped.model, SourceFolder() / "data/samples/sample.dm2"); }
    // The sample as the conversion makes it a model of the database.
    std::unique_ptr<TProjekt> On(int32_t databaseId) {
        ttyp_sady& target = shipped.global.Definitions().TypeSets.GetTypeSet(databaseId);
        return ConvertModel(shipped.model, target, ConversionParts{});
    }

    static constexpr int32_t kPostgres = 500;
    ShippedProject shipped;
    bool loaded = false;
};

TEST(SampleModel, MeetsItsPostgresDatabaseReadBack) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    // The sample generates what a new model generates.
    GenerationChoices offered(sample.shipped.model);
    EXPECT_TRUE(offered.Option(GenerationBox::Tables).checked && offered.Option(GenerationBox::PrimaryKeys).checked &&
                offered.Option(GenerationBox::ReferentialIntegrity).checked);
    ExpectSampleMeetsItsDatabase(
        sample.shipped.model, [&](const std::string& s) { return places.Make(s); }, kSampleRows);
}

TEST(SampleModel, MeetsItsMariaDbDatabaseReadBack) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    const std::unique_ptr<TProjekt> model = sample.On(410);
    ExpectSampleMeetsItsDatabase(
        *model, [&](const std::string& s) { return places.Make(s); }, kSampleRows);
}

TEST(SampleModel, MeetsItsFirebirdDatabaseReadBack) {
    FirebirdPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
    }
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    const std::unique_ptr<TProjekt> model = sample.On(520);
    ExpectSampleMeetsItsDatabase(
        *model, [&](const std::string& s) { return places.Make(s); }, std::string(kSampleRows) + "COMMIT;\n");
}

TEST(SampleModel, MeetsItsSqliteDatabaseReadBack) {
    SqliteFiles files;
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    const std::unique_ptr<TProjekt> model = sample.On(4000);
    // SQLite writes the key of a counter in its column's type, where it takes no name.
    ExpectSampleMeetsItsDatabase(
        *model, [&](const std::string& s) { return files.Make(s); }, kSampleRows);
}

}  // namespace
}  // namespace zentaro::testing
