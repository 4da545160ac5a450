/*
 * Reduces a CREATE FUNCTION or CREATE PROCEDURE statement to a key, so that two spellings of one
 * routine can be compared as plain strings. RoutineKey walks the tokens once with a shared index:
 * the head and name, the arguments, the return type, then the clauses in whatever order they come.
 * Words are put in upper case and tokens joined by single spaces, which makes layout irrelevant,
 * while BodyOf takes the quotes off the body. A clause the walk does not know ends in nullopt, not
 * in a partial key.
 */
#include "versions/compare/RoutineText.h"

#include <algorithm>
#include <vector>

#include "model/common/Cp1250.h"
#include "model/common/SqlTokens.h"

namespace zentaro {

namespace {

// The words that open a clause after the argument list and the return type.
bool OpensClause(const SqlToken& token) {
    for (const char* word :
         {"LANGUAGE", "AS", "IMMUTABLE", "STABLE", "VOLATILE", "STRICT", "CALLED", "RETURNS", "SECURITY", "EXTERNAL",
          "PARALLEL", "COST", "ROWS", "SUPPORT", "SET", "WINDOW", "LEAKPROOF", "NOT", "TRANSFORM"}) {
        if (IsSqlWord(token, word)) {
            return true;
        }
    }
    return false;
}

// A token as it counts: a word in upper case, anything else as written.
std::string Canonical(const SqlToken& token) {
    return token.kind == SqlPart::Word ? cp1250::UpperCase(token.text) : token.text;
}

// The inside of a quoted body; nullopt for another token or a quote left open.
std::optional<std::string> BodyOf(const SqlToken& token) {
    if (!token.closed) {
        return std::nullopt;
    }
    if (token.kind == SqlPart::DollarQuoted) {
        // The opening tag runs to the second '$' and the closing one is as long: in $fn$x$fn$ open
        // is 3 and tag 4, so of 9 characters 9 - 8 = 1 is left, the x. A text too short for both
        // tags is refused.
        const size_t open = token.text.find('$', 1);
        const size_t tag = open + 1;
        if (open == std::string::npos || token.text.size() < 2 * tag) {
            return std::nullopt;
        }
        return token.text.substr(tag, token.text.size() - 2 * tag);
    }
    if (token.kind == SqlPart::Literal && token.text.size() >= 2 && token.text.front() == '\'') {
        std::string body;
        for (size_t i = 1; i + 1 < token.text.size(); ++i) {
            body += token.text[i];
            if (token.text[i] == '\'') {
                ++i;  // a doubled quote
            }
        }
        return body;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RoutineKey(std::string_view statement,
                                      const std::function<std::string(std::string_view)>& nameKey,
                                      const SqlLexicon& lexicon) {
    const std::vector<SqlToken> tokens = SqlTokens(statement, lexicon);
    size_t at = 0;
    const auto word = [&](const char* w) { return TakeSqlWord(tokens, at, w); };
    if (!word("CREATE")) {
        return std::nullopt;
    }
    // OR must be followed by REPLACE. Neither goes into the key, so both forms of CREATE give the
    // same one.
    if (word("OR") && !word("REPLACE")) {
        return std::nullopt;
    }
    std::string key;
    if (word("FUNCTION")) {
        key = "FUNCTION";
    } else if (word("PROCEDURE")) {
        key = "PROCEDURE";
    } else {
        return std::nullopt;
    }
    const size_t nameFrom = at;
    if (!TakeSqlQualifiedName(tokens, at) || at >= tokens.size() || !IsSqlOther(tokens[at], '(')) {
        return std::nullopt;
    }
    key += "\n" + nameKey(statement.substr(tokens[nameFrom].from, tokens[at - 1].to - tokens[nameFrom].from)) + "\n(";
    // The arguments, each without the mode every argument has unless told.
    int depth = 0;
    // IN is dropped only as the first word of an argument. A comma inside brackets starts none:
    // (IN a integer, b numeric(10,2)) has two arguments, since the second comma stands at depth 1.
    bool argumentStarts = true;
    for (++at; at < tokens.size(); ++at) {
        const SqlToken& token = tokens[at];
        if (depth == 0 && IsSqlOther(token, ')')) {
            break;
        }
        depth += IsSqlOther(token, '(') ? 1 : IsSqlOther(token, ')') ? -1 : 0;
        if (!(argumentStarts && IsSqlWord(token, "IN"))) {
            key += " " + Canonical(token);
        }
        argumentStarts = depth == 0 && IsSqlOther(token, ',');
    }
    if (at >= tokens.size()) {
        return std::nullopt;
    }
    ++at;
    key += " )\n";
    if (key.rfind("FUNCTION", 0) == 0 && word("RETURNS")) {
        depth = 0;
        // A clause word inside brackets does not end the return type, so TABLE (rows integer) is
        // read whole.
        for (; at < tokens.size() && (depth > 0 || !OpensClause(tokens[at])); ++at) {
            depth += IsSqlOther(tokens[at], '(') ? 1 : IsSqlOther(tokens[at], ')') ? -1 : 0;
            key += " " + Canonical(tokens[at]);
        }
    }
    std::string language;
    std::optional<std::string> body;
    std::vector<std::string> clauses;
    while (at < tokens.size()) {
        if (word("LANGUAGE")) {
            if (at >= tokens.size() || !IsSqlName(tokens[at]) || !language.empty()) {
                return std::nullopt;
            }
            language = cp1250::UpperCase(tokens[at++].text);
        } else if (word("AS")) {
            if (at >= tokens.size() || body.has_value() || !(body = BodyOf(tokens[at++]))) {
                return std::nullopt;
            }
            if (at < tokens.size() && IsSqlOther(tokens[at], ',')) {
                return std::nullopt;  // an object file and its symbol
            }
        } else if (word("EXTERNAL")) {
            // a word of the standard's form, no clause of its own
        } else if (OpensClause(tokens[at])) {
            std::string clause = Canonical(tokens[at++]);
            // NOT takes the next word with it, as LEAKPROOF alone would open a clause and end this
            // one.
            if (clause == "NOT" && at < tokens.size()) {
                clause += " " + Canonical(tokens[at++]);
            }
            for (depth = 0; at < tokens.size() && (depth > 0 || !OpensClause(tokens[at])); ++at) {
                depth += IsSqlOther(tokens[at], '(') ? 1 : IsSqlOther(tokens[at], ')') ? -1 : 0;
                clause += " " + Canonical(tokens[at]);
            }
            // Two spellings of the same behaviour on null arguments, brought to one.
            clauses.push_back(clause == "RETURNS NULL ON NULL INPUT" ? "STRICT" : clause);
        } else {
            return std::nullopt;
        }
    }
    if (!body.has_value() || language.empty()) {
        return std::nullopt;
    }
    // The assumed cost depends on the language, which may come after COST, so defaults are removed
    // only once all clauses are read: COST 100 is dropped for SQL but kept for C.
    const bool compiled = language == "C" || language == "INTERNAL";
    std::erase_if(clauses, [compiled](const std::string& clause) {
        return clause == "VOLATILE" || clause == "CALLED ON NULL INPUT" || clause == "SECURITY INVOKER" ||
               clause == "NOT LEAKPROOF" || clause == "PARALLEL UNSAFE" || clause == "ROWS 1000" ||
               clause == (compiled ? "COST 1" : "COST 100");
    });
    // Sorting makes the order in which the clauses were written irrelevant.
    std::sort(clauses.begin(), clauses.end());
    key += "\nLANGUAGE " + language;
    for (const std::string& clause : clauses) {
        key += "\n" + clause;
    }
    return key + "\nAS\n" + *body;
}

}  // namespace zentaro
