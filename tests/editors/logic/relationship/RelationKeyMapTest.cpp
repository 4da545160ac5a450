/*
 * Tests the map that assigns each key attribute of a relationship's parent to a column of the
 * child. A map is built from the relationship, Choose changes the column of a row by its position
 * in Choices, and Ok checks the whole map before it moves references and runs the migration.
 * Refused maps must leave the model's XML as it was, and damaged references must not stop the
 * check from ending.
 */
#include "editors/logic/relationship/RelationKeyMap.h"

#include "editors/logic/relationship/RelationFixture.h"
#include "project/editing/ModelEditing.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

class RelationKeyMapTest : public RelationFixture {
protected:
    // Gives the position that Choose expects, or -1 when no column has the name.
    static int ChoiceNamed(const RelationKeyMap& map, const std::string& name) {
        for (size_t i = 0; i < map.Choices().size(); ++i) {
            if (map.Choices()[i]->NAME == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // A column with a role name appears as role and name joined by a dot, as in "CustomerNo.Id".
    Texts OrderColumns() {
        Texts names;
        for (const TAtribut* attribute : p.model.Attributes.Items()) {
            if (attribute->ENTITYID == order.ID) {
                names.push_back(attribute->GetRoleQualifiedName());
            }
        }
        return names;
    }
};

TEST_F(RelationKeyMapTest, MappingTheKeyOntoAnExistingColumnMovesTheReference) {
    RelationKeyMap map(p.model, places);
    EXPECT_EQ(map.Caption(), "Relationship places");
    ASSERT_EQ(map.Rows().size(), 1u);
    EXPECT_EQ(map.Rows()[0].parentKey, &id);
    EXPECT_EQ(map.Rows()[0].oldForeignKey, &migratedId);
    Texts choices;
    for (const TAtribut* choice : map.Choices()) {
        choices.push_back(choice->NAME);
    }
    EXPECT_EQ(choices, (Texts{"OrderId", "CustomerNo", "Id"}));
    // The row starts on the column that holds the reference now, "Id" at position 2.
    EXPECT_EQ(map.ChoiceOf(0), 2);

    // Kept because Ok removes the column, after which the reference migratedId must not be used.
    const int32_t migratedIdId = migratedId.ID;
    map.Choose(0, ChoiceNamed(map, "CustomerNo"));
    ASSERT_TRUE(map.Ok());
    // The chosen column takes the name of the parent's key and keeps its own former name as the
    // role name.
    EXPECT_EQ(customerNo.NAME, "Id");
    EXPECT_EQ(customerNo.ROLENAME, "CustomerNo");
    EXPECT_TRUE(customerNo.HasForeignKey(id.ID, places.ID, customer.ID));
    // The migrated column lost its only source and was removed by the migration.
    EXPECT_EQ(p.model.Attributes.FindById(migratedIdId), nullptr);
    EXPECT_EQ(OrderColumns(), (Texts{"OrderId", "CustomerNo.Id"}));
    EXPECT_TRUE(p.model.IsModified());
    EXPECT_TRUE(Prompt().shown.empty());
}

TEST_F(RelationKeyMapTest, UnchangedRowsAndInformativeRelationshipsChangeNothing) {
    {
        RelationKeyMap map(p.model, places);
        // Choosing the current column again is no change, so the reference stays where it is.
        map.Choose(0, map.ChoiceOf(0));
        ASSERT_TRUE(map.Ok());
        EXPECT_TRUE(migratedId.HasForeignKey(id.ID, places.ID, customer.ID));
        EXPECT_EQ(OrderColumns(), (Texts{"OrderId", "CustomerNo", "Id"}));
    }
    places.TYPE = TRelace::kInformative;
    RelationKeyMap informative(p.model, places);
    EXPECT_TRUE(informative.Rows().empty());
    ASSERT_TRUE(informative.Ok());
    // Nothing was mapped, so nothing migrated: the column stays until the relationship's own edit.
    EXPECT_EQ(OrderColumns(), (Texts{"OrderId", "CustomerNo", "Id"}));
    EXPECT_FALSE(p.model.IsModified());
    // With the type restored, a migration finds the columns as they should be, so the empty map
    // did no harm to them.
    places.TYPE = TRelace::kNonIdentifying;
    CheckAttributes(p.model, customer.ID, true, false);
    EXPECT_EQ(OrderColumns(), (Texts{"OrderId", "CustomerNo", "Id"}));
}

TEST_F(RelationKeyMapTest, TwoKeysOnOneColumnAreRefused) {
    // A second key attribute with its own foreign key gives the map a second row.
    TAtribut& region = p.build.Key(customer, "Region", kStringType);
    p.build.ForeignKey(order, region, places);
    const std::string before = ModelXml();
    RelationKeyMap map(p.model, places);
    ASSERT_EQ(map.Rows().size(), 2u);
    map.Choose(0, ChoiceNamed(map, "CustomerNo"));
    map.Choose(1, ChoiceNamed(map, "CustomerNo"));
    EXPECT_FALSE(map.Ok());
    ASSERT_EQ(Prompt().shown.size(), 1u);
    EXPECT_EQ(Prompt().shown[0].text, "More than one primary key attribute\rpoints to one foreign key attribute.");
    EXPECT_EQ(Prompt().shown[0].icon, PromptIcon::Warning);
    // The check covers all rows before anything is written, so the first row is not applied
    // either.
    EXPECT_EQ(ModelXml(), before);
}

TEST_F(RelationKeyMapTest, AColumnTheOldOneIsMigratedFromIsRefused) {
    // The old foreign key comes from CustomerNo further up: a second, damaged reference.
    migratedId.ClearForeignKeys();
    // The first reference now leads to CustomerNo in the same entity, and the one of the
    // relationship is kept as an extra. The map still finds its row through that extra reference.
    migratedId.SetForeignKey(customerNo.ID, 0, order.ID);
    migratedId.AddExtraForeignKey(id.ID, places.ID, customer.ID);
    RelationKeyMap map(p.model, places);
    ASSERT_EQ(map.Rows().size(), 1u);
    const std::string before = ModelXml();
    // The old column gets its value from CustomerNo, so making CustomerNo the foreign key in its
    // place would turn the source into its own follower.
    map.Choose(0, ChoiceNamed(map, "CustomerNo"));
    EXPECT_FALSE(map.Ok());
    EXPECT_EQ(Shown(), Texts{"Recursive relationship, attribute \"CustomerNo\""});
    EXPECT_EQ(ModelXml(), before);
}

TEST_F(RelationKeyMapTest, ALoopOfReferencesThatMissesTheOldColumnEnds) {
    // A damaged file: CustomerNo and C refer to each other.
    TAtribut& c = p.build.Attribute(order, "C");
    // Following the references goes from CustomerNo to C and back without meeting the old column,
    // so reaching that column cannot be what ends the walk.
    customerNo.ATTRFKID = c.ID;
    c.ATTRFKID = customerNo.ID;
    RelationKeyMap map(p.model, places);
    map.Choose(0, ChoiceNamed(map, "CustomerNo"));
    // The walk ends and passes; the migration then reports the damaged references itself.
    EXPECT_TRUE(map.Ok());
    EXPECT_TRUE(customerNo.HasForeignKey(id.ID, places.ID, customer.ID));
}

}  // namespace
}  // namespace zentaro::testing
