#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// The letter case of a generated script: 0 as generated, 1 upper case, 2 lower case (Windows-1250
// letters). The script is read as SQL of the definition's dialect (SqlNames::LexiconOf; the default
// reads every dialect's forms that cannot mislead another): keywords, names and comments are
// converted; what the database reads as written keeps its case: string literals, delimited
// identifiers and dollar-quoted bodies. A quote left open keeps the rest of the text as it is.
std::string ApplyNameCase(std::string text, int32_t nameCase, const SqlLexicon& lexicon = {});

}  // namespace zentaro
