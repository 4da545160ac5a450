#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace zentaro {

class TProjekt;

// The names of what a script makes of a model that a check or a table's own statements may read:
// its tables, views, procedures and text objects (functions, sequences, packages), as SqlNamesIn
// gives names (the last part of a qualified name). A check that names one must come after it in a
// script: after every table, with the views and routines.
class ModelObjectNames {
public:
    explicit ModelObjectNames(const TProjekt& model);

    // Whether the SQL text names one of them other than the table `own` (its TABLENAME; empty: none).
    // A name another object shares counts even when it is the own table's.
    bool NamedIn(std::string_view text, std::string_view own = {}) const;

    // A model name as the text's names are compared with it.
    static std::string KeyOf(std::string_view name);

private:
    void Add(std::string_view name);

    std::unordered_map<std::string, int> counts_;
};

}  // namespace zentaro
