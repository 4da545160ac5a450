#pragma once

#include <memory>
#include <vector>

#include "model/common/TNewList.h"

namespace zentaro {

class TAlterKey;
class TAlterKeyItem;
class TAtribut;
class TBase;
class TIndex;
class TIndex_item;
class ModelContext;

// The entity dialog's private copies of an entity's parts; they own their objects until the
// model takes them.
template <class T>
using WorkingList = std::vector<std::unique_ptr<T>>;
using WorkingAttributes = WorkingList<TAtribut>;
using WorkingIndexes = WorkingList<TIndex>;
using WorkingIndexItems = WorkingList<TIndex_item>;
using WorkingAlterKeys = WorkingList<TAlterKey>;
using WorkingAlterKeyItems = WorkingList<TAlterKeyItem>;

// A working copy of a model object: a new object of its class with its fields (ID and GUID too).
template <class T>
std::unique_ptr<T> CopyOf(const T& object, ModelContext* owner) {
    auto copy = std::make_unique<T>(owner);
    copy->Assign(object);
    return copy;
}

// The copies a model list's Copy... function appended to copies, taken over as T.
template <class T>
void TakeCopies(TNewList<TBase>& copies, WorkingList<T>& into) {
    for (int i = 0; i < copies.Count(); ++i) {
        into.emplace_back(static_cast<T*>(copies.GetItem(i)));
    }
    copies.Clear();
}

}  // namespace zentaro
