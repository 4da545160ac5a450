#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "editors/logic/columns/WorkingLists.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TIndex_item.h"

namespace zentaro {

// Which field names the index or key an item belongs to, and how many columns it can hold.
template <class Item>
struct KeyColumnKind;

template <>
struct KeyColumnKind<TIndex_item> {
    static constexpr int32_t TIndex_item::*owner = &TIndex_item::INDEXID;
    // ORDINAL is one byte in the model file: more columns would come back in another order.
    static constexpr size_t maxColumns = 256;
};

template <>
struct KeyColumnKind<TAlterKeyItem> {
    static constexpr int32_t TAlterKeyItem::*owner = &TAlterKeyItem::ALTERKEYID;
    static constexpr size_t maxColumns = std::numeric_limits<size_t>::max();
};

// The columns of one index or alternate key while its dialog is open: copies of its items from
// the entity dialog's working item list, in order, edited and put back on Commit.
template <class Item>
class KeyColumns {
public:
    enum class AddResult { Added, Present, Full };
    static constexpr int32_t Item::*kOwner = KeyColumnKind<Item>::owner;

    // modelItems hands out new items (the model's item class and next ID).
    KeyColumns(TTypedList<Item>& modelItems, int32_t ownerId, const WorkingAttributes& attributes,
               WorkingList<Item>& workingItems)
        : modelItems_(modelItems), ownerId_(ownerId), attributes_(attributes), workingItems_(workingItems) {
        for (const std::unique_ptr<Item>& item : workingItems) {
            if (item.get()->*kOwner == ownerId) {
                std::unique_ptr<TBase> copy = modelItems.CreateItem(modelItems.Owner());
                copy->Assign(*item);
                items_.emplace_back(static_cast<Item*>(copy.release()));
            }
        }
        std::stable_sort(items_.begin(), items_.end(),
                         [](const auto& a, const auto& b) { return a->ORDINAL < b->ORDINAL; });
    }

    const WorkingList<Item>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    const WorkingAttributes& Attributes() const { return attributes_; }
    // The working attribute the item names; nullptr when there is none.
    const TAtribut* AttributeOf(const Item& item) const {
        for (const std::unique_ptr<TAtribut>& attribute : attributes_) {
            if (attribute->ID == item.ATTRIBUTEID) {
                return attribute.get();
            }
        }
        return nullptr;
    }

    // The attribute becomes the last column unless it is one already or the list is full.
    AddResult Add(const TAtribut& attribute) {
        const bool present = std::any_of(items_.begin(), items_.end(),
                                         [&](const auto& item) { return item->ATTRIBUTEID == attribute.ID; });
        if (present) {
            return AddResult::Present;
        }
        if (items_.size() >= KeyColumnKind<Item>::maxColumns) {
            return AddResult::Full;
        }
        std::unique_ptr<Item> item = modelItems_.NewTypedItem();
        item.get()->*kOwner = ownerId_;
        item->ATTRIBUTEID = attribute.ID;
        item->NAME = attribute.COLNAME;
        items_.push_back(std::move(item));
        return AddResult::Added;
    }
    void Remove(int row) {
        if (Valid(row)) {
            items_.erase(items_.begin() + row);
        }
    }
    void ToggleDescending(int row) {
        if (Valid(row)) {
            items_[row]->DESCENDING = !items_[row]->DESCENDING;
        }
    }
    // Moves the column one place; answers its row afterwards.
    int Move(int row, int by) {
        const int to = row + by;
        if (!Valid(row) || !Valid(to)) {
            return row;
        }
        std::swap(items_[row], items_[to]);
        return to;
    }

    // Numbers the columns 0, 1, 2 ... and puts them in place of the key's items in the working
    // item list, at its end.
    void Commit() {
        for (size_t i = 0; i < items_.size(); ++i) {
            items_[i]->ORDINAL = static_cast<decltype(items_[i]->ORDINAL)>(i);
        }
        std::erase_if(workingItems_, [this](const auto& item) { return item.get()->*kOwner == ownerId_; });
        for (std::unique_ptr<Item>& item : items_) {
            workingItems_.push_back(std::move(item));
        }
        items_.clear();
    }

private:
    bool Valid(int row) const { return row >= 0 && row < Count(); }

    TTypedList<Item>& modelItems_;
    int32_t ownerId_;
    const WorkingAttributes& attributes_;
    WorkingList<Item>& workingItems_;
    WorkingList<Item> items_;
};

}  // namespace zentaro
