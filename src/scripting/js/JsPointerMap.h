#pragma once

#include <cstdint>

#include "model/common/OpenTable.h"

namespace zentaro::js {

// Non-null addresses (heap objects, anchors), which heap blocks align to 16 bytes.
struct PointerKeys {
    static const void* Empty() { return nullptr; }
    static bool IsEmpty(const void* key) { return key == nullptr; }
    static uint64_t Hash(const void* key) { return reinterpret_cast<std::uintptr_t>(key) >> 4; }
};

// A map from addresses to values in one array: the engine looks such keys up at every member
// access and adds and drops them per wrapped object.
template <class Value>
using JsPointerMap = OpenTable<const void*, Value, PointerKeys>;

}  // namespace zentaro::js
