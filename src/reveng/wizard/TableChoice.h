#pragma once

#include <string>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {
class TSchema;
}

namespace zentaro::reveng {

inline constexpr const char* kAllFilter = "All";

// "All", then the distinct non-empty catalogs (or schemas) of the schema's tables, sorted.
StringList CatalogFilter(const TSchema& schema);
StringList SchemaFilter(const TSchema& schema);

// One line of the table list: the table record it stands for and its check mark.
struct TableLine {
    int record = 0;
    std::string text;  // "catalog.schema.name", empty parts left out
    bool checked = false;
};

// The tables of the chosen catalog and schema ("All": any), in record order, checked as the
// records' Selected says.
std::vector<TableLine> FillTableList(const TSchema& schema, const std::string& catalog, const std::string& schemaName);

// Writes the check marks back: a table not in the list is not selected.
void ApplyTableSelection(TSchema& schema, const std::vector<TableLine>& lines);

}  // namespace zentaro::reveng
