#include <gtest/gtest.h>

#include <regex>

#include "model/objects/TDict_item.h"
#include "model/objects/TIndex.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/editing/ModelEditing.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/TemplateFixtures.h"
#include "support/project/ModelBuilder.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"

// Firebird read into a model through the shipped template, generated and read again, on databases of
// the test server.
namespace zentaro::testing {
namespace {

class FirebirdRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
        }
    }

    FirebirdPlaces places_;
};

TEST_F(FirebirdRoundTrip, TheShopComesBackAsItWasTwiceInARow) {
    const RoundTripPlace source = places_.Make("shop", FixtureText("firebird_shop.sql"));
    const RoundTripPlace copy = places_.Make("copy");
    const RoundTrip first = RunRoundTrip(source, copy);
    ExpectSameModels(first);
    ASSERT_NE(first.second.model, nullptr);
    const RoundTrip second = RunRoundTrip(copy, places_.Make("again"));
    ExpectSameModels(second);
    EXPECT_EQ(FirstDifference(first.firstText, second.secondText), "");
    EXPECT_EQ(first.script, second.script);
}

// Checks that read a table the script makes after theirs (one named, one named by the server), a
// key that reaches a table by two paths and accented names, read by the template and by the
// InterBase engine: the script takes them on an empty database and the two read alike.
TEST_F(FirebirdRoundTrip, ChecksReadingLaterTablesAndAKeyReachedTwiceComeBack) {
    for (const FirebirdReader reader : {FirebirdReader::Template, FirebirdReader::Engine}) {
        const std::string by = reader == FirebirdReader::Template ? "template" : "engine";
        SCOPED_TRACE(by);
        const RoundTripPlace source = places_.Make("cross_" + by, FixtureText("firebird-crossing.sql"), reader);
        const RoundTrip trip = RunRoundTrip(source, places_.Make("crosscopy_" + by, "", reader));
        ExpectSameModels(trip);
        const size_t check = trip.script.find("CK_CARGO_WEIGHT");
        ASSERT_NE(check, std::string::npos) << trip.script;
        EXPECT_LT(trip.script.find("CREATE TABLE \"Z"), check) << trip.script;
    }

    // Altered to hold a view of the zones and a check that reads it: the alter script makes the check
    // after the view, and the rows stay.
    const RoundTripPlace holding = places_.Make("crossheld", FixtureText("firebird-crossing.sql"));
    ReadModel old = ReadPlace(holding);
    ASSERT_NE(old.model, nullptr);
    std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    TTrigger& view = *changed->Triggers.AddNew();
    view.TYPE = TTrigger::kView;
    view.NAME = "V_CAP";
    view.SOURCE = {"CREATE VIEW V_CAP (ZONE_NO, CAP) AS", "SELECT ZONE_NO, MAX_WEIGHT * 2 FROM \"Z\xF3na\";"};
    EntityNamed(*changed, "CARGO")
        .USERTRIGGER.push_back(
            "alter table CARGO add constraint CK_CARGO_CAP check (WEIGHT <= (SELECT v.CAP FROM "
            "V_CAP v WHERE v.ZONE_NO = CARGO.ZONE_NO));");
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, holding, places_.Make("crossmade"));
    ExpectAlteredAsMade(leg);
    const ProgramResult rows = holding.run("SELECT 'cargo ' || COUNT(*) FROM CARGO;\n");
    EXPECT_NE(rows.output.find("cargo 1"), std::string::npos) << rows.output;
}

// The shop changed as users change schemas: key columns widened (one a foreign key too, one named
// in quotes), columns retyped to types Firebird cannot convert to in place (one with a comment and
// a computed column using it, one in a unique index, one in a key and an index's expression, one
// in a check), a column used by a computed column dropped, a computed column's expression changed,
// a column of a domain added, a domain's and a table's check changed, an index and a foreign key
// added and dropped, a table with a check, comments and grants renamed and one dropped, an
// exception's message changed, and generators changed: a new start below the value one stands at
// and a new increment, a new value.
void ChangeTheFirebirdShop(TProjekt& model) {
    ModelBuilder build(model);
    AttributeNamed(model, "TAG", "TAG").LENGTH = 40;
    AttributeNamed(model, "PRODUCT_TAG", "TAG").LENGTH = 40;
    AttributeNamed(model, "SETTING", "\"Key\"").LENGTH = 50;
    TAtribut& key = AttributeNamed(model, "AUDIT_LOG", "KEY_VALUE");
    key.DATATYPEID = TypeByPhysicalName(model, "BIGINT");
    key.LENGTH = 0;
    AttributeNamed(model, "PRODUCT", "COST").LENGTH = 9;                   // from DECIMAL(12,2): no conversion in place
    TAtribut& extension = AttributeNamed(model, "EMPLOYEE", "PHONE_EXT");  // in a unique index
    extension.DATATYPEID = TypeByPhysicalName(model, "SMALLINT");
    extension.LENGTH = 0;
    AttributeNamed(model, "PRODUCT", "IN_STOCK").DATATYPEID = TypeByPhysicalName(model, "SMALLINT");  // in a check
    TAtribut& changedAt = AttributeNamed(model, "PRICE_HISTORY", "CHANGED");  // in the key and an index's expression
    changedAt.DICTTYPEID = 0;
    changedAt.DATATYPEID = TypeByPhysicalName(model, "DATE");
    TEntita& employee = EntityNamed(model, "EMPLOYEE");
    for (std::string& line : employee.USERTRIGGER) {
        line = std::regex_replace(line, std::regex("SALARY > 0"), "SALARY >= 500");
    }
    TAtribut& fullName = AttributeNamed(model, "EMPLOYEE", "FULL_NAME");
    fullName.USERDATATYPE = "COMPUTED BY (LAST_NAME)";
    fullName.LENGTH = 60;  // as Firebird types the expression
    DeleteAttribute(model, AttributeNamed(model, "EMPLOYEE", "FIRST_NAME"));
    AttributeNamed(model, "CUSTOMER", "FULL_NAME").USERDATATYPE =
        "COMPUTED BY (LAST_NAME || ' ' || COALESCE(FIRST_NAME, ''))";
    TEntita& customer = EntityNamed(model, "CUSTOMER");
    TAtribut& mobile = build.Attribute(customer, "MOBILE");
    const TDict_item* phone = model.DictTypes.FindByName("D_PHONE");
    ASSERT_NE(phone, nullptr);
    mobile.DICTTYPEID = phone->ID;
    mobile.DATATYPEID = 0;  // as read: the domain's type
    mobile.LENGTH = 0;
    model.DictTypes.FindByName("D_QTY")->CHECK = "VALUE BETWEEN 0 AND 9999";
    TEntita& supplier = EntityNamed(model, "SUPPLIER");
    build.Index(supplier, "IX_SUPPLIER_NAME", {&AttributeNamed(model, "SUPPLIER", "NAME")});
    const TIndex* productName = model.Indexes.FindByName("IX_PRODUCT_NAME");
    ASSERT_NE(productName, nullptr);
    for (int i = model.IndexItems.Count() - 1; i >= 0; --i) {
        if (model.IndexItems.GetItem(i)->INDEXID == productName->ID) {
            model.IndexItems.DeleteAndFree(i);
        }
    }
    model.Indexes.DeleteById(productName->ID);
    TRelace* managed = model.Relations.FindByName("FK_EMPLOYEE_WAREHOUSE");
    ASSERT_NE(managed, nullptr);
    DeleteRelation(model, managed->ID);
    TRelace& logged =
        build.Relation(EntityNamed(model, "EMPLOYEE"), EntityNamed(model, "AUDIT_LOG"), TRelace::kNonIdentifying);
    logged.NAME = logged.FKCONSTRAINT = "FK_AUDIT_LOG_EMPLOYEE";
    build.ForeignKey(EntityNamed(model, "AUDIT_LOG"), AttributeNamed(model, "EMPLOYEE", "EMP_NO"), logged);
    TEntita& archive = EntityNamed(model, "ARCHIVE_ORDER");
    archive.TABLENAME = archive.NAME = "ORDER_ARCHIVE";
    for (std::string& line : archive.USERTRIGGER) {  // its check names the table
        line = std::regex_replace(line, std::regex("ARCHIVE_ORDER"), "ORDER_ARCHIVE");
    }
    DeleteEntity(model, EntityNamed(model, "RETURN_ITEM").ID);
    for (TTextObject* text : model.TextObjects.Items()) {
        if (text->NAME == "E_NO_STOCK") {
            text->SOURCE = {"CREATE EXCEPTION E_NO_STOCK 'Out of stock';"};
        } else if (text->NAME == "G_ORDER") {
            text->SOURCE = {"CREATE SEQUENCE G_ORDER START WITH 40 INCREMENT BY 5;", "SET GENERATOR G_ORDER TO 50;"};
        } else if (!text->SOURCE.empty() && text->SOURCE[0].find("\"g_Invoice\"") != std::string::npos) {
            text->SOURCE = {text->SOURCE[0], "SET GENERATOR \"g_Invoice\" TO 100;"};
        }
    }
}

TEST_F(FirebirdRoundTrip, TheChangedShopIsMadeByItsAlterScriptKeepingTheRows) {
    const RoundTripPlace holding = places_.Make("held", FixtureText("firebird_shop.sql"));
    ReadModel old = ReadPlace(holding);
    ASSERT_NE(old.model, nullptr);
    std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    ChangeTheFirebirdShop(*changed);
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, holding, places_.Make("made"));
    ExpectAlteredAsMade(leg);

    const ProgramResult rows = holding.run(
        "SELECT 'rows ' || (SELECT COUNT(*) FROM TAG) || (SELECT COUNT(*) FROM PRODUCT_TAG) || "
        "(SELECT COUNT(*) FROM SETTING) || (SELECT COUNT(*) FROM ORDER_ARCHIVE) || (SELECT COUNT(*) FROM "
        "AUDIT_LOG WHERE KEY_VALUE = 50) || ' ' || (SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE "
        "RDB$EXCEPTION_NAME = 'E_NO_STOCK') || ' cost ' || (SELECT SUM(COST) FROM PRODUCT) || ' ' || (SELECT "
        "CAST(RDB$DESCRIPTION AS VARCHAR(200)) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PRODUCT' AND "
        "RDB$FIELD_NAME = 'COST') "
        "|| ' phone ' || (SELECT PHONE_EXT + 1 FROM EMPLOYEE) || ' stock ' || (SELECT SUM(IN_STOCK) FROM PRODUCT) || ' "
        "order ' || GEN_ID(G_ORDER, 0) || ' ' || NEXT VALUE "
        "FOR G_ORDER || ' invoice ' || GEN_ID(\"g_Invoice\", "
        "0) "
        "FROM RDB$DATABASE;\n");
    EXPECT_NE(
        rows.output.find(
            "rows 11112 Out of stock cost 12.00 What it costs us, it's without tax phone 102 stock 10 order 50 55 "
            "invoice 100"),
        std::string::npos)
        << rows.output;
}

// A model named in accented letters on Firebird, which takes only ASCII letters in names written
// unquoted: every accented name is delimited. The database read back generates the same database.
TEST_F(FirebirdRoundTrip, AccentedNamesAreDelimitedAndComeBackTheSame) {
    ExpectAccentedRoundTrip(520, false, {places_.Make("cz1"), places_.Make("cz2"), places_.Make("cz3")},
                            {"CREATE TABLE \"Zákazník\" (", "CREATE TABLE \"Položky objednávky\" (",
                             "\"Částka\" NUMERIC(10,2) NOT NULL CHECK (\"Částka\" >= 0)"},
                            {"Objednávka", "Objednávka.ix_objednávka_částka", "Položky objednávky", "Zákazník"});
}

// Checks and defaults a user ends in a line comment: each ends its line, and both scripts run.
TEST_F(FirebirdRoundTrip, ChecksAndDefaultsEndingInALineCommentEndTheirLine) {
    ExpectLineCommentsEnded(places_.Make("clause"), places_.Make("clause_made"),
                            "CREATE TABLE clause_t (id INTEGER NOT NULL PRIMARY KEY, v INTEGER, w INTEGER);\n"
                            "COMMIT;\nINSERT INTO clause_t VALUES (1, 2, 3);\nCOMMIT;",
                            "SELECT count(*) FROM clause_t WHERE v = 2 AND w = 3");
}

}  // namespace
}  // namespace zentaro::testing
