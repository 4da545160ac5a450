#include <gtest/gtest.h>

#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdModel.h"

// Originals reached through PARENTID links, and walks that a damaged file must not trap.
namespace zentaro::testing {
namespace {

TEST(DfdOriginals, FollowParentLinksToTheOriginal) {
    DfdModel m;
    TDataFlow& original = *m.model.DataFlows.AddNew();
    TDataFlow& image = *m.model.DataFlows.AddNew();
    image.PARENTID = original.ID;
    TDataFlow& imageOfImage = *m.model.DataFlows.AddNew();
    imageOfImage.PARENTID = image.ID;
    EXPECT_EQ(FindOriginalDataFlow(m.model, imageOfImage.ID), &original);
    EXPECT_EQ(FindOriginalDataFlow(m.model, original.ID), &original);
    EXPECT_EQ(FindOriginalDataFlow(m.model, 99), nullptr);

    TDataStore& store = m.build.DataStore("Orders");
    TDataStore& storeImage = m.build.DataStore("", 4);
    storeImage.PARENTID = store.ID;
    EXPECT_EQ(FindOriginalDfdObject(m.model, storeImage.ID, TDataFlow::kEndDataStore), &store);
    EXPECT_EQ(FindOriginalDfdObject(m.model, storeImage.ID, TDataFlow::kEndTerminator), nullptr);
    EXPECT_EQ(FindOriginalDfdObject(m.model, storeImage.ID, 0), nullptr);
}

TEST(DfdOriginals, CircularLinksEndTheWalk) {
    DfdModel m;
    TDataFlow& a = *m.model.DataFlows.AddNew();
    TDataFlow& b = *m.model.DataFlows.AddNew();
    a.PARENTID = b.ID;
    b.PARENTID = a.ID;
    EXPECT_EQ(FindOriginalDataFlow(m.model, a.ID), nullptr);

    TProces& self = m.build.Process("Self");
    self.PARENTID = self.ID;
    EXPECT_EQ(FindOriginalDfdObject(m.model, self.ID, TDataFlow::kEndProcess), nullptr);
    // A process whose original is missing counts as one for the names of the model check.
    TTerminator& lost = m.build.Terminator("Lost");
    lost.PARENTID = 55;
    EXPECT_EQ(FindOriginalDfdObject(m.model, lost.ID, TDataFlow::kEndTerminator), nullptr);
}

TEST(DfdOriginals, CircularLevelsEndTheProcessWalks) {
    DfdModel m;
    TProces& first = m.Decomposed("First");
    TProces& second = m.Decomposed("Second", first.ID);
    first.PROCESSID = second.ID;
    std::vector<TProces*> tree;
    CollectProcessTree(m.model, first.ID, tree, true);
    EXPECT_EQ(tree, (std::vector<TProces*>{&first, &second}));

    DeleteFlowImages(m.model, first.ID, 1);
    DeleteProcess(m.model, first.ID, false);
    EXPECT_EQ(m.model.Processes.Count(), 1);
    EXPECT_EQ(m.model.Processes.GetItem(0), &first);
}

}  // namespace
}  // namespace zentaro::testing
