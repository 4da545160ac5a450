#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// The names a text names, read with the database's lexicon (its escapes and comments), each as
// SqlNamesIn gives it.
std::unordered_set<std::string> NamesReadIn(std::string_view text, const SqlLexicon& lexicon);

// The key of a name a text makes (sales."Order View"): its last part as SqlNamesIn gives it, the
// schema left out however it is delimited.
std::string MadeNameKey(std::string_view name, const SqlLexicon& lexicon);

// A name as a text writes it: its last part and the part that qualifies it (its schema; empty where
// it stands alone), each as SqlNamesIn gives it.
struct NameRead {
    std::string owner;
    std::string name;
};

// Each name of a text with its qualifier, read with the lexicon.
std::vector<NameRead> QualifiedNamesReadIn(std::string_view text, const SqlLexicon& lexicon);

// Whether a name read may be the object a text makes (made): the same last part, and the same
// qualifier where both have one.
bool MayName(const NameRead& read, const NameRead& made);

}  // namespace zentaro
