#include "project/definitions/SqlQualifiedNames.h"

namespace zentaro {

std::vector<std::string> SqlNameParts(const SqlNames& rules, std::string_view name) {
    const char open = rules.OpenDelimiter();
    const char close = rules.CloseDelimiter();
    std::vector<std::string> parts(1);
    bool inside = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (inside) {
            parts.back() += c;
            if (c == close) {
                if (i + 1 < name.size() && name[i + 1] == close) {
                    parts.back() += name[++i];  // a doubled delimiter inside the part
                } else {
                    inside = false;
                }
            }
        } else if (c == '.') {
            parts.emplace_back();
        } else {
            inside = open != '\0' && c == open && parts.back().empty();
            parts.back() += c;
        }
    }
    for (const std::string& part : parts) {
        if (part.empty()) {
            return {std::string(name)};
        }
    }
    return parts;
}

std::string SqlQualifiedName(const SqlNames& rules, std::string_view name, SqlNames::Kind kind) {
    const std::vector<std::string> parts = SqlNameParts(rules, name);
    if (parts.size() == 1) {
        return rules.Name(name, kind);
    }
    std::string written;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        written += rules.Name(parts[i]) + ".";
    }
    return written + rules.Name(parts.back(), kind);
}

bool IsSqlDelimitedName(const SqlNames& rules, std::string_view name) {
    if (name.empty() || rules.IsPlain(name)) {
        return false;
    }
    try {
        return rules.Name(name) == name;
    } catch (const ESqlName&) {
        return false;
    }
}

std::string SqlOwnerOf(const SqlNames& rules, std::string_view name) {
    const std::vector<std::string> parts = SqlNameParts(rules, name);
    std::string owner;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        owner += (owner.empty() ? "" : ".") + parts[i];
    }
    return owner;
}

}  // namespace zentaro
