#include "project/definitions/SqlQualifiedNames.h"

#include <utility>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

// The parts of an SQL text without the blanks between them; each name as its stored key.
std::vector<std::string> StoredParts(const SqlNames& rules, std::string_view text) {
    std::vector<std::string> parts;
    bool afterDot = false;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& at) {
            const std::string_view part = text.substr(at.from, at.to - at.from);
            if (at.kind == SqlPart::Other && static_cast<unsigned char>(part[0]) <= ' ') {
                return;
            }
            // A word after a dot is a name, a key word too (t.user, t.key).
            const bool qualified =
                std::exchange(afterDot, at.kind == SqlPart::Other && part == ".") && (part[0] < '0' || part[0] > '9');
            if (at.kind == SqlPart::Word && !rules.IsPlain(part)) {
                if (qualified) {
                    // Folded as a bare name (t.USER is t."user" on PostgreSQL), keyed as that name delimited.
                    const std::string folded = rules.FoldedWord(part);
                    parts.push_back(rules.FoldsNames() ? folded : cp1250::UpperCase(folded));
                } else {
                    // A key word (or a number) is read without letter case and never names what a
                    // delimited name spelled like it names ("user" is a column, user the current user).
                    parts.push_back("\x02" + cp1250::UpperAscii(part));
                }
            } else if (at.kind == SqlPart::Word ||
                       (at.kind == SqlPart::DelimitedName && IsSqlDelimitedName(rules, part))) {
                parts.push_back(StoredNameKey(rules, part));
            } else {
                // Quotes the database does not read as a name's (a string in double quotes on
                // MariaDB) keep what they hold as written.
                parts.push_back(std::string(part));
            }
        },
        SqlNames::LexiconOf(rules.GetStyle()));
    return parts;
}

}  // namespace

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

std::string StoredNameKey(const SqlNames& rules, std::string_view name, SqlNames::Kind kind) {
    const std::vector<std::string> parts = SqlNameParts(rules, TrimBlanksView(name));
    std::string key;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string stored;
        bool caseCounts = rules.FoldsNames();
        try {
            stored = rules.StoredName(parts[i], i + 1 == parts.size() ? kind : SqlNames::Kind::Object);
        } catch (const ESqlName&) {
            stored = parts[i];
            caseCounts = false;
        }
        if (!caseCounts) {
            for (char& c : stored) {
                c = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(c)));
            }
        }
        // No name holds a control character, so none stands for the dot between parts.
        key += (i > 0 ? "\x01" : "") + stored;
    }
    return key;
}

bool SameSqlName(const SqlNames& rules, std::string_view a, std::string_view b, SqlNames::Kind kind) {
    return StoredNameKey(rules, a, kind) == StoredNameKey(rules, b, kind);
}

bool SameSqlText(const SqlNames& rules, std::string_view a, std::string_view b) {
    return a == b || StoredParts(rules, a) == StoredParts(rules, b);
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
