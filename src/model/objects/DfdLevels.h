#pragma once

#include <cstdint>
#include <utility>

#include "model/automation/MemberTable.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/base/ModelContext.h"
#include "model/base/TBase.h"
#include "model/lists/TTypedList.h"

// What the four DFD classes share: their member order, the model's list of their class, the
// original of an image and the contents of a level.
namespace zentaro::dfd {

// The class's own members first, then those of TZNAO and TBase: a name both define (Name, and
// ID of a data flow) reaches the class's own read-only member.
template <class T, class Fill>
MemberTable OwnMembersFirst(Fill&& fill) {
    return MemberTable::BuildOwnFirst<T>(TBase::ClassMembers(), std::forward<Fill>(fill));
}

// The object's model's list of TItem; nullptr without an owner or without that list.
template <class TItem>
TTypedList<TItem>* ModelList(const TBase& object, ListKind kind) {
    ModelContext* owner = object.Owner();
    return owner != nullptr ? owner->ListAs<TTypedList<TItem>>(kind) : nullptr;
}

// The object itself when it is an original, else its original in the model; nullptr when that
// is gone.
template <class TItem>
const TItem* FindMaster(const TItem& object, ListKind kind) {
    if (object.PARENTID == 0) {
        return &object;
    }
    const TTypedList<TItem>* list = ModelList<TItem>(object, kind);
    return list != nullptr ? list->FindById(object.PARENTID) : nullptr;
}

// Originals and images alike whose PROCESSID is levelId.
template <class TItem>
int CountOnLevel(const TTypedList<TItem>* list, int32_t levelId) {
    int count = 0;
    for (int i = 0; list != nullptr && i < list->Count(); ++i) {
        if (list->GetItem(i)->PROCESSID == levelId) {
            ++count;
        }
    }
    return count;
}

// The index-th (from 0) object on the level; ZNAO_Exception "Invalid index %d" when none.
template <class TItem>
TItem* ItemOnLevel(const TTypedList<TItem>* list, int32_t levelId, int32_t index) {
    int32_t seen = 0;
    for (int i = 0; list != nullptr && index >= 0 && i < list->Count(); ++i) {
        TItem* item = list->GetItem(i);
        if (item->PROCESSID == levelId && seen++ == index) {
            return item;
        }
    }
    throw ZNAO_Exception(Format("Invalid index %d", index));
}

}  // namespace zentaro::dfd
