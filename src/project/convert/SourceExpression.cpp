/*
 * Looks at neighbouring tokens of an SQL expression and stops at the first pair that shows a cast
 * or a function call. An expression of fewer than two tokens has neither.
 */
#include "project/convert/SourceExpression.h"

#include <vector>

#include "model/common/SqlTokens.h"

namespace zentaro {

namespace {

// Words a bracket may follow without being called: operators and clauses.
bool OperatorWord(const SqlToken& token) {
    for (const char* op : {"AND", "OR", "NOT", "IN", "IS", "LIKE", "BETWEEN", "CASE", "WHEN", "THEN", "ELSE",
                           "EXISTS", "ANY", "ALL", "SOME", "SELECT", "WHERE"}) {
        if (IsSqlWord(token, op)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool CallsOrCasts(std::string_view expression) {
    const std::vector<SqlToken> tokens = SqlTokens(expression);
    for (size_t i = 1; i < tokens.size(); ++i) {
        const SqlToken& before = tokens[i - 1];
        const SqlToken& token = tokens[i];
        // The two colons must touch: the first ends where the second begins, as in a::int.
        if (IsSqlOther(token, ':') && IsSqlOther(before, ':') && before.to == token.from) {
            return true;
        }
        // So now() counts as a call, while the bracket in x IN (1, 2) does not, IN being an
        // operator word.
        if (IsSqlOther(token, '(') && IsSqlName(before) && !OperatorWord(before)) {
            return true;
        }
    }
    return false;
}

}  // namespace zentaro
