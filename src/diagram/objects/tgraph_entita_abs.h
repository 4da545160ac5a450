#pragma once

#include <cstdint>

#include "diagram/objects/Sides.h"
#include "diagram/objects/tgraph_shape_abs.h"

namespace zentaro {

// An entity box: relationships attach to the middles of its sides.
class tgraph_entita_abs : public tgraph_shape_abs {
public:
    using tgraph_shape_abs::tgraph_shape_abs;

    Point SideMidpoint(uint8_t sideCode) const;
    // The side whose middle is nearest (distances in whole units), the first of equal ones in
    // the order left, top, right, bottom.
    uint8_t NearestSide(Point point) const;
};

}  // namespace zentaro
