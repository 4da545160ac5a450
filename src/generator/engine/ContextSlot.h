#pragma once

#include <cstdint>

#include "model/automation/DispatchHandle.h"

namespace zentaro {

// The current object of one kind during a generation, held weakly: a script macro may delete it
// meanwhile, and then the slot reads as empty instead of leaving a dangling reference.
template <class T>
class ContextSlot {
public:
    void Set(T* object) {
        handle_ = object != nullptr ? object->GetDispatch() : DispatchHandle();
        id_ = object != nullptr ? object->ID : 0;
    }
    void Clear() { Set(nullptr); }

    T* Get() const { return static_cast<T*>(handle_.Get()); }
    // The object's ID; 0 when the slot is empty or its object is gone.
    int32_t Id() const { return Get() != nullptr ? id_ : 0; }
    bool IsSet() const { return Get() != nullptr; }

private:
    DispatchHandle handle_;
    int32_t id_ = 0;
};

}  // namespace zentaro
