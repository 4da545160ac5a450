/*
 * Reads names out of SQL text by walking its parts and turning plain words and delimited names
 * into keys with SqlNameKey. Both functions build keys the same way, so a made name can be looked
 * up among the names read.
 */
#include "generator/engine/MadeNames.h"

namespace zentaro {

// A name that occurs several times is held once.
std::unordered_set<std::string> NamesReadIn(std::string_view text, const SqlLexicon& lexicon) {
    std::unordered_set<std::string> names;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (part.kind == SqlPart::Word || part.kind == SqlPart::DelimitedName) {
                names.insert(SqlNameKey(text.substr(part.from, part.to - part.from)));
            }
        },
        lexicon);
    return names;
}

std::string MadeNameKey(std::string_view name, const SqlLexicon& lexicon) {
    std::string key;
    ForEachSqlPart(
        name,
        [&](const SqlPartAt& part) {
            if (part.kind == SqlPart::Word || part.kind == SqlPart::DelimitedName) {
                // Each name part overwrites the one before, so the last wins: in sales."Order
                // View" the key is first that of sales, then that of "Order View". A text without
                // a name gives an empty key.
                key = SqlNameKey(name.substr(part.from, part.to - part.from));
            }
        },
        lexicon);
    return key;
}

}  // namespace zentaro
