/*
 * Finds where connectors attach to a box, halving sizes in whole units, so a height of 5 puts the
 * side's middle 2 below the top.
 */
#include "diagram/objects/tgraph_shape_abs.h"

#include "diagram/canvas/Geometry.h"

namespace zentaro {

Point tgraph_shape_abs::SideMidpoint(uint8_t sideCode) const {
    switch (sideCode) {
        case side::kLeft:
            return {X, Y + H / 2};
        case side::kTop:
            return {X + W / 2, Y};
        case side::kRight:
            return {X + W, Y + H / 2};
        // A code other than left, top or right counts as the bottom.
        default:
            return {X + W / 2, Y + H};
    }
}

uint8_t tgraph_shape_abs::NearestSide(Point point) const {
    uint8_t best = side::kLeft;
    int32_t bestDistance = PointDistance(SideMidpoint(side::kLeft), point);
    // Relies on the side codes being consecutive from kTop to kBottom, with kRight among them.
    for (uint8_t s = side::kTop; s <= side::kBottom; ++s) {
        const int32_t d = PointDistance(SideMidpoint(s), point);
        if (d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace zentaro
