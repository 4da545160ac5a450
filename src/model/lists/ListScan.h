#pragma once

#include <cstdint>
#include <memory>

// Scans of a typed model list for the items that belong to another object (the columns of an
// index, the triggers of an entity ...), as the counting, copying and deleting operations and the
// indexed script members walk them: from the first item, in list order, unless said otherwise.
namespace zentaro {

// A list the model does not keep (nullptr) has no items.
template <class TList, class Pred>
int32_t CountWhere(const TList* list, Pred pred) {
    int32_t count = 0;
    if (list != nullptr) {
        for (int i = 0; i < list->Count(); ++i) {
            if (pred(*list->GetItem(i))) {
                ++count;
            }
        }
    }
    return count;
}

// The same through the list's groups by key (ItemsWithKey of a model list and an ItemGroups::Keys
// function): what keys lists under key, in list order, without a walk of the list each time.
template <class TList, class Keys>
int32_t CountWithKey(const TList* list, Keys keys, int32_t key) {
    return list != nullptr ? static_cast<int32_t>(list->ItemsWithKey(keys, key).size()) : 0;
}

template <class TList, class Keys>
auto NthWithKey(const TList* list, Keys keys, int32_t key, int32_t index) -> decltype(list->GetItem(0)) {
    if (list == nullptr || index < 0) {
        return nullptr;
    }
    const auto& items = list->ItemsWithKey(keys, key);
    return static_cast<size_t>(index) < items.size()
               ? static_cast<decltype(list->GetItem(0))>(items[static_cast<size_t>(index)])
               : nullptr;
}

// The index-th item (from 0) that satisfies pred; nullptr when there is none.
template <class TList, class Pred>
auto NthWhere(const TList* list, int32_t index, Pred pred) -> decltype(list->GetItem(0)) {
    if (list == nullptr || index < 0) {
        return nullptr;
    }
    int32_t seen = 0;
    for (int i = 0; i < list->Count(); ++i) {
        auto* item = list->GetItem(i);
        if (pred(*item) && seen++ == index) {
            return item;
        }
    }
    return nullptr;
}

// The first item that satisfies pred; nullptr when there is none.
template <class TList, class Pred>
auto FirstWhere(const TList* list, Pred pred) -> decltype(list->GetItem(0)) {
    return NthWhere(list, 0, pred);
}

// Appends to dest a copy of every item that satisfies pred, made by the list's factory with the
// list's owner and Assign; dest does not own them unless it is itself an owning list.
template <class TList, class TDest, class Pred>
void CopyWhere(const TList& list, TDest& dest, Pred pred) {
    const int count = list.Count();  // dest may be the list itself
    for (int i = 0; i < count; ++i) {
        const auto& item = *list.GetItem(i);
        if (pred(item)) {
            auto copy = list.CreateItem(list.Owner());
            copy->Assign(item);
            dest.Add(copy.get());
            copy.release();
        }
    }
}

// Frees every item that satisfies pred, scanning from the end so that the indexes still to visit
// stay valid.
template <class TList, class Pred>
void DeleteWhere(TList& list, Pred pred) {
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (pred(*list.GetItem(i))) {
            list.DeleteAndFree(i);
        }
    }
}

}  // namespace zentaro
