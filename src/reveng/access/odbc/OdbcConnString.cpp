#include "reveng/access/odbc/OdbcConnString.h"

#include <algorithm>

#include "model/common/Text.h"

namespace zentaro::access {

std::string OdbcAttribute(std::string_view key, std::string_view value) {
    std::string text(key);
    text += '=';
    if (value.find_first_of(";{} ") == std::string_view::npos) {
        return text.append(value);
    }
    text += '{';
    for (char c : value) {
        text += c;
        if (c == '}') {
            text += '}';
        }
    }
    return text + '}';
}

std::vector<OdbcConnAttribute> ParseOdbcConnString(std::string_view text) {
    std::vector<OdbcConnAttribute> attributes;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = at;
        const size_t equals = text.find('=', at);
        const size_t semicolon = text.find(';', at);
        OdbcConnAttribute attribute;
        if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
            at = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
            attribute.value = std::string(
                text.substr(start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start));
            attribute.written = std::string(text.substr(start, at - start));
            attributes.push_back(std::move(attribute));
            continue;
        }
        attribute.key = TrimBlanks(text.substr(start, equals - start));
        at = equals + 1;
        size_t brace = at;
        while (brace < text.size() && (text[brace] == ' ' || text[brace] == '\t')) {
            ++brace;
        }
        if (brace < text.size() && text[brace] == '{') {
            bool closed = false;
            for (at = brace + 1; at < text.size(); ++at) {
                if (text[at] != '}') {
                    attribute.value += text[at];
                } else if (at + 1 < text.size() && text[at + 1] == '}') {
                    attribute.value += '}';
                    ++at;
                } else {
                    ++at;
                    closed = true;
                    break;
                }
            }
            if (closed) {
                // Whatever stands between the brace and the separator still belongs to this part.
                const size_t end = text.find(';', at);
                at = end == std::string_view::npos ? text.size() : end + 1;
            }
        } else {
            const size_t end = text.find(';', at);
            attribute.value = std::string(text.substr(at, end == std::string_view::npos ? end : end - at));
            at = end == std::string_view::npos ? text.size() : end + 1;
        }
        attribute.written = std::string(text.substr(start, at - start));
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

bool IsPasswordAttribute(std::string_view key) {
    return SameTextTrim(key, "PWD") || SameTextTrim(key, "Password");
}

std::string WithoutPasswordAttributes(std::string_view text, std::vector<TakenPassword>* taken) {
    std::string kept;
    bool removed = false;
    for (const OdbcConnAttribute& attribute : ParseOdbcConnString(text)) {
        if (!IsPasswordAttribute(attribute.key)) {
            kept += attribute.written;
            continue;
        }
        removed = true;
        if (taken == nullptr) {
            continue;
        }
        taken->push_back({SameTextTrim(attribute.key, "PWD") ? "PWD" : "Password", attribute.value});
    }
    if (removed) {
        while (!kept.empty() && (kept.back() == ';' || kept.back() == ' ')) {
            kept.pop_back();
        }
    }
    return kept;
}

}  // namespace zentaro::access
