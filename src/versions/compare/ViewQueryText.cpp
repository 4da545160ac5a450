#include "versions/compare/ViewQueryText.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "model/common/Ascii.h"
#include "model/common/SqlTokens.h"
#include "versions/compare/QuotesAlike.h"

namespace zentaro {

namespace {

// A token as it counts: word (ASCII upper case, for key words) and key (how it compares).
struct Tok {
    SqlPart kind;
    std::string word;
    std::string key;
};

using Toks = std::vector<Tok>;

class Form {
public:
    Form(const std::function<std::string(std::string_view)>& nameKey, ViewQueryDialect dialect,
         const ViewTableColumns& columnsOf)
        : nameKey_(nameKey), columnsOf_(columnsOf), dialect_(dialect) {}

    Tok Word(std::string_view upper) const { return {SqlPart::Word, std::string(upper), nameKey_(upper)}; }
    static Tok Op(char c) { return {SqlPart::Other, {}, std::string(1, c)}; }

    Tok Of(const SqlToken& token) const {
        if (token.kind == SqlPart::Word) {
            std::string upper = token.text;
            for (char& c : upper) {
                c = AsciiUpper(c);
            }
            const bool number = token.text[0] >= '0' && token.text[0] <= '9';
            // A bare word's letter case never counts, a key word's neither.
            return {SqlPart::Word, upper, number ? upper : nameKey_(upper)};
        }
        if (token.kind == SqlPart::DelimitedName) {
            return {token.kind, {}, nameKey_(token.text)};
        }
        if (token.kind == SqlPart::Literal && dialect_ == ViewQueryDialect::MySQL) {
            return {token.kind, {}, LiteralWithQuotesAlike(token.text)};
        }
        return {token.kind, {}, token.text};
    }

    // columns: the view's column list, which names the first branch's columns; set to nullptr where
    // the query's columns are not as many.
    std::string Query(Toks t, const std::vector<std::string>*& columns) const {
        Stars(t);
        Comparisons(t);
        if (dialect_ == ViewQueryDialect::PostgreSQL) {
            Casts(t);
            TypeNames(t);
            DropCasts(t);
            LikeOperators(t);
            InLists(t);
            Betweens(t);
        } else if (dialect_ == ViewQueryDialect::MySQL) {
            Synonyms(t);
        }
        PlainJoins(t);
        DropBrackets(t);
        Scopes(t, columns);
        std::string out;
        for (const Tok& tok : t) {
            if (tok.word != "AS") {
                out += (out.empty() ? "" : " ") + tok.key;
            }
        }
        return out;
    }

private:
    static bool Is(const Toks& t, size_t i, std::string_view upper) {
        return i < t.size() && t[i].kind == SqlPart::Word && t[i].word == upper;
    }
    static bool IsOp(const Toks& t, size_t i, char c) {
        return i < t.size() && t[i].kind == SqlPart::Other && t[i].key.size() == 1 && t[i].key[0] == c;
    }
    static bool IsNumber(const Tok& tok) {
        return tok.kind == SqlPart::Word && tok.word[0] >= '0' && tok.word[0] <= '9';
    }
    static bool IsName(const Tok& tok) {
        return (tok.kind == SqlPart::Word && !IsNumber(tok)) || tok.kind == SqlPart::DelimitedName;
    }
    // The index of the bracket closing the one at `open`; t.size() where none does.
    static size_t Closing(const Toks& t, size_t open) {
        int depth = 0;
        for (size_t i = open; i < t.size(); ++i) {
            depth += IsOp(t, i, '(') ? 1 : IsOp(t, i, ')') ? -1 : 0;
            if (depth == 0) {
                return i;
            }
        }
        return t.size();
    }
    static bool OpensQuery(const Toks& t, size_t i) {
        return Is(t, i, "SELECT") || Is(t, i, "WITH") || Is(t, i, "VALUES");
    }

    // Words after which a FROM, ON or WHERE part has ended.
    static bool EndsPart(const Toks& t, size_t i) {
        if (i >= t.size() || IsOp(t, i, ')') || IsOp(t, i, ',') || IsOp(t, i, ';')) {
            return true;
        }
        for (const char* w :
             {"JOIN", "LEFT", "RIGHT", "FULL", "NATURAL", "STRAIGHT_JOIN", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT",
              "OFFSET", "FETCH", "UNION", "INTERSECT", "EXCEPT", "MINUS", "WINDOW", "WITH"}) {
            if (Is(t, i, w)) {
                return true;
            }
        }
        return false;
    }

    // The FROM of the SELECT at `select`, at its own bracket depth; t.size() where it has none.
    static size_t FromOf(const Toks& t, size_t select) {
        int depth = 0;
        for (size_t i = select + 1; i < t.size(); ++i) {
            depth += IsOp(t, i, '(') ? 1 : IsOp(t, i, ')') ? -1 : 0;
            if (depth < 0 || (depth == 0 && (Is(t, i, "UNION") || Is(t, i, "INTERSECT") || Is(t, i, "EXCEPT") ||
                                             Is(t, i, "MINUS") || IsOp(t, i, ';')))) {
                return t.size();
            }
            if (depth == 0 && Is(t, i, "FROM")) {
                return i;
            }
        }
        return t.size();
    }

    // "*" and "t.*" of a SELECT from one table as the table's columns, as both servers list them
    // when they keep the view; as written where the table's columns are not known.
    void Stars(Toks& t) const {
        if (!columnsOf_) {
            return;
        }
        struct Star {
            size_t from;  // its first token
            size_t to;    // one past its last
            std::vector<std::string> columns;
        };
        std::vector<Star> stars;
        for (size_t i = 0; i < t.size(); ++i) {
            const size_t from = Is(t, i, "SELECT") ? FromOf(t, i) : t.size();
            if (from + 1 >= t.size() || !IsName(t[from + 1])) {
                continue;
            }
            // One table, with or without an alias, and nothing joined to it.
            const std::string& table = t[from + 1].key;
            std::string alias = table;
            size_t after = from + 2;
            if (Is(t, after, "AS") && after + 1 < t.size() && IsName(t[after + 1])) {
                alias = t[after + 1].key;
                after += 2;
            } else if (after < t.size() && IsName(t[after]) && !EndsPart(t, after)) {
                alias = t[after].key;
                after += 1;
            }
            if (!EndsPart(t, after) || IsOp(t, after, ',') || Is(t, after, "JOIN") || Is(t, after, "LEFT") ||
                Is(t, after, "RIGHT") || Is(t, after, "FULL") || Is(t, after, "NATURAL") ||
                Is(t, after, "STRAIGHT_JOIN") || IsOp(t, after, '.')) {
                continue;
            }
            int depth = 0;
            for (size_t k = i + 1; k < from; ++k) {
                depth += IsOp(t, k, '(') ? 1 : IsOp(t, k, ')') ? -1 : 0;
                const bool itemStarts =
                    Is(t, k - 1, "SELECT") || Is(t, k - 1, "DISTINCT") || Is(t, k - 1, "ALL") || IsOp(t, k - 1, ',');
                if (depth != 0 || !itemStarts) {
                    continue;
                }
                const bool qualified = IsName(t[k]) && IsOp(t, k + 1, '.') && IsOp(t, k + 2, '*') &&
                                       (t[k].key == table || t[k].key == alias);
                const size_t end = k + (qualified ? 3 : 1);
                if ((qualified || IsOp(t, k, '*')) && (end == from || IsOp(t, end, ','))) {
                    std::vector<std::string> columns = columnsOf_(table);
                    if (!columns.empty()) {
                        stars.push_back({k, end, std::move(columns)});
                    }
                }
            }
        }
        std::sort(stars.begin(), stars.end(), [](const Star& a, const Star& b) { return a.from < b.from; });
        for (auto star = stars.rbegin(); star != stars.rend(); ++star) {
            Toks listed;
            for (const std::string& column : star->columns) {
                if (!listed.empty()) {
                    listed.push_back(Op(','));
                }
                listed.push_back({SqlPart::DelimitedName, {}, column});
            }
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(star->from),
                    t.begin() + static_cast<std::ptrdiff_t>(star->to));
            t.insert(t.begin() + static_cast<std::ptrdiff_t>(star->from), listed.begin(), listed.end());
        }
    }

    // "!=" as "<>", and "x IN (y)" of one value as "x = y" (NOT IN as "<>"), as both servers write them.
    static void Comparisons(Toks& t) {
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (IsOp(t, i, '!') && IsOp(t, i + 1, '=')) {
                out.push_back(Op('<'));
                out.push_back(Op('>'));
                ++i;
                continue;
            }
            const bool negative = IsOp(t, i + 2, '-') && IsNumber(t[std::min(i + 3, t.size() - 1)]);
            const size_t close = i + (negative ? 4 : 3);
            if (Is(t, i, "IN") && IsOp(t, i + 1, '(') && IsOp(t, close, ')') && close - i - 2 == (negative ? 2 : 1) &&
                (negative || t[i + 2].kind == SqlPart::Literal || IsNumber(t[i + 2]) ||
                 (IsName(t[i + 2]) && !OpensQuery(t, i + 2)))) {
                const bool negated = !out.empty() && out.back().kind == SqlPart::Word && out.back().word == "NOT";
                if (negated) {
                    out.pop_back();
                    out.push_back(Op('<'));
                    out.push_back(Op('>'));
                } else {
                    out.push_back(Op('='));
                }
                out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(i + 2),
                           t.begin() + static_cast<std::ptrdiff_t>(close));
                i = close;
                continue;
            }
            out.push_back(t[i]);
        }
        t = std::move(out);
    }

    // Whether the tokens are one value PostgreSQL casts without brackets: a name (names joined by
    // dots), a literal, a number, a call, a bracket round them all, or a cast of one of these.
    static bool OneValue(const Toks& t) {
        if (t.size() == 1) {
            return true;
        }
        if (t.empty()) {
            return false;
        }
        if (IsOp(t, 0, '(') && Closing(t, 0) == t.size() - 1) {
            return true;
        }
        int depth = 0;
        for (size_t i = 0; i + 1 < t.size(); ++i) {  // a cast of one value is one
            depth += IsOp(t, i, '(') ? 1 : IsOp(t, i, ')') ? -1 : 0;
            if (depth == 0 && i > 0 && IsOp(t, i, ':') && IsOp(t, i + 1, ':')) {
                return OneValue(Toks(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(i)));
            }
        }
        if (IsName(t[0]) && IsOp(t, 1, '(') && Closing(t, 1) == t.size() - 1) {
            return true;
        }
        for (size_t i = 0; i < t.size(); ++i) {
            if (i % 2 == 0 ? !IsName(t[i]) : !IsOp(t, i, '.')) {
                return false;
            }
        }
        return t.size() % 2 == 1;
    }

    // CAST(x AS type) as PostgreSQL writes it: x::type, x in brackets unless it is one value.
    void Casts(Toks& t) const {
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (!Is(t, i, "CAST") || !IsOp(t, i + 1, '(')) {
                out.push_back(t[i]);
                continue;
            }
            const size_t close = Closing(t, i + 1);
            size_t as = close;
            int depth = 0;
            for (size_t j = i + 2; j < close && as == close; ++j) {
                depth += IsOp(t, j, '(') ? 1 : IsOp(t, j, ')') ? -1 : 0;
                as = depth == 0 && Is(t, j, "AS") ? j : close;
            }
            if (as >= close || as == i + 2 || as + 1 == close) {
                out.push_back(t[i]);
                continue;
            }
            Toks value(t.begin() + static_cast<std::ptrdiff_t>(i + 2), t.begin() + static_cast<std::ptrdiff_t>(as));
            Casts(value);
            const bool bare = OneValue(value);
            if (!bare) {
                out.push_back(Op('('));
            }
            out.insert(out.end(), value.begin(), value.end());
            if (!bare) {
                out.push_back(Op(')'));
            }
            out.push_back(Op(':'));
            out.push_back(Op(':'));
            out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(as + 1),
                       t.begin() + static_cast<std::ptrdiff_t>(close));
            i = close;
        }
        t = std::move(out);
    }

    // The type a cast names, by the name PostgreSQL gives it: int as integer, varchar as character
    // varying, timestamp as timestamp without time zone.
    void TypeNames(Toks& t) const {
        static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
            {"INT", "INTEGER"},
            {"INT4", "INTEGER"},
            {"INT8", "BIGINT"},
            {"INT2", "SMALLINT"},
            {"DECIMAL", "NUMERIC"},
            {"FLOAT8", "DOUBLE PRECISION"},
            {"FLOAT4", "REAL"},
            {"BOOL", "BOOLEAN"},
            {"VARCHAR", "CHARACTER VARYING"},
            {"CHAR", "CHARACTER"},
            {"TIMESTAMPTZ", "TIMESTAMP WITH TIME ZONE"},
            {"TIMETZ", "TIME WITH TIME ZONE"}};
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            out.push_back(t[i]);
            if (!(IsOp(t, i, ':') && IsOp(t, i + 1, ':')) || i + 2 >= t.size()) {
                continue;
            }
            out.push_back(t[++i]);
            const size_t type = i + 1;
            std::string_view named;
            for (const auto& [written, name] : kNames) {
                if (Is(t, type, written)) {
                    named = name;
                }
            }
            if (Is(t, type, "FLOAT") && !IsOp(t, type + 1, '(')) {
                named = "DOUBLE PRECISION";
            }
            if (!named.empty()) {
                for (size_t from = 0; from < named.size();) {
                    const size_t blank = std::min(named.find(' ', from), named.size());
                    out.push_back(Word(named.substr(from, blank - from)));
                    from = blank + 1;
                }
                i = type;
                continue;
            }
            if (Is(t, type, "TIMESTAMP") || Is(t, type, "TIME")) {
                // Its precision, then the zone PostgreSQL names.
                const size_t end = IsOp(t, type + 1, '(') ? Closing(t, type + 1) + 1 : type + 1;
                if (end <= t.size() && !Is(t, end, "WITH") && !Is(t, end, "WITHOUT")) {
                    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(type),
                               t.begin() + static_cast<std::ptrdiff_t>(end));
                    for (const char* word : {"WITHOUT", "TIME", "ZONE"}) {
                        out.push_back(Word(word));
                    }
                    i = end - 1;
                }
            }
        }
        t = std::move(out);
    }

    // Whether the cast of the number literal that ends out (the type at t[type], the cast's end at
    // end) gives what the literal gave without it: a whole number to an integer type, a decimal one
    // to numeric, or a whole number to numeric but as a dividend (1::numeric / 3 is no integer division).
    static bool CastKeepsValue(const Toks& out, const Toks& t, size_t type, size_t end) {
        const bool whole = out.back().word.find_first_not_of("0123456789") == std::string::npos &&
                           !(out.size() > 1 && IsOp(out, out.size() - 2, '.'));
        if (!Is(t, type, "NUMERIC")) {
            return whole;
        }
        return !whole || !(IsOp(t, end, '/') || IsOp(t, end, '%'));
    }

    // The text casts PostgreSQL writes where an operator or function takes text, and the casts of
    // number literals to the type the context wants ('-1'::integer for -1).
    void DropCasts(Toks& t) const {
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (!(IsOp(t, i, ':') && IsOp(t, i + 1, ':')) || out.empty()) {
                out.push_back(t[i]);
                continue;
            }
            size_t end = i + 3;
            bool text = false;
            bool numeric = false;
            if (Is(t, i + 2, "TEXT") || Is(t, i + 2, "VARCHAR") || Is(t, i + 2, "BPCHAR")) {
                text = true;
            } else if (Is(t, i + 2, "CHARACTER") && Is(t, i + 3, "VARYING")) {
                text = true;
                end = i + 4;
            } else if (Is(t, i + 2, "NUMERIC") || Is(t, i + 2, "INTEGER") || Is(t, i + 2, "BIGINT") ||
                       Is(t, i + 2, "SMALLINT")) {
                numeric = true;
            }
            const bool ofArray = IsOp(out, out.size() - 1, ']') && IsOp(t, end, '[') && IsOp(t, end + 1, ']');
            if (ofArray && text) {
                i = end + 1;  // an array of texts cast to the type it has
                continue;
            }
            if (IsOp(t, end, '(') || IsOp(t, end, '[') || (IsOp(t, end, ':') && IsOp(t, end + 1, ':'))) {
                text = numeric = false;  // a type of its own length, an array, a second cast
            }
            const Tok& before = out.back();
            const bool literal = before.kind == SqlPart::Literal;
            std::string number;
            // PostgreSQL quotes a negative number: '-1'::integer, '-1.5'::numeric.
            if (literal && before.key.size() > 3 && before.key[0] == '\'' && before.key[1] == '-') {
                number = before.key.substr(2, before.key.size() - 3);
                const bool decimal = number.find('.') != std::string::npos;
                if (number.find_first_not_of("0123456789.") != std::string::npos ||
                    decimal != Is(t, i + 2, "NUMERIC")) {
                    number.clear();
                }
            }
            if (text && (literal || IsName(before))) {
                i = end - 1;
            } else if (numeric && IsNumber(before) && CastKeepsValue(out, t, i + 2, end)) {
                i = end - 1;
            } else if (numeric && !number.empty()) {
                out.pop_back();
                out.push_back(Op('-'));
                for (const SqlToken& part : SqlTokens(number)) {
                    out.push_back(Of(part));
                }
                i = end - 1;
            } else {
                out.push_back(t[i]);
            }
        }
        t = std::move(out);
    }

    // ~~ and !~~ (with * without letter case) are the operators PostgreSQL writes for LIKE.
    void LikeOperators(Toks& t) const {
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            const bool negated = IsOp(t, i, '!') && IsOp(t, i + 1, '~') && IsOp(t, i + 2, '~');
            if (negated || (IsOp(t, i, '~') && IsOp(t, i + 1, '~'))) {
                const size_t after = i + (negated ? 3 : 2);
                const bool caseless = IsOp(t, after, '*');
                if (negated) {
                    out.push_back(Word("NOT"));
                }
                out.push_back(Word(caseless ? "ILIKE" : "LIKE"));
                i = after - (caseless ? 0 : 1);
            } else {
                out.push_back(t[i]);
            }
        }
        t = std::move(out);
    }

    // "x IN (1, 2)" as PostgreSQL writes it: "x = ANY (ARRAY[1, 2])"; NOT IN as "<> ALL (...)".
    void InLists(Toks& t) const {
        Toks out;
        std::vector<size_t> closers;
        for (size_t i = 0; i < t.size(); ++i) {
            if (!closers.empty() && closers.back() == i) {
                closers.pop_back();
                out.push_back(Op(']'));
            }
            if (Is(t, i, "IN") && IsOp(t, i + 1, '(') && !OpensQuery(t, i + 2) && !IsOp(t, i + 2, ')')) {
                const bool negated = !out.empty() && out.back().kind == SqlPart::Word && out.back().word == "NOT";
                if (negated) {
                    out.pop_back();
                    out.push_back(Op('<'));
                    out.push_back(Op('>'));
                    out.push_back(Word("ALL"));
                } else {
                    out.push_back(Op('='));
                    out.push_back(Word("ANY"));
                }
                out.push_back(Op('('));
                out.push_back(Word("ARRAY"));
                out.push_back(Op('['));
                closers.push_back(Closing(t, i + 1));
                ++i;
            } else {
                out.push_back(t[i]);
            }
        }
        t = std::move(out);
    }

    // The names MariaDB keeps for the functions a query calls by another.
    // Whether `t` ends in a cast's type CHAR or CHAR(n).
    static bool CastToChar(const Toks& t) {
        const size_t n = t.size();
        return (n >= 2 && Is(t, n - 1, "CHAR") && Is(t, n - 2, "AS")) ||
               (n >= 5 && IsOp(t, n - 1, ')') && IsNumber(t[n - 2]) && IsOp(t, n - 3, '(') && Is(t, n - 4, "CHAR") &&
                Is(t, n - 5, "AS"));
    }

    void Synonyms(Toks& t) const {
        // The server limits an EXISTS query to one row.
        std::set<size_t> limitOne;
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (Is(t, i, "EXISTS") && IsOp(t, i + 1, '(')) {
                const size_t close = Closing(t, i + 1);
                if (close < t.size() && close >= 2 && Is(t, close - 2, "LIMIT") && t[close - 1].key == "1") {
                    limitOne.insert(close - 2);
                }
            }
        }
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            const bool call = IsOp(t, i + 1, '(');
            if (call && (Is(t, i, "UPPER") || Is(t, i, "LOWER") || Is(t, i, "LENGTH") || Is(t, i, "NOW") ||
                         Is(t, i, "SUBSTRING"))) {
                out.push_back(Word(Is(t, i, "UPPER")       ? "UCASE"
                                   : Is(t, i, "LOWER")     ? "LCASE"
                                   : Is(t, i, "LENGTH")    ? "OCTET_LENGTH"
                                   : Is(t, i, "SUBSTRING") ? "SUBSTR"
                                                           : "CURRENT_TIMESTAMP"));
            } else if (Is(t, i, "CURRENT_DATE")) {
                out.push_back(Word("CURDATE"));
                out.push_back(Op('('));
                out.push_back(Op(')'));
                i += call && IsOp(t, i + 2, ')') ? 2 : 0;
            } else if (Is(t, i, "COUNT") && IsOp(t, i + 1, '(') && IsOp(t, i + 2, '*') && IsOp(t, i + 3, ')')) {
                out.push_back(t[i]);
                out.push_back(t[i + 1]);
                out.push_back(Word("0"));
                out.back().key = "0";
                i += 2;
            } else if (Is(t, i, "CURRENT_TIMESTAMP") && !call) {
                out.push_back(t[i]);
                out.push_back(Op('('));
                out.push_back(Op(')'));
            } else if (Is(t, i, "TRUE") || Is(t, i, "FALSE")) {
                Tok number = Word(Is(t, i, "TRUE") ? "1" : "0");
                number.key = number.word;
                out.push_back(number);
            } else if (Is(t, i, "LIMIT") && limitOne.count(i) != 0) {
                ++i;
            } else if (Is(t, i, "CHARSET") && i + 1 < t.size() && CastToChar(out)) {
                // The server names the character set a cast to CHAR takes where the text left it out.
                ++i;
            } else {
                out.push_back(t[i]);
            }
        }
        t = std::move(out);
    }

    // INNER JOIN and CROSS JOIN as JOIN, LEFT OUTER JOIN as LEFT JOIN; ASC, the order both servers
    // leave unsaid.
    static void PlainJoins(Toks& t) {
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (Is(t, i, "ASC")) {
                continue;
            }
            if ((Is(t, i, "INNER") || Is(t, i, "CROSS")) && Is(t, i + 1, "JOIN")) {
                continue;
            }
            if (Is(t, i, "OUTER") && i > 0 && (Is(t, i - 1, "LEFT") || Is(t, i - 1, "RIGHT") || Is(t, i - 1, "FULL"))) {
                continue;
            }
            out.push_back(t[i]);
        }
        t = std::move(out);
    }

    // "x BETWEEN a AND b" of a column and two values as PostgreSQL writes it: "x >= a AND x <= b",
    // NOT BETWEEN as "(x < a OR x > b)". A function's name PostgreSQL quotes ("substring"(...)) as
    // the word it is.
    void Betweens(Toks& t) const {
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i].kind == SqlPart::DelimitedName && IsOp(t, i + 1, '(') &&
                t[i].key.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") == std::string::npos) {
                std::string upper = t[i].key;
                for (char& c : upper) {
                    c = AsciiUpper(c);
                }
                out.push_back(Word(upper));
                continue;
            }
            // The column before: name, or names joined by dots.
            const bool negated = !out.empty() && out.back().kind == SqlPart::Word && out.back().word == "NOT";
            size_t from = out.size() - (negated ? 1 : 0);
            while (from > 0 && IsName(out[from - 1]) &&
                   !(out[from - 1].kind == SqlPart::Word &&
                     (out[from - 1].word == "NOT" || out[from - 1].word == "AND" || out[from - 1].word == "OR" ||
                      out[from - 1].word == "WHERE"))) {
                --from;
                if (from > 1 && IsOp(out, from - 1, '.')) {
                    --from;
                } else {
                    break;
                }
            }
            const auto value = [&](size_t at) -> size_t {  // the tokens of a plain value at `at`: 0 for another
                if (IsOp(t, at, '-') && at + 1 < t.size() && IsNumber(t[at + 1])) {
                    return IsOp(t, at + 2, '.') && at + 3 < t.size() && IsNumber(t[at + 3]) ? 4 : 2;
                }
                if (at < t.size() && IsNumber(t[at])) {
                    return IsOp(t, at + 1, '.') && at + 2 < t.size() && IsNumber(t[at + 2]) ? 3 : 1;
                }
                return at < t.size() && t[at].kind == SqlPart::Literal ? 1 : 0;
            };
            const size_t low = Is(t, i, "BETWEEN") ? value(i + 1) : 0;
            const size_t high = low > 0 && Is(t, i + 1 + low, "AND") ? value(i + 2 + low) : 0;
            const size_t columnEnd = out.size() - (negated ? 1 : 0);
            const size_t next = i + 2 + low + high;
            const bool ends = EndsPart(t, next) || Is(t, next, "AND") || Is(t, next, "OR") || Is(t, next, "THEN");
            // The column stands alone: after a word that opens a condition, a bracket or a comma.
            const bool alone =
                from > 0 && (IsOp(out, from - 1, '(') || IsOp(out, from - 1, ',') || Is(out, from - 1, "WHERE") ||
                             Is(out, from - 1, "AND") || Is(out, from - 1, "OR") || Is(out, from - 1, "NOT") ||
                             Is(out, from - 1, "ON") || Is(out, from - 1, "HAVING") || Is(out, from - 1, "WHEN") ||
                             Is(out, from - 1, "SELECT"));
            if (high == 0 || from == columnEnd || !ends || !alone) {
                out.push_back(t[i]);
                continue;
            }
            const Toks column(out.begin() + static_cast<std::ptrdiff_t>(from),
                              out.begin() + static_cast<std::ptrdiff_t>(columnEnd));
            out.resize(from);
            const auto compare = [&](const char* op, size_t at, size_t n) {
                out.insert(out.end(), column.begin(), column.end());
                for (const char* c = op; *c != '\0'; ++c) {
                    out.push_back(Op(*c));
                }
                out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(at),
                           t.begin() + static_cast<std::ptrdiff_t>(at + n));
            };
            if (negated) {
                out.push_back(Op('('));
            }
            compare(negated ? "<" : ">=", i + 1, low);
            out.push_back(Word(negated ? "OR" : "AND"));
            compare(negated ? ">" : "<=", i + 2 + low, high);
            if (negated) {
                out.push_back(Op(')'));
            }
            i += 1 + low + high;
        }
        t = std::move(out);
    }

    // Whether the tokens between open and close hold that word outside brackets.
    static bool Holds(const Toks& t, size_t open, size_t close, std::string_view word) {
        int depth = 0;
        for (size_t i = open + 1; i < close; ++i) {
            depth += IsOp(t, i, '(') ? 1 : IsOp(t, i, ')') ? -1 : 0;
            if (depth == 0 && Is(t, i, word)) {
                return true;
            }
        }
        return false;
    }

    // "!=" is "<>" by then (Comparisons); a lone "!" is MariaDB's NOT of the value after it. The last
    // character of another operator (PostgreSQL's ->, #>, @>) is none.
    static bool IsComparison(const Toks& t, size_t i) {
        if (!IsOp(t, i, '<') && !IsOp(t, i, '>') && !IsOp(t, i, '=')) {
            return false;
        }
        const bool afterOperator = i > 0 && t[i - 1].kind == SqlPart::Other && t[i - 1].key.size() == 1 &&
                                   std::string_view("<>!()").find(t[i - 1].key[0]) == std::string_view::npos &&
                                   static_cast<unsigned char>(t[i - 1].key[0]) > ' ' && t[i - 1].key[0] != ',';
        const bool beforeOperator = i + 1 < t.size() && t[i + 1].kind == SqlPart::Other && t[i + 1].key.size() == 1 &&
                                    std::string_view("<>=(),").find(t[i + 1].key[0]) == std::string_view::npos &&
                                    static_cast<unsigned char>(t[i + 1].key[0]) > ' ';
        return !afterOperator && !beforeOperator;
    }

    // Whether the tokens between open and close hold no more than one value's arithmetic: no
    // comparison, AND, OR, NOT, IS, LIKE, BETWEEN or IN outside brackets, nor | or & (MariaDB's || and
    // && are OR and AND).
    static bool HoldsArithmetic(const Toks& t, size_t open, size_t close) {
        int depth = 0;
        for (size_t i = open + 1; i < close; ++i) {
            depth += IsOp(t, i, '(') ? 1 : IsOp(t, i, ')') ? -1 : 0;
            if (depth != 0) {
                continue;
            }
            if (IsComparison(t, i) || IsOp(t, i, ',') || IsOp(t, i, '|') || IsOp(t, i, '&')) {
                return false;
            }
            for (const char* w : {"AND", "OR", "NOT", "IS", "LIKE", "ILIKE", "BETWEEN", "IN", "ESCAPE", "COLLATE"}) {
                if (Is(t, i, w)) {
                    return false;
                }
            }
        }
        return close > open + 1;
    }

    // Brackets that change nothing: round a whole FROM (a group of joins read left to right), ON,
    // WHERE or HAVING part, round one term of an AND/OR chain, round an AND chain in an AND/OR chain
    // and round an OR chain in an OR chain; round one side of a comparison that is arithmetic only,
    // which binds before it (PostgreSQL gives a < b + 1 back as a < (b + 1)).
    static void DropBrackets(Toks& t) {
        for (size_t i = 1; i < t.size(); ++i) {
            if (!IsOp(t, i, '(') || OpensQuery(t, i + 1)) {
                continue;
            }
            if (IsComparison(t, i - 1) || IsOp(t, i - 1, '(') || Is(t, i - 1, "AND") || Is(t, i - 1, "OR") ||
                Is(t, i - 1, "WHERE")) {
                const size_t close = Closing(t, i);
                const bool afterComparison = IsComparison(t, i - 1);
                const bool ends = EndsPart(t, close + 1) || Is(t, close + 1, "AND") || Is(t, close + 1, "OR");
                if (close < t.size() && HoldsArithmetic(t, i, close) &&
                    ((afterComparison && ends) || (!afterComparison && IsComparison(t, close + 1)))) {
                    t.erase(t.begin() + static_cast<std::ptrdiff_t>(close));
                    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
                    --i;
                    continue;
                }
            }
            const bool afterPart =
                Is(t, i - 1, "FROM") || Is(t, i - 1, "ON") || Is(t, i - 1, "WHERE") || Is(t, i - 1, "HAVING");
            const bool afterTerm = afterPart || Is(t, i - 1, "AND") || Is(t, i - 1, "OR") || Is(t, i - 1, "NOT");
            const size_t close = Closing(t, i);
            if (!afterTerm || close >= t.size()) {
                continue;
            }
            const bool whole = afterPart && EndsPart(t, close + 1);
            const bool ors = Holds(t, i, close, "OR");
            const bool ands = Holds(t, i, close, "AND");
            const bool beforeOr = EndsPart(t, close + 1) || Is(t, close + 1, "OR");
            const bool beforeTerm = beforeOr || Is(t, close + 1, "AND");
            const bool term = ors    ? (afterPart || Is(t, i - 1, "OR")) && beforeOr
                              : ands ? !Is(t, i - 1, "NOT") && beforeTerm
                                     : beforeTerm;
            if (whole || term) {
                t.erase(t.begin() + static_cast<std::ptrdiff_t>(close));
                t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
                --i;  // a bracket right inside this one now stands where it stood
            }
        }
    }

    struct Scope {
        size_t select;               // its SELECT
        size_t depth;                // the bracket depth of its own clauses
        bool laterBranch = false;    // after UNION, INTERSECT or EXCEPT
        std::vector<size_t> tokens;  // the tokens that are its own, in order
    };

    // Each SELECT's own tokens (those of a query nested in it are the nested one's): the qualifier
    // of its only table dropped, its columns' aliases where they name the column itself or where a
    // later branch of a UNION names them (the first branch names the columns), FROM's commas as JOIN.
    void Scopes(Toks& t, const std::vector<std::string>*& columns) const {
        std::vector<Scope> scopes;
        std::vector<size_t> open;  // indices into scopes, innermost last
        size_t depth = 0;
        bool branch = false;
        for (size_t i = 0; i < t.size(); ++i) {
            if (IsOp(t, i, '(')) {
                ++depth;
            } else if (IsOp(t, i, ')')) {
                depth = depth > 0 ? depth - 1 : 0;
                while (!open.empty() && scopes[open.back()].depth > depth) {
                    open.pop_back();
                }
            }
            if (Is(t, i, "SELECT")) {
                if (!open.empty() && scopes[open.back()].depth == depth) {
                    open.pop_back();
                }
                scopes.push_back({i, depth, branch, {}});
                open.push_back(scopes.size() - 1);
                branch = false;
            } else if (Is(t, i, "UNION") || Is(t, i, "INTERSECT") || Is(t, i, "EXCEPT") || Is(t, i, "MINUS")) {
                branch = true;
            }
            if (!open.empty()) {
                scopes[open.back()].tokens.push_back(i);
            }
        }
        std::vector<bool> gone(t.size(), false);
        std::vector<std::string> named(t.size());  // a column's name after its expression's last token
        bool first = true;
        for (const Scope& scope : scopes) {
            const bool view = first && scope.depth == 0;
            first = first && !view;
            if (!OneScope(t, scope, view ? columns : nullptr, gone, named) && view) {
                columns = nullptr;
            }
        }
        if (first) {
            columns = nullptr;
        }
        Toks out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (!gone[i]) {
                out.push_back(t[i]);
            }
            if (!named[i].empty()) {
                out.push_back({SqlPart::Word, {}, named[i]});
            }
        }
        t = std::move(out);
    }

    // Whether the scope's columns took the names given (none given: true).
    bool OneScope(Toks& t, const Scope& scope, const std::vector<std::string>* columns, std::vector<bool>& gone,
                  std::vector<std::string>& named) const {
        // The scope's own tokens at its own depth, as positions into scope.tokens.
        std::vector<size_t> level;
        {
            size_t depth = scope.depth;
            for (const size_t i : scope.tokens) {
                if (IsOp(t, i, ')')) {
                    --depth;
                }
                if (depth == scope.depth) {
                    level.push_back(i);
                }
                if (IsOp(t, i, '(')) {
                    ++depth;
                }
            }
        }
        size_t from = t.size();
        size_t fromEnd = t.size();
        size_t tables = 0;
        std::string only;
        for (size_t k = 0; k < level.size(); ++k) {
            const size_t i = level[k];
            if (from == t.size()) {
                if (Is(t, i, "FROM")) {
                    from = i;
                }
                continue;
            }
            if (fromEnd != t.size()) {
                break;
            }
            if (i != from + 1 && EndsPart(t, i) && !Is(t, i, "JOIN") && !Is(t, i, "LEFT") && !Is(t, i, "RIGHT") &&
                !Is(t, i, "FULL") && !Is(t, i, "NATURAL") && !Is(t, i, "STRAIGHT_JOIN") && !IsOp(t, i, ',')) {
                fromEnd = i;
                break;
            }
            if (i == from + 1 || Is(t, i, "JOIN") || IsOp(t, i, ',') || Is(t, i, "STRAIGHT_JOIN")) {
                if (IsOp(t, i, ',')) {
                    t[i] = Word("JOIN");
                }
                // The table (or a bracketed query) that starts here, and its alias.
                size_t at = i == from + 1 ? i : i + 1;
                ++tables;
                if (at < t.size() && IsOp(t, at, '(')) {
                    at = Closing(t, at) + 1;
                    only.clear();
                } else {
                    while (at < t.size() && IsName(t[at])) {
                        only = t[at].key;
                        if (!IsOp(t, at + 1, '.')) {
                            ++at;
                            break;
                        }
                        at += 2;
                    }
                }
                if (Is(t, at, "AS")) {
                    ++at;
                }
                if (at < t.size() && IsName(t[at]) && !EndsPart(t, at) && !Is(t, at, "ON") && !Is(t, at, "USING") &&
                    !Is(t, at, "INNER") && !Is(t, at, "CROSS")) {
                    only = t[at].key;
                }
            }
        }
        if (from == t.size()) {
            fromEnd = from;
        }
        if (tables == 1 && !only.empty()) {
            for (const size_t i : scope.tokens) {
                if ((i < from || i >= fromEnd) && IsName(t[i]) && t[i].key == only && IsOp(t, i + 1, '.') &&
                    i + 2 < t.size() && IsName(t[i + 2]) && !(i > 0 && IsOp(t, i - 1, '.'))) {
                    gone[i] = gone[i + 1] = true;
                }
            }
        }
        // The columns: items between SELECT (and DISTINCT or ALL) and FROM, split at commas.
        size_t k = 1;
        while (k < level.size() && (Is(t, level[k], "DISTINCT") || Is(t, level[k], "ALL"))) {
            ++k;
        }
        std::vector<std::vector<size_t>> items(1);
        for (; k <= level.size(); ++k) {
            const bool ends = k == level.size() || IsOp(t, level[k], ',') || level[k] >= from ||
                              Is(t, level[k], "UNION") || Is(t, level[k], "INTO");
            if (!ends) {
                items.back().push_back(level[k]);
                continue;
            }
            if (k == level.size() || !IsOp(t, level[k], ',')) {
                break;
            }
            items.emplace_back();
        }
        const bool listed = columns != nullptr && columns->size() == items.size();
        for (size_t c = 0; c < items.size(); ++c) {
            Column(t, items[c], scope.laterBranch, listed ? &(*columns)[c] : nullptr, gone, named);
        }
        return columns == nullptr || listed;
    }

    // One past an item's expression: its alias (after AS, or after a name or a bracket) follows.
    static size_t ExpressionEnd(const Toks& t, const std::vector<size_t>& item) {
        const size_t last = item.back();
        if (item.size() >= 3 && Is(t, item[item.size() - 2], "AS")) {
            return item[item.size() - 2];
        }
        if (item.size() >= 2) {
            const size_t prev = item[item.size() - 2];
            const bool aliasable = IsName(t[last]) && !Is(t, last, "END") && !Is(t, last, "NULL") &&
                                   !Is(t, last, "TRUE") && !Is(t, last, "FALSE") && !IsOp(t, last - 1, '.');
            const bool ended = IsOp(t, prev, ')') || t[prev].kind == SqlPart::Literal || IsNumber(t[prev]) ||
                               Is(t, prev, "END") ||
                               (IsName(t[prev]) && (prev == item.front() || IsOp(t, prev - 1, '.')));
            if (aliasable && ended && prev + 1 == last) {
                return last;
            }
        }
        return last + 1;
    }

    // An item's alias dropped where it names the column alone or a later branch names it; the name
    // the view's column list gives (`listed`) in its place.
    static void Column(const Toks& t, const std::vector<size_t>& item, bool laterBranch, const std::string* listed,
                       std::vector<bool>& gone, std::vector<std::string>& named) {
        if (item.empty()) {
            return;
        }
        const size_t last = item.back();
        const size_t exprEnd = ExpressionEnd(t, item);
        // The expression a column named alone: name, or names joined by dots.
        bool columnAlone = exprEnd > item.front() && IsName(t[exprEnd - 1]);
        for (size_t i = item.front(); i < exprEnd && columnAlone; ++i) {
            columnAlone = (i - item.front()) % 2 == 0 ? IsName(t[i]) : IsOp(t, i, '.');
        }
        const std::string* name = listed != nullptr ? listed : exprEnd <= last ? &t[last].key : nullptr;
        const bool own = columnAlone && name != nullptr && t[exprEnd - 1].key == *name;
        if (exprEnd <= last && (laterBranch || listed != nullptr || own)) {
            for (size_t i = exprEnd; i <= last; ++i) {
                gone[i] = true;
            }
        }
        if (listed != nullptr && !own && !laterBranch) {
            named[exprEnd - 1] = *listed;
        }
    }

    const std::function<std::string(std::string_view)>& nameKey_;
    const ViewTableColumns& columnsOf_;
    ViewQueryDialect dialect_;
};

}  // namespace

std::optional<std::string> ViewQueryKey(std::string_view statement,
                                        const std::function<std::string(std::string_view)>& nameKey,
                                        ViewQueryDialect dialect, const SqlLexicon& lexicon,
                                        const ViewTableColumns& columnsOf) {
    const std::vector<SqlToken> tokens = SqlTokens(statement, lexicon);
    const Form form(nameKey, dialect, columnsOf);
    size_t at = 0;
    const auto word = [&](const char* w) { return TakeSqlWord(tokens, at, w); };
    if (!word("CREATE")) {
        return std::nullopt;
    }
    if (word("OR") && !word("REPLACE") && !word("ALTER")) {
        return std::nullopt;
    }
    std::string key = "VIEW";
    while (at < tokens.size() && !IsSqlWord(tokens[at], "VIEW")) {
        if (word("ALGORITHM")) {
            if (!(at < tokens.size() && IsSqlOther(tokens[at], '=')) || at + 1 >= tokens.size()) {
                return std::nullopt;
            }
            const std::string algorithm = form.Of(tokens[at + 1]).word;
            at += 2;
            if (algorithm != "UNDEFINED") {
                key += " ALGORITHM=" + algorithm;
            }
        } else if (word("DEFINER")) {
            // The account the server names as the view's owner: the reader leaves it out.
            while (at < tokens.size() && !IsSqlWord(tokens[at], "VIEW") && !IsSqlWord(tokens[at], "SQL")) {
                ++at;
            }
        } else if (word("SQL")) {
            if (!word("SECURITY") || at >= tokens.size()) {
                return std::nullopt;
            }
            const std::string security = form.Of(tokens[at++]).word;
            if (security != "DEFINER") {
                key += " SECURITY=" + security;
            }
        } else if (word("MATERIALIZED") || word("RECURSIVE") || word("TEMP") || word("TEMPORARY")) {
            key += " " + form.Of(tokens[at - 1]).word;
        } else {
            return std::nullopt;
        }
    }
    if (!word("VIEW")) {
        return std::nullopt;
    }
    if (word("IF") && !(word("NOT") && word("EXISTS"))) {
        return std::nullopt;
    }
    const size_t nameFrom = at;
    if (!TakeSqlQualifiedName(tokens, at)) {
        return std::nullopt;
    }
    key += "\n" + nameKey(statement.substr(tokens[nameFrom].from, tokens[at - 1].to - tokens[nameFrom].from)) + "\n";
    // The column list (names of the query's columns) and the options before AS.
    std::vector<std::string> columns;
    std::string listed;
    if (at < tokens.size() && IsSqlOther(tokens[at], '(')) {
        size_t c = at + 1;
        for (; c + 1 < tokens.size() && IsSqlName(tokens[c]); c += 2) {
            columns.push_back(form.Of(tokens[c]).key);
            listed += " " + columns.back();
            if (!IsSqlOther(tokens[c + 1], ',')) {
                break;
            }
        }
        if (c + 1 < tokens.size() && IsSqlName(tokens[c]) && IsSqlOther(tokens[c + 1], ')')) {
            at = c + 2;
        } else {
            columns.clear();
            listed.clear();
        }
    }
    std::string options;
    while (at < tokens.size() && !IsSqlWord(tokens[at], "AS")) {
        options += " " + form.Of(tokens[at++]).key;
    }
    if (!word("AS")) {
        return std::nullopt;
    }
    // The check option closing the query; CASCADED is its default.
    size_t end = tokens.size();
    std::string check;
    if (end >= at + 3 && IsSqlWord(tokens[end - 1], "OPTION") && IsSqlWord(tokens[end - 2], "CHECK")) {
        size_t w = end - 3;
        if (w > at && (IsSqlWord(tokens[w], "CASCADED") || IsSqlWord(tokens[w], "LOCAL"))) {
            check = IsSqlWord(tokens[w], "LOCAL") ? " LOCAL" : "";
            --w;
        }
        if (!IsSqlWord(tokens[w], "WITH")) {
            return std::nullopt;
        }
        end = w;
        check = "\nWITH" + check + " CHECK OPTION";
    }
    Toks query;
    for (size_t i = at; i < end; ++i) {
        query.push_back(form.Of(tokens[i]));
    }
    const std::vector<std::string>* names = columns.empty() ? nullptr : &columns;
    std::string body = form.Query(std::move(query), names);
    // A list the query's columns took is theirs; one it did not is the header's.
    return key + (names == nullptr && !columns.empty() ? " (" + listed + " )" : "") + options + "\nAS\n" + body + check;
}

bool SameViewStatements(std::string_view a, std::string_view b,
                        const std::function<std::string(std::string_view)>& nameKey, ViewQueryDialect dialect,
                        const std::function<bool(std::string_view, std::string_view)>& sameText,
                        const SqlLexicon& lexicon, const ViewTableColumns& aColumns, const ViewTableColumns& bColumns) {
    const std::vector<std::string_view> aStatements = SqlStatements(a, lexicon);
    const std::vector<std::string_view> bStatements = SqlStatements(b, lexicon);
    if (aStatements.empty() || aStatements.size() != bStatements.size()) {
        return false;
    }
    const std::optional<std::string> aKey = ViewQueryKey(aStatements[0], nameKey, dialect, lexicon, aColumns);
    if (!aKey.has_value() || aKey != ViewQueryKey(bStatements[0], nameKey, dialect, lexicon, bColumns)) {
        return false;
    }
    for (size_t i = 1; i < aStatements.size(); ++i) {
        if (aStatements[i] != bStatements[i] && !sameText(aStatements[i], bStatements[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ExpressionKey(std::string_view expression,
                                         const std::function<std::string(std::string_view)>& nameKey,
                                         ViewQueryDialect dialect, const SqlLexicon& lexicon) {
    const std::string statement = "CREATE VIEW zt_expression AS SELECT 1 WHERE (" + std::string(expression) + "\n)";
    return ViewQueryKey(statement, nameKey, dialect, lexicon);
}

}  // namespace zentaro
