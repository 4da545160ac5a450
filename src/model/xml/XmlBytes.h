#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte searches for the short runs that most of a model file is made of (a field's text, a tag's
// name): eight bytes at a time in the scanner's own code, where a library call would cost more
// than the run itself; long runs go to the library.
namespace zentaro::xmlbytes {

static_assert(std::endian::native == std::endian::little, "Find takes the first byte for the lowest");

inline uint64_t Load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The first c in [p, end), end when there is none.
inline const char* Find(const char* p, const char* end, char c) {
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighs = 0x8080808080808080;
    const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    // A zero byte of v ^ pattern is a c; the lowest flag marks the first one (little endian).
    for (int words = 0; words < 4 && end - p >= 8; ++words, p += 8) {
        const uint64_t x = Load8(p) ^ pattern;
        if (const uint64_t found = (x - kOnes) & ~x & kHighs) {
            return p + (std::countr_zero(found) >> 3);
        }
    }
    if (end - p >= 8) {
        const void* found = std::memchr(p, c, static_cast<size_t>(end - p));
        return found != nullptr ? static_cast<const char*>(found) : end;
    }
    while (p != end && *p != c) {
        ++p;
    }
    return p;
}

// Whether the size bytes at a and at b are the same.
inline bool Same(const char* a, const char* b, size_t size) {
    if (size >= 8) {
        if (size > 16) {
            return std::memcmp(a, b, size) == 0;
        }
        // Two words that overlap in the middle.
        return ((Load8(a) ^ Load8(b)) | (Load8(a + size - 8) ^ Load8(b + size - 8))) == 0;
    }
    for (size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace zentaro::xmlbytes
