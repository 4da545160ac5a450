#pragma once

#include <cstdint>

#include "diagram/context/ToolCode.h"

namespace zentaro {

class tgraphcontext;

// The cursor the drawing panel shows. 1 to 10 are the numbered design cursors.
enum class DiagramCursor : uint8_t {
    Default = 0,
    NewEntity = 1,
    Relationship = 2,
    TitleBlock = 3,
    Note = 4,
    Hand = 5,
    Finger = 6,
    NewProcess = 7,
    NewDataFlow = 8,
    NewDataStore = 9,
    NewTerminator = 10,
    ResizeCorner,
    AttributeDrag,  // the window's own pair of attribute cursors
};

// The cursor of a tool while nothing is dragged.
DiagramCursor ToolCursor(ToolCode tool);
// The cursor over the point (logical units) in the context's tool and drag state: a move or a
// label drag shows the hand, a resize and a resize corner the sizing arrow, a break point and a
// line's loose end the finger.
DiagramCursor CursorAt(tgraphcontext& context, int32_t x, int32_t y);

}  // namespace zentaro
