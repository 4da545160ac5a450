/*
 * Stores result values by column and finds them again by column name and row index. A column must
 * be added before its values, and AddValue extends that one column only, so the caller keeps the
 * columns equally long.
 */
#include "reveng/connections/dbisam/TQueryResults.h"

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"

namespace zentaro::reveng {

void TQueryResults::AddColumn(const std::string& name) {
    columns_.push_back({name, {}});
}

void TQueryResults::AddValue(const std::string& column, Variant value) {
    Need(column).values.push_back(std::move(value));
}

const Variant& TQueryResults::GetValue(const std::string& column, size_t row) const {
    const int index = Find(column);
    if (index < 0) {
        throw ZNAO_Exception("Unknown column name '" + column + "'.");
    }
    // at() throws std::out_of_range when this column has no such row.
    return columns_[static_cast<size_t>(index)].values.at(row);
}

// The first match wins, so a second column of the same name could not be reached.
int TQueryResults::Find(const std::string& column) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (cp1250::SameText(columns_[i].name, column)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TQueryResults::Column& TQueryResults::Need(const std::string& column) {
    const int index = Find(column);
    if (index < 0) {
        throw ZNAO_Exception("Unknown column name '" + column + "'.");
    }
    return columns_[static_cast<size_t>(index)];
}

}  // namespace zentaro::reveng
