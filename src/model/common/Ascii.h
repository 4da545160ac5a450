#pragma once

namespace zentaro {

// Letters and digits of ASCII alone: SQL's plain names and the template language take no others,
// whatever the code page or the locale says.
constexpr bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

constexpr bool IsAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}

constexpr bool IsAsciiLetter(char c) {
    return IsAsciiUpper(c) || IsAsciiLower(c);
}

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The case of ASCII letters alone, whatever the locale: every other byte, those above 127 among
// them, stays as it is.
constexpr char AsciiUpper(char c) {
    return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c) {
    return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace zentaro
