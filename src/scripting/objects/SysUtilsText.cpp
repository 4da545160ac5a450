/*
 * String helpers for scripts, each a function of its arguments alone with no shared state.
 * Positions count from 1, and out-of-range or unreadable input gives a defined result instead of
 * an exception.
 */
#include "scripting/objects/SysUtilsText.h"

#include <algorithm>
#include <cctype>

#include "model/common/Text.h"

namespace zentaro::sysutils {

namespace {

// The cast makes bytes from 0x80 up count as large values; with a signed char they would be
// negative and pass as blanks.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

// An index below 1 counts as 1 without shortening the count: Copy("abc", 0, 2) gives "ab".
std::string Copy(std::string_view s, int32_t index, int32_t count) {
    const int64_t from = std::max<int64_t>(index, 1) - 1;
    if (from >= static_cast<int64_t>(s.size()) || count <= 0) {
        return {};
    }
    return std::string(s.substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

// Unlike Copy, an index below 1 is not moved: Delete("abc", 0, 2) returns "abc" unchanged.
std::string Delete(std::string_view s, int32_t index, int32_t count) {
    if (index < 1 || index > static_cast<int64_t>(s.size()) || count <= 0) {
        return std::string(s);
    }
    std::string out(s);
    out.erase(static_cast<size_t>(index - 1), static_cast<size_t>(count));
    return out;
}

std::string Insert(std::string_view part, std::string_view s, int32_t index) {
    // The index is clamped to 1 through length + 1, so index 9 in "abc" appends.
    const size_t at = static_cast<size_t>(std::clamp<int64_t>(index, 1, static_cast<int64_t>(s.size()) + 1) - 1);
    std::string out(s);
    out.insert(at, part);
    return out;
}

std::string TrimLeft(std::string_view s) {
    const auto first = std::find_if_not(s.begin(), s.end(), IsBlank);
    return std::string(first, s.end());
}

std::string TrimRight(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1])) {
        --end;
    }
    return std::string(s.substr(0, end));
}

// Leading spaces are skipped, but any other stray character, even a trailing space, makes the
// result 0.
int32_t StrToInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) {
        return 0;
    }
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const int digit =
            base == 16 ? HexDigitValue(s[i]) : (std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : -1);
        if (digit < 0) {
            return 0;
        }
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Testing on each digit keeps the 64-bit value from overflowing on long input.
        if (value > 0xFFFFFFFFull) {
            return 0;
        }
    }
    if (base == 16) {
        // Hexadecimal is read as a 32-bit pattern, so "$FFFFFFFF" gives -1. The negation is done
        // unsigned because negating INT32_MIN would overflow.
        const auto bits = static_cast<int32_t>(static_cast<uint32_t>(value));
        return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
    }
    const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    // The range is tested after the sign is applied: "-2147483648" is accepted, while "2147483648"
    // gives 0.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) {
        return 0;
    }
    return static_cast<int32_t>(signedValue);
}

// Only blank text and exactly "0" are false; "00" and "false" are true.
bool UserVarToBool(std::string_view s) {
    const std::string_view trimmed = TrimBlanksView(s);
    return !trimmed.empty() && trimmed != "0";
}

std::string TxtToHtml(std::string_view s) {
    // The ampersand must go first, or the "&lt;" made below would turn into "&amp;lt;".
    std::string out = ReplaceTextAll(s, "&", "&amp;");
    out = ReplaceTextAll(out, "<", "&lt;");
    out = ReplaceTextAll(out, ">", "&gt;");
    return ReplaceTextAll(out, "\"", "&quot;");
}

// Each character is replaced singly, so a CR LF pair leaves two spaces and the length stays the
// same.
std::string RemoveCRLF(std::string_view s) {
    std::string out(s);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

}  // namespace zentaro::sysutils
