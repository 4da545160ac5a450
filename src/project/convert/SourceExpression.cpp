#include "project/convert/SourceExpression.h"

#include <strings.h>

namespace zentaro {

namespace {

bool NamePart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '$' ||
           u >= 0x80;
}

// The word that ends just before `end`, past blanks: "nextval" in "nextval (".
std::string_view WordBefore(std::string_view text, size_t end) {
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\n' || text[end - 1] == '\r')) {
        --end;
    }
    size_t start = end;
    while (start > 0 && NamePart(text[start - 1])) {
        --start;
    }
    return text.substr(start, end - start);
}

// Words a bracket may follow without being called: operators and clauses.
bool OperatorWord(std::string_view word) {
    for (const char* op : {"AND", "OR", "NOT", "IN", "IS", "LIKE", "BETWEEN", "CASE", "WHEN", "THEN", "ELSE",
                           "EXISTS", "ANY", "ALL", "SOME", "SELECT", "WHERE"}) {
        if (word.size() == std::char_traits<char>::length(op) && strncasecmp(word.data(), op, word.size()) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool CallsOrCasts(std::string_view expression) {
    char quote = 0;
    for (size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;  // a doubled quote closes and opens again
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ':' && i + 1 < expression.size() && expression[i + 1] == ':') {
            return true;
        } else if (c == '(') {
            const std::string_view word = WordBefore(expression, i);
            if (!word.empty() && !(word.front() >= '0' && word.front() <= '9') && !OperatorWord(word)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace zentaro
