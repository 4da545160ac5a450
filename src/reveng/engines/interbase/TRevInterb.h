#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reveng/engines/TRVList.h"
#include "reveng/engines/interbase/InterbaseRecords.h"

namespace zentaro {

class TAtribut;
class TEntita;
class TProjekt;
class TRelace;

namespace interbase {

struct MappedType;

// Turns the system catalogue of an InterBase 4, 5 or 6 (or Firebird) database into a new model.
// A front end fills the record lists, one per catalogue query, sets the options and the empty
// model with its target database, and calls Run, which builds the model's domains, tables, keys,
// indexes, constraints, relationships, triggers, procedures, views, roles, users and permissions.
// What the model cannot hold as structure (checks, foreign keys to other columns than a key, the
// generators and exceptions) goes into its texts as SQL.
class tRevInterb {
public:
    // 0 InterBase 4, 1 InterBase 5, 2 InterBase 6 dialect 1, 3 InterBase 6 dialect 3: decides the
    // time types and whether names are double-quoted in the SQL texts (3 only).
    enum Type : uint8_t { kInterbase4 = 0, kInterbase5 = 1, kDialect1 = 2, kDialect3 = 3 };

    tRevInterb() = default;
    tRevInterb(const tRevInterb&) = delete;
    tRevInterb& operator=(const tRevInterb&) = delete;

    // Every log line of the engine; unset = no logging.
    std::function<void(const std::string&)> OnLog;
    // Lets the window breathe during long steps; may stay unset.
    std::function<void()> ProcessEvents;

    uint8_t InterbaseType = kInterbase4;
    TProjekt* Model = nullptr;  // not owned
    bool LoadCollation = false;
    bool LoadCharacterSet = false;
    bool LoadIndexes = false;
    bool LoadTriggers = false;
    bool LoadProcedures = false;
    bool LoadViews = false;
    bool LoadPermissions = false;

    TRVList Relations;  // interbase::Relation, tables only
    TRVList Views;      // interbase::View
    TRVList RelationFields;
    TRVList Fields;
    TRVList RelationConstraints;
    TRVList RefConstraints;
    TRVList IndexSegments;
    TRVList Indices;
    TRVList Triggers;
    TRVList Generators;
    TRVList Exceptions;
    TRVList Collations;
    TRVList CheckConstraints;
    TRVList Procedures;
    TRVList ProcedureParameters;
    TRVList Roles;
    TRVList UserPrivileges;
    TRVList Dependencies;  // of views and procedures
    // The database's default character set, which the model's types leave unsaid.
    std::string DatabaseCharacterSet;

    // Empties every record list.
    void Clear();
    void Log(const std::string& text) const;
    // A name in the SQL texts: double-quoted (inner quotes doubled) for dialect 3.
    std::string Name(std::string_view name) const;

    // Builds Model from the lists. Model must be new, empty and have its target database. Errors
    // of the model operations reach the caller; what was built until then stays in Model.
    void Run();

    // Dialect 3 (else nothing): every name of the model in the form ModelName gives. Called after Run
    // and after the names read in another form have been told, which are found by those forms.
    void KeepCaseOfNames(TProjekt& model) const;

    // The lists in the order of the catalogue queries.
    std::vector<TRVList*> AllLists();

private:
    void ConvertDomains();
    void ConvertTables();
    void ConvertColumn(const interbase::RelationField& column, TEntita& entity);
    void ConvertPrimaryKeys();
    void ConvertIndexes();
    void ConvertExceptions();
    // The constraints in the order their conversions take them.
    std::vector<const interbase::RelationConstraint*> ConstraintsInStableOrder() const;
    void ConvertConstraints(const std::vector<const interbase::RelationConstraint*>& constraints);
    void ConvertUnique(const interbase::RelationConstraint& constraint);
    void ConvertCheck(const interbase::RelationConstraint& constraint);
    void ConvertForeignKeys(const std::vector<const interbase::RelationConstraint*>& constraints);
    // constraintsByName: the first constraint of each name.
    void ConvertForeignKey(const interbase::RefConstraint& reference,
                           const std::map<std::string, const interbase::RelationConstraint*>& constraintsByName);
    void ConvertTriggers();
    void ConvertGenerators();
    void ConvertProcedures();
    void ConvertViews();
    void ConvertPermissions();

    // The type of a catalogue field; a type the table does not know is logged with its owner.
    interbase::MappedType MapType(const interbase::Field& field, std::string_view owner) const;
    void Pump() const;
    // A name for an object whose constraint the server named: base, or base_2, base_3... when a
    // name made before in this run was base.
    std::string MadeName(const std::string& base);

    // The tables read (ticked or not) whose name equals name.
    const interbase::Relation* FindTable(std::string_view name) const;
    const interbase::Relation* FindSelectedTable(std::string_view name) const;
    // The first (or, with last, the last) entity whose NAME equals name; nullptr when none.
    TEntita* FindEntity(std::string_view name, bool last = false) const;
    // The first attribute of the entity whose NAME (or COLNAME) equals name.
    TAtribut* FindAttribute(const TEntita& entity, std::string_view name, bool byColumn = false,
                            bool last = false) const;
    const interbase::Collation* FindCollation(int32_t characterSetId, int32_t collationId) const;
    // "Character set x" (options permitting, unless x is the database's) and "Collate y" (unless y is
    // its character set's default, id 0) of a text type; empty texts for what goes unsaid.
    std::pair<std::string, std::string> CharacterSetOf(int32_t characterSetId, int32_t collationId) const;

    std::set<std::string> madeNames_;
};

}  // namespace interbase
}  // namespace zentaro
