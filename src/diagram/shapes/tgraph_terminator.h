#pragma once

#include <cstdint>
#include <string>

#include "diagram/shapes/tgraph_shape_dfd.h"

namespace zentaro {

class TTerminator;

// A terminator: a framed box with its name in the middle; an image of one of another level is
// framed in grey.
class tgraph_terminator : public tgraph_shape_dfd {
public:
    tgraph_terminator(tgraphcontext& context, TProjekt& project, const TTerminator& terminator);

    void Draw() override;
    // The name with 5 units to spare, at least 60 by 60.
    void Layout() override;
    std::string GetHint(int32_t x, int32_t y) override;
    int GetKind() const override { return graph_kind::kTerminator; }
};

}  // namespace zentaro
