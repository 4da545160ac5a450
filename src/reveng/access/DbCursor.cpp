/*
 * Keeps the column list, row values and position that link cursors share, and finds columns by
 * name.
 */
#include "reveng/access/DbCursor.h"

#include "model/common/Cp1250.h"

namespace zentaro::access {

// Of several columns with the same name the first wins.
int DbCursor::FindColumn(std::string_view name) const {
    const auto& columns = Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (cp1250::SameText(columns[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RowCursor::BeginResult(std::vector<DbColumn> columns) {
    columns_ = std::move(columns);
    // One NULL per column, so that Cell and Value have a slot for each index.
    values_.assign(columns_.size(), DbValue());
    open_ = true;
    eof_ = columns_.empty();
}

void RowCursor::EndResult() {
    columns_.clear();
    values_.clear();
    open_ = false;
    eof_ = true;
}

}  // namespace zentaro::access
