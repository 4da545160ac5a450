#include "model/common/SqlCreatedName.h"

#include <vector>

#include "model/common/SqlTokens.h"

namespace zentaro {

namespace {

bool IsKindWord(const SqlToken& token, CreatedKind kind) {
    switch (kind) {
        case CreatedKind::Trigger:
            return IsSqlWord(token, "TRIGGER");
        case CreatedKind::Procedure:
            return IsSqlWord(token, "PROCEDURE") || IsSqlWord(token, "FUNCTION");
        case CreatedKind::View:
            return IsSqlWord(token, "VIEW");
    }
    return false;
}

bool IsName(const SqlToken& token) {
    return token.kind == SqlPart::Word || token.kind == SqlPart::DelimitedName;
}

// The words of a statement that may stand between CREATE and the kind of object: OR REPLACE, OR
// ALTER, TEMP, MATERIALIZED, DEFINER = ..., SQL SECURITY ..., ALGORITHM = ... and the like; a
// parenthesis or a statement's end says the statement makes something else.
bool EndsHead(const SqlToken& token) {
    return IsSqlOther(token, '(') || IsSqlOther(token, ';');
}

}  // namespace

std::string SqlCreatedName(std::string_view text, std::string_view label, CreatedKind kind, const SqlLexicon& lexicon) {
    const std::vector<SqlToken> tokens = SqlTokens(text, lexicon);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!IsSqlWord(tokens[i], "CREATE")) {
            continue;
        }
        size_t at = i + 1;
        while (at < tokens.size() && !IsKindWord(tokens[at], kind) && !EndsHead(tokens[at]) &&
               !IsSqlWord(tokens[at], "CREATE") && !IsSqlWord(tokens[at], "AS")) {
            ++at;
        }
        if (at >= tokens.size() || !IsKindWord(tokens[at], kind)) {
            continue;
        }
        ++at;
        if (at + 2 < tokens.size() && IsSqlWord(tokens[at], "IF") && IsSqlWord(tokens[at + 1], "NOT") &&
            IsSqlWord(tokens[at + 2], "EXISTS")) {
            at += 3;
        }
        if (at >= tokens.size() || (tokens[at].kind == SqlPart::Other && tokens[at].text == "%")) {
            return std::string(label);  // the placeholder
        }
        std::string name;
        while (at < tokens.size() && IsName(tokens[at])) {
            name += tokens[at].text;
            if (at + 2 < tokens.size() && tokens[at + 1].text == "." && IsName(tokens[at + 2])) {
                name += '.';
                at += 2;
                continue;
            }
            break;
        }
        return name.empty() ? std::string(label) : name;
    }
    return std::string(label);
}

}  // namespace zentaro
