#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reveng/engines/TRVList.h"

namespace zentaro::interbase {

// The rows of a list as their class, in list order.
template <class R>
std::vector<R*> Rows(const TRVList& list) {
    std::vector<R*> rows;
    rows.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        rows.push_back(&list.As<R>(i));
    }
    return rows;
}

// A system object's name: "RDB$" at its start, in any case.
bool IsSystemName(std::string_view name);

// text without everything up to the end of the first keyword (searched without case) and trimmed;
// text itself when the keyword is not found. atStart: only a keyword at the start counts.
std::string StripKeyword(std::string_view text, std::string_view keyword, bool atStart);

// A text between apostrophes in SQL: inner apostrophes doubled.
std::string SqlString(std::string_view text);

// Appends text, split into lines, to lines.
void AppendText(std::vector<std::string>& lines, std::string_view text);

}  // namespace zentaro::interbase
