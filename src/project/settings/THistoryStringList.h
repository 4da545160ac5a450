#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

class SettingsHive;

// What the UI attaches to a recent file: its menu item. Dropping the entry destroys it.
class RecentFileItem {
public:
    virtual ~RecentFileItem() = default;
};

// The recently used files, the most recent first, as the "Reopen" menu shows them; at most
// MaxCount entries. Stored in the user settings under the configuration's sub-key "History": the
// value "1" holds the most recent file, "2" the next, and so on.
//
// File names compare trimmed and with their letter case, since two names that differ in case
// are two files here.
class THistoryStringList {
public:
    using AddHandler = std::function<void(THistoryStringList& sender, const std::string& fileName, int index)>;

    explicit THistoryStringList(int32_t maxCount = 5) : MaxCount(maxCount) {}

    // Puts the file at the top (dropping an earlier entry of it), calls OnAdd, then drops the
    // oldest entries beyond MaxCount. Answers the index of the last entry (-1 when none is left).
    int AddFile(const std::string& fileName);
    // Empties the list, then adds the stored entries from the oldest ("n") to the most recent
    // ("1"), in numeric order whatever order the file lists them in. A value name that is no
    // positive number counts as older than every numbered one.
    void LoadFromRegistry(const SettingsHive& user);
    // Replaces the "History" key by the entries; the caller saves the store.
    void SaveToRegistry(SettingsHive& user) const;

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& FileName(int index) const { return entries_.at(index).fileName; }
    RecentFileItem* Item(int index) const { return entries_.at(index).item.get(); }
    void SetItem(int index, std::unique_ptr<RecentFileItem> item) { entries_.at(index).item = std::move(item); }
    std::vector<std::string> FileNames() const;

    int32_t MaxCount;  // "MaxRecentMenu"
    AddHandler OnAdd;

private:
    struct Entry {
        std::string fileName;
        std::unique_ptr<RecentFileItem> item;
    };
    std::vector<Entry> entries_;
};

}  // namespace zentaro
