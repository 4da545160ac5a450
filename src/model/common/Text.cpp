/*
 * Trims, searches, converts, splits and joins byte texts, mostly taking views and returning new
 * strings. The strict number readers rest on TryStrToInt and differ in what they do when it
 * refuses a text, while ValInt parses for itself and keeps what it could read. Both replacing
 * routines share FindNoCase, and JoinedText builds on JoinLines, whose CR LF endings either
 * splitter takes apart again. No function keeps changing state between calls. A returned view
 * points into storage the caller owns, so it lasts no longer than that storage.
 */
#include "model/common/Text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include "model/common/Ascii.h"
#include "model/common/ConvertError.h"
#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

// The cast matters where char is signed: bytes above 127 would be negative there and count as
// blanks, so accented letters would be trimmed away.
bool IsBlankChar(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Narrower than IsBlankChar: a zero byte or a vertical tab (11), for one, stops the trimming on
// the right.
bool IsRightBlank(char c) {
    return c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

// Finds needle in haystack from pos without regard to code-page case.
size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t pos) {
    if (needle.size() > haystack.size()) {
        return std::string_view::npos;
    }
    // A pos too near the end for the needle to fit skips the loop and gives npos. An empty needle
    // would match at pos itself, so callers rule it out first.
    for (size_t i = pos; i + needle.size() <= haystack.size(); ++i) {
        if (cp1250::SameText(haystack.substr(i, needle.size()), needle)) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string TrimBlanks(std::string_view s) {
    return std::string(TrimBlanksView(s));
}

std::string_view TrimBlanksView(std::string_view s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && IsBlankChar(s[begin])) {
        ++begin;
    }
    // Stopping at begin keeps the length from going below zero: a text of blanks alone ends as an
    // empty view.
    while (end > begin && IsBlankChar(s[end - 1])) {
        --end;
    }
    return s.substr(begin, end - begin);
}

bool SameTextTrim(std::string_view a, std::string_view b) {
    return cp1250::SameText(TrimBlanksView(a), TrimBlanksView(b));
}

// An empty text counts as blank.
bool IsBlank(std::string_view s) {
    for (char c : s) {
        if (!IsBlankChar(c)) {
            return false;
        }
    }
    return true;
}

std::string TrimRightBlanks(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && IsRightBlank(s[end - 1])) {
        --end;
    }
    return std::string(s.substr(0, end));
}

std::string RepeatStr(std::string_view s, int count) {
    std::string out;
    // Must come before the cast to size_t, which would turn a negative count into an enormous one.
    if (count <= 0) {
        return out;
    }
    out.reserve(s.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out += s;
    }
    return out;
}

std::string Spaces(int count) {
    return count > 0 ? std::string(static_cast<size_t>(count), ' ') : std::string();
}

// Puts n spaces after each CR, so the first line stays as it is: "a\rb" with n = 2 becomes "a\r
// b". A CR at the very end is followed by the spaces too.
std::string IndentLines(std::string_view s, int n) {
    if (n <= 0) {
        return std::string(s);
    }
    const std::string indent = Spaces(n);
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const size_t cr = s.find('\r', pos);
        if (cr == std::string_view::npos) {
            out.append(s.substr(pos));
            break;
        }
        out.append(s.substr(pos, cr + 1 - pos));
        out += indent;
        pos = cr + 1;
    }
    return out;
}

std::string LeftStr(std::string_view s, int n) {
    if (n <= 0) {
        return {};
    }
    // substr clips a length beyond the end, so a large n gives the whole text.
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string RightStr(std::string_view s, int n) {
    if (n <= 0) {
        return {};
    }
    // Without this the start position below would wrap around for an n longer than the text, and
    // substr would throw.
    if (static_cast<size_t>(n) >= s.size()) {
        return std::string(s);
    }
    return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

// The width counts the minus sign: -5 at width 4 pads "5" to three digits and gives "-005". A
// number longer than the width is never cut.
std::string IntToStrZeroPad(int64_t value, int width) {
    const bool negative = value < 0;
    // Through unsigned so the smallest value has a magnitude too.
    const uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    const int padTo = width - (negative ? 1 : 0);
    if (static_cast<int>(digits.size()) < padTo) {
        digits.insert(0, static_cast<size_t>(padTo) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::string BoolToYesNo(bool b) {
    return b ? "Yes" : "No";
}

int BoolToInt(bool b) {
    return b ? 1 : 0;
}

// Leaves value untouched when it returns false, so a caller may set its default beforehand.
bool TryStrToInt(std::string_view s, int32_t& value) {
    size_t pos = 0;
    while (pos < s.size() && IsBlankChar(s[pos])) {
        ++pos;
    }
    size_t end = s.size();
    while (end > pos && IsBlankChar(s[end - 1])) {
        --end;
    }
    bool negative = false;
    if (pos < end && (s[pos] == '-' || s[pos] == '+')) {
        negative = s[pos] == '-';
        ++pos;
    }
    // Refuses an empty or blank text and a sign with nothing after it.
    if (pos == end) {
        return false;
    }
    int64_t magnitude = 0;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    const int64_t limit =
        negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    for (; pos < end; ++pos) {
        if (!IsAsciiDigit(s[pos])) {
            return false;
        }
        magnitude = magnitude * 10 + (s[pos] - '0');
        // Checked after each digit, so magnitude stays near the 32-bit range and the 64-bit
        // arithmetic cannot overflow however long the text is.
        if (magnitude > limit) {
            return false;
        }
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// A text that is not a number and the text "0" both give 0; use TryStrToInt where the difference
// matters.
int32_t StrToIntSafe(std::string_view s) {
    int32_t value = 0;
    return TryStrToInt(s, value) ? value : 0;
}

int32_t StrToInt(std::string_view s) {
    int32_t value = 0;
    if (!TryStrToInt(s, value)) {
        throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    }
    return value;
}

// Reads a leading number and ignores what follows: "12ab" gives 12, and a text without a number
// gives 0. Spaces alone are skipped in front, so a tab before the digits gives 0 as well. A "$" or
// "0x" after the optional sign switches to hexadecimal.
int32_t ValInt(std::string_view s) {
    size_t pos = 0;
    while (pos < s.size() && s[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) {
        negative = s[pos] == '-';
        ++pos;
    }
    bool hex = false;
    if (pos < s.size() && s[pos] == '$') {
        hex = true;
        ++pos;
    } else if (pos + 1 < s.size() && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    // Reading stops before a digit that would overflow: what was read so far is the value.
    int64_t value = 0;
    if (hex) {
        // HexDigitValue gives -1 for any other character, which ends the number. With nine F
        // digits, reading stops after eight and the result is -1.
        for (int digit; pos < s.size() && (digit = HexDigitValue(s[pos])) >= 0; ++pos) {
            if (value * 16 + digit > std::numeric_limits<uint32_t>::max()) {
                break;
            }
            value = value * 16 + digit;
        }
        // Hexadecimal texts give the 32-bit pattern ($FFFFFFFF is -1).
        const auto pattern = static_cast<int32_t>(static_cast<uint32_t>(value));
        // Negated as unsigned, where wrapping is defined: the pattern $80000000 has no positive
        // counterpart in 32 bits and comes out as itself.
        return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(pattern)) : pattern;
    }
    const int64_t limit =
        negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    for (; pos < s.size() && IsAsciiDigit(s[pos]); ++pos) {
        // Tested before the digit is taken: "99999999999" stops after nine digits and gives
        // 999999999, not the largest integer.
        if (value * 10 + (s[pos] - '0') > limit) {
            break;
        }
        value = value * 10 + (s[pos] - '0');
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::string ReplaceTextAll(std::string_view s, std::string_view oldText, std::string_view newText) {
    // An empty oldText would be found at the same position forever, so the loop below would not
    // end.
    if (oldText.empty()) {
        return std::string(s);
    }
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    // The search runs over s, not over the result, so inserted text is not searched again, and
    // matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
    for (size_t hit; (hit = FindNoCase(s, oldText, pos)) != std::string_view::npos; pos = hit + oldText.size()) {
        out.append(s.substr(pos, hit - pos));
        out.append(newText);
    }
    out.append(s.substr(pos));
    return out;
}

// The pairs are applied in turn, each to the result of the one before: with a to b and then b to
// c, "a" ends as "c". Order therefore matters, and an odd last entry is ignored.
std::string ReplaceTextPairs(std::string_view s, const StringList& pairs) {
    std::string out(s);
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        // The search first spares building a new string for a pair that does not occur.
        if (!pairs[i].empty() && FindNoCase(out, pairs[i], 0) != std::string_view::npos) {
            out = ReplaceTextAll(out, pairs[i], pairs[i + 1]);
        }
    }
    return out;
}

// Replaces the list's contents with the trimmed, upper-cased parts, leaving out empty ones: " a;
// ;b" gives "A" and "B". Duplicates stay, in the text's order.
void SplitSemicolonList(std::string_view s, StringList& list) {
    list.clear();
    const std::string trimmed = TrimBlanks(s);
    std::string_view rest = trimmed;
    while (true) {
        const size_t semi = rest.find(';');
        // Without a further semicolon semi is npos, and substr then takes all that is left.
        const std::string part = cp1250::UpperCase(TrimBlanks(rest.substr(0, semi)));
        if (!part.empty()) {
            list.push_back(part);
        }
        if (semi == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(semi + 1);
    }
}

// Drops a leading run of charSet characters and turns each later run into one replacement. With
// the set ", " and a single space as replacement, ", a ,, b," becomes "a b".
std::string SqueezeChars(std::string_view s, std::string_view charSet, std::string_view replacement) {
    auto inSet = [charSet](char c) { return charSet.find(c) != std::string_view::npos; };
    size_t pos = 0;
    while (pos < s.size() && inSet(s[pos])) {
        ++pos;
    }
    std::string out;
    out.reserve(s.size());
    while (pos < s.size()) {
        if (inSet(s[pos])) {
            while (pos < s.size() && inSet(s[pos])) {
                ++pos;
            }
            out += replacement;
        } else {
            out += s[pos++];
        }
    }
    // Works on the result, so the replacement written for a trailing run goes too, as far as its
    // characters belong to charSet.
    while (!out.empty() && inSet(out.back())) {
        out.pop_back();
    }
    return out;
}

bool StringListsEqual(const StringList& a, const StringList& b) {
    return a == b;
}

std::string JoinLines(const StringList& lines) {
    // Sized first: whole model files go through here.
    size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string JoinedText(const StringList& lines) {
    std::string text = JoinLines(lines);
    // The empty test must come first, since back() needs a line. {"a ", "", ""} ends as "a", while
    // {"a", "b "} keeps the blank after b.
    if (lines.empty() || IsBlank(lines.back())) {
        return TrimRightBlanks(text);
    }
    // At least one line was joined here, so the two bytes cut are its closing CR LF.
    text.resize(text.size() - 2);
    return text;
}

bool HasLineBreak(std::string_view text) {
    return text.find('\r') != std::string_view::npos || text.find('\n') != std::string_view::npos;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// The result may view kept, so kept must outlive it and stay unchanged meanwhile. Without a zero
// byte kept is not written at all.
std::string_view WithoutZeroBytes(std::string_view text, std::string& kept) {
    if (text.find('\0') == std::string_view::npos) {
        return text;
    }
    kept.assign(text);
    std::erase(kept, '\0');
    return kept;
}

std::string ShownText(std::string_view text, size_t maxLength) {
    // The limit counts bytes of the source, so escapes and the dots can make the result longer
    // than maxLength.
    const bool cut = text.size() > maxLength;
    std::string shown;
    for (const char c : cut ? text.substr(0, maxLength) : text) {
        switch (c) {
            case '\0':
                shown += "\\0";
                break;
            case '\n':
                shown += "\\n";
                break;
            case '\r':
                shown += "\\r";
                break;
            case '\t':
                shown += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 32 || c == 127) {
                    shown += Format("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                } else {
                    shown += c;
                }
        }
    }
    return cut ? shown + "..." : shown;
}

size_t PlainAsciiPrefix(std::string_view text) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    // Whether a byte of the word (with no high bit set) equals `byte`.
    const auto holds = [](uint64_t word, unsigned char byte) {
        // Multiplying copies the byte into all eight places, so the XOR leaves a zero byte exactly
        // where the word holds it.
        const uint64_t x = word ^ (kOnes * byte);
        // Subtracting one from each byte sets the high bit of a zero byte. A borrow can mark a
        // wrong neighbour only above a real zero, so the yes or no for the whole word stays right.
        return ((x - kOnes) & ~x & kHigh) != 0;
    };
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word = 0;
        // memcpy reads the eight bytes whatever the alignment of the text.
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kHigh) != 0 || holds(word, '\r') || holds(word, '\n')) {
            break;
        }
    }
    // Finds the exact stop inside the word that ended the loop above, or checks the last bytes,
    // fewer than eight.
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || c == '\r' || c == '\n') {
            break;
        }
    }
    return i;
}

StringList SplitLines(std::string_view text) {
    StringList lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // Steps over the LF of a pair, which would otherwise add an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    // Adds a last line that has no break after it; after a final break start equals the size and
    // nothing is added.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

StringList SplitCrLfLines(std::string_view text) {
    StringList lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

std::string FormatV(const char* pattern, va_list args) {
    va_list copy;
    // vsnprintf uses up its argument list, so measuring takes a copy and leaves args for the
    // writing pass.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string out;
    // A formatting error gives a negative size and, like an empty result, returns an empty string.
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        // The extra byte is for the terminating zero, which lands on the string's own terminator.
        std::vsnprintf(out.data(), out.size() + 1, pattern, args);
    }
    return out;
}

std::string Format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::string out = FormatV(pattern, args);
    va_end(args);
    return out;
}

int HexDigitValue(char c) {
    // Looked up: a model file holds a GUID per object.
    static constexpr struct Table {
        int8_t value[256];
    } kDigits = [] {
        Table digits{};
        for (int d = 0; d < 256; ++d) {
            digits.value[d] = static_cast<int8_t>(d >= '0' && d <= '9'   ? d - '0'
                                                  : d >= 'a' && d <= 'f' ? d - 'a' + 10
                                                  : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                                         : -1);
        }
        return digits;
    }();
    // Indexed as unsigned, since a byte above 127 could otherwise give a negative index.
    return kDigits.value[static_cast<unsigned char>(c)];
}

}  // namespace zentaro
