/*
 * Splits a text into SQL parts and rewrites the quotes in each closed '...' literal, passing the
 * other parts through as they are.
 */
#include "versions/compare/QuotesAlike.h"

namespace zentaro {

std::string LiteralWithQuotesAlike(std::string_view literal) {
    if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') {
        return std::string(literal);
    }
    std::string out = "'";
    for (size_t i = 1; i + 1 < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 2 < literal.size()) {
            const char next = literal[++i];
            out += next == '\'' ? "''" : next == '"' ? "\"" : std::string{'\\', next};
        } else {
            out += literal[i];
        }
    }
    return out + "'";
}

std::string WithQuotesAlike(std::string_view text, const SqlLexicon& lexicon) {
    std::string out;
    out.reserve(text.size());
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& at) {
            const std::string_view part = text.substr(at.from, at.to - at.from);
            out += at.kind == SqlPart::Literal && at.closed ? LiteralWithQuotesAlike(part) : std::string(part);
        },
        lexicon);
    return out;
}

}  // namespace zentaro
