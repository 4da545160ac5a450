/*
 * Chooses the cursor for the drawing panel from three sources in a fixed order. A tool other than
 * the pointer decides alone. With the pointer, a running drag decides next, and only when no
 * listed drag is under way does the object under the point count.
 */
#include "diagram/objects/DiagramCursor.h"

#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

DiagramCursor ToolCursor(ToolCode tool) {
    switch (tool) {
        case ToolCode::Entity:
            return DiagramCursor::NewEntity;
        case ToolCode::Identifying:
        case ToolCode::NonIdentifying:
        case ToolCode::Informative:
        case ToolCode::ManyToMany:
            return DiagramCursor::Relationship;
        case ToolCode::Stamp:
            return DiagramCursor::TitleBlock;
        case ToolCode::Note:
            return DiagramCursor::Note;
        case ToolCode::DataStore:
            return DiagramCursor::NewDataStore;
        case ToolCode::Terminator:
            return DiagramCursor::NewTerminator;
        case ToolCode::Process:
            return DiagramCursor::NewProcess;
        case ToolCode::DataFlow:
            return DiagramCursor::NewDataFlow;
        case ToolCode::Pointer:
            break;
    }
    return DiagramCursor::Default;
}

DiagramCursor CursorAt(tgraphcontext& context, int32_t x, int32_t y) {
    if (context.ToolMode() != ToolCode::Pointer) {
        return ToolCursor(context.ToolMode());
    }
    // A drag has to win over the hit test, or the cursor would change with whatever object the
    // pointer crosses on the way. States without a case here go on to the hit test.
    switch (context.DragState()) {
        case tgraphcontext::kShadowDrag: {
            const Tgraph_shadow& shadow = context.Shadow();
            if (shadow.target == nullptr) {
                return DiagramCursor::Default;  // the rubber band
            }
            return shadow.sizeFollows ? DiagramCursor::ResizeCorner : DiagramCursor::Hand;
        }
        case tgraphcontext::kRubberLineDrag:
        case tgraphcontext::kBreakPointDrag:
            return DiagramCursor::Finger;
        case tgraphcontext::kAttributeDrag:
            return DiagramCursor::AttributeDrag;
        default:
            break;
    }
    const TGraph_Base* o = context.HitTest(x, y);
    if (o == nullptr) {
        return DiagramCursor::Default;
    }
    // The first match wins, so a point on both the resize corner and a hot spot shows the sizing
    // cursor.
    if (o->HitResizeCorner(x, y)) {
        return DiagramCursor::ResizeCorner;
    }
    // Compared with -1 because 0 is a valid break point index.
    if (o->BreakPointAt(x, y) != -1 || o->HitHotSpot(x, y)) {
        return DiagramCursor::Finger;
    }
    if (o->HitLabel(x, y)) {
        return DiagramCursor::Hand;
    }
    return DiagramCursor::Default;
}

}  // namespace zentaro
