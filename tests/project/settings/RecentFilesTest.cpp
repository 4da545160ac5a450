#include <gtest/gtest.h>

#include <memory>

#include "project/settings/SettingsHive.h"
#include "project/settings/THistoryStringList.h"

namespace zentaro::testing {
namespace {

using Names = std::vector<std::string>;

// Counts how many menu items are alive; the count outlives the menu, since the list that owns the
// items may be freed after it.
class CountedItem : public RecentFileItem {
public:
    explicit CountedItem(std::shared_ptr<int> alive) : alive_(std::move(alive)) { ++*alive_; }
    ~CountedItem() override { --*alive_; }

private:
    std::shared_ptr<int> alive_;
};

struct Menu {
    Menu(THistoryStringList& list) {
        list.OnAdd = [this](THistoryStringList& sender, const std::string& name, int index) {
            added.push_back(name);
            sender.SetItem(index, std::make_unique<CountedItem>(alive));
        };
    }
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    Names added;
};

TEST(RecentFiles, AFileAddedAgainMovesToTheTopUnderItsNewSpelling) {
    THistoryStringList list(5);
    Menu menu(list);
    list.AddFile("/m/a.dm2");
    list.AddFile("/m/b.dm2");
    EXPECT_EQ(list.AddFile("  /m/a.dm2 "), 1);
    EXPECT_EQ(list.FileNames(), (Names{"  /m/a.dm2 ", "/m/b.dm2"}));
    EXPECT_EQ(*menu.alive, 2);  // the dropped entry's item went with it
    // Another letter case is another file here.
    list.AddFile("/m/B.dm2");
    EXPECT_EQ(list.FileNames(), (Names{"/m/B.dm2", "  /m/a.dm2 ", "/m/b.dm2"}));
    EXPECT_EQ(menu.added, (Names{"/m/a.dm2", "/m/b.dm2", "  /m/a.dm2 ", "/m/B.dm2"}));
}

TEST(RecentFiles, TheListKeepsAtMostMaxRecentMenuEntries) {
    THistoryStringList list(5);
    Menu menu(list);
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        list.AddFile(name);
    }
    EXPECT_EQ(list.AddFile("6"), 4);
    EXPECT_EQ(list.FileNames(), (Names{"6", "5", "4", "3", "2"}));
    EXPECT_EQ(*menu.alive, 5);

    THistoryStringList none(0);
    Menu noMenu(none);
    EXPECT_EQ(none.AddFile("a"), -1);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(*noMenu.alive, 0);
    SettingsHive user("u.ini");
    user.Write(ConfigSubKey("History"), "1", "old");
    none.SaveToRegistry(user);
    EXPECT_TRUE(user.KeyExists(ConfigSubKey("History")));
    EXPECT_TRUE(user.ValueNames(ConfigSubKey("History")).empty());
}

TEST(RecentFiles, SavedEntriesLoadBackInTheirOrder) {
    THistoryStringList list(5);
    for (const char* name : {"C", "B", "A"}) {
        list.AddFile(name);
    }
    SettingsHive user("u.ini");
    list.SaveToRegistry(user);
    const std::string history = ConfigSubKey("History");
    EXPECT_EQ(user.Read(history, "1"), "A");
    EXPECT_EQ(user.Read(history, "2"), "B");
    EXPECT_EQ(user.Read(history, "3"), "C");

    THistoryStringList loaded(5);
    loaded.LoadFromRegistry(user);
    EXPECT_EQ(loaded.FileNames(), (Names{"A", "B", "C"}));
    THistoryStringList shorter(2);  // a smaller limit keeps the newest
    shorter.LoadFromRegistry(user);
    EXPECT_EQ(shorter.FileNames(), (Names{"A", "B"}));
}

TEST(RecentFiles, StoredEntriesLoadInNumericOrderWhateverTheFileOrder) {
    SettingsHive user("u.ini");
    user.FromText("[" + NormalizeKeyPath(ConfigSubKey("history")) +
                  "]\n10=/j\n1=/a\n2=/b\nlast=/x\n3=/c\n4=/d\n5=/e\n6=/f\n7=/g\n8=/h\n9=/i\n");
    THistoryStringList list(20);
    list.LoadFromRegistry(user);
    EXPECT_EQ(list.FileNames(), (Names{"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h", "/i", "/j", "/x"}));
}

}  // namespace
}  // namespace zentaro::testing
