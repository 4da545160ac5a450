#pragma once

#include "model/automation/DispatchHandle.h"
#include "project/projekt/ModelStamp.h"

namespace zentaro {

class TProjekt;

// A model's links as a comparison last refreshed them. While the same model (a weak handle: another
// model made where a freed one stood is not it) keeps its stamp, they still hold, and comparing
// again refreshes nothing.
class KeptLinks {
public:
    void Refresh(TProjekt& model);

private:
    DispatchHandle model_;
    ModelStamp stamp_;
};

}  // namespace zentaro
