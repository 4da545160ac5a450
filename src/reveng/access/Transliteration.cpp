/*
 * Turns UTF-8 into Windows-1250 text, replacing what that code page lacks either by a readable
 * spelling or by an escape. Both ways walk the text with the same decoder and keep each character
 * the code page holds. Only the remaining characters reach the letter tables, the code spelling or
 * the escapes. Bytes that are no UTF-8 become question marks.
 */
#include "reveng/access/Transliteration.h"

#include <array>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro::access {

namespace {

// One code point from `at`; false (one byte consumed) for a sequence that is no UTF-8.
bool NextCodePoint(std::string_view text, size_t& at, char32_t& cp) {
    // The caller must keep `at` inside the text. The cast to unsigned keeps bytes from 0x80 up
    // from turning negative in the comparisons.
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    if (lead < 0x80) {
        cp = lead;
        ++at;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++at;
        return false;
    }
    if (at + length > text.size()) {
        ++at;
        return false;
    }
    // Each following byte adds six bits: C4 8D starts with 4 and becomes 0x10D. A failure skips
    // just the lead byte, so a character after a broken sequence is still read: E2 82 41 gives two
    // failures and then "A".
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest code point allowed for each sequence length, indexed by that length. It rejects
    // overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes require. Surrogates and
    // values above 0x10FFFF are refused as well.
    static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return false;
    }
    at += length;
    return true;
}

// Latin-1 Supplement and Latin Extended-A from U+00C0, each letter without its marks.
constexpr std::array<const char*, 192> kLatin{
    "A", "A", "A",  "A",  "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",  // C0
    "D", "N", "O",  "O",  "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  // E0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
    "A", "a", "A",  "a",  "A", "a", "C",  "c", "C", "c", "C", "c", "C", "c", "D",  "d",  // 100
    "D", "d", "E",  "e",  "E", "e", "E",  "e", "E", "e", "E", "e", "G", "g", "G",  "g",
    "G", "g", "G",  "g",  "H", "h", "H",  "h", "I", "i", "I", "i", "I", "i", "I",  "i",  // 120
    "I", "i", "IJ", "ij", "J", "j", "K",  "k", "k", "L", "l", "L", "l", "L", "l",  "L",
    "l", "L", "l",  "N",  "n", "N", "n",  "N", "n", "n", "N", "n", "O", "o", "O",  "o",  // 140
    "O", "o", "OE", "oe", "R", "r", "R",  "r", "R", "r", "S", "s", "S", "s", "S",  "s",
    "S", "s", "T",  "t",  "T", "t", "T",  "t", "U", "u", "U", "u", "U", "u", "U",  "u",  // 160
    "U", "u", "U",  "u",  "W", "w", "Y",  "y", "Y", "Z", "z", "Z", "z", "Z", "z",  "s",
};

// Cyrillic U+0410 to U+044F.
constexpr std::array<const char*, 64> kCyrillic{
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya",
    "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya",
};

// At least four hexadecimal digits, more when needed: U+65E5 gives "u65E5" and U+1F600 gives
// "u1F600".
std::string CodeSpelling(char32_t cp) {
    return Format("u%04X", static_cast<unsigned>(cp));
}

// The tables are indexed by distance from their first code point: U+00F1 is entry 49 of the Latin
// one, "n". An entry may be empty, and the character then vanishes from the spelling.
std::string Spelling(char32_t cp) {
    if (cp >= 0xC0 && cp < 0xC0 + kLatin.size()) {
        return kLatin[cp - 0xC0];
    }
    if (cp >= 0x410 && cp < 0x410 + kCyrillic.size()) {
        return kCyrillic[cp - 0x410];
    }
    // This letter and its small form lie outside the table's unbroken range.
    if (cp == 0x401) {
        return "Yo";
    }
    if (cp == 0x451) {
        return "yo";
    }
    return CodeSpelling(cp);
}

// The speller is a parameter so that the same walk serves both passes of SpellInCp1250. U+0416
// U+0443 U+043A with Spelling gives "Zhuk" and adds 3 to the count; an invalid byte counts too.
std::string Spelled(std::string_view utf8, size_t& spelled, std::string (*spell)(char32_t)) {
    std::string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        char32_t cp = 0;
        if (!NextCodePoint(utf8, at, cp)) {
            out += '?';
            ++spelled;
            continue;
        }
        bool lossy = false;
        const unsigned char byte = cp1250::FromUnicode(cp, &lossy);
        if (!lossy) {
            out += static_cast<char>(byte);
            continue;
        }
        ++spelled;
        out += spell(cp);
    }
    return out;
}

}  // namespace

std::string SpellInCp1250(std::string_view utf8, size_t& spelled) {
    size_t counted = 0;
    std::string out = Spelled(utf8, counted, &Spelling);
    // U+044C alone spells to nothing, so the second pass returns "u044C". The count starts again
    // because that pass counts the same characters anew.
    if (IsBlank(out) && !utf8.empty()) {
        // Signs that spell to nothing (the hard and the soft sign) would leave no name.
        counted = 0;
        out = Spelled(utf8, counted, &CodeSpelling);
    }
    spelled += counted;
    return out;
}

std::string EscapedOriginal(std::string_view utf8) {
    std::string out;
    size_t at = 0;
    while (at < utf8.size()) {
        char32_t cp = 0;
        if (!NextCodePoint(utf8, at, cp)) {
            out += '?';
            continue;
        }
        bool lossy = false;
        const unsigned char byte = cp1250::FromUnicode(cp, &lossy);
        if (!lossy) {
            out += static_cast<char>(byte);
        } else if (cp <= 0xFFFF) {
            out += Format("\\u%04X", static_cast<unsigned>(cp));
        } else {
            // Eight digits, because these code points do not fit into four: U+1F600 becomes
            // \U0001F600.
            out += Format("\\U%08X", static_cast<unsigned>(cp));
        }
    }
    return out;
}

}  // namespace zentaro::access
