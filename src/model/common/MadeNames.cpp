/*
 * Collects the names a piece of SQL mentions, each with the name before its dot as owner.
 * QualifiedNamesReadIn does the lexing pass; NamesReadIn drops owners and duplicates, and
 * MadeNameKey keeps just the last name. MayName compares two such results.
 */
#include "model/common/MadeNames.h"

namespace zentaro {

std::unordered_set<std::string> NamesReadIn(std::string_view text, const SqlLexicon& lexicon) {
    std::unordered_set<std::string> names;
    for (NameRead& read : QualifiedNamesReadIn(text, lexicon)) {
        names.insert(std::move(read.name));
    }
    return names;
}

std::string MadeNameKey(std::string_view name, const SqlLexicon& lexicon) {
    const std::vector<NameRead> parts = QualifiedNamesReadIn(name, lexicon);
    return parts.empty() ? std::string() : parts.back().name;
}

std::vector<NameRead> QualifiedNamesReadIn(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<NameRead> names;
    bool afterName = false;  // the last part that is no gap is a name
    bool afterDot = false;   // ... is a "." after a name
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            // Both flags survive a gap, so a . b reads like a.b.
            if (IsSqlGap(text, part)) {
                return;
            }
            if (part.kind == SqlPart::Word || part.kind == SqlPart::DelimitedName) {
                // For a.b.c the owners are empty, a and b: only the name directly before counts.
                std::string owner = afterDot && !names.empty() ? names.back().name : std::string();
                names.push_back({std::move(owner), SqlNameKey(text.substr(part.from, part.to - part.from))});
                afterName = true;
                afterDot = false;
                return;
            }
            // A dot that follows no name leaves the next name without an owner.
            afterDot = afterName && part.kind == SqlPart::Other && text[part.from] == '.';
            afterName = false;
        },
        lexicon);
    return names;
}

bool MayName(const NameRead& read, const NameRead& made) {
    // An empty owner on either side matches any owner.
    return read.name == made.name && (read.owner.empty() || made.owner.empty() || read.owner == made.owner);
}

}  // namespace zentaro
