/*
 * Turns a byte range into an aligned one and gives madvise the hint, ignoring its result.
 */
#include "model/common/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace zentaro {

void AdviseHugePages(void* data, size_t size) {
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    if (data == nullptr || size < 8 * kHugePage) {
        return;
    }
    const auto start = reinterpret_cast<uintptr_t>(data);
    // The start rounds up and the end down, so border pages shared with other memory are left out.
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace zentaro
