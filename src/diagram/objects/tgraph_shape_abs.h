#pragma once

#include <cstdint>

#include "diagram/objects/Sides.h"
#include "diagram/objects/TGraph_Base.h"

namespace zentaro {

// A box shape in the shape list (entities, notes, DFD shapes): resizable by the 5-unit square at
// its bottom-right corner; connectors attach to the middles of its sides.
class tgraph_shape_abs : public TGraph_Base {
public:
    using TGraph_Base::TGraph_Base;

    bool HitResizeCorner(int32_t x, int32_t y) const override {
        return X + W - 5 <= x && x <= X + W && Y + H - 5 <= y && y <= Y + H;
    }

    Point SideMidpoint(uint8_t sideCode) const;
    // The side whose middle is nearest (distances in whole units), the first of equal ones in
    // the order left, top, right, bottom.
    uint8_t NearestSide(Point point) const;
};

}  // namespace zentaro
