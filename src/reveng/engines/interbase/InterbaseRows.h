#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reveng/engines/TRVList.h"

namespace zentaro::interbase {

// A system object's name: "RDB$" at its start, in any case.
bool IsSystemName(std::string_view name);
// A constraint name the server made (INTEG_n, RDB$...): a new database names such a constraint anew.
bool IsServerMadeName(std::string_view name);

// A catalogue name of a dialect 3 database as the model keeps it: quoted when a script would write it
// plain and the server then fold it to upper case (ASCII letters, digits and "_" with a lower-case
// letter), or when it is itself in quotes (the quoted form would otherwise be read as another name);
// else as it stands, as a script delimits what is not plain anyway.
std::string ModelName(std::string_view name);

// text without the parentheses around the whole of it (one pair, when the first opens what the last
// closes; parentheses inside quoted strings do not count); text itself otherwise.
std::string WithoutEnclosingParentheses(const std::string& text);

// text without everything up to the end of the first keyword (searched without case) and trimmed;
// text itself when the keyword is not found. atStart: only a keyword at the start counts.
std::string StripKeyword(std::string_view text, std::string_view keyword, bool atStart);

// A text between apostrophes in SQL: inner apostrophes doubled.
std::string SqlString(std::string_view text);

// Appends text, split into lines, to lines.
void AppendText(std::vector<std::string>& lines, std::string_view text);

}  // namespace zentaro::interbase
