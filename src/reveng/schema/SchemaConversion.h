#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reveng/schema/TSchema.h"

namespace zentaro {

class TAlterKey;
class TAlterKeyItem;
class TAtribut;
class TDict_item;
class TEntita;
class TIndex;
class TIndex_item;
class TProjekt;
class TTrigger;
class TUser;
class TUserRole;
struct SqlLexicon;

// Turns the schema's records into the objects of a new model, step by step; each step finds
// what earlier steps made through maps keyed by names in the schema's name match, built once.
class SchemaConversion {
public:
    SchemaConversion(TSchema& schema, TProjekt& project);

    // Every step in order; ERVError (logged) or the model's errors stop it.
    void Run();

private:
    // A selected table, its entity and what the column, primary-key and unique steps gave it.
    struct Table {
        TSchemaTables* record;
        TEntita* entity = nullptr;
        std::vector<TSchemaColumns*> columns{};
        std::vector<TAtribut*> attributes{};  // of columns, index by index
        std::unordered_map<std::string, std::vector<size_t>> columnsByName{};
        std::vector<TSchemaPrimaryKeys*> primaryKeys{};

        // The attributes of the columns whose name matches, in column order.
        const std::vector<size_t>* Columns(const std::string& nameKey) const;
        // The first such column's index; -1 when none.
        int FirstColumn(const std::string& nameKey) const;
    };
    template <class R>
    using ByTable = std::unordered_map<std::string, std::vector<R*>>;
    // Whether a record names the table the record before it named, as they stand: records come
    // table by table, so the answer for that table serves again.
    class SameTable {
    public:
        bool Is(const TSchemaTableItem& record);

    private:
        bool known_ = false;
        std::string catalog_, schema_, name_;
    };

    // A name as the name match compares it.
    std::string Key(std::string_view name) const;
    void AppendKey(std::string& key, std::string_view name) const;
    // The table key into key, written over.
    void WriteTableKey(std::string& key, std::string_view catalog, std::string_view schema,
                       std::string_view name) const;
    std::string TableKey(std::string_view catalog, std::string_view schema, std::string_view name) const;
    std::string TableKey(const TSchemaTableItem& record) const;
    // The selected tables a record of that table key belongs to, in table order.
    const std::vector<size_t>& TablesOf(const std::string& tableKey) const;
    // The same for the record's table.
    const std::vector<size_t>& TablesOf(const TSchemaTableItem& record);
    // The records of a list as their class, in list order.
    template <class R>
    std::vector<R*> Records(SchemaList list) const {
        const TWrkList& records = schema_.List(list);
        std::vector<R*> result;
        result.reserve(static_cast<size_t>(records.Count()));
        for (int i = 0; i < records.Count(); ++i) {
            result.push_back(&records.As<R>(i));
        }
        return result;
    }
    template <class R>
    ByTable<R> GroupByTable(SchemaList list) const {
        ByTable<R> grouped;
        for (R* record : Records<R>(list)) {
            grouped[TableKey(*record)].push_back(record);
        }
        return grouped;
    }

    void PrepareOrdinals();
    void SortLists();
    void ConvertDictTypes();
    void ConvertTables();
    // The column records in the list's order before it was sorted.
    void ConvertColumns(const std::vector<TSchemaColumns*>& unsorted);
    void ConvertIndexes();
    void ConvertPrimaryKeys();
    void ConvertUniqueConstraints();
    void ConvertForeignKeys();
    void ForeignKeyPair(Table& parent, Table& child, const std::vector<TSchemaForeignKeys*>& items);
    // The alternate key a foreign key that fits no key stands on: a unique column index of the parent
    // over exactly its parent columns, in any order. Null when none fits.
    TAlterKey* UniqueIndexKey(const Table& parent, const std::vector<TAtribut*>& columns, std::string_view foreignKey);
    void ConvertChecks();
    // The check as a statement of the table, after those it holds.
    void AddTableCheck(TEntita& entity, const std::string& tableName, const std::string& name, const std::string& text,
                       const SqlLexicon& lexicon);
    void ConvertCodeObjects();
    void ConvertSecurity();
    void ApplyPermission(const TSchemaPermiss& record, int32_t ownerId, uint8_t ownerType);
    void ApplyExportTypes();
    // A name as the target's DDL needs it: in double quotes when it is a keyword, holds a character
    // the target does not allow bare or, on a case-sensitive schema, letters of both cases.
    std::string DdlName(const std::string& name) const;
    static bool IsQuotedName(std::string_view name);

public:
    // A name as people read it: each part of a dotted name without the double quotes the database
    // needs around it (shop."Order" reads shop.Order); a name of another form stays as it is.
    static std::string ReadableName(std::string_view name);

private:
    TSchema& schema_;
    TProjekt& project_;
    std::vector<Table> tables_;
    std::unordered_map<std::string, std::vector<size_t>> tablesByKey_;
    std::string keyBuffer_;  // the last table key TablesOf wrote, its memory used again
    std::unordered_map<std::string, TDict_item*> dictTypes_;  // first of each name
    std::unordered_map<int32_t, TAtribut*> attributes_;
    std::unordered_map<int32_t, std::vector<TAlterKey*>> alterKeysByEntity_;
    std::unordered_map<std::string, std::vector<TAlterKey*>> alterKeysByName_;
    std::unordered_map<int32_t, std::vector<TAlterKeyItem*>> alterKeyItems_;
    std::unordered_map<int32_t, TAlterKey*> indexKeys_;  // made by UniqueIndexKey, by index ID
    // The unique column indexes ConvertIndexes made, by entity ID, each with its items.
    std::unordered_map<int32_t, std::vector<std::pair<TIndex*, std::vector<TIndex_item*>>>> uniqueIndexes_;
    std::unordered_map<std::string, TTrigger*> procedures_;  // first of each name
    std::unordered_map<std::string, TTrigger*> views_;
    std::unordered_map<std::string, TUser*> users_;  // first of each catalogue, schema and name
    std::unordered_map<std::string, TUserRole*> roles_;
};

}  // namespace zentaro
