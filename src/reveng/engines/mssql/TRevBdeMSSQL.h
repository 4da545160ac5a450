#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reveng/engines/TRVList.h"
#include "reveng/engines/mssql/MssqlRecords.h"

namespace zentaro {

class TAtribut;
class TEntita;
class TProjekt;
class TRelace;

namespace mssql {

class Tdma;

// Turns the system catalogue of an SQL Server 6.5, 7 or 2000 database into a new model: entities
// with their keys, indexes and constraints, relationships, dictionary types for user types,
// triggers, procedures, views, descriptions, users, roles and permissions. A reader fills the
// catalogue lists once after login and answers the per-table questions during Run; the engine
// only appends to the model it is given.
class TRevBdeMSSQL {
public:
    TRevBdeMSSQL() = default;
    TRevBdeMSSQL(const TRevBdeMSSQL&) = delete;
    TRevBdeMSSQL& operator=(const TRevBdeMSSQL&) = delete;

    // Every log line; unset = no logging.
    std::function<void(const std::string&)> OnLog;
    // Lets the window breathe inside the long loops; may stay unset.
    std::function<void()> ProcessEvents;

    TProjekt* Project = nullptr;  // not owned
    bool WithTriggers = false;
    bool WithProcedures = false;
    bool WithIndexes = false;
    bool WithViews = false;
    bool WithPermissions = false;
    Tdma* Catalog = nullptr;  // not owned
    // Triggers, procedures and views only of objects whose owner is OwnerName.
    bool OwnerFilter = false;
    std::string OwnerName;

    TRVList Tables;  // tSpTable, every object
    TRVList Columns;
    TRVList PrimaryKeys;
    TRVList ForeignKeys;
    TRVList Statistics;
    TRVList Types;
    TRVList Indexes;
    TRVList Constraints;
    TRVList Comments;
    TRVList Users;
    TRVList Members;
    TRVList Protects;
    TRVList Properties;

    void ClearAll();
    void ClearKeyLists();
    void Log(const std::string& text) const;

    // Builds Project from the lists. Project must be new and have its target database; the caller
    // recomputes its ID counters. Errors of the reader reach the caller with the model partly
    // built.
    void Run();

    std::vector<TRVList*> AllLists();

private:
    void MakeScriptBefore();
    void MakeDictTypes();
    void MakeEntities();
    void MakeAttributes(const tSpTable& table);
    void MapColumnType(const tSpColumn& column, TAtribut& attribute);
    void MakeDictType65(const tSpColumn& column, TAtribut& attribute);
    void MakePrimaryKey(const tSpTable& table);
    void MakeIndexes(const tSpTable& table);
    void MakeConstraints();
    void MakeUnique(const tSpTable& object, const tSpTable& table);
    void MakeRelationships();
    void MatchForeignKeys(const tSpTable& parent, const tSpTable& child);
    void MakeRelationship(const tSpTable& parent, const tSpTable& child, const std::vector<const tSpFKey*>& group);
    void MakeCodeObjects();
    void AddCodeObject(const tSpTable& object, uint8_t kind);
    void MakeDescriptions();
    void MakeSecurity();

    uint8_t Version() const;
    void Pump() const;
    // The text pieces of the object joined in list order.
    std::string PiecesOf(int32_t objectId) const;
    // Every object with that id; the first one or nullptr.
    const tSpTable* FindObject(int32_t objectId) const;
    // The table's columns that were made attributes, in list order.
    std::vector<const tSpColumn*> ColumnsOf(const tSpTable& table) const;
    bool PassesOwnerFilter(const tSpTable& object) const;
};

}  // namespace mssql
}  // namespace zentaro
