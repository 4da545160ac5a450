#pragma once

#include <cstdint>

#include "diagram/context/DiagramKind.h"

namespace zentaro {

// The tools of a diagram window; the numbers are the program's tool codes.
enum class ToolCode : uint8_t {
    Pointer = 0,
    Entity = 1,
    Identifying = 2,
    NonIdentifying = 3,
    Informative = 4,
    ManyToMany = 5,
    Stamp = 6,  // title block
    Note = 7,
    DataStore = 12,
    Terminator = 13,
    Process = 14,
    DataFlow = 15,
};

// The tools that draw a relationship from one entity to another.
constexpr bool IsRelationshipTool(ToolCode tool) {
    return tool >= ToolCode::Identifying && tool <= ToolCode::ManyToMany;
}

// Whether the tool places objects of that kind of diagram; the pointer serves both.
constexpr bool ToolFitsKind(ToolCode tool, DiagramKind kind) {
    return tool == ToolCode::Pointer || (tool >= ToolCode::DataStore) == (kind == DiagramKind::Dfd);
}

}  // namespace zentaro
