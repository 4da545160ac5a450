#include "model/xml/XmlEscape.h"

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

std::string XmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendXmlEscaped(out, s);
    return out;
}

namespace {

// A reference for what a text must not hold raw at i: the readers drop the blanks a text starts
// with, and a lone CR or LF would not come back as it was. rawPair is set for a CR LF past the
// start, which goes in as it is.
const char* TextReference(std::string_view s, size_t i, bool leading, bool& rawPair) {
    rawPair = false;
    switch (s[i]) {
        case '\r':
            rawPair = !leading && i + 1 < s.size() && s[i + 1] == '\n';
            return rawPair ? nullptr : "&#13;";
        case '\n':
            return "&#10;";
        case ' ':
            return leading ? "&#32;" : nullptr;
        case '\t':
            return leading ? "&#9;" : nullptr;
        default:
            return nullptr;
    }
}

void AppendEscaped(std::string& out, std::string_view s, bool quotes, bool text) {
    size_t run = 0;
    bool leading = text;
    for (size_t i = 0; i < s.size(); ++i) {
        const char* entity = nullptr;
        bool rawPair = false;
        switch (s[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = quotes ? "&quot;" : nullptr;
                break;
            case '\r':
            case '\n':
            case ' ':
            case '\t':
                entity = text ? TextReference(s, i, leading, rawPair) : nullptr;
                break;
            default:
                break;
        }
        leading = leading && entity != nullptr && s[i] != '&' && s[i] != '<' && s[i] != '>';
        if (rawPair) {
            ++i;
        }
        if (entity == nullptr) {
            continue;
        }
        out.append(s.data() + run, i - run);
        out += entity;
        run = i + 1;
    }
    out.append(s.data() + run, s.size() - run);
}

// The character of a reference "&#N;" or "&#xH;" at the start of s when it names an ASCII
// character other than zero, with length set to the reference's; 0 else.
char AsciiReference(std::string_view s, size_t& length) {
    if (s.size() < 4 || s[1] != '#') {
        return 0;
    }
    const bool hex = s[2] == 'x' || s[2] == 'X';
    int value = 0;
    size_t i = hex ? 3 : 2;
    const size_t digits = i;
    for (; i < s.size() && i < digits + 7 && s[i] != ';'; ++i) {
        const int digit = hex ? HexDigitValue(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        if (digit < 0) {
            return 0;
        }
        value = value * (hex ? 16 : 10) + digit;
    }
    if (i == digits || i >= s.size() || s[i] != ';' || value <= 0 || value > 127) {
        return 0;
    }
    length = i + 1;
    return static_cast<char>(value);
}

}  // namespace

void AppendXmlEscaped(std::string& out, std::string_view s, bool quotes) {
    AppendEscaped(out, s, quotes, false);
}

void AppendXmlTextEscaped(std::string& out, std::string_view s) {
    AppendEscaped(out, s, false, true);
}

std::string XmlUnescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendXmlUnescaped(out, s);
    return out;
}

bool AppendXmlUnescaped(std::string& out, std::string_view s) {
    bool lineBreak = false;
    struct Entity {
        std::string_view name;
        char value;
    };
    static constexpr Entity kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'},
    };
    for (size_t i = 0; i < s.size();) {
        const size_t amp = s.find('&', i);
        out.append(s.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
        if (amp == std::string_view::npos) {
            break;
        }
        i = amp;
        bool replaced = false;
        for (const auto& e : kEntities) {
            if (cp1250::SameTextAscii(s.substr(i, e.name.size()), e.name)) {
                out += e.value;
                i += e.name.size();
                replaced = true;
                break;
            }
        }
        if (replaced) {
            continue;
        }
        size_t length = 1;
        const char c = AsciiReference(s.substr(i), length);
        lineBreak = lineBreak || c == '\r' || c == '\n';
        out += c != 0 ? c : s[i];
        i += length;
    }
    return lineBreak;
}

StringList XmlEscapedLines(std::string_view escaped) {
    StringList lines;
    std::string line;
    // A CR LF from references stands at the start of a list written with references.
    const auto takeCrLfLines = [&] {
        for (size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n")) {
            lines.push_back(line.substr(0, at));
            line.erase(0, at + 2);
        }
    };
    ScanLineBreaks(
        escaped, [](char) { return false; }, [&](std::string_view part) { AppendXmlUnescaped(line, part); },
        [](char) {},
        [&] {
            takeCrLfLines();
            lines.push_back(std::move(line));
            line.clear();
        });
    takeCrLfLines();
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace zentaro
