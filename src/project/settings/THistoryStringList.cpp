/*
 * Keeps the recent files in one vector whose order is their recency, index 0 being the newest.
 * Adding goes through AddFile, and loading does too, so stored names get the same duplicate check,
 * OnAdd call and limit as newly opened ones. Saving writes the position plus one as the value
 * name, which loading sorts on to rebuild the order.
 */
#include "project/settings/THistoryStringList.h"

#include <algorithm>

#include "model/common/Text.h"
#include "project/settings/SettingsHive.h"

namespace zentaro {

namespace {

const std::string kHistoryKey = ConfigSubKey("History");

}  // namespace

int THistoryStringList::AddFile(const std::string& fileName) {
    // Trimming serves the comparison only; the entry stores the name as it was given.
    const std::string trimmed = TrimBlanks(fileName);
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [&trimmed](const Entry& e) { return TrimBlanks(e.fileName) == trimmed; });
    if (known != entries_.end()) {
        entries_.erase(known);
    }
    // The new entry starts without an item, even if the erased one had one; OnAdd is the chance to
    // attach it with SetItem at index 0.
    entries_.insert(entries_.begin(), Entry{fileName, nullptr});
    if (OnAdd) {
        OnAdd(*this, fileName, 0);
    }
    // A negative MaxCount counts as 0. OnAdd has then still run, but the entry is dropped at once
    // and the result is -1.
    const size_t limit = static_cast<size_t>(std::max(MaxCount, 0));
    if (entries_.size() > limit) {
        entries_.resize(limit);
    }
    return Count() - 1;
}

void THistoryStringList::LoadFromRegistry(const SettingsHive& user) {
    entries_.clear();
    struct Stored {
        int32_t number;  // 0 for a name that is no positive number
        size_t order;
        std::string name;
    };
    std::vector<Stored> stored;
    for (const std::string& name : user.ValueNames(kHistoryKey)) {
        int32_t number = 0;
        if (!TryStrToInt(name, number) || number < 1) {
            number = 0;
        }
        stored.push_back(Stored{number, stored.size(), name});
    }
    // Oldest first: unnumbered names in stored order, then the numbers from the highest down.
    std::sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) {
        if ((a.number == 0) != (b.number == 0)) {
            return a.number == 0;
        }
        return a.number != b.number ? a.number > b.number : a.order < b.order;
    });
    for (const Stored& s : stored) {
        AddFile(user.Read(kHistoryKey, s.name).value_or(""));
    }
}

void THistoryStringList::SaveToRegistry(SettingsHive& user) const {
    // Deleting the key first removes numbers beyond the present count; after shrinking from five
    // entries to three, "4" and "5" would otherwise be loaded again.
    user.DeleteKey(kHistoryKey);
    user.CreateKey(kHistoryKey);
    for (int i = Count() - 1; i >= 0; --i) {
        user.Write(kHistoryKey, std::to_string(i + 1), entries_[i].fileName);
    }
}

std::vector<std::string> THistoryStringList::FileNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        names.push_back(e.fileName);
    }
    return names;
}

}  // namespace zentaro
