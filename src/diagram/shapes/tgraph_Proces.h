#pragma once

#include <cstdint>
#include <string>

#include "diagram/shapes/tgraph_shape_dfd.h"

namespace zentaro {

class TProces;

// A process: an ellipse around its caption, the process number over the name, word-wrapped and
// centred. An image of a process of another level is only its name, and keeps its size.
class tgraph_Proces : public tgraph_shape_dfd {
public:
    tgraph_Proces(tgraphcontext& context, TProjekt& project, const TProces& process);

    void Draw() override;
    // An ellipse roughly as wide as high around the wrapped caption, at least 80 by 50; an image
    // as large as its name.
    void Layout() override;
    std::string GetHint(int32_t x, int32_t y) override;
    // Refused for an image.
    void Resize(int32_t w, int32_t h) override;
    int GetKind() const override { return graph_kind::kProcess; }

    // The own process's number text, a line break, the name.
    std::string Caption() const;
};

}  // namespace zentaro
