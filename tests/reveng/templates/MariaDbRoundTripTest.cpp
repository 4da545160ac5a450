#include <gtest/gtest.h>

#include <unistd.h>

#include "model/common/Text.h"
#include "project/editing/ModelEditing.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/TemplateFixtures.h"
#include "support/ServerClients.h"
#include "support/project/ModelBuilder.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"

// MariaDB read into a model, generated and read again, on databases of the test server.
namespace zentaro::testing {
namespace {

const char* const kStoreAccounts =
    "DROP USER IF EXISTS zt_store_ann, zt_store_bob@localhost; DROP ROLE IF EXISTS zt_store_reader; "
    "DROP ROLE IF EXISTS zt_store_clerk;";

class MariaDbRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
        }
    }
    void TearDown() override {
        if (places_.Available()) {
            places_.Admin().Execute(kStoreAccounts, false);
        }
    }

    MariaDbPlaces places_;
};

TEST_F(MariaDbRoundTrip, TheStoreComesBackAsItWasTwiceInARow) {
    const RoundTripPlace source = places_.Make("a");
    const ProgramResult made = source.run(FixtureText("mariadb-store.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RoundTripPlace target = places_.Make("b");
    const RoundTrip first = RunRoundTrip(source, target);
    ExpectSameModels(first);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(places_.Catalogue(target.name), places_.Catalogue(source.name));
    const RoundTrip second = RunRoundTrip(target, places_.Make("c"));
    ExpectSameModels(second);
    EXPECT_EQ(FirstDifference(first.firstText, second.secondText), "");

    // What the model cannot hold is in the log, once each.
    for (const char* lost : {
             "Not in the model: the partitions of tiny_counter",
             "Not in the model: the type uuid of note.token, kept as its user type on a text",
             "Not in the model: the event purge_audit",
             "Not in the model: column privileges (1 tables)",
             "Not in the model: grant options (1)",
             "Not in the model: roles granted to roles (1)",
         }) {
        EXPECT_NE(first.first.log.find(std::string("log: ") + lost + "\n"), std::string::npos) << lost << "\n"
                                                                                               << first.first.log;
    }
}

// Rows of the store that the alter script must keep.
const char* const kStoreRows = R"(
INSERT INTO country VALUES ('CZ', 'Czechia', NULL);
INSERT INTO department (code, name, budget) VALUES ('ENG', 'Engineering', 100);
INSERT INTO employee (id, `first name`, last_name, email, hired, salary, dept_code)
  VALUES (1, 'Ann', 'Lee', 'ann@example.com', '2020-01-02', 1000, 'ENG');
INSERT INTO customer (id, email, `Name`, `key`, status, note, account_manager, country_code)
  VALUES (1, 'cy@example.com', 'Cy', 'k1', 'it''s gone', 'a note', 1, 'CZ');
INSERT INTO category (id, name) VALUES (1, 'Tools');
INSERT INTO product (id, sku, title, price, category_id, ratio) VALUES (1, 'S1', 'Hammer', 10, 1, 0.5);
INSERT INTO warehouse (id, code, name) VALUES (1, 'W1', 'Main');
INSERT INTO stock VALUES (1, 1, 5, NULL);
INSERT INTO `Orders` (id, customer_id, total, `key`) VALUES (1, 1, 10, 'o1');
INSERT INTO setting (name, value) VALUES ('mode', 'on');
INSERT INTO price_history VALUES (1, '2024-01-01', 9);
)";

// The store as a user changes it: a column added, dropped, widened, retyped and renamed, a column
// with a check retyped, an ENUM value added, an index added and one dropped, a foreign key added and
// one dropped, a table renamed and one dropped.
void ChangeTheStore(TProjekt& model) {
    ModelBuilder build(model);
    TAtribut& phone = build.Attribute(EntityNamed(model, "customer"), "phone", TypeByPhysicalName(model, "VARCHAR"));
    phone.LENGTH = 30;
    DeleteAttribute(model, AttributeNamed(model, "product", "ratio"));
    AttributeNamed(model, "product", "title").LENGTH = 250;
    AttributeNamed(model, "employee", "hired").DATATYPEID = TypeByPhysicalName(model, "DATETIME");
    TAtribut& note = AttributeNamed(model, "customer", "note");
    note.NAME = note.COLNAME = "remarks";
    AttributeNamed(model, "stock", "qty").DATATYPEID = TypeByPhysicalName(model, "BIGINT");
    TAtribut& status = AttributeNamed(model, "customer", "status");
    status.USERDATATYPE = status.USERDATATYPE + ",'blocked'";
    TEntita& orders = EntityNamed(model, "Orders");
    build.Index(orders, "orders_key_ix", {&AttributeNamed(model, "Orders", "key")});
    TIndex* placed = model.Indexes.FindByName("orders_placed_ix");
    for (int i = model.IndexItems.Count() - 1; i >= 0; --i) {
        if (model.IndexItems.GetItem(i)->INDEXID == placed->ID) {
            model.IndexItems.DeleteAndFree(i);
        }
    }
    model.Indexes.DeleteById(placed->ID);
    TRelace& zoneDepartment =
        build.Relation(EntityNamed(model, "department"), EntityNamed(model, "geo_zone"), TRelace::kNonIdentifying);
    zoneDepartment.FKCONSTRAINT = "geo_zone_department_fk";
    // A foreign key's attribute is named after its parent's key: found by its column.
    int32_t manager = 0;
    for (const TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID == EntityNamed(model, "customer").ID && a->COLNAME == "account_manager") {
            manager = a->ID;
        }
    }
    for (TRelace* r : model.Relations.Items()) {
        if (r->FKCONSTRAINT == "customer_manager_fk") {
            DeleteRelation(model, r->ID);
            break;
        }
    }
    // The column stays, named as its table names it.
    model.Attributes.FindById(manager)->NAME = "account_manager";
    TEntita& setting = EntityNamed(model, "setting");
    setting.NAME = setting.TABLENAME = "app_setting";
    DeleteEntity(model, EntityNamed(model, "price_history").ID);
    CheckAllAttributes(model);
}

// Checks of a column and over several columns, a key that reaches a table by two paths and accented
// names: the script makes the same catalogue and the two read alike. Altered to hold another check
// over several columns, the rows stay.
TEST_F(MariaDbRoundTrip, ChecksAndAKeyReachedTwiceComeBack) {
    const RoundTripPlace source = places_.Make("x");
    const ProgramResult made = source.run(FixtureText("mariadb-crossing.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RoundTripPlace target = places_.Make("y");
    const RoundTrip trip = RunRoundTrip(source, target);
    ExpectSameModels(trip);
    EXPECT_EQ(places_.Catalogue(target.name), places_.Catalogue(source.name));

    ReadModel old = ReadPlace(source);
    ASSERT_NE(old.model, nullptr);
    const std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    EntityNamed(*changed, "cargo")
        .USERTRIGGER.push_back(
            "ALTER TABLE %tablename% ADD CONSTRAINT `cargo_zone_ck` CHECK (`zone_no` < `cargo_no` + 9);");
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, source, places_.Make("z"));
    ExpectAlteredAsMade(leg);
    EXPECT_EQ(places_.Rows(source.name, "SELECT COUNT(*) FROM cargo"), (std::vector<std::string>{"1"}));
}

TEST_F(MariaDbRoundTrip, TheChangedStoreIsAlteredWithItsRowsAndChecks) {
    const RoundTripPlace holding = places_.Make("h");
    const ProgramResult made = holding.run(FixtureText("mariadb-store.sql") + kStoreRows);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel old = ReadPlace(holding);
    ASSERT_NE(old.model, nullptr);
    const std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    ChangeTheStore(*changed);
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, holding, places_.Make("n"));
    ExpectAlteredAsMade(leg);

    const std::string db = holding.name;
    EXPECT_EQ(places_.Rows(db, "SELECT CONCAT_WS('|', `Name`, status, remarks) FROM customer"),
              std::vector<std::string>{"Cy|it's gone|a note"});
    EXPECT_EQ(places_.Rows(db, "SELECT CONCAT_WS('|', title, price) FROM product"),
              std::vector<std::string>{"Hammer|10.00"});
    EXPECT_EQ(places_.Rows(db, "SELECT CONCAT_WS('|', hired, qty) FROM employee, stock"),
              std::vector<std::string>{"2020-01-02 00:00:00|5"});
    EXPECT_EQ(places_.Rows(db, "SELECT value FROM app_setting"), std::vector<std::string>{"on"});
    EXPECT_EQ(places_.Rows(db, "SELECT count(*) FROM `Orders`"), std::vector<std::string>{"1"});
    // The retyped column keeps its check.
    EXPECT_NE(places_.Admin().Execute("USE " + db + "; UPDATE stock SET qty = -1;", true).exitCode, 0);
}

// A relationship drawn from keys the server counts: the foreign keys take their parents' values and
// count nothing themselves.
TEST_F(MariaDbRoundTrip, ANewChildOfACountedKeyCountsNothing) {
    const RoundTripPlace holding = places_.Make("k");
    const ProgramResult made = holding.run(R"(
CREATE TABLE account (account_id int unsigned NOT NULL AUTO_INCREMENT PRIMARY KEY, name varchar(40) NOT NULL);
CREATE TABLE region (region_id mediumint unsigned NOT NULL AUTO_INCREMENT PRIMARY KEY, code char(2) NOT NULL);
CREATE TABLE invoice (no int NOT NULL AUTO_INCREMENT PRIMARY KEY, total decimal(10,2));
CREATE TABLE profile (bio varchar(200));
)");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel old = ReadPlace(holding);
    ASSERT_NE(old.model, nullptr);
    const std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    ModelBuilder build(*changed);
    // The invoice keeps its own counter beside two migrated keys; the profile's key is its account's.
    build.Relation(EntityNamed(*changed, "account"), EntityNamed(*changed, "invoice"), TRelace::kNonIdentifying);
    build.Relation(EntityNamed(*changed, "region"), EntityNamed(*changed, "invoice"), TRelace::kNonIdentifying);
    build.Relation(EntityNamed(*changed, "account"), EntityNamed(*changed, "profile"), TRelace::kIdentifying);
    CheckAllAttributes(*changed);

    const RoundTripPlace empty = places_.Make("m");
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, holding, empty);
    ExpectAlteredAsMade(leg);
    for (const RoundTripPlace* place : {&holding, &empty}) {
        EXPECT_EQ(places_.Rows(place->name,
                               "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME) FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE() AND EXTRA LIKE '%auto_increment%' "
                               "ORDER BY TABLE_NAME"),
                  (std::vector<std::string>{"account.account_id", "invoice.no", "region.region_id"}))
            << place->name;
        // A profile names its account: none is made up for it.
        EXPECT_NE(place->run("INSERT INTO account (name) VALUES ('Ann'); INSERT INTO profile (bio) VALUES ('none');")
                      .exitCode,
                  0)
            << place->name;
    }
}

// A model named in accented letters: its create script writes bare the names MariaDB takes
// unquoted, also where a placeholder makes a name (the index in the table's "Others") as they stand; a name with a
// blank stays delimited. The database read back generates the same database.
TEST_F(MariaDbRoundTrip, AccentedNamesAreWrittenBareAndComeBackTheSame) {
    ExpectAccentedRoundTrip(
        410, true, {places_.Make("cz1"), places_.Make("cz2"), places_.Make("cz3")},
        {"CREATE TABLE Zákazník (", "CREATE INDEX ix_Zákazník_name ON Zákazník (name);",
         "CREATE TABLE `Položky objednávky` (", "Částka DECIMAL(10,2) NOT NULL CHECK (Částka >= 0)"},
        {"Objednávka", "Objednávka.ix_objednávka_částka", "Položky objednávky", "Zákazník",
         "Zákazník.ix_Zákazník_name"});
}

// Checks and defaults a user ends in a line comment: each ends its line, and both scripts run.
TEST_F(MariaDbRoundTrip, ChecksAndDefaultsEndingInALineCommentEndTheirLine) {
    ExpectLineCommentsEnded(places_.Make("cl"), places_.Make("cm"),
                            "CREATE TABLE clause_t (id INT PRIMARY KEY, v INT, w INT);\n"
                            "INSERT INTO clause_t VALUES (1, 2, 3);",
                            "SELECT COUNT(*) FROM clause_t WHERE v = 2 AND w = 3");
}

}  // namespace
}  // namespace zentaro::testing
