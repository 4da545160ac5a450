#include "project/convert/SourceExpression.h"

namespace zentaro {

namespace {

bool NamePart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '$' ||
           u >= 0x80;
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
        } else if (c == '(' && i > 0 && NamePart(expression[i - 1])) {
            return true;
        }
    }
    return false;
}

}  // namespace zentaro
