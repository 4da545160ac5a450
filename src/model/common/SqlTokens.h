#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// A text's parts (ForEachSqlPart) without its blanks and comments: text[from, to) of that kind.
struct SqlToken {
    SqlPart kind;
    size_t from;
    size_t to;
    std::string text;
    bool closed = true;  // false for a quote or a comment the text ends inside (SqlPartAt)
};

std::vector<SqlToken> SqlTokens(std::string_view text, const SqlLexicon& lexicon = {});

// Whether the token is this word, ASCII letter case not counting.
bool IsSqlWord(const SqlToken& token, std::string_view upperWord);

// Whether tokens[at] is this word; if so, at moves past it.
bool TakeSqlWord(const std::vector<SqlToken>& tokens, size_t& at, std::string_view upperWord);

// Moves at past a name with its qualifiers (a.b.c); whether it took any name.
bool TakeSqlQualifiedName(const std::vector<SqlToken>& tokens, size_t& at);

// Whether the token is this one character other than a word, a quote or a comment.
bool IsSqlOther(const SqlToken& token, char c);

// Whether the token can be a name: a word not starting with a digit, or a delimited name.
bool IsSqlName(const SqlToken& token);

}  // namespace zentaro
