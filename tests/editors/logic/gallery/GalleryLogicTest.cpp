/*
 * Tests the gallery dialog's logic against a small in-memory gallery. Each test starts from the
 * three items the fixture adds, then calls one free function: one that turns the items into list
 * rows, one that asks and deletes, or one that turns an item's fragment into a tree. The delete
 * test also reads the scripted prompt in the test project and the gallery's Modified flag, so it
 * queues its answers before it calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/logic/gallery/GalleryItemLogic.h"
#include "editors/logic/gallery/GalleryList.h"
#include "project/gallery/TGalerie.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// A gallery on the test database: "One" holds an entity, "Note" a note, "Two" two entities of
// a database that is not installed.
class GalleryLogic : public ::testing::Test {
protected:
    GalleryLogic() {
        one = &Item("One", kTestDatabaseId);
        one->Fragment.CopiedEntities.AddNew()->NAME = "Customer";
        Item("Note", kTestDatabaseId).Fragment.CopiedNotes.AddNew();
        two = &Item("Two", 4321);
        two->Fragment.CopiedEntities.AddNew()->NAME = "Order";
        two->Fragment.CopiedEntities.AddNew()->NAME = "Line";
    }
    // The reference is taken before release() gives the pointer up to the gallery, so the
    // constructor can go on filling the fragment through it. It must not be used once the item has
    // been deleted.
    TGalerPolozka& Item(const char* name, int32_t database) {
        std::unique_ptr<TGalerPolozka> item = gallery.NewTypedItem();
        item->NAME = name;
        item->AUTHOR = "Ann";
        item->Fragment.SourceDatabaseId = database;
        TGalerPolozka& added = *item;
        gallery.Add(item.release());
        return added;
    }

    TestProject p;
    TGalerie gallery;
    TGalerPolozka* one = nullptr;
    TGalerPolozka* two = nullptr;
};

TEST_F(GalleryLogic, RowsShowThePictureByObjectCountAndAGoneDatabaseAsEmpty) {
    const std::vector<GalleryRow> rows = GalleryRows(gallery, p.global.definitions.TypeSets, p.global.dates);
    ASSERT_EQ(rows.size(), 3u);
    // The image depends on the number of entities: one entity gives 0, a note without entities
    // also gives 0, and two entities give 1.
    EXPECT_EQ((std::vector<int>{rows[0].image, rows[1].image, rows[2].image}), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(rows[0].database, "Test SQL");
    // Database 4321 is not installed, so the name stays empty, but the row is still listed with
    // its other columns filled.
    EXPECT_EQ(rows[2].database, "");
    EXPECT_EQ(rows[2].name, "Two");
    EXPECT_EQ(rows[2].author, "Ann");
    EXPECT_EQ(rows[2].id, two->ID);
    EXPECT_EQ(rows[2].date, p.global.dates.ShortDate(two->CREATED));
}

TEST_F(GalleryLogic, DeleteTakesOnlyYesAndAnItemAlreadyGoneOnlyLeavesTheList) {
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel}) {
        p.global.prompt.answers = {answer};
        EXPECT_FALSE(DeleteGalleryItem(gallery, one->ID, p.global.prompt));
    }
    EXPECT_EQ(gallery.Count(), 3);
    EXPECT_FALSE(gallery.Modified);
    EXPECT_EQ(p.global.prompt.shown[0].buttons, PromptButtons::YesNoCancel);

    // One answer for each of the two deletes below.
    p.global.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    EXPECT_TRUE(DeleteGalleryItem(gallery, one->ID, p.global.prompt));
    EXPECT_EQ(gallery.Count(), 2);
    EXPECT_TRUE(gallery.Modified);
    // Cleared so that the last check sees just what the second delete does.
    gallery.Modified = false;
    // No item has the ID 999. The call still reports success, so the caller can drop its row, but
    // the gallery is neither shortened nor marked as modified.
    EXPECT_TRUE(DeleteGalleryItem(gallery, 999, p.global.prompt));
    EXPECT_EQ(gallery.Count(), 2);
    EXPECT_FALSE(gallery.Modified);
}

TEST_F(GalleryLogic, TheStructureShowsEntityKindsAndTheFourAttributeKinds) {
    TSchranka& fragment = two->Fragment;
    fragment.CopiedEntities.GetItem(1)->DEPENDENT = true;
    const int32_t line = fragment.CopiedEntities.GetItem(1)->ID;
    struct Case {
        const char* name;
        bool pk;
        int32_t foreign;
    };
    // A foreign key is recognised by a nonzero ATTRFKID. The images start at 2, with 1 added for a
    // foreign key and 2 for a primary key, so "Both" gives 2 + 1 + 2 = 5.
    for (const Case& c :
         {Case{"Note", false, 0}, Case{"OrderId", false, 9}, Case{"Id", true, 0}, Case{"Both", true, 9}}) {
        TAtribut& attribute = *fragment.CopiedAttributes.AddNew();
        attribute.NAME = c.name;
        // The attributes hang on "Line" by its ID, which is why "Order" has no children below.
        attribute.ENTITYID = line;
        attribute.PK = c.pk;
        attribute.ATTRFKID = c.foreign;
    }

    const std::vector<FragmentNode> nodes = FragmentStructure(fragment);

    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].name, "Order");
    EXPECT_EQ(nodes[0].image, 0);
    EXPECT_TRUE(nodes[0].children.empty());
    EXPECT_EQ(nodes[1].image, 1);
    std::vector<std::pair<std::string, int>> attributes;
    for (const FragmentNode& child : nodes[1].children) {
        attributes.emplace_back(child.name, child.image);
    }
    EXPECT_EQ(attributes,
              (std::vector<std::pair<std::string, int>>{{"Note", 2}, {"OrderId", 3}, {"Id", 4}, {"Both", 5}}));
}

}  // namespace
}  // namespace zentaro::testing
