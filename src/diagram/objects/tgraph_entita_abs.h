#pragma once

#include "diagram/objects/tgraph_shape_abs.h"

namespace zentaro {

// An entity box: the shape the relationship tools connect and attributes are dragged between.
class tgraph_entita_abs : public tgraph_shape_abs {
public:
    using tgraph_shape_abs::tgraph_shape_abs;

    // The box with room for its drop shadow, 4 units beside and below it.
    bool PaintedAreas(std::vector<Rect>& areas) override {
        areas.push_back(InflateRect(GetBounds(), 4));
        return true;
    }
};

}  // namespace zentaro
