#include "shell/logic/config/IntegrityChoice.h"

#include <array>

namespace zentaro {

namespace {

constexpr std::array<int32_t, 5> kParentCodes = {0, 2, 3, 1, 4};
constexpr int32_t kRestrict = 2;

}  // namespace

int ParentIntegrityIndex(int32_t code) {
    for (int i = 0; i < static_cast<int>(kParentCodes.size()); ++i) {
        if (kParentCodes[i] == code) {
            return i;
        }
    }
    return 0;
}

int32_t ParentIntegrityCode(int index) {
    return index >= 0 && index < static_cast<int>(kParentCodes.size()) ? kParentCodes[index] : 0;
}

int ChildIntegrityIndex(int32_t code) {
    return code == kRestrict ? 1 : 0;
}

int32_t ChildIntegrityCode(int index) {
    return index == 1 ? kRestrict : 0;
}

}  // namespace zentaro
