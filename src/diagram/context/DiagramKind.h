#pragma once

#include <cstdint>

namespace zentaro {

// What a diagram window shows of its model.
enum class DiagramKind : uint8_t {
    Erd = 0,  // the entity-relationship diagram of a submodel
    Dfd = 1,  // the data-flow diagram
};

}  // namespace zentaro
