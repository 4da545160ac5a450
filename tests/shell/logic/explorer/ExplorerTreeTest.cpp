/*
 * Builds the explorer tree from a model with BuildExplorerTree and checks the texts, pictures and
 * object pointers of its nodes. An empty project shows the fixed groups and the title block, while
 * ExplorerModel supplies entities, keys and relationships that turn up in several branches. Small
 * helpers read one level, find a child by its text or collect the nodes of one object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExplorerModel.h"
#include "shell/logic/explorer/ExplorerTree.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

// Reads the direct children only and keeps their order, so a comparison also fixes the order on
// screen.
Texts TextsOf(const ExplorerNode& node) {
    Texts texts;
    for (const ExplorerNode& child : node.children) {
        texts.push_back(child.text);
    }
    return texts;
}

// Returns the first child with exactly this text. A missing child is reported as a non-fatal
// failure, and the empty node returned lets the test run on.
const ExplorerNode& Child(const ExplorerNode& node, const std::string& text) {
    for (const ExplorerNode& child : node.children) {
        if (child.text == text) {
            return child;
        }
    }
    ADD_FAILURE() << "no node " << text << " under " << node.text;
    // Static, because the caller keeps a reference to it after the return.
    static const ExplorerNode none;
    return none;
}

// Every node that carries the object, anywhere in the tree.
void NodesOf(const ExplorerNode& node, const TBase* object, std::vector<const ExplorerNode*>& found) {
    // Checks the node itself before going down, and appends without clearing, so the caller passes
    // an empty vector.
    if (node.object == object) {
        found.push_back(&node);
    }
    for (const ExplorerNode& child : node.children) {
        NodesOf(child, object, found);
    }
}

TEST(ExplorerTree, EmptyModelShowsGroupsWithoutChildrenAndTheTitleBlock) {
    TestProject p;
    p.model.TitleBlock.PROJECTNAME = "Shop";
    p.model.TitleBlock.AUTHOR = "Ann";
    // The fraction is the time of day and is cut off, not rounded: 45000.75 must show as day
    // 45000, where rounding would give 45001.
    p.model.TitleBlock.CREATED = 45000.75;
    p.model.TitleBlock.MODIFIED = 45001.25;

    const ExplorerNode root = BuildExplorerTree(p.model);
    EXPECT_EQ(root.text, "Project");
    EXPECT_EQ(root.image, kImageProject);
    EXPECT_EQ(TextsOf(root), (Texts{"Properties", "Dictionary", "Entities", "Attributes", "Indexes", "Relationship"}));
    // Starts at 1 because Properties, at 0, has children even in an empty model.
    for (size_t i = 1; i < root.children.size(); ++i) {
        EXPECT_TRUE(root.children[i].children.empty()) << root.children[i].text;
        EXPECT_EQ(root.children[i].object, nullptr);
    }
    EXPECT_EQ(root.children[1].image, kImageDictionary);
    EXPECT_EQ(root.children[0].image, kImageNone);

    const ExplorerNode& properties = root.children[0];
    // Fields that were not set keep their line, with the label and its trailing space, as in
    // "Model ".
    EXPECT_EQ(TextsOf(properties), (Texts{"Project Shop", "Model ", "Author Ann", "Company ", "Version ",
                                          "Created day 45000", "Updated day 45001"}));
    for (const ExplorerNode& node : properties.children) {
        EXPECT_EQ(node.image, kImagePage);
        EXPECT_EQ(node.object, nullptr);
    }
}

TEST(ExplorerTree, ObjectsAppearUnderTheirGroupsWithTextsAndPictures) {
    ExplorerModel m;
    const ExplorerNode root = BuildExplorerTree(m.model);

    const ExplorerNode& entities = Child(root, "Entities");
    EXPECT_EQ(TextsOf(entities), (Texts{"Customer", "Order", "Invoice"}));
    EXPECT_EQ(entities.children[0].image, kImageEntity);
    EXPECT_EQ(entities.children[1].image, kImageDependentEntity);  // identified by Customer
    EXPECT_EQ(entities.children[1].object, &m.order);

    const ExplorerNode& order = entities.children[1];
    EXPECT_EQ(TextsOf(order), (Texts{"Attributes", "Indexes", "Relationship"}));
    // The entity's own key comes first, then the key that migrated from Customer with its type.
    EXPECT_EQ(TextsOf(order.children[0]), (Texts{"OrderId Integer", "CustomerId Number(12,2)"}));
    const ExplorerNode& orderRelations = order.children[2];
    EXPECT_EQ(orderRelations.image, kImageFolder);
    EXPECT_EQ(TextsOf(orderRelations), (Texts{"Parent relationship", "Child relationship"}));
    // The group names tell what lies at the other end: places links Order to its parent Customer,
    // bills links it to its child Invoice.
    EXPECT_EQ(TextsOf(orderRelations.children[0]), (Texts{m.places.NAME}));
    EXPECT_EQ(TextsOf(orderRelations.children[1]), (Texts{m.bills.NAME}));
    EXPECT_EQ(TextsOf(Child(entities.children[0], "Indexes")), (Texts{"ix_email"}));

    // The same index is plain "ix_email" under its entity; here, outside the entity, its
    // attributes are added.
    EXPECT_EQ(TextsOf(Child(root, "Indexes")), (Texts{"ix_email( Email )"}));
    const Texts attributes = TextsOf(Child(root, "Attributes"));
    EXPECT_EQ(attributes.front(), "CustomerId Number(12,2)  Customer");
    EXPECT_EQ(attributes.size(), m.model.Attributes.Count());

    const ExplorerNode& money = Child(Child(root, "Dictionary"), "Money Number(12,2)");
    EXPECT_EQ(money.object, &m.money);
    // One CustomerId gives three lines, since the copies migrated to Order and Invoice use the
    // type as well.
    EXPECT_EQ(TextsOf(money), (Texts{"CustomerId  Customer", "CustomerId  Order", "CustomerId  Invoice"}));
}

TEST(ExplorerTree, KeyAndRelationshipPicturesAreTheSameWhereverTheyAppear) {
    ExplorerModel m;
    const ExplorerNode root = BuildExplorerTree(m.model);
    struct Case {
        const TBase* object;
        int image;
        // The number of nodes expected to carry the object. CustomerId appears under its entity,
        // under Attributes and under its dictionary type, which makes 3; OrderId and Email aren't
        // listed under a dictionary type, which makes 2.
        size_t places;
    };
    const Case cases[] = {
        {m.Migrated(m.order, "CustomerId"), kImagePrimaryForeignKey, 3},  // entity, attributes, dictionary
        {&m.customerId, kImagePrimaryKey, 3},
        {m.Migrated(m.invoice, "OrderId"), kImageForeignKey, 2},
        {&m.email, kImageAttribute, 2},
        {&m.places, kImageIdentifying, 3},  // under both entities and under "Relationship"
        {&m.bills, kImageNonIdentifying, 3},
    };
    for (const Case& c : cases) {
        // Group nodes carry a null object, so a failed Migrated lookup would match those instead
        // of nothing.
        ASSERT_NE(c.object, nullptr);
        std::vector<const ExplorerNode*> nodes;
        NodesOf(root, c.object, nodes);
        EXPECT_EQ(nodes.size(), c.places) << c.object->NAME;
        for (const ExplorerNode* node : nodes) {
            EXPECT_EQ(node->image, c.image) << node->text;
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
