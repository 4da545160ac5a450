#include "model/automation/ZNAO_Exception.h"

#include "model/common/Text.h"

namespace zentaro {

void CheckIndex(int32_t index, int32_t count) {
    if (index < 0 || index >= count) {
        throw IndexOutOfRangeError(index, count);
    }
}

}  // namespace zentaro
