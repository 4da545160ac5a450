/*
 * Builds the wizard's table list from the tables of a schema and writes the user's check marks
 * back to them. The filter functions offer the catalogs and schemas to choose from, and
 * FillTableList takes the chosen pair. Each line carries its table's index, by which
 * ApplyTableSelection finds the record again, so the tables must keep their order between the two
 * calls.
 */
#include "reveng/wizard/TableChoice.h"

#include <algorithm>
#include <set>

#include "reveng/schema/TSchema.h"

namespace zentaro::reveng {
namespace {

// The member pointer lets one loop serve both filters. The set sorts the values and drops
// duplicates; tables with an empty value add no entry and are reached through "All".
StringList DistinctTableValues(const TSchema& schema, std::string TSchemaTableItem::*member) {
    std::set<std::string> values;
    for (int i = 0; i < schema.TableCount(); ++i) {
        const std::string& value = schema.GetTable(i).*member;
        if (!value.empty()) {
            values.insert(value);
        }
    }
    StringList filter{kAllFilter};
    filter.insert(filter.end(), values.begin(), values.end());
    return filter;
}

bool FilterTakes(const std::string& filter, const std::string& value) {
    return filter == kAllFilter || filter == value;
}

// Whether a table's name already starts with its schema, as a template that names tables with their
// schema writes it: plain or in double quotes.
bool NamedWithSchema(const std::string& name, const std::string& schemaName) {
    if (schemaName.empty()) {
        return false;
    }
    // Quotes inside the schema name are doubled, as SQL writes them. The dot belongs to both
    // tests, so schema "sales" matches "sales.orders" but not "salesman".
    std::string quoted = "\"";
    for (const char c : schemaName) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return name.starts_with(schemaName + ".") || name.starts_with(quoted + "\".");
}

}  // namespace

StringList CatalogFilter(const TSchema& schema) {
    return DistinctTableValues(schema, &TSchemaTableItem::TableCatalog);
}

StringList SchemaFilter(const TSchema& schema) {
    return DistinctTableValues(schema, &TSchemaTableItem::TableSchema);
}

std::vector<TableLine> FillTableList(const TSchema& schema, const std::string& catalog, const std::string& schemaName) {
    std::vector<TableLine> lines;
    for (int i = 0; i < schema.TableCount(); ++i) {
        const TSchemaTables& table = schema.GetTable(i);
        if (!FilterTakes(catalog, table.TableCatalog) || !FilterTakes(schemaName, table.TableSchema)) {
            continue;
        }
        std::string text = table.TableCatalog.empty() ? "" : table.TableCatalog + ".";
        // Keeps the schema from showing twice: catalog "db", schema "sales" and name
        // "sales.orders" give "db.sales.orders", the same as for the name "orders".
        if (!table.TableSchema.empty() && !NamedWithSchema(table.TableName, table.TableSchema)) {
            text += table.TableSchema + ".";
        }
        lines.push_back({i, text + table.TableName, table.Selected});
    }
    return lines;
}

void ApplyTableSelection(TSchema& schema, const std::vector<TableLine>& lines) {
    // Clearing all tables first deselects those that the filter left out of the lines.
    for (int i = 0; i < schema.TableCount(); ++i) {
        schema.GetTable(i).Selected = false;
    }
    for (const TableLine& line : lines) {
        // A line whose index lies outside the schema's tables is skipped.
        if (line.record >= 0 && line.record < schema.TableCount()) {
            schema.GetTable(line.record).Selected = line.checked;
        }
    }
}

}  // namespace zentaro::reveng
