#pragma once

#include <cstdint>
#include <vector>

namespace zentaro {

class IDesignWindow;
class TGlobal;
class TSubmodel;

// The submodel dialogs a model window opens, each true when confirmed with a change (OK with
// nothing changed leaves the model and the diagram as they are). A list or editor that changed
// something replaces placements only after the window's diagram let go of its shapes; the window
// then rebuilds the diagram.
bool ShowSubmodelList(TGlobal& program, IDesignWindow& window);
bool EditShownSubmodel(TGlobal& program, IDesignWindow& window, TSubmodel& submodel);
// A new submodel, not in the model's list: the window adds it when this answers true.
// entityIds: the entities checked at the start (none: a blank list).
bool EditNewSubmodel(TGlobal& program, IDesignWindow& window, TSubmodel& submodel,
                     const std::vector<int32_t>& entityIds);
bool EditVisibleRelationships(TGlobal& program, IDesignWindow& window, TSubmodel& submodel);

}  // namespace zentaro
