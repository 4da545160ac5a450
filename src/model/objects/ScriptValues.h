#pragma once

#include <cstdint>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"

// Small rules shared by the script and type-library members of the model classes.
namespace zentaro {

// A script or automation value for a byte field. Values outside 0..255 are refused: keeping
// their low 8 bits would silently store another value (257 would become 1).
inline uint8_t ByteFromScript(int32_t value) {
    if (value < 0 || value > 255) {
        throw ZNAO_Exception(Format("Value %d out of range %d..%d", value, 0, 255));
    }
    return static_cast<uint8_t>(value);
}

// Counts the items of a model list that satisfy pred; a list the model does not keep has none.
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

// The index-th item (from 0, in list order) that satisfies pred; nullptr when there is none.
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
