#pragma once

#include "diagram/objects/TGraph_Base.h"
#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

// A title block: kept in the connector list, so it lies beneath the shapes, is hit after them,
// is never picked by a rubber band and never resized by the mouse.
class tgraph_razitko_abs : public TGraph_Base {
public:
    using TGraph_Base::TGraph_Base;

    void Register() override { Context().AddConnector(this); }
};

}  // namespace zentaro
