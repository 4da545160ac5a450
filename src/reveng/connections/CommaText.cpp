#include "reveng/connections/CommaText.h"

#include "model/common/Cp1250.h"

namespace zentaro::reveng {

namespace {

bool IsSpace(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

bool NeedsQuotes(std::string_view line) {
    for (char c : line) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ToCommaText(const StringList& lines) {
    if (lines.size() == 1 && lines[0].empty()) {
        return "\"\"";
    }
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        if (!NeedsQuotes(lines[i])) {
            text += lines[i];
            continue;
        }
        text += '"';
        for (char c : lines[i]) {
            text += c;
            if (c == '"') {
                text += '"';
            }
        }
        text += '"';
    }
    return text;
}

StringList FromCommaText(std::string_view text) {
    StringList lines;
    size_t pos = 0;
    const auto skipSpaces = [&] {
        while (pos < text.size() && IsSpace(text[pos])) {
            ++pos;
        }
    };
    skipSpaces();
    while (pos < text.size()) {
        std::string item;
        if (text[pos] == '"') {
            ++pos;
            while (pos < text.size()) {
                if (text[pos] == '"') {
                    if (pos + 1 < text.size() && text[pos + 1] == '"') {
                        item += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                item += text[pos++];
            }
        } else {
            while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != ',') {
                item += text[pos++];
            }
        }
        lines.push_back(std::move(item));
        skipSpaces();
        if (pos < text.size() && text[pos] == ',') {
            if (pos + 1 == text.size()) {
                lines.emplace_back();
            }
            ++pos;
            skipSpaces();
        }
    }
    return lines;
}

std::string ValueOfName(const StringList& lines, std::string_view name) {
    for (const std::string& line : lines) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && cp1250::SameText(std::string_view(line).substr(0, equals), name)) {
            return line.substr(equals + 1);
        }
    }
    return {};
}

}  // namespace zentaro::reveng
