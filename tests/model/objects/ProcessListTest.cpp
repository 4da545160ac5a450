#include <gtest/gtest.h>

#include "model/lists/ProcessNumbers.h"
#include "model/lists/TList_DataFlow.h"
#include "model/lists/TList_DataStore.h"
#include "model/lists/TList_Proces.h"
#include "model/lists/TList_Terminator.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

// Processes given as {ID, PROCESSID, PARENTID, PROCESSNO}.
struct Row {
    int32_t id, level, parent, number;
};

void Fill(TList_Proces& list, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        auto process = std::make_unique<TProces>(list.Owner());
        process->ID = row.id;
        process->PROCESSID = row.level;
        process->PARENTID = row.parent;
        process->PROCESSNO = row.number;
        list.Add(process.release());
    }
}

std::string NumberOf(const TList_Proces& list, int32_t id) {
    std::string text = "stale";
    list.GetProcessNumber(id, text);
    return text;
}

TEST(ProcessListTest, NumberWalksUpTheLevels) {
    TList_Proces list(nullptr);
    Fill(list, {{2, 0, 0, 1}, {7, 2, 0, 3}, {9, 7, 0, 5}, {4, 0, 0, 4}, {11, 9, 0, 12}});
    EXPECT_EQ(NumberOf(list, 7), "1.3");
    EXPECT_EQ(NumberOf(list, 9), "1.3.5");
    EXPECT_EQ(NumberOf(list, 11), "1.3.5.12");
    EXPECT_EQ(NumberOf(list, 4), "4");
    EXPECT_EQ(NumberOf(list, 0), "");
}

TEST(ProcessListTest, NumberWalkEndsAtAMissingProcessAndOnACycle) {
    TList_Proces list(nullptr);
    Fill(list, {{1, 2, 0, 1},
                {2, 3, 0, 2},
                {3, 1, 0, 3},     // 1 -> 2 -> 3 -> 1
                {5, 5, 0, 7},     // its own container
                {6, 40, 0, 8}});  // container missing
    EXPECT_EQ(NumberOf(list, 1), "3.2.1");
    EXPECT_EQ(NumberOf(list, 2), "1.3.2");
    EXPECT_EQ(NumberOf(list, 5), "7");
    EXPECT_EQ(NumberOf(list, 6), "8");
    EXPECT_EQ(NumberOf(list, 40), "");
}

TEST(ProcessListTest, NumberingEveryOriginalAgreesWithTheWalk) {
    TList_Proces list(nullptr);
    Fill(list, {{2, 0, 0, 1},
                {7, 2, 0, 3},
                {9, 7, 0, 5},
                {11, 9, 0, 12},
                {12, 11, 7, 6},  // an image: not numbered
                {1, 2, 0, 8},
                {20, 21, 0, 1},
                {21, 22, 0, 2},
                {22, 20, 0, 3},  // a cycle
                {23, 20, 0, 6},  // within a level of the cycle
                {24, 23, 0, 2},
                {50, 51, 0, 4},  // two levels above a cycle, met first from them
                {51, 52, 0, 5},
                {52, 53, 0, 6},
                {53, 52, 0, 7},
                {30, 40, 0, 9},   // container missing
                {31, 31, 0, 4},   // its own container
                {0, 2, 0, 4},     // ID 0: never numbered
                {9, 2, 0, 77}});  // a second process of ID 9
    // A long chain of levels, numbered from its deep end first.
    for (int32_t id = 400; id > 100; --id) {
        Fill(list, {{id, id - 1, 0, id % 7}});
    }
    Fill(list, {{100, 0, 0, 5}});
    NumberOriginals(list);
    for (const TProces* process : list.Items()) {
        if (process->IsMaster()) {
            EXPECT_EQ(process->NumberText, NumberOf(list, process->ID)) << process->ID;
        } else {
            EXPECT_EQ(process->NumberText, "") << process->ID;
        }
    }
    EXPECT_EQ(list.FindById(11)->NumberText, "1.3.5.12");
    EXPECT_EQ(list.FindById(20)->NumberText, "3.2.1");
    EXPECT_EQ(list.FindById(24)->NumberText, "3.2.1.6.2");
    EXPECT_EQ(list.FindById(50)->NumberText, "7.6.5.4");
    EXPECT_EQ(list.FindById(53)->NumberText, "6.7");
}

TEST(ProcessListTest, NextNumberCountsOnlyOriginalsOfTheLevel) {
    TList_Proces list(nullptr);
    EXPECT_EQ(list.NextProcessNo(0), 1);
    Fill(list, {{1, 0, 0, 1},
                {2, 0, 0, 4},
                {3, 0, 1, 7},    // an image numbered 7
                {4, 1, 0, 9}});  // another level
    EXPECT_EQ(list.NextProcessNo(0), 5);
    EXPECT_EQ(list.NextProcessNo(1), 10);
    EXPECT_EQ(list.NextProcessNo(2), 1);
    Fill(list, {{5, 3, 0, 2147483647}});
    EXPECT_EQ(list.NextProcessNo(3), 2147483647);  // no overflow
}

TEST(ProcessListTest, NewProcessTakesTheModelsLowestLevelSetting) {
    FakeModel model;
    auto& list = model.MakeList<TList_Proces>(ListKind::Processes);
    EXPECT_EQ(list.ItemClassToken(), 126);
    TProces* first = list.AddNew();
    EXPECT_EQ(first->NAME, "Process1");
    EXPECT_TRUE(first->LOWESTLEVEL);
    model.dfdDefaultMinispec = false;
    TProces* second = list.AddNew();
    EXPECT_EQ(second->NAME, "Process2");
    EXPECT_FALSE(second->LOWESTLEVEL);
    // NewItem alone sets neither.
    EXPECT_EQ(list.NewTypedItem()->NAME, "");
    EXPECT_FALSE(TProces(nullptr).LOWESTLEVEL);
    TList_Proces outside(nullptr);
    EXPECT_TRUE(outside.AddNew()->LOWESTLEVEL);
}

TEST(ProcessListTest, OtherDfdListsNameTheirNewObjects) {
    FakeModel model;
    auto& stores = model.MakeList<TList_DataStore>(ListKind::DataStores);
    auto& terminators = model.MakeList<TList_Terminator>(ListKind::Terminators);
    auto& flows = model.MakeList<TList_DataFlow>(ListKind::DataFlows);
    EXPECT_EQ(stores.AddNew()->NAME, "Data Store1");
    EXPECT_EQ(stores.AddNew()->NAME, "Data Store2");
    EXPECT_EQ(terminators.AddNew()->NAME, "Terminator1");
    EXPECT_EQ(flows.AddNew()->NAME, "Flow1");
    EXPECT_EQ(stores.ItemClassToken(), 127);
    EXPECT_EQ(terminators.ItemClassToken(), 128);
    EXPECT_EQ(flows.ItemClassToken(), 131);
}

}  // namespace
}  // namespace zentaro::testing
