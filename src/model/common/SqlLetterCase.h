#pragma once

#include <string_view>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// Whether two SQL texts say the same once trimmed, letter case not counting outside string literals
// and dollar-quoted bodies: SELECT and select are one word, 'ABC' and 'abc' two values. A literal's
// prefix (E'...', N'...') is a word. Delimited names keep their case where namesCased.
bool SameSqlButLetterCase(std::string_view a, std::string_view b, const SqlLexicon& lexicon, bool namesCased);

}  // namespace zentaro
