#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/common/HotInline.h"

// Byte searches for the short runs that most of a model file is made of (a field's text, a tag's
// name): eight bytes at a time in the scanner's own code, where a library call would cost more
// than the run itself; long runs go to the library.
namespace zentaro::xmlbytes {

static_assert(std::endian::native == std::endian::little, "Find takes the first byte for the lowest");

template <class Word>
Word Load(const char* p) {
    Word v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint64_t Load8(const char* p) {
    return Load<uint64_t>(p);
}

// The first c in [p, end), end when there is none.
ZENTARO_HOT_INLINE inline const char* Find(const char* p, const char* end, char c) {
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

// The first and the last word of size bytes (sizeof(Word) to twice that) at a and at b, which
// overlap in the middle: whether they are the same.
template <class Word>
bool SameEnds(const char* a, const char* b, size_t size) {
    const size_t last = size - sizeof(Word);
    return ((Load<Word>(a) ^ Load<Word>(b)) | (Load<Word>(a + last) ^ Load<Word>(b + last))) == 0;
}

// Whether the size bytes at a and at b are the same.
ZENTARO_HOT_INLINE inline bool Same(const char* a, const char* b, size_t size) {
    if (size > 16) {
        if (size > 64) {
            return std::memcmp(a, b, size) == 0;
        }
        // A word at a time, the last one overlapping the one before.
        const size_t last = size - 8;
        for (size_t at = 0; at < last; at += 8) {
            if (Load8(a + at) != Load8(b + at)) {
                return false;
            }
        }
        return Load8(a + last) == Load8(b + last);
    }
    if (size >= 8) {
        return SameEnds<uint64_t>(a, b, size);
    }
    if (size >= 4) {
        return SameEnds<uint32_t>(a, b, size);
    }
    if (size >= 2) {
        return SameEnds<uint16_t>(a, b, size);
    }
    return size == 0 || *a == *b;
}

}  // namespace zentaro::xmlbytes
