#pragma once

#include <cstdint>
#include <string_view>

#include "model/common/Ascii.h"
#include "model/common/HotInline.h"
#include "model/xml/XmlBytes.h"
#include "model/xml/XmlToken.h"

// The scanner's character classes and its reading of an element's plain forms (one text, one CDATA
// section or nothing between plain tags), inline for the readers that meet them on every field.
namespace zentaro::xmlsimple {

struct CharClasses {
    bool blank[256];
    bool nameChar[256];  // letters and digits
};

inline constexpr CharClasses kClasses = [] {
    CharClasses classes{};
    for (int c = 0; c < 256; ++c) {
        classes.blank[c] = c == 9 || c == 10 || c == 13 || c == 32;
        classes.nameChar[c] = IsAsciiLetter(static_cast<char>(c)) || IsAsciiDigit(static_cast<char>(c));
    }
    return classes;
}();

inline bool IsBlank(char c) {
    return kClasses.blank[static_cast<unsigned char>(c)];
}
inline bool IsLetterOrDigit(char c) {
    return kClasses.nameChar[static_cast<unsigned char>(c)];
}

ZENTARO_HOT_INLINE inline const char* SkipBlanksFrom(const char* p, const char* end) {
    // Most runs of blanks are a line's CR LF.
    if (end - p >= 2 && xmlbytes::Load<uint16_t>(p) == ('\r' | '\n' << 8)) {
        p += 2;
    }
    while (p != end && IsBlank(*p)) {
        ++p;
    }
    return p;
}

// At p, the content of the open element name when it is one text, one CDATA section or nothing: that
// content (as a token), and where the close tag should start. nullptr for anything else.
ZENTARO_HOT_INLINE inline const char* SimpleContentEnd(const char* p, const char* const end, std::string_view name,
                                                       XmlToken& content) {
    static constexpr std::string_view kCDataOpening = "<![CDATA[";
    // Most contents start right after the open tag.
    if (p == end) {
        return nullptr;
    }
    if (IsBlank(*p)) {
        p = SkipBlanksFrom(p, end);
        if (p == end) {
            return nullptr;
        }
    }
    if (*p != '<') {
        const char* const open = xmlbytes::Find(p, end, '<');
        if (open == end) {
            return nullptr;
        }
        content = {XmlTokenKind::Text, {}, std::string_view(p, static_cast<size_t>(open - p))};
        return open;
    }
    if (static_cast<size_t>(end - p) >= kCDataOpening.size() && p[1] == '!' &&
        xmlbytes::Same(p, kCDataOpening.data(), kCDataOpening.size())) {
        const std::string_view rest(p + kCDataOpening.size(), static_cast<size_t>(end - p) - kCDataOpening.size());
        const size_t close = rest.starts_with("]]>") ? 0 : rest.find("]]>");
        if (close == std::string_view::npos) {
            return nullptr;
        }
        content = {XmlTokenKind::CData, {}, rest.substr(0, close)};
        return SkipBlanksFrom(rest.data() + close + 3, end);
    }
    content = {XmlTokenKind::Close, name, {}};
    return p;
}

// The same when the element's plain close tag follows before end: where that tag ends.
ZENTARO_HOT_INLINE inline const char* SimpleContent(const char* p, const char* const end, std::string_view name,
                                                    XmlToken& content) {
    p = SimpleContentEnd(p, end, name, content);
    if (p == nullptr) {
        return nullptr;
    }
    // "</" name ">"
    const size_t length = name.size() + 3;
    if (static_cast<size_t>(end - p) < length || p[0] != '<' || p[1] != '/' || p[length - 1] != '>' ||
        !xmlbytes::Same(p + 2, name.data(), name.size())) {
        return nullptr;
    }
    return p + length;
}

}  // namespace zentaro::xmlsimple
