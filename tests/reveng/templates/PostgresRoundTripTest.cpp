#include <gtest/gtest.h>

#include <unistd.h>

#include <tuple>

#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TIndex.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/vars/TListVars.h"
#include "project/editing/CodeObjectEditing.h"
#include "project/editing/ModelEditing.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/TemplateFixtures.h"
#include "support/ServerClients.h"
#include "support/project/ModelBuilder.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"

// PostgreSQL read into a model, generated and read again, on databases of the test server.
namespace zentaro::testing {
namespace {

// A column's user variable Generated given, or taken away for an empty text.
void SetGenerated(TAtribut& column, const std::string& generated) {
    TListVars& variables = column.UserVariables();
    if (!generated.empty()) {
        variables.SetString("Generated", generated);
        return;
    }
    variables.EnsureParsed();
    const int at = variables.IndexOfName("Generated");
    ASSERT_GE(at, 0) << column.COLNAME;
    const std::unique_ptr<TVariable> gone(variables.GetItem(at));
    variables.Delete(at);
}

// The shop changed by one change of each kind: a column added (one of a domain of another schema, one of an array
// type, an identity column, a generated one), dropped, widened, retyped (also only through its user data type: an
// array of another element type, an enum type for another) and renamed, an index and a foreign key added and
// dropped, a table renamed and one dropped, a value added to an enum type, a function given another argument type.
// Kept columns fill themselves otherwise: a stored expression changed (an index on it; others that a key, a check
// and foreign keys both ways hold on to) and dropped, an identity made, switched to ALWAYS and dropped; serial
// columns become an identity and a plain integer. A procedure, an enum type and a sequence go.
void ChangeTheShop(TProjekt& shop) {
    ModelBuilder build(shop);
    AttributeNamed(shop, "sales.customer", "tags").USERDATATYPE = "character varying(20)[]";
    AttributeNamed(shop, "hr.customer", "feeling").USERDATATYPE = "sales.order_state";
    TAtribut& phone =
        build.Attribute(EntityNamed(shop, "sales.customer"), "phone", TypeByPhysicalName(shop, "varchar"));
    phone.LENGTH = 30;
    DeleteAttribute(shop, AttributeNamed(shop, "warehouse", "raw"));
    DeleteAttribute(shop, AttributeNamed(shop, "warehouse", "ticket"));
    TAtribut& net = AttributeNamed(shop, "sales.product", "net");
    SetGenerated(net, ReplaceTextAll(net.UserVariables().GetString("Generated"), "/ 1.2)", "/ 1.25)"));
    SetGenerated(AttributeNamed(shop, "settings", "value_size"), "");
    SetGenerated(AttributeNamed(shop, "sales.category", "category_id"),
                 "ALWAYS AS IDENTITY (START WITH 10 INCREMENT BY 10)");
    SetGenerated(AttributeNamed(shop, "hr.department", "dept_no"), "BY DEFAULT AS IDENTITY");
    SetGenerated(AttributeNamed(shop, "sales.review", "review_id"), "");
    TAtribut& serial = AttributeNamed(shop, "hr.customer", "id");
    serial.DATATYPEID = TypeByPhysicalName(shop, "bigint");
    SetGenerated(serial, "BY DEFAULT AS IDENTITY");
    AttributeNamed(shop, "Ledger.entry", "entry_id").DATATYPEID = TypeByPhysicalName(shop, "bigint");
    // Stored expressions of the same values, written otherwise: the columns are made again.
    for (const auto& [table, column, before, after] :
         {std::tuple{"sales.route", "route_no", "(zone * 10)", "(zone * 5 * 2)"},
          std::tuple{"sales.parcel", "tag", "(parcel_id * 10)", "(parcel_id * 5 * 2)"}}) {
        TAtribut& remade = AttributeNamed(shop, table, column);
        const std::string generated = remade.UserVariables().GetString("Generated");
        ASSERT_NE(generated.find(before), std::string::npos) << generated;
        SetGenerated(remade, ReplaceTextAll(generated, before, after));
    }
    AttributeNamed(shop, "supplier", "name").LENGTH = 120;
    TAtribut* credit = CopyAttributeToEntity(shop, AttributeNamed(shop, "sales.product", "price"), false,
                                             EntityNamed(shop, "supplier").ID);
    credit->NAME = credit->COLNAME = "credit";
    credit->NOTNULL = false;
    TAtribut* labels = CopyAttributeToEntity(shop, AttributeNamed(shop, "sales.customer", "tags"), false,
                                             EntityNamed(shop, "supplier").ID);
    labels->NAME = labels->COLNAME = "labels";
    TAtribut& ref = build.Attribute(EntityNamed(shop, "supplier"), "ref", TypeByPhysicalName(shop, "integer"));
    ref.NOTNULL = true;
    ref.UserVariables().SetString("Generated", "BY DEFAULT AS IDENTITY");
    TAtribut& size = build.Attribute(EntityNamed(shop, "supplier"), "name_size", TypeByPhysicalName(shop, "integer"));
    size.UserVariables().SetString("Generated", "ALWAYS AS (length(name::text)) STORED");
    AttributeNamed(shop, "settings", "order").DATATYPEID = TypeByPhysicalName(shop, "bigint");
    TAtribut& renamed = AttributeNamed(shop, "Customer", "FullName");
    renamed.NAME = "DisplayName";
    renamed.COLNAME = "\"DisplayName\"";
    build.Index(EntityNamed(shop, "supplier"), "supplier_country_ix", {&AttributeNamed(shop, "supplier", "country")});
    const int32_t dropped = shop.Indexes.FindByName("price_history_recent_ix")->ID;
    for (int i = shop.IndexItems.Count() - 1; i >= 0; --i) {
        if (shop.IndexItems.GetItem(i)->INDEXID == dropped) {
            shop.IndexItems.DeleteAndFree(i);
        }
    }
    shop.Indexes.DeleteById(dropped);
    for (TRelace* r : shop.Relations.Items()) {
        if (r->FKCONSTRAINT == "shipment_order_id_fkey") {
            DeleteRelation(shop, r->ID);
            break;
        }
    }
    TEntita& department = EntityNamed(shop, "hr.department");
    TEntita& warehouse = EntityNamed(shop, "warehouse");
    TRelace& runs = build.Relation(department, warehouse, TRelace::kNonIdentifying);
    runs.FKCONSTRAINT = "warehouse_dept_fk";
    build.ForeignKey(warehouse, AttributeNamed(shop, "hr.department", "dept_no"), runs);
    warehouse.NAME = warehouse.TABLENAME = "depot";
    CheckAllAttributes(shop);
    DeleteEntity(shop, EntityNamed(shop, "sales.coupon").ID);
    for (TTrigger* routine : shop.Triggers.Items()) {
        routine->SOURCE = SplitLines(
            ReplaceTextAll(JoinLines(routine->SOURCE), "order_total(o.order_id)", "order_total(o.order_id::bigint)"));
        if (routine->NAME == "sales.order_total") {
            routine->SOURCE = SplitLines(
                ReplaceTextAll(ReplaceTextAll(JoinLines(routine->SOURCE), "p_order integer", "p_order bigint"),
                               "order_total(integer)", "order_total(bigint)"));
        }
    }
    for (TTextObject* type : shop.TextObjects.Items()) {
        if (type->NAME == "sales.order_state") {
            type->SOURCE = SplitLines(ReplaceTextAll(JoinLines(type->SOURCE), "'shipped',", "'shipped', 'returned',"));
        }
    }
    for (const char* gone : {"mood", "ticket_seq"}) {
        const TBase* text = shop.TextObjects.FindByName(gone);
        ASSERT_NE(text, nullptr) << gone;
        shop.TextObjects.DeleteById(text->ID);
    }
    const auto* purge = static_cast<const TTrigger*>(shop.Triggers.FindByName("sales.purge_orders"));
    ASSERT_NE(purge, nullptr);
    DeleteCodeObject(shop, *purge);
}

class PostgresRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
        }
    }

    PostgresPlaces places_;
};

TEST_F(PostgresRoundTrip, TablesKeysAndIndexesComeBackAsTheyWere) {
    const RoundTripPlace source = places_.Make("a");
    ASSERT_EQ(source
                  .run("CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40) NOT NULL);\n"
                       "CREATE TABLE orders (id integer NOT NULL PRIMARY KEY, customer_id integer REFERENCES "
                       "customer (id) ON DELETE CASCADE, placed date DEFAULT CURRENT_DATE);\n"
                       "CREATE INDEX orders_placed_ix ON orders (placed);\n")
                  .exitCode,
              0);
    const RoundTrip trip = RunRoundTrip(source, places_.Make("b"));
    ExpectSameModels(trip);
}

// The shop of four schemas: read, generated and read again gives the same model, and so does the
// database the script made, read, generated and read once more.
TEST_F(PostgresRoundTrip, AShopInFourSchemasComesBackTheSameTwiceInARow) {
    places_.DropAtEnd({"zt_rt_ann", "zt_rt_bob", "zt_rt_clerk", "zt_rt_reader"});
    const RoundTripPlace source = places_.Make("a");
    const ProgramResult made = source.run(FixtureText("postgresql-shop.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RoundTripPlace copy = places_.Make("b");
    const RoundTrip first = RunRoundTrip(source, copy);
    ExpectSameModels(first);
    const RoundTrip second = RunRoundTrip(copy, places_.Make("c"));
    ExpectSameModels(second);
}

// The shop with rows, altered into a changed copy of its model: the script runs, the rows stay, and
// the database read again holds what a database made from the changed model holds.
TEST_F(PostgresRoundTrip, AnAlteredShopKeepsItsRowsAndBecomesTheChangedModel) {
    places_.DropAtEnd({"zt_rt_ann", "zt_rt_bob", "zt_rt_clerk", "zt_rt_reader"});
    const RoundTripPlace holding = places_.Make("old");
    ASSERT_EQ(holding.run(FixtureText("postgresql-shop.sql")).exitCode, 0);
    // An aggregate of the name of a procedure that goes: the model holds no aggregate, and the drop leaves it.
    // Stored expressions that a key, a check and foreign keys both ways hold on to (ChangeTheShop makes them again).
    const ProgramResult rows = holding.run(
        "CREATE TABLE sales.route (zone integer, route_no integer GENERATED ALWAYS AS (zone * 10) STORED, PRIMARY "
        "KEY (zone, route_no));\n"
        "CREATE TABLE sales.parcel (parcel_id integer PRIMARY KEY, zone integer NOT NULL, weight_g integer NOT NULL, "
        "tag integer GENERATED ALWAYS AS (parcel_id * 10) STORED, CONSTRAINT parcel_tag_weight_key UNIQUE (tag, "
        "weight_g), CONSTRAINT parcel_tag_check CHECK (tag <> weight_g), CONSTRAINT parcel_route_fk FOREIGN KEY "
        "(zone, tag) REFERENCES sales.route (zone, route_no));\n"
        "CREATE TABLE sales.scan (scan_id integer PRIMARY KEY, tag integer NOT NULL, weight_g integer NOT NULL, "
        "CONSTRAINT scan_parcel_fk FOREIGN KEY (tag, weight_g) REFERENCES sales.parcel (tag, weight_g));\n"
        "INSERT INTO sales.route (zone) VALUES (1);\n"
        "INSERT INTO sales.parcel (parcel_id, zone, weight_g) VALUES (1, 1, 5);\n"
        "INSERT INTO sales.scan VALUES (1, 10, 5);\n"
        "CREATE AGGREGATE sales.purge_orders(text) (SFUNC = textcat, STYPE = text);\n"
        "INSERT INTO sales.product (sku, title, price) VALUES ('S1', 'Pen', 12.50);\n"
        "INSERT INTO hr.department (dept_no, name) VALUES (1, 'Sales');\n"
        "INSERT INTO \"Customer\" (\"Id\", \"FullName\") VALUES (7, 'Ann');\n"
        "INSERT INTO supplier (supplier_id, name) VALUES (3, 'Acme');\n"
        "INSERT INTO settings (key, value, \"order\") VALUES ('theme', 'dark', 2);\n"
        "INSERT INTO warehouse (warehouse_id, city, raw) VALUES (5, 'Brno', '{}');\n"
        "INSERT INTO sales.customer (code, name) VALUES ('C1', 'Bob');\n"
        "INSERT INTO hr.customer (person) VALUES ('Eve');\n");
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    ReadModel old = ReadPlace(holding);
    ASSERT_NE(old.model, nullptr);
    const std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    ChangeTheShop(*changed);
    const RoundTripPlace fresh = places_.Make("new");
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, holding, fresh);
    ExpectAlteredAsMade(leg);
    // The model holds no sequence of a column: the serial's is gone, and the identity's has its name.
    const char* const sequences =
        "SELECT 'sequences ' || string_agg(n.nspname || '.' || c.relname, ' ' ORDER BY n.nspname, c.relname) FROM "
        "pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind = 'S';";
    EXPECT_EQ(holding.run(sequences).output, fresh.run(sequences).output);
    const ProgramResult kept = holding.run(
        "SELECT 'kept ' || (SELECT \"DisplayName\" FROM \"Customer\" WHERE \"Id\" = 7) || ' ' || "
        "(SELECT name FROM supplier) || ' ' || (SELECT \"order\" FROM settings) || ' ' || "
        "(SELECT city FROM depot) || ' ' || (SELECT name FROM sales.customer) || ' ' || "
        "(SELECT name FROM hr.department) || ' ' || (SELECT ref || '/' || name_size FROM supplier) || ' ' || "
        "(SELECT net FROM sales.product) || ' ' || (SELECT value_size FROM settings) || ' ' || "
        "(SELECT count(*) FROM pg_proc WHERE proname = 'purge_orders') || ' ' || "
        "(SELECT r.route_no || '/' || p.tag || '/' || s.tag FROM sales.route r, sales.parcel p, sales.scan s);\n"
        "INSERT INTO hr.department (name) VALUES ('Stock') RETURNING 'next ' || dept_no;\n"
        "INSERT INTO hr.customer (person) VALUES ('Fay') RETURNING 'then ' || id;");
    EXPECT_NE(kept.output.find("kept Ann Acme 2 Brno Bob Sales 1/4 10.00 4 1 10/10/10"), std::string::npos)
        << kept.output;
    EXPECT_NE(kept.output.find("next 2"), std::string::npos) << kept.output;
    EXPECT_NE(kept.output.find("then 2"), std::string::npos) << kept.output;
}

// Only a routine changes, its arguments: PostgreSQL makes it again, and the unchanged views calling
// it go before it and come back after it, with their rows.
TEST_F(PostgresRoundTrip, ARoutineMadeAgainTakesTheViewsCallingItAlong) {
    const RoundTripPlace holding = places_.Make("fn");
    const ProgramResult made = holding.run(
        "CREATE TABLE item (id integer PRIMARY KEY, price numeric(8,2));\n"
        "CREATE FUNCTION gross(p numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT p * 1.2 $$;\n"
        "CREATE VIEW item_gross AS SELECT id, gross(price) AS gross FROM item;\n"
        "CREATE VIEW dear_item AS SELECT id FROM item_gross WHERE gross > 10;\n"
        "INSERT INTO item VALUES (1, 10);\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel old = ReadPlace(holding);
    ASSERT_NE(old.model, nullptr);
    const std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    int remade = 0;
    for (TTrigger* routine : changed->Triggers.Items()) {
        if (routine->NAME == "gross") {
            const std::string source = JoinLines(routine->SOURCE);
            ASSERT_NE(source.find("(p numeric)"), std::string::npos) << source;
            routine->SOURCE = SplitLines(ReplaceTextAll(
                ReplaceTextAll(source, "(p numeric)", "(p numeric, rate numeric DEFAULT 1.2)"), "p * 1.2", "p * rate"));
            ++remade;
        }
    }
    ASSERT_EQ(remade, 1);

    const AlterLeg leg = RunAlterLeg(*old.model, *changed, holding, places_.Make("fn2"));
    ExpectAlteredAsMade(leg);
    const ProgramResult rows = holding.run("SELECT 'dear ' || id FROM dear_item;");
    EXPECT_NE(rows.output.find("dear 1"), std::string::npos) << rows.output;
}

// Checks that call a function of the schema (a column's and a table's), a key that reaches a table
// by two paths and accented names: the script makes the function before the checks, and the two
// read alike. Altered to call a new function in a new check of a column, the check comes after it
// and the rows stay.
TEST_F(PostgresRoundTrip, ChecksCallingFunctionsAndAKeyReachedTwiceComeBack) {
    const RoundTripPlace source = places_.Make("cross");
    const ProgramResult made = source.run(FixtureText("postgresql-crossing.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RoundTrip trip = RunRoundTrip(source, places_.Make("crosscopy"));
    ExpectSameModels(trip);

    ReadModel old = ReadPlace(source);
    ASSERT_NE(old.model, nullptr);
    const std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    const auto* weightOk = static_cast<const TTrigger*>(changed->Triggers.FindByName("weight_ok"));
    ASSERT_NE(weightOk, nullptr);
    TTrigger& zoneOk = *changed->Triggers.AddNew();
    zoneOk.TYPE = TTrigger::kProcedure;
    zoneOk.NAME = "zone_ok";
    zoneOk.SOURCE = SplitLines(
        ReplaceTextAll(ReplaceTextAll(JoinLines(weightOk->SOURCE), "weight_ok", "zone_ok"), "w <= 1000", "w <= 9"));
    zoneOk.SOURCE = SplitLines(ReplaceTextAll(JoinLines(zoneOk.SOURCE), "w numeric", "w smallint"));
    TAtribut& zone = AttributeNamed(*changed, "cargo", "zone_no");
    zone.CHECK =
        ReplaceTextAll(ReplaceTextAll(AttributeNamed(*changed, "cargo", "weight").CHECK, "weight_ok(", "zone_ok("),
                       "(weight)", "(zone_no)");
    zone.CHECKCONSTRAINT = "cargo_zone_ck";
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, source, places_.Make("crossmade"));
    ExpectAlteredAsMade(leg);
    const ProgramResult rows = source.run("SELECT 'cargo ' || count(*) FROM cargo;");
    EXPECT_NE(rows.output.find("cargo 1"), std::string::npos) << rows.output;
}

// What the model has no place for is named in the run's log, one line each.
TEST_F(PostgresRoundTrip, WhatTheModelCannotHoldIsToldInTheLog) {
    places_.DropAtEnd({"zt_rt_lo_clerk", "zt_rt_lo_reader"});
    const RoundTripPlace place = places_.Make("lo");
    const ProgramResult made = place.run(
        "DROP ROLE IF EXISTS zt_rt_lo_clerk;\nDROP ROLE IF EXISTS zt_rt_lo_reader;\n"
        "CREATE ROLE zt_rt_lo_reader NOLOGIN;\nCREATE ROLE zt_rt_lo_clerk NOLOGIN IN ROLE zt_rt_lo_reader;\n"
        "CREATE TABLE measurement (at date NOT NULL, v integer) PARTITION BY RANGE (at);\n"
        "CREATE TABLE measurement_2026 PARTITION OF measurement FOR VALUES FROM ('2026-01-01') TO ('2027-01-01');\n"
        "CREATE UNLOGGED TABLE scratch (id integer);\n"
        "CREATE RULE keep AS ON DELETE TO scratch DO INSTEAD NOTHING;\n"
        "CREATE TABLE base (id integer);\nCREATE TABLE derived (extra integer) INHERITS (base);\n"
        "CREATE TABLE secret (id integer PRIMARY KEY, owner name);\n"
        "ALTER TABLE secret ENABLE ROW LEVEL SECURITY;\n"
        "CREATE POLICY own ON secret USING (owner = current_user);\n"
        "GRANT SELECT (id) ON secret TO zt_rt_lo_reader;\n"
        "GRANT SELECT ON base TO zt_rt_lo_reader WITH GRANT OPTION;\n"
        "GRANT TRUNCATE ON base TO zt_rt_lo_clerk;\n"
        "CREATE AGGREGATE total_of(integer) (SFUNC = int4pl, STYPE = integer);\n"
        "CREATE TABLE slot (id integer PRIMARY KEY DEFERRABLE, pos integer CONSTRAINT slot_pos_key UNIQUE "
        "DEFERRABLE INITIALLY DEFERRED, n integer UNIQUE);\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel read = ReadPlace(place);
    ASSERT_NE(read.model, nullptr);
    for (const char* told :
         {"Left out: table measurement is partitioned", "Left out: table measurement_2026 is a partition",
          "Left out: table scratch is unlogged", "Left out: table derived inherits another table",
          "Left out: its policy own of secret.", "Left out: its row level security of secret.",
          "Left out: its rule keep of scratch.", "Left out: the privileges on its column id of secret.",
          "Left out: the membership of zt_rt_lo_clerk in zt_rt_lo_reader",
          "Left out: the grant option of zt_rt_lo_reader on base.",
          "Left out: the privilege TRUNCATE of zt_rt_lo_clerk on base.", "Left out: the aggregate total_of(integer)",
          "Left out: the checking at the end of the statement or transaction (DEFERRABLE) of key slot_pkey of table "
          "slot.",
          "Left out: the checking at the end of the statement or transaction (DEFERRABLE INITIALLY DEFERRED) of key "
          "slot_pos_key of table slot."}) {
        EXPECT_NE(read.log.find(told), std::string::npos) << told << "\n" << read.log;
    }
    EXPECT_EQ(read.log.find("slot_n_key"), std::string::npos) << read.log;
}

// A foreign key onto a unique index that is no constraint: the relationship stands on an alternate
// key of the index's name, marked as that index, the index stays, and the log says so.
TEST_F(PostgresRoundTrip, AForeignKeyOntoAUniqueIndexStandsOnItsKeyAndTheLogSaysSo) {
    const RoundTripPlace place = places_.Make("ux");
    const ProgramResult made = place.run(
        "CREATE TABLE country (id int PRIMARY KEY, code char(2) NOT NULL);\n"
        "CREATE UNIQUE INDEX ix_country_code ON country (code);\n"
        "CREATE TABLE city (id int PRIMARY KEY, country_code char(2) REFERENCES country (code));\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel read = ReadPlace(place);
    ASSERT_NE(read.model, nullptr) << read.log;
    EXPECT_NE(read.log.find("Foreign key \"city_country_code_fkey\" references unique index \"ix_country_code\" "
                            "of table \"country\""),
              std::string::npos)
        << read.log;
    ASSERT_EQ(read.model->AlterKeys.Count(), 1);
    TAlterKey& key = *read.model->AlterKeys.GetItem(0);
    EXPECT_EQ(key.ALTERKEYNAME, "ix_country_code");
    EXPECT_EQ(TrimBlanks(key.UserVariables().GetString("UniqueIndex")), "1");
    ASSERT_EQ(read.model->Indexes.Count(), 1);
    EXPECT_TRUE(read.model->Indexes.GetItem(0)->UNIQUE);
    ASSERT_EQ(read.model->Relations.Count(), 1);
    EXPECT_EQ(read.model->Relations.GetItem(0)->KEYTYPE, TRelace::kAlternateKey);
    EXPECT_EQ(read.model->Relations.GetItem(0)->ATTRIBUTEKEYID, key.ID);
}

// A model named in accented letters: its create script writes bare the names PostgreSQL takes
// unquoted, also where a placeholder makes a name (the index in the table's "Others"), and PostgreSQL
// folds their ASCII capitals; a name with a blank stays delimited. The database read back generates
// the same database.
TEST_F(PostgresRoundTrip, AccentedNamesAreWrittenBareAndComeBackTheSame) {
    ExpectAccentedRoundTrip(
        500, true, {places_.Make("cz1"), places_.Make("cz2"), places_.Make("cz3")},
        {"CREATE TABLE Zákazník (", "CREATE INDEX ix_Zákazník_name ON Zákazník (name);",
         "CREATE TABLE \"Položky objednávky\" (", "Částka numeric(10,2) NOT NULL CHECK (Částka >= 0)"},
        {"Položky objednávky", "objednávka", "objednávka.ix_objednávka_částka", "zákazník",
         "zákazník.ix_zákazník_name"});
}

// Checks and defaults a user ends in a line comment: each ends its line, and both scripts run.
TEST_F(PostgresRoundTrip, ChecksAndDefaultsEndingInALineCommentEndTheirLine) {
    ExpectLineCommentsEnded(places_.Make("clause"), places_.Make("clause_made"),
                            "CREATE TABLE clause_t (id integer PRIMARY KEY, v integer, w integer);\n"
                            "INSERT INTO clause_t VALUES (1, 2, 3);",
                            "SELECT count(*) FROM clause_t WHERE v = 2 AND w = 3");
}

}  // namespace
}  // namespace zentaro::testing
