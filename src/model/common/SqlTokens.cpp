/*
 * Turns the part scan into a token vector and offers small tests and "take" steps over it, with
 * which a parser moves an index forward. A failed take leaves the index where it was.
 */
#include "model/common/SqlTokens.h"

#include "model/common/Ascii.h"

namespace zentaro {

std::vector<SqlToken> SqlTokens(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<SqlToken> tokens;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (IsSqlGap(text, part)) {
                return;
            }
            // The token owns a copy of its characters, while from and to still index the text that
            // was scanned.
            tokens.push_back(
                {part.kind, part.from, part.to, std::string(text.substr(part.from, part.to - part.from)), part.closed});
        },
        lexicon);
    return tokens;
}

bool IsSqlWord(const SqlToken& token, std::string_view upperWord) {
    if (token.kind != SqlPart::Word || token.text.size() != upperWord.size()) {
        return false;
    }
    for (size_t i = 0; i < upperWord.size(); ++i) {
        // Only the token's side is raised to upper case, so upperWord must come in capitals;
        // "select" would match nothing.
        if (AsciiUpper(token.text[i]) != upperWord[i]) {
            return false;
        }
    }
    return true;
}

bool TakeSqlWord(const std::vector<SqlToken>& tokens, size_t& at, std::string_view upperWord) {
    if (at < tokens.size() && IsSqlWord(tokens[at], upperWord)) {
        ++at;
        return true;
    }
    return false;
}

bool TakeSqlQualifiedName(const std::vector<SqlToken>& tokens, size_t& at) {
    const size_t from = at;
    // For "a.b c" at moves over a, the dot and b, then stops at index 3 because no dot follows b.
    while (at < tokens.size() && IsSqlName(tokens[at])) {
        ++at;
        if (at >= tokens.size() || !IsSqlOther(tokens[at], '.')) {
            break;
        }
        ++at;
    }
    return at != from;
}

bool IsSqlOther(const SqlToken& token, char c) {
    return token.kind == SqlPart::Other && token.text[0] == c;
}

bool IsSqlName(const SqlToken& token) {
    return (token.kind == SqlPart::Word && (token.text[0] < '0' || token.text[0] > '9')) ||
           token.kind == SqlPart::DelimitedName;
}

}  // namespace zentaro
