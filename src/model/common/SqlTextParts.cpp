/*
 * Splits an SQL text into consecutive parts in one left-to-right pass and answers questions about
 * the text from them. Small helpers find where a quote or comment ends; the scan picks one by the
 * current character and the lexicon, reports the part and goes on at its end. The functions that
 * look for semicolons or words are visitors over that scan and gather their answer in captured
 * locals, so quoted or commented characters do not mislead them. Nothing is kept between calls,
 * and results that are views point into the caller's text.
 */
#include "model/common/SqlTextParts.h"

#include <optional>

#include "model/common/Ascii.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

// Characters that continue a name: "$" too, as in some systems' names (v$session).
bool SqlNameChar(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative, and a
    // UTF-8 letter would break its word apart.
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// The end (one past the closing character) of a quoted part that starts at `open` and closes with
// `close`, the closing character doubled standing for itself; backslash escapes when asked for.
// npos when it never closes.
size_t SqlQuotedEnd(std::string_view text, size_t open, char close, bool backslash) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (backslash && text[i] == '\\') {
            // Steps over the escaped character, so \' does not close the quote. A backslash as the
            // last byte moves i past the end and the quote counts as open.
            ++i;
        } else if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                // Skips the second of a doubled pair: in 'a''b' the pair at 2 and 3 is passed over
                // and the apostrophe at 5 closes, giving 6.
                ++i;
            } else {
                return i + 1;
            }
        }
    }
    return std::string_view::npos;
}

// The tag of a dollar quote starting at `at` ("$$" or "$name$"), empty when none starts there.
std::string_view SqlDollarTag(std::string_view text, size_t at) {
    size_t i = at + 1;
    // A tag name cannot start with a digit, so "$1$" is no tag, while "$a1$" is one of four
    // characters.
    if (i < text.size() && (IsAsciiLetter(text[i]) || text[i] == '_')) {
        while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == '_')) {
            ++i;
        }
    }
    if (i < text.size() && text[i] == '$') {
        return text.substr(at, i + 1 - at);
    }
    return {};
}

// Whether the letter at `at` (q or Q) is a word of its own or follows only an N that is.
bool SqlQuotePrefix(std::string_view text, size_t at) {
    if (text[at] != 'q' && text[at] != 'Q') {
        return false;
    }
    if (at == 0 || !SqlNameChar(text[at - 1])) {
        return true;
    }
    // Takes the q of Nq'...' but not that of a longer word such as "enq", where another name
    // character precedes the n.
    return (text[at - 1] == 'N' || text[at - 1] == 'n') && (at == 1 || !SqlNameChar(text[at - 2]));
}

// The end of q'c...c' whose apostrophe stands at `open`: the closing character of c ("]" for "[",
// and so on) and an apostrophe; npos when it never closes. None when no delimiter follows the
// apostrophe.
std::optional<size_t> SqlAlternativeQuoteEnd(std::string_view text, size_t open) {
    if (open + 1 >= text.size()) {
        return std::nullopt;
    }
    char close = text[open + 1];
    switch (close) {
        case '[':
            close = ']';
            break;
        case '{':
            close = '}';
            break;
        case '<':
            close = '>';
            break;
        case '(':
            close = ')';
            break;
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '\'':
            // With a blank or an apostrophe here the caller reads an ordinary literal instead, so
            // q'' is a word followed by an empty literal.
            return std::nullopt;
        default:
            break;
    }
    const char ending[] = {close, '\''};
    // An apostrophe alone does not close this form: in q'[it's]' the search starts at 3, passes
    // the one at 5 and finds ]' at 7, so the end is 9.
    const size_t end = text.find(std::string_view(ending, 2), open + 2);
    // npos is passed on untouched, since adding 2 to it would wrap round to 1.
    return end == std::string_view::npos ? end : end + 2;
}

// The end of a block comment starting at `at`, counting nested ones where the dialect nests them;
// npos when it never closes.
size_t SqlCommentEnd(std::string_view text, size_t at, bool nested) {
    if (!nested) {
        const size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? end : end + 2;
    }
    int depth = 0;
    for (size_t i = at; i + 1 < text.size(); ++i) {
        if (text[i] == '/' && text[i + 1] == '*') {
            ++depth;
            ++i;
        } else if (text[i] == '*' && text[i + 1] == '/') {
            ++i;
            if (--depth == 0) {
                return i + 1;
            }
        }
    }
    return std::string_view::npos;
}

bool SqlLineComment(std::string_view text, size_t i, const SqlLexicon& lexicon) {
    if (lexicon.hashComments && text[i] == '#') {
        return true;
    }
    if (text[i] != '-' || i + 1 >= text.size() || text[i + 1] != '-') {
        return false;
    }
    // Where a blank is needed, "1--1" holds two minus signs and no comment; the end of the text
    // counts as a blank.
    return !lexicon.dashNeedsBlank || i + 2 >= text.size() || static_cast<unsigned char>(text[i + 2]) <= ' ';
}

// ForEachSqlPart's walk, the visitor called directly.
template <class Visit>
void ScanSqlParts(std::string_view text, const Visit& visit, const SqlLexicon& lexicon) {
    size_t i = 0;
    while (i < text.size()) {
        // i stands at the start of a part here, never inside a quote or comment. The default end
        // of i + 1 makes each round advance by at least one character.
        const char c = text[i];
        // Ends of quotes and comments are npos while open.
        size_t end = i + 1;
        SqlPart kind = SqlPart::Other;
        if (SqlLineComment(text, i, lexicon)) {
            // The line break stays out of the comment and comes next as a part of its own. A line
            // comment that reaches the end of the text still counts as closed.
            end = text.find_first_of("\r\n", i);
            end = end == std::string_view::npos ? text.size() : end;
            kind = SqlPart::Comment;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            end = SqlCommentEnd(text, i, lexicon.nestedComments);
            kind = SqlPart::Comment;
        } else if (c == '\'') {
            const std::optional<size_t> alternative = lexicon.alternativeQuotes && i > 0 && SqlQuotePrefix(text, i - 1)
                                                          ? SqlAlternativeQuoteEnd(text, i)
                                                          : std::nullopt;
            // E'...' reads backslash escapes; the E before it is a word of its own.
            const bool escapes = lexicon.backslashQuotes ||
                                 (lexicon.escapeStrings && i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e') &&
                                  !(i > 1 && SqlNameChar(text[i - 2])));
            // An alternative quote that never closes holds npos and is used as it is; only nullopt
            // falls back to the ordinary reading.
            end = alternative ? *alternative : SqlQuotedEnd(text, i, '\'', escapes);
            kind = SqlPart::Literal;
        } else if (c == '"' || (lexicon.backticks && c == '`')) {
            end = SqlQuotedEnd(text, i, c, lexicon.backslashQuotes && c == '"');
            kind = SqlPart::DelimitedName;
        } else if (lexicon.brackets && c == '[') {
            end = SqlQuotedEnd(text, i, ']', false);
            kind = SqlPart::DelimitedName;
        } else if (lexicon.dollarQuotes && c == '$' && !SqlDollarTag(text, i).empty()) {
            // Tested before the word branch because "$" is also a name character. Inside a word,
            // as in a$$b, the word has already taken the dollars and no body opens.
            const std::string_view tag = SqlDollarTag(text, i);
            end = text.find(tag, i + tag.size());
            end = end == std::string_view::npos ? end : end + tag.size();
            kind = SqlPart::DollarQuoted;
        } else if (SqlNameChar(c)) {
            while (end < text.size() && SqlNameChar(text[end])) {
                ++end;
            }
            kind = SqlPart::Word;
        }
        const bool closed = end != std::string_view::npos;
        // An open part takes the rest of the text, so the parts still cover it without a gap.
        end = closed ? end : text.size();
        visit({kind, i, end, closed});
        i = end;
    }
}

}  // namespace

void ForEachSqlPart(std::string_view text, const std::function<void(const SqlPartAt&)>& visit,
                    const SqlLexicon& lexicon) {
    ScanSqlParts(text, visit, lexicon);
}

std::vector<SqlPartAt> QuotedSqlParts(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<SqlPartAt> parts;
    ScanSqlParts(
        text,
        [&parts](const SqlPartAt& part) {
            if (part.kind == SqlPart::Literal || part.kind == SqlPart::DelimitedName ||
                part.kind == SqlPart::DollarQuoted) {
                parts.push_back(part);
            }
        },
        lexicon);
    return parts;
}

bool EndsInLineComment(std::string_view text, const SqlLexicon& lexicon) {
    bool open = false;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            // Each part overwrites the answer, so the last one decides: after "-- x\n" that is the
            // line break, and the comment no longer counts as open.
            open = part.kind == SqlPart::Comment && part.to == text.size() && SqlLineComment(text, part.from, lexicon);
        },
        lexicon);
    return open;
}

std::string WithCommentEnded(std::string_view text, const SqlLexicon& lexicon) {
    std::string out(text);
    if (EndsInLineComment(text, lexicon)) {
        out += '\n';
    }
    return out;
}

bool EndsItsStatement(std::string_view text, const SqlLexicon& lexicon) {
    // Stays true when the visitor meets only gaps, which is how an empty text needs no semicolon.
    bool ended = true;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (IsSqlGap(text, part)) {
                return;
            }
            ended = part.kind == SqlPart::Other && text[part.from] == ';';
        },
        lexicon);
    return ended;
}

std::string_view WithoutClosingSemicolon(std::string_view text, const SqlLexicon& lexicon) {
    const auto blank = [&text](size_t at) { return static_cast<unsigned char>(text[at]) <= ' '; };
    size_t end = text.size();
    bool closed = false;  // the last part neither blank nor a comment is a ";"
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (IsSqlGap(text, part)) {
                return;
            }
            closed = part.kind == SqlPart::Other && text[part.from] == ';';
            // Remembers where the latest part that is no gap starts; it is the cut only if that
            // part is a semicolon. "SELECT 1; -- done" is cut at 8, and of two closing semicolons
            // only the last goes.
            end = part.from;
        },
        lexicon);
    if (!closed) {
        end = text.size();
    }
    // Trims by character, not by part, so a comment before the semicolon is kept.
    while (end > 0 && blank(end - 1)) {
        --end;
    }
    return text.substr(0, end);
}

std::vector<std::string_view> SqlStatements(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<std::string_view> statements;
    size_t from = 0;
    const auto add = [&](size_t to) {
        const std::string_view statement = TrimBlanksView(text.substr(from, to - from));
        if (!statement.empty()) {
            statements.push_back(statement);
        }
    };
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (part.kind == SqlPart::Other && text[part.from] == ';') {
                add(part.from);
                from = part.to;
            }
        },
        lexicon);
    // The last statement may have no semicolon, so the rest of the text is added too; a blank rest
    // is dropped by add.
    add(text.size());
    return statements;
}

std::string ReplaceSqlWord(std::string_view text, std::string_view word, std::string_view replacement) {
    const std::string key = SqlNameKey(word);
    std::string out;
    out.reserve(text.size());
    ForEachSqlPart(text, [&](const SqlPartAt& at) {
        const std::string_view part = text.substr(at.from, at.to - at.from);
        // The scan gives "%value%" as three parts, so a placeholder shows only by the percent
        // signs touching the word on both sides.
        const bool placeholder = at.from > 0 && text[at.from - 1] == '%' && at.to < text.size() && text[at.to] == '%';
        // The sizes are compared first, which spares building a key for words that cannot match.
        if (at.kind == SqlPart::Word && !placeholder && part.size() == key.size() && SqlNameKey(part) == key) {
            out += replacement;
        } else {
            out += part;
        }
    });
    return out;
}

std::unordered_set<std::string> SqlNamesIn(std::string_view text) {
    std::unordered_set<std::string> names;
    ForEachSqlPart(text, [&](const SqlPartAt& part) {
        if (part.kind == SqlPart::Word || part.kind == SqlPart::DelimitedName) {
            names.insert(SqlNameKey(text.substr(part.from, part.to - part.from)));
        }
    });
    return names;
}

std::string SqlNameKey(std::string_view name) {
    std::string key;
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '`' || name.front() == '[')) {
        const char close = name.front() == '[' ? ']' : name.front();
        if (name.back() == close) {
            const std::string_view inside = name.substr(1, name.size() - 2);
            for (size_t i = 0; i < inside.size(); ++i) {
                key += AsciiUpper(inside[i]);
                // The first of a doubled closing character was added above and the second is
                // skipped, so "a""b" gives A"B. A name without its closing character falls through
                // to the loop below, its opening one kept.
                if (inside[i] == close && i + 1 < inside.size() && inside[i + 1] == close) {
                    ++i;
                }
            }
            return key;
        }
    }
    for (const char c : name) {
        key += AsciiUpper(c);
    }
    return key;
}

}  // namespace zentaro
