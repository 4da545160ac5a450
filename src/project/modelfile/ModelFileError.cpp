/*
 * Words the refusal of too deep a process chain in one place and raises it when the model's
 * deepest chain exceeds kMaxProcessDepth; exactly that depth still passes.
 */
#include "project/modelfile/ModelFileError.h"

#include "model/common/Text.h"
#include "project/dfd/ProcessTree.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::string ProcessDepthMessage() {
    return Format("The data-flow diagram nests processes more than %d levels deep, deeper than a model file can hold.",
                  kMaxProcessDepth);
}

void CheckProcessDepth(const TProjekt& model) {
    if (DeepestProcessChain(model.Processes) > kMaxProcessDepth) {
        throw EModelFileError(ProcessDepthMessage());
    }
}

}  // namespace zentaro
