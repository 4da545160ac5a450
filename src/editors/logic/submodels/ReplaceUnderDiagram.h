#pragma once

#include <functional>

namespace zentaro {

class tgraphcontext;

// Runs a commit that replaces submodels or placements while a diagram shows them: the diagram's
// shapes are freed first, so none can reach a replaced placement before the caller rebuilds the
// diagram from the new ones.
void ReplaceUnderDiagram(tgraphcontext& diagram, const std::function<void()>& commit);

}  // namespace zentaro
