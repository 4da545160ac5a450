#pragma once

#include <cstdint>

// Scans of a typed model list for the items that belong to another object (the columns of an
// index, the triggers of an entity ...), as the counting operations and indexed script members
// walk them: from the first item, in list order.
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

}  // namespace zentaro
