/*
 * Gives access to a variable by zero-based index, throwing before an index outside the list can
 * reach GetItem.
 */
#include "model/vars/UserVariableMembers.h"

#include "model/automation/ZNAO_Exception.h"

namespace zentaro {

const TVariable& UserVariableAt(const TListVars& variables, int32_t index) {
    const int count = variables.Count();
    if (index < 0 || index >= count) {
        throw IndexOutOfRangeError(index, count);
    }
    return *variables.GetItem(index);
}

}  // namespace zentaro
