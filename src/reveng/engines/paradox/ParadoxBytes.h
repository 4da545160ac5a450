#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentaro::paradox {

// Little-endian reads from a file's bytes; a read past the end raises EParadoxFormat naming the
// part of the file that is cut short.
class ParadoxBytes {
public:
    ParadoxBytes(std::string_view bytes, const char* part) : bytes_(bytes), part_(part) {}

    size_t Size() const { return bytes_.size(); }
    uint8_t U8(size_t at) const;
    uint16_t U16(size_t at) const;
    int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const;
    // The text of a fixed-size area, up to its first NUL.
    std::string FixedText(size_t at, size_t length) const;
    // The NUL-terminated text at `at`; `at` moves past its NUL.
    std::string NextText(size_t& at) const;
    // Fails unless `length` bytes from `at` lie inside.
    void Require(size_t at, size_t length) const;

private:
    std::string_view bytes_;
    const char* part_;
};

}  // namespace zentaro::paradox
