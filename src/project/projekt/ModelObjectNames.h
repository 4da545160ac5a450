#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "model/common/SqlTextParts.h"

namespace zentaro {

class TProjekt;

// The names of what a script makes of a model that a check or a table's own statements may read:
// its tables, views, procedures and text objects (functions, sequences, packages), as SqlNamesIn
// gives names (the last part of a qualified name, read with the database's lexicon). A check that
// names one must come after it in a script: after every table, with the views and routines.
class ModelObjectNames {
public:
    ModelObjectNames(const TProjekt& model, const SqlLexicon& lexicon);

    // Whether the SQL text names one of them other than the table `own` (its TABLENAME; empty: none).
    // A name another object shares counts even when it is the own table's.
    bool NamedIn(std::string_view text, std::string_view own = {}) const;

private:
    void Add(std::string_view name);

    SqlLexicon lexicon_;
    std::unordered_map<std::string, int> counts_;
};

}  // namespace zentaro
