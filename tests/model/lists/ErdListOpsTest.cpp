/*
 * Checks the queries, copies and deletions of the relationship, attribute, index and key lists
 * against one small model. In it relationships 11 and 12 link entities 1, 2 and 3 into a chain,
 * and attributes 21 to 28 stand in ID order, so attribute 24 is at position 3. Items refer to each
 * other by ID, and a query answers with a count, a position or an item, where 0, -1 or null means
 * no match. Each test builds its own model because many of them change it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SmallModel.h"

namespace zentaro::testing {
namespace {

using Ids = std::vector<int32_t>;

TEST(ErdListOpsTest, RelationshipsCountOnlyGeneratedKeyCarriers) {
    SmallModel m;
    struct Case {
        int32_t entity, asParent, asChild;
    };
    // 13 (informative) and 14 (not generated) never count.
    for (const Case& c : {Case{1, 1, 0}, Case{2, 1, 1}, Case{3, 0, 1}, Case{9, 0, 0}}) {
        EXPECT_EQ(m.relations.CountAsParent(c.entity), c.asParent) << c.entity;
        EXPECT_EQ(m.relations.CountAsChild(c.entity), c.asChild) << c.entity;
    }
    // Relationship 14 runs from entity 1 to entity 3. Once generated it raises the parent count of
    // the one and the child count of the other, which shows that the flag is read at each call and
    // not remembered.
    m.relations.FindById(14)->GENERATE = true;
    EXPECT_EQ(m.relations.CountAsParent(1), 2);
    EXPECT_EQ(m.relations.CountAsChild(3), 2);
}

TEST(ErdListOpsTest, AddRelationNamesAndAppendsWithTheNextId) {
    SmallModel m;
    TRelace* r = m.relations.AddRelation(3, 1);
    // The highest ID in the model is 14, so the new item gets 15, and the default name carries the
    // same number.
    EXPECT_EQ(r->ID, 15);
    EXPECT_EQ(r->NAME, "Relationship15");
    EXPECT_EQ(r->PARENTENTITYID, 3);
    EXPECT_EQ(r->CHILDENTITYID, 1);
    EXPECT_EQ(r->Owner(), &m.model);
    EXPECT_EQ(IdsOf(m.relations), (Ids{11, 12, 13, 14, 15}));
    // NewItem names the relationship but leaves it out of the list.
    std::unique_ptr<TRelace> loose = m.relations.NewTypedItem();
    // The loose item already takes the next number, 16, though the list still has five items. The
    // unique_ptr owns it, unlike the relationship added above, which the list keeps.
    EXPECT_EQ(loose->NAME, "Relationship16");
    EXPECT_EQ(m.relations.Count(), 5);
}

TEST(ErdListOpsTest, AttributeCountsPerEntity) {
    SmallModel m;
    struct Case {
        int32_t entity, all, pk, keys;
        bool hasPk;
    };
    // Key attributes are those in the primary key or holding a foreign key, each counted once.
    // Entity 2 has one primary key attribute and the foreign key 24, which makes 2. In entity 3
    // attribute 26 is both and still adds only one.
    for (const Case& c : {Case{1, 2, 1, 1, true}, Case{2, 3, 1, 2, true}, Case{3, 2, 2, 2, true},
                          Case{4, 1, 0, 0, false}, Case{9, 0, 0, 0, false}}) {
        EXPECT_EQ(m.attributes.CountEntityAttributes(c.entity), c.all) << c.entity;
        EXPECT_EQ(m.attributes.CountEntityPkAttributes(c.entity), c.pk) << c.entity;
        EXPECT_EQ(m.attributes.CountEntityKeyAttributes(c.entity), c.keys) << c.entity;
        EXPECT_EQ(m.attributes.EntityHasPk(c.entity), c.hasPk) << c.entity;
    }
    // A foreign key held only as a further reference still makes a key attribute.
    TAtribut* loose = m.attributes.FindById(28);
    // Attribute 28 is the only one of entity 4 and is no key so far. The added reference makes it
    // a key attribute but not part of a primary key.
    loose->AddExtraForeignKey(21, 11, 1);
    EXPECT_EQ(m.attributes.CountEntityKeyAttributes(4), 1);
    EXPECT_FALSE(m.attributes.EntityHasPk(4));
}

TEST(ErdListOpsTest, AttributeLookupsByReference) {
    SmallModel m;
    // The primary and the further references both count.
    EXPECT_EQ(m.attributes.CountRelationFkAttributes(11), 2);
    // Relationship 11 is counted for attribute 24, which has it as primary reference, and for 26,
    // which has it only as a further one.
    EXPECT_EQ(m.attributes.CountRelationFkAttributes(12), 2);
    EXPECT_EQ(m.attributes.CountRelationFkAttributes(13), 0);
    // Only the primary reference, both parts equal.
    EXPECT_EQ(m.attributes.IndexOfForeignKey(21, 11), 3);
    // The result is a position, not an ID: position 5 holds attribute 26. Its further reference to
    // 21 through 11 is not looked at, and in the next two cases only one part of the pair fits.
    EXPECT_EQ(m.attributes.IndexOfForeignKey(24, 12), 5);
    EXPECT_EQ(m.attributes.IndexOfForeignKey(21, 12), -1);
    EXPECT_EQ(m.attributes.IndexOfForeignKey(23, 11), -1);
    // The last one in the whole list, not the first.
    EXPECT_EQ(m.attributes.LastIndexOfDictType(5), 5);
    EXPECT_EQ(m.attributes.LastIndexOfDictType(6), 6);
    EXPECT_EQ(m.attributes.LastIndexOfDictType(0), 7);
    EXPECT_EQ(m.attributes.LastIndexOfDictType(8), -1);
}

// The indexed lookup answers as the walk does: the first of equal IDs, nothing for a missing
// one, and the right item after a deletion or after an ID was set behind the index's back.
TEST(ErdListOpsTest, AttributeByIdFollowsTheList) {
    SmallModel m;
    // Copying entity 1 into the same list appends second items with the IDs 21 and 22, so the
    // lookup has equal IDs to choose between.
    m.attributes.CopyEntityAttributes(1, m.attributes);
    for (const int32_t id : {21, 22, 25, 28, 99}) {
        EXPECT_EQ(m.attributes.FindAttribute(id), m.attributes.FindById(id)) << id;
    }
    // The deletion moves the items after 25 forward by one, so positions remembered from the
    // lookups above no longer fit.
    m.attributes.DeleteAndFree(m.attributes.IndexOfId(25));
    EXPECT_EQ(m.attributes.FindAttribute(25), nullptr);
    TAtribut* renumbered = m.attributes.FindById(26);
    // The field is set directly and the list is not told. The lookup must therefore find an ID its
    // index has never seen and must refuse the entry for 26, whose item now has another ID.
    renumbered->ID = 77;
    EXPECT_EQ(m.attributes.FindAttribute(77), renumbered);
    EXPECT_EQ(m.attributes.FindAttribute(26), nullptr);
}

TEST(ErdListOpsTest, EntityCopiesAreIndependentAndInListOrder) {
    SmallModel m;
    // One list collects items of three classes. Each call appends, so the order is that of the
    // calls and, within a call, that of the source list.
    CopyList copies;
    m.attributes.CopyEntityAttributes(3, copies);
    m.indexes.CopyEntityIndexes(1, copies);
    m.alterKeys.CopyEntityKeys(2, copies);
    ASSERT_EQ(IdsOf(copies), (Ids{25, 26, 31, 33, 51, 52}));
    const auto* attribute = dynamic_cast<TAtribut*>(copies.GetItem(1));
    ASSERT_NE(attribute, nullptr);
    EXPECT_NE(attribute, m.attributes.FindById(26));
    EXPECT_EQ(attribute->NAME, "CustomerId");
    // The copy carries both kinds of reference, and it belongs to the same model although it sits
    // in another list.
    EXPECT_EQ(attribute->PrimaryForeignKey(), (ForeignKeyRef{24, 12, 2}));
    EXPECT_EQ(attribute->ExtraForeignKeys, (std::vector<ForeignKeyRef>{{21, 11, 1}}));
    EXPECT_EQ(attribute->Owner(), &m.model);
    EXPECT_NE(dynamic_cast<TIndex*>(copies.GetItem(2)), nullptr);
    EXPECT_NE(dynamic_cast<TAlterKey*>(copies.GetItem(5)), nullptr);
    // The originals stay; copying into the list itself copies each item once.
    EXPECT_EQ(m.attributes.Count(), 8);
    // Source and target are the same list, which grows during the copy. The walk must stop at the
    // original eight items, or it would meet the new copies of entity 1 and copy them again.
    m.attributes.CopyEntityAttributes(1, m.attributes);
    EXPECT_EQ(IdsOf(m.attributes), (Ids{21, 22, 23, 24, 25, 26, 27, 28, 21, 22}));
    EXPECT_EQ(m.indexes.CountEntityIndexes(1), 2);
    EXPECT_EQ(m.alterKeys.CountEntityKeys(2), 2);
}

TEST(ErdListOpsTest, DeletionsRemoveEveryMatchIncludingNeighbours) {
    // Matches side by side and at both ends: a forward scan with deletion would skip one.
    struct Case {
        const char* what;
        // A row pairs a deletion with a function that reads back the IDs of the list concerned, so
        // lists of different types fit into one table.
        std::function<void(SmallModel&)> remove;
        std::function<Ids(SmallModel&)> left;
        Ids expected;
    };
    // Attributes 23 and 24 are neighbours while 27 stands apart, 21 and 22 open their list, and
    // index columns 41 and 44 are the first and last of theirs. The last row matches nothing and
    // must leave the list as it is.
    const std::vector<Case> cases = {
        {"attributes of entity 2",
         [](SmallModel& m) { m.attributes.DeleteEntityAttributes(2); },
         [](SmallModel& m) { return IdsOf(m.attributes); },
         {21, 22, 25, 26, 28}},
        {"attributes of entity 1",
         [](SmallModel& m) { m.attributes.DeleteEntityAttributes(1); },
         [](SmallModel& m) { return IdsOf(m.attributes); },
         {23, 24, 25, 26, 27, 28}},
        {"columns of index 32",
         [](SmallModel& m) { m.indexItems.DeleteIndexItems(32); },
         [](SmallModel& m) { return IdsOf(m.indexItems); },
         {41, 44}},
        {"index columns over attribute 21",
         [](SmallModel& m) { m.indexItems.DeleteAttributeItems(21); },
         [](SmallModel& m) { return IdsOf(m.indexItems); },
         {42, 43}},
        {"columns of key 51",
         [](SmallModel& m) { m.alterKeyItems.DeleteKeyItems(51); },
         [](SmallModel& m) { return IdsOf(m.alterKeyItems); },
         {63, 64}},
        {"key columns over attribute 24",
         [](SmallModel& m) { m.alterKeyItems.DeleteAttributeItems(24); },
         [](SmallModel& m) { return IdsOf(m.alterKeyItems); },
         {61, 64}},
        {"nothing",
         [](SmallModel& m) { m.indexItems.DeleteIndexItems(99); },
         [](SmallModel& m) { return IdsOf(m.indexItems); },
         {41, 42, 43, 44}},
    };
    for (const Case& c : cases) {
        // A fresh model for each row keeps one deletion from changing what the next one finds.
        SmallModel m;
        c.remove(m);
        EXPECT_EQ(c.left(m), c.expected) << c.what;
    }
    // Deleting never lowers the next ID.
    SmallModel m;
    // This removes 28, the highest ID. Were it given out again, anything still referring to the
    // old attribute would silently mean the new one.
    m.attributes.DeleteEntityAttributes(4);
    EXPECT_EQ(m.attributes.AddNew()->ID, 29);
}

TEST(ErdListOpsTest, KeyAndIndexColumnQueries) {
    SmallModel m;
    EXPECT_EQ(m.indexItems.CountIndexItems(32), 2);
    EXPECT_EQ(m.indexItems.CountIndexItems(31), 1);
    EXPECT_EQ(m.indexItems.CountIndexItems(99), 0);
    EXPECT_EQ(m.alterKeyItems.CountKeyItems(51), 2);
    // The search goes through the columns of all keys in list order: 62 belongs to key 51, and 63,
    // over the same attribute, to another key.
    EXPECT_EQ(m.alterKeyItems.FindByAttribute(24)->ID, 62);  // the first of two
    EXPECT_EQ(m.alterKeyItems.FindByAttribute(22)->ID, 64);
    EXPECT_EQ(m.alterKeyItems.FindByAttribute(21), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
