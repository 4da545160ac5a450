#include <gtest/gtest.h>

#include "ClipboardFixture.h"

namespace zentaro::testing {
namespace {

std::vector<std::string> ItemNames(const TListCleared& list) {
    std::vector<std::string> names;
    for (const TBase* item : list) {
        names.push_back(item->NAME);
    }
    return names;
}

TEST(ClipboardCopy, AnEntityComesWithItsPartsAsFreeStandingCopies) {
    ShopModel shop;
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer});
    ASSERT_EQ(clipboard.CopiedEntities.Count(), 1);
    const TEntita& copy = *clipboard.CopiedEntities.GetItem(0);
    EXPECT_EQ(copy.ID, shop.customer.ID);
    EXPECT_EQ(copy.NAME, "Customer");
    EXPECT_FALSE(copy.GUID == shop.customer.GUID);
    EXPECT_EQ(copy.Owner(), nullptr);
    EXPECT_EQ(clipboard.SourceDatabaseId, kTestDatabaseId);
    EXPECT_EQ(ItemNames(clipboard.CopiedAttributes), (std::vector<std::string>{"Id", "Name", "Note"}));
    EXPECT_EQ(ItemNames(clipboard.CopiedIndexes), (std::vector<std::string>{"ByName"}));
    EXPECT_EQ(clipboard.CopiedIndexItems.Count(), 1);
    EXPECT_EQ(ItemNames(clipboard.CopiedAlterKeys), (std::vector<std::string>{"NameKey"}));
    EXPECT_EQ(clipboard.CopiedAlterKeyItems.Count(), 1);
    EXPECT_EQ(clipboard.CopiedRelations.Count(), 0);
    EXPECT_EQ(clipboard.PasteCounter, 1);
    EXPECT_TRUE(clipboard.IsSingleObject());
    EXPECT_FALSE(clipboard.IsEmpty());
}

TEST(ClipboardCopy, ADictionaryTypedAttributeTakesTheTypeButKeepsWhatItOverrides) {
    ShopModel shop;
    shop.note.OVERRIDECHECK = true;
    shop.note.CHECK = "own check";
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer});
    const TAtribut& name = *clipboard.CopiedAttributes.GetItem(1);
    EXPECT_EQ(name.DICTTYPEID, shop.text.ID);
    EXPECT_EQ(name.DATATYPEID, kStringType);
    EXPECT_EQ(name.LENGTH, 40);
    EXPECT_EQ(name.DEFAULT, "'none'");
    EXPECT_EQ(name.CHECK, "len(value) > 0");
    const TAtribut& note = *clipboard.CopiedAttributes.GetItem(2);
    EXPECT_EQ(note.LENGTH, 40);
    EXPECT_EQ(note.DEFAULT, "'own'");
    EXPECT_EQ(note.CHECK, "own check");
}

TEST(ClipboardCopy, OnlyRelationshipsAmongCopiedEntitiesComeAlong) {
    ShopModel shop;
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order, &shop.orderLine});
    EXPECT_EQ(ItemNames(clipboard.CopiedRelations), (std::vector<std::string>{shop.places.NAME}));
    // The order line's key from the product came through a relationship left behind.
    const TAtribut& line = *clipboard.CopiedAttributes.GetItem(5);
    ASSERT_EQ(line.NAME, "Id");
    EXPECT_FALSE(line.IsForeignKey());
    EXPECT_FALSE(line.Migrated);
    EXPECT_EQ(line.ROLENAME, "Item");  // lost only at paste
    const TAtribut& orderCustomer = *clipboard.CopiedAttributes.GetItem(3);
    EXPECT_TRUE(orderCustomer.IsForeignKey());
    EXPECT_TRUE(orderCustomer.Migrated);
    EXPECT_TRUE(clipboard.CopiedEntities.GetItem(1)->DEPENDENT);
}

TEST(ClipboardCopy, AChildCopiedWithoutItsParentBecomesIndependent) {
    ShopModel shop;
    shop.order.DEPENDENT = true;
    shop.orderCustomer.AddExtraForeignKey(shop.productId.ID, shop.productLine.ID, shop.product.ID);
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.order});
    EXPECT_FALSE(clipboard.CopiedEntities.GetItem(0)->DEPENDENT);
    const TAtribut& fk = *clipboard.CopiedAttributes.GetItem(0);
    EXPECT_FALSE(fk.IsForeignKey());
    EXPECT_TRUE(fk.ExtraForeignKeys.empty());
    EXPECT_FALSE(fk.Migrated);
}

TEST(ClipboardCopy, ANoteAloneIsContent) {
    ShopModel shop;
    TFreetext& note = shop.p.build.Note("Remember");
    TSchranka clipboard;
    shop.Copy(clipboard, {&note, &shop.customerId});  // an attribute is no object of its own here
    EXPECT_FALSE(clipboard.IsEmpty());
    EXPECT_EQ(clipboard.CopiedNotes.Count(), 1);
    EXPECT_EQ(clipboard.CopiedEntities.Count(), 0);
    EXPECT_TRUE(clipboard.IsSingleObject());
    shop.Copy(clipboard, {&note, &shop.customer});
    EXPECT_FALSE(clipboard.IsSingleObject());
    clipboard.Clear();
    EXPECT_TRUE(clipboard.IsEmpty());
}

TEST(ClipboardCopy, AssigningTwiceHoldsOneCopyOfEverything) {
    ShopModel shop;
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order});
    clipboard.PasteInto(shop.p.model, true);

    TSchranka item;
    item.Assign(clipboard);
    item.Assign(clipboard);
    EXPECT_EQ(item.CopiedEntities.Count(), 2);
    EXPECT_EQ(item.CopiedAttributes.Count(), 5);
    EXPECT_EQ(item.CopiedRelations.Count(), 1);
    EXPECT_EQ(item.CopiedIndexItems.Count(), 1);
    EXPECT_EQ(item.PastedEntities.Count(), 0);
    EXPECT_EQ(item.PasteCounter, 2);
    EXPECT_EQ(item.SourceDatabaseId, kTestDatabaseId);
    EXPECT_EQ(item.CopiedEntities.GetItem(0)->GUID, clipboard.CopiedEntities.GetItem(0)->GUID);
}

TEST(ClipboardCopy, RepeatedAlternateKeyItemsAreRemoved) {
    TSchranka clipboard;
    for (const auto& [key, attribute] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {1, 6}, {1, 5}, {2, 5}, {1, 6}}) {
        auto* item = new TAlterKeyItem(nullptr);
        item->ALTERKEYID = key;
        item->ATTRIBUTEID = attribute;
        clipboard.CopiedAlterKeyItems.Add(item);
    }
    EXPECT_TRUE(clipboard.RemoveDuplicateAlterKeyItems());
    EXPECT_EQ(clipboard.CopiedAlterKeyItems.Count(), 3);
    EXPECT_FALSE(clipboard.RemoveDuplicateAlterKeyItems());
}

}  // namespace
}  // namespace zentaro::testing
