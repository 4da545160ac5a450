#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// The names a text names, read with the database's lexicon (its escapes and comments), each as
// SqlNamesIn gives it.
std::unordered_set<std::string> NamesReadIn(std::string_view text, const SqlLexicon& lexicon);

// The key of a name a text makes (sales."Order View"): its last part as SqlNamesIn gives it, the
// schema left out however it is delimited.
std::string MadeNameKey(std::string_view name, const SqlLexicon& lexicon);

}  // namespace zentaro
