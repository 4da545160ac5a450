#include "generator/job/ScriptLetterCase.h"

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters that continue a name: "$" too, as in some systems' names (v$session).
bool IsNameChar(char c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// The end (one past the closing character) of a quoted part that starts at `open` and closes with
// `close`, the closing character doubled standing for itself; backslash escapes when asked for.
// The text's size when it never closes.
size_t QuotedEnd(std::string_view text, size_t open, char close, bool backslash) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (backslash && text[i] == '\\') {
            ++i;
        } else if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                ++i;
            } else {
                return i + 1;
            }
        }
    }
    return text.size();
}

// The tag of a dollar quote starting at `at` ("$$" or "$name$"), empty when none starts there.
std::string_view DollarTag(std::string_view text, size_t at) {
    size_t i = at + 1;
    if (i < text.size() && (IsAsciiLetter(text[i]) || text[i] == '_')) {
        while (i < text.size() && (IsAsciiLetter(text[i]) || IsDigit(text[i]) || text[i] == '_')) {
            ++i;
        }
    }
    if (i < text.size() && text[i] == '$') {
        return text.substr(at, i + 1 - at);
    }
    return {};
}

}  // namespace

std::string ApplyNameCase(std::string_view text, int32_t nameCase) {
    std::string out(text);
    if (nameCase != 1 && nameCase != 2) {
        return out;
    }
    const auto convert = [&out, nameCase](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const auto byte = static_cast<unsigned char>(out[i]);
            out[i] = static_cast<char>(nameCase == 1 ? cp1250::ToUpper(byte) : cp1250::ToLower(byte));
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool afterName = i > 0 && IsNameChar(text[i - 1]);
        size_t end = i + 1;
        bool keep = false;
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            end = text.find_first_of("\r\n", i);
            end = end == std::string_view::npos ? text.size() : end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            end = text.find("*/", i + 2);
            end = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '\'') {
            // E'...' reads backslash escapes; the E before it is a word of its own.
            const bool escapes =
                i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e') && !(i > 1 && IsNameChar(text[i - 2]));
            end = QuotedEnd(text, i, '\'', escapes);
            keep = true;
        } else if (c == '"' || c == '`') {
            end = QuotedEnd(text, i, c, false);
            keep = true;
        } else if (c == '[') {
            end = QuotedEnd(text, i, ']', false);
            keep = true;
        } else if (c == '$' && !afterName) {
            const std::string_view tag = DollarTag(text, i);
            if (!tag.empty()) {
                const size_t close = text.find(tag, i + tag.size());
                end = close == std::string_view::npos ? text.size() : close + tag.size();
                keep = true;
            }
        }
        if (!keep) {
            convert(i, end);
        }
        i = end;
    }
    return out;
}

}  // namespace zentaro
