/*
 * Queues repaint areas for line segments and point squares: axis-aligned shapes go to the update
 * list as rectangles, slanted segments through the context.
 */
#include "diagram/shapes/LineInvalidation.h"

#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

void InvalidateLine(tgraphcontext& context, Point a, Point b) {
    if (IsAxisAligned(a, b)) {
        context.UpdateList().AddRect(RectOfPoints(a, b));
    } else {
        context.InvalidateSegment(a, b);
    }
}

void InvalidateSquare(tgraphcontext& context, Point p, int32_t half) {
    context.UpdateList().AddRect({p.x - half, p.y - half, p.x + half, p.y + half});
}

}  // namespace zentaro
