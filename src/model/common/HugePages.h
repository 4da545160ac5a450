#pragma once

#include <cstddef>

namespace zentaro {

// Asks for the whole 2 MB pages inside a large buffer to be backed by huge pages, before the
// buffer is first written: filling it then takes a fault per 2 MB instead of per 4 KB. Buffers
// under 16 MB are left alone; where the system declines, nothing changes.
void AdviseHugePages(void* data, size_t size);

// The C library's heap asks for huge pages only when told so as the process starts (its tunable
// glibc.malloc.hugetlb=1). Where the system gives huge pages on request only, this starts the
// program once more in the same process with that tunable added to GLIBC_TUNABLES: loading a large
// model touches hundreds of megabytes of fresh heap, and on virtual machines the first touch of
// each 4 KB page is the larger part of the time. Returns when nothing was done: the tunable is
// already named (glibc.malloc.hugetlb=0 keeps the heap as it is), the system gives huge pages
// always or never, or the new start failed (the environment is then as it was). Call it first in
// main, before any thread starts.
void RestartWithHugePageHeap(char** argv);

}  // namespace zentaro
