#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Cp1250.h"
#include "project/definitions/ttyp_sady.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SchemaHistory.h"
#include "reveng/templates/SqlitePlaces.h"
#include "support/project/DesignedShopModel.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// A model designed in capitals and accented letters meets its own database read back, on each real
// database.
namespace zentaro::testing {
namespace {

// Rows that the databases take by the designed names, and what the column the change retypes holds.
constexpr const char* kRows =
    "INSERT INTO Zákazník (Id, Email, Jméno) VALUES (1, 'eva@example.cz', 'Eva');\n"
    "INSERT INTO Objednávka (Číslo, Cena, Množství, Id) VALUES (7, 12.50, 2, 1);\n";
// Firebird keeps the accented names delimited, as written.
constexpr const char* kDelimitedRows =
    "INSERT INTO \"Zákazník\" (Id, Email, \"Jméno\") VALUES (1, 'eva@example.cz', 'Eva');\n"
    "INSERT INTO \"Objednávka\" (\"Číslo\", Cena, \"Množství\", Id) VALUES (7, 12.50, 2, 1);\n"
    "COMMIT;\n";

struct Database {
    int32_t id;
    const char* price;  // Cena of the row, as the database gives it back
    const char* rows = kRows;
    const char* priceQuery = "SELECT Cena FROM Objednávka";
    const char* dropView = "DROP VIEW IF EXISTS ";  // before the view's name
    const char* stateQuery = "SELECT Stav FROM Objednávka";
    bool procedures = true;
    bool functions = true;
};

// The designed model built in `p`, made on `holding` by its create script with the rows, read back.
ReadModel MadeWithRowsAndRead(ShippedProject& p, const Database& database, const RoundTripPlace& holding) {
    BuildDesignedShopModel(p);
    const std::string script = GenerateCreateScript(p.model).text;
    const ProgramResult made = holding.run(script + "\n" + database.rows);
    if (made.exitCode != 0) {
        ADD_FAILURE() << made.output << "\n" << script;
        return {};
    }
    return ReadPlace(holding);
}

// Read back, the designed model's database holds what the model holds, by the comparison of physical
// names: its names as the database stores them, its defaults and checks without the casts the
// database adds, its alternate key as the database keeps a one-column key, its view, function and
// procedure by the names their texts make. Real changes (the type of the column the view reads, the
// view's computed column, the procedure's body, the function's name) give an alter script that runs,
// stopping at the first error: it renames nothing, drops the view by its made name, keeps the key and
// the rows, and makes the database what the changed model makes.
void ExpectDesignedShopMeetsItsDatabase(const Database& database, const PlaceMaker& make) {
    ShippedProject p(database.id);
    const RoundTripPlace holding = make("designed");
    ReadModel read = MadeWithRowsAndRead(p, database, holding);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(ComparisonChanges(p.model, *read.model), std::vector<std::string>{})
        << ModelText(p.model) << "read back:\n"
        << ModelText(*read.model);

    const std::unique_ptr<TProjekt> changed = ReadBack(p.model);
    const DesignedShopNames& names = TheDesignedShopNames(database.id);
    AttributeNamed(*changed, names.order, names.price).LENGTH = 12;
    // The column of the alternate key, which the database read back holds as the column's unique constraint.
    AttributeNamed(*changed, names.customer, "Email").LENGTH = 150;
    ReplaceInCode(*changed, names.viewLabel, "1.21", "1.15");
    if (database.procedures) {
        ReplaceInCode(*changed, names.procedureLabel, "0.9", "0.8");
    }
    if (database.functions) {
        const std::string renamed = ReplaceTextAll(names.functionName, "objedn\xE1vek", "z\xE1kazn\xEDka");
        ReplaceInCode(*changed, names.functionLabel, names.functionName, renamed);
        changed->Triggers.FindByName(names.functionLabel)->NAME =
            "Po\xE8"
            "et objedn\xE1vek z\xE1kazn\xEDka";
    }
    const AlterLeg leg = RunAlterLeg(*read.model, *changed, holding, make("changed"), {}, TProjZmeny::kByPhysicalName);
    ExpectAlteredAsMade(leg);
    ASSERT_FALSE(leg.log.empty());
    EXPECT_EQ(leg.log.back().find("rename"), std::string::npos) << leg.log.back() << "\n" << leg.script;
    EXPECT_EQ(leg.log.back().find("droppk"), std::string::npos) << leg.log.back() << "\n" << leg.script;
    EXPECT_NE(
        leg.script.find(database.dropView + cp1250::ToUtf8(changed->TypeSet()->SqlNameRules()->Name(names.viewName))),
        std::string::npos)
        << leg.script;
    // Columns of a dictionary type or of a user type in the type's place are left as they are.
    for (const char* kept : {"Sleva", "Platba"}) {
        EXPECT_EQ(leg.script.find(kept), std::string::npos) << kept << "\n" << leg.script;
    }
    EXPECT_EQ(holding.query(database.priceQuery), std::vector<std::string>{database.price});
}

// Paired by names, a renamed column is a dropped one and an added one, and a shortened column may
// lose values: the alter script and its run's log say what is lost, and that the drop may be a
// rename. The script runs, stopping at the first error, and the shortened column keeps its values.
void ExpectDesignedShopLossesWarned(const Database& database, const PlaceMaker& make) {
    ShippedProject p(database.id);
    const RoundTripPlace holding = make("losing");
    ReadModel read = MadeWithRowsAndRead(p, database, holding);
    ASSERT_NE(read.model, nullptr);

    const std::unique_ptr<TProjekt> changed = ReadBack(p.model);
    const DesignedShopNames& names = TheDesignedShopNames(database.id);
    TAtribut& name = AttributeNamed(*changed, names.customer, "Jm\xE9no");
    name.NAME = "Cel\xE9_jm\xE9no";
    name.COLNAME = name.NAME;
    AttributeNamed(*changed, names.order, "Stav").LENGTH = 10;
    const AlterLeg leg =
        RunAlterLeg(*read.model, *changed, holding, make("losing_new"), {}, TProjZmeny::kByPhysicalName);
    // By the comparison: Firebird reads the columns of a table altered so in another order of IDs.
    ASSERT_NE(leg.altered.model, nullptr);
    EXPECT_TRUE(leg.changes.empty()) << leg.script;
    std::string log;
    for (const std::string& line : leg.log) {
        log += cp1250::ToUtf8(line) + "\n";
    }
    for (const std::string warning :
         {"m\xC3\xA9no is dropped: its values are lost. It may be a rename to Cel\xC3\xA9_jm\xC3\xA9no, "
          "which a comparison with the earlier model (or its version) writes as one.",
          ".Stav changes from "}) {
        EXPECT_NE(leg.script.find("-- Warning: "), std::string::npos) << leg.script;
        EXPECT_NE(leg.script.find(warning), std::string::npos) << warning << "\n" << leg.script;
        EXPECT_NE(log.find(warning), std::string::npos) << warning << "\n" << log;
    }
    EXPECT_EQ(holding.query(database.stateQuery), std::vector<std::string>{"nov\xC3\xA1"});
}

TEST(DesignedShop, MeetsItsPostgresDatabaseReadBack) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    const auto make = [&](const std::string& suffix) { return places.Make(suffix); };
    ExpectDesignedShopMeetsItsDatabase({500, "12.50"}, make);
    ExpectDesignedShopLossesWarned({500, "12.50"}, make);
}

TEST(DesignedShop, MeetsItsMariaDbDatabaseReadBack) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    const auto make = [&](const std::string& suffix) { return places.Make(suffix); };
    ExpectDesignedShopMeetsItsDatabase({410, "12.50"}, make);
    ExpectDesignedShopLossesWarned({410, "12.50"}, make);
}

TEST(DesignedShop, MeetsItsFirebirdDatabaseReadBack) {
    FirebirdPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
    }
    const Database firebird{520,
                            "12.50",
                            kDelimitedRows,
                            "SELECT Cena FROM \"Objednávka\"",
                            "DROP VIEW ",
                            "SELECT Stav FROM \"Objednávka\""};
    const auto make = [&](const std::string& suffix) { return places.Make(suffix); };
    ExpectDesignedShopMeetsItsDatabase(firebird, make);
    ExpectDesignedShopLossesWarned(firebird, make);
}

TEST(DesignedShop, MeetsItsSqliteDatabaseReadBack) {
    SqliteFiles files;
    const auto make = [&](const std::string& name) { return files.Make(name); };
    const Database sqlite{.id = 4000, .price = "12.5", .procedures = false, .functions = false};
    ExpectDesignedShopMeetsItsDatabase(sqlite, make);
    ExpectDesignedShopLossesWarned(sqlite, make);
}

}  // namespace
}  // namespace zentaro::testing
