#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zentaro {

// An SQL text read as the databases read it, part by part: words (runs of letters, digits, "_",
// "$" and bytes above 127), string literals ('...' with doubled apostrophes, E'...' with backslash
// escapes as well), delimited names ("...", `...`, [...], each with its closing character doubled),
// dollar-quoted bodies ($$...$$, $tag$...$tag$), comments ("--" to the end of the line, "/* */")
// and single other characters. A quote left open runs to the end of the text.
enum class SqlPart { Word, Literal, DelimitedName, DollarQuoted, Comment, Other };

// What one database reads as quotes and comments beyond '...', "...", "--" and "/* */"
// (SqlNames::LexiconOf gives each dialect's). The default reads the forms of all of them that
// cannot mislead another: E'...', dollar quotes, `...` and [...].
struct SqlLexicon {
    bool escapeStrings = true;       // E'...' reads backslash escapes
    bool backslashQuotes = false;    // '...' and "..." read backslash escapes (MariaDB/MySQL)
    bool dollarQuotes = true;        // $$...$$, $tag$...$tag$
    bool backticks = true;           // `...` delimits a name
    bool brackets = true;            // [...] delimits a name
    bool hashComments = false;       // "#" to the end of the line
    bool dashNeedsBlank = false;     // "--" opens a comment only before a blank or a control character
    bool nestedComments = false;     // "/* /* */ */" is one comment
    bool alternativeQuotes = false;  // q'[...]', q'{...}', q'<...>', q'(...)', q'c...c' (also after N)
};

// One part of a text: text[from, to) of that kind. closed is false for a literal, a delimited name, a
// dollar-quoted body or a block comment that the text ends inside.
struct SqlPartAt {
    SqlPart kind;
    size_t from;
    size_t to;
    bool closed;
};

// Whether the part is a comment or a blank (an "other" character up to the space).
inline bool IsSqlGap(std::string_view text, const SqlPartAt& part) {
    return part.kind == SqlPart::Comment ||
           (part.kind == SqlPart::Other && static_cast<unsigned char>(text[part.from]) <= ' ');
}

// Calls visit(part) for each part in order; the parts cover the text.
void ForEachSqlPart(std::string_view text, const std::function<void(const SqlPartAt&)>& visit,
                    const SqlLexicon& lexicon = {});

// The literals, delimited names and dollar-quoted bodies of the text, in order, as ForEachSqlPart
// visits them.
std::vector<SqlPartAt> QuotedSqlParts(std::string_view text, const SqlLexicon& lexicon = {});

// Whether the text ends inside a line comment ("--", or "#" where the lexicon reads it): whatever
// follows it on its line would be part of the comment.
bool EndsInLineComment(std::string_view text, const SqlLexicon& lexicon = {});

// The text with a line break after it where it ends inside a line comment, as it stands otherwise.
std::string WithCommentEnded(std::string_view text, const SqlLexicon& lexicon = {});

// Whether the text needs no ";" to end its statement in a script: the last part that is neither
// blank nor a comment is a ";" (outside literals, delimited names and dollar-quoted bodies), or the
// text holds nothing but blanks and comments. "SELECT 1 -- done;" and "SELECT 1 /* ; */" need one.
bool EndsItsStatement(std::string_view text, const SqlLexicon& lexicon = {});

// A code text as the database keeps it: without the ";" that ends its last statement (outside
// literals, delimited names, dollar-quoted bodies and comments), the blanks before it and the blanks
// and comments after it; a text ending in no ";" without its closing blanks. "SELECT 1", "SELECT 1;"
// and "SELECT 1; -- done" are one text; "SELECT 1 -- done" and "SELECT 1 -- done\n;" another.
std::string_view WithoutClosingSemicolon(std::string_view text, const SqlLexicon& lexicon = {});

// The statements of a script: the text between the semicolons that stand outside literals,
// delimited names, dollar-quoted bodies and comments, each without the blanks around it (comments
// stay as written; bytes up to a blank count as blanks); blank ones are left out.
std::vector<std::string_view> SqlStatements(std::string_view text, const SqlLexicon& lexicon = {});

// The text with every word equal to `word` (ASCII letter case not counting) replaced by
// `replacement`; literals, delimited names, dollar-quoted bodies, comments and the model's
// placeholders ("%value%") stay as they are.
std::string ReplaceSqlWord(std::string_view text, std::string_view word, std::string_view replacement);

// The names a text names: its words and the insides of its delimited names (closing characters
// undoubled), each in ASCII upper case.
std::unordered_set<std::string> SqlNamesIn(std::string_view text);

// A name as SqlNamesIn gives it: the inside of a delimited name, in ASCII upper case.
std::string SqlNameKey(std::string_view name);

}  // namespace zentaro
