#pragma once

#include <cstddef>

namespace zentaro {

// One line. The compiler drops its own prefetch built-in where it inlines it: on x86-64 the
// instruction is written out.
inline void PrefetchLine(const char* at) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*at));
#else
    __builtin_prefetch(at);
#endif
}

// Asks the memory for the cache lines of [at, at + bytes) without waiting for them: a walk that
// reads scattered objects one after another then overlaps their misses instead of taking them in
// turn. Only a hint: nothing is read, a null or freed address does no harm.
inline void PrefetchBytes(const void* at, size_t bytes) {
    constexpr size_t kLine = 64;
    if (at == nullptr || bytes == 0) {
        return;
    }
    const char* first = static_cast<const char*>(at);
    for (size_t offset = 0; offset < bytes; offset += kLine) {
        PrefetchLine(first + offset);
    }
    PrefetchLine(first + bytes - 1);  // the last line, where the bytes do not start on one
}

}  // namespace zentaro
