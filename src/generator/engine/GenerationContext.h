#pragma once

#include "generator/engine/ContextSlot.h"
#include "model/objects/TEntita.h"

namespace zentaro {

// The objects a generation has made current: one slot per kind, no stack.
struct GenerationContext {
    ContextSlot<TEntita> table;
};

}  // namespace zentaro
