#pragma once

#include <string>
#include <string_view>

#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"

namespace zentaro {

// The line breaks of an SQL text that are the text's own lines: those outside literals, delimited
// names and dollar-quoted bodies. A break inside one of those is part of its value and stays as it
// is; a quote left open does not hold the breaks after it.

// A byte put before a line break that is a value's own wherever it stands (a lone CR or LF inside a
// line of a view's text, read from a database): the split and the indentation below hold that
// break and drop the mark.
inline constexpr char kHeldLineBreakMark = '\x1F';

// The text with the mark before each lone CR and lone LF (a CR LF stays the text's line end); a
// text that holds the mark byte itself is given back as it is.
std::string MarkHeldLineBreaks(std::string_view text);

// The text MarkHeldLineBreaks made the given one from; any other text is given back as it is.
std::string WithoutHeldLineBreakMarks(std::string_view text);

// The output with each whole copy of the text's part between its leading and trailing blanks
// marked as MarkHeldLineBreaks marks it (a text given to a script comes back held where the script
// wrote it unchanged).
std::string MarkHeldCopies(std::string_view output, std::string_view text);

// The lines as SplitLines gives them, split only at the text's own line breaks.
StringList SplitSqlLines(std::string_view text, const SqlLexicon& lexicon);

// The text with each of its own line breaks (a CR LF, a lone CR or LF outside literals, delimited
// names and dollar-quoted bodies) written as lineEnd; a break inside one of those stays as it is,
// and a held break loses its mark.
std::string WithSqlLineEnds(std::string_view text, const SqlLexicon& lexicon, std::string_view lineEnd);

// The lines of a code text read from a database (a view's, a routine's): split at each CR LF and LF
// outside literals and delimited names, a dollar-quoted body read as code too. A lone CR there, and
// any break inside a literal or a delimited name, stays in its line as the text's own.
StringList SplitSqlCodeLines(std::string_view text, const SqlLexicon& lexicon);

// The text with n spaces after each CR that is one of the text's own line breaks, as IndentLines.
std::string IndentSqlLines(std::string_view text, int n, const SqlLexicon& lexicon);

}  // namespace zentaro
