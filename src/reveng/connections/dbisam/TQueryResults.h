#pragma once

#include <string>
#include <vector>

#include "model/automation/Variant.h"

namespace zentaro::reveng {

// An in-memory result held as columns, each with one value per row.
class TQueryResults {
public:
    void AddColumn(const std::string& name);
    void AddValue(const std::string& column, Variant value);
    // Raises "Unknown column name '%s'." for a name that is not a column (compared without case).
    const Variant& GetValue(const std::string& column, size_t row) const;
    bool HasColumn(const std::string& column) const { return Find(column) >= 0; }
    void Clear() { columns_.clear(); }
    // The number of values of the first column; 0 without columns.
    size_t RowCount() const { return columns_.empty() ? 0 : columns_.front().values.size(); }

private:
    struct Column {
        std::string name;
        std::vector<Variant> values;
    };
    int Find(const std::string& column) const;
    Column& Need(const std::string& column);

    std::vector<Column> columns_;
};

}  // namespace zentaro::reveng
