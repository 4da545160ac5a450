#pragma once

// Marks a small function of a hot loop to be inlined where the compiler optimises. An unoptimised
// (sanitizer) build keeps it a call: there every inlined local gets its own stack slot, and a
// recursive reader's frames would grow past what its depth limit was set for.
#ifdef __OPTIMIZE__
#define ZENTARO_HOT_INLINE [[gnu::always_inline]]
#else
#define ZENTARO_HOT_INLINE
#endif
