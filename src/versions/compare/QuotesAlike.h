#pragma once

#include <string>
#include <string_view>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// MariaDB gives a quote inside a string back as \' (a double quote as \") where the user may have
// written it doubled or bare, and reads them all alike. A '...' literal (closed) with each written
// one way: '' and ", other escapes as written.
std::string LiteralWithQuotesAlike(std::string_view literal);

// The text with each of its '...' literals so written, read by the lexicon.
std::string WithQuotesAlike(std::string_view text, const SqlLexicon& lexicon);

}  // namespace zentaro
