#pragma once

#include <cstdint>
#include <unordered_map>

#include "diagram/layout/TAutoLayout.h"

namespace zentaro {

class tgraphcontext2;

// The box of every entity shape of the diagram measured in the logical and in the physical view,
// the larger width and height of the two by entity ID; the diagram is left in its own view.
std::unordered_map<int32_t, TAutoLayout::BoxSize> EntityBoxSizesInBothViews(tgraphcontext2& context);

}  // namespace zentaro
