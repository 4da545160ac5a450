#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "model/common/TNewList.h"
#include "model/common/Text.h"

namespace zentaro {

// An ordered list of (text, record) entries that owns its records: a record belongs to the list
// from the moment it is added and is freed by Clear or with the list, once. Entries keep their
// insertion order; texts may repeat. Record must have a virtual destructor, as entries are read
// back as the class the caller expects (As) and that class is checked.
template <class Record>
class OwningRecordList {
public:
    OwningRecordList() = default;
    OwningRecordList(const OwningRecordList&) = delete;
    OwningRecordList& operator=(const OwningRecordList&) = delete;
    virtual ~OwningRecordList() = default;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }

    // Appends the record and answers it; the text only names the entry.
    template <class R>
    R& Add(std::unique_ptr<R> record, std::string text = {}) {
        R& added = *record;
        entries_.push_back({std::move(text), std::move(record)});
        return added;
    }

    // EListError outside 0 .. Count() - 1.
    Record& At(int index) const { return *Entry(index).record; }
    const std::string& TextAt(int index) const { return Entry(index).text; }

    // The record at index as the class R; std::logic_error when it is of another class.
    template <class R>
    R& As(int index) const {
        R* record = dynamic_cast<R*>(Entry(index).record.get());
        if (record == nullptr) {
            throw std::logic_error(Format("List entry %d is not a %s", index, typeid(R).name()));
        }
        return *record;
    }

    // Frees the record at index and removes its entry; EListError outside the list.
    void Delete(int index) {
        Entry(index);
        entries_.erase(entries_.begin() + index);
    }

    // Frees every record, in list order, and empties the list.
    void Clear() {
        std::vector<Item> freed;
        freed.swap(entries_);
    }

    // Reorders the entries by less on their records; equal ones keep their order.
    template <class Less>
    void StableSort(Less less) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&](const Item& a, const Item& b) { return less(*a.record, *b.record); });
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (const Item& item : entries_) {
            visit(*item.record);
        }
    }

private:
    struct Item {
        std::string text;
        std::unique_ptr<Record> record;
    };

    const Item& Entry(int index) const {
        if (index < 0 || index >= Count()) {
            throw EListError(index);
        }
        return entries_[index];
    }

    std::vector<Item> entries_;
};

}  // namespace zentaro
