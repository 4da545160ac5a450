#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "model/lists/TList_AlterKeyItems.h"
#include "model/lists/TList_AlterKeys.h"
#include "model/lists/TList_Triggry.h"
#include "model/lists/TList_UserPermiss.h"
#include "model/lists/TList_atrib.h"
#include "model/lists/TList_index.h"
#include "model/lists/TList_indexitems.h"
#include "model/lists/TList_relace.h"
#include "model/lists/Tlist_submod_items.h"
#include "support/FakeModel.h"

// A small ERD in code for the tests of the list operations: customers (entity 1) place orders
// (entity 2, non-identifying relationship 1), whose lines (entity 3) belong to them (identifying
// relationship 2). Relationship 3 (informative) and 4 (not generated) join customers and lines
// and carry no key into the model's counts. Every list holds its items in the order given here,
// with IDs that differ from their indexes.
namespace zentaro::testing {

// Appends an object with that ID, as a load does (no NextId), and returns it to be filled.
template <class TList>
auto& Put(TList& list, int32_t id) {
    using Item = std::remove_pointer_t<decltype(list.GetItem(0))>;
    auto item = std::make_unique<Item>(list.Owner());
    item->ID = id;
    list.Add(item.get());
    return *item.release();
}

// The IDs of a list's items, in order.
template <class TList>
std::vector<int32_t> IdsOf(const TList& list) {
    std::vector<int32_t> ids;
    for (int i = 0; i < list.Count(); ++i) {
        ids.push_back(list.GetItem(i)->ID);
    }
    return ids;
}

struct SmallModel {
    SmallModel();

    FakeModel model;
    TList_atrib& attributes;
    TList_relace& relations;
    TList_index& indexes;
    TList_indexitems& indexItems;
    TList_AlterKeys& alterKeys;
    TList_AlterKeyItems& alterKeyItems;
    TList_Triggry& triggers;
    Tlist_submod_items& submodelItems;
    TList_UserPermiss& permissions;
};

// A list of working copies, as an editor dialog keeps them: it frees what it holds.
struct CopyList : TNewList<TBase> {
    ~CopyList() override { FreeItems(); }
};

}  // namespace zentaro::testing
