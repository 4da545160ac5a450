#pragma once

#include "diagram/objects/tgraphcontext.h"

namespace zentaro::testing {

// How many shapes and connectors of that kind (graph_kind) the diagram holds.
inline int CountShapes(const tgraphcontext& context, int kind) {
    int n = 0;
    for (const tlistbase* list : {&context.Shapes(), &context.Connectors()}) {
        for (const TGraph_Base* o : *list) {
            n += o->GetKind() == kind ? 1 : 0;
        }
    }
    return n;
}

}  // namespace zentaro::testing
