#pragma once

#include <cstdint>

#include "model/automation/CallContext.h"
#include "model/automation/MemberTable.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/base/ModelContext.h"
#include "model/common/Text.h"

// Script-member rules shared by the entity, index, relationship, alternate-key and trigger classes.
namespace zentaro {

// A script or automation value for a byte field. Values outside 0..255 are refused: keeping
// their low 8 bits would silently store another value (257 would become 1).
inline uint8_t ByteFromScript(int32_t value) {
    if (value < 0 || value > 255) {
        throw ZNAO_Exception(Format("Value %d out of range %d..%d", value, 0, 255));
    }
    return static_cast<uint8_t>(value);
}

// "CountToDoItems" and "ToDoItems" (Index): the model's to-do items whose parent is the object,
// parentType naming its kind; "Index %d out of range %d..%d" where there is none.
template <class T>
void AddToDoMembers(MemberTableBuilder<T>& b, int32_t parentType) {
    b.AddReadOnlyProperty("CountToDoItems", ZNST_INT, [parentType](T& o, CallContext& ctx) {
        ctx.ReturnInt(o.Owner() != nullptr ? o.Owner()->CountToDoItems(parentType, o.ID) : 0);
    });
    b.AddFunction("ToDoItems", {ZNST_INT}, [parentType](T& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        const TBase* item = o.Owner() != nullptr ? o.Owner()->GetToDoItem(parentType, o.ID, index) : nullptr;
        if (item == nullptr) {
            const int32_t count = o.Owner() != nullptr ? o.Owner()->CountToDoItems(parentType, o.ID) : 0;
            throw IndexOutOfRangeError(index, count);
        }
        ctx.ReturnObject(item);
    });
}

}  // namespace zentaro
