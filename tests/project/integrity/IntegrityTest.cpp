/*
 * Breaks one reference at a time in a small sound model and compares the complete list of lines
 * the integrity check gives, then tests the repair of foreign keys on the same model. Each case
 * builds its own model, so damage does not add up between cases. The check hands its findings back
 * as lines, while the repair reports through the fake prompt and changes the model only where a
 * reference is really dead.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "project/integrity/CheckIntegrity.h"
#include "project/integrity/RepairAttributeForeignKeys.h"
#include "project/verify/TVerify.h"
#include "support/project/ModelBuilder.h"

// The integrity lines of dangling references, and the testers' repair of foreign keys.
namespace zentaro::testing {
namespace {

// Customer -> Order through an identifying relationship, an index, an alternate key, a
// dictionary type and placements of an entity, a title block, a note and the relationship.
struct SoundModel : TestProject {
    // Each step uses objects built by earlier ones: the foreign key, for example, needs the order,
    // the customer's key and the relationship. The base class is constructed first, so the builder
    // is ready here.
    SoundModel()
        : customer(build.Entity("Customer")),
          order(build.Entity("Order")),
          customerId(build.Key(customer, "CustomerId")),
          orderId(build.Key(order, "OrderId")),
          places(build.Relation(customer, order)),
          foreignKey(build.ForeignKey(order, customerId, places)),
          index(build.Index(customer, "ix_customer", {&customerId})),
          alterKey(build.AlterKey(order, "ak_order", {&orderId})),
          money(build.DictType("Money", kNumberType)) {
        orderId.DICTTYPEID = money.ID;
        model.EnsureMainSubmodel();
        // The main submodel has ID 0. The fault table picks placements by position, so the order
        // of the calls below matters: position 3 is the relationship.
        const TSubmodel& main = *model.Submodels.FindById(0);
        build.Place(main, customer);
        build.Place(main, build.TitleBlockItem());
        build.Place(main, build.Note("note"));
        build.Place(main, places);
    }

    StringList Check() {
        TVerify verify;
        CheckIntegrity(model, verify);
        // The integrity lines are plain lines and raise neither counter, whatever the fault.
        EXPECT_EQ(verify.ErrorCount + verify.WarningCount, 0);
        return verify.Lines;
    }

    // Members are initialised in the order they are declared, not in the order of the
    // constructor's list. Moving one above something it is built from would use an unset
    // reference.
    TEntita& customer;
    TEntita& order;
    TAtribut& customerId;
    TAtribut& orderId;
    TRelace& places;
    TAtribut& foreignKey;
    TIndex& index;
    TAlterKey& alterKey;
    TDict_item& money;
};

// The name becomes part of the test's name, so it must be unique and consist of letters and
// digits. The damage is a plain function pointer, so its lambda cannot capture anything; the lines
// are the full expected output in order.
struct FaultCase {
    const char* name;
    void (*damage)(SoundModel& m);
    StringList lines;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const FaultCase kFaults[] = {
    {"Nothing", [](SoundModel&) {}, {}},
    {"AttributeWithoutEntity", [](SoundModel& m) { m.customerId.ENTITYID = 99; }, {"Internal error 1"}},
    {"AttributeOfAMissingDataType", [](SoundModel& m) { m.customerId.DATATYPEID = 99; }, {"Internal error 2"}},
    {"AttributeOfAMissingDictionaryType", [](SoundModel& m) { m.customerId.DICTTYPEID = 99; }, {"Internal error 3"}},
    {"ForeignKeyToAMissingAttribute", [](SoundModel& m) { m.foreignKey.ATTRFKID = 99; }, {"Internal error 4"}},
    {"ForeignKeyToAMissingEntity", [](SoundModel& m) { m.foreignKey.ENTITYFKID = 99; }, {"Internal error 5"}},
    {"ForeignKeyThroughAMissingRelationship",
     [](SoundModel& m) { m.foreignKey.RELATIONFKID = 99; },
     {"Internal error 6"}},
    {"RelationshipWithoutParent", [](SoundModel& m) { m.places.PARENTENTITYID = 99; }, {"Internal error 11"}},
    {"RelationshipWithoutChild", [](SoundModel& m) { m.places.CHILDENTITYID = 99; }, {"Internal error 12"}},
    {"IndexWithoutEntity", [](SoundModel& m) { m.index.ENTITYID = 99; }, {"Internal error 21"}},
    {"IndexItemOfADeletedAttribute",
     [](SoundModel& m) { m.model.IndexItems.GetItem(0)->ATTRIBUTEID = 77; },
     {"Internal error 31 IndIt.id=1 IndIt.IdAtr=77"}},
    {"IndexItemWithoutIndex",
     [](SoundModel& m) { m.model.IndexItems.GetItem(0)->INDEXID = 99; },
     {"Internal error 32"}},
    {"PlacementInAMissingSubmodel",
     [](SoundModel& m) { m.model.SubmodelItems.GetItem(0)->SUBMODELID = 99; },
     {"Internal error 42"}},
    {"PlacementOfAMissingEntity",
     [](SoundModel& m) { m.model.Entities.DeleteById(m.customer.ID); },
     {"Internal error 1", "Internal error 5", "Internal error 11", "Internal error 21",
      "interni varovani 43 - nothing serious", "Internal error 44"}},
    {"PlacementOfAMissingTitleBlock",
     [](SoundModel& m) { m.model.Stamps.Clear(); },
     {"interni varovani 43 - nothing serious", "Internal error 45"}},
    {"PlacementOfAMissingNote",
     [](SoundModel& m) { m.model.FreeTexts.Clear(); },
     {"interni varovani 43 - nothing serious", "Internal error 46"}},
    // Relationship placements are not looked up by their ID.
    {"PlacementOfAMissingRelationship",
     [](SoundModel& m) { m.model.SubmodelItems.GetItem(3)->OBJECTID = 99; },
     {"interni varovani 43 - nothing serious"}},
    {"AlternateKeyItemWithoutKey",
     [](SoundModel& m) { m.model.AlterKeyItems.GetItem(0)->ALTERKEYID = 99; },
     {"Internal error 47, alternate key item \"1\" isn't associated with an alternate key"}},
    {"AlternateKeyWithoutEntity",
     [](SoundModel& m) { m.alterKey.ENTITYID = 99; },
     {"Internal error 48, alternate key \"ak_order\" id \"1\" isn't associated with an entity"}},
    {"AlternateKeyItemWithoutAttribute",
     [](SoundModel& m) { m.model.AlterKeyItems.GetItem(0)->ATTRIBUTEID = 99; },
     {"Internal error 48, alternate key item \"1\" ak \"ak_order\" entity \"Order\" isn't associated with an "
      "attribute"}},
};

class IntegrityFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(IntegrityFault, IsReportedByItsLine) {
    SoundModel m;
    GetParam().damage(m);
    EXPECT_EQ(m.Check(), GetParam().lines);
}

// The generator names each test after its case, so a failure shows the fault and not an index.
INSTANTIATE_TEST_SUITE_P(Faults, IntegrityFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(RepairAttributeForeignKeys, ClearsReferencesThroughDeletedObjectsAndMarksTheModel) {
    SoundModel m;
    TEntita& invoice = m.build.Entity("Invoice");
    TRelace& billed = m.build.Relation(m.order, invoice, TRelace::kNonIdentifying);
    TAtribut& billedOrder = m.build.ForeignKey(invoice, m.orderId, billed);
    // The further reference runs through the first relationship, which is not deleted. It is still
    // expected to go when the main reference is cleared.
    billedOrder.AddExtraForeignKey(m.customerId.ID, m.places.ID, m.customer.ID);
    m.model.Relations.DeleteById(billed.ID);
    // Building and deleting may have set the flag, so it is reset to make sure that the final
    // check sees the repair's own mark.
    m.model.SetModified(false);

    RepairAttributeForeignKeys(m.model);

    EXPECT_FALSE(billedOrder.IsForeignKey());
    EXPECT_TRUE(billedOrder.ExtraForeignKeys.empty());
    // The other foreign key runs through a relationship that still exists and must survive the
    // repair.
    EXPECT_TRUE(m.foreignKey.IsForeignKey());
    ASSERT_EQ(m.global.prompt.shown.size(), 1u);
    EXPECT_EQ(m.global.prompt.shown[0].text, "Fixed bug");
    EXPECT_EQ(m.global.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(m.global.prompt.shown[0].buttons, PromptButtons::Ok);
    EXPECT_TRUE(m.model.IsModified());
}

TEST(RepairAttributeForeignKeys, ShowsEachPairSharingAGuidAndChangesNothing) {
    SoundModel m;
    // Three attributes now share one GUID, which gives 3 * 2 / 2 = 3 pairs, shown in list order:
    // first with second, first with third, second with third. The foreign key is also named
    // CustomerId, hence the message with the same name twice.
    m.orderId.GUID = m.customerId.GUID;
    m.foreignKey.GUID = m.customerId.GUID;
    m.model.SetModified(false);

    RepairAttributeForeignKeys(m.model);

    ASSERT_EQ(m.global.prompt.shown.size(), 3u);
    EXPECT_EQ(m.global.prompt.shown[0].text, "Error 2 CustomerId OrderId");
    EXPECT_EQ(m.global.prompt.shown[1].text, "Error 2 CustomerId CustomerId");
    EXPECT_EQ(m.global.prompt.shown[2].text, "Error 2 OrderId CustomerId");
    EXPECT_TRUE(m.foreignKey.IsForeignKey());
    // Shared GUIDs are only shown, so the model needs no saving afterwards.
    EXPECT_FALSE(m.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
