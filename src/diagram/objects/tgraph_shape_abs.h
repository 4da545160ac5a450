#pragma once

#include "diagram/objects/TGraph_Base.h"

namespace zentaro {

// A box shape in the shape list (entities, notes, DFD shapes): resizable by the 5-unit square at
// its bottom-right corner.
class tgraph_shape_abs : public TGraph_Base {
public:
    using TGraph_Base::TGraph_Base;

    bool HitResizeCorner(int32_t x, int32_t y) const override {
        return X + W - 5 <= x && x <= X + W && Y + H - 5 <= y && y <= Y + H;
    }
};

}  // namespace zentaro
