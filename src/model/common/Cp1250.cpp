/*
 * Converts single-byte text to and from UTF-8 and UTF-16, and compares or recases it byte by byte.
 * Outward conversion indexes kHighHalf for bytes from 0x80 up; inward conversion searches its
 * sorted reverse, so both directions follow the one table. UTF-8 input is decoded to code points
 * first, and what cannot be represented becomes '?' while the caller's flag or count records it.
 * Case work reads two 256-entry tables. The reverse and case tables are built on first use and
 * only read afterwards.
 */
#include "model/common/Cp1250.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/common/Ascii.h"

namespace zentaro::cp1250 {

namespace {

// Upper half of the code page; the five bytes the code page leaves undefined map to the C1
// control of the same value so that every byte survives a round trip.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Code point -> byte for the upper half, sorted for binary search.
using ReverseTable = std::array<std::pair<char16_t, unsigned char>, 128>;

// Built once, on the first call; initialisation of a local static is thread-safe.
const ReverseTable& Reverse() {
    static const ReverseTable table = [] {
        ReverseTable t{};
        for (int i = 0; i < 128; ++i) {
            t[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
        }
        // Pairs order by code point first, which is what the lower_bound in FromUnicode needs.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

// Upper/lower pairs among the code page's letters outside ASCII.
constexpr std::pair<unsigned char, unsigned char> kCasePairs[] = {
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
    {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
};

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
};

const CaseTables& Cases() {
    static const CaseTables tables = [] {
        CaseTables c;
        for (int i = 0; i < 256; ++i) {
            // Every byte starts as its own upper and lower form, so digits, signs and 0xDF come
            // back unchanged, and IsLetter can tell paired letters by their two entries differing.
            c.upper[i] = c.lower[i] = static_cast<unsigned char>(i);
        }
        auto pair = [&c](int up, int low) {
            c.upper[low] = static_cast<unsigned char>(up);
            c.lower[up] = static_cast<unsigned char>(low);
        };
        for (int ch = 'A'; ch <= 'Z'; ++ch) {
            pair(ch, ch + 32);
        }
        for (auto [up, low] : kCasePairs) {
            pair(up, low);
        }
        // 0xC0..0xDE pair with 0xE0..0xFE except the multiplication/division signs; 0xDF (sharp s)
        // has no single-byte capital.
        for (int ch = 0xC0; ch <= 0xDE; ++ch) {
            if (ch != 0xD7) {
                pair(ch, ch + 32);
            }
        }
        return c;
    }();
    return tables;
}

// Must agree with AppendUtf8 on the length. Byte 0x80 is U+20AC and takes 3, 0x8A is U+0160 and
// takes 2; no table entry lies above U+FFFF, so 4 never occurs.
size_t Utf8SizeOf(unsigned char byte) {
    const char16_t unit = byte < 0x80 ? byte : kHighHalf[byte - 0x80];
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

// Handles code points up to U+FFFF, which covers all that ToUnicode returns. U+0160 becomes 0xC5
// 0xA0: 0x160 >> 6 is 5, and the low six bits are 0x20.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns false for an invalid sequence
// (overlong, surrogate, out of range, truncated), consuming one byte.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    // The smallest code point that needs the sequence's length; a lower result is an overlong
    // form.
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // A sequence cut off by the end gives up its lead byte alone, so a final 0xE2 0x82 is reported
    // as two invalid bytes.
    if (pos + extra >= text.size()) {
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read afresh: 0xC5
            // 0x41 gives a failure and then 'A'.
            ++pos;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // 0xC0 0x80 decodes to 0, below its min of 0x80, and is refused here.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += extra + 1;
    return true;
}

// Raises *lossy but never lowers it, so one flag can gather losses over a whole text.
unsigned char ToByte(char32_t cp, bool* lossy) {
    bool lost = false;
    const unsigned char b = FromUnicode(cp, &lost);
    if (lost && lossy) {
        *lossy = true;
    }
    return b;
}

}  // namespace

size_t AsciiPrefix(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && static_cast<unsigned char>(text[n]) < 0x80) {
        ++n;
    }
    return n;
}

size_t Utf8Size(std::string_view text) {
    size_t size = 0;
    for (char c : text) {
        size += Utf8SizeOf(static_cast<unsigned char>(c));
    }
    return size;
}

// Stops at the first character that does not fit, even if a later one would: with 3 bytes allowed,
// 'a' followed by byte 0x80 (3 bytes in UTF-8) gives just 'a'. The result is a view into the
// caller's text.
std::string_view Utf8Prefix(std::string_view text, size_t bytes) {
    size_t size = 0;
    size_t n = 0;
    while (n < text.size() && size + Utf8SizeOf(static_cast<unsigned char>(text[n])) <= bytes) {
        size += Utf8SizeOf(static_cast<unsigned char>(text[n]));
        ++n;
    }
    return text.substr(0, n);
}

char16_t ToUnicode(unsigned char byte) {
    return byte < 0x80 ? byte : kHighHalf[byte - 0x80];
}

unsigned char FromUnicode(char32_t codePoint, bool* lossy) {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    const auto& table = Reverse();
    // Without this test the cast would drop the high bits, and U+10160 would pass for U+0160.
    if (codePoint <= 0xFFFF) {
        const auto key = static_cast<char16_t>(codePoint);
        auto it = std::lower_bound(table.begin(), table.end(), key,
                                   [](const auto& entry, char16_t k) { return entry.first < k; });
        if (it != table.end() && it->first == key) {
            return it->second;
        }
    }
    if (lossy) {
        *lossy = true;
    }
    return '?';
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8Of(out, text);
    return out;
}

void AppendUtf8Of(std::string& out, std::string_view text) {
    // The ASCII run is copied in one piece; only the rest goes through the table.
    const size_t ascii = AsciiPrefix(text);
    out.append(text.data(), ascii);
    for (char c : text.substr(ascii)) {
        AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    }
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) {
        out += ToUnicode(static_cast<unsigned char>(c));
    }
    return out;
}

std::string FromUtf8(std::string_view utf8, bool* lossy) {
    size_t replaced = 0;
    std::string out = FromUtf8Counted(utf8, replaced);
    if (lossy && replaced > 0) {
        *lossy = true;
    }
    return out;
}

std::string FromUtf8Counted(std::string_view utf8, size_t& replaced) {
    std::string out;
    // Each output byte uses up at least one input byte, so one reservation is enough.
    out.reserve(utf8.size());
    size_t pos = AsciiPrefix(utf8);
    out.append(utf8.data(), pos);
    while (pos < utf8.size()) {
        char32_t cp = 0;
        // Either of two steps can set lost: a failed decode skips ToByte, and a decoded character
        // that has no byte makes ToByte set it. A '?' already in the input is not counted.
        bool lost = !DecodeUtf8(utf8, pos, cp);
        out += static_cast<char>(lost ? '?' : ToByte(cp, &lost));
        replaced += lost ? 1 : 0;
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16, bool* lossy) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // A valid pair is one character and so gives one '?', with its second half skipped; the
        // next branch gives a lone half its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            ++i;  // a pair outside the BMP: never in the code page
            out += '?';
            if (lossy) {
                *lossy = true;
            }
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += '?';
            if (lossy) {
                *lossy = true;
            }
        } else {
            out += static_cast<char>(ToByte(unit, lossy));
        }
    }
    return out;
}

unsigned char ToUpper(unsigned char byte) {
    return Cases().upper[byte];
}

// Sharp s has no case pair, so its two entries are equal and it needs its own test.
bool IsLetter(unsigned char byte) {
    return Cases().upper[byte] != Cases().lower[byte] || byte == 0xDF;
}

unsigned char ToLower(unsigned char byte) {
    return Cases().lower[byte];
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(ToUpper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(ToLower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The size test comes first because std::equal reads as many bytes of b as a has.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ToUpper(static_cast<unsigned char>(x)) == ToUpper(static_cast<unsigned char>(y));
           });
}

// The order is by byte, not alphabet: 0x8A (U+0160) sorts before 0xC8 (U+010C). When the common
// part is equal the shorter text comes first, and the result is 0 exactly when SameText holds.
int CompareText(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int x = ToUpper(static_cast<unsigned char>(a[i]));
        const int y = ToUpper(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x - y;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
    return out;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
}

// Unlike in SameText, bytes 0x8A and 0x9A differ here.
bool SameTextAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace zentaro::cp1250
