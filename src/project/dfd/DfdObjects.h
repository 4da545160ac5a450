#pragma once

#include <cstdint>

#include "model/objects/TDataFlow.h"
#include "model/objects/TDataStore.h"
#include "model/objects/TProces.h"
#include "model/objects/TTerminator.h"

// The objects a data flow joins (processes, terminators, data stores) by their end kind, and the
// originals of images.
namespace zentaro {

class TProjekt;

// TDataFlow's end kind of the object: 1 process, 2 terminator, 3 data store; 0 for anything else.
uint8_t DfdEndKind(const TBase& object);
// The process, terminator or data store of that kind and ID; nullptr for another kind or none.
TBase* FindDfdObject(const TProjekt& model, int kind, int32_t id);

// Calls visit with the object as its class (TProces, TTerminator or TDataStore) and answers
// true; false, without calling, for any other object.
template <class Visit>
bool VisitDfdObject(TBase& object, Visit&& visit) {
    if (auto* process = dynamic_cast<TProces*>(&object)) {
        visit(*process);
    } else if (auto* terminator = dynamic_cast<TTerminator*>(&object)) {
        visit(*terminator);
    } else if (auto* store = dynamic_cast<TDataStore*>(&object)) {
        visit(*store);
    } else {
        return false;
    }
    return true;
}

// PARENTID of a process, terminator or data store (0 for an original or another object).
int32_t DfdParentId(const TBase& object);
// Its original's ID: PARENTID when set, else its own.
int32_t DfdMasterId(const TBase& object);
bool IsDfdOriginal(const TBase& object);
// A process that has a level of its own (LOWESTLEVEL off).
bool IsDecomposedProcess(const TBase* object);

// The original reached by following PARENTID from the flow (or object of that kind); nullptr when
// a link names nothing or the links run in a circle, which only a damaged file holds.
TDataFlow* FindOriginalDataFlow(const TProjekt& model, int32_t flowId);
TBase* FindOriginalDfdObject(const TProjekt& model, int32_t id, int kind);

}  // namespace zentaro
