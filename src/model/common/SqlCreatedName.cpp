#include "model/common/SqlCreatedName.h"

#include <vector>

#include "model/common/Ascii.h"

namespace zentaro {

namespace {

struct Token {
    SqlPart kind;
    std::string_view text;
};

// The text's parts without blanks and comments.
std::vector<Token> Tokens(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<Token> tokens;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (!IsSqlGap(text, part)) {
                tokens.push_back({part.kind, text.substr(part.from, part.to - part.from)});
            }
        },
        lexicon);
    return tokens;
}

// A key word in any ASCII letter case.
bool IsWord(const Token& token, std::string_view word) {
    if (token.kind != SqlPart::Word || token.text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (AsciiUpper(token.text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

bool IsKindWord(const Token& token, CreatedKind kind) {
    switch (kind) {
        case CreatedKind::Trigger:
            return IsWord(token, "TRIGGER");
        case CreatedKind::Procedure:
            return IsWord(token, "PROCEDURE") || IsWord(token, "FUNCTION");
        case CreatedKind::View:
            return IsWord(token, "VIEW");
    }
    return false;
}

bool IsName(const Token& token) {
    return token.kind == SqlPart::Word || token.kind == SqlPart::DelimitedName;
}

// The words of a statement that may stand between CREATE and the kind of object: OR REPLACE, OR
// ALTER, TEMP, MATERIALIZED, DEFINER = ..., SQL SECURITY ..., ALGORITHM = ... and the like; a
// parenthesis or a statement's end says the statement makes something else.
bool EndsHead(const Token& token) {
    return token.kind == SqlPart::Other && (token.text == "(" || token.text == ";");
}

}  // namespace

std::string SqlCreatedName(std::string_view text, std::string_view label, CreatedKind kind, const SqlLexicon& lexicon) {
    const std::vector<Token> tokens = Tokens(text, lexicon);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!IsWord(tokens[i], "CREATE")) {
            continue;
        }
        size_t at = i + 1;
        while (at < tokens.size() && !IsKindWord(tokens[at], kind) && !EndsHead(tokens[at]) &&
               !IsWord(tokens[at], "CREATE") && !IsWord(tokens[at], "AS")) {
            ++at;
        }
        if (at >= tokens.size() || !IsKindWord(tokens[at], kind)) {
            continue;
        }
        ++at;
        if (at + 2 < tokens.size() && IsWord(tokens[at], "IF") && IsWord(tokens[at + 1], "NOT") &&
            IsWord(tokens[at + 2], "EXISTS")) {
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
