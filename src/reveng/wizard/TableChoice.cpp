#include "reveng/wizard/TableChoice.h"

#include <algorithm>
#include <set>

#include "reveng/schema/TSchema.h"

namespace zentaro::reveng {
namespace {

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
        std::string text;
        for (const std::string* part : {&table.TableCatalog, &table.TableSchema}) {
            if (!part->empty()) {
                text += *part + ".";
            }
        }
        lines.push_back({i, text + table.TableName, table.Selected});
    }
    return lines;
}

void ApplyTableSelection(TSchema& schema, const std::vector<TableLine>& lines) {
    for (int i = 0; i < schema.TableCount(); ++i) {
        schema.GetTable(i).Selected = false;
    }
    for (const TableLine& line : lines) {
        if (line.record >= 0 && line.record < schema.TableCount()) {
            schema.GetTable(line.record).Selected = line.checked;
        }
    }
}

}  // namespace zentaro::reveng
