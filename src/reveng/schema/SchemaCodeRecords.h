#pragma once

#include <cstdint>
#include <string>

#include "reveng/schema/TReTable.h"
#include "reveng/schema/TSchemaTableItem.h"

// The schema records that carry source text: procedures, views, triggers and other text objects.
namespace zentaro {

// A stored procedure or a view: its name, which the script sees under its kind ("ProcedureName",
// "ViewName"), and its source.
class TSchemaSource : public TReTable {
public:
    std::string Name;
    std::string Text;
};

class TSchemaProcedures : public TSchemaSource {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }
};

class TSchemaViews : public TSchemaSource {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }
};

// A trigger of a table.
class TSchemaTriggers : public TSchemaTableItem {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string TriggerName;
    std::string Text;
};

// Any other text object of the database, of a text-object type of the target definition.
class TSchemaTextObjects : public TReTable {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string TextObjectName;
    std::string Text;
    int32_t TextObjectType = 0;
};

}  // namespace zentaro
