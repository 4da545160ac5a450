#pragma once

#include <cstddef>

namespace zentaro {

// Asks for the whole 2 MB pages inside a large buffer to be backed by huge pages, before the
// buffer is first written: filling it then takes a fault per 2 MB instead of per 4 KB. Buffers
// under 16 MB are left alone; where the system declines, nothing changes.
void AdviseHugePages(void* data, size_t size);

}  // namespace zentaro
