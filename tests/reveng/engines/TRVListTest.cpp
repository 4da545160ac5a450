/*
 * Checks who owns the rows of a TRVList and in what order they stay: rows handed over by
 * unique_ptr are freed exactly once, by Clear or with the list, and a wrong class or index throws.
 * The row's destructor counts in a map that the test owns, so a free can still be seen when the
 * row is gone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "reveng/engines/TRVList.h"

namespace zentaro::testing {
namespace {

// Counts how often each row is freed.
struct CountedRow : TRVRecord {
    CountedRow(std::map<int, int>& freed, int id) : freed(freed), id(id) {}
    ~CountedRow() override { ++freed[id]; }
    // A reference, so the map must outlive the rows; the tests declare it before the list, which
    // is therefore destroyed first.
    std::map<int, int>& freed;
    int id;
};

struct OtherRow : TRVRecord {};

TEST(TRVList, ClearFreesEveryRowOnceAndLeavesTheListUsable) {
    std::map<int, int> freed;
    TRVList list;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    for (int id = 1; id <= 3; ++id) {
        list.Add(std::make_unique<CountedRow>(freed, id), "T" + std::to_string(id));
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Compares the whole map: a row freed twice would show 2, a row not freed would have no entry.
    EXPECT_EQ(freed, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));

    list.Add(std::make_unique<CountedRow>(freed, 4));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    // Runs on an empty list; freeing row 4 again would make its count 2.
    list.Clear();
    EXPECT_EQ(freed[4], 1);
}

TEST(TRVList, DestructionFreesTheRowsStillHeld) {
    std::map<int, int> freed;
    {
        TRVList list;
        list.Add(std::make_unique<CountedRow>(freed, 1));
        list.Add(std::make_unique<CountedRow>(freed, 2));
    }
    EXPECT_EQ(freed, (std::map<int, int>{{1, 1}, {2, 1}}));
}

TEST(TRVList, EqualTextsStayInInsertionOrder) {
    std::map<int, int> freed;
    TRVList list;
    list.Add(std::make_unique<CountedRow>(freed, 1), "ORDERS");
    list.Add(std::make_unique<CountedRow>(freed, 2), "ORDERS");
    // The empty text comes last and must stay last; a list sorted by text would move it to index
    // 0.
    list.Add(std::make_unique<CountedRow>(freed, 3), "");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.TextAt(0), "ORDERS");
    EXPECT_EQ(list.TextAt(1), "ORDERS");
    EXPECT_EQ(list.As<CountedRow>(0).id, 1);
    EXPECT_EQ(list.As<CountedRow>(1).id, 2);
    EXPECT_EQ(list.TextAt(2), "");
}

TEST(TRVList, ReadingAsAnotherClassOrOutsideTheListFails) {
    TRVList list;
    list.Add(std::make_unique<OtherRow>(), "X");
    EXPECT_THROW(list.As<CountedRow>(0), std::logic_error);
    EXPECT_NO_THROW(list.As<OtherRow>(0));
    EXPECT_THROW(list.At(1), EListError);
    EXPECT_THROW(list.TextAt(-1), EListError);
}

}  // namespace
}  // namespace zentaro::testing
