/*
 * Checks the conversion of a model from one database definition to another. Small cases on a
 * TestProject cover which targets are offered and that the model's own definition is refused. The
 * ShippedConversion fixture then builds an order model on a shipped definition, and its tests call
 * Convert, which returns a new model and leaves the source alone. The new model carries its log in
 * MessageLines, and ShowsReport decides from the converted model and the displayReport flag
 * whether the user gets to see it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/logic/conversion/DatabaseConversion.h"
#include "model/objects/TTyp.h"
#include "project/modelfile/ModelFile.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

using Choices = std::vector<DefinitionChoice>;

// Turns the whole model into one string, so that comparing two results catches a change in any
// part that WriteXml puts out, not just in fields a test thinks of.
std::string XmlOf(TProjekt& model) {
    StringList lines;
    WriteXml(model, lines);
    return JoinLines(lines);
}

// The customisation outranks the built-in flag: Alpha is disabled but customised to 2, so it is
// offered, while Beta is enabled but customised to 1, so it is not. Eta follows its built-in flag
// and drops out, Gamma is disabled both ways. Delta would qualify, but the model is on 205 itself.
TEST(DatabaseConversion, OffersEveryEnabledDefinitionButTheModelsOwnByName) {
    TestProject p;
    // Built-in flag, customisation's DISABLED (0 follow, 1 disabled, 2 enabled): offered?
    struct Case {
        int32_t id;
        const char* name;
        bool disabled;
        uint8_t custom;
    };
    const Case cases[] = {
        {201, "Zeta", false, 0}, {202, "Eta", true, 0},    {203, "Beta", false, 1},
        {204, "Alpha", true, 2}, {205, "Delta", false, 2}, {206, "Gamma", true, 1},
    };
    for (const Case& c : cases) {
        p.global.AddDefinition(c.id, c.name).DISABLED = c.disabled;
        p.global.Customisation(c.id).DISABLED = c.custom;
    }
    p.model.SetDatabase(205);

    const DatabaseConversion conversion(p.model, p.global.definitions, p.global.prompt);

    // The result is sorted by name, not by id: 204 comes before 201. "Test SQL" is not among the
    // cases; it is there because the test project brings its own definition.
    EXPECT_EQ(conversion.Targets(), (Choices{{204, "Alpha"}, {kTestDatabaseId, "Test SQL"}, {201, "Zeta"}}));
    EXPECT_TRUE(conversion.CanConvert());
    EXPECT_FALSE(conversion.displayReport);
    EXPECT_TRUE(conversion.keep.Views && conversion.keep.Triggers && conversion.keep.IndexesStorage);
}

TEST(DatabaseConversion, TheOwnDefinitionIsRefusedAndASingleDefinitionOffersNothing) {
    TestProject p;
    p.build.Entity("Customer");
    // Cleared after the setup, so that the last check of the test speaks of Convert alone.
    p.model.SetModified(false);
    const DatabaseConversion conversion(p.model, p.global.definitions, p.global.prompt);
    EXPECT_FALSE(conversion.CanConvert());

    // Convert does not rely on the caller having asked CanConvert: it tests the id itself,
    // prompts, and returns null before a second model is opened, hence the count of 1 below.
    EXPECT_EQ(conversion.Convert(kTestDatabaseId), nullptr);
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(p.global.prompt.shown[0].text, "Cannot convert to the same platform.");
    EXPECT_EQ(p.global.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(p.global.prompt.shown[0].buttons, PromptButtons::Cancel);
    EXPECT_EQ(p.global.openModels.Count(), 1);
    EXPECT_FALSE(p.model.IsModified());
}

// An order model on the shipped PostgreSQL definition, converted to the shipped SQLite one.
class ShippedConversion : public ::testing::Test {
protected:
    static constexpr int32_t kPostgres = 500;
    static constexpr int32_t kSqlite = 4000;

    // The definitions must be loaded first, since the database and its data types are looked up in
    // them. The types are found by name rather than by a fixed id, and a failed ASSERT here keeps
    // the test body from running with null pointers.
    void SetUp() override {
        global.LoadShippedDefinitions();
        model.SetDatabase(kPostgres);
        model.ApplyDatabaseDefaults();
        const TList_typ& types = *model.DataTypes();
        TEntita& customer = build.Entity("Customer");
        TEntita& order = build.Entity("Order");
        serial = types.FindByName("serial");
        text = types.FindByName("text");
        ASSERT_NE(serial, nullptr);
        ASSERT_NE(text, nullptr);
        TAtribut& id = build.Key(customer, "Id", serial->ID);
        build.Attribute(customer, "Name", text->ID);
        TRelace& places = build.Relation(customer, order, TRelace::kNonIdentifying);
        // Any value other than 0 would do here: EveryBoxUntickedLeavesThoseParts expects to find 0
        // after the conversion and could not tell the difference otherwise.
        places.PARENTDELETEINTEGRITY = 3;
        build.ForeignKey(order, id, places);
        // The storage lines, the user trigger text, the index and the trigger are each something
        // that a box in keep can leave behind; without them the unticked test would pass on an
        // empty model.
        build.Index(customer, "ix_name", {&id}).STORAGE = {"TABLESPACE fast"};
        customer.STORAGE = {"TABLESPACE big"};
        customer.USERTRIGGER = {"-- audit"};
        build.Trigger(customer, "t", "begin end");
        // The building above must not count as a change, because the first test checks that
        // Convert leaves the source unmodified.
        model.SetModified(false);
    }
    ttyp_sady& Sqlite() { return global.definitions.TypeSets.GetTypeSet(kSqlite); }

    // Members are initialised in the order of declaration: the model takes global and the builder
    // takes the model, so the three must stay in this order.
    FakeGlobal global;
    TProjekt model{global};
    ModelBuilder build{model};
    // Not owned: both point into the type list of the model's definition and are null until SetUp
    // has run.
    const TTyp* serial = nullptr;
    const TTyp* text = nullptr;
};

TEST_F(ShippedConversion, MakesAConvertedModelAndLeavesTheSourceByteIdentical) {
    // The user maps text to SQLite's first type explicitly; serial goes by its transform rule.
    const TTyp& chosen = *Sqlite().DataTypes.GetItem(0);
    // If the rule led to the same type, the check on "Name" below would pass even with the
    // explicit mapping ignored.
    ASSERT_NE(Sqlite().DataTypes.FindTransformTarget(text->TRANSFORMTO), &chosen);
    TPrevodSadyMapGlobal& maps = global.definitions.CustomTypeSets.ConversionMaps;
    TPrevodSadyMap& map = *maps.Maps.AddNew();
    map.IDFROM = kPostgres;
    map.IDTO = kSqlite;
    TPrevodSadyMapDataType& mapping = *map.Mappings.AddNew();
    mapping.IDFROMDATATYPE = text->ID;
    mapping.IDTODATATYPE = chosen.ID;
    mapping.Changed = true;
    // Comes after the mapping is filled in, as it is handed the type sets to resolve the ids that
    // were just entered.
    maps.ResolveTypes(global.definitions.TypeSets);
    const TTyp* byRule = Sqlite().DataTypes.FindTransformTarget(serial->TRANSFORMTO);
    ASSERT_NE(byRule, nullptr);
    const std::string before = XmlOf(model);

    const DatabaseConversion conversion(model, global.definitions, global.prompt);
    const std::unique_ptr<TProjekt> converted = conversion.Convert(kSqlite);

    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->DATABASEID, kSqlite);
    // Compares addresses: the converted model uses the loaded SQLite type set itself, not a copy.
    EXPECT_EQ(converted->TypeSet(), &Sqlite());
    EXPECT_EQ(converted->Attributes.FindByName("Name")->DATATYPEID, chosen.ID);
    EXPECT_EQ(converted->Attributes.FindByName("Id")->DATATYPEID, byRule->ID);
    // Three lines name the stages, and what was kept as written follows them. The other tests skip
    // the first three lines for that reason.
    EXPECT_EQ(converted->MessageLines,
              (StringList{"Converting dictionary", "Converting attributes", "Converting entities",
                          "Trigger \"t\" is kept as written for PostgreSQL 15: check its SQL for SQLite 3"}));
    EXPECT_TRUE(converted->IsModified());
    // The source and the converted model both count as open now.
    EXPECT_EQ(global.openModels.Count(), 2);
    EXPECT_EQ(XmlOf(model), before);
    EXPECT_FALSE(model.IsModified());
    EXPECT_TRUE(global.prompt.shown.empty());
}

// A hand-written view (or trigger, or procedure) is carried over as written: the log names it for the
// user to check, and the log is then shown whether "Display Report" was ticked or not.
TEST_F(ShippedConversion, CodeKeptAsWrittenIsNamedAndTheReportShown) {
    // A view is stored among the triggers. It is built on an entity like a trigger and then made a
    // view by its TYPE, with ENTITYID 0 to cut it loose from "Order".
    TTrigger& view = build.Trigger(*model.Entities.FindByName("Order"), "v", "CREATE VIEW v AS SELECT 1;");
    view.TYPE = TTrigger::kView;
    view.ENTITYID = 0;
    constexpr int32_t kFirebird = 520;
    struct Case {
        const char* name;
        bool keepCode;
        bool displayReport;
        StringList kept;
        bool report;
    };
    // The report is due when code was kept or when it was asked for: the first case has the one
    // reason, the last the other, and the middle one neither. The kept lines come in the order the
    // trigger and the view were built, "t" before "v".
    const Case cases[] = {
        {"code kept",
         true,
         false,
         {"Trigger \"t\" is kept as written for PostgreSQL 15: check its SQL for Firebird 3.0 / 4.0",
          "View \"v\" is kept as written for PostgreSQL 15: check its SQL for Firebird 3.0 / 4.0"},
         true},
        {"code left behind", false, false, {}, false},
        {"code left behind, report asked for", false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseConversion conversion(model, global.definitions, global.prompt);
        // Both flags go together, because "t" hangs on the one for triggers and "v" on the one for
        // views; leaving either ticked would leave a line in the log.
        conversion.keep.Views = conversion.keep.UserDefinedTriggers = c.keepCode;
        conversion.displayReport = c.displayReport;
        const std::unique_ptr<TProjekt> converted = conversion.Convert(kFirebird);
        ASSERT_NE(converted, nullptr);
        const StringList& log = converted->MessageLines;
        EXPECT_EQ(StringList(log.begin() + 3, log.end()), c.kept);
        EXPECT_EQ(conversion.ShowsReport(*converted), c.report);
    }
}

// A default that takes a PostgreSQL sequence's next value is named like code: the report shows it,
// under a caption of its own, though no code is kept and "Display Report" is not ticked.
TEST_F(ShippedConversion, ADefaultWrittenForTheSourceIsNamedAndTheReportShownUnderItsOwnCaption) {
    // Added to the fixture's model after its SetUp, so that the other tests keep a log without
    // this line.
    TAtribut& number = build.Attribute(*model.Entities.FindByName("Order"), "No", serial->ID);
    number.DEFAULT = "nextval('seq_order')";
    constexpr int32_t kFirebird = 520;
    DatabaseConversion conversion(model, global.definitions, global.prompt);
    // With no code kept and displayReport not set, the default is the one thing left that can make
    // ShowsReport true.
    conversion.keep.Views = conversion.keep.UserDefinedTriggers = false;

    const std::unique_ptr<TProjekt> converted = conversion.Convert(kFirebird);

    ASSERT_NE(converted, nullptr);
    const TAtribut& kept = *converted->Attributes.FindByName("No");
    EXPECT_EQ(kept.DEFAULT.str(), "nextval('seq_order')");
    // The log names the column by its physical names, so the expected line is put together from
    // TABLENAME and COLNAME instead of the "Order" and "No" given to the builder.
    const std::string table = converted->Entities.FindById(kept.ENTITYID)->TABLENAME;
    EXPECT_EQ(StringList(converted->MessageLines.begin() + 3, converted->MessageLines.end()),
              (StringList{"Default of column \"" + table + "." + kept.COLNAME +
                          "\" is kept as written for PostgreSQL 15: check its SQL for Firebird 3.0 / 4.0"}));
    EXPECT_TRUE(conversion.ShowsReport(*converted));
    EXPECT_EQ(conversion.ReportCaption(kFirebird), "Conversion report: PostgreSQL 15 to Firebird 3.0 / 4.0");
}

TEST_F(ShippedConversion, EveryBoxUntickedLeavesThoseParts) {
    DatabaseConversion conversion(model, global.definitions, global.prompt);
    // The values go by position, so a change to the fields of keep has to be matched here.
    conversion.keep = {false, false, false, false, false, false, false, false};

    const std::unique_ptr<TProjekt> converted = conversion.Convert(kSqlite);

    ASSERT_NE(converted, nullptr);
    const TEntita& customer = *converted->Entities.FindByName("Customer");
    EXPECT_TRUE(customer.USERTRIGGER.empty());
    EXPECT_TRUE(customer.STORAGE.empty());
    // Counts are not negative, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(converted->Indexes.Count() + converted->IndexItems.Count(), 0);
    EXPECT_EQ(converted->Triggers.Count(), 0);
    EXPECT_EQ(converted->Relations.GetItem(0)->PARENTDELETEINTEGRITY, 0);
    // The target's defaults.
    TProjekt fresh(global);
    // Takes the same two steps as the fixture's SetUp, but for SQLite. Comparing with this model
    // instead of fixed values keeps the test valid when the shipped defaults change.
    fresh.SetDatabase(kSqlite);
    fresh.ApplyDatabaseDefaults();
    EXPECT_EQ(converted->DEFAULTPHRELNAME, fresh.DEFAULTPHRELNAME);
    EXPECT_EQ(converted->Integrity.LDRIPARDELCASCADE, fresh.Integrity.LDRIPARDELCASCADE);
}

}  // namespace
}  // namespace zentaro::testing
