#pragma once

#include <string>

#include "reveng/schema/RecordTable.h"
#include "reveng/schema/TReTable.h"

namespace zentaro {

// A record that is a table or belongs to one: the table's catalogue, schema and name.
class TSchemaTableItem : public TReTable {
public:
    std::string TableCatalog;
    std::string TableSchema;
    std::string TableName;
};

// Registers the three, Null stored as "", dumped as TABLECATALOG, TABLESCHEMA and TABLENAME.
template <class T>
void TableItemFields(RecordTableBuilder<T>& t) {
    t.Field("TableCatalog", &TSchemaTableItem::TableCatalog, NullRule::Empty, "TABLECATALOG");
    t.Field("TableSchema", &TSchemaTableItem::TableSchema, NullRule::Empty, "TABLESCHEMA");
    t.Field("TableName", &TSchemaTableItem::TableName, NullRule::Empty, "TABLENAME");
}

}  // namespace zentaro
