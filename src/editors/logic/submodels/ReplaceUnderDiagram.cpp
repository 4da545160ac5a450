/*
 * Clears the diagram before calling commit, which must hold a callable target.
 */
#include "editors/logic/submodels/ReplaceUnderDiagram.h"

#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

void ReplaceUnderDiagram(tgraphcontext& diagram, const std::function<void()>& commit) {
    diagram.ClearAll();
    commit();
}

}  // namespace zentaro
