#include <gtest/gtest.h>

#include <string>

#include "ExplorerModel.h"
#include "shell/logic/explorer/ExplorerGrids.h"
#include "shell/logic/explorer/ExplorerOperations.h"
#include "shell/logic/explorer/ExplorerOutline.h"
#include "shell/logic/explorer/ExplorerTree.h"

namespace zentaro::testing {
namespace {

// Deletes Order with its attributes, indexes and relationships, as "Delete line" does.
void DeleteOrder(ExplorerModel& m) {
    m.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(DeleteExplorerObject(m.model, ExplorerGrid::Entities, m.order, m.global.prompt));
}

// The views read the model while it is as they found it; after a change (here the deletion of
// objects they had found) they answer only what they had made, and never reach a freed object.
TEST(ExplorerOutline, AfterAChangeOnlyWhatWasMadeIsAnswered) {
    ExplorerModel m;
    const ExplorerOutline outline(m.model);
    const ExplorerOutline::Node& root = outline.Root();
    ASSERT_EQ(outline.ChildCount(root), 6);
    const ExplorerOutline::Node& entities = outline.Child(root, 2);
    const ExplorerOutline::Node& attributes = outline.Child(root, 3);
    ASSERT_EQ(outline.ChildCount(entities), 3);
    ASSERT_EQ(outline.ChildCount(attributes), static_cast<int>(m.model.Attributes.Count()));
    const ExplorerOutline::Node& order = outline.Child(entities, 1);
    EXPECT_EQ(outline.Text(order), "Order");
    EXPECT_EQ(outline.Object(order), &m.order);
    EXPECT_TRUE(outline.Current());

    DeleteOrder(m);
    EXPECT_FALSE(outline.Current());
    EXPECT_EQ(outline.Text(order), "Order");
    EXPECT_EQ(outline.Image(order), kImageDependentEntity);
    EXPECT_EQ(outline.ChildCount(order), 0);
    EXPECT_EQ(outline.Text(outline.Child(entities, 2)), "");
    EXPECT_EQ(outline.Image(outline.Child(entities, 2)), kImageNone);
    for (int row = 0; row < outline.ChildCount(attributes); ++row) {
        EXPECT_EQ(outline.Text(outline.Child(attributes, row)), "");
    }
    EXPECT_EQ(outline.ChildCount(outline.Child(root, 1)), 0);  // the dictionary, never opened
    EXPECT_EQ(outline.Text(root), "");
}

// Asked first, before its children are made, HasChildren agrees with ChildCount for every node of
// a model with empty and filled groups and of an empty model.
void ExpectHasChildrenAsTheCount(const ExplorerOutline& outline, const ExplorerOutline::Node& node,
                                 const std::string& path) {
    const bool has = outline.HasChildren(node);
    const int count = outline.ChildCount(node);
    EXPECT_EQ(has, count > 0) << path;
    for (int row = 0; row < count; ++row) {
        const ExplorerOutline::Node& child = outline.Child(node, row);
        ExpectHasChildrenAsTheCount(outline, child, path + "/" + outline.Text(child));
    }
}

TEST(ExplorerOutline, HasChildrenAnswersAsTheirCount) {
    ExplorerModel m;
    m.build.Entity("Lonely");
    m.build.DictType("Unused", kStringType, 10, 0);
    const ExplorerOutline outline(m.model);
    ExpectHasChildrenAsTheCount(outline, outline.Root(), "Project");

    TestProject empty;
    const ExplorerOutline emptyOutline(empty.model);
    ExpectHasChildrenAsTheCount(emptyOutline, emptyOutline.Root(), "Project");
}

TEST(ExplorerTableRows, AfterAChangeOnlyTheRowsReadAreAnsweredAndNoObject) {
    ExplorerModel m;
    const int count = static_cast<int>(m.model.Attributes.Count());
    const ExplorerTableRows rows(m.model, ExplorerGrid::Attributes, 1);  // by attribute name
    const ExplorerTableRows unsorted(m.model, ExplorerGrid::Attributes, 0);
    ASSERT_EQ(rows.Count(), count);
    const std::vector<std::string> first = rows.Cells(0);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[1], "CustomerId");
    EXPECT_NE(rows.Object(0), nullptr);

    DeleteOrder(m);
    EXPECT_FALSE(rows.Current());
    EXPECT_EQ(rows.Count(), count);
    EXPECT_EQ(rows.Cells(0), first);
    for (int row = 0; row < count; ++row) {
        EXPECT_EQ(rows.Object(row), nullptr);
        EXPECT_EQ(unsorted.Object(row), nullptr);
        EXPECT_TRUE(unsorted.Cells(row).empty()) << row;
        if (row > 0) {
            EXPECT_TRUE(rows.Cells(row).empty()) << row;
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
