#pragma once

#include "diagram/objects/tgraph_shape_abs.h"

namespace zentaro {

// An entity box: the shape the relationship tools connect and attributes are dragged between.
class tgraph_entita_abs : public tgraph_shape_abs {
public:
    using tgraph_shape_abs::tgraph_shape_abs;
};

}  // namespace zentaro
