#pragma once

namespace zentaro {

// Letters and digits of ASCII alone: SQL's plain names and the template language take no others,
// whatever the code page or the locale says.
constexpr bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace zentaro
