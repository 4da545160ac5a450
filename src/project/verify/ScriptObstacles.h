#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "project/verify/NameLengthRule.h"
#include "project/verify/WrittenNames.h"

namespace zentaro {

class TAtribut;
class TDict_item;
class TEntita;
class TIndex;
class TAlterKey;
class TProjekt;
class TRelace;

// What a script's run meets of the database: errors, for which no script is written, and warnings,
// which the model check and the run's log show.
struct ScriptFindings {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// What no script can make of a table, whatever its templates write: two columns of one name, a
// column of a type of listed values (ENUM, SET) that lists none, and names longer than the model's
// database takes (NameLengthRule). Only the names a script writes are measured (WrittenNames);
// constraint names as the generation makes them of their patterns. Where the database shortens long
// names, two names of one kind and scope that it would make one are an error: columns and
// constraints within a table, tables, indexes and domains within the model. Each finding is one line
// naming the object; the model check and the generation report them, reverse engineering logs the
// long names it read.
class ScriptObstacles {
public:
    // Gathers the model's columns, indexes, alternate keys and relationships by table once.
    ScriptObstacles(const TProjekt& model, const WrittenNames& written);

    void DuplicateColumns(const TEntita& table, std::vector<std::string>& errors) const;
    void ValuelessColumns(const TEntita& table, std::vector<std::string>& errors) const;
    // The table's name, its columns', indexes', keys' and constraints' (its foreign keys' too).
    void LongNames(const TEntita& table, ScriptFindings& out) const;
    void LongName(const TDict_item& domain, ScriptFindings& out) const;
    // All of the table's.
    void Table(const TEntita& table, ScriptFindings& out) const;
    // The tables', their indexes' and (where written) the model's domains' names that the database
    // makes one by shortening them.
    void ShortenedAlike(const std::vector<const TEntita*>& tables, ScriptFindings& out) const;
    // Of all the model's tables.
    void ShortenedAlike(ScriptFindings& out) const;

private:
    class Scope;
    // The description of a name that a finding begins with; made only for a finding.
    using Describe = std::function<std::string()>;
    const std::vector<const TAtribut*>& ColumnsOf(const TEntita& table) const;
    // Measures the name; a name the database shortens joins the scope, when there is one. what()
    // gives the Describe text.
    template <typename What>
    void CheckLength(NameLengthRule::Kind kind, const std::string& name, const What& what, ScriptFindings& out,
                     Scope* scope = nullptr) const;
    void ConstraintNames(const TEntita& table, const std::string& of, ScriptFindings& out, Scope& scope) const;
    std::string Constraint(const std::string& pattern) const;

    const TProjekt& model_;
    WrittenNames written_;
    NameLengthRule rule_;
    std::shared_ptr<const SqlNames> names_;
    std::unordered_map<int32_t, std::vector<const TAtribut*>> columns_;
    std::unordered_map<int32_t, std::vector<const TIndex*>> indexes_;
    std::unordered_map<int32_t, std::vector<const TAlterKey*>> keys_;
    std::unordered_map<int32_t, std::vector<const TRelace*>> childRelations_;
    // The data types whose columns list their values in the user type (ENUM, SET).
    std::unordered_set<int32_t> listTypes_;
};

}  // namespace zentaro
