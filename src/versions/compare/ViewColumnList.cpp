/*
 * Removes a view's column list when it only repeats the names its query already gives. The text is
 * split into tokens, the header is walked up to the list, and the names of the first SELECT's
 * columns are collected and compared with the list by position. A form the walk does not recognise
 * gives nullopt, so the caller can keep the text as it stands.
 */
#include "versions/compare/ViewColumnList.h"

#include <vector>

#include "model/common/SqlTokens.h"

namespace zentaro {

namespace {

// The name a query's column goes by: its alias, or the last part of a column named alone
// ("o.order_id"); empty for an expression.
std::string ColumnName(const std::vector<SqlToken>& item) {
    const size_t n = item.size();
    if (n >= 3 && IsSqlWord(item[n - 2], "AS") && IsSqlName(item[n - 1])) {
        return item[n - 1].text;
    }
    for (size_t i = 0; i < n; ++i) {
        // Names must stand at even places and dots at odd ones: "o.order_id" passes, while "a + b"
        // stops at the plus. An alias written without AS, as in "o.total t", stops at index 3 and
        // counts as no name.
        if (i % 2 == 0 ? !IsSqlName(item[i]) : !IsSqlOther(item[i], '.')) {
            return {};
        }
    }
    // An odd count rules out an empty item and a trailing dot; a bare NULL reads like a name but
    // is a value.
    return n % 2 == 1 && !IsSqlWord(item[n - 1], "NULL") ? item[n - 1].text : std::string();
}

// A word at the query's own level that ends its list of columns.
bool EndsColumns(const SqlToken& token) {
    for (const char* word : {"FROM", "UNION", "EXCEPT", "INTERSECT", "MINUS", "WHERE", "GROUP", "HAVING", "ORDER",
                             "LIMIT", "OFFSET", "FETCH", "WINDOW", "INTO", "WITH", "SELECT"}) {
        if (IsSqlWord(token, word)) {
            return true;
        }
    }
    return IsSqlOther(token, ';');
}

// The names of the query's columns from `at` (its SELECT), empty where one has none.
std::vector<std::string> QueryColumnNames(const std::vector<SqlToken>& tokens, size_t at) {
    if (at >= tokens.size() || !IsSqlWord(tokens[at], "SELECT")) {
        return {};
    }
    ++at;
    if (at < tokens.size() && (IsSqlWord(tokens[at], "DISTINCT") || IsSqlWord(tokens[at], "ALL"))) {
        ++at;
    }
    std::vector<std::string> names;
    std::vector<SqlToken> item;
    int depth = 0;
    // Runs one step past the last token so that the final column is closed even when no FROM
    // follows.
    for (; at <= tokens.size(); ++at) {
        // End words and commas count only outside brackets, so "coalesce(a, b) AS c" stays one
        // item.
        const bool end = at == tokens.size() || (depth == 0 && EndsColumns(tokens[at]));
        if (end || (depth == 0 && IsSqlOther(tokens[at], ','))) {
            std::string name = ColumnName(item);
            // One unnamed column voids the whole result. The empty test must come first, since an
            // empty item has no front().
            if (name.empty() || IsSqlOther(item.front(), '*')) {
                return {};
            }
            names.push_back(std::move(name));
            item.clear();
            if (end) {
                break;
            }
            continue;
        }
        depth += IsSqlOther(tokens[at], '(') ? 1 : IsSqlOther(tokens[at], ')') ? -1 : 0;
        item.push_back(tokens[at]);
    }
    return names;
}

}  // namespace

std::optional<std::string> WithoutImpliedColumnList(
    std::string_view text, const std::function<bool(std::string_view, std::string_view)>& sameName,
    const SqlLexicon& lexicon) {
    const std::vector<SqlToken> tokens = SqlTokens(text, lexicon);
    size_t at = 0;
    if (tokens.empty() || !IsSqlWord(tokens[at++], "CREATE")) {
        return std::nullopt;
    }
    if (at + 1 < tokens.size() && IsSqlWord(tokens[at], "OR") &&
        (IsSqlWord(tokens[at + 1], "ALTER") || IsSqlWord(tokens[at + 1], "REPLACE"))) {
        at += 2;
    }
    if (at >= tokens.size() || !IsSqlWord(tokens[at++], "VIEW")) {
        return std::nullopt;
    }
    TakeSqlQualifiedName(tokens, at);
    if (at >= tokens.size() || !IsSqlOther(tokens[at], '(')) {
        return std::nullopt;
    }
    const size_t open = at++;
    std::vector<std::string> listed;
    while (at < tokens.size() && IsSqlName(tokens[at])) {
        listed.push_back(tokens[at++].text);
        if (at < tokens.size() && IsSqlOther(tokens[at], ',')) {
            ++at;
        } else {
            break;
        }
    }
    // AS must follow the closing bracket directly; a view with options between them keeps its
    // list.
    if (at >= tokens.size() || !IsSqlOther(tokens[at], ')') || at + 1 >= tokens.size() ||
        !IsSqlWord(tokens[at + 1], "AS")) {
        return std::nullopt;
    }
    const size_t close = at;
    const std::vector<std::string> named = QueryColumnNames(tokens, at + 2);
    // An empty result from the query also fails here. The listed.empty() test is needed for "()",
    // where both counts would be 0 and match.
    if (named.size() != listed.size() || listed.empty()) {
        return std::nullopt;
    }
    // Order matters: the list (id, name) over "SELECT t.id, t.label" renames the second column, so
    // it has to stay.
    for (size_t i = 0; i < listed.size(); ++i) {
        if (!sameName(listed[i], named[i])) {
            return std::nullopt;
        }
    }
    // One blank stands where the list stood.
    return std::string(text.substr(0, tokens[open].from)) + " " + std::string(text.substr(tokens[close].to));
}

}  // namespace zentaro
