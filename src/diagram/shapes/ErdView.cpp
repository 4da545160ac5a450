/*
 * Converts a submodel's stored display level and flags into view settings.
 */
#include "diagram/shapes/ErdView.h"

namespace zentaro {

ErdViewSettings ViewSettingsOf(const TSubmodel& submodel) {
    return {static_cast<DisplayLevel>(submodel.DISPLAYLEVEL), submodel.GetViewFlags()};
}

}  // namespace zentaro
