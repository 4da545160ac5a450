#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/objects/TDict_item.h"
#include "project/projekt/TProjekt.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SchemaHistory.h"
#include "reveng/templates/SqlitePlaces.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// Columns of dictionary types on a database that holds no domains: the script writes each as its
// type's data type, size, default and check, and the database read back holds plain columns. The
// designed model meets that database unchanged; a change of a type is a change of its columns only,
// and its alter script runs.
namespace zentaro::testing {
namespace {

struct DictColumnsDatabase {
    int32_t id;
    const char* integer;
    const char* varchar;
};

void BuildDictColumns(ShippedProject& p, const DictColumnsDatabase& database) {
    TEntita& table = p.build.Entity("t");
    KeyColumnOfType(p, table, "id", database.integer);
    TDict_item& positive = p.build.DictType("positive", TypeByPhysicalName(p.model, database.integer));
    positive.DEFAULT = "1";
    positive.CHECK = "%value% > 0";
    TDict_item& code = p.build.DictType("code_t", TypeByPhysicalName(p.model, database.varchar), 10);
    code.DEFAULT = "'x'";
    for (const auto& [name, type] : {std::pair{"qty", &positive}, std::pair{"code", &code}}) {
        TAtribut& column = p.build.Attribute(table, name);
        column.DICTTYPEID = type->ID;
        column.DATATYPEID = 0;  // as the attribute's editor leaves it for a dictionary type
    }
}

void ExpectDictColumnsMeetTheirDatabase(const DictColumnsDatabase& database, const PlaceMaker& make) {
    ShippedProject p(database.id);
    BuildDictColumns(p, database);
    const RoundTripPlace holding = make("dict_columns");
    const std::string script = GenerateCreateScript(p.model).text;
    const ProgramResult made = holding.run(script + "\nINSERT INTO t (id, qty, code) VALUES (1, 5, 'abc');\n");
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
    ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(ComparisonChanges(p.model, *read.model), std::vector<std::string>{})
        << ModelText(p.model) << "read back:\n"
        << ModelText(*read.model);
    EXPECT_EQ(ComparisonChanges(*read.model, p.model), std::vector<std::string>{});

    // The code type made longer: its column changes, and nothing else.
    const std::unique_ptr<TProjekt> changed = ReadBack(p.model);
    changed->DictTypes.FindByName("code_t")->LENGTH = 20;
    EXPECT_EQ(ComparisonChanges(*changed, *read.model),
              (std::vector<std::string>{"entity t: changed", "  attribute t.code: changed"}));
    const AlterLeg leg =
        RunAlterLeg(*read.model, *changed, holding, make("dict_columns_new"), {}, TProjZmeny::kByPhysicalName);
    ExpectAlteredAsMade(leg);
    EXPECT_EQ(holding.query("SELECT code FROM t"), std::vector<std::string>{"abc"});
}

TEST(DictTypeColumns, MeetTheirMariaDbDatabaseReadBack) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    ExpectDictColumnsMeetTheirDatabase({410, "INT", "VARCHAR"},
                                       [&](const std::string& suffix) { return places.Make(suffix); });
}

TEST(DictTypeColumns, MeetTheirSqliteDatabaseReadBack) {
    SqliteFiles files;
    ExpectDictColumnsMeetTheirDatabase({4000, "INTEGER", "VARCHAR"},
                                       [&](const std::string& name) { return files.Make(name); });
}

}  // namespace
}  // namespace zentaro::testing
