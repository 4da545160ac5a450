/*
 * Tells processes, terminators and data stores apart and finds them by end kind and ID, the pair
 * by which a data flow names each of its ends. The class decides the kind, and the kind decides
 * which model list an ID is looked up in. An image points to its original through PARENTID, where
 * 0 marks an original.
 */
#include "project/dfd/DfdObjects.h"

#include <unordered_set>

#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

template <class TItem>
TItem* FollowParents(const TTypedList<TItem>& list, int32_t id) {
    std::unordered_set<int32_t> passed;
    TItem* item = list.FindById(id);
    // From 7 with PARENTID 5, and 5 with PARENTID 0, the walk ends at 5. If 3 and 4 name each
    // other, the second arrival at 3 fails the insert and gives nullptr instead of looping
    // forever.
    while (item != nullptr && item->PARENTID != 0) {
        if (!passed.insert(item->ID).second) {
            return nullptr;
        }
        item = list.FindById(item->PARENTID);
    }
    return item;
}

}  // namespace

uint8_t DfdEndKind(const TBase& object) {
    if (dynamic_cast<const TProces*>(&object) != nullptr) {
        return TDataFlow::kEndProcess;
    }
    if (dynamic_cast<const TTerminator*>(&object) != nullptr) {
        return TDataFlow::kEndTerminator;
    }
    if (dynamic_cast<const TDataStore*>(&object) != nullptr) {
        return TDataFlow::kEndDataStore;
    }
    return TDataFlow::kEndLoose;
}

TBase* FindDfdObject(const TProjekt& model, int kind, int32_t id) {
    switch (kind) {
        case TDataFlow::kEndProcess:
            return model.Processes.FindById(id);
        case TDataFlow::kEndTerminator:
            return model.Terminators.FindById(id);
        case TDataFlow::kEndDataStore:
            return model.DataStores.FindById(id);
        default:
            return nullptr;
    }
}

int32_t DfdParentId(const TBase& object) {
    int32_t parentId = 0;
    // The cast only satisfies VisitDfdObject's signature; the visitor takes a const reference and
    // changes nothing.
    VisitDfdObject(const_cast<TBase&>(object), [&](const auto& typed) { parentId = typed.PARENTID; });
    return parentId;
}

// Takes one step without a lookup, so unlike FollowParents it does not check that the parent
// exists.
int32_t DfdMasterId(const TBase& object) {
    const int32_t parentId = DfdParentId(object);
    return parentId != 0 ? parentId : object.ID;
}

bool IsDfdOriginal(const TBase& object) {
    // Also true for an object of another class, whose parent ID reads as 0.
    return DfdParentId(object) == 0;
}

// A null object gives false, as dynamic_cast passes null through.
bool IsDecomposedProcess(const TBase* object) {
    const auto* process = dynamic_cast<const TProces*>(object);
    return process != nullptr && !process->LOWESTLEVEL;
}

TDataFlow* FindOriginalDataFlow(const TProjekt& model, int32_t flowId) {
    return FollowParents(model.DataFlows, flowId);
}

TBase* FindOriginalDfdObject(const TProjekt& model, int32_t id, int kind) {
    switch (kind) {
        case TDataFlow::kEndProcess:
            return FollowParents(model.Processes, id);
        case TDataFlow::kEndTerminator:
            return FollowParents(model.Terminators, id);
        case TDataFlow::kEndDataStore:
            return FollowParents(model.DataStores, id);
        default:
            return nullptr;
    }
}

}  // namespace zentaro
