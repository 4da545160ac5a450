#pragma once

#include <cstdint>
#include <string>

#include "reveng/schema/TReTable.h"
#include "reveng/schema/TSchemaTableItem.h"

// The schema records that describe tables and what belongs to them: domains, tables, columns,
// keys, constraints and indexes. Fields start empty (false, 0) unless given otherwise.
namespace zentaro {

// A user-defined domain type; columns name it in DICTTYPENAME.
class TSchemaDictTypes : public TReTable {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string DictTypeName;
    int32_t DataType = 0;  // a data type ID of the target database definition
    int32_t Length = 0;
    int32_t Decimal = 0;
    std::string Check;
    std::string Default;
    std::string Def;
    std::string Def2;
    std::string UserDataType;
};

// A table; only the tables the user selects are converted.
class TSchemaTables : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string Storage;
    bool Selected = false;
    int32_t X = 0;  // diagram position; 0 places the entity automatically
    int32_t Y = 0;
    int32_t Color = 0;   // 0: the default colour
    std::string Others;  // further SQL of the table
};

// A column; DATATYPE 0 means its domain (DICTTYPENAME) gives the type.
class TSchemaColumns : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string ColumnName;
    int32_t DataType = 0;
    std::string DictTypeName;
    std::string UserDataType;
    int32_t Length = 0;
    int32_t Decimal = 0;
    bool Nullable = false;
    std::string Default;
    std::string DefaultConstraintName;
    std::string Def;
    std::string Def2;
    bool OverrideCheck = false;
    bool OverrideDefault = false;
};

// One column of a primary key.
class TSchemaPrimaryKeys : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string ColumnName;
    std::string PkName;
};

// One column pair of a foreign key; items with the same FkName form one relationship.
class TSchemaForeignKeys : public TReTable {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string PkTableCatalog;  // the referenced table and column
    std::string PkTableSchema;
    std::string PkTableName;
    std::string PkColumnName;
    std::string FkTableCatalog;  // the referring table and column
    std::string FkTableSchema;
    std::string FkTableName;
    std::string FkColumnName;
    std::string PkName;  // the referenced key constraint; may be empty
    std::string FkName;
    std::string UpdateRule;
    std::string DeleteRule;
};

// One column of a unique constraint.
class TSchemaUniqueConstraints : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string ConstraintName;
    std::string ColumnName;
    bool DescendingColumn = false;
};

// One column of an index, or a whole expression index.
class TSchemaIndex : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string IndexName;
    std::string ColumnName;
    bool ExprType = false;
    std::string Expression;
    std::string Filter;
    bool Unique = false;
    bool DescendingIndex = false;
    bool DescendingColumn = false;
    bool Clustered = false;
    std::string Storage;
    bool CaseSensitive = false;
};

// A check constraint of one column.
class TSchemaCheckColumnConstraints : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string ConstraintName;
    std::string ColumnName;
    std::string Text;
};

// A table-level check constraint.
class TSchemaCheckConstraints : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string ConstraintName;
    std::string Text;
};

}  // namespace zentaro
