/*
 * Checks the pointer list underneath the model's lists: its sort, its index rules, appending
 * another list and freeing. The items sit in vectors or local variables and the lists hold just
 * their addresses, so the items must outlive each use of the list. Sorting asks a comparison, set
 * as the OnCompare handler or by overriding Compare, whether two items have to change places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/common/TNewList.h"

namespace zentaro {
namespace {

struct Item {
    int key;
    std::string tag;
};

class SortTest : public ::testing::Test {
protected:
    // Call it once per test: it does not clear list_, whose pointers lead into items_. The
    // addresses are taken after the whole vector is assigned, since a later reallocation would
    // leave them dangling.
    void Fill(const std::vector<Item>& values) {
        items_ = values;
        for (Item& item : items_) {
            list_.Add(&item);
        }
    }
    std::string Tags() const {
        std::string s;
        for (const Item* item : list_) {
            s += item->tag;
        }
        return s;
    }
    // True means that a belongs behind b. The comparison is strict, so equal keys answer false and
    // are not exchanged.
    void Ascending() {
        list_.OnCompare = [this](TNewList<Item>&, Item* a, Item* b) {
            ++calls_;
            return b->key < a->key;
        };
    }

    std::vector<Item> items_;
    TNewList<Item> list_;
    int calls_ = 0;
};

TEST_F(SortTest, AscendingWithOneComparisonPerPairPosition) {
    Fill({{3, "c"}, {1, "a"}, {2, "b"}});
    Ascending();
    list_.Sort();
    EXPECT_EQ(Tags(), "abc");
    // No early exit: every pass runs to its end.
    EXPECT_EQ(calls_, 3);
}

TEST_F(SortTest, EqualKeysKeepTheirOrder) {
    Fill({{2, "x"}, {1, "a"}, {2, "y"}, {1, "b"}, {2, "z"}});
    Ascending();
    list_.Sort();
    EXPECT_EQ(Tags(), "abxyz");
}

// With no pair to compare, the comparison is not called, so even a missing handler raises nothing.
TEST_F(SortTest, ShortListsAreLeftAlone) {
    Ascending();
    list_.Sort();
    Fill({{1, "a"}});
    list_.Sort();
    EXPECT_EQ(calls_, 0);
    list_.OnCompare = nullptr;
    EXPECT_NO_THROW(list_.Sort());
}

TEST_F(SortTest, WithoutHandlerSortingRaises) {
    Fill({{2, "b"}, {1, "a"}});
    try {
        list_.Sort();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Sorting procedure is not defined");
    }
    // The error comes before the first exchange, so the order is unchanged.
    EXPECT_EQ(Tags(), "ba");
}

// A comparison that is no ordering at all still ends, with the fixed exchange pattern.
TEST_F(SortTest, InconsistentComparisonStillEnds) {
    Fill({{0, "a"}, {0, "b"}, {0, "c"}, {0, "d"}});
    // Each of the six comparisons asks for an exchange. Exchanging neighbours, the passes turn
    // abcd into bcda, cdba and dcba.
    list_.OnCompare = [](TNewList<Item>&, Item*, Item*) { return true; };
    list_.Sort();
    EXPECT_EQ(Tags(), "dcba");
}

class DescendingList : public TNewList<Item> {
public:
    // Takes the place of the handler, so OnCompare can stay unset. Here a smaller a moves back,
    // which sorts downwards.
    bool Compare(Item* a, Item* b) override { return a->key < b->key; }
};

TEST(TNewListTest, CompareOverrideDrivesTheSort) {
    std::vector<Item> items = {{1, "a"}, {3, "c"}, {2, "b"}};
    DescendingList list;
    for (Item& item : items) {
        list.Add(&item);
    }
    list.Sort();
    EXPECT_EQ(list.GetItem(0)->tag, "c");
    EXPECT_EQ(list.GetItem(2)->tag, "a");
}

TEST(TNewListTest, IndexRules) {
    Item a{1, "a"};
    Item b{2, "b"};
    TNewList<Item> list;
    // Reading at -1 gives null even in an empty list. It is the one exception: other indexes
    // outside the list raise, and so does deleting at -1.
    EXPECT_EQ(list.GetItem(-1), nullptr);
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.GetItem(1), &b);
    EXPECT_TRUE(list.IsValidIndex(1));
    EXPECT_FALSE(list.IsValidIndex(2));
    EXPECT_FALSE(list.IsValidIndex(-1));
    try {
        list.GetItem(2);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (2)");
    }
    EXPECT_THROW(list.GetItem(-2), EListError);
    EXPECT_THROW(list.SetItem(2, &a), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    list.SetItem(1, &a);
    EXPECT_EQ(list.GetItem(1), &a);
}

TEST(TNewListTest, AddListAppendsReferencesInOrder) {
    Item a{1, "a"};
    Item b{2, "b"};
    Item c{3, "c"};
    TNewList<Item> source;
    source.Add(&b);
    source.Add(&c);
    TTempList<Item> copies;
    copies.Add(&a);
    // Copies the pointers, not the items, so both lists refer to the same b and c afterwards.
    copies.AddList(source);
    ASSERT_EQ(copies.Count(), 3);
    EXPECT_EQ(copies.GetItem(0), &a);
    EXPECT_EQ(copies.GetItem(1), &b);
    EXPECT_EQ(copies.GetItem(2), &c);
    EXPECT_EQ(source.Count(), 2);
}

TEST(TNewListTest, FreeItemsFreesButKeepsReferences) {
    struct Counted {
        explicit Counted(int& n) : alive(n) { ++alive; }
        ~Counted() { --alive; }
        int& alive;
    };
    int alive = 0;
    TNewList<Counted> list;
    list.Add(new Counted(alive));
    list.Add(new Counted(alive));
    EXPECT_EQ(alive, 2);
    list.FreeItems();
    EXPECT_EQ(alive, 0);
    // The two pointers remain but lead to freed objects, so nothing may be read through them
    // before Clear drops them.
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace zentaro
