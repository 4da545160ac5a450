#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace zentaro {

class TAtribut;
class TDict_item;
class TEntita;
class TIndex;
class TAlterKey;
class TProjekt;
class TRelace;
class ttyp_sady;

// What no script can make of a table, whatever its templates write: two columns of one name, a
// column of a type of listed values (ENUM, SET) that lists none, and names longer than the model's
// database takes. A name is measured as the database's catalogue holds it, in bytes of UTF-8 where
// the definition's variable lNameLengthInBytes says so (Firebird, InterBase, PostgreSQL, Oracle),
// else in characters; a limit of 0 is none. Constraint names are measured as the generation makes
// them of their patterns. Each finding is one line naming the object; the model check and the
// generation report them, reverse engineering logs the long names it read.
class ScriptObstacles {
public:
    // Gathers the model's columns, indexes, alternate keys and relationships by table once.
    explicit ScriptObstacles(const TProjekt& model);

    void DuplicateColumns(const TEntita& table, std::vector<std::string>& out) const;
    void ValuelessColumns(const TEntita& table, std::vector<std::string>& out) const;
    // The table's name, its columns', indexes', keys' and constraints' (its foreign keys' too).
    void LongNames(const TEntita& table, std::vector<std::string>& out) const;
    void LongName(const TDict_item& domain, std::vector<std::string>& out) const;
    // All of the table's.
    void Table(const TEntita& table, std::vector<std::string>& out) const;

    // The longest name of that kind the database takes; 0 for none.
    enum class Kind { Table, Column, Index, Constraint, Domain };
    int32_t Limit(Kind kind) const;
    // The name's length as the database counts it.
    size_t Length(const std::string& name) const;

private:
    const std::vector<const TAtribut*>& ColumnsOf(const TEntita& table) const;
    void CheckLength(Kind kind, const std::string& name, const std::string& what, std::vector<std::string>& out) const;
    std::string Constraint(const std::string& pattern) const;

    const TProjekt& model_;
    ttyp_sady* definition_;
    bool bytes_ = false;
    std::unordered_map<int32_t, std::vector<const TAtribut*>> columns_;
    std::unordered_map<int32_t, std::vector<const TIndex*>> indexes_;
    std::unordered_map<int32_t, std::vector<const TAlterKey*>> keys_;
    std::unordered_map<int32_t, std::vector<const TRelace*>> childRelations_;
};

}  // namespace zentaro
