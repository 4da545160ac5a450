#pragma once

#include <cstdint>
#include <string>

#include "diagram/shapes/tgraph_shape_dfd.h"

namespace zentaro {

class TDataStore;

// A data store: a box between two black bars with its name in the middle.
class tgraph_DataStore : public tgraph_shape_dfd {
public:
    tgraph_DataStore(tgraphcontext& context, TProjekt& project, const TDataStore& store);

    void Draw() override;
    // The name with 5 units beside and 10 above and below, at least 60 by 30.
    void Layout() override;
    std::string GetHint(int32_t x, int32_t y) override;
    int GetKind() const override { return graph_kind::kDataStore; }
};

}  // namespace zentaro
